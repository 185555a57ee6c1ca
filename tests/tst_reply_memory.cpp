// A reply past the bound of a reply's size costs the program no more memory
// than the bound and a fixed margin, however it is sent: with its length
// declared, in chunks, unsized until its connection closes, gzip- or
// deflate-encoded, or dripped in small pieces. A server of the test's own
// (support/form_server.h) makes each body as it sends it (far more than the
// bound and the margin together) to a real list screen and to the image
// loader, both ways it loads, each in a child process (this program again)
// under an address limit, with its GUI thread held most of the time; the child
// measures its own peak resident memory over the load, and the screen must say
// it could not show its data before a bound far shorter than the idle one.

#include <QApplication>
#include <QLabel>
#include <QPointer>
#include <QProcess>
#include <QScopeGuard>
#include <QTest>
#include <QThread>
#include <QTimer>

#include "address_limit.h"
#include "apiservice/http_client.h"
#include "apiservice/api.h"
#include "app_test.h"
#include "form_server.h"
#include "pages/kategori/kategori_page.h"
#include "peak_memory.h"
#include "test_support.h"
#include "widgets/image_loader.h"
#include "widgets/navigator.h"
#include "widgets/paged_list.h"

using namespace TestSupport;

namespace {

constexpr qint64 kMegabyte = 1 << 20;
// What the rest of a load may take besides the reply's bytes: the screen, its
// request, its failure text, the sanitizers' bookkeeping. Fixed, whatever the
// reply's size.
constexpr qint64 kMargin = 16 << 20;
// What the server would send, decompressed: far past the bound and the margin.
constexpr qint64 kPayload = 256 << 20;
// How far the address space may grow over the load: less than the payload.
constexpr qint64 kAddressBudget = 192 << 20;

const char kChildForm[] = "SORVINA_REPLY_MEMORY_FORM";
const char kChildTarget[] = "SORVINA_REPLY_MEMORY_TARGET";
const char kChildServer[] = "SORVINA_REPLY_MEMORY_SERVER";
const char kChildHold[] = "SORVINA_REPLY_MEMORY_HOLD_MS";

const QList<TransferForm> kForms{TransferForm::Length, TransferForm::Chunked,
                                 TransferForm::Unsized, TransferForm::Gzip,
                                 TransferForm::Deflate, TransferForm::Dripped};
const QStringList kTargets{"list", "image loaded", "image requested"};

Body bodyFor(const QString& target, Body::Filler filler) {
    const bool list = target == QLatin1String("list");
    return Body(list ? QByteArray(R"({"success":true,"data":{"current_page":1,"last_page":1,"data":[)")
                     : QByteArray("\x89PNG\r\n\x1a\n"),
                list ? QByteArray(R"({"id":0,"nama":""}]}})") : QByteArray(), kPayload, filler);
}

}  // namespace

Q_DECLARE_METATYPE(TestSupport::TransferForm)
Q_DECLARE_METATYPE(TestSupport::Body::Filler)

// The child: signed in against the local backend, with the list screen and
// the image loader used once before (their fonts, plugins and caches made),
// then one load from the form server, measured.
class ReplyMemoryChild : public AppTest {
    Q_OBJECT

private slots:
    void initTestCase() {
        QVERIFY(Api::maxReplyBytes() >= kMegabyte);
        if (qEnvironmentVariable(kChildTarget) == QLatin1String("list")) {
            setUpSignedIn(Role::Owner);
            openApp();
        } else {
            setUpBackend();
        }
    }
    void cleanupTestCase() {
        if (app) {
            closeApp();
        }
    }

    void loadPastTheBound() {
        const QString target = qEnvironmentVariable(kChildTarget);
        const QString server = qEnvironmentVariable(kChildServer);
        // Once against the local backend: what stays made is not the reply's.
        if (target == QLatin1String("list")) {
            PagedListView* list = openList();
            QTRY_VERIFY(!list->controller()->isFirstPending() && repliesTaken());
            QVERIFY(list->model()->rowCount() > 0);
            nav->pushAndRemoveAll(new QWidget);
            settle(app.get());
            Api::overrideSetting("SORVINA_BASEURL", server + QStringLiteral("app/v1/"));
        } else {
            bool loaded = false;
            const QImage image = loadImage(
                target, QUrl(backend->rootUrl() + "images/default/brosurqris.png"), &loaded);
            QVERIFY(loaded);
            QVERIFY(!image.isNull());
            ImageLoader::clearCache();
        }

        QVERIFY2(resetPeak(), "the system keeps no peak of this process's memory");
        const qint64 before = residentMemory().now;
        qint64 peak = -1;
        // The GUI thread busy most of the time, as on a loaded machine or while
        // a long list paints: the network thread goes on receiving meanwhile.
        const int hold = qEnvironmentVariableIntValue(kChildHold);
        QTimer busy;
        busy.setInterval(10);
        connect(&busy, &QTimer::timeout, this, [hold] { QThread::msleep(hold); });
        busy.start();
        // An ending left to the idle bound fails the waits below.
        Http::setIdleTimeout(std::chrono::milliseconds(10 * qint64(kWaitMs)));
        {
            AddressLimit limit(kAddressBudget);
            if (!limit.active()) {
                qInfo("no address limit: %s", qPrintable(limit.detail()));
            }
            if (target == QLatin1String("list")) {
                PagedListView* list = openList();
                QTRY_VERIFY(!list->controller()->isFirstPending() && repliesTaken());
                QCOMPARE(list->model()->rowCount(), 0);
                QTRY_VERIFY(list->emptyLabel()->isVisible());
                QCOMPARE(list->emptyLabel()->text(), QStringLiteral("Gagal Menampilkan Data"));
            } else {
                bool loaded = false;
                const QImage image =
                    loadImage(target, QUrl(server + "images/toko/besar.png"), &loaded);
                QVERIFY(loaded);
                QVERIFY(image.isNull());
            }
            peak = residentMemory().peak;
        }
        busy.stop();
        const qint64 grown = peak - before;
        const qint64 bound = Api::maxReplyBytes();
        qInfo("peak resident memory grew by %.1f MB over the load (bound %lld MB, margin %lld MB)",
              double(grown) / (1 << 20), bound >> 20, kMargin >> 20);
        QVERIFY2(grown <= bound + kMargin,
                 qPrintable(QStringLiteral("grew by %1 MB").arg(double(grown) / (1 << 20))));
        if (target == QLatin1String("list")) {
            screenshot(app.get(),
                       QStringLiteral("reply_memory_%1").arg(qEnvironmentVariable(kChildForm)));
        }
    }

private:
    PagedListView* openList() {
        auto* page = new KategoriPage;
        nav->pushAndRemoveAll(page);
        return page->list();
    }

    // The image at `url` as the loader gives it; `loaded` once it has.
    QImage loadImage(const QString& target, const QUrl& url, bool* loaded) {
        QImage image;
        if (target == QLatin1String("image loaded")) {
            image = wait(ImageLoader::load(url));
            *loaded = true;
            return image;
        }
        QPointer<ImageRequest> request = ImageLoader::request(url, this);
        connect(request, &ImageRequest::finished, this, [&](const QImage& got) {
            image = got;
            *loaded = true;
        });
        // The caller finds out whether it came.
        (void)QTest::qWaitFor([loaded] { return *loaded; }, kWaitMs);
        delete request;
        return image;
    }
};

// The parent: the form server, and a child for each form and target.
class TestReplyMemory : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
#ifndef Q_OS_LINUX
        QSKIP("reads the process's peak memory from /proc");
#endif
        if (!resetPeak()) {
            QSKIP("the system keeps no peak of a process's memory that can be started afresh");
        }
    }

    // Far past a bound of 1 MB, with the GUI thread held a second and a half
    // at a time: a reply that piles up while nobody reads it (as when its
    // size was judged from Qt's throttled progress) outgrows the margin many
    // times over. Compressed bodies that compress little, at a bound of 32 MB:
    // a body decompressed by Qt kept every compressed byte beside it, the
    // bound and most of it again.
    void pastTheBoundCostsTheBoundAtMost_data() {
        QTest::addColumn<QString>("target");
        QTest::addColumn<TransferForm>("form");
        QTest::addColumn<int>("boundMb");
        QTest::addColumn<Body::Filler>("filler");
        QTest::addColumn<int>("holdMs");
        for (const QString& target : kTargets) {
            for (TransferForm form : kForms) {
                // Compressed, bytes that compress little: what piles up is
                // not a few megabytes of a page that compresses well.
                QTest::addRow("%s, %s", qPrintable(target), qPrintable(formName(form)))
                    << target << form << 1
                    << (compressed(form) ? Body::Filler::Noise : Body::Filler::Rows) << 1500;
            }
            for (TransferForm form : {TransferForm::Gzip, TransferForm::Deflate}) {
                QTest::addRow("%s, %s, little to gain at 32 MB", qPrintable(target),
                              qPrintable(formName(form)))
                    << target << form << 32 << Body::Filler::Noise << 20;
            }
        }
    }
    void pastTheBoundCostsTheBoundAtMost() {
        QFETCH(QString, target);
        QFETCH(TransferForm, form);
        QFETCH(int, boundMb);
        QFETCH(Body::Filler, filler);
        QFETCH(int, holdMs);
        FormServer server(form, Ending::Whole, [target, filler] { return bodyFor(target, filler); },
                          target == QLatin1String("list") ? "application/json" : "image/png");
        QVERIFY(server.listening());

        QProcess child;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(kChildForm, formName(form));
        env.insert(kChildTarget, target);
        env.insert(kChildServer, server.rootUrl());
        env.insert(kChildHold, QString::number(holdMs));
        env.insert("SORVINA_MAX_REPLY_MB", QString::number(boundMb));
        // The address sanitizer keeps freed blocks aside for a while (256 MB of
        // them), resident: what the program holds is measured, not that.
        env.insert("ASAN_OPTIONS", env.value("ASAN_OPTIONS") + ":quarantine_size_mb=1");
        child.setProcessEnvironment(env);
        child.setProcessChannelMode(QProcess::MergedChannels);
        child.start(QCoreApplication::applicationFilePath(), {});
        QVERIFY(child.waitForStarted());
        const auto stop = qScopeGuard([&child] {
            if (child.state() != QProcess::NotRunning) {
                child.kill();
                child.waitForFinished();
            }
        });
        // The child's own waits end before this one.
        QTRY_VERIFY_WITH_TIMEOUT(child.state() == QProcess::NotRunning, 4 * kWaitMs);
        const QString output = QString::fromLocal8Bit(child.readAll());
        for (const QString& line : output.split(u'\n')) {
            if (line.contains(QLatin1String("peak resident memory"))) {
                qInfo("%s; %.1f MB of the body sent", qPrintable(line.section(u')', 1).trimmed()),
                      double(server.sent()) / (1 << 20));
            }
        }
        QVERIFY2(child.exitStatus() == QProcess::NormalExit && child.exitCode() == 0,
                 qPrintable(QStringLiteral("the child (exit %1, %2):\n%3")
                                .arg(child.exitCode())
                                .arg(child.exitStatus() == QProcess::NormalExit
                                         ? QStringLiteral("ended")
                                         : QStringLiteral("crashed"))
                                .arg(output.right(6000))));
        QCOMPARE(server.connections() > 0, true);
        // Given up as the bound was passed, not read to its end.
        QVERIFY2(server.sent() < kPayload,
                 qPrintable(QStringLiteral("%1 MB sent").arg(server.sent() >> 20)));
    }
};

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    application.setAttribute(Qt::AA_Use96Dpi, true);
    if (qEnvironmentVariableIsSet(kChildTarget)) {
        ReplyMemoryChild child;
        return QTest::qExec(&child, argc, argv);
    }
    TestReplyMemory test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_reply_memory.moc"
