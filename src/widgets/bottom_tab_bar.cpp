/*
 * Builds one equal-width tool button per tab in a single row, its text under its icon, and
 * forwards each click as tabPressed with that tab's index. Icons are set only in setCurrent, which
 * repaints every button: the current index in the primary colour, the rest in grey.
 */
#include "widgets/bottom_tab_bar.h"

#include <QHBoxLayout>
#include <QToolButton>

#include "widgets/painted_look.h"
#include "widgets/theme.h"

BottomTabBar::BottomTabBar(const QList<Tab>& tabs, QWidget* parent)
    : QWidget(parent), m_tabs(tabs) {
    setObjectName(QStringLiteral("tabBar"));
    PaintedLook::background(this, Qt::white, QColor(0xE0, 0xE0, 0xE0));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 4, 0, 4);
    row->setSpacing(0);
    for (int i = 0; i < m_tabs.size(); ++i) {
        auto* item = new QToolButton;
        item->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
        item->setIconSize(QSize(24, 24));
        item->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        item->setCursor(Qt::PointingHandCursor);
        item->setAutoRaise(true);
        item->setText(m_tabs[i].text);
        // Each lambda holds its own copy of i, so a press reports its own button's index.
        connect(item, &QToolButton::clicked, this, [this, i] { emit tabPressed(i); });
        row->addWidget(item, 1);
        m_items.append(item);
    }
}

void BottomTabBar::setCurrent(int current) {
    for (int i = 0; i < m_items.size(); ++i) {
        // An index outside the range, such as -1, leaves every tab grey.
        const QColor color = i == current ? Theme::primary() : QColor(0x9e, 0x9e, 0x9e);
        m_items[i]->setIcon(Icons::icon(m_tabs[i].icon, color, 24));
        PaintedLook::FlatLook look;
        look.text = color;
        look.textPixelSize = 12;
        PaintedLook::flat(m_items[i], look);
    }
}
