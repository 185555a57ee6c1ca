/*
 * Sets up the client inside a test program and drives it. Each program gets its own names, paths,
 * keychain service and preference file, plus shortened waits. The local backend is started and the
 * client's addresses are pointed at it. Signing in runs the repository calls for login, stored
 * keys and token. The session store and the HTTP manager's pending replies can also be read. Each
 * coroutine is run to completion by wait, which keeps processing events.
 */
#include "client_support.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QNetworkReply>
#include <QStandardPaths>

#include "apiservice/api.h"
#include "apiservice/http_client.h"
#include "apiservice/repository.h"
#include "apiservice/session_store.h"
#include "apiservice/unsettled_writes.h"
#include "models/auth_model.h"
#include "platform/delay.h"
#include "platform/secret_store.h"

namespace TestSupport {

void prepareClient() {
    // Test programs run side by side in one keychain: each keeps its own entries
    // and preference file, named after the program.
    const QString program = QFileInfo(QCoreApplication::applicationFilePath()).baseName();
    // Test mode and the organisation and application names are set before writableLocation is
    // read, so the preference file's path is built from them in the test location.
    QStandardPaths::setTestModeEnabled(true);
    QCoreApplication::setOrganizationName(QStringLiteral("Sorvina"));
    QCoreApplication::setApplicationName(QStringLiteral("Sorvina"));
    Delay::setScale(0.1);
    SecretStore::setServiceName(QStringLiteral("Sorvina-test-") + program);
    SessionStore::instance().resetForTests(
        QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation) +
        QStringLiteral("/signin-%1.json").arg(program));
    // A run starts as a fresh install would: no write of an earlier run unsettled.
    UnsettledWrites::clear();
}

// Port 0 asks for any free port. A result of zero or less ends the whole program.
std::unique_ptr<localbackend::LocalBackend> startBackend() {
    auto backend = std::make_unique<localbackend::LocalBackend>();
    const int port = backend->start(0);
    if (port <= 0) {
        qFatal("local backend did not start");
    }
    // The API base gets app/v1/ appended to the root. The token and image bases use the root as it
    // is.
    const QString root = backend->rootUrl();
    Api::overrideSetting("SORVINA_BASEURL", root + QStringLiteral("app/v1/"));
    Api::overrideSetting("SORVINA_BASEURLTOKEN", root);
    Api::overrideSetting("SORVINA_BASEURLIMAGE", root);
    return backend;
}

void clearSession() {
    wait(SessionStore::instance().removeAll());
}

namespace {

// Picks the demo email and password for the role; any role not matched earlier falls to the
// inactive owner's pair. Cashiers log in with loginkasir and every other role with logintoko. Any
// refusal or failed write calls qFatal, which ends the whole test program, not just one test.
QCoro::Task<void> signInTask(Role role) {
    using LB = localbackend::LocalBackend;
    Repository repository;
    const QString email = role == Role::Owner         ? LB::kOwnerEmail
                          : role == Role::Cashier     ? LB::kCashierEmail
                          : role == Role::BranchOwner ? LB::kBranchOwnerEmail
                                                      : LB::kInactiveOwnerEmail;
    const QString password = role == Role::Owner         ? LB::kOwnerPassword
                             : role == Role::Cashier     ? LB::kCashierPassword
                             : role == Role::BranchOwner ? LB::kBranchOwnerPassword
                                                         : LB::kInactiveOwnerPassword;
    // No co_await inside ?: : GCC 12 frees the result of such an expression early.
    Result<AuthModel> login;
    if (role == Role::Cashier) {
        login = co_await repository.loginkasir(email, password);
    } else {
        login = co_await repository.logintoko(email, password);
    }
    if (!login.ok()) {
        qFatal("demo sign-in refused: %s", qPrintable(login.failureText()));
    }
    SessionStore& store = SessionStore::instance();
    // Each stored key must be written; a failed write stops the program with the store's message.
    const auto ok = [](const WriteResult& r) {
        if (!r.ok()) {
            qFatal("sign-in state not stored: %s", qPrintable(r.message()));
        }
    };
    // Optional fields missing from the login reply are stored as empty strings.
    ok(co_await store.setValue(Keys::clientSecret, login->client_secret.value_or(QString())));
    ok(co_await store.setValue(Keys::grantType, login->grant_type.value_or(QString())));
    ok(co_await store.setValue(Keys::clientId, login->client_id));
    ok(co_await store.setValue(Keys::username, login->username.value_or(QString())));
    ok(co_await store.setValue(Keys::idToko, login->id_toko));
    ok(co_await store.setValue(Keys::idKasir, login->id_kasir));
    // The token is requested with the password field of the login reply, not the one typed at
    // login.
    const Result<AuthModel> token =
        co_await repository.getToken(login->password.value_or(QString()));
    if (!token.ok()) {
        qFatal("demo token refused: %s", qPrintable(token.failureText()));
    }
    // The token's three parts are stored through the repository, and the result must be ok like
    // each key written before.
    ok(co_await repository.setToken(token->token_type.value_or(QString()),
                                    token->access_token.value_or(QString()),
                                    token->refresh_token.value_or(QString())));
}

}  // namespace

// Blocks until the whole sign-in has finished, processing events meanwhile.
void signIn(Role role) {
    wait(signInTask(role));
}

// A key with no stored value reads as "<absent>", so a test can compare it like any text.
QString stored(const QString& key) {
    const auto v = wait(SessionStore::instance().value(key));
    return v ? *v : QStringLiteral("<absent>");
}

bool repliesTaken() {
    // The manager parents every reply it makes, and a reply is deleted once taken.
    return Http::manager().findChildren<QNetworkReply*>().isEmpty();
}

}  // namespace TestSupport
