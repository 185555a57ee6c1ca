#pragma once

#include <QDateTime>
#include <QString>

#include "apiservice/settled_write.h"

// A balance top-up asked for (a gateway bill, a transfer's verification),
// posted and settled as every write is (SettledWrite). How it is found: the
// top-ups of the days around it, each day's search read whole: one new top-up
// of the order's payment name and amount (for a transfer, whose detail carries
// its reference) is the one made, and its order id opens it. A bill left
// unknown is kept (UnsettledWrites): the next bill of the channel and amount,
// from any screen, looks first and asks while it still cannot tell.
namespace TopupOutcome {

// A gateway bill carries nothing of the client's own: a new bill of its
// channel and total (amounts compared as numbers: "10700.0" is 10700).
SettledWrite::Road bill(QString namaPembayaran, QString total, QDateTime at);
QString billRecord(const QString& namaPembayaran, const QString& total);
inline const QString kBills = QStringLiteral("Transaksi Topup Otomatis");

// A verification carries its transfer reference: the top-up of that bank and
// amount whose detail has the reference.
SettledWrite::Road transfer(QString namaBank, QString tagihan, QString beritaTransfer,
                            QDateTime at);
QString transferRecord(const QString& namaBank, const QString& tagihan);
inline const QString kTransfers = QStringLiteral("Transaksi Topup Manual");

}  // namespace TopupOutcome
