#pragma once

#include <QJsonObject>
#include <QList>
#include <QString>
#include <optional>

#include "models/json_text.h"
#include "models/page_record.h"

// One store-credit entry (money a customer owes the shop) of a list.
struct ResultKasbonModel {
    QString id;                  // as text
    QString id_toko;             // as text
    QString id_pelanggan;        // as text
    QString id_transaksi_kasir;  // the sale on credit that made it; "0" when entered by hand
    QString nominal;             // whole Rupiah, as text
    QString nama_pelanggan;      // as text
    std::optional<QString> keterangan;
    QString tanggal_jatuhtempo;  // "dd/MM/yyyy", on the server's wall clock
    QString status;              // "1" not paid, "2" paid

    // Unreadable (nullopt) when the due date is not a date text.
    static std::optional<ResultKasbonModel> fromJson(const JsonText::Value& json);
    QJsonObject toJson() const;
};

// One page of store-credit entries.
struct KasbonModel {
    using Row = ResultKasbonModel;
    QList<ResultKasbonModel> resultkasbonmodel;
    int page = 0;
    int maxpage = 0;

    const QList<Row>& rows() const { return resultkasbonmodel; }
    static std::optional<KasbonModel> fromJson(const JsonText::Value& data) {
        return PageRecord::read(data, &KasbonModel::resultkasbonmodel);
    }
    QJsonObject toJson() const {
        return PageRecord::write(*this, "resultkasbonmodel", resultkasbonmodel);
    }
};
