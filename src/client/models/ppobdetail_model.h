#pragma once

#include <QJsonObject>
#include <QString>
#include <QTimeZone>
#include <optional>

#include "models/date_text.h"
#include "models/json_text.h"

// One PPOB sale as its receipt and its print-out show it.
struct PpobdetailModel {
    QString id;
    QString id_toko;  // the owning store, named in the web receipt's address
    std::optional<QString> nama_kasir;
    std::optional<QString> ref_id;
    std::optional<QString> customer_no;
    std::optional<QString> customer_name;
    std::optional<QString> buyer_sku_code;
    std::optional<QString> status;  // exactly "Sukses" marks a successful sale
    QString price;
    std::optional<QString> serial_number;
    QString selling_price;
    QString selling_price_toko;
    std::optional<QString> jenis_transaksi;
    std::optional<QString> product;
    // created_at as "dd/MM/yyyy HH:mm" in the shop's local time; empty when the
    // stamp is missing or unreadable.
    QString tanggal;

    static PpobdetailModel fromJson(const JsonText::Value& json) {
        return fromJson(json, DateText::systemZone());
    }
    static PpobdetailModel fromJson(const JsonText::Value& json, const QTimeZone& local);
    QJsonObject toJson() const;
};
