/*
 * Paints a stored paper picture stretched over the whole widget with smooth scaling, and can host
 * content in a frameless, see-through scroll area on top of it.
 */
#include "widgets/receipt_background.h"

#include <QPainter>
#include <QScrollArea>
#include <QVBoxLayout>

#include "widgets/image_loader.h"

ReceiptBackground::ReceiptBackground(QWidget* parent)
    : QWidget(parent),
      m_paper(QPixmap::fromImage(ImageLoader::resource(QStringLiteral(":/images/struk.png")))) {}

QScrollArea* ReceiptBackground::setScrolledContent(QWidget* content) {
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* scroll = new QScrollArea;
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setFocusPolicy(Qt::NoFocus);  // no invisible stop in the Tab order
    scroll->setAutoFillBackground(false);
    // The viewport fills itself by default; turned off too, or it would cover the paper around the
    // content.
    scroll->viewport()->setAutoFillBackground(false);
    scroll->setWidget(content);
    content->setAutoFillBackground(false);
    outer->addWidget(scroll);
    return scroll;
}

void ReceiptBackground::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    // Drawn to rect(): the picture takes the widget's shape, its aspect ratio not kept.
    p.drawPixmap(rect(), m_paper);
}
