#pragma once

#include <QJsonObject>
#include <QString>
#include <optional>

#include "models/json_text.h"

// One payment-gateway channel with its fee.
struct PembayaranmidtransModel {
    QString id;
    QString nama;            // also the name a bill is created with
    QString biaya_transfer;  // whole Rupiah for "nominal", else a percentage
    QString jenis;           // exactly "nominal" is a fixed fee

    static PembayaranmidtransModel fromJson(const JsonText::Value& json);
    bool isNominal() const { return jenis == QLatin1String("nominal"); }
};
