/*
 * Places the content in a strip along the bottom of the overlay, paints that strip white with
 * rounded upper corners, and closes the overlay on a press outside it; every press is accepted, so
 * none is passed on to the parent.
 */
#include "widgets/bottom_sheet.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

#include "widgets/theme.h"

BottomSheet::BottomSheet(QWidget* content) : m_content(content) {
    setObjectName(QStringLiteral("bottomSheet"));
    m_content->setParent(this);
}

QRect BottomSheet::sheetRect() const {
    // Example: a hint of 200 in a 600-high overlay gives a sheet 232 high at y 368, the content
    // keeping 16 above and below.
    const int h = qMin(m_content->sizeHint().height() + 32, height());
    return QRect(0, height() - h, width(), h);
}

void BottomSheet::resizeEvent(QResizeEvent* event) {
    Overlay::resizeEvent(event);
    m_content->setGeometry(sheetRect().adjusted(0, 16, 0, -16));
}

void BottomSheet::paintEvent(QPaintEvent* event) {
    Overlay::paintEvent(event);
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF r = sheetRect();
    QPainterPath path;
    path.addRoundedRect(r.adjusted(0, 0, 0, 16), 16, 16);  // square lower corners off-screen
    p.fillPath(path, Qt::white);
}

void BottomSheet::mousePressEvent(QMouseEvent* event) {
    if (!sheetRect().contains(event->position().toPoint())) {
        close();
    }
    event->accept();
}
