/*
 * Declares the customer row and its page. The page's fromJson and toJson hand PageRecord the rows
 * field and its key.
 */
#pragma once

#include <QJsonObject>
#include <QList>
#include <QString>
#include <optional>

#include "models/json_text.h"
#include "models/page_record.h"

// One customer of the store's list.
struct ResultPelangganModel {
    QString id;       // as text
    QString id_toko;  // as text
    std::optional<QString> nama;
    std::optional<QString> alamat;
    std::optional<QString> phone;

    static ResultPelangganModel fromJson(const JsonText::Value& json);
    QJsonObject toJson() const;
};

// One page of customers.
struct PelangganModel {
    using Row = ResultPelangganModel;
    QList<ResultPelangganModel> resultpelangganmodel;
    int page = 0;
    int maxpage = 0;

    const QList<Row>& rows() const { return resultpelangganmodel; }
    // Yields nullopt when data is not an array, current_page is not a page number, or a row is not
    // an object. A missing or null last_page gives a maxpage of -1.
    static std::optional<PelangganModel> fromJson(const JsonText::Value& data) {
        return PageRecord::read(data, &PelangganModel::resultpelangganmodel);
    }
    QJsonObject toJson() const {
        return PageRecord::write(*this, "resultpelangganmodel", resultpelangganmodel);
    }
};
