// The total deadline of API and token requests against the local backend: a reply
// that trickles in (and so never trips the idle timeout) ends at the deadline,
// while a photo that takes longer than the deadline to upload still goes.

#include <QBuffer>
#include <QFile>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <algorithm>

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

// A deadline of six seconds, twice a slowed backend's delay at least: a held
// reply let go comes well inside what is left of it.
double heldScale() {
    const int latencyMs = qEnvironmentVariableIntValue("SORVINA_BACKEND_LATENCY_MS");
    return std::max(6.0 / 60.0, 2.0 * latencyMs / 60000.0);
}

// Set once a deadline counted from now has passed, as a coarse timer (up to a
// twentieth late) would see it.
std::shared_ptr<bool> pastTheDeadline() {
    auto past = std::make_shared<bool>(false);
    QTimer::singleShot(Http::totalDeadline() * 21 / 20 + std::chrono::milliseconds(100),
                       Qt::PreciseTimer, [past] { *past = true; });
    return past;
}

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
    // ones waiting for a connection get the whole deadline once they leave. Six
    // file downloads (no total deadline) hold every connection until the
    // backend lets them go, past the deadline since the API requests behind
    // them were made; those then leave, and are answered.
    void requestsWaitingForAConnectionGetTheWholeDeadline() {
        Delay::setScale(heldScale());
        Http::setIdleTimeout(std::chrono::minutes(10));
        const QString file = QStringLiteral("export/besar.xlsx");
        backend->putFile(file, QByteArray(1024, 'x'));
        const QString path = QStringLiteral("app/v1/toko");
        constexpr int kConnections = 6;
        backend->clearRequests();
        backend->failNext(file, Fault::held(), kConnections);
        std::vector<QCoro::Task<HttpReply>> files;
        std::vector<std::unique_ptr<QBuffer>> saved;
        for (int i = 0; i < kConnections; ++i) {
            saved.push_back(std::make_unique<QBuffer>());
            saved.back()->open(QIODevice::WriteOnly);
            files.push_back(Http::save(QUrl(backend->rootUrl() + file), {}, saved.back().get()));
        }
        QTRY_COMPARE(backend->requestsTo(file).size(), kConnections);
        std::vector<std::unique_ptr<Repository>> repos;
        std::vector<QCoro::Task<Result<TokoModel>>> tasks;
        for (int i = 0; i < 2; ++i) {
            repos.push_back(std::make_unique<Repository>());
            tasks.push_back(repos.back()->getToko());
        }
        // Both made (after their reads of the sign-in state) and waiting.
        const auto waiting = [] {
            const QList<QNetworkReply*> replies = Http::manager().findChildren<QNetworkReply*>();
            return std::count_if(replies.begin(), replies.end(),
                                 [](const QNetworkReply* r) { return !r->isFinished(); });
        };
        QTRY_COMPARE(waiting(), kConnections + 2);

        const auto past = pastTheDeadline();
        QTRY_VERIFY(*past);
        QCoreApplication::processEvents();
        for (const auto& task : tasks) {
            QVERIFY(!task.isReady());
        }
        QCOMPARE(backend->requestsTo(path).size(), 0);

        backend->releaseHeld();
        QStringList got;
        for (auto& task : tasks) {
            got << describe(wait(std::move(task)));
        }
        QCOMPARE(got, QStringList(2, QStringLiteral("value")));
        QCOMPARE(backend->requestsTo(path).size(), 2);
        for (size_t i = 0; i < files.size(); ++i) {
            QCOMPARE(wait(std::move(files[i])).status, 200);
            QCOMPARE(saved[i]->data(), QByteArray(1024, 'x'));
        }
    }

    // A redirect Qt follows is a second request, which gets a deadline of its
    // own: the first is answered half a deadline after it left, the second past
    // the deadline counted from the first, each held until then.
    void followedRedirectGetsAFreshDeadline() {
        Delay::setScale(heldScale());
        const QString path = QStringLiteral("app/v1/toko");
        backend->clearRequests();
        const QString target = backend->rootUrl() + path + "?id_toko=" + stored(Keys::idToko);
        backend->failNext(path, Fault::heldRedirect(302, target));
        backend->failNext(path, Fault::held());
        Repository repo;
        QCoro::Task<Result<TokoModel>> task = repo.getToko();
        QTRY_COMPARE(backend->requestsTo(path).size(), 1);
        const auto past = pastTheDeadline();

        bool half = false;
        QTimer::singleShot(Http::totalDeadline() / 2, Qt::PreciseTimer, [&half] { half = true; });
        QTRY_VERIFY(half);
        backend->releaseHeld();
        QTRY_COMPARE(backend->requestsTo(path).size(), 2);

        QTRY_VERIFY(*past);
        QCoreApplication::processEvents();
        QVERIFY(!task.isReady());
        backend->releaseHeld();
        QCOMPARE(describe(wait(std::move(task))), QStringLiteral("value"));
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
