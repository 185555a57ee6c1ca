/*
 * Reads a ResultHutangModel from a QJsonObject and writes it back out with toJson. The due date is
 * read with DateText::format in the given zone and kept already printed as dd/MM/yyyy. A record
 * whose tanggal_jatuhtempo is not a string, or is a text DateText cannot read, yields nothing, so
 * the caller can drop it. toJson writes all nine keys every time: absent optional fields go out as
 * JSON null, and the due date goes out in its printed form, not as received.
 */
#include "models/hutang_model.h"

#include "models/json_text.h"

namespace {

// Every payable row shows its due date in this one pattern.
const QString& dateFormat() {
    static const QString pattern = QStringLiteral("dd/MM/yyyy");
    return pattern;
}

// Turns an absent optional into JSON null so that its key is still written.
QJsonValue sent(const std::optional<QString>& value) {
    return value ? QJsonValue(*value) : QJsonValue(QJsonValue::Null);
}

}  // namespace

std::optional<ResultHutangModel> ResultHutangModel::fromJson(const QJsonObject& json,
                                                             const QTimeZone& local) {
    const QJsonValue due = json.value(QLatin1String("tanggal_jatuhtempo"));
    if (!due.isString()) {
        return std::nullopt;
    }
    // A text with Z or an offset is moved into local before it is printed, so the printed day can
    // differ from the written one.
    std::optional<QString> tanggal = DateText::format(due.toString(), dateFormat(), local);
    if (!tanggal) {
        return std::nullopt;
    }
    ResultHutangModel m;
    m.id = JsonText::toText(json, "id");
    m.id_toko = JsonText::toText(json, "id_toko");
    m.nominal = JsonText::toText(json, "nominal");
    m.pemberi_pinjaman = JsonText::asSent(json, "pemberi_pinjaman");
    m.alamat = JsonText::asSent(json, "alamat");
    m.phone = JsonText::asSent(json, "phone");
    m.keterangan = JsonText::asSent(json, "keterangan");
    m.tanggal_jatuhtempo = std::move(*tanggal);
    m.status = JsonText::toText(json, "status");
    return m;
}

QJsonObject ResultHutangModel::toJson() const {
    return {{"id", id},
            {"id_toko", id_toko},
            {"nominal", nominal},
            {"pemberi_pinjaman", sent(pemberi_pinjaman)},
            {"alamat", sent(alamat)},
            {"phone", sent(phone)},
            {"keterangan", sent(keterangan)},
            {"tanggal_jatuhtempo", tanggal_jatuhtempo},
            {"status", status}};
}
