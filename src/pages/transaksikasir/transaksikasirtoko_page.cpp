/*
 * Builds the owner's sales screen: a tab bar under the title and a stack with one sales list per
 * tab, both built by the shared row helpers on the page's one repository. The tab bar's current
 * index drives the stack, so the tab order must match the stack order.
 */
#include "pages/transaksikasir/transaksikasirtoko_page.h"

#include <QStackedWidget>
#include <QTabBar>

#include "pages/transaksikasir/transaksikasir_rows.h"
#include "widgets/paged_list.h"
#include "widgets/painted_look.h"
#include "widgets/theme.h"

TransaksikasirtokoPage::TransaksikasirtokoPage(QWidget* parent)
    : Scaffold(QStringLiteral("Transaksi Kasir"), Menu::DrawerAndPanel, parent) {
    setObjectName(QStringLiteral("TransaksikasirtokoPage"));
    m_tabs = new QTabBar;
    m_tabs->setObjectName(QStringLiteral("transaksiTabs"));
    m_tabs->setExpanding(true);
    m_tabs->setDrawBase(false);
    m_tabs->setDocumentMode(true);
    m_tabs->addTab(QStringLiteral("Toko"));
    m_tabs->addTab(QStringLiteral("Kasir"));
    PaintedLook::tabs(m_tabs, Theme::primary());
    setBelowTitle(m_tabs);

    m_stack = new QStackedWidget;
    // Both lists load at once, the store's first.
    m_toko = TransaksikasirRows::build(TransaksikasirRows::Kind::Toko, m_repository, this);
    m_toko->setObjectName(QStringLiteral("tokoList"));
    m_kasir = TransaksikasirRows::build(TransaksikasirRows::Kind::Kasir, m_repository, this);
    m_kasir->setObjectName(QStringLiteral("kasirList"));
    m_stack->addWidget(m_toko);
    m_stack->addWidget(m_kasir);
    // Tab 0 "Toko" shows stack page 0 (m_toko) and tab 1 "Kasir" shows page 1 (m_kasir), so adding
    // the widgets in another order would put the wrong list under each tab.
    connect(m_tabs, &QTabBar::currentChanged, m_stack, &QStackedWidget::setCurrentIndex);
    setContent(m_stack);
}
