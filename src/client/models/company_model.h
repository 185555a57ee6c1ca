#pragma once

#include <QJsonObject>
#include <QString>

#include "models/json_text.h"

// The operator's company record: where its payment instructions are.
struct CompanyModel {
    QString id;
    QString nama;
    QString alamat;
    QString phone;
    QString slogan;
    QString email;
    QString map;
    QString cara_pembayaran;         // for gateway top-ups
    QString cara_pembayaran_manual;  // for bank transfers

    static CompanyModel fromJson(const JsonText::Value& json);
};
