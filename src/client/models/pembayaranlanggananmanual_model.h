#pragma once

#include <QJsonObject>
#include <QString>
#include <QTimeZone>
#include <optional>

#include "models/date_text.h"
#include "models/json_text.h"

// One balance top-up paid by bank transfer, with its proof picture.
struct PembayaranlanggananmanualModel {
    QString id;
    QString bukti_pembayaran;  // the picture's file name on the image host
    QString berita_transfer;
    QString nama_pembayaran;  // the bank
    QString tagihan;
    QString status_transaksi;
    QString tanggal;  // created_at as "dd/MM/yyyy", in local time when zoned
    QString nama_produk;
    QString nama;
    QString alamat;
    QString phone;
    QString email;

    // Unreadable (nullopt) when created_at is no date-time.
    static std::optional<PembayaranlanggananmanualModel> fromJson(
        const JsonText::Value& json, const QTimeZone& local = DateText::systemZone());
};
