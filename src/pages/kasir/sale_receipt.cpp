#include "pages/kasir/sale_receipt.h"

#include <QWidget>

#include "pages/page_registry.h"
#include "widgets/end_drawer.h"
#include "widgets/keranjang/keranjang_page.h"
#include "widgets/navigator.h"

namespace {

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

Navigator* replaceRoad(QWidget* payScreen, const QString& kasirIndex) {
    Navigator* nav = Navigator::of(payScreen);
    if (!nav) {
        return nullptr;
    }
    nav->replaceFrom(roadStart(nav, payScreen),
                     Pages::create(QStringLiteral("KasirPage"), {{"index", kasirIndex}}));
    return nav;
}

}  // namespace

namespace SaleReceipt {

void open(QWidget* payScreen, const QString& saleId) {
    if (Navigator* nav = replaceRoad(payScreen, QStringLiteral("0"))) {
        nav->push(Pages::create(QStringLiteral("struk"), {{"id_transaksi_kasir", saleId}}));
    }
}

void openSales(QWidget* payScreen) {
    replaceRoad(payScreen, QStringLiteral("1"));
}

}  // namespace SaleReceipt
