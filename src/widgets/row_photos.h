#pragma once

#include <QHash>
#include <QObject>
#include <QPixmap>
#include <QSet>
#include <QString>
#include <QUrl>

class ImageRequest;
class QListView;
class QPainter;
class QRect;
class QTimer;

// The photos in the circles of a list's rows (RowCard::photoCircle). A row asks
// for its photo when it is painted, that is when it comes into view; one request
// per address however many rows show it; a request whose rows all left the view
// before it answered is aborted, so a fling asks only for what was seen. Photos
// come from ImageLoader's cache once loaded.
class RowPhotos : public QObject {
    Q_OBJECT
public:
    explicit RowPhotos(QListView* view);

    // The light-pink circle, with the photo at `url` in it once loaded; an
    // empty url is the plain circle. False while the photo is on its way.
    bool paintCircle(QPainter* painter, const QRect& circle, const QUrl& url, int row);
    // The photo at `url` shrunk to fit `box` and centred in it, once loaded;
    // until then (and for an empty url or a failed load) `box` is left to the
    // caller's ground. True when the photo was painted.
    bool paintFitted(QPainter* painter, const QRect& box, const QUrl& url, int row);

    QList<QUrl> pending() const;  // addresses being loaded

private:
    void checkVisible();
    // The cached image, or a null one after asking for it on behalf of `row`.
    QImage imageFor(const QUrl& url, int row);
    QPixmap scaled(const QUrl& url, const QImage& image, int size, qreal dpr);
    QPixmap fitted(const QUrl& url, const QImage& image, QSize box, qreal dpr);
    void remember(const QString& key, const QPixmap& pixmap);
    // The light-pink circle with the photo clipped in it.
    QPixmap framed(const QUrl& url, const QImage& image, int size, qreal dpr);

    struct Pending {
        ImageRequest* request = nullptr;
        QSet<int> rows;  // the rows that asked for it
    };
    QListView* m_view;
    QTimer* m_check;
    QHash<QString, Pending> m_pending;
    QSet<QString> m_failed;  // gave no image: this list does not ask again
    QHash<QString, QPixmap> m_scaled;
    QHash<QString, QPixmap> m_framed;
};
