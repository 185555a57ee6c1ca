/*
 * Reads a HutangdetailModel from a QJsonObject. The record is kept only when its
 * tanggal_jatuhtempo is a string that DateText::format can read in the given zone. That date is
 * stored already printed as dd/MM/yyyy.
 */
#include "models/hutangdetail_model.h"

#include "models/json_text.h"

namespace {

const QString& dateFormat() {
    static const QString pattern = QStringLiteral("dd/MM/yyyy");
    return pattern;
}

}  // namespace

std::optional<HutangdetailModel> HutangdetailModel::fromJson(const QJsonObject& json,
                                                             const QTimeZone& local) {
    const QJsonValue due = json.value(QLatin1String("tanggal_jatuhtempo"));
    if (!due.isString()) {
        return std::nullopt;
    }
    // A date-only text stands for the local day's first moment. A text that names its zone is
    // moved to local before it is printed.
    std::optional<QString> tanggal = DateText::format(due.toString(), dateFormat(), local);
    if (!tanggal) {
        return std::nullopt;
    }
    HutangdetailModel m;
    m.id = JsonText::toText(json, "id");
    m.nominal = JsonText::toText(json, "nominal");
    m.pemberi_pinjaman = JsonText::asSent(json, "pemberi_pinjaman");
    m.alamat = JsonText::asSent(json, "alamat");
    m.phone = JsonText::asSent(json, "phone");
    m.keterangan = JsonText::asSent(json, "keterangan");
    m.tanggal_jatuhtempo = std::move(*tanggal);
    m.status = JsonText::toText(json, "status");
    return m;
}
