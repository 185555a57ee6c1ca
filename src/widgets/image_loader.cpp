#include "widgets/image_loader.h"

#include <QBuffer>
#include <QCache>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QNetworkReply>
#include <QNetworkRequest>

#include "apiservice/http_client.h"
#include "apiservice/reply_bound.h"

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

// The common photo formats by their first bytes. Told the format, the reader
// goes straight to its decoder; left to guess, it loads every image plugin of
// the toolkit (SVG, GIF, icons, ...), each a library, to ask it about the data.
const char* formatOf(const QByteArray& data) {
    if (data.startsWith("\x89PNG\r\n\x1a\n")) {
        return "png";
    }
    if (data.startsWith("\xff\xd8\xff")) {
        return "jpeg";
    }
    if (data.startsWith("GIF87a") || data.startsWith("GIF89a")) {
        return "gif";
    }
    if (data.startsWith("RIFF") && data.mid(8, 4) == "WEBP") {
        return "webp";
    }
    return nullptr;
}

}  // namespace

QImage read(QIODevice* device, const QByteArray& format) {
    QImageReader reader(device, format);
    // Left to detect, the reader asks every image plugin about the format first.
    reader.setAutoDetectImageFormat(false);
    return reader.read();
}

QImage resource(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        return QImage();
    }
    return read(&file, QFileInfo(path).suffix().toLatin1());
}

QImage decode(const QByteArray& data) {
    const char* format = formatOf(data);
    if (!format) {
        return QImage::fromData(data);
    }
    QByteArray bytes = data;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    return read(&buffer, format);
}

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
        image = decode(reply.body);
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
    Http::acceptEncodings(request);
    m_reply = Http::manager().get(request);
    Http::abortWhenIdle(m_reply);
    Http::ReplyReader* reader = Http::boundReplySize(m_reply);
    connect(reader, &Http::ReplyReader::ended, this, [this, reader] {
        QNetworkReply* reply = m_reply;
        m_reply = nullptr;
        reply->deleteLater();
        QImage image;
        // Only a whole image: a cut or damaged one would show in part.
        if (reader->whole() && reply->error() == QNetworkReply::NoError &&
            reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt() == 200) {
            image = ImageLoader::decode(reader->takeBody());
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
        // Its reader too, which tells of the end the abort makes.
        for (QObject* child : reply->children()) {
            child->disconnect(this);
        }
        reply->disconnect(this);
        if (!reply->isFinished()) {
            reply->abort();
        }
        reply->deleteLater();
    }
}
