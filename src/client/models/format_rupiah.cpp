#include "models/format_rupiah.h"

#include <iterator>

#include "models/catalogue_numbers.h"

namespace {

QString compose(bool negative, QStringView integerDigits, QStringView cents) {
    QString out;
    out.reserve(integerDigits.size() * 4 / 3 + 8);
    if (negative)
        out += u'-';
    out += u"Rp ";
    for (qsizetype i = 0; i < integerDigits.size(); ++i) {
        if (i > 0 && (integerDigits.size() - i) % 3 == 0)
            out += u'.';
        out += integerDigits.at(i);
    }
    out += u',';
    out += cents;
    return out;
}

// The length of compose(negative, digits, cents of two).
qsizetype composedLength(bool negative, qsizetype digits) {
    // "Rp ", the digits with a dot before each group of three, "," and the cents.
    return (negative ? 1 : 0) + 3 + digits + (digits - 1) / 3 + 3;
}

}  // namespace

QString FormatRupiah::convertIDR(qint64 number) const {
    // Negating the smallest qint64 overflows; unsigned arithmetic does not.
    quint64 magnitude = number < 0 ? 0 - quint64(number) : quint64(number);
    // The digits on the stack: lists format two amounts per row, by the thousand.
    char16_t digits[20];
    qsizetype first = std::size(digits);
    do {
        digits[--first] = char16_t(u'0' + magnitude % 10);
        magnitude /= 10;
    } while (magnitude > 0);
    return compose(number < 0, QStringView(digits + first, std::size(digits) - first), u"00");
}

qsizetype FormatRupiah::convertedLength(qint64 number) {
    quint64 magnitude = number < 0 ? 0 - quint64(number) : quint64(number);
    qsizetype digits = 1;
    while (magnitude >= 10) {
        magnitude /= 10;
        ++digits;
    }
    return composedLength(number < 0, digits);
}

std::optional<QString> FormatRupiah::convertText(QStringView text) const {
    const std::optional<CatalogueNumbers::WholeDigits> whole = CatalogueNumbers::wholeDigits(text);
    if (!whole) {
        return std::nullopt;
    }
    return compose(whole->negative, whole->digits, u"00");
}

std::optional<qsizetype> FormatRupiah::convertedTextLength(QStringView text) {
    const std::optional<CatalogueNumbers::WholeDigits> whole = CatalogueNumbers::wholeDigits(text);
    if (!whole) {
        return std::nullopt;
    }
    return composedLength(whole->negative, whole->digits.size());
}

QString FormatRupiah::convertIDR(double number) const {
    // Fixed notation rounds the exact binary value and needs no integer type, so
    // 1234.567 gives 1234.57 and amounts past the qint64 range keep every digit.
    QString fixed = QString::number(number, 'f', 2);
    bool negative = fixed.startsWith(u'-');
    if (negative)
        fixed.remove(0, 1);
    const qsizetype point = fixed.indexOf(u'.');
    const QStringView integerDigits = QStringView(fixed).left(point);
    const QStringView cents = QStringView(fixed).mid(point + 1);
    // -0.004 rounds to zero, and zero has no sign.
    if (negative && integerDigits == u"0" && cents == u"00")
        negative = false;
    return compose(negative, integerDigits, cents);
}

QString FormatRupiah::convertIDR(int n) const {
    return convertIDR(qint64(n));
}
