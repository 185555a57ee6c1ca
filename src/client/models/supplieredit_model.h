#pragma once

#include <QJsonObject>
#include <QString>
#include <optional>

#include "models/json_text.h"

// One supplier as loaded for its edit form.
struct SuppliereditModel {
    QString id;  // as text
    std::optional<QString> nama;
    std::optional<QString> alamat;
    std::optional<QString> phone;
    std::optional<QString> keterangan;

    static SuppliereditModel fromJson(const JsonText::Value& json);
};
