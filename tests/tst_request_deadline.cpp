// The total deadline of API and token requests against the local backend: a reply
// that trickles in (and so never trips the idle timeout) ends at the deadline,
// while a photo that takes longer than the deadline to upload still goes.

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include "apiservice/api.h"
#include "apiservice/error_text.h"
#include "apiservice/http_client.h"
#include "apiservice/repository.h"
#include "apiservice/session_store.h"
#include "app_test.h"
#include "models/auth_model.h"
#include "models/toko_model.h"
#include "platform/delay.h"
#include "test_support.h"

using localbackend::Fault;
using localbackend::LocalBackend;
using namespace TestSupport;

namespace {

template <typename T>
QString describe(const Result<T>& r) {
    if (r.ok()) {
        return QStringLiteral("value");
    }
    return r.isGagal() ? QStringLiteral("gagal") : QStringLiteral("error: ") + r.message();
}

// A deadline of three seconds: long enough for any reply on a busy machine.
constexpr double kScale = 3.0 / 60.0;

}  // namespace

class TestRequestDeadline : public AppTest {
    Q_OBJECT

private slots:
    void initTestCase() { setUpBackend(); }
    void init() {
        Delay::setScale(kScale);
        Http::setIdleTimeout(std::chrono::seconds(30));
        resetBackend([] {
            clearSession();
            signIn(Role::Owner);
        });
    }
    void cleanup() { Delay::setScale(0.1); }
    void cleanupTestCase() { clearSession(); }

    void deadlineIsScaledLikeEveryWait() {
        Delay::setScale(1.0);
        QCOMPARE(Http::totalDeadline(), std::chrono::milliseconds(60000));
        Delay::setScale(0.5);
        QCOMPARE(Http::totalDeadline(), std::chrono::milliseconds(30000));
    }

    // One byte every 100 ms keeps the idle timeout (30 s) from ever firing.
    void tricklingReplyEndsAtTheDeadline_data() {
        QTest::addColumn<QString>("operation");
        QTest::addColumn<QString>("path");
        QTest::newRow("get") << "get"
                             << "app/v1/toko";
        QTest::newRow("multipart post") << "post"
                                        << "app/v1/toko/update";
        QTest::newRow("token request") << "token"
                                       << "v1/oauth/token";
    }
    void tricklingReplyEndsAtTheDeadline() {
        QFETCH(QString, operation);
        QFETCH(QString, path);
        Repository repo;
        QString password;
        if (operation == "token") {
            const Result<AuthModel> login =
                wait(repo.logintoko(LocalBackend::kOwnerEmail, LocalBackend::kOwnerPassword));
            QVERIFY(login.ok());
            password = login->password.value_or(QString());
        }
        backend->failNext(path, Fault::trickle(100));
        Delay::startRecording();
        QString got;
        if (operation == "get") {
            got = describe(wait(repo.getToko()));
        } else if (operation == "post") {
            got = describe(wait(repo.updateToko("Toko", "Jl. Satu", "0812", "Slogan")));
        } else {
            got = describe(wait(repo.getToken(password)));
        }
        const QList<std::chrono::milliseconds> waits = Delay::recorded();
        Delay::stopRecording();
        QCOMPARE(got, "error: " + ErrorText::timedOut(30));
        // The one wait that ended it is the whole minute (before scaling); the
        // idle timeout (30 s, not scaled) never fires while bytes keep coming.
        QCOMPARE(waits, QList<std::chrono::milliseconds>{std::chrono::milliseconds(60000)});
        QCOMPARE(backend->requestsTo(path).size(), 1);
    }

    // The backend reads 64 KiB every 80 ms: the 24 MB upload alone (half a minute)
    // outlasts the deadline, which counts from its end. The deadline is twenty
    // seconds here: once the client has written the last bytes, the socket's
    // buffers still hold megabytes, and a starved backend reads and parses them
    // before it answers.
    void slowPhotoUploadStillGoes() {
        QTemporaryDir dir;
        const QString photo = dir.filePath("besar.jpg");
        QByteArray bytes(24 * 1024 * 1024, '\0');
        for (qsizetype i = 0; i < bytes.size(); ++i) {
            bytes[i] = char(i * 7 % 251);
        }
        {
            QFile f(photo);
            QVERIFY(f.open(QIODevice::WriteOnly));
            QCOMPARE(f.write(bytes), bytes.size());
        }
        backend->failNext("app/v1/toko/updatephoto", Fault::slowUpload(80));
        Delay::setScale(20.0 / 60.0);
        // Not in question here: only the deadline.
        Http::setIdleTimeout(std::chrono::minutes(10));
        const WriteResult r = wait(Repository().updatephotoToko(photo));
        QCOMPARE(describe(r), QStringLiteral("value"));
        const auto sent = backend->requestsTo("app/v1/toko/updatephoto");
        QCOMPARE(sent.size(), 1);
        QCOMPARE(sent[0].fields.size(), 2);
        QCOMPARE(sent[0].fields[1].value.size(), bytes.size());
        QVERIFY(sent[0].fields[1].value == bytes);
    }
};

QTEST_GUILESS_MAIN(TestRequestDeadline)
#include "tst_request_deadline.moc"
