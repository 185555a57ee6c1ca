#pragma once

#include <QJsonObject>
#include <QString>
#include <optional>

#include "models/json_text.h"

// One customer as loaded for its edit form.
struct PelangganeditModel {
    QString id;  // as text
    std::optional<QString> nama;
    std::optional<QString> alamat;
    std::optional<QString> phone;

    static PelangganeditModel fromJson(const JsonText::Value& json);
};
