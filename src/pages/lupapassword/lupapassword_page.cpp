/*
 * Builds the forgotten-password form for the store or a cashier and sends the reset request as a
 * coroutine. A valid submit disables the button behind a loading view and calls the store or
 * cashier reset for the e-mail. The button is enabled again once the reply comes, if the page
 * still exists. A refusal or a failed request shows a snackbar; a granted one shows the server's
 * message in an alert whose OK opens the matching sign-in screen. Only the store kind also gets a
 * link to registration.
 */
#include "pages/lupapassword/lupapassword_page.h"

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

LupapasswordPage::LupapasswordPage(Kind kind, QWidget* parent) : QWidget(parent), m_kind(kind) {
    const bool toko = kind == Kind::Toko;
    setObjectName(toko ? QStringLiteral("LupapasswordtokoPage")
                       : QStringLiteral("LupapasswordkasirPage"));
    setAutoFillBackground(true);
    setWindowTitle(toko ? QStringLiteral("Lupa Password Toko")
                        : QStringLiteral("Lupa Password Kasir"));

    QVBoxLayout* column = SignInRoad::column(this);
    column->addStretch();
    column->addWidget(SignInRoad::header(
        toko ? QStringLiteral("Lupa Password Toko") : QStringLiteral("Lupa Password Kasir"),
        QStringLiteral("Masukkan Email")));
    column->addStretch();

    // _inputField
    m_email = new TextField(QStringLiteral("Email"), Icons::Icon::Email);
    m_email->setObjectName(QStringLiteral("email"));
    m_form.add(m_email, Form::required(QStringLiteral("Email")));
    column->addWidget(m_email);
    column->addSpacing(10);
    m_reset = FormLayout::mainButton(QStringLiteral("Reset Password"));
    column->addWidget(m_reset);
    connect(m_reset, &QPushButton::clicked, this, &LupapasswordPage::submit);
    m_form.setSubmit(m_reset);
    m_form.focusFirstOnShow(this);
    column->addStretch();

    // Only the store owner can register, so only that kind links to the e-mail verification.
    if (toko) {
        // _forgotPassword: the start of store registration.
        auto* signup = Buttons::link(QStringLiteral("Belum Memiliki Akun ?"));
        connect(signup, &QPushButton::clicked, this,
                [this] { SignInRoad::open(this, QStringLiteral("VerifikasiemailaddPage")); });
        column->addWidget(signup, 0, Qt::AlignLeft);
        column->addStretch();
    }

    // _signup
    auto* login = SignInRoad::addLinkRow(column, QStringLiteral("Sudah Memiliki Akun ? "),
                                         QStringLiteral("Login"));
    // loginPage picks the store or cashier sign-in by kind; that screen is pushed on top rather
    // than popped back to.
    connect(login, &QPushButton::clicked, this, [this] { SignInRoad::open(this, loginPage()); });
    column->addStretch();
}

QString LupapasswordPage::loginPage() const {
    return m_kind == Kind::Toko ? QStringLiteral("LogintokoPage")
                                : QStringLiteral("LoginkasirPage");
}

void LupapasswordPage::submit() {
    // Drops a second submit while a request is out, and any submit with an empty e-mail.
    if (m_sending || !m_form.validate()) {
        return;
    }
    resetpassword(m_email->text());
}

QCoro::Task<void> LupapasswordPage::resetpassword(QString email) {
    QPointer<LupapasswordPage> self(this);
    // The target name is taken before the await, so the alert's button needs only self and this
    // copy, not the page's kind.
    const QString login = loginPage();
    m_sending = true;
    m_reset->setEnabled(false);
    LoadingHandle loading = Loading().loading(this);
    // The e-mail is moved into the call, so this frame no longer holds its own copy.
    auto sending = m_kind == Kind::Toko ? m_repository.resetpasswordToko(std::move(email))
                                        : m_repository.resetpasswordKasir(std::move(email));
    const Result<ResponseData> result = co_await std::move(sending);
    loading.close();
    // If the page closed while waiting, nothing more is done, since the button and the flag belong
    // to a deleted widget.
    if (!self) {
        co_return;
    }
    m_sending = false;
    m_reset->setEnabled(true);
    // Only a granted request leads on; a refusal shows the server's text, a
    // failed request its error text.
    if (!result.ok() || !result->isSukses()) {
        Snackbar::failure(this, result.ok() ? result->message : result.message());
        co_return;
    }
    AlertDialog::show(
        this, AlertDialog::Kind::Info, QStringLiteral("Reset Password"), result->message,
        // The alert stays beneath the sign-in screen and shows again on back.
        {AlertDialog::Button::keeping(QStringLiteral("OK"), Theme::primary(), [self, login] {
            // OK may be pressed after the page has closed; it then opens nothing.
            if (self) {
                SignInRoad::open(self, login);
            }
        })});
}
