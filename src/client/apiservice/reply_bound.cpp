#include "apiservice/reply_bound.h"

#include <QIODevice>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>

#include <utility>

#include "apiservice/api.h"

namespace Http {
namespace {

constexpr char kTooLarge[] = "sorvinaTooLarge";
constexpr char kSinkFailed[] = "sorvinaSinkFailed";
constexpr char kReader[] = "sorvinaBodyReader";

void endAs(QNetworkReply* reply, const char* why) {
    reply->setProperty(why, true);
    if (!reply->isFinished()) {
        reply->abort();
    }
}

void endTooLarge(QNetworkReply* reply, qint64 limit) {
    if (!endedTooLarge(reply)) {
        // The screen says only that it could not show its data: the setting
        // that refused it is named here (never the address, which may hold a
        // token).
        qWarning("A reply larger than the bound of %lld MB (SORVINA_MAX_REPLY_MB) was refused",
                 limit >> 20);
    }
    endAs(reply, kTooLarge);
}

// Takes a reply's bytes as they arrive: into its body, up to the bound, or out
// to a sink. Lives as the reply's child.
class BodyReader : public QObject {
public:
    BodyReader(QNetworkReply* reply, qint64 limit, QIODevice* sink)
        : QObject(reply), m_reply(reply), m_limit(limit), m_sink(sink) {
        reply->setReadBufferSize(qMin(limit + 1, kReadChunk));
        reply->setProperty(kReader, QVariant::fromValue<QObject*>(this));
        connect(reply, &QNetworkReply::readyRead, this, &BodyReader::read);
        // The last bytes, when no readyRead told of them: connected before
        // anyone waits for the end, so they are read before it is seen.
        connect(reply, &QNetworkReply::finished, this, &BodyReader::read);
    }

    QByteArray take() {
        read();
        return std::exchange(m_body, QByteArray());
    }

private:
    void read() {
        while (m_reply->bytesAvailable() > 0 && !m_reply->property(kTooLarge).toBool() &&
               !m_reply->property(kSinkFailed).toBool()) {
            const QByteArray bytes = m_reply->read(kReadChunk);
            if (bytes.isEmpty()) {
                return;
            }
            if (m_sink) {
                const bool saved =
                    m_reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt() == 200;
                if (saved && m_sink->write(bytes) != bytes.size()) {
                    endAs(m_reply, kSinkFailed);
                }
            } else if (m_body.size() + bytes.size() > m_limit) {
                m_body.clear();
                endTooLarge(m_reply, m_limit);
            } else {
                m_body += bytes;
            }
        }
    }

    QNetworkReply* m_reply;
    qint64 m_limit;
    QPointer<QIODevice> m_sink;
    QByteArray m_body;
};

BodyReader* readerOf(const QNetworkReply* reply) {
    return static_cast<BodyReader*>(reply->property(kReader).value<QObject*>());
}

}  // namespace

void boundReplySize(QNetworkReply* reply) {
    const qint64 limit = Api::maxReplyBytes();
    // A compressed body declares its compressed length: the bytes read count
    // as decompressed, so both are watched.
    QObject::connect(reply, &QNetworkReply::metaDataChanged, reply, [reply, limit] {
        const QVariant declared = reply->header(QNetworkRequest::ContentLengthHeader);
        if (declared.isValid() && declared.toLongLong() > limit) {
            endTooLarge(reply, limit);
        }
    });
    new BodyReader(reply, limit, nullptr);
}

bool endedTooLarge(const QNetworkReply* reply) {
    return reply->property(kTooLarge).toBool();
}

QByteArray takeBody(QNetworkReply* reply) {
    BodyReader* reader = readerOf(reply);
    return reader ? reader->take() : reply->readAll();
}

void streamInto(QNetworkReply* reply, QIODevice* sink) {
    new BodyReader(reply, kReadChunk, sink);
}

bool sinkFailed(const QNetworkReply* reply) {
    return reply->property(kSinkFailed).toBool();
}

}  // namespace Http
