#pragma once

#include <QJsonObject>
#include <QString>

#include "models/json_text.h"

// One of the operator's bank accounts a top-up can be transferred to.
struct AkunbankModel {
    QString id;
    QString nama_bank;
    QString norek;
    QString atas_nama;

    static AkunbankModel fromJson(const JsonText::Value& json);
};
