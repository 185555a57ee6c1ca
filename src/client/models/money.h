#pragma once

#include <QList>
#include <QString>
#include <QtGlobal>
#include <optional>

struct KeranjangModel;

// Sums and products of money in whole Rupiah. Every one goes through here and
// is checked: an amount that does not fit 64 bits is no amount at all, never a
// wrapped one (a wrapped total is a sale at the wrong price).
namespace Money {

std::optional<qint64> add(qint64 a, qint64 b);
std::optional<qint64> subtract(qint64 a, qint64 b);
std::optional<qint64> multiply(qint64 a, qint64 b);

// A cart line's amount: its price times its quantity, each read as a whole
// number (CatalogueNumbers::wholeNumber). None when either cannot be read or
// the product does not fit.
std::optional<qint64> lineAmount(const QString& harga, const QString& qty);
std::optional<qint64> lineAmount(const KeranjangModel& line);

// The sum of the lines' amounts, 0 for no lines; none when a line cannot be
// priced or the sum does not fit.
std::optional<qint64> subtotal(const QList<KeranjangModel>& lines);

}  // namespace Money
