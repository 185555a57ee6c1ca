#pragma once

#include <QJsonObject>
#include <QString>
#include <QTimeZone>
#include <optional>

#include "models/date_text.h"
#include "models/json_text.h"

// One gateway bill of a balance top-up.
struct PembayaranlanggananmidtransModel {
    QString id;
    QString kunci_pembayaran;  // "null" when the channel has none
    // The payment code; for the QR channels the QR picture's address, for the
    // link channel the payment link.
    QString kode_pembayaran;
    QString nama_pembayaran;
    QString tagihan;  // may carry decimals
    QString status_transaksi;
    QString tanggal;  // created_at as "dd/MM/yyyy", in local time when zoned
    QString nama_produk;
    QString nama;
    QString alamat;
    QString phone;
    QString email;

    // Unreadable (nullopt) when created_at is no date-time.
    static std::optional<PembayaranlanggananmidtransModel> fromJson(
        const JsonText::Value& json, const QTimeZone& local = DateText::systemZone());
};
