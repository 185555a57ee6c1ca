#pragma once

#include <QJsonObject>
#include <QString>

#include "models/json_text.h"

// The answer to a prepaid top-up.
struct TopupppobModel {
    QString ref_id;
    QString customer_no;
    QString buyer_sku_code;
    QString status;
    QString price;
    QString serial_number;  // sent as "sn"

    static TopupppobModel fromJson(const JsonText::Value& json);
};
