/*
 * Shows an image fitted into the widget with its aspect ratio kept, then scaled by a zoom between
 * 1 and 8 and shifted by a pan offset; imageRect turns zoom and offset into the rectangle that is
 * painted. Wheel, drag and keys each change the zoom or the offset and then call clampOffset and
 * update, so the pan never goes past the overhang of the zoomed image.
 */
#include "widgets/zoomable_image.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>
#include <cmath>

namespace {
constexpr double kMinZoom = 1.0;
constexpr double kMaxZoom = 8.0;
}  // namespace

ZoomableImage::ZoomableImage(QWidget* parent) : QWidget(parent) {
    setFocusPolicy(Qt::StrongFocus);
    setAccessibleName(QStringLiteral("Foto"));
    setCursor(Qt::OpenHandCursor);
}

void ZoomableImage::setImage(const QImage& image) {
    m_image = image;
    resetView();
}

void ZoomableImage::resetView() {
    m_zoom = 1.0;
    m_offset = {};
    update();
}

QRectF ZoomableImage::imageRect() const {
    if (m_image.isNull() || width() == 0 || height() == 0) {
        return {};
    }
    // For example, a 400×300 image in a 200×200 widget fits to 200×150, and at zoom 2 it becomes
    // 400×300.
    QSizeF fitted = QSizeF(m_image.size()).scaled(QSizeF(size()), Qt::KeepAspectRatio) * m_zoom;
    QPointF topLeft((width() - fitted.width()) / 2.0, (height() - fitted.height()) / 2.0);
    return QRectF(topLeft + m_offset, fitted);
}

void ZoomableImage::clampOffset() {
    // The photo never leaves the area more than its own overhang allows.
    QSizeF fitted = QSizeF(m_image.size()).scaled(QSizeF(size()), Qt::KeepAspectRatio) * m_zoom;
    // With that 400×300 at zoom 2 in 200×200, maxX is 100 and maxY 50; at zoom 1 both are 0 and
    // the image stays centred.
    const double maxX = qMax(0.0, (fitted.width() - width()) / 2.0);
    const double maxY = qMax(0.0, (fitted.height() - height()) / 2.0);
    m_offset.setX(qBound(-maxX, m_offset.x(), maxX));
    m_offset.setY(qBound(-maxY, m_offset.y(), maxY));
}

void ZoomableImage::setZoom(double zoom, QPointF anchor) {
    zoom = qBound(kMinZoom, zoom, kMaxZoom);
    const QPointF centre(width() / 2.0, height() / 2.0);
    // Keep the point under the anchor where it is.
    const QPointF fromCentre = anchor - centre - m_offset;
    // The anchor's distance from the image centre grows by zoom/m_zoom, and the offset absorbs
    // that growth. A point 50 px right of centre zoomed from 1 to 2 shifts the offset by -50, so
    // the point stays put.
    m_offset -= fromCentre * (zoom / m_zoom - 1.0);
    m_zoom = zoom;
    clampOffset();
    update();
}

void ZoomableImage::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), Qt::black);
    if (!m_image.isNull()) {
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        p.drawImage(imageRect(), m_image);
    }
}

void ZoomableImage::wheelEvent(QWheelEvent* event) {
    // One wheel notch is 120 units and multiplies the zoom by 1.25; two notches give 1.5625, and
    // negative deltas zoom out.
    const double steps = event->angleDelta().y() / 120.0;
    setZoom(m_zoom * std::pow(1.25, steps), event->position());
    event->accept();
}

void ZoomableImage::mousePressEvent(QMouseEvent* event) {
    m_dragStart = event->position();
}

void ZoomableImage::mouseMoveEvent(QMouseEvent* event) {
    if (event->buttons() & Qt::LeftButton) {
        m_offset += event->position() - m_dragStart;
        m_dragStart = event->position();
        clampOffset();
        update();
    }
}

void ZoomableImage::mouseDoubleClickEvent(QMouseEvent*) {
    resetView();
}

void ZoomableImage::keyPressEvent(QKeyEvent* event) {
    const QPointF centre(width() / 2.0, height() / 2.0);
    switch (event->key()) {
        case Qt::Key_Plus:
        case Qt::Key_Equal:
            setZoom(m_zoom * 1.25, centre);
            break;
        case Qt::Key_Minus:
            setZoom(m_zoom / 1.25, centre);
            break;
        case Qt::Key_0:
            resetView();
            break;
        case Qt::Key_Left:
            m_offset.rx() += 40;
            break;
        case Qt::Key_Right:
            m_offset.rx() -= 40;
            break;
        case Qt::Key_Up:
            m_offset.ry() += 40;
            break;
        case Qt::Key_Down:
            m_offset.ry() -= 40;
            break;
        default:
            // Unhandled keys go to the base class and return before the clamp and repaint.
            QWidget::keyPressEvent(event);
            return;
    }
    clampOffset();
    update();
}
