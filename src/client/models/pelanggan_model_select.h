#pragma once

#include <QJsonObject>
#include <QString>
#include <optional>

#include "models/json_text.h"

// One customer of the store's whole choice list (the cart's store-credit sale,
// the store-credit forms): shows `nama`, carries `id`.
struct PelangganModelSelect {
    QString id;
    QString id_toko;
    std::optional<QString> nama;
    std::optional<QString> alamat;
    std::optional<QString> phone;

    static PelangganModelSelect fromJson(const JsonText::Value& json);
};
