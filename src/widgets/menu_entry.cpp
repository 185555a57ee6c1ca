#include "widgets/menu_entry.h"

#include <QEvent>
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

bool MenuEntry::lightGround() const {
    return underMouse() && !hasFocus();
}

QColor MenuEntry::foreground() const {
    // Dark pink on the light ground (about 6 : 1; the brand pink would read at
    // 2.7 : 1, white at 1.6 : 1).
    return lightGround() ? QColor(0x88, 0x0E, 0x4F) : QColor(Qt::white);
}

void MenuEntry::setIconColour(std::function<void(const QColor&)> recolour) {
    m_recolour = std::move(recolour);
    m_iconColour = QColor();
    showForeground();
}

void MenuEntry::showForeground() {
    const QColor colour = foreground();
    if (m_recolour && colour != m_iconColour) {
        m_iconColour = colour;
        m_recolour(colour);
    }
}

bool MenuEntry::event(QEvent* event) {
    const bool taken = QPushButton::event(event);
    switch (event->type()) {
        case QEvent::Enter:
        case QEvent::Leave:
        case QEvent::FocusIn:
        case QEvent::FocusOut:
            showForeground();
            break;
        default:
            break;
    }
    return taken;
}

void MenuEntry::paintEvent(QPaintEvent*) {
    QPainter p(this);
    // Focus shows over hover, hover over the current entry's ground.
    QColor ground;
    if (hasFocus()) {
        ground = QColor(255, 255, 255, 60);
    } else if (lightGround()) {
        ground = QColor(255, 255, 255, 178);
    } else if (m_current) {
        ground = Theme::primary().darker(130);
    }
    if (ground.isValid()) {
        p.fillRect(rect(), ground);
    }
    p.setPen(foreground());
    p.setFont(font());
    const QRect room = rect().adjusted(m_textLeft, 0, -m_textRight, 0);
    // The text carries "&&" for an ampersand, as a button's does.
    style()->drawItemText(&p, room, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextHideMnemonic,
                          palette(), isEnabled(), text());
}
