#include "pages/kasir/sale_receipt.h"

#include <QWidget>

#include "pages/kasir/keranjang/keranjang_page.h"
#include "pages/kasir/struk.h"
#include "widgets/end_drawer.h"
#include "widgets/navigator.h"
#include "widgets/page_registry.h"

namespace {

const QString kKasir = QStringLiteral("KasirPage");

// Where the payment road starts: the cart drawer it was chosen in, or the
// payment screen itself when it was opened otherwise.
QWidget* roadStart(const Navigator* nav, QWidget* payScreen) {
    for (QWidget* entry : nav->entries()) {
        if (entry == payScreen) {
            break;
        }
        if (qobject_cast<EndDrawer*>(entry) && entry->findChild<KeranjangPage*>()) {
            return entry;
        }
    }
    return nav->entryOf(payScreen);
}

// Back from the receipt: a fresh product grid in place of the receipt and of
// the grid the sale began on, so the stack holds one grid.
void backToGrid(QWidget* receipt) {
    Navigator* nav = Navigator::of(receipt);
    if (!nav) {
        return;
    }
    QWidget* stale = nav->lastNamed(kKasir);
    nav->replaceFrom(stale ? stale : receipt, Pages::create(kKasir, {{"index", "0"}}));
}

}  // namespace

namespace SaleReceipt {

void open(QWidget* payScreen, const QString& saleId) {
    Navigator* nav = Navigator::of(payScreen);
    if (!nav) {
        return;
    }
    // The grid is built when the cashier goes back to it, not beneath the
    // receipt now: the receipt's own reads are the first after the sale.
    auto* receipt =
        qobject_cast<struk*>(Pages::create(QStringLiteral("struk"), {{"id_transaksi_kasir", saleId}}));
    if (!receipt) {
        return;
    }
    receipt->setBackAction([receipt] { backToGrid(receipt); });
    nav->replaceFrom(roadStart(nav, payScreen), receipt);
}

QWidget* openSales(QWidget* payScreen) {
    Navigator* nav = Navigator::of(payScreen);
    if (!nav) {
        return nullptr;
    }
    QWidget* sales = Pages::create(kKasir, {{"index", QStringLiteral("1")}});
    nav->replaceFrom(roadStart(nav, payScreen), sales);
    return sales;
}

}  // namespace SaleReceipt
