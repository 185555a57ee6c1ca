#include "apiservice/http_client.h"

#include <qcoro/qcoronetworkreply.h>
#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QHttpMultiPart>
#include <QNetworkAccessManager>
#include <QNetworkRequest>
#include <QPointer>

#include "apiservice/error_text.h"

namespace Http {
namespace {

std::chrono::milliseconds g_idleTimeout{30000};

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
            return QStringLiteral("network error %1").arg(int(error));
    }
}

QNetworkRequest makeRequest(const QUrl& url, const HeaderList& headers) {
    QNetworkRequest request(url);
    for (const auto& [name, value] : headers) {
        request.setRawHeader(name, value);
    }
    // A stalled connection must not leave a modal loading dialog up for ever.
    request.setTransferTimeout(int(g_idleTimeout.count()));
    return request;
}

QCoro::Task<HttpReply> finish(QNetworkReply* rawReply) {
    std::unique_ptr<QNetworkReply, void (*)(QNetworkReply*)> reply(
        rawReply, [](QNetworkReply* r) { r->deleteLater(); });
    if (!reply->isFinished()) {
        auto finishing = qCoro(reply.get()).waitForFinished();
        co_await std::move(finishing);
    }
    HttpReply result;
    const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    if (status.isValid() && reply->error() != QNetworkReply::OperationCanceledError &&
        reply->error() != QNetworkReply::RemoteHostClosedError) {
        result.status = status.toInt();
        result.body = reply->readAll();
        co_return result;
    }
    if (reply->error() == QNetworkReply::OperationCanceledError ||
        reply->error() == QNetworkReply::TimeoutError) {
        result.errorText = ErrorText::timedOut(int(g_idleTimeout.count() / 1000));
    } else {
        result.errorText = ErrorText::connection(describeNetworkError(reply->error()));
    }
    co_return result;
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

QCoro::Task<HttpReply> get(QUrl url, HeaderList headers) {
    return finish(manager().get(makeRequest(url, headers)));
}

QCoro::Task<HttpReply> postMultipart(QUrl url, HeaderList headers, QList<FormField> fields) {
    auto* multipart = new QHttpMultiPart(QHttpMultiPart::FormDataType);
    for (const FormField& field : fields) {
        QHttpPart part;
        QByteArray disposition = "form-data; name=\"" + field.name.toUtf8() + '"';
        if (field.kind == FormField::Kind::Text) {
            part.setHeader(QNetworkRequest::ContentDispositionHeader, disposition);
            part.setBody(field.text.toUtf8());
        } else {
            QByteArray bytes = field.bytes;
            QString fileName = field.fileName;
            if (field.kind == FormField::Kind::FilePath) {
                QFile file(field.text);
                fileName = QFileInfo(field.text).fileName();
                if (!file.open(QIODevice::ReadOnly)) {
                    delete multipart;
                    HttpReply failed;
                    failed.errorText = ErrorText::unreadableFile(fileName);
                    co_return failed;
                }
                bytes = file.readAll();
            }
            QByteArray safeName =
                fileName.toUtf8().replace('"', "%22").replace('\r', "").replace('\n', "");
            disposition += "; filename=\"" + safeName + '"';
            part.setHeader(QNetworkRequest::ContentDispositionHeader, disposition);
            part.setHeader(QNetworkRequest::ContentTypeHeader, "application/octet-stream");
            part.setBody(bytes);
        }
        multipart->append(part);
    }
    QNetworkRequest request = makeRequest(url, headers);
    QNetworkReply* reply = manager().post(request, multipart);
    multipart->setParent(reply);
    auto finishing = finish(reply);
    co_return co_await std::move(finishing);
}

}  // namespace Http
