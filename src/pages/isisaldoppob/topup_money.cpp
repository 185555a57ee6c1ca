/*
 * Reads decimal amount texts and computes channel fees with checked 64-bit arithmetic. wholeSpan
 * strips a fraction made only of digits, and both wholePart and rupiah build on it. wholePart
 * parses the remainder through CatalogueNumbers, while rupiah formats digits of any length.
 * channelFee adds a fixed fee or a percentage of the bill, and gives nothing on any unreadable
 * input or overflow.
 */
#include "pages/isisaldoppob/topup_money.h"

#include "models/amount_on_subtotal.h"
#include "models/catalogue_numbers.h"
#include "models/format_rupiah.h"
#include "models/money.h"
#include "models/pembayaranmidtrans_model.h"

namespace TopupMoney {

namespace {

// The sign and the whole digits of a decimal text ("-10700" of "-10700.9"),
// unchecked; nothing when the decimals are no digits.
std::optional<QStringView> wholeSpan(const QString& text) {
    const QStringView all(text);
    const qsizetype point = all.indexOf(u'.');
    // A text with no point is passed on whole, to be checked by the caller's reader.
    if (point < 0) {
        return all;
    }
    const QStringView decimals = all.mid(point + 1);
    // "10." has an empty fraction and is refused, as is "10.5a" or "10.000,00" for a non-digit
    // after the point.
    if (decimals.isEmpty()) {
        return std::nullopt;
    }
    for (const QChar c : decimals) {
        if (c < u'0' || c > u'9') {
            return std::nullopt;
        }
    }
    // "-10700.9" gives "-10700": only the digits after the point are dropped, which cuts toward
    // zero.
    return all.left(point);
}

}  // namespace

std::optional<qint64> wholePart(const QString& text) {
    // The whole digits read as the catalogue reads a whole number.
    const std::optional<QStringView> whole = wholeSpan(text);
    return whole ? CatalogueNumbers::wholeNumber(whole->toString()) : std::nullopt;
}

QString rupiah(const QString& text) {
    // Of any length: a balance or bill past 64 bits shows its digits as Rupiah.
    const std::optional<QStringView> whole = wholeSpan(text);
    // When the span cannot be formatted, or the text is no decimal, the text is returned
    // unchanged.
    std::optional<QString> written = whole ? FormatRupiah().convertText(*whole) : std::nullopt;
    return written ? *std::move(written) : text;
}

std::optional<Fee> channelFee(const QString& tagihan, const PembayaranmidtransModel& channel) {
    const std::optional<qint64> amount = wholePart(tagihan);
    // A negative bill is refused, as is an unreadable one.
    if (!amount || *amount < 0) {
        return std::nullopt;
    }
    Fee fee;
    if (channel.isNominal()) {
        const std::optional<qint64> fixed = CatalogueNumbers::wholeNumber(channel.biaya_transfer);
        if (!fixed) {
            return std::nullopt;
        }
        // Money::add gives nothing when the sum does not fit, and so does channelFee.
        const std::optional<qint64> total = Money::add(*amount, *fixed);
        if (!total) {
            return std::nullopt;
        }
        fee.fee = *fixed;
        fee.total = *total;
        fee.biayaAdmin = QString::number(fee.fee);
        fee.totalText = QString::number(fee.total);
        return fee;
    }
    // The percentage goes through wholePart, so "0.7" becomes 0 and the fee is 0.
    const std::optional<qint64> percent = wholePart(channel.biaya_transfer);
    if (!percent || *percent < 0) {
        return std::nullopt;
    }
    const std::optional<qint64> taken =
        amountOnSubtotal(QString::number(*percent), QStringLiteral("persen"), *amount);
    if (!taken) {
        return std::nullopt;
    }
    const std::optional<qint64> total = Money::add(*amount, *taken);
    if (!total) {
        return std::nullopt;
    }
    fee.fee = *taken;
    fee.total = *total;
    // Percentage fees carry ".0": a bill of "10000" at fee "7" gives "700.0" and "10700.0".
    fee.biayaAdmin = QString::number(fee.fee) + QStringLiteral(".0");
    fee.totalText = QString::number(fee.total) + QStringLiteral(".0");
    return fee;
}

}  // namespace TopupMoney
