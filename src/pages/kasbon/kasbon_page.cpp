/*
 * Lists the customers who have store credit, one card per customer, searchable by customer name.
 * The base page gets the count of due entries and the name of the due-entries page. Tapping a
 * customer opens their entries, and "+" opens the blank add form.
 */
#include "pages/kasbon/kasbon_page.h"
#include "models/kasbon_model.h"

#include "widgets/navigator.h"
#include "widgets/page_registry.h"
#include "widgets/paged_list.h"

KasbonPage::KasbonPage(QWidget* parent)
    : RecordListPage(
          QStringLiteral("Kasbon"), QStringLiteral("kasbon"),
          [](Repository& repository) { return repository.getjumlahjatuhtempoKasbon(); },
          QStringLiteral("KasbonjatuhtempoPage"), parent) {
    setObjectName(QStringLiteral("KasbonPage"));
    PagedList<KasbonModel> list;
    list.list = [this](int page) { return m_repository.getlistKasbon(page); };
    list.search = [this](int page, QString keyword) {
        return m_repository.getlistKasbonsearch(page, std::move(keyword));
    };
    list.searchHint = QStringLiteral("Cari Pelanggan");
    list.emptyText = QStringLiteral("Kasbon Kosong");
    // Entries are edited and deleted among their customer's entries, not here.
    list.card = [](const ResultKasbonModel& row) {
        RowCard card;
        // Only the name is shown, since a row here stands for a customer rather than any one
        // entry.
        card.lines = {{row.nama_pelanggan, RowCard::Style::Title, 0}};
        return card;
    };
    list.onTap = [this](const ResultKasbonModel& row) {
        // The detail page uses this "id_pelanggan" for each of its list and search reads.
        Navigator::of(this)->push(Pages::create(QStringLiteral("KasbondetailPage"),
                                                {{"id_pelanggan", row.id_pelanggan}}));
    };
    list.onAdd = [this] {
        Navigator::of(this)->push(Pages::create(QStringLiteral("KasbonaddPage")));
    };
    setList(list.build());
}
