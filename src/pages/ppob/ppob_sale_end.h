#pragma once

#include <qcoro/qcorotask.h>
#include <QString>
#include <optional>

#include "apiservice/settled_write.h"
#include "widgets/loading_page.h"

class QWidget;

// One PPOB sale as the store records it, in the order its fields are sent.
struct PpobSale {
    QString ref_id;
    QString customer_no;
    QString customer_name;
    QString buyer_sku_code;
    QString status;
    QString price;
    QString selling_price;
    QString selling_price_toko;
    QString jenis_transaksi;  // "prabayar" or "pascabayar"
    QString serial_number;
    QString product;
};

// How both sale screens end a payment, while their loading dialog is open.
namespace PpobSaleEnd {

// A provider reference worth recording: not "", "null", "0" or " ".
bool hasReference(const QString& refId);

// Records `sale` when it is a payment answer with a reference (nullopt: the
// answer was no record), then closes `loading` and shows "Status Pembayaran",
// whose "OK" opens the PPOB transactions. A recording that fails is said in the
// alert with the reference, so the shop can report it; it is never repeated
// here, as a lost reply could record the sale twice.
// `unknown`: what the alert says when the payment's answer left it open (no
// answer, a cut transfer, a 5xx, a reply that cannot be read: WriteOutcome).
// The provider may have taken it, so it is not called failed: the alert says
// to look at the balance before paying again, and "OK" opens the PPOB home,
// which shows it.
QCoro::Task<void> finish(QWidget* screen, LoadingHandle loading, std::optional<PpobSale> sale,
                         QString unknown = {});

// A PPOB payment, posted and settled as every write is (SettledWrite): what
// it sends is the product and the customer's number; nothing the program can
// read tells whether the provider took one whose answer was open, so the next
// payment of the same product to the same number asks first.
SettledWrite::Road road(const QString& buyerSkuCode, const QString& customerNo);
QString record(const QString& product, const QString& customerNo);
inline const QString kWhere = QStringLiteral("Saldo PPOB");

}  // namespace PpobSaleEnd
