// The total deadline of API and token requests against the local backend: a reply
// that trickles in (and so never trips the idle timeout) ends at the deadline,
// while a photo that takes longer than the deadline to upload still goes.

#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include "apiservice/api.h"
#include "apiservice/error_text.h"
#include "apiservice/http_client.h"
#include "apiservice/repository.h"
#include "apiservice/session_store.h"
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

class TestRequestDeadline : public QObject {
    Q_OBJECT
    std::unique_ptr<LocalBackend> backend;

private slots:
    void initTestCase() {
        prepareApplication();
        backend = startBackend();
    }
    void init() {
        Delay::setScale(kScale);
        Http::setIdleTimeout(std::chrono::seconds(30));
        backend->clearFaults();
        clearSession();
        signIn(Role::Owner);
        backend->clearRequests();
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
        QElapsedTimer clock;
        clock.start();
        QString got;
        if (operation == "get") {
            got = describe(wait(repo.getToko()));
        } else if (operation == "post") {
            got = describe(wait(repo.updateToko("Toko", "Jl. Satu", "0812", "Slogan")));
        } else {
            got = describe(wait(repo.getToken(password)));
        }
        QCOMPARE(got, "error: " + ErrorText::timedOut(30));
        // Nothing else ends it sooner (a coarse timer may fire 5% early).
        QVERIFY2(clock.elapsed() >= Http::totalDeadline().count() * 9 / 10,
                 qPrintable(QString::number(clock.elapsed())));
        QCOMPARE(backend->requestsTo(path).size(), 1);
    }

    // The backend reads 64 KiB every 12 ms: the upload alone outlasts the deadline
    // (by about a second; the socket buffers hold a few MB of it), which counts
    // from its end.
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
        backend->failNext("app/v1/toko/updatephoto", Fault::slowUpload(12));
        QElapsedTimer clock;
        clock.start();
        const WriteResult r = wait(Repository().updatephotoToko(photo));
        QCOMPARE(describe(r), QStringLiteral("value"));
        qInfo("upload and reply took %lld ms; deadline %lld ms", clock.elapsed(),
              qint64(Http::totalDeadline().count()));
        const auto sent = backend->requestsTo("app/v1/toko/updatephoto");
        QCOMPARE(sent.size(), 1);
        QCOMPARE(sent[0].fields.size(), 2);
        QCOMPARE(sent[0].fields[1].value.size(), bytes.size());
        QVERIFY(sent[0].fields[1].value == bytes);
    }
};

QTEST_GUILESS_MAIN(TestRequestDeadline)
#include "tst_request_deadline.moc"
