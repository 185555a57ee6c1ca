/*
 * Reads one sale's receipt header from the backend's JSON into TransaksikasirdetailModel and
 * writes it back as a QJsonObject. fromJson copies each field as text, keeps metode_pembayaran
 * optional, and formats created_at into tanggal in the zone it is given. toJson writes the same
 * keys plus tanggal.
 */
#include "models/transaksikasirdetail_model.h"

#include "models/json_text.h"

TransaksikasirdetailModel TransaksikasirdetailModel::fromJson(const JsonText::Value& json,
                                                              const QTimeZone& local) {
    TransaksikasirdetailModel m;
    m.id = JsonText::toText(json, "id");
    m.id_toko = JsonText::toText(json, "id_toko");
    m.id_kasir = JsonText::toText(json, "id_kasir");
    m.subtotal = JsonText::toText(json, "subtotal");
    m.diskon = JsonText::toText(json, "diskon");
    m.pajak = JsonText::toText(json, "pajak");
    m.total = JsonText::toText(json, "total");
    m.kembalian = JsonText::toText(json, "kembalian");
    m.metode_pembayaran = JsonText::asSent(json, "metode_pembayaran");
    m.status_transaksi = JsonText::toText(json, "status_transaksi");
    m.jenis_pembayaran = JsonText::toText(json, "jenis_pembayaran");
    // A stamp with a zone is a moment: shown in the shop's time, so a sale at
    // 06:30 WIB keeps its own day rather than the previous day of UTC.
    if (const std::optional<QString> created = JsonText::textValue(json, "created_at")) {
        // A missing stamp, or one DateText::format cannot read, leaves tanggal empty rather than
        // making fromJson fail; every other field is still read.
        m.tanggal = DateText::format(*created, QStringLiteral("dd/MM/yyyy HH:mm"), local)
                        .value_or(QString());
    }
    return m;
}

QJsonObject TransaksikasirdetailModel::toJson() const {
    return {{"id", id},
            {"id_toko", id_toko},
            {"id_kasir", id_kasir},
            {"subtotal", subtotal},
            {"diskon", diskon},
            {"pajak", pajak},
            {"total", total},
            {"kembalian", kembalian},
            {"metode_pembayaran",
             metode_pembayaran ? QJsonValue(*metode_pembayaran) : QJsonValue(QJsonValue::Null)},
            {"status_transaksi", status_transaksi},
            {"jenis_pembayaran", jenis_pembayaran},
            {"tanggal", tanggal}};
}
