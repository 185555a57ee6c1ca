#include "widgets/menu_entry.h"

#include <QPainter>
#include <QStyle>

#include "widgets/theme.h"

MenuEntry::MenuEntry(int textLeft, int textRight, QWidget* parent)
    : QPushButton(parent), m_textLeft(textLeft), m_textRight(textRight) {
    setAttribute(Qt::WA_Hover);  // repainted as the pointer comes and goes
    setFlat(true);
    QFont f = font();
    f.setPixelSize(15);
    setFont(f);
}

void MenuEntry::setCurrent(bool current) {
    if (current == m_current) {
        return;
    }
    m_current = current;
    QFont f = font();
    f.setBold(current);
    setFont(f);  // bold takes more room: the menu fits the label again
    update();
}

QSize MenuEntry::sizeHint() const {
    // The text carries "&&" for an ampersand: measured as shown.
    return {m_textLeft + fontMetrics().size(Qt::TextShowMnemonic, text()).width() + m_textRight,
            QPushButton::sizeHint().height()};
}

void MenuEntry::paintEvent(QPaintEvent*) {
    QPainter p(this);
    // Focus shows over hover, hover over the current entry's ground.
    const bool hovered = underMouse();
    QColor ground;
    if (hasFocus()) {
        ground = QColor(255, 255, 255, 60);
    } else if (hovered) {
        ground = QColor(255, 255, 255, 178);
    } else if (m_current) {
        ground = Theme::primary().darker(130);
    }
    if (ground.isValid()) {
        p.fillRect(rect(), ground);
    }
    // Hovered: dark pink on the light ground (about 6 : 1; the brand pink
    // would read at 2.7 : 1).
    p.setPen(hovered ? QColor(0x88, 0x0E, 0x4F) : QColor(Qt::white));
    p.setFont(font());
    const QRect room = rect().adjusted(m_textLeft, 0, -m_textRight, 0);
    // The text carries "&&" for an ampersand, as a button's does.
    style()->drawItemText(&p, room, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextHideMnemonic,
                          palette(), isEnabled(), text());
}
