#pragma once

#include <QJsonObject>
#include <QList>
#include <QString>
#include <optional>

#include "models/json_text.h"
#include "models/page_record.h"

// One category as a row of a list page.
struct ResultKategoriModel {
    QString id;
    QString id_toko;
    std::optional<QString> nama;

    static ResultKategoriModel fromJson(const JsonText::Value& json);
    QJsonObject toJson() const;
};

// One page of categories.
struct KategoriModel {
    using Row = ResultKategoriModel;
    QList<ResultKategoriModel> resultkategorimodel;
    int page = 0;
    int maxpage = 0;

    const QList<Row>& rows() const { return resultkategorimodel; }
    static std::optional<KategoriModel> fromJson(const JsonText::Value& data) {
        return PageRecord::read(data, &KategoriModel::resultkategorimodel);
    }
    QJsonObject toJson() const {
        return PageRecord::write(*this, "resultkategorimodel", resultkategorimodel);
    }
};

// One category of the store's whole choice list (drop-downs, the cashier's bar).
struct KategoriModelSelect {
    QString id;
    QString id_toko;
    std::optional<QString> nama;

    static KategoriModelSelect fromJson(const JsonText::Value& json);
};

// One category as its edit form loads it.
struct KategorieditModel {
    QString id;
    std::optional<QString> nama;

    static KategorieditModel fromJson(const JsonText::Value& json);
};
