#pragma once

#include <QColor>
#include <QString>

#include "widgets/page_registry.h"

class QWidget;

// "Print" and "Bagikan" under a shown receipt, a sale's or a PPOB sale's alike.
// Both refuse while the sale is not a success (its "OK" in `refusalColor`);
// "Print" refuses too without the store's photo, offering the dashboard where
// it is uploaded, then opens the web receipt in the browser on a desktop or
// the printer screen on a phone; "Bagikan" shares the web receipt.
namespace ReceiptActions {

struct Receipt {
    bool sukses = false;
    QString photo;       // the store's photo: none, no print
    QString webAddress;  // the web receipt
    QString printScreen;
    Pages::Args printArgs;
    QString shareTitle;
    QColor refusalColor;
};

void print(QWidget* screen, const Receipt& receipt);
void share(QWidget* screen, const Receipt& receipt);

}  // namespace ReceiptActions
