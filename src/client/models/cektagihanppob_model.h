#pragma once

#include <QJsonObject>
#include <QString>

#include "models/json_text.h"

// A postpaid bill as the inquiry answers it; the payment answers with the same
// fields. `selling_price` is the bill amount the PPOB balance pays.
struct CektagihanppobModel {
    QString ref_id;
    QString customer_no;
    QString customer_name;
    QString buyer_sku_code;
    QString status;
    QString price;
    QString selling_price;
    QString serial_number;  // sent as "sn"

    static CektagihanppobModel fromJson(const JsonText::Value& json);
};
