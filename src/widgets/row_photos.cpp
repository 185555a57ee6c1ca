/*
 * Paints row photos into circles or fitted boxes. imageFor asks ImageLoader once per address and
 * records in m_pending which rows wanted it. A finished request leaves m_pending, marks a null
 * image as failed and repaints the viewport. Scrolling, a range change or a model reset start a
 * zero-interval single-shot timer, so a burst of these ends in one checkVisible, which aborts
 * requests whose rows are all out of view. Scaled and framed pixmaps are cached by address,
 * logical size and device ratio, and each cache is emptied whole once it reaches 512 entries.
 */
#include "widgets/row_photos.h"

#include <QListView>
#include <QPainter>
#include <QPainterPath>
#include <QScrollBar>
#include <QTimer>
#include <cmath>

#include "widgets/image_loader.h"
#include "widgets/theme.h"

RowPhotos::RowPhotos(QListView* view) : QObject(view), m_view(view) {
    m_check = new QTimer(this);
    m_check->setSingleShot(true);
    m_check->setInterval(0);
    connect(m_check, &QTimer::timeout, this, &RowPhotos::checkVisible);
    // Restarting an already running single-shot timer only pushes it back, so many scroll steps
    // within one event-loop pass lead to a single check.
    const auto later = [this] { m_check->start(); };
    connect(view->verticalScrollBar(), &QScrollBar::valueChanged, this, later);
    connect(view->verticalScrollBar(), &QScrollBar::rangeChanged, this, later);
    if (QAbstractItemModel* model = view->model()) {
        connect(model, &QAbstractItemModel::modelReset, this, later);
    }
}

namespace {

// Whole logical pixels land on whole device pixels.
bool wholePixels(const QPainter* p) {
    const QTransform t = p->deviceTransform();
    const auto whole = [](qreal v) { return v == std::round(v); };
    // Only translation and uniform whole-number scaling pass, so a pixmap made at that scale and
    // drawn at the circle's corner lands exactly on device pixels.
    return t.type() <= QTransform::TxScale && t.m11() == t.m22() && whole(t.m11()) &&
           whole(t.dx()) && whole(t.dy());
}

}  // namespace

bool RowPhotos::paintCircle(QPainter* p, const QRect& circle, const QUrl& url, int row) {
    const QImage image = url.isEmpty() ? QImage() : ImageLoader::cached(url);
    if (!image.isNull() && wholePixels(p)) {
        // The circle with its photo, made once: clipping to a circle per row
        // costs more than the rest of the circle.
        p->drawPixmap(circle.topLeft(),
                      framed(url, image, circle.width(), p->deviceTransform().m11()));
        return true;
    }
    p->save();
    p->setPen(Qt::NoPen);
    p->setBrush(Theme::lightPink());
    p->drawEllipse(circle);
    // imageFor is asked only when the cache had nothing, and that is the call that records the row
    // and starts the request.
    const QImage loaded = image.isNull() ? imageFor(url, row) : image;
    if (!loaded.isNull()) {
        const qreal dpr = p->device() ? p->device()->devicePixelRatioF() : 1.0;
        QPainterPath clip;
        clip.addEllipse(QRectF(circle));
        p->setClipPath(clip, Qt::IntersectClip);
        p->drawPixmap(circle, scaled(url, loaded, circle.width(), dpr));
    }
    p->restore();
    // Still on its way: neither an empty address nor a failed load.
    return url.isEmpty() || !m_pending.contains(url.toString());
}

bool RowPhotos::paintFitted(QPainter* p, const QRect& box, const QUrl& url, int row) {
    const QImage image = imageFor(url, row);
    if (image.isNull() || box.isEmpty()) {
        return false;
    }
    const qreal dpr = p->device() ? p->device()->devicePixelRatioF() : 1.0;
    const QPixmap pixmap = fitted(url, image, box.size(), dpr);
    const QSize shown = (QSizeF(pixmap.size()) / dpr).toSize();
    // For example, a 100x60 box at ratio 2 with a 400x200 photo gives a 200x100 pixmap, shown at
    // 100x50 and placed 5 pixels down to centre it.
    p->drawPixmap(QRect(QPoint(box.x() + (box.width() - shown.width()) / 2,
                               box.y() + (box.height() - shown.height()) / 2),
                        shown),
                  pixmap);
    return true;
}

QImage RowPhotos::imageFor(const QUrl& url, int row) {
    if (url.isEmpty()) {
        return {};
    }
    const QImage image = ImageLoader::cached(url);
    const QString key = url.toString();
    // An address recorded as failed is never requested again, and it keeps answering with a null
    // image.
    if (!image.isNull() || m_failed.contains(key)) {
        return image;
    }
    auto it = m_pending.find(key);
    if (it == m_pending.end()) {
        ImageRequest* request = ImageLoader::request(url, this);
        // key and request are captured by value, so the handler still knows its entry once other
        // entries have come and gone.
        connect(request, &ImageRequest::finished, this, [this, key, request](const QImage& i) {
            m_pending.remove(key);
            request->deleteLater();
            if (i.isNull()) {
                m_failed.insert(key);
            }
            m_view->viewport()->update();
        });
        it = m_pending.insert(key, {request, {}});
    }
    // The row is added on every call; the set keeps one copy when the same row is painted again.
    it->rows.insert(row);
    return {};
}

QList<QUrl> RowPhotos::pending() const {
    QList<QUrl> urls;
    for (auto it = m_pending.cbegin(); it != m_pending.cend(); ++it) {
        urls.append(it->request->url());
    }
    return urls;
}

void RowPhotos::checkVisible() {
    const QAbstractItemModel* model = m_view->model();
    const int count = model ? model->rowCount() : 0;
    const QRect shown = m_view->viewport()->rect();
    // Asked of the view, whatever its layout (a column of rows, a grid of cells).
    const auto inView = [&](int row) {
        // Rows past the model's current count are treated as out of view, so after a reset that
        // shrinks the model their requests are dropped.
        return row < count && m_view->visualRect(model->index(row, 0)).intersects(shown);
    };
    for (auto it = m_pending.begin(); it != m_pending.end();) {
        bool seen = false;
        for (const int row : std::as_const(it->rows)) {
            seen = seen || inView(row);
        }
        if (seen) {
            ++it;
            continue;
        }
        // Out of view before it came: asked again if the row returns.
        it->request->abort();
        it->request->deleteLater();
        // erase returns the next entry, so removal does not break the walk.
        it = m_pending.erase(it);
    }
}

QPixmap RowPhotos::scaled(const QUrl& url, const QImage& image, int size, qreal dpr) {
    const QString key = QStringLiteral("%1@%2x%3").arg(url.toString()).arg(size).arg(dpr);
    auto it = m_scaled.constFind(key);
    if (it != m_scaled.cend()) {
        return *it;
    }
    // Covers the circle: the shorter side fills it, the rest is cut.
    const int pixels = qRound(size * dpr);
    // For example, a 300x200 photo at size 40 and ratio 1.5 needs 60 pixels. Expanding gives
    // 90x60, and the copy keeps the left 60x60.
    QPixmap pixmap = QPixmap::fromImage(
        image.scaled(pixels, pixels, Qt::KeepAspectRatioByExpanding, Qt::SmoothTransformation)
            .copy(0, 0, pixels, pixels));
    // With the ratio set, the pixmap is drawn at size logical pixels and not at its device size.
    pixmap.setDevicePixelRatio(dpr);
    remember(key, pixmap);
    return pixmap;
}

QPixmap RowPhotos::fitted(const QUrl& url, const QImage& image, QSize box, qreal dpr) {
    // The "fit" marker keeps these keys apart from scaled's, which share the m_scaled hash.
    const QString key = QStringLiteral("%1@fit%2x%3x%4")
                            .arg(url.toString())
                            .arg(box.width())
                            .arg(box.height())
                            .arg(dpr);
    auto it = m_scaled.constFind(key);
    if (it != m_scaled.cend()) {
        return *it;
    }
    // Shrunk to fit, never enlarged.
    const QSize pixels = (QSizeF(box) * dpr).toSize();
    QPixmap pixmap =
        QPixmap::fromImage(image.width() > pixels.width() || image.height() > pixels.height()
                               ? image.scaled(pixels, Qt::KeepAspectRatio, Qt::SmoothTransformation)
                               : image);
    pixmap.setDevicePixelRatio(dpr);
    remember(key, pixmap);
    return pixmap;
}

QPixmap RowPhotos::framed(const QUrl& url, const QImage& image, int size, qreal dpr) {
    const QString key = QStringLiteral("%1@%2x%3").arg(url.toString()).arg(size).arg(dpr);
    auto it = m_framed.constFind(key);
    if (it != m_framed.cend()) {
        return *it;
    }
    QPixmap pixmap(QSize(size, size) * dpr);
    pixmap.setDevicePixelRatio(dpr);
    // The transparent fill leaves the corners outside the circle clear when the pixmap is drawn
    // over the card.
    pixmap.fill(Qt::transparent);
    {
        // The painter lives only inside this block, so painting has ended before the pixmap is
        // copied into the cache.
        QPainter p(&pixmap);
        p.setRenderHint(QPainter::Antialiasing);
        const QRect circle(0, 0, size, size);
        p.setPen(Qt::NoPen);
        p.setBrush(Theme::lightPink());
        p.drawEllipse(circle);
        QPainterPath clip;
        clip.addEllipse(QRectF(circle));
        p.setClipPath(clip, Qt::IntersectClip);
        p.drawPixmap(circle, scaled(url, image, size, dpr));
    }
    // Once it is full, the whole cache is dropped and refilled from the next paints, not thinned
    // entry by entry.
    if (m_framed.size() >= 512) {
        m_framed.clear();
    }
    m_framed.insert(key, pixmap);
    return pixmap;
}

void RowPhotos::remember(const QString& key, const QPixmap& pixmap) {
    if (m_scaled.size() >= 512) {
        m_scaled.clear();
    }
    m_scaled.insert(key, pixmap);
}
