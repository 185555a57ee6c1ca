/*
 * Shows the error alert for a sign-in that is not a store's, with two buttons: "Kembali" opens the
 * PPOB home through the gate, and "Login Toko" signs out.
 */
#include "pages/ppob/ppob_alerts.h"

#include <QPointer>
#include <QWidget>

#include "pages/ppob/ppob_gate.h"
#include "widgets/alert_dialog.h"
#include "widgets/sign_out.h"
#include "widgets/theme.h"

namespace PpobAlerts {

void bukanToko(QWidget* context) {
    // Both buttons leave the alert beneath what they open.
    QPointer<QWidget> from(context);
    AlertDialog::show(
        context, AlertDialog::Kind::Error, QStringLiteral("Anda Login Bukan Sebagai Toko"),
        QStringLiteral("Anda Login Bukan Sebagai Toko, Keluar dan Login Sebagai Toko Untuk Akses "
                       "Halaman Isi Saldo"),
        {AlertDialog::Button::keeping(QStringLiteral("Kembali"), Theme::grey(),
                                      [from] {
                                          if (from) {
                                              // Going through PpobGate means that, without an
                                              // accepted PIN, this opens the PIN check rather than
                                              // the home tab.
                                              PpobGate::open(from, QStringLiteral("0"));
                                          }
                                      }),
         AlertDialog::Button::keeping(QStringLiteral("Login Toko"), Theme::primary(),
                                      [from] {
                                          if (from) {
                                              SignOut::run(from);
                                          }
                                      })},
        AlertDialog::Default::First);
}

}  // namespace PpobAlerts
