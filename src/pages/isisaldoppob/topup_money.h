#pragma once

#include <QString>
#include <QtGlobal>
#include <optional>

struct PembayaranmidtransModel;

// The money of balance top-ups: amounts that may carry decimals are shown cut
// to whole Rupiah, and a channel's fee is taken exactly.
namespace TopupMoney {

// A decimal text ("10700.9", "-3.5", "50000") cut toward zero to a whole number;
// nothing for any other text ("1e3", "", "null", "10.000,00").
std::optional<qint64> wholePart(const QString& text);
// The whole part as Rupiah ("Rp 10.700,00"), or the text as sent when it is no
// decimal number.
QString rupiah(const QString& text);

// A channel's admin fee on an amount, the total, and the texts a bill is created
// with: "nominal" fees as digits ("4000", "54000"), percentages whole with ".0"
// ("700.0", "10700.0"). A percentage is the fee text cut to a whole number (0.7
// gives 0) and taken of the amount exactly, cut toward zero.
struct Fee {
    qint64 fee = 0;
    qint64 total = 0;
    QString biayaAdmin;
    QString totalText;
};
// Nothing when the amount or the fee is no number, or their sum does not fit.
std::optional<Fee> channelFee(const QString& tagihan, const PembayaranmidtransModel& channel);

}  // namespace TopupMoney
