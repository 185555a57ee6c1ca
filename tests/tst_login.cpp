// The sign-in road on the real screens: the chooser, the store and cashier
// sign-in screens, what a sign-in stores, and every way it can fail.

#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "apiservice/error_text.h"
#include "apiservice/session_store.h"
#include "app/my_app.h"
#include "app_test.h"
#include "pages/login/login_page.h"
#include "widgets/page_registry.h"
#include "platform/secret_store.h"
#include "test_support.h"
#include "widgets/alert_dialog.h"
#include "widgets/loading_page.h"
#include "widgets/navigator.h"
#include "widgets/snackbar.h"

using namespace TestSupport;
using localbackend::Fault;
using localbackend::LocalBackend;

namespace {

struct UnreachableKeychain : SecretStore {
    QCoro::Task<ReadResult> read(QString) override {
        co_return ReadResult{std::nullopt, "no service"};
    }
    QCoro::Task<QString> write(QString, QString) override {
        co_return QStringLiteral("no service");
    }
    QCoro::Task<QString> remove(QString) override { co_return QString(); }
};

}  // namespace

// One app is opened for the whole case in initTestCase and reused by every test function. Before
// each one, init calls clearSession and resetBackend, and cleanup puts the system keychain back
// afterwards.
class TestLogin : public AppTest {
    Q_OBJECT

    // The chooser, then the sign-in screen of the kind, as a person gets there.
    LoginPage* openSignIn(const QString& choice) {
        // pushAndRemoveAll leaves the chooser as the only entry, so whatever an earlier test left
        // on the navigator cannot sit under the page reached by the click.
        nav->pushAndRemoveAll(Pages::create("MenuutamaPage"));
        QTest::mouseClick(buttonIn(nav->top(), choice), Qt::LeftButton);
        // qobject_cast yields null when the clicked button did not lead to a LoginPage, and
        // Q_ASSERT only stops on that in debug builds.
        auto* page = qobject_cast<LoginPage*>(nav->top());
        Q_ASSERT(page);
        return page;
    }
    // Both fields are cleared first because keyClicks appends to whatever text is already there;
    // the email is typed before the password.
    void type(LoginPage* page, const QString& email, const QString& password) {
        page->emailField()->edit()->clear();
        page->passwordField()->edit()->clear();
        QTest::keyClicks(page->emailField()->edit(), email);
        QTest::keyClicks(page->passwordField()->edit(), password);
    }
    // Reads the raw preference file, or returns an empty string when it cannot be opened. An empty
    // result makes the later contains() checks pass, since an empty string contains no non-empty
    // secret.
    QString preferenceFile() {
        QFile f(SessionStore::instance().preferenceFilePath());
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    }

private slots:
    void initTestCase() {
        setUpBackend();
        openApp();
    }
    void init() {
        clearSession();
        resetBackend();
        // Both due counts for the head-office store are set to zero before every test.
        backend->setDueCounts(LocalBackend::kHeadOfficeStoreId, 0, 0);
    }
    // Runs after every test function. unreachableKeychainFailsClearly installs a keychain that
    // lives on its own stack, so without this reset the store would keep a pointer to a destroyed
    // object.
    void cleanup() { SecretStore::setSystemForTests(nullptr); }
    void cleanupTestCase() { closeApp(); }

    // The test pops back to the chooser between the two clicks, which checks that each sign-in
    // screen is pushed on top of it. The cashier screen is also told apart by its roadTitle label.
    void chooserOpensBothSignInScreens() {
        nav->pushAndRemoveAll(Pages::create("MenuutamaPage"));
        screenshot(app.get(), "chooser");
        QTest::mouseClick(buttonIn(nav->top(), "Toko"), Qt::LeftButton);
        QCOMPARE(topName(nav), QStringLiteral("LogintokoPage"));
        screenshot(app.get(), "login-toko");
        QVERIFY(nav->pop());
        QCOMPARE(topName(nav), QStringLiteral("MenuutamaPage"));
        QTest::mouseClick(buttonIn(nav->top(), "Kasir"), Qt::LeftButton);
        QCOMPARE(topName(nav), QStringLiteral("LoginkasirPage"));
        QCOMPARE(nav->top()->findChild<QLabel*>("roadTitle")->text(),
                 QStringLiteral("Login Kasir"));
        screenshot(app.get(), "login-kasir");
    }

    // With both fields empty, each field gets its own error, no loading overlay replaces the
    // screen, and no request reaches the store login path.
    void emptyFieldsAreMarkedAndNothingIsSent() {
        LoginPage* page = openSignIn("Toko");
        QTest::mouseClick(page->loginButton(), Qt::LeftButton);
        QCOMPARE(page->emailField()->error(), QStringLiteral("Email Harus Diisi"));
        QCOMPARE(page->passwordField()->error(), QStringLiteral("Password Harus Diisi"));
        QCOMPARE(topName(nav), QStringLiteral("LogintokoPage"));  // no loading dialog
        screenshot(app.get(), "login-toko-empty");
        QVERIFY(backend->requestsTo("app/v1/login/toko").isEmpty());
    }

    // Nothing is trimmed: spaces are a value, sent as typed.
    void refusedSignInKeepsTheFields() {
        // The backend refuses these credentials. The fields keep the exact text typed, including
        // the spaces, and the button is enabled again afterwards.
        LoginPage* page = openSignIn("Toko");
        type(page, "  ", "  salah ");
        QTest::mouseClick(page->loginButton(), Qt::LeftButton);
        QTRY_COMPARE(lastSnackbarText(), QStringLiteral("Login Gagal, Email / Password Salah"));
        // The snackbar colour is compared exactly, so a refusal must use this red, not just any
        // colour.
        QCOMPARE(lastSnackbarColor(), QColor(0xD3, 0x2F, 0x2F));
        QCOMPARE(topName(nav), QStringLiteral("LogintokoPage"));
        QCOMPARE(page->emailField()->text(), QStringLiteral("  "));
        QCOMPARE(page->passwordField()->text(), QStringLiteral("  salah "));
        QVERIFY(page->loginButton()->isEnabled());
        const auto sent = backend->requestsTo("app/v1/login/toko");
        QCOMPARE(sent.size(), 1);
        QCOMPARE(sent[0].fieldValue("email"), QStringLiteral("  "));
        QCOMPARE(sent[0].fieldValue("password"), QStringLiteral("  salah "));
        // Comparing with "<absent>" checks that a refused sign-in wrote neither the client secret
        // nor the username.
        QCOMPARE(stored(Keys::clientSecret), QStringLiteral("<absent>"));
        QCOMPARE(stored(Keys::username), QStringLiteral("<absent>"));
    }

    // A full sign-in stores exactly the sign-in state and nothing holds a password.
    void signInStoresTheStateAndOpensTheDashboard_data() {
        // The two rows differ in which chooser button is used and in the idKasir that must be
        // stored: "0" after a store sign-in and "1" after a cashier sign-in.
        QTest::addColumn<QString>("choice");
        QTest::addColumn<QString>("email");
        QTest::addColumn<QString>("password");
        QTest::addColumn<QString>("idKasir");
        QTest::newRow("store") << "Toko" << LocalBackend::kOwnerEmail
                               << LocalBackend::kOwnerPassword << "0";
        QTest::newRow("cashier") << "Kasir" << LocalBackend::kCashierEmail
                                 << LocalBackend::kCashierPassword << "1";
    }
    void signInStoresTheStateAndOpensTheDashboard() {
        QFETCH(QString, choice);
        QFETCH(QString, email);
        QFETCH(QString, password);
        QFETCH(QString, idKasir);
        LoginPage* page = openSignIn(choice);
        type(page, email, password);
        // Pressing Return in the password field must submit the same way the login button does.
        QTest::keyClick(page->passwordField()->edit(), Qt::Key_Return);
        QTRY_COMPARE(topName(nav), QStringLiteral("HomePage"));
        QCOMPARE(nav->entries().size(), 1);  // nothing of the road stays beneath
        QVERIFY(!nav->contains(page));

        QCOMPARE(stored(Keys::username), email);
        QCOMPARE(stored(Keys::idToko), QString::number(LocalBackend::kHeadOfficeStoreId));
        QCOMPARE(stored(Keys::idKasir), idKasir);
        QCOMPARE(stored(Keys::grantType), QStringLiteral("password"));
        QCOMPARE(stored(Keys::clientId), QStringLiteral("2"));
        QCOMPARE(stored(Keys::tokenType), QStringLiteral("Bearer"));
        QCOMPARE(stored(Keys::clientSecret), QString(LocalBackend::kOAuthClientSecret));
        // Only the absence of a leading '<' is checked, which rules out the "<absent>" marker
        // without fixing any particular token value.
        QVERIFY(!stored(Keys::accessToken).startsWith('<'));
        QVERIFY(!stored(Keys::refreshToken).startsWith('<'));

        // The token request got the reply's password, and nothing kept it.
        const auto login =
            backend->requestsTo(choice == "Toko" ? "app/v1/login/toko" : "app/v1/login/kasir");
        const auto tokenRequest = backend->requestsTo("v1/oauth/token");
        // There must be exactly one token request, and its password field must be non-empty.
        QCOMPARE(tokenRequest.size(), 1);
        const QString oauthPassword = tokenRequest[0].fieldValue("password");
        QVERIFY(!oauthPassword.isEmpty());
        QStringList fieldNames;
        for (const auto& f : tokenRequest[0].fields) {
            fieldNames << f.name;
        }
        // A QStringList comparison checks the order of the field names, not just which ones are
        // present.
        QCOMPARE(fieldNames,
                 QStringList({"client_secret", "grant_type", "client_id", "username", "password"}));
        const QString file = preferenceFile();
        // Neither the password sent in the token request, the typed password nor the access token
        // may appear anywhere in the preference file.
        for (const QString& secret : {oauthPassword, password, stored(Keys::accessToken)}) {
            QVERIFY(!file.contains(secret));
        }
        // No sign-in key, and not trxToken either, may hold the typed password or the
        // token-request password.
        for (const QString& key : SessionStore::signInKeys() + QStringList{Keys::trxToken}) {
            QVERIFY(stored(key) != oauthPassword && stored(key) != password);
        }
    }

    // A refused or failed token request leaves nothing stored behind.
    void failedTokenRequestStoresNothing_data() {
        QTest::addColumn<Fault>("fault");
        QTest::addColumn<QString>("message");
        // A 401 shows ErrorText::httpStatus(401). A 201 is expected to show its own fixed message
        // instead of the generic status text. A dropped connection shows the connection error
        // built from the close reason.
        QTest::newRow("refused") << Fault::status(401) << ErrorText::httpStatus(401);
        QTest::newRow("201") << Fault::status(201) << "Login Gagal, Token Ditolak";
        QTest::newRow("dropped") << Fault::drop()
                                 << ErrorText::connection("connection closed by the server");
    }
    void failedTokenRequestStoresNothing() {
        QFETCH(Fault, fault);
        QFETCH(QString, message);
        // failNext only affects the next request to the token path; the login request before it is
        // answered normally.
        backend->failNext("v1/oauth/token", fault);
        LoginPage* page = openSignIn("Toko");
        type(page, LocalBackend::kOwnerEmail, LocalBackend::kOwnerPassword);
        QTest::mouseClick(page->loginButton(), Qt::LeftButton);
        QTRY_COMPARE(lastSnackbarText(), message);
        // QTRY_VERIFY waits, because the button becomes enabled only after the failure has been
        // handled, which may come after the snackbar.
        QTRY_VERIFY(page->loginButton()->isEnabled());
        QCOMPARE(topName(nav), QStringLiteral("LogintokoPage"));
        SessionStore::instance().resetForTests();  // the keychain itself, not the cache
        for (const QString& key : SessionStore::signInKeys()) {
            QCOMPARE(stored(key), QStringLiteral("<absent>"));
        }
    }

    void signInWithoutAReplyClosesTheDialog() {
        // The cashier login reply is made malformed. The app must show the not-a-JSON-object text,
        // remove the loading overlay so the cashier screen is on top again, and re-enable the
        // button.
        backend->failNext("app/v1/login/kasir", Fault::malformed());
        LoginPage* page = openSignIn("Kasir");
        type(page, LocalBackend::kCashierEmail, LocalBackend::kCashierPassword);
        QTest::mouseClick(page->loginButton(), Qt::LeftButton);
        QTRY_COMPARE(lastSnackbarText(), ErrorText::notJsonObject());
        QCOMPARE(topName(nav), QStringLiteral("LoginkasirPage"));
        QVERIFY(page->loginButton()->isEnabled());
    }

    void loginCannotBePressedTwice() {
        // The held request stays pending until releaseHeld. Meanwhile the loading overlay stays on
        // top and the button stays disabled.
        backend->failNext("app/v1/login/toko", Fault::held());
        LoginPage* page = openSignIn("Toko");
        type(page, LocalBackend::kOwnerEmail, LocalBackend::kOwnerPassword);
        QTest::mouseClick(page->loginButton(), Qt::LeftButton);
        QVERIFY(qobject_cast<LoadingOverlay*>(nav->top()));
        QVERIFY(!page->loginButton()->isEnabled());
        // A second submit is tried both by Return and by click() while the first is pending. The
        // QTRY before the release and the recount after it both require that only one login
        // request and one token request go out.
        QTest::keyClick(page->passwordField()->edit(), Qt::Key_Return);
        page->loginButton()->click();
        QTRY_COMPARE(backend->requestsTo("app/v1/login/toko").size(), 1);
        backend->releaseHeld();
        QTRY_COMPARE(topName(nav), QStringLiteral("HomePage"));
        QCOMPARE(backend->requestsTo("app/v1/login/toko").size(), 1);
        QCOMPARE(backend->requestsTo("v1/oauth/token").size(), 1);
    }

    void unreachableKeychainFailsClearly() {
        // The keychain is a local object, so cleanup must clear it before the function returns.
        // resetForTests makes the session store drop its cache and go to the replacement.
        UnreachableKeychain keychain;
        SecretStore::setSystemForTests(&keychain);
        SessionStore::instance().resetForTests();
        LoginPage* page = openSignIn("Toko");
        type(page, LocalBackend::kOwnerEmail, LocalBackend::kOwnerPassword);
        QTest::mouseClick(page->loginButton(), Qt::LeftButton);
        // The keychain's write error text reaches the snackbar. No token request is sent and no
        // username is stored, so the keychain failure stops the sign-in before the token request.
        QTRY_COMPARE(lastSnackbarText(), ErrorText::credentialStore("no service"));
        QCOMPARE(topName(nav), QStringLiteral("LogintokoPage"));
        QVERIFY(backend->requestsTo("v1/oauth/token").isEmpty());
        QCOMPARE(stored(Keys::username), QStringLiteral("<absent>"));
    }

    void cashierRegistrationHint() {
        LoginPage* page = openSignIn("Kasir");
        type(page, "kasir@x", "rahasia");
        // The typed text is there to check that opening and cancelling the hint leaves the fields
        // as they were.
        QTest::mouseClick(buttonIn(page, "Belum Memiliki Akun Kasir ?"), Qt::LeftButton);
        auto* alert = qobject_cast<AlertDialog*>(nav->top());
        QVERIFY(alert);
        QCOMPARE(alert->title(), QStringLiteral("Belum Memiliki Akun Kasir ?"));
        QCOMPARE(alert->text(), QStringLiteral("Daftar Akun Kasir di Toko"));
        // BATAL closes the alert and returns to the same page object, with the email still there.
        QTest::mouseClick(buttonIn(alert, "BATAL"), Qt::LeftButton);
        QCOMPARE(nav->top(), page);
        QCOMPARE(page->emailField()->text(), QStringLiteral("kasir@x"));

        QTest::mouseClick(buttonIn(page, "Belum Memiliki Akun Kasir ?"), Qt::LeftButton);
        alert = qobject_cast<AlertDialog*>(nav->top());
        // OK pushes the store sign-in screen above the alert instead of replacing it. Popping that
        // screen shows the same alert again, still visible.
        QTest::mouseClick(buttonIn(alert, "OK"), Qt::LeftButton);
        QCOMPARE(topName(nav), QStringLiteral("LogintokoPage"));
        QVERIFY(nav->pop());
        QCOMPARE(nav->top(), alert);
        QVERIFY(alert->isVisible());
    }
};

// QTEST_MAIN provides main(). The moc include is needed because the Q_OBJECT class is declared in
// this .cpp file.
QTEST_MAIN(TestLogin)
#include "tst_login.moc"
