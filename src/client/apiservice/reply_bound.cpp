#include "apiservice/reply_bound.h"

#include <QNetworkReply>
#include <QNetworkRequest>

#include "apiservice/api.h"

namespace Http {
namespace {

constexpr char kTooLarge[] = "sorvinaTooLarge";

void end(QNetworkReply* reply) {
    reply->setProperty(kTooLarge, true);
    if (!reply->isFinished()) {
        reply->abort();
    }
}

}  // namespace

void boundReplySize(QNetworkReply* reply) {
    const qint64 limit = Api::maxReplyBytes();
    // A compressed body declares its compressed length: what arrives counts
    // as decompressed, so both are watched.
    QObject::connect(reply, &QNetworkReply::metaDataChanged, reply, [reply, limit] {
        const QVariant declared = reply->header(QNetworkRequest::ContentLengthHeader);
        if (declared.isValid() && declared.toLongLong() > limit) {
            end(reply);
        }
    });
    QObject::connect(reply, &QNetworkReply::downloadProgress, reply,
                     [reply, limit](qint64 received, qint64) {
                         if (received > limit) {
                             end(reply);
                         }
                     });
}

bool endedTooLarge(const QNetworkReply* reply) {
    return reply->property(kTooLarge).toBool();
}

}  // namespace Http
