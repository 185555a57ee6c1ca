#pragma once

#include <QJsonObject>
#include <QString>

#include "models/json_text.h"

// One top-up amount the backend offers. The amount stays the text received and
// is handed on unchanged ("100000" for the number 100000).
struct PembayaranppobModel {
    QString id;
    QString harga;  // whole Rupiah

    static PembayaranppobModel fromJson(const JsonText::Value& json);
};
