/*
 * Converts one sale of the sales lists between JSON and its row record. fromJson rejects the row
 * when created_at is missing or unreadable, and otherwise stores the local day. toJson writes
 * every member back under its own key, with the formatted day under "tanggal" and absent optionals
 * as null.
 */
#include "models/transaksikasir_model.h"

#include "models/json_text.h"

namespace {

// An absent cashier name or payment method becomes JSON null, so the key always appears.
QJsonValue sent(const std::optional<QString>& value) {
    return value ? QJsonValue(*value) : QJsonValue(QJsonValue::Null);
}

}  // namespace

std::optional<ResultTransaksikasirModel> ResultTransaksikasirModel::fromJson(
    const JsonText::Value& json, const QTimeZone& local) {
    // When textValue yields nothing, the row is rejected before any field is read.
    const std::optional<QString> created = JsonText::textValue(json, "created_at");
    if (!created) {
        return std::nullopt;
    }
    // A zoned stamp is a moment: shown on the shop's day, so a sale at 06:30 WIB
    // is not listed under the previous day of UTC.
    std::optional<QString> tanggal =
        DateText::format(*created, QStringLiteral("dd/MM/yyyy"), local);
    if (!tanggal) {
        return std::nullopt;
    }
    ResultTransaksikasirModel m;
    m.id = JsonText::toText(json, "id");
    m.nama_kasir = JsonText::asSent(json, "nama_kasir");
    // Amounts stay as text; toJson writes them back as JSON strings, not as numbers.
    m.total = JsonText::toText(json, "total");
    m.pembayaran = JsonText::toText(json, "pembayaran");
    m.kembalian = JsonText::toText(json, "kembalian");
    m.metode_pembayaran = JsonText::asSent(json, "metode_pembayaran");
    m.status_transaksi = JsonText::toText(json, "status_transaksi");
    m.jenis_pembayaran = JsonText::toText(json, "jenis_pembayaran");
    m.edc_bank = JsonText::toText(json, "edc_bank");
    m.no_kartu = JsonText::toText(json, "no_kartu");
    m.trace_no = JsonText::toText(json, "trace_no");
    m.approval_code = JsonText::toText(json, "approval_code");
    m.tanggal = json.kept(*tanggal);
    return m;
}

QJsonObject ResultTransaksikasirModel::toJson() const {
    return {{"id", id},
            {"nama_kasir", sent(nama_kasir)},
            {"total", total},
            {"pembayaran", pembayaran},
            {"kembalian", kembalian},
            {"metode_pembayaran", sent(metode_pembayaran)},
            {"status_transaksi", status_transaksi},
            {"jenis_pembayaran", jenis_pembayaran},
            {"edc_bank", edc_bank},
            {"no_kartu", no_kartu},
            {"trace_no", trace_no},
            {"approval_code", approval_code},
            {"tanggal", tanggal}};
}
