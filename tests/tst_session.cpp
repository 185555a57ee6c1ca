// The sign-in state: secrets in the keychain only, the rest in an owner-only
// preference file, values readable the moment they are written; and the store
// record's conversions as the backend sends them.

#include <QFile>
#include <QJsonDocument>
#include <QTest>

#include "apiservice/error_text.h"
#include "apiservice/repository.h"
#include "apiservice/session_store.h"
#include "client_test.h"
#include "json_of.h"
#include "models/auth_model.h"
#include "models/toko_model.h"
#include "platform/secret_store.h"

using namespace TestSupport;
using localbackend::LocalBackend;

namespace {

// A keychain that cannot be reached, as on a desktop without a Secret Service.
struct UnreachableKeychain : SecretStore {
    // Every call answers with the text "no service" and no value, so reads find nothing and each
    // write or removal is refused with that message.
    QCoro::Task<ReadResult> read(QString) override {
        co_return ReadResult{std::nullopt, "no service"};
    }
    // The returned text is the refusal message; the message test below expects it wrapped by
    // ErrorText::credentialStore.
    QCoro::Task<QString> write(QString, QString) override {
        co_return QStringLiteral("no service");
    }
    QCoro::Task<QString> remove(QString) override { co_return QStringLiteral("no service"); }
};

// A keychain that counts the writes reaching it and refuses the ones asked.
struct CountingKeychain : SecretStore {
    // Counts every call that reaches write, accepted or refused, so a write the store skips leaves
    // it unchanged.
    int writes = 0;
    // Applies to every write while set, not just the first: in the "same value after a refusal"
    // row both writes are refused.
    bool refuse = false;
    // Holds nothing and reports no error, so a read after a fresh start finds no secret.
    QCoro::Task<ReadResult> read(QString) override { co_return ReadResult{std::nullopt, {}}; }
    // Accepted writes return an empty text, refused ones "refused".
    QCoro::Task<QString> write(QString, QString) override {
        ++writes;
        co_return refuse ? QStringLiteral("refused") : QString();
    }
    QCoro::Task<QString> remove(QString) override { co_return QString(); }
};

}  // namespace

// Shares one local backend across all cases; each case starts signed out and with the platform
// keychain back in place.
class TestSession : public ClientTest {
    Q_OBJECT

private slots:
    // The backend is set up once for the whole class, not per case.
    void initTestCase() { setUpBackend(); }
    // Clears the session before each case so no token or preference carries over from the previous
    // one.
    void init() { clearSession(); }
    // The substitute keychains are locals of each case and are gone when it returns, so the store
    // must stop pointing at them here.
    void cleanup() { SecretStore::setSystemForTests(nullptr); }

    // Signs in as the owner, then checks the written file and what a fresh start reads back.
    void secretsNeverReachThePreferenceFile() {
        signIn(Role::Owner);
        const QString path = SessionStore::instance().preferenceFilePath();
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray content = file.readAll();
#ifndef Q_OS_WIN
        // The mask covers the group and other permission bits; the check is skipped on Windows,
        // where these Unix-style bits are not applied the same way.
        QCOMPARE(QFile::permissions(path) & 0x0077, QFileDevice::Permissions());  // nobody else
        QCOMPARE(QFile::permissions(path) & (QFileDevice::ReadOwner | QFileDevice::WriteOwner),
                 QFileDevice::ReadOwner | QFileDevice::WriteOwner);
#endif
        const QJsonObject prefs = QJsonDocument::fromJson(content).object();
        QCOMPARE(prefs.value("username").toString(), QString(LocalBackend::kOwnerEmail));
        QCOMPARE(prefs.value("id_toko").toString(),
                 QString::number(LocalBackend::kHeadOfficeStoreId));
        // Preference values are kept as text, so the numeric cashier id reads back as "0".
        QCOMPARE(prefs.value("id_kasir").toString(), QStringLiteral("0"));
        QCOMPARE(prefs.value("client_id").toString(), QStringLiteral("2"));
        for (const QString& secret : {Keys::clientSecret, Keys::accessToken, Keys::refreshToken}) {
            const QString value = stored(secret);
            // A value longer than eight characters makes a chance match inside the file unlikely,
            // so the contains check below means something.
            QVERIFY(value.size() > 8);
            QVERIFY2(!content.contains(value.toUtf8()), qPrintable(secret + " in the file"));
            QVERIFY(!prefs.contains(secret));
        }
        QVERIFY(!content.contains(LocalBackend::kOwnerPassword));
        QVERIFY(!prefs.contains("password"));

        // A fresh start reads the secrets back from the keychain itself.
        const QString token = stored(Keys::accessToken);
        SessionStore::instance().resetForTests();
        // The reset drops the in-memory copy, so this token comes from the keychain, while
        // username still comes from the preference file.
        QCOMPARE(stored(Keys::accessToken), token);
        QCOMPARE(stored(Keys::clientSecret), QString(LocalBackend::kOAuthClientSecret));
        QCOMPARE(stored(Keys::username), QString(LocalBackend::kOwnerEmail));
    }

    void valuesReadBackBeforeTheyArePersisted() {
        SessionStore& store = SessionStore::instance();
        // QCoro tasks start at once and run until their first suspension, so the value is already
        // held before the task is awaited.
        auto write = store.setValue(Keys::accessToken, "fresh-token");
        auto prefWrite = store.setValue(Keys::idKasir, "7");
        // Not awaited yet: the keychain has not answered.
        QCOMPARE(wait(store.value(Keys::accessToken)).value_or("<absent>"),
                 QStringLiteral("fresh-token"));
        // A preference key is answered from memory without waiting at all.
        QCOMPARE(store.cachedValue(Keys::idKasir).value_or("<absent>"), QStringLiteral("7"));
        // Awaiting both afterwards confirms the early reads were not later undone by the writes
        // themselves.
        QVERIFY(wait(std::move(write)).ok());
        QVERIFY(wait(std::move(prefWrite)).ok());

        // setToken stores the type, access and refresh tokens together, each readable once it
        // completes.
        QVERIFY(wait(Repository().setToken("Bearer", "a2", "r2")).ok());
        QCOMPARE(stored(Keys::accessToken), QStringLiteral("a2"));
        QCOMPARE(stored(Keys::refreshToken), QStringLiteral("r2"));
        QCOMPARE(stored(Keys::tokenType), QStringLiteral("Bearer"));
    }

    void unreachableKeychainRefusesSecretsWithoutFallback() {
        UnreachableKeychain keychain;
        SecretStore::setSystemForTests(&keychain);
        // The reset is needed so the store uses the substitute keychain instead of its earlier
        // state.
        SessionStore::instance().resetForTests();
        const WriteResult r = wait(SessionStore::instance().setValue(Keys::clientSecret, "s3cret"));
        QVERIFY(r.isError());
        QCOMPARE(r.message(), ErrorText::credentialStore("no service"));
        // A refused secret is not kept in memory either, so it reads back absent.
        QCOMPARE(stored(Keys::clientSecret), QStringLiteral("<absent>"));
        QFile file(SessionStore::instance().preferenceFilePath());
        // When the refusal left no file at all, there is nothing to check.
        if (file.open(QIODevice::ReadOnly)) {
            QVERIFY(!file.readAll().contains("s3cret"));
        }
        // The preference keys still work.
        QVERIFY(wait(SessionStore::instance().setValue(Keys::username, "x")).ok());
    }

    // A secret stored again with the value the keychain holds makes no trip to it;
    // anything it does not hold yet (a new value, one it refused) still goes.
    void repeatedSecretWrites_data() {
        QTest::addColumn<QString>("second");
        QTest::addColumn<bool>("firstRefused");
        QTest::addColumn<int>("writes");
        QTest::addColumn<bool>("secondOk");
        // Second write of "t1" matches what the keychain holds, so it is skipped: one write in
        // all.
        QTest::newRow("same value") << "t1" << false << 1 << true;
        QTest::newRow("new value") << "t2" << false << 2 << true;
        // The first "t1" was refused, so the keychain holds nothing; the repeat goes again and is
        // refused again: two writes, second not ok.
        QTest::newRow("same value after a refusal") << "t1" << true << 2 << false;
    }
    void repeatedSecretWrites() {
        QFETCH(QString, second);
        QFETCH(bool, firstRefused);
        QFETCH(int, writes);
        QFETCH(bool, secondOk);
        CountingKeychain keychain;
        keychain.refuse = firstRefused;
        SecretStore::setSystemForTests(&keychain);
        SessionStore::instance().resetForTests();
        SessionStore& store = SessionStore::instance();
        // The first write succeeds exactly when the keychain does not refuse.
        QCOMPARE(wait(store.setValue(Keys::trxToken, "t1")).ok(), !firstRefused);
        QCOMPARE(wait(store.setValue(Keys::trxToken, second)).ok(), secondOk);
        QCOMPARE(keychain.writes, writes);
        // A refused value is not stored, so there is nothing to read back.
        if (secondOk) {
            QCOMPARE(stored(Keys::trxToken), second);
        }
    }

    // The store record as the backend sends it.
    void storeRecordConversions_data() {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QJsonValue>("sent");
        QTest::addColumn<QString>("field");  // "<absent>" when the record leaves it absent
        QTest::newRow("status_akun number") << "status_akun" << QJsonValue(2) << "2";
        QTest::newRow("status_toko text") << "status_toko" << QJsonValue("1") << "1";
        QTest::newRow("saldo missing")
            << "saldo_ppob" << QJsonValue(QJsonValue::Undefined) << "null";
        // A 64-bit integer larger than a double can carry exactly must come back digit for digit
        // as text.
        QTest::newRow("saldo large")
            << "saldo_ppob" << QJsonValue(qint64(9007199254740993)) << "9007199254740993";
        QTest::newRow("pin missing")
            << "pin_ppob" << QJsonValue(QJsonValue::Undefined) << "<absent>";
        QTest::newRow("pin null") << "pin_ppob" << QJsonValue(QJsonValue::Null) << "<absent>";
        QTest::newRow("pin set") << "pin_ppob" << QJsonValue("123456") << "123456";
        QTest::newRow("storage decimal")
            << "penyimpanan_photo_produk" << QJsonValue(12.5) << "12.5";
        QTest::newRow("photo null") << "photo" << QJsonValue(QJsonValue::Null) << "<absent>";
    }
    void storeRecordConversions() {
        QFETCH(QString, key);
        QFETCH(QJsonValue, sent);
        QFETCH(QString, field);
        signIn(Role::Owner);
        // Keeps the field's current value so the shared backend can be put back for the next row.
        const QJsonValue before = backend->store(LocalBackend::kHeadOfficeStoreId).value(key);
        backend->setStoreField(LocalBackend::kHeadOfficeStoreId, key, sent);
        const Result<TokoModel> r = wait(Repository().getToko());
        // Restored before any check, since a failing QVERIFY returns from the case and would skip
        // a later restore.
        backend->setStoreField(LocalBackend::kHeadOfficeStoreId, key, before);
        QVERIFY(r.ok());
        // Fields converted to plain text, where a missing value becomes the text "null".
        const QMap<QString, QString> text = {
            {"status_akun", r->status_akun},
            {"status_toko", r->status_toko},
            {"saldo_ppob", r->saldo_ppob},
            {"penyimpanan_photo_produk", r->penyimpanan_photo_produk}};
        // Fields kept optional, where a missing or null value stays absent and reads as
        // "<absent>".
        const QMap<QString, std::optional<QString>> sentAs = {{"pin_ppob", r->pin_ppob},
                                                              {"photo", r->photo}};
        if (text.contains(key)) {
            QCOMPARE(text.value(key), field);
        } else {
            QCOMPARE(sentAs.value(key).value_or("<absent>"), field);
        }
    }

    void signInReplyConversions() {
        // A sign-in reply parsed without a server: numbers become text, a missing client_id
        // becomes "null", a missing access_token stays absent.
        const AuthModel m = AuthModel::fromJson(JsonOf(
            R"({"client_secret":"s","grant_type":"password","username":"u","password":"p","id_toko":15,"id_kasir":0})"));
        QCOMPARE(m.id_kasir, QStringLiteral("0"));
        QCOMPARE(m.id_toko, QStringLiteral("15"));
        QCOMPARE(m.client_id, QStringLiteral("null"));
        QVERIFY(!m.access_token.has_value());
        QCOMPARE(m.password.value_or(""), QStringLiteral("p"));
        // Both the text "null" and an empty text count as no PIN; any other text, even "0000",
        // counts as set.
        QVERIFY(!TokoModel::fromJson(JsonOf(R"({"pin_ppob":"null"})")).hasPinPpob());
        QVERIFY(!TokoModel::fromJson(JsonOf(R"({"pin_ppob":""})")).hasPinPpob());
        QVERIFY(TokoModel::fromJson(JsonOf(R"({"pin_ppob":"0000"})")).hasPinPpob());
    }
};

// Runs with a core application only, since these cases open no window.
QTEST_GUILESS_MAIN(TestSession)
#include "tst_session.moc"
