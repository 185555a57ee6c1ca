/*
 * Draws a fixed-size round image: the pink ground always, the loaded image cropped to the circle
 * over it, and a primary-colour ring while the widget has focus. A mouse release inside the
 * widget, or Return, Enter or Space, emits clicked. setAddress clears the image at once and fills
 * it in when the load finishes.
 */
#include "widgets/circle_image.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QUrl>

#include "widgets/image_loader.h"
#include "widgets/theme.h"

CircleImage::CircleImage(int diameter, QWidget* parent) : QWidget(parent) {
    setFixedSize(diameter, diameter);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
}

void CircleImage::setAddress(const QString& address) {
    m_address = address;
    m_image = {};
    update();
    if (address.isEmpty()) {
        return;
    }
    QPointer<CircleImage> self(this);
    QCoro::connect(ImageLoader::load(QUrl(address)), this, [this, address](const QImage& image) {
        // A load finishing after the address has changed is dropped, so a slow answer cannot
        // replace a newer photo.
        if (address == m_address) {
            m_image = image;
            update();
        }
    });
}

void CircleImage::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    QPainterPath circle;
    circle.addEllipse(QRectF(rect()));
    p.fillPath(circle, Theme::lightPink());
    if (!m_image.isNull()) {
        p.setClipPath(circle);
        // Fill the circle, cropping the longer side.
        const QSizeF target =
            QSizeF(m_image.size()).scaled(QSizeF(size()), Qt::KeepAspectRatioByExpanding);
        const QRectF r((width() - target.width()) / 2, (height() - target.height()) / 2,
                       target.width(), target.height());
        p.drawImage(r, m_image);
    }
    if (hasFocus()) {
        p.setClipping(false);
        p.setPen(QPen(Theme::primary(), 2));
        p.drawEllipse(QRectF(rect()).adjusted(1, 1, -1, -1));
    }
}

void CircleImage::mouseReleaseEvent(QMouseEvent* event) {
    if (rect().contains(event->position().toPoint())) {
        Q_EMIT clicked();
    }
}

void CircleImage::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter ||
        event->key() == Qt::Key_Space) {
        Q_EMIT clicked();
        return;
    }
    QWidget::keyPressEvent(event);
}
