#pragma once

#include <QString>
#include <QtGlobal>
#include <optional>

// The amount that a discount or a tax takes on a subtotal, in whole Rupiah. The
// only place where a percentage of money is taken.
//
// "persen": the amount's text (digits, optionally "." and decimals, as many as
// written) is read as an exact decimal and subtotal x amount / 100 is cut toward
// zero, in exact long arithmetic: 29 % of 100 is 29, 12.5 % of 10000 is 1250,
// 33.333333333333336 % of 277 is 92. Any other kind: the amount is a whole sum
// written in digits alone, taken unchanged.
//
// No amount when the text cannot be read for its kind ("10.000" as a sum, "abc",
// "") or the result does not fit 64 bits: the caller then applies nothing.
std::optional<qint64> amountOnSubtotal(const QString& amount, const QString& kind, qint64 subtotal);
