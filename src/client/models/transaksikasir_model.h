#pragma once

#include <QJsonObject>
#include <QList>
#include <QString>
#include <QTimeZone>
#include <optional>
#include <tuple>

#include "models/date_text.h"
#include "models/json_text.h"
#include "models/page_record.h"

// One sale as the sales lists show it. Amounts and codes keep the text the
// server sent (a number as its digits, null or missing as "null").
struct ResultTransaksikasirModel {
    QString id;  // the sale id, which opens its receipt
    std::optional<QString> nama_kasir;
    QString total;
    QString pembayaran;
    QString kembalian;
    // Only exactly "edc" is a card-terminal sale.
    std::optional<QString> metode_pembayaran;
    QString status_transaksi;  // "0" pending, "1" successful, anything else failed
    QString jenis_pembayaran;  // "0" on store credit, anything else paid in full
    QString edc_bank;
    QString no_kartu;
    QString trace_no;
    QString approval_code;
    QString tanggal;  // created_at as "dd/MM/yyyy", in the shop's local time when zoned

    // Unreadable (nullopt) when created_at is not a date-time text.
    static std::optional<ResultTransaksikasirModel> fromJson(
        const JsonText::Value& json, const QTimeZone& local = DateText::systemZone());
    QJsonObject toJson() const;

    // Every member, each a text: a closed list lets them go a block at a time
    // (PageMemory::TextReferences). A member added is named here too.
    static constexpr auto textMembers() {
        using R = ResultTransaksikasirModel;
        return std::tuple(&R::id, &R::nama_kasir, &R::total, &R::pembayaran, &R::kembalian,
                          &R::metode_pembayaran, &R::status_transaksi, &R::jenis_pembayaran,
                          &R::edc_bank, &R::no_kartu, &R::trace_no, &R::approval_code, &R::tanggal);
    }

    bool isEdc() const { return metode_pembayaran == QLatin1String("edc"); }
};

// One page of the sales of one account (the cashier's list, the owner's "Kasir").
struct TransaksikasirModel {
    using Row = ResultTransaksikasirModel;
    QList<ResultTransaksikasirModel> resulttransaksikasirmodel;
    int page = 0;
    int maxpage = 0;

    const QList<Row>& rows() const { return resulttransaksikasirmodel; }
    static std::optional<TransaksikasirModel> fromJson(const JsonText::Value& data) {
        return PageRecord::read(data, &TransaksikasirModel::resulttransaksikasirmodel);
    }
    QJsonObject toJson() const {
        return PageRecord::write(*this, "resulttransaksikasirmodel", resulttransaksikasirmodel);
    }
};
