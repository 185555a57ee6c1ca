#include "apiservice/http_client.h"

#include <qcoro/qcorosignal.h>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QIODevice>
#include <QNetworkAccessManager>
#include <QNetworkProxy>
#include <QNetworkRequest>
#include <QPointer>
#include <QRandomGenerator>
#include <QTimer>

#include <cstring>
#include <memory>
#include <optional>

#include "apiservice/api.h"
#include "apiservice/error_text.h"
#include "apiservice/reply_bound.h"
#include "platform/delay.h"

namespace Http {
namespace {

std::chrono::milliseconds g_idleTimeout{30000};
std::chrono::milliseconds g_connectTimeout{15000};
constexpr std::chrono::milliseconds kTotalDeadline{60000};

QString describeNetworkError(QNetworkReply::NetworkError error) {
    switch (error) {
        case QNetworkReply::ConnectionRefusedError:
            return QStringLiteral("connection refused");
        case QNetworkReply::RemoteHostClosedError:
            return QStringLiteral("connection closed by the server");
        case QNetworkReply::HostNotFoundError:
            return QStringLiteral("host not found");
        case QNetworkReply::SslHandshakeFailedError:
            return QStringLiteral("secure connection failed");
        case QNetworkReply::TemporaryNetworkFailureError:
        case QNetworkReply::NetworkSessionFailedError:
            return QStringLiteral("network unavailable");
        case QNetworkReply::ProxyConnectionRefusedError:
        case QNetworkReply::ProxyConnectionClosedError:
        case QNetworkReply::ProxyNotFoundError:
        case QNetworkReply::ProxyTimeoutError:
            return QStringLiteral("proxy failed");
        case QNetworkReply::ProtocolFailure:
            return QStringLiteral("broken reply");
        case QNetworkReply::ContentReSendError:
            return QStringLiteral("connection closed before the reply");
        default:
            return QStringLiteral("network error %1").arg(int(error));
    }
}

// A request body the network layer can read once only. Qt 6.4's HTTP/1 layer
// sends a request again, whatever its method, when its connection closes before
// any reply byte: a posting the server recorded would be recorded twice. A body
// that cannot be rewound makes it end the request with ContentReSendError
// instead. Redirects of such a body are followed here (postMultipart), not by
// Qt, which may post it twice to the first address when it follows a 307.
class ReadOnceBody : public QIODevice {
public:
    explicit ReadOnceBody(QByteArray bytes, QObject* parent)
        : QIODevice(parent), m_bytes(std::move(bytes)) {
        open(QIODevice::ReadOnly | QIODevice::Unbuffered);
    }
    bool isSequential() const override { return true; }
    bool reset() override { return false; }
    qint64 bytesAvailable() const override {
        return m_bytes.size() - m_at + QIODevice::bytesAvailable();
    }

protected:
    qint64 readData(char* data, qint64 maxSize) override {
        const qint64 count = qMin(maxSize, m_bytes.size() - m_at);
        if (count <= 0) {
            return -1;
        }
        std::memcpy(data, m_bytes.constData() + m_at, size_t(count));
        m_at += count;
        return count;
    }
    qint64 writeData(const char*, qint64) override { return -1; }

private:
    QByteArray m_bytes;
    qint64 m_at = 0;
};

// A multipart form as the backend reads it: each field a part, files as
// application/octet-stream under their names. Empty when a file cannot be read
// (its name in `unreadable`).
QByteArray formBytes(const QList<FormField>& fields, const QByteArray& boundary,
                     QString* unreadable) {
    QByteArray body;
    for (const FormField& field : fields) {
        QByteArray disposition = "form-data; name=\"" + field.name.toUtf8() + '"';
        QByteArray partHeaders;
        QByteArray bytes;
        if (field.kind == FormField::Kind::Text) {
            bytes = field.text.toUtf8();
        } else {
            bytes = field.bytes;
            QString fileName = field.fileName;
            if (field.kind == FormField::Kind::FilePath) {
                QFile file(field.text);
                if (fileName.isEmpty()) {
                    fileName = QFileInfo(field.text).fileName();
                }
                if (!file.open(QIODevice::ReadOnly)) {
                    *unreadable = fileName;
                    return {};
                }
                bytes = file.readAll();
            }
            const QByteArray safeName =
                fileName.toUtf8().replace('"', "%22").replace('\r', "").replace('\n', "");
            disposition += "; filename=\"" + safeName + '"';
            partHeaders = "Content-Type: application/octet-stream\r\n";
        }
        body += "--" + boundary + "\r\nContent-Disposition: " + disposition + "\r\n" + partHeaders +
                "\r\n" + bytes + "\r\n";
    }
    body += "--" + boundary + "--\r\n";
    return body;
}

QByteArray newBoundary() {
    QByteArray random(24, Qt::Uninitialized);
    QRandomGenerator::global()->generate(random.begin(), random.end());
    return "boundary_.oOo._" + random.toBase64();
}

QNetworkRequest makeRequest(const QUrl& url, const HeaderList& headers, Fetch fetch) {
    QNetworkRequest request(url);
    for (const auto& [name, value] : headers) {
        request.setRawHeader(name, value);
    }
    // Qt would otherwise follow a redirect to any host with the raw headers (the
    // bearer) and re-send a form (passwords, the client secret) on 307/308.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                         fetch == Fetch::PublicImage ? QNetworkRequest::NoLessSafeRedirectPolicy
                                                     : QNetworkRequest::SameOriginRedirectPolicy);
    // Compressed bodies are decompressed as the reader takes them, not by Qt.
    acceptEncodings(request);
    return request;
}

// Aborts the reply at the total deadline, counted from the moment the request
// has left: a request waiting for one of the host's few connections (a search
// per keystroke against a slow server) waits on the client, not on the server.
// With `uploadBytes`, counted from the end of that upload, so that a photo on a
// slow link still goes (Qt knows no total of a body read once: it reports the
// bytes sent so far as the total). The reply's headers arriving start it too,
// whatever went before; a redirect followed starts it afresh.
void armDeadline(QNetworkReply* reply, std::optional<qint64> uploadBytes) {
    auto* timer = new QTimer(reply);
    timer->setSingleShot(true);
    // A coarse timer may fire up to a twentieth early: a reply that comes just
    // before the deadline must not be given up.
    timer->setTimerType(Qt::PreciseTimer);
    timer->setInterval(totalDeadline());
    QObject::connect(timer, &QTimer::timeout, reply, [reply] { reply->abort(); });
    const auto startOnce = [timer] {
        if (!timer->isActive()) {
            timer->start();
        }
    };
    if (uploadBytes) {
        QObject::connect(reply, &QNetworkReply::uploadProgress, timer,
                         [startOnce, total = *uploadBytes](qint64 sent, qint64) {
                             if (sent >= total) {
                                 startOnce();
                             }
                         });
    } else {
        QObject::connect(reply, &QNetworkReply::requestSent, timer, startOnce);
    }
    QObject::connect(reply, &QNetworkReply::metaDataChanged, timer, startOnce);
    // A redirect Qt follows is a request of its own to the server, with its
    // own deadline.
    QObject::connect(reply, &QNetworkReply::redirected, timer, [timer] { timer->start(); });
}

}  // namespace

// Qt's own transfer timeout counts from when the request was queued, so a
// request waiting for one of the host's few connections (behind a search per
// key against a slow server) would be given up before it left.
void abortWhenIdle(QNetworkReply* reply) {
    auto* idle = new QTimer(reply);
    idle->setSingleShot(true);
    idle->setInterval(g_idleTimeout);
    QObject::connect(idle, &QTimer::timeout, reply, [reply] { reply->abort(); });
    const auto moved = [idle] { idle->start(); };
    QObject::connect(reply, &QNetworkReply::requestSent, idle, moved);
    QObject::connect(reply, &QNetworkReply::uploadProgress, idle, moved);
    QObject::connect(reply, &QNetworkReply::metaDataChanged, idle, moved);
    QObject::connect(reply, &QNetworkReply::downloadProgress, idle, moved);
    QObject::connect(reply, &QNetworkReply::redirected, idle, moved);
}

namespace {

// What the network thread has told of a request so far. It tells in order, so
// by the reply's end every byte written has been told.
class SendWatch : public QObject {
public:
    explicit SendWatch(QNetworkReply* reply) : QObject(reply) {
        const auto written = [this] { sent = true; };
        connect(reply, &QNetworkReply::requestSent, this, written);
        connect(reply, &QNetworkReply::metaDataChanged, this, written);
        connect(reply, &QNetworkReply::uploadProgress, this,
                [this](qint64 bytes, qint64) { sent = sent || bytes > 0; });
    }
    bool sent = false;  // some of the request was written
    // Given up by the connect bound, its connection never made: nothing of it
    // reached the server.
    bool connectTimedOut = false;
};

// The origins (through the proxy in force) whose connection the bound gave
// up, and until when. Qt goes on making such a connection until the system
// gives it up (about two minutes) and queues later requests on it without
// telling them it connects: meanwhile those are bounded from their start.
QHash<QString, QDeadlineTimer>& hangingOrigins() {
    static QHash<QString, QDeadlineTimer> origins;
    return origins;
}

QString connectionOf(const QUrl& url) {
    QString key = url.adjusted(QUrl::RemovePath | QUrl::RemoveQuery | QUrl::RemoveFragment |
                               QUrl::RemoveUserInfo)
                      .toString();
    const QNetworkProxy proxy = manager().proxy();
    if (proxy.type() != QNetworkProxy::NoProxy && proxy.type() != QNetworkProxy::DefaultProxy) {
        key += QStringLiteral(" via %1:%2").arg(proxy.hostName()).arg(proxy.port());
    }
    return key;
}

bool hanging(const QString& connection) {
    const auto it = hangingOrigins().constFind(connection);
    return it != hangingOrigins().constEnd() && !it->hasExpired();
}

// Ends the request when its connection is not made within connectTimeout(),
// counted from when that connection starts (again for each new attempt), or
// from the request's start while its origin's connection hangs.
void boundConnecting(QNetworkReply* reply, SendWatch* watch) {
    auto* timer = new QTimer(watch);
    timer->setSingleShot(true);
    timer->setInterval(g_connectTimeout);
    const QString connection = connectionOf(reply->url());
    QObject::connect(timer, &QTimer::timeout, reply, [reply, watch, connection] {
        // What the network thread told of this request before the bound ran
        // out is heard first: a connection made just then is not given up.
        QCoreApplication::sendPostedEvents(reply, QEvent::MetaCall);
        if (watch->sent) {
            return;
        }
        hangingOrigins().insert(connection, QDeadlineTimer(std::chrono::minutes(3)));
        watch->connectTimedOut = true;
        reply->abort();
    });
    if (hanging(connection)) {
        timer->start();
    }
    QObject::connect(reply, &QNetworkReply::socketStartedConnecting, timer,
                     [timer] { timer->start(); });
    const auto connected = [timer] { timer->stop(); };
#if QT_CONFIG(ssl)
    QObject::connect(reply, &QNetworkReply::encrypted, timer, connected);
#endif
    QObject::connect(reply, &QNetworkReply::requestSent, timer, connected);
    QObject::connect(reply, &QNetworkReply::metaDataChanged, timer, connected);
    QObject::connect(reply, &QNetworkReply::uploadProgress, timer,
                     [connected](qint64 bytes, qint64) {
                         if (bytes > 0) {
                             connected();
                         }
                     });
}

// Watches a request as it goes: what was written, and the connect bound.
SendWatch* watchSending(QNetworkReply* reply) {
    auto* watch = new SendWatch(reply);
    boundConnecting(reply, watch);
    return watch;
}

// An error of a request none of which was written, that no byte of it can
// have caused: the address or the route failed, or the connection or its
// secure channel was refused. Any other error may have come after the server
// read it.
bool neverReached(QNetworkReply::NetworkError error, bool sent) {
    if (sent) {
        return false;
    }
    switch (error) {
        case QNetworkReply::ConnectionRefusedError:
        case QNetworkReply::HostNotFoundError:
        case QNetworkReply::UnknownNetworkError:  // no route to the host, among others
        case QNetworkReply::SslHandshakeFailedError:
        case QNetworkReply::TemporaryNetworkFailureError:
        case QNetworkReply::NetworkSessionFailedError:
        case QNetworkReply::ProxyConnectionRefusedError:
        case QNetworkReply::ProxyNotFoundError:
        case QNetworkReply::ProxyAuthenticationRequiredError:
        // Qt's own connect bound (its socket's): it ends a request whose
        // connection ours never saw start, as Qt may tell that start to
        // another request waiting for the same server.
        case QNetworkReply::TimeoutError:
            return true;
        default:
            return false;
    }
}

// What came of one request; `redirect` is the same-origin address of a
// 307/308 that a body read once could not follow by itself.
struct Received {
    HttpReply reply;
    std::optional<QUrl> redirect;
};

bool sameOrigin(const QUrl& a, const QUrl& b) {
    const auto defaultPort = [](const QUrl& url) {
        return url.scheme() == QLatin1String("https") ? 443 : 80;
    };
    return a.scheme() == b.scheme() && a.host() == b.host() &&
           a.port(defaultPort(a)) == b.port(defaultPort(b));
}

QCoro::Task<Received> receive(QNetworkReply* rawReply, ReplyReader* reader, SendWatch* watch) {
    std::unique_ptr<QNetworkReply, void (*)(QNetworkReply*)> reply(
        rawReply, [](QNetworkReply* r) { r->deleteLater(); });
    if (!reader->hasEnded()) {
        auto ending = qCoro(reader, &ReplyReader::ended);
        co_await std::move(ending);
    }
    Received received;
    HttpReply& result = received.reply;
    if (reader->cause() == ReplyReader::Cause::SinkFailed) {
        result.errorText = ErrorText::unsaved();
        co_return received;
    }
    if (reader->cause() == ReplyReader::Cause::TooLarge) {
        // Whatever the server made of the request, its answer was not read.
        result.unanswered = true;
        result.errorText = ErrorText::tooLarge(int(Api::maxReplyBytes() >> 20));
        co_return received;
    }
    const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    if (status.isValid() && reader->whole()) {
        result.status = status.toInt();
        result.body = reader->takeBody();
        if (reply->error() == QNetworkReply::ContentReSendError &&
            (result.status == 307 || result.status == 308)) {
            const QUrl target =
                reply->url().resolved(QUrl::fromEncoded(reply->rawHeader("Location")));
            if (target.isValid() && sameOrigin(target, reply->url())) {
                received.redirect = target;
            }
        }
        co_return received;
    }
    // No whole answer. A status that came before the body broke off says only
    // that the request was read: what came of it is unknown, as when no answer
    // came at all.
    if (watch->connectTimedOut && !watch->sent) {
        // A connection never made carried nothing: a failure to try again.
        result.unsent = true;
        result.errorText = ErrorText::connectTimedOut(int((g_connectTimeout.count() + 999) / 1000));
    } else if (neverReached(reply->error(), watch->sent)) {
        result.unsent = true;
        result.errorText = ErrorText::connection(describeNetworkError(reply->error()));
    } else if (reader->cause() == ReplyReader::Cause::Undecodable) {
        result.unanswered = true;
        result.errorText = ErrorText::undecodable();
    } else if (reader->cause() == ReplyReader::Cause::Short) {
        result.unanswered = true;
        result.errorText =
            ErrorText::connection(describeNetworkError(QNetworkReply::RemoteHostClosedError));
    } else if (reply->error() == QNetworkReply::OperationCanceledError ||
               reply->error() == QNetworkReply::TimeoutError) {
        result.unanswered = true;
        result.errorText = ErrorText::timedOut(int(g_idleTimeout.count() / 1000));
    } else {
        result.unanswered = true;
        result.errorText = ErrorText::connection(describeNetworkError(reply->error()));
    }
    co_return received;
}

QCoro::Task<HttpReply> finish(QNetworkReply* rawReply, ReplyReader* reader, SendWatch* watch) {
    auto receiving = receive(rawReply, reader, watch);
    const Received received = co_await std::move(receiving);
    co_return received.reply;
}

QPointer<QNetworkAccessManager>& theManager() {
    static QPointer<QNetworkAccessManager> instance;
    return instance;
}

}  // namespace

QNetworkAccessManager& manager() {
    QPointer<QNetworkAccessManager>& instance = theManager();
    if (!instance) {
        instance = new QNetworkAccessManager(QCoreApplication::instance());
        // Replies still on their way when the program ends are cancelled first:
        // deleting them unfinished would leave their requests waiting forever.
        qAddPostRoutine(cancelAll);
    }
    return *instance;
}

void cancelAll() {
    if (!theManager()) {
        return;
    }
    const QList<QNetworkReply*> replies = theManager()->findChildren<QNetworkReply*>();
    for (QNetworkReply* reply : replies) {
        if (!reply->isFinished()) {
            reply->abort();
        }
    }
    // A cancelled reply reports its end through queued calls: deliver them now,
    // there may be no event loop left to do it.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::MetaCall);
}

void setIdleTimeout(std::chrono::milliseconds timeout) {
    g_idleTimeout = timeout;
}
std::chrono::milliseconds idleTimeout() {
    return g_idleTimeout;
}

void setConnectTimeout(std::chrono::milliseconds timeout) {
    g_connectTimeout = timeout;
}
std::chrono::milliseconds connectTimeout() {
    return g_connectTimeout;
}

std::chrono::milliseconds totalDeadline() {
    return Delay::scaled(kTotalDeadline);
}

QByteArray encodeQuery(const QList<QPair<QString, QString>>& items) {
    QByteArray out;
    for (const auto& [key, value] : items) {
        if (!out.isEmpty()) {
            out += '&';
        }
        out += QUrl::toPercentEncoding(key) + '=' + QUrl::toPercentEncoding(value);
    }
    return out;
}

QCoro::Task<HttpReply> get(QUrl url, HeaderList headers, Fetch fetch) {
    QNetworkReply* reply = manager().get(makeRequest(url, headers, fetch));
    SendWatch* watch = watchSending(reply);
    abortWhenIdle(reply);
    if (fetch == Fetch::Api) {
        armDeadline(reply, std::nullopt);
    }
    // An answer or an image past the bound is no answer this program reads.
    ReplyReader* reader = boundReplySize(reply);
    return finish(reply, reader, watch);
}

QCoro::Task<HttpReply> save(QUrl url, HeaderList headers, QIODevice* sink) {
    QNetworkReply* reply = manager().get(makeRequest(url, headers, Fetch::Api));
    SendWatch* watch = watchSending(reply);
    abortWhenIdle(reply);
    // Saved whole, whatever its size, but never held whole.
    ReplyReader* reader = streamInto(reply, sink);
    return finish(reply, reader, watch);
}

QCoro::Task<HttpReply> postMultipart(QUrl url, HeaderList headers, QList<FormField> fields) {
    const QByteArray boundary = newBoundary();
    QString unreadable;
    const QByteArray body = formBytes(fields, boundary, &unreadable);
    if (!unreadable.isEmpty()) {
        HttpReply failed;
        failed.errorText = ErrorText::unreadableFile(unreadable);
        failed.unsent = true;
        co_return failed;
    }
    QNetworkRequest request = makeRequest(url, headers, Fetch::Api);
    request.setHeader(QNetworkRequest::ContentTypeHeader,
                      QByteArray("multipart/form-data; boundary=\"" + boundary + '"'));
    request.setRawHeader("MIME-Version", "1.0");
    request.setHeader(QNetworkRequest::ContentLengthHeader, body.size());
    // Sent as it is read: a buffered copy is one Qt could send again.
    request.setAttribute(QNetworkRequest::DoNotBufferUploadDataAttribute, true);
    for (int redirects = 0;; ++redirects) {
        auto* device = new ReadOnceBody(body, nullptr);
        QNetworkReply* reply = manager().post(request, device);
        device->setParent(reply);
        SendWatch* watch = watchSending(reply);
        abortWhenIdle(reply);
        armDeadline(reply, body.size());
        ReplyReader* reader = boundReplySize(reply);
        auto receiving = receive(reply, reader, watch);
        const Received received = co_await std::move(receiving);
        // The server answered with where to post instead: the posting was not
        // taken, so it goes there once, as Qt would have sent it.
        if (!received.redirect || redirects >= request.maximumRedirectsAllowed()) {
            co_return received.reply;
        }
        request.setUrl(*received.redirect);
    }
}

}  // namespace Http
