#include "models/amount_on_subtotal.h"

#include <QtNumeric>

namespace {

bool allDigits(QStringView text) {
    for (const QChar c : text) {
        if (c < u'0' || c > u'9') {
            return false;
        }
    }
    return !text.isEmpty();
}

// Digits alone, as a non-negative 64-bit number.
std::optional<qint64> wholeNumber(QStringView digits) {
    if (digits.isEmpty()) {
        return std::nullopt;
    }
    qint64 n = 0;
    for (const QChar c : digits) {
        if (c < u'0' || c > u'9') {
            return std::nullopt;
        }
        if (qMulOverflow(n, qint64(10), &n) || qAddOverflow(n, qint64(c.unicode() - u'0'), &n)) {
            return std::nullopt;
        }
    }
    return n;
}

// subtotal x numerator / denominator, cut toward zero, without forming the
// full product: subtotal = q x d + r, so the result is q x n + r x n / d.
std::optional<qint64> mulDiv(qint64 subtotal, qint64 numerator, qint64 denominator) {
    const qint64 q = subtotal / denominator;
    const qint64 r = subtotal % denominator;
    qint64 whole = 0;
    qint64 rest = 0;
    qint64 sum = 0;
    if (qMulOverflow(q, numerator, &whole) || qMulOverflow(r, numerator, &rest) ||
        qAddOverflow(whole, rest / denominator, &sum)) {
        return std::nullopt;
    }
    return sum;
}

}  // namespace

std::optional<qint64> amountOnSubtotal(const QString& amount, const QString& kind,
                                       qint64 subtotal) {
    if (kind != QLatin1String("persen")) {
        return wholeNumber(amount);
    }
    const qsizetype point = amount.indexOf(u'.');
    QStringView whole = QStringView(amount);
    QStringView decimals;
    if (point >= 0) {
        whole = whole.left(point);
        decimals = QStringView(amount).mid(point + 1);
    }
    if (!allDigits(whole) || (point >= 0 && !allDigits(decimals))) {
        return std::nullopt;
    }
    // Trailing zeros of the decimals change nothing but the size of the numbers.
    while (decimals.endsWith(u'0')) {
        decimals.chop(1);
    }
    // amount = numerator / 10^decimals; the percentage divides by 100 besides.
    const std::optional<qint64> wholePart = wholeNumber(whole);
    if (!wholePart) {
        return std::nullopt;
    }
    qint64 numerator = *wholePart;
    qint64 denominator = 100;
    for (const QChar c : decimals) {
        if (qMulOverflow(numerator, qint64(10), &numerator) ||
            qAddOverflow(numerator, qint64(c.unicode() - u'0'), &numerator) ||
            qMulOverflow(denominator, qint64(10), &denominator)) {
            return std::nullopt;
        }
    }
    return mulDiv(subtotal, numerator, denominator);
}
