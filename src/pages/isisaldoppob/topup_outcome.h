#pragma once

#include <qcoro/qcorotask.h>
#include <QSet>
#include <QString>
#include <optional>

// A top-up order whose reply was lost (a gateway bill, a transfer's
// verification) may have been made all the same. It is never asked for again
// blind: the history's first page tells whether it was.
namespace TopupOutcome {

struct Found {
    enum class State {
        Made,     // the order made `orderId`
        NotMade,  // nothing on the first page is it
        Unknown,  // the history cannot be read, or cannot tell
    };
    State state = State::Unknown;
    QString orderId;
};

enum class History { Gateway, Manual };

// The order ids on the first page of a history, read before an order is asked
// for; none when they cannot be read.
QCoro::Task<std::optional<QSet<QString>>> orderIds(History history);

// A gateway bill carries nothing of the client's own: a new bill (one not in
// `before`) of its channel and total on the first page of the gateway history
// is the one made (amounts compared as numbers: "10700.0" is 10700).
QCoro::Task<Found> findBill(std::optional<QSet<QString>> before, QString namaPembayaran,
                            QString total);

// A verification carries its transfer reference: the top-up of that bank and
// amount on the first page of the manual history whose detail has the
// reference, new (not in `before`, when known) and not among those the screen
// already opened (`opened`).
QCoro::Task<Found> findTransfer(QString namaBank, QString tagihan, QString beritaTransfer,
                                std::optional<QSet<QString>> before, QSet<QString> opened);

}  // namespace TopupOutcome
