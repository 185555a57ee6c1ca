#pragma once

#include <qcoro/qcorotask.h>
#include <QList>
#include <QString>
#include <optional>

#include "models/keranjang_model.h"

// Adding a product to the server-held cart ("keranjang/store"), the same from
// the product detail's "Beli" and from a scan. An addition whose answer never
// came may have been made: it is not called failed, and it is never repeated
// blind. The cart's lines are read before the post; after a lost answer they
// are read again: the product's line grown by the quantity, or a new line of
// it, is the addition made, and an unchanged cart means it was not. The
// additions of the till go one at a time, each settled before the next is
// sent (a scan while "Beli" is on its way waits): a cart read to settle one
// must not hold another's line.
namespace CartAddition {

// Said when what became of an addition cannot be told.
inline const QString kUnknownText =
    QStringLiteral("Barang Belum Pasti Ditambahkan Keranjang, Periksa Keranjang");

enum class Outcome {
    Added,
    NotAdded,  // refused, never sent, or looked for and not made: it may be tried again
    Unknown,
};

// An addition whose answer was lost: the cart before it and what it added.
struct Pending {
    QList<KeranjangModel> before;
    qint64 qty = 0;
    QString nama;
};

struct Done {
    Outcome outcome = Outcome::NotAdded;
    // Unknown: what the next addition of this product looks at first, and
    // asks about (RepeatConfirmation) while it still cannot tell.
    std::optional<Pending> pending;
};

// Reads the cart, adds `qty` of the product `idBarang` named `nama`, and on a
// lost answer looks at the cart again.
QCoro::Task<Done> add(qint64 idBarang, qint64 qty, QString nama);

// Looks at the cart for an addition left unknown.
QCoro::Task<Done> look(Pending pending);

// Additions and looks waiting for the one before them to settle.
int waiting();

}  // namespace CartAddition
