#pragma once

#include <qcoro/qcorotask.h>
#include <QObject>
#include <QSet>
#include <QString>
#include <optional>

#include "apiservice/list_lookup.h"

// A top-up order whose reply was lost (a gateway bill, a transfer's
// verification) may have been made all the same. It is never asked for again
// blind: the history, read at its ends (its newest top-ups stand at one of
// them, whichever order the server lists in), tells whether it was.
namespace TopupOutcome {

struct Found {
    enum class State {
        Made,     // the order made `orderId`
        NotMade,  // nothing the history shows is it
        Unknown,  // the history cannot be read, or cannot tell
    };
    State state = State::Unknown;
    QString orderId;
};

enum class History { Gateway, Manual };

// The order ids a history shows, noted before an order is asked for; none when
// they cannot be read.
QCoro::Task<std::optional<ListLookup::Seen>> orderIds(History history);

// A gateway bill carries nothing of the client's own: a new bill (one not
// noted in `before`) of its channel and total is the one made (amounts
// compared as numbers: "10700.0" is 10700).
QCoro::Task<Found> findBill(std::optional<ListLookup::Seen> before, QString namaPembayaran,
                            QString total);

// A gateway bill asked for whose outcome could not be told: the next bill
// asked for from the same screen (the amounts, where the person is sent
// back) looks for it first, and asks about it (RepeatConfirmation) while it
// still cannot tell.
struct PendingBill {
    std::optional<ListLookup::Seen> before;
    QString namaPembayaran;
    QString total;
};
// The bill left unknown that `owner` keeps (empty: none), living as long as it.
std::optional<PendingBill>& pendingBill(QObject* owner);

// A verification carries its transfer reference: the top-up of that bank and
// amount whose detail has the reference, new (not noted in `before`, when
// known) and not among those the screen already opened (`opened`).
QCoro::Task<Found> findTransfer(QString namaBank, QString tagihan, QString beritaTransfer,
                                std::optional<ListLookup::Seen> before, QSet<QString> opened);

}  // namespace TopupOutcome
