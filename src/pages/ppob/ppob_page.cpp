#include "pages/ppob/ppob_page.h"

#include <QHBoxLayout>
#include <QToolButton>
#include <QVBoxLayout>

#include "pages/page_registry.h"
#include "widgets/icons.h"
#include "widgets/theme.h"

namespace {

Icons::Icon iconOf(PpobPage::TabItem tab) {
    switch (tab) {
        case PpobPage::TabItem::home:
            return Icons::Icon::Home;
        case PpobPage::TabItem::transaksi:
            return Icons::Icon::List;
        case PpobPage::TabItem::margin:
            return Icons::Icon::Money;
    }
    return Icons::Icon::Home;
}

}  // namespace

PpobPage::PpobPage(QString index, QWidget* parent) : QWidget(parent), m_index(std::move(index)) {
    setObjectName(QStringLiteral("PpobPage"));
    setAutoFillBackground(true);
    m_column = new QVBoxLayout(this);
    m_column->setContentsMargins(0, 0, 0, 0);
    m_column->setSpacing(0);

    auto* bar = new QWidget;
    bar->setObjectName(QStringLiteral("tabBar"));
    bar->setAttribute(Qt::WA_StyledBackground);
    bar->setStyleSheet(
        QStringLiteral("#tabBar { background: white; border-top: 1px solid #e0e0e0; }"));
    auto* row = new QHBoxLayout(bar);
    row->setContentsMargins(0, 4, 0, 4);
    row->setSpacing(0);
    for (TabItem tab : m_tabs) {
        QToolButton* item = bottomNavigationBarItem(tab);
        const int position = int(m_items.size());
        connect(item, &QToolButton::clicked, this, [this, position] { onSelectTab(position); });
        row->addWidget(item, 1);
        m_items.append(item);
    }
    m_column->addWidget(bar);
    indexPage();
}

void PpobPage::indexPage() {
    if (m_index == QLatin1String("0")) {
        m_current = TabItem::home;
    } else if (m_index == QLatin1String("1")) {
        m_current = TabItem::transaksi;
    } else {
        m_current = TabItem::margin;
    }
    redraw();
}

void PpobPage::onSelectTab(int i) {
    if (i < 0 || i >= m_tabs.size() || m_tabs[i] == m_current) {
        return;  // the shown tab keeps its screen
    }
    m_current = m_tabs[i];
    redraw();
}

QWidget* PpobPage::buildPage() const {
    switch (m_current) {
        case TabItem::home:
            return Pages::create(QStringLiteral("PpobhomePage"));
        case TabItem::transaksi:
            return Pages::create(QStringLiteral("TransaksippobPage"));
        case TabItem::margin:
            return Pages::create(QStringLiteral("MarginppobPage"));
    }
    return nullptr;
}

QToolButton* PpobPage::bottomNavigationBarItem(TabItem tab) {
    auto* item = new QToolButton;
    item->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    item->setIconSize(QSize(24, 24));
    item->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    item->setCursor(Qt::PointingHandCursor);
    item->setAutoRaise(true);
    switch (tab) {
        case TabItem::home:
            item->setText(QStringLiteral("Home"));
            break;
        case TabItem::transaksi:
            item->setText(QStringLiteral("Transaksi"));
            break;
        case TabItem::margin:
            item->setText(QStringLiteral("Margin"));
            break;
    }
    return item;
}

void PpobPage::redraw() {
    // A tab that becomes current starts with fresh state, so it reads its data again.
    if (m_page) {
        m_column->removeWidget(m_page);
        m_page->hide();
        m_page->deleteLater();
    }
    m_page = buildPage();
    if (m_page) {
        m_column->insertWidget(0, m_page, 1);
    }
    for (int i = 0; i < m_items.size(); ++i) {
        const QColor color = m_tabs[i] == m_current ? Theme::primary() : QColor(0x9e, 0x9e, 0x9e);
        m_items[i]->setIcon(Icons::icon(iconOf(m_tabs[i]), color, 24));
        m_items[i]->setStyleSheet(
            QStringLiteral("QToolButton { color: %1; border: none; font-size: 12px; }")
                .arg(color.name()));
    }
    setWindowTitle(m_page ? m_page->windowTitle() : QString());
}
