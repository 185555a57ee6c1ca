#pragma once

#include <QDateTime>
#include <QString>

class QWidget;

// A sale on store credit was recorded, but which sale of the list it is cannot
// be told, so its store-credit entry was not stored with it. Dropping the entry
// would lose the customer's debt: the alert names the customer and the amount,
// and "Catat Kasbon" records the entry once the cashier has looked at the sales
// list. It posts once: a lost answer is not posted again, but said. While the
// entry is on its way the alert stays ("Tutup" waits), and its outcome is said
// even where the sales list went meanwhile.
namespace KasbonEntryAlert {

struct Entry {
    qint64 nominal = 0;
    qint64 idPelanggan = 0;
    QString namaPelanggan;  // empty when the cart did not name the customer
    QString keterangan;
    QDateTime tanggal;
};

void show(QWidget* context, const Entry& entry);

// "Pelanggan: <name>\nJumlah: <amount>".
QString describe(const Entry& entry);
// What may be stored: "Kasbon <name> Rp 12.345,00".
QString record(const Entry& entry);
// An entry whose answer was lost and whose list cannot tell: it may be stored,
// and where to look before it is recorded again. Like the alert above, it
// holds the entry's only copy shown, so back does not close it.
void showUnknown(QWidget* context, const Entry& entry);

}  // namespace KasbonEntryAlert
