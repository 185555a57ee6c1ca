#pragma once
// TEMPORARY stand-in for the discount and tax operations of the catalogue,
// replaced by them when they land: the active discount's or tax's read and the
// amount it takes on a subtotal.

#include <qcoro/qcorotask.h>
#include <QString>
#include <optional>

#include "apiservice/result.h"

struct PendingActive {
    QString amount;
    std::optional<QString> kind;
};

// "diskonaktif/show" or "pajakaktif/show": none when the store has none active.
QCoro::Task<Result<std::optional<PendingActive>>> pendingReadActive(QString path, QString amountKey,
                                                                    QString kindKey);
std::optional<qint64> amountOnSubtotal(const QString& amount, const QString& kind, qint64 subtotal);
