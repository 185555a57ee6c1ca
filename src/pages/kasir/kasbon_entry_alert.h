#pragma once

#include <optional>

#include "pages/kasbon/kasbon_entry.h"
#include "pages/kasir/sale_outcome.h"

class QWidget;

// A sale on store credit was recorded, but which sale of the list it is could
// not be told, so its store-credit entry was not stored with it. Dropping the
// entry would lose the customer's debt: the alert names the customer and the
// amount, and "Catat Kasbon" records the entry once the cashier has looked at
// the sales list. It first looks the sale up again (the sales of its day, read
// whole) and links the entry to it; only a sale that still cannot be found
// leaves the entry without one, which is said. The entry is posted and settled
// as every write is (SettledWrite): while it is on its way the alert stays
// ("Tutup" waits), and its outcome is said even where the sales list went
// meanwhile; an outcome that cannot be told keeps the entry in an alert of its
// own, whose "Catat Kasbon" looks again and asks before posting. Holding data
// saved nowhere else, these alerts open on no button: no Enter discards it.
namespace KasbonEntryAlert {

using Entry = KasbonEntry::Entry;

// `sale`: what the pad posted, to look the sale up again.
void show(QWidget* context, const Entry& entry,
          const std::optional<SaleOutcome::Posted>& sale = std::nullopt);

// "Pelanggan: <name>\nJumlah: <amount>".
QString describe(const Entry& entry);
// What may be stored: "Kasbon Budi Rp 12.345,00".
QString record(const Entry& entry);
// Over the store-credit pad: the entry of its sale may be stored, and where to
// look; the pad holds the entry, and its "OK" looks again.
void showUnknown(QWidget* context, const Entry& entry);

// Said when the entry was recorded without its sale.
inline const QString kWithoutSale =
    QStringLiteral("Kasbon tercatat tanpa nomor transaksi: transaksinya tidak dapat dipastikan.");

}  // namespace KasbonEntryAlert
