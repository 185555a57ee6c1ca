/*
 * Reads catalogue number texts as a sign and digits, then as a 64-bit value. wholeDigits checks
 * the form and strips a zero-only fraction and leading zeros. wholeNumber builds the magnitude
 * from those digits, with an overflow bound that reaches one further for negatives.
 */
#include "models/catalogue_numbers.h"

#include <limits>

namespace CatalogueNumbers {

std::optional<WholeDigits> wholeDigits(QStringView text) {
    QStringView digits = text;
    const qsizetype point = digits.indexOf(QLatin1Char('.'));
    if (point >= 0) {
        const QStringView fraction = digits.mid(point + 1);
        // A point with nothing after it, as in "12.", is rejected.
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
    if (negative) {
        digits = digits.mid(1);
    }
    if (digits.isEmpty()) {
        return std::nullopt;
    }
    for (const QChar c : digits) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9')) {
            return std::nullopt;
        }
    }
    qsizetype first = 0;
    // Stops before the last digit, so an all-zero text keeps one zero: "000" becomes "0".
    while (first < digits.size() - 1 && digits.at(first) == QLatin1Char('0')) {
        ++first;
    }
    digits = digits.mid(first);
    // Zero carries no sign, so "-0" and "-0.00" read as unsigned "0".
    return WholeDigits{negative && digits != u"0", digits};
}

std::optional<qint64> wholeNumber(const QString& text) {
    const std::optional<WholeDigits> whole = wholeDigits(text);
    if (!whole) {
        return std::nullopt;
    }
    // A negative may reach 2^63, the magnitude of the qint64 minimum; a positive stops at 2^63 -
    // 1.
    const quint64 limit = quint64(std::numeric_limits<qint64>::max()) + (whole->negative ? 1 : 0);
    quint64 magnitude = 0;
    for (const QChar c : whole->digits) {
        const quint64 digit = c.unicode() - u'0';
        // Checked before multiplying. With a positive limit of 9223372036854775807, magnitude
        // 922337203685477580 and digit 8, the bound (limit - 8) / 10 is 922337203685477579, so the
        // text is refused.
        if (magnitude > (limit - digit) / 10) {
            return std::nullopt;
        }
        magnitude = magnitude * 10 + digit;
    }
    // For a negative, 0 - magnitude wraps in unsigned arithmetic, and the cast back gives
    // -magnitude, including the minimum when magnitude is 2^63.
    return whole->negative ? qint64(0 - magnitude) : qint64(magnitude);
}

}  // namespace CatalogueNumbers
