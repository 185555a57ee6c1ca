#pragma once

#include <qcoro/qcorotask.h>
#include <QSet>
#include <QString>
#include <optional>

// A top-up order (a gateway bill, a bank transfer's verification) whose reply
// was lost may have been made all the same. It is never asked for again blind:
// the history's first page is read before the order and again after the loss,
// and a new top-up there with the order's payment name and amount is the one
// made.
namespace TopupOutcome {

enum class History { Gateway, Manual };

// The order ids on the first page of the history; none when it cannot be read.
QCoro::Task<std::optional<QSet<QString>>> orderIds(History history);

struct Found {
    enum class State {
        Made,     // one new top-up matches: `orderId`
        NotMade,  // none on the first page matches
        Unknown,  // the page cannot be read, or it cannot be told which one is new
    };
    State state = State::Unknown;
    QString orderId;
};

// Reads the first page again and looks for the top-up of this payment name and
// amount (compared as numbers: "10700.0" is 10700) that is not in `before`
// (none: the ids before the order are not known).
QCoro::Task<Found> find(History history, std::optional<QSet<QString>> before,
                        QString namaPembayaran, QString tagihan);

}  // namespace TopupOutcome
