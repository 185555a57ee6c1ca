/*
 * Declares one supplier row and one page of them. The page hands its JSON reading and writing to
 * PageRecord, passing its row-list member and the key "resultsuppliermodel".
 */
#pragma once

#include <QJsonObject>
#include <QList>
#include <QString>
#include <optional>

#include "models/json_text.h"
#include "models/page_record.h"

// One supplier of the store's list.
struct ResultSupplierModel {
    QString id;       // as text
    QString id_toko;  // as text
    std::optional<QString> nama;
    std::optional<QString> alamat;
    std::optional<QString> phone;
    std::optional<QString> keterangan;

    static ResultSupplierModel fromJson(const JsonText::Value& json);
    QJsonObject toJson() const;
};

// One page of suppliers.
struct SupplierModel {
    using Row = ResultSupplierModel;
    QList<ResultSupplierModel> resultsuppliermodel;
    int page = 0;
    int maxpage = 0;

    // Row and rows() expose the list under the same names that the other page types here use.
    const QList<Row>& rows() const { return resultsuppliermodel; }
    static std::optional<SupplierModel> fromJson(const JsonText::Value& data) {
        return PageRecord::read(data, &SupplierModel::resultsuppliermodel);
    }
    QJsonObject toJson() const {
        return PageRecord::write(*this, "resultsuppliermodel", resultsuppliermodel);
    }
};
