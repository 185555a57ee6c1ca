/*
 * Draws a round-capped arc spanning 270 degrees that turns while the widget is shown: showing
 * starts a 30 ms timer and hiding kills it, so the two handlers must stay paired.
 */
#include "widgets/spinner.h"

#include <QPainter>
#include <QTimerEvent>

#include "widgets/theme.h"

Spinner::Spinner(int diameter, int strokeWidth, QWidget* parent)
    : QWidget(parent), m_stroke(strokeWidth) {
    setFixedSize(diameter, diameter);
    setAccessibleName(QStringLiteral("progress"));
}

void Spinner::setColor(const QColor& color) {
    m_color = color;
    update();
}

void Spinner::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(m_color.isValid() ? m_color : Theme::primary(), m_stroke, Qt::SolidLine,
                  Qt::RoundCap));
    // Half the stroke plus one pixel keeps the pen's width inside the fixed square.
    const qreal inset = m_stroke / 2.0 + 1;
    const QRectF r = QRectF(rect()).adjusted(inset, inset, -inset, -inset);
    p.drawArc(r, -m_angle * 16, 270 * 16);
}

void Spinner::timerEvent(QTimerEvent* event) {
    if (event->timerId() == m_timer) {
        // Twelve degrees a tick makes a full turn in 30 ticks, about 0.9 s.
        m_angle = (m_angle + 12) % 360;
        update();
    }
}

void Spinner::showEvent(QShowEvent*) {
    if (!m_timer) {
        m_timer = startTimer(30);
    }
}

void Spinner::hideEvent(QHideEvent*) {
    if (m_timer) {
        killTimer(m_timer);
        m_timer = 0;
    }
}
