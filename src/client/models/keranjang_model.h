#pragma once

#include <QJsonObject>
#include <QString>
#include <optional>

#include "models/json_text.h"

// One line of the server-held cart, and one line of a posted sale's receipt.
struct KeranjangModel {
    QString id;  // the cart line's id, sent back to raise or lower its quantity
    std::optional<QString> nama;
    QString harga;  // unit price, whole Rupiah
    std::optional<QString> photo;
    QString qty;
    QString id_toko;

    static KeranjangModel fromJson(const JsonText::Value& json);
    QJsonObject toJson() const;
};
