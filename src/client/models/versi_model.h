#pragma once

#include <QJsonObject>
#include <QString>
#include <optional>

#include "models/json_text.h"

// The latest published version of the phone program.
struct VersiModel {
    QString id;
    std::optional<QString> nama;
    QString versi;  // the latest build number

    static VersiModel fromJson(const JsonText::Value& json);
};
