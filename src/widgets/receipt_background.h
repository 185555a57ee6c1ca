#pragma once

#include <QPainter>
#include <QPixmap>
#include <QWidget>

// The receipt paper stretched over a whole content area (the QRIS screens).
class ReceiptBackground : public QWidget {
public:
    ReceiptBackground() : m_paper(QStringLiteral(":/images/struk.png")) {}

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        p.drawPixmap(rect(), m_paper);
    }

private:
    QPixmap m_paper;
};
