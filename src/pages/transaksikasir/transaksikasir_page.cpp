/*
 * Lists the cashier's own transactions: the shared row builder, in Kasir mode, makes the paged
 * view that becomes the scaffold's content.
 */
#include "pages/transaksikasir/transaksikasir_page.h"

#include "pages/transaksikasir/transaksikasir_rows.h"
#include "widgets/paged_list.h"

TransaksikasirPage::TransaksikasirPage(QWidget* parent)
    : Scaffold(QStringLiteral("Transaksi Kasir"), Menu::DrawerAndPanel, parent) {
    setObjectName(QStringLiteral("TransaksikasirPage"));
    m_list = TransaksikasirRows::build(TransaksikasirRows::Kind::Kasir, m_repository, this);
    setContent(m_list);
}
