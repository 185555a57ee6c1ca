#pragma once

#include <QJsonObject>
#include <QList>
#include <QString>
#include <QTimeZone>
#include <optional>

#include "models/date_text.h"
#include "models/json_text.h"
#include "models/page_record.h"

// One PPOB sale as the PPOB transaction list shows it. Codes and amounts keep
// the text the server sent (a number as its digits, missing as "null").
struct ResultTransaksippobModel {
    QString id;  // opens the sale's receipt
    std::optional<QString> nama_kasir;
    std::optional<QString> email_kasir;
    std::optional<QString> ref_id;  // the provider's reference, copied from the row
    QString customer_no;
    QString customer_name;
    QString buyer_sku_code;
    std::optional<QString> status;
    QString price;
    QString selling_price;       // what the store's PPOB balance paid
    QString selling_price_toko;  // what the store charged its customer
    std::optional<QString> jenis_transaksi;
    std::optional<QString> serial_number;
    std::optional<QString> product;
    QString tanggal;  // created_at as "dd/MM/yyyy", on the shop's day when zoned

    // Unreadable (nullopt) when created_at is not a date-time text.
    static std::optional<ResultTransaksippobModel> fromJson(
        const JsonText::Value& json, const QTimeZone& local = DateText::systemZone());
    QJsonObject toJson() const;
};

// One page of the store's PPOB sales.
struct TransaksippobModel {
    using Row = ResultTransaksippobModel;
    QList<ResultTransaksippobModel> resulttransaksippobmodel;
    int page = 0;
    int maxpage = 0;

    const QList<Row>& rows() const { return resulttransaksippobmodel; }
    static std::optional<TransaksippobModel> fromJson(const JsonText::Value& data) {
        return PageRecord::read(data, &TransaksippobModel::resulttransaksippobmodel);
    }
    QJsonObject toJson() const {
        return PageRecord::write(*this, "resulttransaksippobmodel", resulttransaksippobmodel);
    }
};
