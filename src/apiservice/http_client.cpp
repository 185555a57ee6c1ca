/*
 * Sends the program's HTTP requests through one shared network access manager, made on first use
 * as a child of the application object, and turns each finished reply into an HttpReply holding
 * either a status and body or an error text. get and postMultipart build the request with
 * makeRequest, which sets the raw headers, the idle transfer timeout and the redirect policy. They
 * may arm a total deadline, then hand the reply to finish, which awaits its end and releases it.
 * The idle timeout is read when each request is made, so setIdleTimeout affects only requests
 * started after it. cancelAll is registered as a post routine when the manager is first made, and
 * aborts unfinished replies at shutdown.
 */
#include "apiservice/http_client.h"

#include <qcoro/qcoronetworkreply.h>
#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QHttpMultiPart>
#include <QNetworkAccessManager>
#include <QNetworkRequest>
#include <QPointer>
#include <QTimer>

#include "apiservice/error_text.h"
#include "platform/delay.h"

namespace Http {
namespace {

// Also gives the seconds in the timed-out text: 30000 ms reads as 30.
std::chrono::milliseconds g_idleTimeout{30000};
// Used only through totalDeadline, which passes it through Delay::scaled.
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
        default:
            // Unlisted errors show their numeric code, e.g. "network error 99".
            return QStringLiteral("network error %1").arg(int(error));
    }
}

QNetworkRequest makeRequest(const QUrl& url, const HeaderList& headers, Fetch fetch) {
    QNetworkRequest request(url);
    for (const auto& [name, value] : headers) {
        request.setRawHeader(name, value);
    }
    // A stalled connection must not leave a modal loading dialog up for ever.
    request.setTransferTimeout(int(g_idleTimeout.count()));
    // Qt would otherwise follow a redirect to any host with the raw headers (the
    // bearer) and re-send a form (passwords, the client secret) on 307/308.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                         fetch == Fetch::PublicImage ? QNetworkRequest::NoLessSafeRedirectPolicy
                                                     : QNetworkRequest::SameOriginRedirectPolicy);
    return request;
}

// Aborts the reply at the total deadline, counted from now, or from the end of
// its upload so that a photo on a slow link still goes. The reply's headers
// arriving also end the upload as far as the deadline goes.
void armDeadline(QNetworkReply* reply, bool fromEndOfUpload) {
    // As a child of the reply, the timer is deleted with it and cannot fire once the reply is
    // gone.
    auto* timer = new QTimer(reply);
    timer->setSingleShot(true);
    timer->setInterval(totalDeadline());
    QObject::connect(timer, &QTimer::timeout, reply, [reply] { reply->abort(); });
    if (!fromEndOfUpload) {
        timer->start();
        return;
    }
    // Both the end of the upload and the arriving headers call this; the check keeps the second
    // call from restarting the count.
    const auto startOnce = [timer] {
        if (!timer->isActive()) {
            timer->start();
        }
    };
    QObject::connect(reply, &QNetworkReply::uploadProgress, timer,
                     [startOnce](qint64 sent, qint64 total) {
                         // A zero or unknown total never counts as done; only the signal reporting
                         // every byte sent starts the deadline.
                         if (total > 0 && sent >= total) {
                             startOnce();
                         }
                     });
    QObject::connect(reply, &QNetworkReply::metaDataChanged, timer, startOnce);
}

QCoro::Task<HttpReply> finish(QNetworkReply* rawReply) {
    // The deleter runs on every return path and deletes the reply through the event loop rather
    // than at once.
    std::unique_ptr<QNetworkReply, void (*)(QNetworkReply*)> reply(
        rawReply, [](QNetworkReply* r) { r->deleteLater(); });
    if (!reply->isFinished()) {
        auto finishing = qCoro(reply.get()).waitForFinished();
        co_await std::move(finishing);
    }
    HttpReply result;
    const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    // Any reply with a status counts as an answer, so a 404 or 500 returns its status and body. An
    // abort or a closed connection is reported as a failure even if headers had arrived.
    if (status.isValid() && reply->error() != QNetworkReply::OperationCanceledError &&
        reply->error() != QNetworkReply::RemoteHostClosedError) {
        result.status = status.toInt();
        result.body = reply->readAll();
        co_return result;
    }
    // An abort, whether from the total deadline or from cancelAll, and a transfer timeout both
    // read as timed out.
    if (reply->error() == QNetworkReply::OperationCanceledError ||
        reply->error() == QNetworkReply::TimeoutError) {
        result.errorText = ErrorText::timedOut(int(g_idleTimeout.count() / 1000));
    } else {
        result.errorText = ErrorText::connection(describeNetworkError(reply->error()));
    }
    co_return result;
}

// The QPointer turns null if the manager is destroyed with the application; manager() then makes a
// new one, and cancelAll returns without doing anything.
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
    // Replies are children of the manager that made them, so this finds every reply it still
    // holds.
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

std::chrono::milliseconds totalDeadline() {
    return Delay::scaled(kTotalDeadline);
}

QByteArray encodeQuery(const QList<QPair<QString, QString>>& items) {
    QByteArray out;
    for (const auto& [key, value] : items) {
        if (!out.isEmpty()) {
            out += '&';
        }
        // Keys and values are encoded separately, so '=' or '&' inside them cannot split a pair:
        // {"a b","x&y"} gives a%20b=x%26y. An empty list gives an empty array.
        out += QUrl::toPercentEncoding(key) + '=' + QUrl::toPercentEncoding(value);
    }
    return out;
}

QCoro::Task<HttpReply> get(QUrl url, HeaderList headers, Fetch fetch) {
    QNetworkReply* reply = manager().get(makeRequest(url, headers, fetch));
    // Only API calls get the total deadline; other fetches are bounded by the idle timeout alone.
    if (fetch == Fetch::Api) {
        armDeadline(reply, false);
    }
    return finish(reply);
}

QCoro::Task<HttpReply> postMultipart(QUrl url, HeaderList headers, QList<FormField> fields) {
    // Freed by hand if a file cannot be opened; otherwise it is owned by the reply from the
    // setParent call onward.
    auto* multipart = new QHttpMultiPart(QHttpMultiPart::FormDataType);
    for (const FormField& field : fields) {
        QHttpPart part;
        QByteArray disposition = "form-data; name=\"" + field.name.toUtf8() + '"';
        if (field.kind == FormField::Kind::Text) {
            part.setHeader(QNetworkRequest::ContentDispositionHeader, disposition);
            part.setBody(field.text.toUtf8());
        } else {
            // A Bytes field sends its bytes as they are. A FilePath field replaces them with the
            // file's contents and takes the file's own name when none is given.
            QByteArray bytes = field.bytes;
            QString fileName = field.fileName;
            if (field.kind == FormField::Kind::FilePath) {
                QFile file(field.text);
                if (fileName.isEmpty()) {
                    fileName = QFileInfo(field.text).fileName();
                }
                if (!file.open(QIODevice::ReadOnly)) {
                    delete multipart;
                    HttpReply failed;
                    failed.errorText = ErrorText::unreadableFile(fileName);
                    co_return failed;
                }
                bytes = file.readAll();
            }
            // Quotes are encoded and line breaks dropped so the name cannot end the quoted value
            // or start a new header line: a"b.png becomes a%22b.png.
            QByteArray safeName =
                fileName.toUtf8().replace('"', "%22").replace('\r', "").replace('\n', "");
            disposition += "; filename=\"" + safeName + '"';
            part.setHeader(QNetworkRequest::ContentDispositionHeader, disposition);
            part.setHeader(QNetworkRequest::ContentTypeHeader, "application/octet-stream");
            part.setBody(bytes);
        }
        multipart->append(part);
    }
    QNetworkRequest request = makeRequest(url, headers, Fetch::Api);
    QNetworkReply* reply = manager().post(request, multipart);
    // The body is read while it uploads, so it must live as long as the reply.
    multipart->setParent(reply);
    // The deadline counts from the end of the upload, so a large photo on a slow link is not cut
    // off.
    armDeadline(reply, true);
    auto finishing = finish(reply);
    co_return co_await std::move(finishing);
}

}  // namespace Http
