#pragma once

#include <QJsonObject>
#include <QList>
#include <QString>
#include <optional>

#include "models/adjustment_record.h"
#include "models/json_text.h"
#include "models/page_record.h"

// One discount as a row of a list page. The amount stays the text the
// server sent (10, 12.5, "10.000"); `amount()` and `kind()` name the side's
// fields for code that serves both sides.
struct ResultDiskonModel {
    QString id;
    QString id_toko;
    std::optional<QString> nama;
    QString diskon;
    std::optional<QString> jenis_diskon;

    const QString& amount() const { return diskon; }
    const std::optional<QString>& kind() const { return jenis_diskon; }

    static ResultDiskonModel fromJson(const JsonText::Value& json) {
        return AdjustmentRecord::read(json, AdjustmentRecord::diskon, &ResultDiskonModel::diskon,
                                      &ResultDiskonModel::jenis_diskon);
    }
    QJsonObject toJson() const {
        return AdjustmentRecord::write(*this, AdjustmentRecord::diskon, &ResultDiskonModel::diskon,
                                       &ResultDiskonModel::jenis_diskon);
    }
};

// One page of the store's discounts.
struct DiskonModel {
    using Row = ResultDiskonModel;
    QList<ResultDiskonModel> resultdiskonmodel;
    int page = 0;
    int maxpage = 0;

    const QList<Row>& rows() const { return resultdiskonmodel; }
    static std::optional<DiskonModel> fromJson(const JsonText::Value& data) {
        return PageRecord::read(data, &DiskonModel::resultdiskonmodel);
    }
    QJsonObject toJson() const {
        return PageRecord::write(*this, "resultdiskonmodel", resultdiskonmodel);
    }
};
