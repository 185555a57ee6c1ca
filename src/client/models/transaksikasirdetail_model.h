#pragma once

#include <QJsonObject>
#include <QString>
#include <QTimeZone>
#include <optional>

#include "models/date_text.h"
#include "models/json_text.h"

// The header of one posted sale, as its receipt shows it.
struct TransaksikasirdetailModel {
    QString id;  // the sale id (id_transaksi_kasir)
    QString id_toko;
    QString id_kasir;  // "0" when the store owner sold
    QString subtotal;
    QString diskon;
    QString pajak;
    QString total;
    QString kembalian;
    std::optional<QString> metode_pembayaran;  // "tunai", "qris" or "edc" as the backend names it
    QString status_transaksi;                  // "0" pending, "1" success, else failed
    QString jenis_pembayaran;                  // "1" paid in full, "0" on store credit
    // created_at as "dd/MM/yyyy HH:mm" in the shop's local time; empty when the
    // stamp is missing or unreadable.
    QString tanggal;

    static TransaksikasirdetailModel fromJson(const JsonText::Value& json) {
        return fromJson(json, DateText::systemZone());
    }
    static TransaksikasirdetailModel fromJson(const JsonText::Value& json, const QTimeZone& local);
    QJsonObject toJson() const;
};
