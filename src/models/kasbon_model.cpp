/*
 * Reads one store-credit row from a JSON object and writes it back as JSON. fromJson first checks
 * the due date: tanggal_jatuhtempo must be a JSON string that DateText::format can turn into
 * dd/MM/yyyy text in the given time zone. If it cannot, the caller gets no row at all. The
 * remaining fields are copied as text through JsonText. toJson writes out the reformatted date
 * rather than the server's original text.
 */
#include "models/kasbon_model.h"

#include "models/json_text.h"

namespace {

// Every store-credit row shows its due date in this one pattern.
const QString& dateFormat() {
    static const QString pattern = QStringLiteral("dd/MM/yyyy");
    return pattern;
}

// An empty optional becomes JSON null instead of leaving the key out, so toJson always writes a
// keterangan key.
QJsonValue sent(const std::optional<QString>& value) {
    return value ? QJsonValue(*value) : QJsonValue(QJsonValue::Null);
}

}  // namespace

std::optional<ResultKasbonModel> ResultKasbonModel::fromJson(const QJsonObject& json,
                                                             const QTimeZone& local) {
    const QJsonValue due = json.value(QLatin1String("tanggal_jatuhtempo"));
    // A missing key, or a number or null in its place, rejects the row before any other field is
    // read.
    if (!due.isString()) {
        return std::nullopt;
    }
    std::optional<QString> tanggal = DateText::format(due.toString(), dateFormat(), local);
    if (!tanggal) {
        return std::nullopt;
    }
    ResultKasbonModel m;
    m.id = JsonText::toText(json, "id");
    m.id_toko = JsonText::toText(json, "id_toko");
    m.id_pelanggan = JsonText::toText(json, "id_pelanggan");
    m.id_transaksi_kasir = JsonText::toText(json, "id_transaksi_kasir");
    m.nominal = JsonText::toText(json, "nominal");
    m.nama_pelanggan = JsonText::toText(json, "nama_pelanggan");
    m.keterangan = JsonText::asSent(json, "keterangan");
    // The stored due date is already in the dd/MM/yyyy pattern, so toJson sends back that form and
    // not the server's string.
    m.tanggal_jatuhtempo = std::move(*tanggal);
    m.status = JsonText::toText(json, "status");
    return m;
}

QJsonObject ResultKasbonModel::toJson() const {
    return {{"id", id},
            {"id_toko", id_toko},
            {"id_pelanggan", id_pelanggan},
            {"id_transaksi_kasir", id_transaksi_kasir},
            {"nominal", nominal},
            {"nama_pelanggan", nama_pelanggan},
            {"keterangan", sent(keterangan)},
            {"tanggal_jatuhtempo", tanggal_jatuhtempo},
            {"status", status}};
}
