// What the network layer does when a connection closes before any byte of the
// reply, against a bare TCP server in this test (Qt alone, no backend): a read
// is sent again and answered; a posting is never sent twice, it ends with an
// error whose outcome the program must settle. A same-origin 307 is still
// followed, once, and a drop after it is not resent either. A request that
// never reached a server (refused, no such host) failed and is not unanswered;
// a connection that is never made ends at the connect bound, which a request
// waiting for one of the host's connections is not charged.

#include <QScopeGuard>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>
#include <QTimer>
#include <memory>
#include <vector>

#include "apiservice/error_text.h"
#include "apiservice/http_client.h"
#include "client_support.h"

#include <QPointer>

using namespace TestSupport;

namespace {

// Reads each request whole (headers and a Content-Length body) and then, by the
// script, closes the connection without a byte, redirects, or answers.
class ScriptedServer : public QTcpServer {
public:
    enum class Step { Close, Redirect307, Answer, Hold };
    QList<Step> script;  // one step per request, in order; Answer once it runs out
    QList<QByteArray> requestLines;
    QList<QByteArray> bodies;

    ScriptedServer() {
        connect(this, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket* socket = nextPendingConnection()) {
                connect(socket, &QTcpSocket::readyRead, socket, [this, socket] { take(socket); });
                connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
            }
        });
    }
    QString address(const QString& path) const {
        return QStringLiteral("http://127.0.0.1:%1/%2").arg(serverPort()).arg(path);
    }
    // Answers every request held so far.
    void release() {
        for (const QPointer<QTcpSocket>& socket : std::exchange(m_held, {})) {
            if (socket) {
                answer(socket);
            }
        }
    }
    int held() const { return int(m_held.size()); }

private:
    QHash<QTcpSocket*, QByteArray> m_pending;
    QList<QPointer<QTcpSocket>> m_held;

    static void answer(QTcpSocket* socket) {
        static const QByteArray body = R"({"success":true,"data":"ok"})";
        socket->write("HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nContent-Length: " +
                      QByteArray::number(body.size()) + "\r\n\r\n" + body);
    }

    void take(QTcpSocket* socket) {
        QByteArray& buffer = m_pending[socket];
        buffer += socket->readAll();
        for (;;) {
            const qsizetype end = buffer.indexOf("\r\n\r\n");
            if (end < 0) {
                return;
            }
            qsizetype length = 0;
            for (const QByteArray& line : buffer.left(end).split('\n')) {
                if (line.toLower().startsWith("content-length:")) {
                    length = line.mid(15).trimmed().toLongLong();
                }
            }
            if (buffer.size() < end + 4 + length) {
                return;
            }
            requestLines.append(buffer.left(buffer.indexOf("\r\n")));
            bodies.append(buffer.mid(end + 4, length));
            buffer.remove(0, end + 4 + length);
            const Step step = script.isEmpty() ? Step::Answer : script.takeFirst();
            if (step == Step::Close) {
                m_pending.remove(socket);
                socket->abort();
                return;
            }
            if (step == Step::Redirect307) {
                socket->write(
                    "HTTP/1.1 307 Temporary Redirect\r\nLocation: /moved\r\n"
                    "Content-Length: 0\r\n\r\n");
                continue;
            }
            if (step == Step::Hold) {
                m_held.append(socket);
                continue;
            }
            answer(socket);
        }
    }
};

using Step = ScriptedServer::Step;

}  // namespace

Q_DECLARE_METATYPE(ScriptedServer::Step)

class TestRequestResend : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { prepareClient(); }

    void closedBeforeReply_data() {
        QTest::addColumn<QString>("method");  // "get", "post", "upload" (a form with a file)
        QTest::addColumn<QList<Step>>("script");
        QTest::addColumn<QStringList>("requestLines");  // what the server received, in order
        QTest::addColumn<bool>("answered");

        const QList<Step> closed{Step::Close};
        QTest::newRow("read resent")
            << "get" << closed << QStringList{"GET /read", "GET /read"} << true;
        QTest::newRow("posting not resent")
            << "post" << closed << QStringList{"POST /write"} << false;
        QTest::newRow("upload not resent")
            << "upload" << closed << QStringList{"POST /write"} << false;
        QTest::newRow("posting answered")
            << "post" << QList<Step>{} << QStringList{"POST /write"} << true;
        QTest::newRow("upload answered")
            << "upload" << QList<Step>{} << QStringList{"POST /write"} << true;
        QTest::newRow("posting redirected") << "post" << QList<Step>{Step::Redirect307}
                                            << QStringList{"POST /write", "POST /moved"} << true;
        QTest::newRow("posting redirected, then closed")
            << "upload" << QList<Step>{Step::Redirect307, Step::Close}
            << QStringList{"POST /write", "POST /moved"} << false;
    }
    void closedBeforeReply() {
        QFETCH(QString, method);
        QFETCH(QList<Step>, script);
        QFETCH(QStringList, requestLines);
        QFETCH(bool, answered);
        ScriptedServer server;
        QVERIFY(server.listen(QHostAddress::LocalHost));
        server.script = script;

        // A photo of a few megabytes: more than one write of the connection.
        const QByteArray photo(3 * 1024 * 1024 + 7, 'p');
        QList<FormField> fields{{FormField::Kind::Text, "id_toko", "7", {}, {}},
                                {FormField::Kind::Text, "nama", "Kopi \"Tubruk\"", {}, {}}};
        if (method == "upload") {
            fields.append({FormField::Kind::FileBytes, "photo", {}, photo, "kopi.png"});
        }
        const HttpReply reply =
            method == "get" ? wait(Http::get(QUrl(server.address("read")), {}))
                            : wait(Http::postMultipart(QUrl(server.address("write")), {}, fields));

        // The request has ended: a resend would have reached the server by now.
        QStringList received;
        for (const QByteArray& line : server.requestLines) {
            received << QString::fromLatin1(line.left(line.lastIndexOf(' ')));
        }
        QCOMPARE(received, requestLines);
        QCOMPARE(reply.hasReply(), answered);
        // No answer is the transport's verdict, whatever its text says.
        QCOMPARE(reply.unanswered, !answered);
        if (answered) {
            QCOMPARE(reply.status, 200);
            QCOMPARE(reply.body, QByteArray(R"({"success":true,"data":"ok"})"));
        } else {
            QCOMPARE(reply.errorText,
                     ErrorText::connection(QStringLiteral("connection closed before the reply")));
        }
        if (method == "get") {
            return;
        }
        // Every body sent, the first and a redirected one, is the whole form.
        for (const QByteArray& body : server.bodies) {
            QVERIFY(body.startsWith("--boundary_.oOo._"));
            QVERIFY(body.contains("Content-Disposition: form-data; name=\"id_toko\"\r\n\r\n7\r\n"));
            QVERIFY(body.contains("name=\"nama\"\r\n\r\nKopi \"Tubruk\"\r\n"));
            QCOMPARE(body.contains(photo), method == "upload");
            QVERIFY(body.endsWith("--\r\n"));
        }
    }

    // A request that never reached a server failed: the transport says so,
    // by the error and by nothing of it having been written, and it is not
    // unanswered.
    void neverReached_data() {
        QTest::addColumn<QString>("method");
        QTest::addColumn<QString>("address");
        QTest::addColumn<QString>("error");
        QTcpServer closed;
        QVERIFY(closed.listen(QHostAddress::LocalHost));
        const QString refused = QStringLiteral("http://127.0.0.1:%1/x").arg(closed.serverPort());
        closed.close();
        const QString unknown = QStringLiteral("http://sorvina-tak-ada.invalid/x");
        QTest::newRow("read, refused") << "get" << refused << "connection refused";
        QTest::newRow("posting, refused") << "post" << refused << "connection refused";
        QTest::newRow("read, no such host") << "get" << unknown << "host not found";
        QTest::newRow("posting, no such host") << "post" << unknown << "host not found";
    }
    void neverReached() {
        QFETCH(QString, method);
        QFETCH(QString, address);
        QFETCH(QString, error);
        const QList<FormField> fields{{FormField::Kind::Text, "id_toko", "7", {}, {}}};
        const HttpReply reply = method == "get"
                                    ? wait(Http::get(QUrl(address), {}))
                                    : wait(Http::postMultipart(QUrl(address), {}, fields));
        QVERIFY(!reply.hasReply());
        QVERIFY(reply.unsent);
        QVERIFY(!reply.unanswered);
        QCOMPARE(reply.errorText, ErrorText::connection(error));
    }

    // A connection the server never takes up (its queue of connections full)
    // ends at the connect bound rather than the system's two minutes. None of
    // the request was written: it failed, and may be sent again.
    void connectBound() {
#ifndef Q_OS_LINUX
        QSKIP("A full listen queue drops connections only on Linux");
#else
        QTcpServer full;
        full.setListenBacklogSize(0);
        QVERIFY(full.listen(QHostAddress::LocalHost));
        full.pauseAccepting();
        // The one connection the queue holds; the next is never taken up.
        QTcpSocket filler;
        filler.connectToHost(QHostAddress::LocalHost, full.serverPort());
        QTRY_COMPARE(filler.state(), QAbstractSocket::ConnectedState);
        const auto kept = Http::connectTimeout();
        Http::setConnectTimeout(std::chrono::milliseconds(300));
        const auto restore = qScopeGuard([kept] { Http::setConnectTimeout(kept); });
        const QList<FormField> fields{{FormField::Kind::Text, "id_toko", "7", {}, {}}};
        const HttpReply reply = wait(Http::postMultipart(
            QUrl(QStringLiteral("http://127.0.0.1:%1/write").arg(full.serverPort())), {}, fields));
        QVERIFY(!reply.hasReply());
        QVERIFY(!reply.unanswered);
        QVERIFY(reply.unsent);
        QCOMPARE(reply.errorText, ErrorText::connectTimedOut(1));
        // The next request waits on the connection Qt goes on making, which
        // tells it nothing: it is bounded from its start, not at the system's
        // two minutes.
        const HttpReply next = wait(Http::postMultipart(
            QUrl(QStringLiteral("http://127.0.0.1:%1/write").arg(full.serverPort())), {}, fields));
        QVERIFY(next.unsent);
        QCOMPARE(next.errorText, ErrorText::connectTimedOut(1));
#endif
    }

    // Requests queued behind the host's six connections wait for one as long as
    // it takes: the connect bound counts from their own connection's start.
    void waitingForAConnectionIsNotCharged() {
        ScriptedServer server;
        QVERIFY(server.listen(QHostAddress::LocalHost));
        server.script = QList<Step>(6, Step::Hold);
        const auto kept = Http::connectTimeout();
        Http::setConnectTimeout(std::chrono::milliseconds(200));
        const auto restore = qScopeGuard([kept] { Http::setConnectTimeout(kept); });
        std::vector<QCoro::Task<HttpReply>> requests;
        for (int i = 0; i < 8; ++i) {
            requests.push_back(
                Http::get(QUrl(server.address(QStringLiteral("read%1").arg(i))), {}));
        }
        QTRY_COMPARE(server.held(), 6);
        // Longer than the bound: the two queued ones are still waiting.
        bool past = false;
        QTimer::singleShot(Http::connectTimeout() * 3, [&past] { past = true; });
        QTRY_VERIFY(past);
        QCOMPARE(server.requestLines.size(), 6);
        server.release();
        for (auto& request : requests) {
            const HttpReply reply = wait(std::move(request));
            QCOMPARE(reply.status, 200);
        }
        QCOMPARE(server.requestLines.size(), 8);
    }
};

QTEST_MAIN(TestRequestResend)
#include "tst_request_resend.moc"
