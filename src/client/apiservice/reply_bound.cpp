#include "apiservice/reply_bound.h"

#include <QIODevice>
#include <QNetworkReply>
#include <QNetworkRequest>

#include <utility>

#include "apiservice/api.h"
#include "apiservice/inflater.h"

namespace Http {
namespace {

constexpr char kEncodings[] = "gzip, deflate";
// A body past this size is given its room at once (see deliver()).
constexpr qint64 kSmallBody = 1 << 20;
constexpr qint64 kLargeRoom = 64 << 20;

int statusOf(const QNetworkReply* reply) {
    return reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
}

// The error Qt gives a whole reply for its HTTP status.
QNetworkReply::NetworkError statusError(int status) {
    switch (status) {
        case 400:
        case 418:
            return QNetworkReply::ProtocolInvalidOperationError;
        case 401:
            return QNetworkReply::AuthenticationRequiredError;
        case 403:
            return QNetworkReply::ContentAccessDenied;
        case 404:
            return QNetworkReply::ContentNotFoundError;
        case 405:
            return QNetworkReply::ContentOperationNotPermittedError;
        case 407:
            return QNetworkReply::ProxyAuthenticationRequiredError;
        case 409:
            return QNetworkReply::ContentConflictError;
        case 410:
            return QNetworkReply::ContentGoneError;
        case 500:
            return QNetworkReply::InternalServerError;
        case 501:
            return QNetworkReply::OperationNotImplementedError;
        case 503:
            return QNetworkReply::ServiceUnavailableError;
        default:
            return status > 500    ? QNetworkReply::UnknownServerError
                   : status >= 400 ? QNetworkReply::UnknownContentError
                                   : QNetworkReply::NoError;
    }
}

// Whether a reply that finished with `error` came whole: the error says what
// its status said, or that a redirect was not followed, not that its bytes
// stopped coming or came wrong.
bool wholeWith(QNetworkReply::NetworkError error, int status) {
    if (error == QNetworkReply::NoError) {
        return true;
    }
    if (status < 300) {
        // A success, or no status at all, and an error all the same: a body
        // cut, damaged, or stopped.
        return false;
    }
    switch (error) {
        case QNetworkReply::ContentReSendError:  // a redirect or a challenge not sent again
        case QNetworkReply::InsecureRedirectError:
        case QNetworkReply::TooManyRedirectsError:
        case QNetworkReply::ProtocolUnknownError:  // a redirect to nowhere
            return true;
        default:
            return error == statusError(status);
    }
}

}  // namespace

void acceptEncodings(QNetworkRequest& request) {
    request.setRawHeader("Accept-Encoding", kEncodings);
}

ReplyReader::ReplyReader(QNetworkReply* reply, qint64 limit, QIODevice* sink)
    : QObject(reply), m_reply(reply), m_limit(limit), m_sink(sink) {
    reply->setReadBufferSize(sink ? kReadChunk : qMin(limit + 1, kReadChunk));
    connect(reply, &QNetworkReply::metaDataChanged, this, &ReplyReader::readHeaders);
    connect(reply, &QNetworkReply::readyRead, this, &ReplyReader::read);
    connect(reply, &QNetworkReply::errorOccurred, this, &ReplyReader::transferError);
    // Connected before anyone waits for the end: the last bytes are read
    // before it is told.
    connect(reply, &QNetworkReply::finished, this, &ReplyReader::finish);
}

ReplyReader::~ReplyReader() = default;

bool ReplyReader::whole() const {
    return m_ended && m_cause == Cause::None && m_reply->isFinished() &&
           wholeWith(m_reply->error(), statusOf(m_reply));
}

QByteArray ReplyReader::takeBody() {
    read();
    return std::exchange(m_body, QByteArray());
}

void ReplyReader::readHeaders() {
    // A compressed body declares its compressed length: the bytes delivered
    // are counted decompressed, so both are watched.
    if (m_sink || m_bodyStarted) {
        return;
    }
    const QVariant declared = m_reply->header(QNetworkRequest::ContentLengthHeader);
    if (declared.isValid() && declared.toLongLong() > m_limit) {
        breakOff(Cause::TooLarge);
    }
}

void ReplyReader::read() {
    while (m_cause == Cause::None && !m_ended && m_reply->bytesAvailable() > 0) {
        const QByteArray bytes = m_reply->read(kReadChunk);
        if (bytes.isEmpty()) {
            return;
        }
        m_received += bytes.size();
        if (m_sink && statusOf(m_reply) != 200) {
            continue;  // not the file: dropped
        }
        if (!m_bodyStarted) {
            m_bodyStarted = true;
            // Qt leaves a body to the reader when the request named the
            // encodings itself.
            if (!m_reply->request().rawHeader("Accept-Encoding").isEmpty()) {
                bool known = true;
                m_inflater = Inflater::forEncoding(m_reply->rawHeader("Content-Encoding"), &known);
                if (!known) {
                    breakOff(Cause::Undecodable);
                    return;
                }
            }
        }
        if (m_inflater) {
            const Inflater::Fed fed = m_inflater->feed(bytes, [this](const QByteArray& piece) {
                deliver(piece);
                return m_cause == Cause::None;
            });
            if (fed == Inflater::Fed::Damaged) {
                breakOff(Cause::Undecodable);
            }
        } else {
            deliver(bytes);
        }
    }
}

void ReplyReader::deliver(const QByteArray& bytes) {
    if (m_sink) {
        if (m_sink->write(bytes) != bytes.size()) {
            breakOff(Cause::SinkFailed);
        }
    } else if (m_body.size() + bytes.size() > m_limit) {
        m_body.clear();
        breakOff(Cause::TooLarge);
    } else {
        const qint64 needed = m_body.size() + bytes.size();
        if (needed > m_body.capacity() && needed > kSmallBody) {
            // Grown copy by copy, a large body would leave each smaller copy
            // behind in the heap, resident (the heap keeps what it freed): the
            // body's size again. Its room comes at once instead, as its
            // declared length or up to the bound: one block the system maps,
            // whose pages are touched only as bytes come.
            const QVariant declared = m_reply->header(QNetworkRequest::ContentLengthHeader);
            const qint64 room = !m_inflater && declared.isValid() && declared.toLongLong() >= needed
                                    ? declared.toLongLong()
                                    : qMax(needed * 2, kLargeRoom);
            m_body.reserve(qMin(room, m_limit));
        }
        m_body += bytes;
    }
}

void ReplyReader::transferError(QNetworkReply::NetworkError error) {
    // Qt finishes a reply right after an error of its network thread. One it
    // finds itself decompressing a body (a request that did not name its
    // encodings) it may never finish: the transfer has ended there.
    if (error == QNetworkReply::UnknownContentError &&
        m_reply->request().rawHeader("Accept-Encoding").isEmpty() && statusOf(m_reply) < 400) {
        m_body.clear();
        end();
    }
}

void ReplyReader::finish() {
    read();
    if (m_cause == Cause::None && m_inflater && !m_inflater->atEnd()) {
        // The compressed stream stopped short of its end: a body cut off.
        m_cause = Cause::Undecodable;
        m_body.clear();
    }
    if (m_cause == Cause::None && m_reply->error() == QNetworkReply::NoError && shortOfDeclared()) {
        // Qt 6.4 may finish a body whose connection closed early as if it had
        // ended there, without an error: its declared length says otherwise.
        m_cause = Cause::Short;
        m_body.clear();
    }
    end();
}

bool ReplyReader::shortOfDeclared() const {
    const int status = statusOf(m_reply);
    if (m_reply->operation() == QNetworkAccessManager::HeadOperation || status == 204 ||
        status == 304 || (status >= 100 && status < 200)) {
        return false;  // no body comes, whatever the length says
    }
    const QVariant declared = m_reply->header(QNetworkRequest::ContentLengthHeader);
    return declared.isValid() && m_received < declared.toLongLong();
}

void ReplyReader::breakOff(Cause cause) {
    if (m_cause == Cause::None) {
        m_cause = cause;
        if (cause == Cause::TooLarge) {
            // The screen says only that it could not show its data: the
            // setting that refused it is named here (never the address, which
            // may hold a token).
            qWarning("A reply larger than the bound of %lld MB (SORVINA_MAX_REPLY_MB) was refused",
                     m_limit >> 20);
        }
    }
    m_body.clear();
    if (!m_reply->isFinished()) {
        m_reply->abort();
    }
    end();
}

void ReplyReader::end() {
    if (m_ended) {
        return;
    }
    m_ended = true;
    Q_EMIT ended();
}

ReplyReader* boundReplySize(QNetworkReply* reply) {
    return new ReplyReader(reply, Api::maxReplyBytes(), nullptr);
}

ReplyReader* streamInto(QNetworkReply* reply, QIODevice* sink) {
    return new ReplyReader(reply, 0, sink);
}

}  // namespace Http
