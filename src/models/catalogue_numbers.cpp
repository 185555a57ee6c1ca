#include "models/catalogue_numbers.h"

namespace CatalogueNumbers {

std::optional<qint64> wholeNumber(const QString& text) {
    QStringView digits(text);
    const qsizetype point = digits.indexOf(QLatin1Char('.'));
    if (point >= 0) {
        const QStringView fraction = digits.mid(point + 1);
        if (fraction.isEmpty()) {
            return std::nullopt;
        }
        for (const QChar c : fraction) {
            if (c != QLatin1Char('0')) {
                return std::nullopt;
            }
        }
        digits = digits.left(point);
    }
    // toLongLong alone would take blanks and a plus sign around the digits.
    const QStringView unsigned_ = digits.startsWith(QLatin1Char('-')) ? digits.mid(1) : digits;
    if (unsigned_.isEmpty()) {
        return std::nullopt;
    }
    for (const QChar c : unsigned_) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9')) {
            return std::nullopt;
        }
    }
    bool ok = false;
    const qint64 value = digits.toLongLong(&ok);
    return ok ? std::optional<qint64>(value) : std::nullopt;
}

}  // namespace CatalogueNumbers
