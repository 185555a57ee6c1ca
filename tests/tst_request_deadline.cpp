// The total deadline of API and token requests against the local backend: a reply
// that trickles in (and so never trips the idle timeout) ends at the deadline,
// while a photo that takes longer than the deadline to upload still goes.

#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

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

// A deadline of three seconds: long enough for any reply on a busy machine (and
// longer against a slowed backend, scaleAbove()).
constexpr double kScale = 3.0 / 60.0;

}  // namespace

class TestRequestDeadline : public AppTest {
    Q_OBJECT

private slots:
    void initTestCase() { setUpBackend(); }
    void init() {
        Delay::setScale(scaleAbove(kScale));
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

    // More requests at once than Qt opens connections to one host (six): the
    // ones waiting for a connection get the whole deadline once they leave. Each
    // reply takes most of the deadline, so the waiting ones are answered after
    // it has passed since they were asked for.
    void requestsWaitingForAConnectionGetTheWholeDeadline() {
        const int latencyMs = qEnvironmentVariableIntValue("SORVINA_BACKEND_LATENCY_MS");
        constexpr int kSlowMs = 2250;
        // Every reply at three quarters of the deadline, whatever the backend
        // adds: the second round of requests is answered at one and a half.
        Delay::setScale((latencyMs + kSlowMs) / (0.75 * 60000.0));
        const QString path = QStringLiteral("app/v1/toko");
        constexpr int kRequests = 8;
        backend->clearRequests();
        backend->failNext(path, Fault::slow(kSlowMs), kRequests);
        std::vector<std::unique_ptr<Repository>> repos;
        std::vector<QCoro::Task<Result<TokoModel>>> tasks;
        for (int i = 0; i < kRequests; ++i) {
            repos.push_back(std::make_unique<Repository>());
            tasks.push_back(repos.back()->getToko());
        }
        QStringList got;
        for (auto& task : tasks) {
            got << describe(wait(std::move(task)));
        }
        QCOMPARE(got, QStringList(kRequests, QStringLiteral("value")));
        QCOMPARE(backend->requestsTo(path).size(), kRequests);
    }

    // A redirect Qt follows is a second request, which gets a deadline of its
    // own: each answer takes most of the deadline.
    void followedRedirectGetsAFreshDeadline() {
        const int latencyMs = qEnvironmentVariableIntValue("SORVINA_BACKEND_LATENCY_MS");
        constexpr int kSlowMs = 2250;
        Delay::setScale((latencyMs + kSlowMs) / (0.75 * 60000.0));
        const QString path = QStringLiteral("app/v1/toko");
        backend->clearRequests();
        const QString target = backend->rootUrl() + path + "?id_toko=" + stored(Keys::idToko);
        backend->failNext(path, Fault::redirect(302, target, kSlowMs));
        backend->failNext(path, Fault::slow(kSlowMs));
        Repository repo;
        QCOMPARE(describe(wait(repo.getToko())), QStringLiteral("value"));
        QCOMPARE(backend->requestsTo(path).size(), 2);
    }

    // A photo still on its way when the deadline passes goes on: the deadline
    // counts from the end of the upload. The backend stops reading the body until
    // the whole deadline has passed, which the client cannot outrun by handing
    // the photo to the system's socket buffers (a few megabytes). Once the body
    // is read the reply comes as any other, within the deadline.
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
        const QString path = QStringLiteral("app/v1/toko/updatephoto");
        backend->failNext(path, Fault::heldUpload());
        // Twenty seconds: the backend still has to read and parse the megabytes
        // once it goes on.
        Delay::setScale(20.0 / 60.0);
        // Not in question here: only the deadline.
        Http::setIdleTimeout(std::chrono::minutes(10));
        Repository repo;
        QCoro::Task<WriteResult> upload = repo.updatephotoToko(photo);
        QTRY_COMPARE(backend->uploadsHeld(), 1);

        // A deadline counted from the request's start (a coarse timer, up to 5 %
        // late) would have ended it by then.
        bool past = false;
        QTimer::singleShot(Http::totalDeadline() * 21 / 20 + std::chrono::milliseconds(100),
                           Qt::PreciseTimer, [&past] { past = true; });
        QTRY_VERIFY(past);
        QCoreApplication::processEvents();
        QVERIFY(!upload.isReady());
        QCOMPARE(backend->uploadsHeld(), 1);

        backend->releaseHeld();
        const WriteResult r = wait(std::move(upload));
        QCOMPARE(describe(r), QStringLiteral("value"));
        const auto sent = backend->requestsTo(path);
        QCOMPARE(sent.size(), 1);
        QCOMPARE(sent[0].fields.size(), 2);
        QCOMPARE(sent[0].fields[1].value.size(), bytes.size());
        QVERIFY(sent[0].fields[1].value == bytes);
    }
};

QTEST_GUILESS_MAIN(TestRequestDeadline)
#include "tst_request_deadline.moc"
