// What the network layer does when a connection closes before any byte of the
// reply, against a bare TCP server in this test (Qt alone, no backend): a read
// is sent again and answered; a posting is never sent twice, it ends with an
// error whose outcome the program must settle. A same-origin 307 is still
// followed, once, and a drop after it is not resent either.

#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>

#include "apiservice/error_text.h"
#include "apiservice/http_client.h"
#include "client_support.h"

using namespace TestSupport;

namespace {

// Reads each request whole (headers and a Content-Length body) and then, by the
// script, closes the connection without a byte, redirects, or answers.
class ScriptedServer : public QTcpServer {
public:
    enum class Step { Close, Redirect307, Answer };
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

private:
    QHash<QTcpSocket*, QByteArray> m_pending;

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
            static const QByteArray body = R"({"success":true,"data":"ok"})";
            socket->write("HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nContent-Length: " +
                          QByteArray::number(body.size()) + "\r\n\r\n" + body);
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
};

QTEST_MAIN(TestRequestResend)
#include "tst_request_resend.moc"
