/*
 * Two screens of the email verification step of store sign-up, sharing one layout helper and one
 * field factory. The add screen validates the email and sends it. On success it shows an info
 * alert whose OK opens the PIN screen with the address the backend returned. The PIN screen shows
 * that address read-only and sends it with the PIN. On success it opens the store registration
 * screen with the verified address. Each screen blocks double submission with m_sending and a
 * disabled button while a request runs.
 */
#include "pages/verifikasiemail/verifikasiemail_page.h"

#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

#include "pages/login/sign_in_road.h"
#include "widgets/alert_dialog.h"
#include "widgets/buttons.h"
#include "widgets/form_layout.h"
#include "widgets/loading_page.h"
#include "widgets/snackbar.h"
#include "widgets/theme.h"

namespace {

// Both steps: the header, then the fields and the button, spread over the window.
QVBoxLayout* layOut(QWidget* page, const QList<QWidget*>& rows) {
    QVBoxLayout* column = SignInRoad::column(page);
    column->addStretch();
    // _header
    column->addWidget(SignInRoad::header(QStringLiteral("Verifikasi Email"),
                                         QStringLiteral("Masukkan Email"), 32));
    column->addStretch();
    // _inputField
    for (QWidget* row : rows) {
        column->addWidget(row);
        // 10 pixels go under each row, including the last one.
        column->addSpacing(10);
    }
    column->addStretch();
    return column;
}

TextField* filledEmailField() {
    auto* field = new TextField(QStringLiteral("Email"), Icons::Icon::Email);
    field->setObjectName(QStringLiteral("email"));
    field->setLook(TextField::Look::Filled);
    return field;
}

}  // namespace

// ---- VerifikasiemailaddPage ----

VerifikasiemailaddPage::VerifikasiemailaddPage(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("VerifikasiemailaddPage"));
    setAutoFillBackground(true);
    setWindowTitle(QStringLiteral("Verifikasi Email"));
    m_email = filledEmailField();
    m_form.add(m_email, Form::required(QStringLiteral("Email")));
    m_send = FormLayout::mainButton(QStringLiteral("Kirim"));
    layOut(this, {m_email, m_send});
    connect(m_send, &QPushButton::clicked, this, &VerifikasiemailaddPage::submit);
    m_form.setSubmit(m_send);
    m_form.focusFirstOnShow(this);
}

void VerifikasiemailaddPage::submit() {
    // A second press while a request is pending is ignored, and so is a form that fails
    // validation.
    if (m_sending || !m_form.validate()) {
        return;
    }
    verifikasiemailadd(m_email->text());
}

QCoro::Task<void> VerifikasiemailaddPage::verifikasiemailadd(QString email) {
    QPointer<VerifikasiemailaddPage> self(this);
    m_sending = true;
    m_send->setEnabled(false);
    LoadingHandle loading = Loading().loading(this);
    auto sending = m_repository.verifikasiemailadd(std::move(email));
    const Result<ResponseDataVerifikasiEmail> result = co_await std::move(sending);
    // The loading overlay is closed before the guard, so it closes even if the page was destroyed
    // during the request.
    loading.close();
    // After the await the page may be gone, and nothing below may touch members then.
    if (!self) {
        co_return;
    }
    // The button is re-enabled on failure as well as success, so the address can be sent again.
    m_sending = false;
    m_send->setEnabled(true);
    if (!result.ok()) {
        // The server's refusal or the error text of a failed request.
        Snackbar::failure(this, result.message());
        co_return;
    }
    // The PIN screen carries the address the backend verified, not the typed one.
    const QString verified = result->data;
    AlertDialog::show(
        this, AlertDialog::Kind::Info, QStringLiteral("Verifikasi Email"), result->message,
        // The alert stays beneath the PIN screen: back shows it, and "OK" opens a fresh one.
        {AlertDialog::Button::keeping(QStringLiteral("OK"), Theme::primary(), [self, verified] {
            // The dialog can outlive the page, so the lambda holds the QPointer and checks it
            // before navigating.
            if (self) {
                SignInRoad::open(self, QStringLiteral("VerifikasiemailverifikasiPage"),
                                 {{QStringLiteral("email"), verified}});
            }
        })});
}

// ---- VerifikasiemailverifikasiPage ----

VerifikasiemailverifikasiPage::VerifikasiemailverifikasiPage(QString email, QWidget* parent)
    : QWidget(parent), m_emailText(std::move(email)) {
    setObjectName(QStringLiteral("VerifikasiemailverifikasiPage"));
    setAutoFillBackground(true);
    setWindowTitle(QStringLiteral("Verifikasi Email"));
    m_email = filledEmailField();
    // The address comes from the first step and cannot be edited here, but it still goes through
    // the form's required check.
    m_email->setReadOnly(true);
    m_email->setText(m_emailText);
    m_pin = new TextField(QStringLiteral("PIN"), Icons::Icon::Password);
    m_pin->setObjectName(QStringLiteral("pin"));
    m_pin->setLook(TextField::Look::Filled);
    m_form.add(m_email, Form::required(QStringLiteral("Email")));
    m_form.add(m_pin, Form::required(QStringLiteral("PIN")));
    m_verify = FormLayout::mainButton(QStringLiteral("Verifikasi"));
    layOut(this, {m_email, m_pin, m_verify});
    connect(m_verify, &QPushButton::clicked, this, &VerifikasiemailverifikasiPage::submit);
    m_form.setSubmit(m_verify);
    m_form.focusFirstOnShow(this);
}

void VerifikasiemailverifikasiPage::submit() {
    if (m_sending || !m_form.validate()) {
        return;
    }
    // The email sent is the field's text, which is the address given at construction.
    verifikasiemailverifikasi(m_email->text(), m_pin->text());
}

QCoro::Task<void> VerifikasiemailverifikasiPage::verifikasiemailverifikasi(QString email,
                                                                           QString pin) {
    QPointer<VerifikasiemailverifikasiPage> self(this);
    m_sending = true;
    m_verify->setEnabled(false);
    LoadingHandle loading = Loading().loading(this);
    auto checking = m_repository.verifikasiemailverifikasi(std::move(email), std::move(pin));
    const Result<ResponseDataVerifikasiEmail> result = co_await std::move(checking);
    loading.close();
    if (!self) {
        co_return;
    }
    m_sending = false;
    m_verify->setEnabled(true);
    if (!result.ok()) {
        Snackbar::failure(this, result.message());
        co_return;
    }
    Snackbar::success(this, result->message);
    // The registration screen gets the address from the response's data, not the one that was
    // sent.
    SignInRoad::open(this, QStringLiteral("DaftartokoPage"),
                     {{QStringLiteral("email"), result->data}});
}
