#pragma once

#include <QJsonObject>
#include <QString>
#include <optional>

#include "models/json_text.h"

// One supplier as shown on its detail screen.
struct SupplierdetailModel {
    QString id;  // as text
    std::optional<QString> nama;
    std::optional<QString> alamat;
    std::optional<QString> phone;
    std::optional<QString> keterangan;

    static SupplierdetailModel fromJson(const JsonText::Value& json);
};
