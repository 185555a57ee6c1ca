/*
 * Shows the low-balance alert of the PPOB sale screens and, on "Isi Saldo", routes the user by
 * cashier id. show() opens the first alert, whose buttons both close it. The "Isi Saldo" callback
 * runs isiSaldo on the same screen, which either pushes the top-up history page or opens a second
 * alert whose buttons keep it while they act. Every callback holds the screen through a QPointer
 * and does nothing once that screen is gone, because an alert can outlive the screen that opened
 * it.
 */
#include "pages/ppob/ppob_saldo_kurang.h"

#include <QPointer>
#include <QWidget>

#include "pages/ppob/ppob_gate.h"
#include "widgets/alert_dialog.h"
#include "widgets/navigator.h"
#include "widgets/page_registry.h"
#include "widgets/sign_out.h"
#include "widgets/theme.h"

namespace PpobSaldoKurang {

namespace {

void isiSaldo(QWidget* screen, const QString& idKasir) {
    // Only an idKasir of exactly "0" counts as the store. Any other value, an empty one included,
    // gets the sign-in alert.
    if (idKasir == QLatin1String("0")) {
        Navigator::of(screen)->push(Pages::create(QStringLiteral("IsisaldoppobtransaksiPage")));
        return;
    }
    // The buttons run after this call returns, so they capture a guarded pointer rather than the
    // raw screen.
    QPointer<QWidget> self(screen);
    AlertDialog::show(
        screen, AlertDialog::Kind::Error, QStringLiteral("Anda Login Bukan Sebagai Toko"),
        QStringLiteral("Anda Login Bukan Sebagai Toko, Keluar dan Login Sebagai Toko Untuk "
                       "Topup Saldo"),
        {AlertDialog::Button::keeping(QStringLiteral("Kembali"), Theme::grey(),
                                      [self] {
                                          if (self) {
                                              // "0" is the index that PpobPage maps to its Home
                                              // tab.
                                              PpobGate::open(self, QStringLiteral("0"));
                                          }
                                      }),
         AlertDialog::Button::keeping(QStringLiteral("Login Toko"), Theme::primary(),
                                      [self] {
                                          if (self) {
                                              SignOut::run(self);
                                          }
                                      })},
        AlertDialog::Default::First);
}

}  // namespace

void show(QWidget* screen, const QString& title, const QString& idKasir) {
    // idKasir is captured by value, so the callback still has it after the caller's string is
    // gone.
    QPointer<QWidget> self(screen);
    AlertDialog::show(screen, AlertDialog::Kind::Error, title,
                      QStringLiteral("Saldo Kurang Dari Total Bayar, Isi Saldo Dulu!"),
                      {AlertDialog::Button::closing(QStringLiteral("Batal"), Theme::grey()),
                       AlertDialog::Button::closing(QStringLiteral("Isi Saldo"), Theme::primary(),
                                                    [self, idKasir] {
                                                        if (self) {
                                                            isiSaldo(self, idKasir);
                                                        }
                                                    })});
}

}  // namespace PpobSaldoKurang
