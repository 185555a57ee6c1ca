#include "widgets/image_loader.h"

#include <QCache>
#include <QImageReader>
#include <QNetworkReply>
#include <QNetworkRequest>

#include "apiservice/http_client.h"

namespace ImageLoader {
namespace {

// Cost in kilobytes; about 48 MB of decoded images.
QCache<QString, QImage>& cache() {
    static QCache<QString, QImage> c(48 * 1024);
    return c;
}

int costOf(const QImage& image) {
    return qMax<qsizetype>(1, image.sizeInBytes() / 1024);
}

}  // namespace

QCoro::Task<QImage> load(QUrl url) {
    const QString key = url.toString();
    if (QImage* hit = cache().object(key)) {
        // A copy: QCoro moves from a co_returned lvalue, which would empty the cached image.
        co_return QImage(*hit);
    }
    if (url.isLocalFile()) {
        co_return loadFile(url.toLocalFile());
    }
    auto fetching = Http::get(url, HeaderList{}, Http::Fetch::PublicImage);
    const HttpReply reply = co_await std::move(fetching);
    QImage image;
    if (reply.status == 200) {
        image.loadFromData(reply.body);
    }
    if (!image.isNull()) {
        cache().insert(key, new QImage(image), costOf(image));
    }
    co_return image;
}

QImage loadFile(const QString& path) {
    QImageReader reader(path);
    reader.setAutoTransform(true);
    return reader.read();
}

void clearCache() {
    cache().clear();
}

QImage cached(const QUrl& url) {
    const QImage* hit = cache().object(url.toString());
    return hit ? *hit : QImage();
}

ImageRequest* request(const QUrl& url, QObject* parent) {
    return new ImageRequest(url, parent);
}

}  // namespace ImageLoader

ImageRequest::ImageRequest(QUrl url, QObject* parent) : QObject(parent), m_url(std::move(url)) {
    QNetworkRequest request(m_url);
    request.setTransferTimeout(int(Http::idleTimeout().count()));
    m_reply = Http::manager().get(request);
    connect(m_reply, &QNetworkReply::finished, this, [this] {
        QNetworkReply* reply = m_reply;
        m_reply = nullptr;
        reply->deleteLater();
        QImage image;
        if (reply->error() == QNetworkReply::NoError &&
            reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt() == 200) {
            image.loadFromData(reply->readAll());
        }
        if (!image.isNull()) {
            ImageLoader::cache().insert(m_url.toString(), new QImage(image),
                                        ImageLoader::costOf(image));
        }
        Q_EMIT finished(image);
    });
}

ImageRequest::~ImageRequest() {
    abort();
}

void ImageRequest::abort() {
    if (QNetworkReply* reply = m_reply) {
        m_reply = nullptr;
        reply->disconnect(this);
        if (!reply->isFinished()) {
            reply->abort();
        }
        reply->deleteLater();
    }
}
