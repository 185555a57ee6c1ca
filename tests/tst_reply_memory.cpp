// A reply past the bound of a reply's size (here 1 MB) costs the program no
// more memory than the bound and a fixed margin, however it is sent: with its
// length declared, in chunks, unsized until its connection closes, compressed,
// or dripped a little at a time. A server of the test's own makes each body as
// it sends it (far more than the bound and the margin together) to a real list
// screen and to the image loader, both ways it loads, each in a child process
// (this program again) under an address limit; the child measures its own
// peak resident memory over the load, and the screen must say it could not
// show its data.

#include <QApplication>
#include <QLabel>
#include <QPointer>
#include <QProcess>
#include <QScopeGuard>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>
#include <QThread>
#include <QTimer>

#include <zlib.h>

#include "address_limit.h"
#include "apiservice/api.h"
#include "app_test.h"
#include "pages/kategori/kategori_page.h"
#include "peak_memory.h"
#include "test_support.h"
#include "widgets/image_loader.h"
#include "widgets/navigator.h"
#include "widgets/paged_list.h"

using namespace TestSupport;

namespace {

constexpr qint64 kBound = 1 << 20;  // SORVINA_MAX_REPLY_MB=1 in the child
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

const QStringList kForms{"length", "chunked", "unsized", "gzip", "dripped"};
const QStringList kTargets{"list", "image loaded", "image requested"};

// A body of `total` bytes made as it is sent: `head`, then rows of a page
// (which compress about as a real page does) over and over, then `tail`.
class Body {
public:
    Body(QByteArray head, QByteArray tail, qint64 total)
        : m_pending(std::move(head)), m_tail(std::move(tail)), m_total(total) {
        m_made = m_pending.size();
    }
    bool atEnd() const { return m_pending.isEmpty() && m_made >= m_total; }
    QByteArray next(qsizetype most) {
        // A whole block of rows as it is: shared, not copied.
        if (m_pending.isEmpty() && most >= rows().size() &&
            m_total - m_tail.size() - m_made > rows().size()) {
            m_made += rows().size();
            return rows();
        }
        while (m_pending.size() < most && m_made < m_total) {
            const qint64 left = m_total - m_tail.size() - m_made;
            QByteArray piece = left <= 0 ? m_tail : rows().left(left);
            if (left > 0 && piece.size() == left) {
                piece.fill(' ');  // the rows' end, padded to the length
            }
            m_pending += piece;
            m_made += piece.size();
        }
        const QByteArray out = m_pending.left(most);
        m_pending.remove(0, out.size());
        return out;
    }

private:
    // Made once: the server sends as fast as the connection takes it.
    static const QByteArray& rows() {
        static const QByteArray block = [] {
            QByteArray rows;
            for (int row = 1; rows.size() < (1 << 20); ++row) {
                rows += R"({"id":)" + QByteArray::number(row) +
                        R"(,"id_toko":7,"nama":"Kategori )" +
                        QByteArray::number(row * 7919 % 100003) + R"("},)";
            }
            return rows;
        }();
        return block;
    }

    QByteArray m_pending;
    QByteArray m_tail;
    qint64 m_total;
    qint64 m_made = 0;
};

// One request answered in one form. Writes only while the connection takes
// what it was given, so the server holds little whatever it sends.
class Exchange : public QObject {
public:
    Exchange(QTcpSocket* socket, QString form, QString target, qint64* sent)
        : QObject(socket),
          m_socket(socket),
          m_form(std::move(form)),
          m_sent(sent),
          m_body(
              target == QLatin1String("list")
                  ? QByteArray(R"({"success":true,"data":{"current_page":1,"last_page":1,"data":[)")
                  : QByteArray("\x89PNG\r\n\x1a\n"),
              target == QLatin1String("list") ? QByteArray(R"({"id":0,"nama":""}]}})")
                                              : QByteArray(),
              kPayload) {
        connect(socket, &QTcpSocket::readyRead, this, &Exchange::readRequest);
        connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
    }
    ~Exchange() override {
        if (m_zipping) {
            deflateEnd(&m_zip);
        }
    }

private:
    // As fast as a proxy on the same machine sends it: a few pieces ahead.
    static constexpr qsizetype kPiece = 1 << 20;
    static constexpr qsizetype kDrop = 8 * 1024;  // a dripped piece
    static constexpr qint64 kInFlight = 8 << 20;

    bool chunked() const { return m_form != QLatin1String("length") && m_form != "unsized"; }

    void readRequest() {
        m_request += m_socket->readAll();
        if (m_started || !m_request.contains("\r\n\r\n")) {
            return;
        }
        m_started = true;
        QByteArray head = "HTTP/1.1 200 OK\r\nContent-Type: application/json\r\n";
        if (m_form == QLatin1String("length")) {
            head += "Content-Length: " + QByteArray::number(kPayload) + "\r\n";
        } else if (m_form == QLatin1String("unsized")) {
            head += "Connection: close\r\n";
        } else {
            head += "Transfer-Encoding: chunked\r\n";
        }
        if (m_form == QLatin1String("gzip")) {
            head += "Content-Encoding: gzip\r\n";
            std::memset(&m_zip, 0, sizeof m_zip);
            m_zipping = deflateInit2(&m_zip, 1, Z_DEFLATED, 15 + 16, 8, Z_DEFAULT_STRATEGY) == Z_OK;
        }
        m_socket->write(head + "\r\n");
        if (m_form == QLatin1String("dripped")) {
            auto* drip = new QTimer(this);
            drip->setInterval(2);
            connect(drip, &QTimer::timeout, this, [this] { send(kDrop); });
            drip->start();
        } else {
            connect(m_socket, &QTcpSocket::bytesWritten, this, &Exchange::pump);
            pump();
        }
    }

    void pump() {
        while (!m_done && m_socket->bytesToWrite() < kInFlight &&
               m_socket->state() == QAbstractSocket::ConnectedState) {
            send(kPiece);
        }
    }

    void send(qsizetype size) {
        if (m_done || m_socket->state() != QAbstractSocket::ConnectedState) {
            return;
        }
        QByteArray piece = m_body.next(size);
        *m_sent += piece.size();
        const bool last = m_body.atEnd();
        if (m_zipping) {
            piece = deflated(piece, last);
        }
        if (chunked()) {
            if (!piece.isEmpty()) {
                m_socket->write(QByteArray::number(piece.size(), 16) + "\r\n" + piece + "\r\n");
            }
            if (last) {
                m_socket->write("0\r\n\r\n");
            }
        } else {
            m_socket->write(piece);
        }
        if (last) {
            m_done = true;
            if (m_form == QLatin1String("unsized")) {
                m_socket->disconnectFromHost();
            }
        }
    }

    QByteArray deflated(const QByteArray& piece, bool last) {
        QByteArray out;
        m_zip.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(piece.constData()));
        m_zip.avail_in = uInt(piece.size());
        char buffer[16384];
        do {
            m_zip.next_out = reinterpret_cast<Bytef*>(buffer);
            m_zip.avail_out = sizeof buffer;
            deflate(&m_zip, last ? Z_FINISH : Z_SYNC_FLUSH);
            out.append(buffer, qsizetype(sizeof buffer - m_zip.avail_out));
        } while (m_zip.avail_out == 0);
        return out;
    }

    QTcpSocket* m_socket;
    QString m_form;
    qint64* m_sent;
    Body m_body;
    QByteArray m_request;
    bool m_started = false;
    bool m_done = false;
    bool m_zipping = false;
    z_stream m_zip;
};

// Answers every request in one form; counts the body's bytes handed to the
// connections (decompressed).
class FormServer : public QObject {
public:
    FormServer(QString form, QString target) {
        connect(&m_server, &QTcpServer::newConnection, this, [this, form, target] {
            while (QTcpSocket* socket = m_server.nextPendingConnection()) {
                ++m_connections;
                new Exchange(socket, form, target, &m_sent);
            }
        });
        m_server.listen(QHostAddress::LocalHost);
    }
    QString rootUrl() const {
        return QStringLiteral("http://127.0.0.1:%1/").arg(m_server.serverPort());
    }
    bool listening() const { return m_server.isListening(); }
    int connections() const { return m_connections; }
    qint64 sent() const { return m_sent; }

private:
    QTcpServer m_server;
    int m_connections = 0;
    qint64 m_sent = 0;
};

}  // namespace

// The child: signed in against the local backend, with the list screen and
// the image loader used once before (their fonts, plugins and caches made),
// then one load from the form server, measured.
class ReplyMemoryChild : public AppTest {
    Q_OBJECT

private slots:
    void initTestCase() {
        QCOMPARE(Api::maxReplyBytes(), kBound);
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
        QTimer busy;
        busy.setInterval(10);
        connect(&busy, &QTimer::timeout, this, [] { QThread::msleep(200); });
        busy.start();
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
        qInfo("peak resident memory grew by %.1f MB over the load (bound %lld MB, margin %lld MB)",
              double(grown) / (1 << 20), kBound >> 20, kMargin >> 20);
        QVERIFY2(grown <= kBound + kMargin,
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

    void pastTheBoundCostsTheBoundAtMost_data() {
        QTest::addColumn<QString>("form");
        QTest::addColumn<QString>("target");
        for (const QString& target : kTargets) {
            for (const QString& form : kForms) {
                QTest::addRow("%s, %s", qPrintable(target), qPrintable(form)) << form << target;
            }
        }
    }
    void pastTheBoundCostsTheBoundAtMost() {
        QFETCH(QString, form);
        QFETCH(QString, target);
        FormServer server(form, target);
        QVERIFY(server.listening());

        QProcess child;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(kChildForm, form);
        env.insert(kChildTarget, target);
        env.insert(kChildServer, server.rootUrl());
        env.insert("SORVINA_MAX_REPLY_MB", "1");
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
