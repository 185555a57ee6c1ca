#pragma once

#include <QString>

class QWidget;

// The end of a sale the server recorded. Its receipt takes the place of the
// payment road (the cart drawer, its sheet, the payment screens and their
// alerts): nothing of that road can be pressed again, and back from the
// receipt lands on a fresh cashier's product grid, as "Kembali" does.
namespace SaleReceipt {

// The receipt of the sale `saleId`, over the cashier's home tab.
void open(QWidget* payScreen, const QString& saleId);

// A sale that was recorded but cannot be named beyond doubt: the cashier's
// sales list, newest first, in place of the payment road. Yields it (null when
// there is no window).
QWidget* openSales(QWidget* payScreen);

}  // namespace SaleReceipt
