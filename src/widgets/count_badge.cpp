/*
 * Paints the icon at the lower left of a square box, a third of the badge smaller than the box,
 * with a white circle at the top-right corner. The count appears over the circle once setCount has
 * passed it through numberOrEmpty. Mouse events pass through the widget.
 */
#include "widgets/count_badge.h"

#include <QPainter>

#include "widgets/theme.h"

BadgedIcon::BadgedIcon(Icons::Icon icon, const QColor& iconColor, int boxSize, int badgeSize,
                       QWidget* parent)
    : QWidget(parent), m_icon(icon), m_iconColor(iconColor), m_badge(badgeSize) {
    setFixedSize(boxSize, boxSize);
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

QString BadgedIcon::numberOrEmpty(const QString& count) {
    bool ok = false;
    const qlonglong n = count.trimmed().toLongLong(&ok);
    // Spaces around the number are ignored and leading zeros dropped: " 007 " gives "7"; negative
    // or non-numeric text gives an empty string.
    return ok && n >= 0 ? QString::number(n) : QString();
}

void BadgedIcon::setCount(const QString& count) {
    m_text = numberOrEmpty(count);
    m_answered = true;
    setAccessibleDescription(m_text);
    update();
}

void BadgedIcon::setIconColor(const QColor& color) {
    m_iconColor = color;
    update();
}

void BadgedIcon::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const int iconSize = width() - m_badge / 3;
    p.drawPixmap(0, height() - iconSize,
                 Icons::pixmap(m_icon, m_iconColor, iconSize, devicePixelRatioF()));
    const QRectF badge(width() - m_badge, 0, m_badge, m_badge);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    p.drawEllipse(badge);
    if (!m_text.isEmpty()) {
        QFont f = font();
        // Three or more digits use a third of the badge, 8 pixels in a 24 badge; four or more show
        // as 999+.
        f.setPixelSize(m_text.size() > 2 ? m_badge / 3 : m_badge / 2);
        f.setBold(true);
        p.setFont(f);
        p.setPen(Theme::primary());
        p.drawText(badge, Qt::AlignCenter, m_text.size() > 3 ? QStringLiteral("999+") : m_text);
    }
}
