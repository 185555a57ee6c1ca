#include "pages/ppob/ppob_alerts.h"

#include <QWidget>

#include "pages/ppob/ppob_gate.h"
#include "widgets/alert_dialog.h"
#include "widgets/sign_out.h"
#include "widgets/theme.h"

namespace PpobAlerts {

void bukanToko(QWidget* context) {
    // Both buttons act from the alert, which stays beneath what they open.
    AlertDialog::show(
        context, AlertDialog::Kind::Error, QStringLiteral("Anda Login Bukan Sebagai Toko"),
        QStringLiteral("Anda Login Bukan Sebagai Toko, Keluar dan Login Sebagai Toko Untuk Akses "
                       "Halaman Isi Saldo"),
        {{QStringLiteral("Kembali"), Theme::grey(),
          [](AlertDialog* alert) { PpobGate::open(alert, QStringLiteral("0")); }},
         {QStringLiteral("Login Toko"), Theme::primary(),
          [](AlertDialog* alert) { SignOut::run(alert); }}});
}

}  // namespace PpobAlerts
