#pragma once

#include <QJsonObject>
#include <QString>

#include "models/json_text.h"

// One prepaid product of the price list. Every field is text as the backend
// sent it; the price is a whole number of Rupiah written as text.
struct TransaksippobdaftarhargaModel {
    QString product_name;
    QString brand;
    QString price;
    QString buyer_sku_code;

    static TransaksippobdaftarhargaModel fromJson(const JsonText::Value& json);
};
