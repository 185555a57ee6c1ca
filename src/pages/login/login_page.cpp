/*
 * Builds the store or cashier sign-in form and runs the sign-in as a coroutine. A valid submit
 * disables the button and calls the login for the kind. It then stores the reply's state through
 * setCredential, requests a token with the reply's password and stores that token. Any failure
 * after the login removes the sign-in state again, shows a snackbar and re-enables the button;
 * success replaces the whole navigation stack with the home screen. The page may close while the
 * coroutine waits, so each step after a wait reaches the page only through a guarded pointer.
 */
#include "pages/login/login_page.h"

#include <QDebug>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include "apiservice/session_store.h"
#include "models/auth_model.h"
#include "pages/login/sign_in_road.h"
#include "widgets/alert_dialog.h"
#include "widgets/buttons.h"
#include "widgets/form_layout.h"
#include "widgets/loading_page.h"
#include "widgets/navigator.h"
#include "widgets/page_registry.h"
#include "widgets/snackbar.h"
#include "widgets/theme.h"

LoginPage::LoginPage(Kind kind, QWidget* parent) : QWidget(parent), m_kind(kind) {
    // The kind picks the object name, the title, the forgot-password target and the last link; the
    // object name is the same text other screens use to open this one.
    const bool toko = kind == Kind::Toko;
    setObjectName(toko ? QStringLiteral("LogintokoPage") : QStringLiteral("LoginkasirPage"));
    setAutoFillBackground(true);
    setWindowTitle(toko ? QStringLiteral("Login Toko") : QStringLiteral("Login Kasir"));

    // A centred column inside a 24-pixel margin; it scrolls when the window is short.
    QVBoxLayout* column = SignInRoad::column(this);
    column->setSpacing(20);
    column->addStretch();

    // _header
    column->addWidget(
        SignInRoad::header(toko ? QStringLiteral("Login Toko") : QStringLiteral("Login Kasir"),
                           QStringLiteral("Masukkan Email dan Password")));

    // _inputField
    auto* inputs = new QVBoxLayout;
    inputs->setSpacing(10);
    m_email = new TextField(QStringLiteral("Email"), Icons::Icon::Email);
    m_email->setObjectName(QStringLiteral("email"));
    m_password = new TextField(QStringLiteral("Password"), Icons::Icon::Lock);
    m_password->setObjectName(QStringLiteral("password"));
    m_password->setObscured(true);
    m_login = FormLayout::mainButton(QStringLiteral("Login"));
    inputs->addWidget(m_email);
    inputs->addWidget(m_password);
    inputs->addWidget(m_login);
    column->addLayout(inputs);
    // Both fields are required, and submit runs the form's validate on them before any request is
    // made.
    m_form.add(m_email, Form::required(QStringLiteral("Email")));
    m_form.add(m_password, Form::required(QStringLiteral("Password")));
    connect(m_login, &QPushButton::clicked, this, &LoginPage::submit);
    m_form.setSubmit(m_login);
    m_form.focusFirstOnShow(this);

    // _forgotPassword
    auto* forgot = Buttons::link(QStringLiteral("Lupa password ?"));
    connect(forgot, &QPushButton::clicked, this, [this, toko] {
        SignInRoad::open(this, toko ? QStringLiteral("LupapasswordtokoPage")
                                    : QStringLiteral("LupapasswordkasirPage"));
    });
    column->addWidget(forgot, 0, Qt::AlignLeft);

    // Only the store can register itself here; a cashier instead gets a hint that cashier accounts
    // are made in the store.
    if (toko) {
        // _signup
        auto* signup = SignInRoad::addLinkRow(column, QStringLiteral("Tidak Memiliki Akun ? "),
                                              QStringLiteral("Daftar"));
        connect(signup, &QPushButton::clicked, this,
                [this] { SignInRoad::open(this, QStringLiteral("VerifikasiemailaddPage")); });
    } else {
        // _registrasiKasir
        auto* hint = Buttons::link(QStringLiteral("Belum Memiliki Akun Kasir ?"));
        connect(hint, &QPushButton::clicked, this, &LoginPage::showRegistrationHint);
        column->addWidget(hint, 0, Qt::AlignHCenter);
    }
    column->addStretch();
}

void LoginPage::showRegistrationHint() {
    QPointer<LoginPage> self(this);
    AlertDialog::show(
        this, AlertDialog::Kind::Info, QStringLiteral("Belum Memiliki Akun Kasir ?"),
        QStringLiteral("Daftar Akun Kasir di Toko"),
        {AlertDialog::Button::closing(QStringLiteral("BATAL"), Theme::grey()),
         // The alert stays beneath the store sign-in and shows again on back.
         AlertDialog::Button::keeping(QStringLiteral("OK"), Theme::primary(), [self] {
             // The button may be pressed after this page has closed; the guarded pointer then
             // makes it do nothing.
             if (self) {
                 Navigator::of(self)->push(Pages::create(QStringLiteral("LogintokoPage")));
             }
         })});
}

void LoginPage::submit() {
    // A second submit while a sign-in runs, or one with an empty field, is dropped; m_signingIn
    // stays true until finish runs.
    if (m_signingIn || !m_form.validate()) {
        return;
    }
    signIn(m_email->text(), m_password->text());
}

// Stores the sign-in reply's state; yields whether the keychain took the secret.
QCoro::Task<WriteResult> LoginPage::setCredential(AuthModel auth) {
    SessionStore& store = SessionStore::instance();
    // The secret is written first and only its WriteResult is returned; the later writes are
    // awaited one at a time, in list order.
    auto secretWrite = store.setValue(Keys::clientSecret, auth.client_secret.value_or(QString()));
    const WriteResult secret = co_await std::move(secretWrite);
    // Optional fields that are missing from the reply are stored as empty strings.
    const QList<std::pair<QString, QString>> preferences = {
        {Keys::grantType, auth.grant_type.value_or(QString())},
        {Keys::clientId, auth.client_id},
        {Keys::username, auth.username.value_or(QString())},
        {Keys::idToko, auth.id_toko},
        {Keys::idKasir, auth.id_kasir},
    };
    for (const auto& [key, value] : preferences) {
        auto write = store.setValue(key, value);
        co_await std::move(write);
    }
    co_return secret;
}

QCoro::Task<void> LoginPage::signIn(QString email, QString password) {
    QPointer<LoginPage> self(this);
    const Kind kind = m_kind;
    m_signingIn = true;
    m_login->setEnabled(false);
    // finish and fail reach the page only through self, because they run after awaits, when the
    // page may already be gone.
    const auto finish = [self] {
        if (self) {
            self->m_signingIn = false;
            self->m_login->setEnabled(true);
        }
    };
    const auto fail = [self, finish](const QString& message) {
        if (self) {
            Snackbar::failure(self, message);
        }
        finish();
    };

    // The store's screen keeps its own "Loading..." at the default size.
    LoadingHandle loading = Loading().loading(this, kind == Kind::Toko ? 0 : 15);
    Repository repository;
    // Every task is made before it is awaited: no temporaries inside a co_await.
    QCoro::Task<Result<AuthModel>> signingIn = kind == Kind::Toko
                                                   ? repository.logintoko(email, password)
                                                   : repository.loginkasir(email, password);
    // The local copies are cleared once the request is made, so this frame keeps no plain password
    // while it waits.
    email.clear();
    password.clear();
    Result<AuthModel> login = co_await std::move(signingIn);
    loading.close();
    // isGagal is checked before ok: a refused login gets the fixed wrong-credentials text, and any
    // other failure shows the result's own message.
    if (login.isGagal()) {
        fail(QStringLiteral("Login Gagal, Email / Password Salah"));
        co_return;
    }
    if (!login.ok()) {
        fail(login.message());
        co_return;
    }
    AuthModel auth = *login;
    // The result is emptied once copied, leaving auth as this frame's copy of the reply.
    login = {};
    // The reply's password goes to the token request only and is never stored.
    QString tokenPassword = auth.password.value_or(QString());
    auth.password.reset();

    SessionStore& store = SessionStore::instance();
    // forget runs after each failed step below and removes whatever sign-in state was written up
    // to that point.
    const auto forget = [&store]() { return store.removeSignInState(); };

    // setCredential
    auto storing = setCredential(auth);
    const WriteResult secret = co_await std::move(storing);
    if (!secret.ok()) {
        auto removing = forget();
        co_await std::move(removing);
        fail(secret.message());
        co_return;
    }

    // getToken
    auto requesting = repository.getToken(std::exchange(tokenPassword, {}));
    const Result<AuthModel> token = co_await std::move(requesting);
    if (!token.ok()) {
        qWarning("Get Token Failed");
        // Nothing half-written stays behind: the splash would take it as signed in.
        auto removing = forget();
        co_await std::move(removing);
        // A refused token gets its own fixed text; other failures show the result's message.
        fail(token.isGagal() ? QStringLiteral("Login Gagal, Token Ditolak") : token.message());
        co_return;
    }

    // setToken
    auto keeping = repository.setToken(token->token_type.value_or(QString()),
                                       token->access_token.value_or(QString()),
                                       token->refresh_token.value_or(QString()));
    const WriteResult stored = co_await std::move(keeping);
    if (!stored.ok()) {
        auto removing = forget();
        co_await std::move(removing);
        fail(stored.message());
        co_return;
    }
    // finish resets the busy flag and the button first; the push that follows removes this screen
    // together with the rest.
    finish();
    if (self) {
        // The signed-in user starts afresh: nothing of the road stays beneath.
        Navigator::of(self)->pushAndRemoveAll(Pages::create(QStringLiteral("HomePage")));
    }
}
