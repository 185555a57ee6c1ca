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
    if (url.isEmpty()) {
        p->restore();
        return true;
    }
    const QString key = url.toString();
    if (!image.isNull()) {
        const qreal dpr = p->device() ? p->device()->devicePixelRatioF() : 1.0;
        QPainterPath clip;
        clip.addEllipse(QRectF(circle));
        p->setClipPath(clip, Qt::IntersectClip);
        p->drawPixmap(circle, scaled(url, image, circle.width(), dpr));
    } else if (m_failed.contains(key)) {
        p->restore();
        return true;
    } else {
        auto it = m_pending.find(key);
        if (it == m_pending.end()) {
            ImageRequest* request = ImageLoader::request(url, this);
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
        it->rows.insert(row);
        p->restore();
        return false;
    }
    p->restore();
    return true;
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
    const QWidget* viewport = m_view->viewport();
    const QModelIndex top = m_view->indexAt(QPoint(viewport->width() / 2, 0));
    const QModelIndex bottom =
        m_view->indexAt(QPoint(viewport->width() / 2, viewport->height() - 1));
    const int first = top.isValid() ? top.row() : 0;
    const int last = bottom.isValid() ? bottom.row() : count - 1;
    for (auto it = m_pending.begin(); it != m_pending.end();) {
        bool seen = false;
        for (const int row : std::as_const(it->rows)) {
            seen = seen || (row >= first && row <= last && row < count);
        }
        if (seen) {
            ++it;
            continue;
        }
        // Out of view before it came: asked again if the row returns.
        it->request->abort();
        it->request->deleteLater();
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
    QPixmap pixmap = QPixmap::fromImage(
        image.scaled(pixels, pixels, Qt::KeepAspectRatioByExpanding, Qt::SmoothTransformation)
            .copy(0, 0, pixels, pixels));
    pixmap.setDevicePixelRatio(dpr);
    if (m_scaled.size() >= 512) {
        m_scaled.clear();
    }
    m_scaled.insert(key, pixmap);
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
    pixmap.fill(Qt::transparent);
    {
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
    if (m_framed.size() >= 512) {
        m_framed.clear();
    }
    m_framed.insert(key, pixmap);
    return pixmap;
}
