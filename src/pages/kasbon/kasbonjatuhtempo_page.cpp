/*
 * Lists the store-credit entries the server reports as due, searchable by customer name, each card
 * showing the customer's name. Unlike the customer list, a tap opens that one entry in the edit
 * form by entry id. "+" opens the blank add form.
 */
#include "pages/kasbon/kasbonjatuhtempo_page.h"
#include "models/kasbon_model.h"

#include "widgets/navigator.h"
#include "widgets/page_registry.h"
#include "widgets/paged_list.h"

KasbonjatuhtempoPage::KasbonjatuhtempoPage(QWidget* parent)
    : Scaffold(QStringLiteral("Kasbon Jatuh Tempo"), Menu::DrawerAndPanel, parent) {
    setObjectName(QStringLiteral("KasbonjatuhtempoPage"));
    PagedList<KasbonModel> list;
    list.list = [this](int page) { return m_repository.getlistKasbonjatuhtempo(page); };
    list.search = [this](int page, QString keyword) {
        return m_repository.getlistKasbonjatuhtemposearch(page, std::move(keyword));
    };
    list.searchHint = QStringLiteral("Cari Pelanggan");
    list.emptyText = QStringLiteral("Kasbon Kosong");
    list.card = [](const ResultKasbonModel& row) {
        RowCard card;
        card.lines = {{row.nama_pelanggan, RowCard::Style::Title, 10}};
        return card;
    };
    list.onTap = [this](const ResultKasbonModel& row) {
        // The row's id is the entry's own id, not the customer's.
        Navigator::of(this)->push(
            Pages::create(QStringLiteral("KasboneditPage"), {{"id_kasbon", row.id}}));
    };
    list.onAdd = [this] {
        Navigator::of(this)->push(Pages::create(QStringLiteral("KasbonaddPage")));
    };
    m_list = list.build();
    setContent(m_list);
}
