#pragma once

#include <qcoro/qcorotask.h>
#include <QImage>
#include <QObject>
#include <QPointer>
#include <QUrl>

class QNetworkReply;

// One image load that its owner may stop (a row that left the view before its
// photo came). Emits finished once, unless aborted first; a loaded image goes
// into the loader's cache.
class ImageRequest : public QObject {
    Q_OBJECT
public:
    ImageRequest(QUrl url, QObject* parent);
    ~ImageRequest() override;

    QUrl url() const { return m_url; }
    void abort();

Q_SIGNALS:
    void finished(const QImage& image);  // null when the load failed

private:
    QUrl m_url;
    QPointer<QNetworkReply> m_reply;
};

// Loads images from the image host (or a file) with a small in-memory cache.
// A failed load yields a null image; callers show their placeholder ground.
namespace ImageLoader {

QCoro::Task<QImage> load(QUrl url);
QImage loadFile(const QString& path);
// An image from its bytes (a null image when they are none), told the format
// where its first bytes name a common one.
QImage decode(const QByteArray& data);
// An image in `format` ("png", "jpeg"), read by that format's decoder alone.
QImage read(QIODevice* device, const QByteArray& format);
// An image of the program's resources (":/images/logo.png"), by its suffix.
QImage resource(const QString& path);
void clearCache();
// The cached image of an address, or a null image; asks the network nothing.
QImage cached(const QUrl& url);
// Starts a load that can be aborted; see ImageRequest.
ImageRequest* request(const QUrl& url, QObject* parent);

}  // namespace ImageLoader
