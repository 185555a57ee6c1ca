#include "widgets/image_loader.h"

#include <QCache>
#include <QImageReader>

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

}  // namespace ImageLoader
