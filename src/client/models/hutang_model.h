#pragma once

#include <QJsonObject>
#include <QList>
#include <QString>
#include <optional>

#include "models/json_text.h"
#include "models/page_record.h"

// One payable (money the shop owes a lender) of the store's list.
struct ResultHutangModel {
    QString id;       // as text
    QString id_toko;  // as text
    QString nominal;  // whole Rupiah, as text
    std::optional<QString> pemberi_pinjaman;
    std::optional<QString> alamat;
    std::optional<QString> phone;
    std::optional<QString> keterangan;
    QString tanggal_jatuhtempo;  // "dd/MM/yyyy", on the server's wall clock
    QString status;              // "1" not paid, "2" paid

    // Unreadable (nullopt) when the due date is not a date text.
    static std::optional<ResultHutangModel> fromJson(const JsonText::Value& json);
    QJsonObject toJson() const;
};

// One page of payables.
struct HutangModel {
    using Row = ResultHutangModel;
    QList<ResultHutangModel> resulthutangmodel;
    int page = 0;
    int maxpage = 0;

    const QList<Row>& rows() const { return resulthutangmodel; }
    static std::optional<HutangModel> fromJson(const JsonText::Value& data) {
        return PageRecord::read(data, &HutangModel::resulthutangmodel);
    }
    QJsonObject toJson() const {
        return PageRecord::write(*this, "resulthutangmodel", resulthutangmodel);
    }
};
