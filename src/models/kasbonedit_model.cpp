/*
 * Reads the store-credit record that its edit form loads. The due date must be a JSON string that
 * DateText::parse accepts; otherwise the result is nullopt. The parsed QDateTime is kept in
 * jatuhtempo, and the same moment is also rendered as dd/MM/yyyy text for display.
 */
#include "models/kasbonedit_model.h"

#include "models/json_text.h"

namespace {

const QString& dateFormat() {
    static const QString pattern = QStringLiteral("dd/MM/yyyy");
    return pattern;
}

}  // namespace

std::optional<KasboneditModel> KasboneditModel::fromJson(const QJsonObject& json,
                                                         const QTimeZone& local) {
    const QJsonValue due = json.value(QLatin1String("tanggal_jatuhtempo"));
    if (!due.isString()) {
        return std::nullopt;
    }
    std::optional<QDateTime> when = DateText::parse(due.toString(), local);
    if (!when) {
        return std::nullopt;
    }
    KasboneditModel m;
    m.id = JsonText::toText(json, "id");
    m.nominal = JsonText::toText(json, "nominal");
    m.id_pelanggan = JsonText::toText(json, "id_pelanggan");
    m.keterangan = JsonText::asSent(json, "keterangan");
    // This must come before the move into jatuhtempo below, because the move empties *when.
    m.tanggal_jatuhtempo = when->toString(dateFormat());
    m.status = JsonText::toText(json, "status");
    m.jatuhtempo = std::move(*when);
    return m;
}
