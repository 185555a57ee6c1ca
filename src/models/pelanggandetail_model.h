#pragma once

#include <QJsonObject>
#include <QString>
#include <optional>

// One customer as shown on its detail screen.
struct PelanggandetailModel {
    QString id;  // as text
    std::optional<QString> nama;
    std::optional<QString> alamat;
    std::optional<QString> phone;

    static PelanggandetailModel fromJson(const QJsonObject& json);
};
