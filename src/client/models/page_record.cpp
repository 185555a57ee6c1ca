#include "models/page_record.h"

namespace PageRecord {

std::optional<int> pageNumber(const JsonText::Value& value) {
    // A number, or a text of its digits (some backends quote numbers); a whole
    // number written with a point ("2.0") still counts.
    if (!value.isNumber() && !value.isString()) {
        return std::nullopt;
    }
    QString text = value.text();
    if (text.endsWith(QLatin1String(".0"))) {
        text.chop(2);
    }
    bool ok = false;
    const int n = text.toInt(&ok);
    if (ok && n >= 0 && !text.startsWith(QLatin1Char('+'))) {
        return n;
    }
    return std::nullopt;
}

}  // namespace PageRecord
