#include "models/catalogue_numbers.h"

#include <limits>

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
    // ASCII digits alone, read here: every price of a page is read for its
    // row's estimated height, and a general reader would take blanks and a plus
    // sign around the digits.
    const bool negative = digits.startsWith(QLatin1Char('-'));
    const QStringView unsigned_ = negative ? digits.mid(1) : digits;
    if (unsigned_.isEmpty()) {
        return std::nullopt;
    }
    const quint64 limit = quint64(std::numeric_limits<qint64>::max()) + (negative ? 1 : 0);
    quint64 magnitude = 0;
    for (const QChar c : unsigned_) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9')) {
            return std::nullopt;
        }
        const quint64 digit = c.unicode() - u'0';
        if (magnitude > (limit - digit) / 10) {
            return std::nullopt;
        }
        magnitude = magnitude * 10 + digit;
    }
    return negative ? qint64(0 - magnitude) : qint64(magnitude);
}

}  // namespace CatalogueNumbers
