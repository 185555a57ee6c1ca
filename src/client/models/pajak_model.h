#pragma once

#include <QJsonObject>
#include <QList>
#include <QString>
#include <optional>

#include "models/adjustment_record.h"
#include "models/json_text.h"
#include "models/page_record.h"

// One tax as a row of a list page. The amount stays the text the
// server sent (10, 12.5, "10.000"); `amount()` and `kind()` name the side's
// fields for code that serves both sides.
struct ResultPajakModel {
    QString id;
    QString id_toko;
    std::optional<QString> nama;
    QString pajak;
    std::optional<QString> jenis_pajak;

    const QString& amount() const { return pajak; }
    const std::optional<QString>& kind() const { return jenis_pajak; }

    static ResultPajakModel fromJson(const JsonText::Value& json) {
        return AdjustmentRecord::read(json, AdjustmentRecord::pajak, &ResultPajakModel::pajak,
                                      &ResultPajakModel::jenis_pajak);
    }
    QJsonObject toJson() const {
        return AdjustmentRecord::write(*this, AdjustmentRecord::pajak, &ResultPajakModel::pajak,
                                       &ResultPajakModel::jenis_pajak);
    }
};

// One page of the store's taxes.
struct PajakModel {
    using Row = ResultPajakModel;
    QList<ResultPajakModel> resultpajakmodel;
    int page = 0;
    int maxpage = 0;

    const QList<Row>& rows() const { return resultpajakmodel; }
    static std::optional<PajakModel> fromJson(const JsonText::Value& data) {
        return PageRecord::read(data, &PajakModel::resultpajakmodel);
    }
    QJsonObject toJson() const {
        return PageRecord::write(*this, "resultpajakmodel", resultpajakmodel);
    }
};
