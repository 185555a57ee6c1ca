#pragma once

#include <QJsonObject>
#include <QList>
#include <QString>
#include <QTimeZone>
#include <optional>

#include "models/date_text.h"
#include "models/json_text.h"
#include "models/page_record.h"

// One top-up of the store's PPOB balance as the history lists it. Both kinds,
// by gateway and by bank transfer, share these fields; only a gateway top-up
// carries the gateway's transaction id.
struct ResultTransaksiisisaldoppobModel {
    QString id;
    QString id_toko;
    QString order_id;  // opens the top-up's detail
    std::optional<QString> transaksi_id;
    QString nama_pembayaran;  // the channel, or the bank a transfer went to
    QString nama_produk;
    QString tagihan;             // may carry decimals ("10700.0")
    QString status_transaksi;    // "settlement" is a paid bill
    QString tanggal_pembayaran;  // "dd/MM/yyyy - HH:mm:ss", in local time when zoned
    QString tipe_pembayaran;

    // Unreadable (nullopt) when tanggal_pembayaran is no date-time.
    static std::optional<ResultTransaksiisisaldoppobModel> fromJson(
        const JsonText::Value& json, const QTimeZone& local = DateText::systemZone());
    QJsonObject toJson() const;
};

// The manual kind has no transaksi_id; the row record is the same otherwise.
struct ResultTransaksiisisaldoppobmanualModel : ResultTransaksiisisaldoppobModel {
    static std::optional<ResultTransaksiisisaldoppobmanualModel> fromJson(
        const JsonText::Value& json, const QTimeZone& local = DateText::systemZone());
};

struct TransaksiisisaldoppobModel {
    using Row = ResultTransaksiisisaldoppobModel;
    QList<Row> resulttransaksiisisaldoppobmodel;
    int page = 0;
    int maxpage = 0;

    const QList<Row>& rows() const { return resulttransaksiisisaldoppobmodel; }
    static std::optional<TransaksiisisaldoppobModel> fromJson(const JsonText::Value& data) {
        return PageRecord::read(data,
                                &TransaksiisisaldoppobModel::resulttransaksiisisaldoppobmodel);
    }
    QJsonObject toJson() const {
        return PageRecord::write(*this, "resulttransaksiisisaldoppobModel",
                                 resulttransaksiisisaldoppobmodel);
    }
};

struct TransaksiisisaldoppobmanualModel {
    using Row = ResultTransaksiisisaldoppobmanualModel;
    QList<Row> resulttransaksiisisaldoppobmanualmodel;
    int page = 0;
    int maxpage = 0;

    const QList<Row>& rows() const { return resulttransaksiisisaldoppobmanualmodel; }
    static std::optional<TransaksiisisaldoppobmanualModel> fromJson(const JsonText::Value& data) {
        return PageRecord::read(
            data, &TransaksiisisaldoppobmanualModel::resulttransaksiisisaldoppobmanualmodel);
    }
    QJsonObject toJson() const {
        return PageRecord::write(*this, "resulttransaksiisisaldoppobmanualModel",
                                 resulttransaksiisisaldoppobmanualmodel);
    }
};

// The gateway switch: top-ups through the payment gateway are open only at "1".
struct PembayaranotomatisModel {
    QString id;
    QString status;

    static PembayaranotomatisModel fromJson(const JsonText::Value& json);
};
