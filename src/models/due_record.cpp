#include "models/due_record.h"

namespace DueRecord {

const QString& dateFormat() {
    // Made once, read by every record after.
    static const QString pattern = QStringLiteral("dd/MM/yyyy");
    return pattern;
}

std::optional<QString> dueText(const QJsonObject& json) {
    const QJsonValue due = json.value(QLatin1StringView("tanggal_jatuhtempo"));
    if (!due.isString()) {
        return std::nullopt;
    }
    return due.toString();
}

}  // namespace DueRecord
