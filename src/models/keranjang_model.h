#pragma once

#include <QJsonObject>
#include <QString>
#include <optional>

#include "models/json_rows.h"

// One line of the server-held cart, and one line of a posted sale's receipt.
struct KeranjangModel {
    QString id;  // the cart line's id, sent back to raise or lower its quantity
    std::optional<QString> nama;
    QString harga;  // unit price, whole Rupiah
    std::optional<QString> photo;
    QString qty;
    QString id_toko;

    static KeranjangModel fromJson(const QJsonObject& json);
    static KeranjangModel fromRow(const JsonRows::Row& row);
    QJsonObject toJson() const;
};
