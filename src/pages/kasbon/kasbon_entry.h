#pragma once

#include <QDateTime>
#include <QString>

#include "apiservice/settled_write.h"

// A customer's store-credit entry as it is posted ("kasbon/store"), by hand
// from the store-credit form (no sale behind it) or for a sale on credit: what
// it sends and how it is found among the customer's entries, every field
// compared as a server may keep it.
namespace KasbonEntry {

struct Entry {
    qint64 nominal = 0;
    qint64 idPelanggan = 0;
    QString namaPelanggan;  // empty when the cart did not name the customer
    QString keterangan;
    QDateTime tanggal;
};

// The entry of the sale `idTransaksi` (0: none).
SettledWrite::Road road(const Entry& entry, qint64 idTransaksi);

// The customer as the messages name them: the name, else the id.
QString customerOf(const Entry& entry);
// What may be stored: "Kasbon Budi Rp 12.345,00".
QString record(const Entry& entry);
// "Pelanggan: <name>\nJumlah: <amount>".
QString describe(const Entry& entry);
// The list to look at.
inline const QString kWhere = QStringLiteral("Kasbon Pelanggan");

}  // namespace KasbonEntry
