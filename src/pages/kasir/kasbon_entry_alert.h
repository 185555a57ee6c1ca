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

}  // namespace KasbonEntryAlert
