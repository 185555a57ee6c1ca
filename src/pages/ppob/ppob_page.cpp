/*
 * The PPOB shell: a bottom tab bar with a page slot above it that holds the home, the transaction
 * or the margin page. The index string given to the constructor picks the first tab; a tab press
 * replaces the page only when it differs from the one shown. Each switch deletes the old page and
 * creates a new one from the page registry, so no tab keeps its state across switches. The window
 * title follows the page shown.
 */
#include "pages/ppob/ppob_page.h"

#include <QVBoxLayout>

#include "widgets/navigator.h"
#include "widgets/page_registry.h"

PpobPage::PpobPage(QString index, QWidget* parent) : QWidget(parent), m_index(std::move(index)) {
    setObjectName(QStringLiteral("PpobPage"));
    setAutoFillBackground(true);
    m_column = new QVBoxLayout(this);
    m_column->setContentsMargins(0, 0, 0, 0);
    m_column->setSpacing(0);

    QList<BottomTabBar::Tab> items;
    // The order of m_tabs sets both the order on the bar and the index the bar reports when
    // pressed.
    for (TabItem tab : m_tabs) {
        items << bottomNavigationBarItem(tab);
    }
    m_bar = new BottomTabBar(items);
    connect(m_bar, &BottomTabBar::tabPressed, this, &PpobPage::onSelectTab);
    m_column->addWidget(m_bar);
    indexPage();
}

void PpobPage::indexPage() {
    if (m_index == QLatin1String("0")) {
        m_current = TabItem::home;
    } else if (m_index == QLatin1String("1")) {
        m_current = TabItem::transaksi;
    } else {
        // Any string other than "0" or "1", the empty one included, opens the margins tab.
        m_current = TabItem::margin;
    }
    redraw();
}

void PpobPage::onSelectTab(int i) {
    // Indices outside the tab list are ignored.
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

BottomTabBar::Tab PpobPage::bottomNavigationBarItem(TabItem tab) {
    switch (tab) {
        case TabItem::home:
            return {QStringLiteral("Home"), Icons::Icon::Home};
        case TabItem::transaksi:
            return {QStringLiteral("Transaksi"), Icons::Icon::List};
        case TabItem::margin:
            return {QStringLiteral("Margin"), Icons::Icon::Money};
    }
    return {};
}

void PpobPage::redraw() {
    // A tab that becomes current starts with fresh state, so it reads its data again.
    if (m_page) {
        // What stood over the tab left goes with it.
        Navigator::tabChanging(this);
        m_column->removeWidget(m_page);
        m_page->hide();
        // Taken out of the layout and hidden at once, but deleted only later by the event loop.
        m_page->deleteLater();
    }
    m_page = buildPage();
    if (m_page) {
        // Inserted at position 0 so the page sits above the bar, with stretch 1 so it takes the
        // free height.
        m_column->insertWidget(0, m_page, 1);
    }
    m_bar->setCurrent(int(m_tabs.indexOf(m_current)));
    setWindowTitle(m_page ? m_page->windowTitle() : QString());
}
