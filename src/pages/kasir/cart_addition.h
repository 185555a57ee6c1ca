#pragma once

#include <qcoro/qcorotask.h>
#include <QString>

#include "apiservice/write_outcome.h"

// Adding a product to the server-held cart ("keranjang/store"), the same from
// the product detail's "Beli" and from a scan, posted and settled as every
// write is (SettledWrite). What it sends: the product and the quantity. How
// it is found: the cart's lines, read before the post and again after an
// answer that leaves it open: the product's line grown by the quantity, or a
// new line of it holding the quantity, is the addition made; an unchanged cart
// means it was not; any other change cannot tell. An addition left unknown is
// kept (UnsettledWrites): the next addition of the product looks at the cart
// first, and asks (RepeatConfirmation) while it still cannot tell. The
// additions of the till go one at a time, each settled before the next is
// sent (a scan while "Beli" is on its way waits): a cart read to settle one
// must not hold another's line.
namespace CartAddition {

enum class Step {
    Added,
    NotAdded,  // refused, never sent, or looked for and not made: it may be tried again
    Unknown,   // not to be told yet
    Ask,       // an earlier addition of it still cannot be told: asked before adding
};

// Adds `qty` of the product `idBarang` (`confirmed`: the person answered
// "Simpan Lagi" about an earlier one left unknown).
// `nama` names the product where the cart shows it.
QCoro::Task<Step> add(qint64 idBarang, qint64 qty, QString nama, bool confirmed = false);

// How the messages name an addition: "Kopi (2) di Keranjang".
QString record(const QString& nama, qint64 qty);
inline const QString kWhere = QStringLiteral("Keranjang");
// What is said while a look cannot tell.
QString unknownText(const QString& nama, qint64 qty);

// Additions waiting for the one before them to settle.
int waiting();

}  // namespace CartAddition
