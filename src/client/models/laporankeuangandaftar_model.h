#pragma once

#include <QJsonObject>
#include <QString>
#include <optional>

#include "models/json_text.h"

// A further store a head office may report on (one of its branches).
struct LaporankeuangandaftarModel {
    QString id_toko;  // text form: a numeric id gives its digits
    std::optional<QString> nama;
    std::optional<QString> email;

    static LaporankeuangandaftarModel fromJson(const JsonText::Value& json);
};
