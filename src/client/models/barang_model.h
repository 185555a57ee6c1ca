#pragma once

#include <QJsonObject>
#include <QList>
#include <QString>
#include <optional>

#include "models/json_text.h"
#include "models/page_record.h"

// One product as a row of a list page. Numbers stay the texts the server sent;
// screens parse them where they show or compute them.
struct ResultBarangModel {
    QString id;
    std::optional<QString> photo;  // file name under images/barang/<store id>/
    std::optional<QString> nama;
    QString barcode;  // as sent: leading zeros and letters stay
    QString harga_dasar;
    QString harga_jual;
    QString stok;

    static ResultBarangModel fromJson(const JsonText::Value& json);
    QJsonObject toJson() const;
};

// One page of products.
struct BarangModel {
    using Row = ResultBarangModel;
    QList<ResultBarangModel> resultbarangmodel;
    int page = 0;
    int maxpage = 0;

    const QList<Row>& rows() const { return resultbarangmodel; }
    static std::optional<BarangModel> fromJson(const JsonText::Value& data) {
        return PageRecord::read(data, &BarangModel::resultbarangmodel);
    }
    QJsonObject toJson() const {
        return PageRecord::write(*this, "resultbarangmodel", resultbarangmodel);
    }
};

// One product as its detail screen shows it, with its category's name.
struct BarangdetailModel {
    QString id;
    std::optional<QString> photo;
    std::optional<QString> nama;
    QString stok;
    QString barcode;
    QString harga_dasar;
    QString harga_jual;
    std::optional<QString> nama_kategori;
    std::optional<QString> letak_rak;  // the shelf place
    QString berat;
    std::optional<QString> satuan;

    static BarangdetailModel fromJson(const JsonText::Value& json);
};

// One product as its edit form loads it: the category by id, for the choice.
struct BarangeditModel {
    QString id;
    std::optional<QString> photo;
    std::optional<QString> nama;
    QString stok;
    QString barcode;
    QString harga_dasar;
    QString harga_jual;
    QString id_kategori;
    std::optional<QString> letak_rak;
    QString berat;
    std::optional<QString> satuan;

    static BarangeditModel fromJson(const JsonText::Value& json);
};
