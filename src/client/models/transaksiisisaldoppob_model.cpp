/*
 * Reads PPOB balance top-ups from JSON for the history list, both the gateway kind and the manual
 * kind, through one shared reader, and writes the gateway row back. readInto checks the payment
 * time before it writes anything, so a rejected row is never returned half filled. The gateway
 * reader then adds the optional transaksi_id, and the manual reader adds nothing. The
 * gateway-switch record is read here as well.
 */
#include "models/transaksiisisaldoppob_model.h"

#include "models/json_text.h"

namespace {

// The fields both kinds of top-up share; false when the payment time is no date-time.
bool readInto(ResultTransaksiisisaldoppobModel& m, const JsonText::Value& json,
              const QTimeZone& local) {
    // A tanggal_pembayaran that is missing or unreadable rejects the row; a readable one is shown
    // as dd/MM/yyyy - HH:mm:ss in the given zone.
    const std::optional<QString> paid = JsonText::textValue(json, "tanggal_pembayaran");
    if (!paid) {
        return false;
    }
    std::optional<QString> tanggal =
        DateText::format(*paid, QStringLiteral("dd/MM/yyyy - HH:mm:ss"), local);
    if (!tanggal) {
        return false;
    }
    m.id = JsonText::toText(json, "id");
    m.id_toko = JsonText::toText(json, "id_toko");
    // Absent texts become empty strings here, unlike transaksi_id, which stays optional.
    m.order_id = JsonText::asSent(json, "order_id").value_or(QString());
    m.nama_pembayaran = JsonText::asSent(json, "nama_pembayaran").value_or(QString());
    m.nama_produk = JsonText::asSent(json, "nama_produk").value_or(QString());
    m.tagihan = JsonText::toText(json, "tagihan");
    m.status_transaksi = JsonText::asSent(json, "status_transaksi").value_or(QString());
    m.tipe_pembayaran = JsonText::asSent(json, "tipe_pembayaran").value_or(QString());
    m.tanggal_pembayaran = std::move(*tanggal);
    return true;
}

}  // namespace

std::optional<ResultTransaksiisisaldoppobModel> ResultTransaksiisisaldoppobModel::fromJson(
    const JsonText::Value& json, const QTimeZone& local) {
    ResultTransaksiisisaldoppobModel m;
    if (!readInto(m, json, local)) {
        return std::nullopt;
    }
    m.transaksi_id = JsonText::asSent(json, "transaksi_id");
    return m;
}

std::optional<ResultTransaksiisisaldoppobmanualModel>
ResultTransaksiisisaldoppobmanualModel::fromJson(const JsonText::Value& json,
                                                 const QTimeZone& local) {
    ResultTransaksiisisaldoppobmanualModel m;
    // The manual reader never reads transaksi_id, so it stays nullopt even when the JSON carries
    // one.
    if (!readInto(m, json, local)) {
        return std::nullopt;
    }
    return m;
}

QJsonObject ResultTransaksiisisaldoppobModel::toJson() const {
    QJsonObject json{{"id", id},
                     {"id_toko", id_toko},
                     {"order_id", order_id},
                     {"nama_pembayaran", nama_pembayaran},
                     {"nama_produk", nama_produk},
                     {"tagihan", tagihan},
                     {"status_transaksi", status_transaksi},
                     {"tanggal_pembayaran", tanggal_pembayaran},
                     {"tipe_pembayaran", tipe_pembayaran}};
    // transaksi_id is written only when present, so a manual row's output has no such key.
    if (transaksi_id) {
        json.insert("transaksi_id", *transaksi_id);
    }
    return json;
}

PembayaranotomatisModel PembayaranotomatisModel::fromJson(const JsonText::Value& json) {
    return {JsonText::toText(json, "id"), JsonText::toText(json, "status")};
}
