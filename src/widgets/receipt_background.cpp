#include "widgets/receipt_background.h"

#include <QPainter>

ReceiptBackground::ReceiptBackground(QWidget* parent)
    : QWidget(parent), m_paper(QStringLiteral(":/images/struk.png")) {}

void ReceiptBackground::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.drawPixmap(rect(), m_paper);
}
