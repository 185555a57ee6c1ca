#include "pages/isisaldoppob/topup_money.h"

#include "models/amount_on_subtotal.h"
#include "models/catalogue_numbers.h"
#include "models/money.h"
#include "models/pembayaranmidtrans_model.h"
#include "widgets/formatrupiah_page.h"

namespace TopupMoney {

std::optional<qint64> wholePart(const QString& text) {
    QStringView rest(text);
    const bool negative = rest.startsWith(u'-');
    if (negative) {
        rest = rest.mid(1);
    }
    const qsizetype point = rest.indexOf(u'.');
    const QStringView whole = point < 0 ? rest : rest.left(point);
    const QStringView decimals = point < 0 ? QStringView() : rest.mid(point + 1);
    if (whole.isEmpty() || (point >= 0 && decimals.isEmpty())) {
        return std::nullopt;
    }
    for (const QChar c : decimals) {
        if (c < u'0' || c > u'9') {
            return std::nullopt;
        }
    }
    // The whole digits read as the catalogue reads a whole number.
    const std::optional<qint64> value = CatalogueNumbers::wholeNumber(whole.toString());
    if (!value || whole.startsWith(u'-') || whole.startsWith(u'+')) {
        return std::nullopt;
    }
    return negative ? -*value : *value;
}

QString rupiah(const QString& text) {
    const std::optional<qint64> whole = wholePart(text);
    return whole ? FormatRupiah().convertIDR(*whole) : text;
}

std::optional<Fee> channelFee(const QString& tagihan, const PembayaranmidtransModel& channel) {
    const std::optional<qint64> amount = wholePart(tagihan);
    if (!amount || *amount < 0) {
        return std::nullopt;
    }
    Fee fee;
    if (channel.isNominal()) {
        const std::optional<qint64> fixed = CatalogueNumbers::wholeNumber(channel.biaya_transfer);
        if (!fixed) {
            return std::nullopt;
        }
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
    fee.biayaAdmin = QString::number(fee.fee) + QStringLiteral(".0");
    fee.totalText = QString::number(fee.total) + QStringLiteral(".0");
    return fee;
}

}  // namespace TopupMoney
