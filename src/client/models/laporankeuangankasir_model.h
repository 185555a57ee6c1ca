#pragma once

#include <QJsonObject>
#include <QString>
#include <optional>

#include "models/json_text.h"

// One point of the cashier report: the figures of one sub-period (an hour, a
// day, a month or a year) under its label `periode`. A missing figure has no value.
struct LaporankeuangankasirModel {
    std::optional<QString> tunai;
    std::optional<QString> qris;
    std::optional<QString> edc;
    std::optional<QString> harga_dasar;
    std::optional<QString> qty;
    std::optional<QString> kasbon;
    std::optional<QString> periode;

    static LaporankeuangankasirModel fromJson(const JsonText::Value& json);
};

// The sums of the cashier report over the whole period, each in its text form
// ("null" when missing); `produk_terlaris` is the best sellers' list as text,
// e.g. "[{nama_barang: Kopi}, {nama_barang: Teh}]".
struct LaporankeuangankasirjumlahModel {
    QString jumlah_pemasukan;
    QString jumlah_hargadasar;
    QString jumlah_qty;
    QString jumlah_kasbon;
    QString jumlah_keuntungan;
    QString produk_terlaris;

    static LaporankeuangankasirjumlahModel fromJson(const JsonText::Value& json);
};
