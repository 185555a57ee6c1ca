/*
 * The cashier's own account tab. The stored cashier id is read from the session first; "0" marks a
 * store owner, who gets an alert instead of the form. The alert is shown at once if the page is
 * already on screen, otherwise on its next show. For a cashier the account is read to fill the
 * fields. Saving posts name, phone and address only, never the e-mail, and lands on the account
 * tab of a fresh cashier home.
 */
#include "pages/kasir/akunkasirlogin_page.h"

#include <QPushButton>

#include "apiservice/session_store.h"
#include "models/akunkasir_model.h"
#include "pages/record_write.h"
#include "widgets/alert_dialog.h"
#include "widgets/navigator.h"
#include "widgets/sign_out.h"
#include "widgets/snackbar.h"
#include "widgets/theme.h"

AkunkasirloginPage::AkunkasirloginPage(QWidget* parent)
    : Scaffold(QStringLiteral("Akun"), Menu::DrawerOnly, parent) {
    setObjectName(QStringLiteral("AkunkasirloginPage"));
    using K = RecordFormBody::Keyboard;
    QWidget* body = m_body.build(this);
    m_nama = m_body.buildTextField(QStringLiteral("Nama Kasir"), K::Text);
    m_phone = m_body.buildTextField(QStringLiteral("Phone"), K::Number);
    m_email = m_body.buildTextField(QStringLiteral("Email"), K::Text, false, true);
    m_alamat = m_body.buildTextField(QStringLiteral("Alamat"), K::Text);
    m_simpan = m_body.addSaveButton();
    connect(m_simpan, &QPushButton::clicked, this, &AkunkasirloginPage::submit);
    setContent(body);
    getAkunkasir();
}

QCoro::Task<void> AkunkasirloginPage::getAkunkasir() {
    QPointer<AkunkasirloginPage> self(this);
    auto reading = SessionStore::instance().value(Keys::idKasir);
    const std::optional<QString> idKasir = co_await std::move(reading);
    if (!self) {
        co_return;
    }
    // A missing session value becomes an empty id, which is not "0", so the account is still read
    // with it.
    self->m_idKasir = idKasir.value_or(QString());
    if (self->m_idKasir == QLatin1String("0")) {
        // The role may be known before the screen stands on the stack; the
        // alert goes over the screen, so it waits until then.
        if (Navigator::of(self) && self->isVisible()) {
            self->showNotCashier();
        } else {
            self->m_alertPending = true;
        }
        co_return;
    }
    auto loading = self->m_repository.editAkunkasir(self->m_idKasir);
    const Result<AkunkasireditModel> account = co_await std::move(loading);
    // The page is checked again because it may close during the second read too.
    if (!self || !account.ok()) {
        // A failed read leaves the fields empty, and "Simpan" stops at their messages.
        co_return;
    }
    self->m_nama->setText(account->nama.value_or(QString()));
    self->m_phone->setText(account->phone.value_or(QString()));
    self->m_email->setText(account->email.value_or(QString()));
    self->m_alamat->setText(account->alamat.value_or(QString()));
}

void AkunkasirloginPage::showEvent(QShowEvent* event) {
    Scaffold::showEvent(event);
    if (m_alertPending) {
        // Cleared before showing so a later show does not raise the alert a second time.
        m_alertPending = false;
        showNotCashier();
    }
}

void AkunkasirloginPage::showNotCashier() {
    // Held as a QPointer, so notCashierAlert() gives null once the dialog is deleted.
    m_alert = AlertDialog::show(
        this, AlertDialog::Kind::Error, QStringLiteral("Anda Bukan Kasir"),
        QStringLiteral("Anda Login Bukan Sebagai Kasir, Jika belum buat Akun Kasir Silahkan Buat "
                       "di menu Akun Kasir, Keluar dan Login Sebagai Kasir"),
        {AlertDialog::Button::keeping(
             QStringLiteral("Kembali"), Theme::grey(),
             [this] {
                 // A fresh cashier home in place of this shell and
                 // the alert: the stack keeps one cashier.
                 RecordWrite::pushFreshList(this, QStringLiteral("KasirPage"), {{"index", "0"}});
             }),
         AlertDialog::Button::keeping(QStringLiteral("Login Kasir"), Theme::primary(),
                                      [this] {
                                          // Stops repeated presses from starting sign-out more
                                          // than once; nothing here clears the flag again.
                                          if (m_signingOut) {
                                              return;
                                          }
                                          m_signingOut = true;
                                          SignOut::run(this);
                                      })},
        AlertDialog::Default::First);
}

void AkunkasirloginPage::submit() {
    if (m_saving || !m_body.validate()) {
        return;
    }
    editAkunkasir();
}

QCoro::Task<void> AkunkasirloginPage::editAkunkasir() {
    QPointer<AkunkasirloginPage> self(this);
    m_saving = true;
    // A saved account lands on a fresh account tab, which reads it again.
    QCoro::Task<bool> save = RecordWrite::run<WriteResult>(
        this,
        [repository = m_repository, id = m_idKasir, nama = m_nama->text(), phone = m_phone->text(),
         alamat = m_alamat->text()]() mutable {
            // The e-mail field is not captured, so its shown value is never posted.
            return repository.updateAkunkasir(id, nama, phone, alamat);
        },
        RecordWrite::kSave, QStringLiteral("KasirPage"), {{"index", "2"}});
    co_await std::move(save);
    // Cleared only if the page survived the save, whatever its result.
    if (self) {
        self->m_saving = false;
    }
}
