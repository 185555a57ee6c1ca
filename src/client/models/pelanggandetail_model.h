#pragma once

#include <QJsonObject>
#include <QString>
#include <optional>

#include "models/json_text.h"

// One customer as shown on its detail screen.
struct PelanggandetailModel {
    QString id;  // as text
    std::optional<QString> nama;
    std::optional<QString> alamat;
    std::optional<QString> phone;

    static PelanggandetailModel fromJson(const JsonText::Value& json);
};
