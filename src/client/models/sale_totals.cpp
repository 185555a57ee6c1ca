/*
 * Computes a sale's discount, tax and total from its subtotal, and carries the ticked discount and
 * tax between screens in a QVariantMap. toArgs writes the amount and kind of each present
 * adjustment. fromArgs reads them back, or falls back to the whole-number key and treats it as a
 * fixed sum.
 */
#include "models/sale_totals.h"

#include "models/amount_on_subtotal.h"
#include "models/money.h"

namespace {

const QString kNominal = QStringLiteral("nominal");

struct Keys {
    const char* whole;   // the amount as the cart took it
    const char* amount;  // the active entry's amount text
    const char* kind;    // and its kind
};
constexpr Keys kDiskonKeys{"diskon", "nilai_diskon", "jenis_diskon"};
constexpr Keys kPajakKeys{"pajak", "nilai_pajak", "jenis_pajak"};

void put(QVariantMap& args, const Keys& keys, const std::optional<SaleRule::Adjustment>& a) {
    if (a) {
        args.insert(QString::fromLatin1(keys.amount), a->amount);
        args.insert(QString::fromLatin1(keys.kind), a->kind);
    }
}

std::optional<SaleRule::Adjustment> take(const QVariantMap& args, const Keys& keys) {
    const QString kind = QString::fromLatin1(keys.kind);
    // The kind key decides; when it is present the amount is taken even if its key is missing,
    // giving an empty text.
    if (args.contains(kind)) {
        return SaleRule::Adjustment{args.value(QString::fromLatin1(keys.amount)).toString(),
                                    args.value(kind).toString()};
    }
    const qint64 whole = args.value(QString::fromLatin1(keys.whole)).toLongLong();
    // A zero or missing number means no adjustment, while diskon 5000 on its own becomes amount
    // "5000" with kind "nominal".
    if (whole == 0) {
        return std::nullopt;
    }
    return SaleRule::Adjustment::fixed(whole);
}

}  // namespace

qint64 SaleRule::Adjustment::on(qint64 subtotal) const {
    return amountOnSubtotal(amount, kind, subtotal).value_or(0);
}

SaleRule::Adjustment SaleRule::Adjustment::fixed(qint64 amount) {
    return {QString::number(amount), kNominal};
}

void SaleRule::toArgs(QVariantMap& args) const {
    put(args, kDiskonKeys, diskon);
    put(args, kPajakKeys, pajak);
}

SaleRule SaleRule::fromArgs(const QVariantMap& args) {
    return {take(args, kDiskonKeys), take(args, kPajakKeys)};
}

std::optional<SaleTotals> SaleTotals::of(qint64 subtotal, const SaleRule& rule) {
    SaleTotals t;
    t.subtotal = subtotal;
    t.diskon = rule.diskon ? rule.diskon->on(subtotal) : 0;
    t.pajak = rule.pajak ? rule.pajak->on(subtotal) : 0;
    // Both adjustments come off the original subtotal, so 100000 with a discount of 10000 and a
    // tax of 11000 gives 101000; a failed subtraction or addition yields nullopt.
    const std::optional<qint64> discounted = Money::subtract(subtotal, t.diskon);
    const std::optional<qint64> total =
        discounted ? Money::add(*discounted, t.pajak) : std::nullopt;
    if (!total) {
        return std::nullopt;
    }
    t.total = *total;
    return t;
}
