/*
 * Builds a gateway bill of a balance top-up from backend JSON, and refuses the whole record when
 * created_at cannot be read as a date-time. The date is checked first, so no other field is read
 * for a rejected record. The id, key, code and amount go through toText. The remaining texts go
 * through asSent, and an absent one becomes an empty string.
 */
#include "models/pembayaranlanggananmidtrans_model.h"

#include "models/json_text.h"

namespace {

// Collapses an absent asSent value to an empty QString, because the model's fields are plain
// texts.
QString sent(const JsonText::Value& json, QLatin1StringView key) {
    return JsonText::asSent(json, key).value_or(QString());
}

// Nullopt when created_at yields no text or DateText::format cannot read it; otherwise the day as
// dd/MM/yyyy in the given zone.
std::optional<QString> createdDate(const JsonText::Value& json, const QTimeZone& local) {
    const std::optional<QString> created = JsonText::textValue(json, "created_at");
    if (!created) {
        return std::nullopt;
    }
    return DateText::format(*created, QStringLiteral("dd/MM/yyyy"), local);
}

}  // namespace

std::optional<PembayaranlanggananmidtransModel> PembayaranlanggananmidtransModel::fromJson(
    const JsonText::Value& json, const QTimeZone& local) {
    std::optional<QString> tanggal = createdDate(json, local);
    if (!tanggal) {
        return std::nullopt;
    }
    PembayaranlanggananmidtransModel m;
    m.id = JsonText::toText(json, "id");
    m.kunci_pembayaran = JsonText::toText(json, "kunci_pembayaran");
    m.kode_pembayaran = JsonText::toText(json, "kode_pembayaran");
    m.nama_pembayaran = sent(json, QLatin1String("nama_pembayaran"));
    m.tagihan = JsonText::toText(json, "tagihan");
    m.status_transaksi = sent(json, QLatin1String("status_transaksi"));
    m.tanggal = std::move(*tanggal);
    m.nama_produk = sent(json, QLatin1String("nama_produk"));
    m.nama = sent(json, QLatin1String("nama"));
    m.alamat = sent(json, QLatin1String("alamat"));
    m.phone = sent(json, QLatin1String("phone"));
    m.email = sent(json, QLatin1String("email"));
    return m;
}
