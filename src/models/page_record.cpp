#include "models/page_record.h"

#include <QVariant>

namespace PageRecord {

std::optional<int> pageNumber(const QJsonValue& value) {
    if (value.isDouble()) {
        const double d = value.toDouble();
        if (d >= 0 && d <= 1e9 && double(qint64(d)) == d) {
            return int(d);
        }
        return std::nullopt;
    }
    if (value.isString()) {
        // The reply parser turns "2.0" into a text; a whole number with a point still counts.
        QString text = value.toString();
        if (text.endsWith(QLatin1String(".0"))) {
            text.chop(2);
        }
        bool ok = false;
        const int n = text.toInt(&ok);
        if (ok && n >= 0 && !text.startsWith(QLatin1Char('+'))) {
            return n;
        }
    }
    return std::nullopt;
}

}  // namespace PageRecord
