#pragma once

#include <QJsonObject>
#include <QString>
#include <optional>

// One supplier as loaded for its edit form.
struct SuppliereditModel {
    QString id;  // as text
    std::optional<QString> nama;
    std::optional<QString> alamat;
    std::optional<QString> phone;
    std::optional<QString> keterangan;

    static SuppliereditModel fromJson(const QJsonObject& json);
};
