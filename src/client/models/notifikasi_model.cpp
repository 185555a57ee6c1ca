/*
 * Reads one notification from JSON and turns its created_at into a dd/MM/yyyy date in the given
 * zone. It writes the record back with that date under tanggal.
 */
#include "models/notifikasi_model.h"

#include "models/date_text.h"
#include "models/json_text.h"

namespace {

// Absent optional values become JSON null, so every key stays in the written object.
QJsonValue sent(const std::optional<QString>& value) {
    return value ? QJsonValue(*value) : QJsonValue(QJsonValue::Null);
}

}  // namespace

std::optional<ResultNotifikasiModel> ResultNotifikasiModel::fromJson(const JsonText::Value& json,
                                                                     const QTimeZone& local) {
    // A missing or non-text created_at makes the whole row unreadable, and PageRecord::read then
    // rejects the entire page.
    const std::optional<QString> created = JsonText::textValue(json, "created_at");
    if (!created) {
        return std::nullopt;
    }
    std::optional<QString> tanggal =
        DateText::format(*created, QStringLiteral("dd/MM/yyyy"), local);
    if (!tanggal) {
        return std::nullopt;
    }
    // The record is filled only after the date converts, so no half-read row is returned.
    ResultNotifikasiModel m;
    m.id = JsonText::toText(json, "id");
    m.nama = JsonText::asSent(json, "nama");
    m.deskripsi = JsonText::asSent(json, "deskripsi");
    m.order_id_manual = JsonText::asSent(json, "order_id_manual");
    m.berita_transfer = JsonText::asSent(json, "berita_transfer");
    m.status = JsonText::toText(json, "status");
    m.tanggal = std::move(*tanggal);
    return m;
}

QJsonObject ResultNotifikasiModel::toJson() const {
    return {{"id", id},
            {"nama", sent(nama)},
            {"deskripsi", sent(deskripsi)},
            {"order_id_manual", sent(order_id_manual)},
            {"berita_transfer", sent(berita_transfer)},
            {"status", status},
            {"tanggal", tanggal}};
}

// Example: "0" and " " count as empty, but "00" and "  " do not, since only exact matches are
// checked.
bool ResultNotifikasiModel::isEmptyBadge(const std::optional<QString>& text) {
    return !text || text->isEmpty() || *text == QLatin1String("null") ||
           *text == QLatin1String(" ") || *text == QLatin1String("0");
}
