#include "widgets/bottom_tab_bar.h"

#include <QHBoxLayout>
#include <QToolButton>

#include "widgets/theme.h"

BottomTabBar::BottomTabBar(const QList<Tab>& tabs, QWidget* parent)
    : QWidget(parent), m_tabs(tabs) {
    setObjectName(QStringLiteral("tabBar"));
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(QStringLiteral("#tabBar { background: white; border-top: 1px solid #e0e0e0; }"));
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
        connect(item, &QToolButton::clicked, this, [this, i] { emit tabPressed(i); });
        row->addWidget(item, 1);
        m_items.append(item);
    }
}

void BottomTabBar::setCurrent(int current) {
    for (int i = 0; i < m_items.size(); ++i) {
        const QColor color = i == current ? Theme::primary() : QColor(0x9e, 0x9e, 0x9e);
        m_items[i]->setIcon(Icons::icon(m_tabs[i].icon, color, 24));
        m_items[i]->setStyleSheet(
            QStringLiteral("QToolButton { color: %1; border: none; font-size: 12px; }")
                .arg(color.name()));
    }
}
