#include "models/amount_on_subtotal.h"

#include <QVarLengthArray>
#include <QtNumeric>
#include <limits>

namespace {

// A whole number >= 0 in decimal limbs of nine digits, lowest first: a product
// of a subtotal and a percentage written with many decimals needs more than
// 64 (or 128) bits, and dividing by a power of ten is then dropping digits.
using Decimal = QVarLengthArray<quint32, 8>;
constexpr quint32 kBase = 1000000000;
constexpr int kLimbDigits = 9;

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
    if (!allDigits(digits)) {
        return std::nullopt;
    }
    qint64 n = 0;
    for (const QChar c : digits) {
        if (qMulOverflow(n, qint64(10), &n) || qAddOverflow(n, qint64(c.unicode() - u'0'), &n)) {
            return std::nullopt;
        }
    }
    return n;
}

Decimal fromDigits(QStringView digits) {
    Decimal n;
    for (qsizetype end = digits.size(); end > 0; end -= kLimbDigits) {
        const qsizetype start = qMax<qsizetype>(0, end - kLimbDigits);
        quint32 limb = 0;
        for (qsizetype i = start; i < end; ++i) {
            limb = limb * 10 + (digits[i].unicode() - u'0');
        }
        n.append(limb);
    }
    return n;
}

Decimal times(const Decimal& a, quint64 b) {
    Decimal factor;
    for (; b > 0; b /= kBase) {
        factor.append(quint32(b % kBase));
    }
    Decimal product(a.size() + factor.size(), 0);
    for (qsizetype i = 0; i < a.size(); ++i) {
        quint64 carry = 0;
        for (qsizetype j = 0; j < factor.size(); ++j) {
            // At most (10^9 - 1) + (10^9 - 1)^2 + carry: well inside 64 bits.
            const quint64 cell = product[i + j] + quint64(a[i]) * factor[j] + carry;
            product[i + j] = quint32(cell % kBase);
            carry = cell / kBase;
        }
        for (qsizetype k = i + factor.size(); carry > 0; ++k) {
            const quint64 cell = product[k] + carry;
            product[k] = quint32(cell % kBase);
            carry = cell / kBase;
        }
    }
    return product;
}

// n / 10^digits, cut toward zero.
Decimal dropDigits(const Decimal& n, qsizetype digits) {
    const qsizetype limbs = digits / kLimbDigits;
    if (limbs >= n.size()) {
        return {};
    }
    Decimal rest(n.begin() + limbs, n.end());
    quint32 divisor = 1;
    for (qsizetype i = 0; i < digits % kLimbDigits; ++i) {
        divisor *= 10;
    }
    quint64 remainder = 0;
    for (qsizetype i = rest.size() - 1; i >= 0; --i) {
        const quint64 current = remainder * kBase + rest[i];
        rest[i] = quint32(current / divisor);
        remainder = current % divisor;
    }
    return rest;
}

std::optional<quint64> toUnsigned(const Decimal& n) {
    quint64 value = 0;
    for (qsizetype i = n.size() - 1; i >= 0; --i) {
        if (qMulOverflow(value, quint64(kBase), &value) ||
            qAddOverflow(value, quint64(n[i]), &value)) {
            return std::nullopt;
        }
    }
    return value;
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
    // amount = digits / 10^decimals, and the percentage divides by 100 besides:
    // |subtotal| x digits with the last (decimals + 2) digits dropped.
    const QString digits = whole.toString() + decimals.toString();
    const quint64 magnitude = subtotal < 0 ? quint64(0) - quint64(subtotal) : quint64(subtotal);
    const std::optional<quint64> taken =
        toUnsigned(dropDigits(times(fromDigits(digits), magnitude), decimals.size() + 2));
    if (!taken || *taken > quint64(std::numeric_limits<qint64>::max())) {
        return std::nullopt;
    }
    return subtotal < 0 ? -qint64(*taken) : qint64(*taken);
}
