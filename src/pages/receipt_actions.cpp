/*
 * Carries out "Print" and "Bagikan" for a shown receipt described by a `Receipt` value. Both first
 * pass through `refusedUnlessSukses`, which raises an error alert and stops the action when the
 * sale has not succeeded. Print also needs a store photo, then either opens the web receipt in the
 * browser on desktop or pushes the named print screen with its arguments. Share hands the web
 * address and title to the platform share service.
 */
#include "pages/receipt_actions.h"

#include <QPointer>

#include "platform/opener.h"
#include "platform/platform_detail.h"
#include "platform/share.h"
#include "widgets/alert_dialog.h"
#include "widgets/navigator.h"
#include "widgets/theme.h"

namespace ReceiptActions {

namespace {

// The refusal while the sale is not a success; true when it was shown.
bool refusedUnlessSukses(QWidget* screen, const Receipt& receipt, const QString& title) {
    // A successful sale returns false so the caller carries on.
    if (receipt.sukses) {
        return false;
    }
    AlertDialog::show(screen, AlertDialog::Kind::Error, title,
                      QStringLiteral("Status Transaksi Belum Sukses"),
                      {AlertDialog::Button::closing(QStringLiteral("OK"), receipt.refusalColor)});
    return true;
}

}  // namespace

void print(QWidget* screen, const Receipt& receipt) {
    if (refusedUnlessSukses(screen, receipt, QStringLiteral("Gagal Print Struk"))) {
        return;
    }
    // An empty photo string stops printing; "Update" pushes the dashboard and keeps the alert open
    // underneath.
    if (receipt.photo.isEmpty()) {
        QPointer<QWidget> self(screen);
        AlertDialog::show(
            screen, AlertDialog::Kind::Error, QStringLiteral("Print Struk Gagal"),
            QStringLiteral("Foto Toko Tidak Boleh Kosong, Update Foto Toko"),
            {AlertDialog::Button::closing(QStringLiteral("Batal"), Theme::grey()),
             // The dashboard is where the store photo is uploaded; the alert
             // waits beneath it for the way back.
             AlertDialog::Button::keeping(QStringLiteral("Update"), Theme::primary(), [self] {
                 // The screen may have closed while the alert was up.
                 if (self) {
                     Navigator::of(self)->push(Pages::create(QStringLiteral("HomePage")));
                 }
             })});
        return;
    }
    // On desktop no printer screen is used; a failure to launch is reported with the "Gagal
    // Membuka " prefix.
    if (PlatformDetails::instance().isDesktop()) {
        launchAddress(receipt.webAddress, QStringLiteral("Gagal Membuka "));
        return;
    }
    // `printScreen` names a registered page, created with `printArgs`.
    Navigator::of(screen)->push(Pages::create(receipt.printScreen, receipt.printArgs));
}

void share(QWidget* screen, const Receipt& receipt) {
    if (refusedUnlessSukses(screen, receipt, QStringLiteral("Gagal Bagikan Struk"))) {
        return;
    }
    Share::instance().share(screen, receipt.webAddress, receipt.shareTitle);
}

}  // namespace ReceiptActions
