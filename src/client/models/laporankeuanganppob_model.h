#pragma once

#include <QJsonObject>
#include <QString>
#include <optional>

#include "models/json_text.h"

// One point of the PPOB report: the prepaid and postpaid figures of one
// sub-period under its label `periode`. A missing figure has no value.
struct LaporankeuanganppobModel {
    std::optional<QString> prabayar;
    std::optional<QString> pascabayar;
    std::optional<QString> periode;

    static LaporankeuanganppobModel fromJson(const JsonText::Value& json);
};

// The sums of the PPOB report over the whole period, each in its text form;
// `produk_terlaris` lists the best sellers, e.g. "[{product: Token PLN 20.000}]".
struct LaporankeuanganppobjumlahModel {
    QString jumlah_prabayar;
    QString jumlah_pascabayar;
    QString produk_terlaris;
    QString jumlah_keuntungan;

    static LaporankeuanganppobjumlahModel fromJson(const JsonText::Value& json);
};
