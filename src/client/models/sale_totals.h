#pragma once

#include <QString>
#include <QVariantMap>
#include <QtGlobal>
#include <optional>

// How the sums of a sale follow from its lines, by the cart's rule: the
// subtotal is what the lines add up to; a ticked discount and a ticked tax are
// each taken of that subtotal (a percentage again of every new subtotal, a
// fixed sum as it is); total = subtotal - discount + tax. The cart shows these
// sums and every payment screen posts them from the lines it read itself, so
// nothing a sale posts disagrees with its own lines.
struct SaleRule {
    // An active discount or tax as read when its box was ticked: its amount
    // text and kind ("persen", anything else a fixed sum).
    struct Adjustment {
        QString amount;
        QString kind;

        // What it takes of a subtotal; 0 when that cannot be computed (an
        // unreadable amount, a result beyond 64 bits): it then applies nothing,
        // as a failed read of the active entry does.
        qint64 on(qint64 subtotal) const;
        static Adjustment fixed(qint64 amount);
    };

    std::optional<Adjustment> diskon;
    std::optional<Adjustment> pajak;

    // Handed from the cart to the payment screens beside their whole numbers
    // diskon and pajak; a screen given those numbers alone takes them as fixed
    // sums.
    void toArgs(QVariantMap& args) const;
    static SaleRule fromArgs(const QVariantMap& args);
};

struct SaleTotals {
    qint64 subtotal = 0;
    qint64 diskon = 0;
    qint64 pajak = 0;
    qint64 total = 0;

    // None when the total does not fit 64 bits.
    static std::optional<SaleTotals> of(qint64 subtotal, const SaleRule& rule);
};
