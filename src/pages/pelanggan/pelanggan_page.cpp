/*
 * Builds the customer list out of a PagedList description and hands the built list to the
 * record-list base. Paging and search both read customer pages from the repository, and each card
 * shows the customer's name with edit and delete actions. A tap opens the customer's detail, edit
 * opens the edit form, delete goes through confirmDelete with the repository's delete call, and
 * "+" opens the add form, each found by name through Pages.
 */
#include "pages/pelanggan/pelanggan_page.h"
#include "models/pelanggan_model.h"

#include "widgets/navigator.h"
#include "widgets/page_registry.h"
#include "widgets/paged_list.h"

PelangganPage::PelangganPage(QWidget* parent)
    : RecordListPage(QStringLiteral("Pelanggan"), QStringLiteral("pelanggan"), {}, {}, parent) {
    setObjectName(QStringLiteral("PelangganPage"));
    PagedList<PelangganModel> list;
    list.list = [this](int page) { return m_repository.getlistPelanggan(page); };
    list.search = [this](int page, QString keyword) {
        return m_repository.getlistPelanggansearch(page, std::move(keyword));
    };
    list.searchHint = QStringLiteral("Cari Pelanggan");
    list.emptyText = QStringLiteral("Pelanggan Kosong");
    list.card = [](const ResultPelangganModel& row) {
        RowCard card;
        // A customer with no name shows an empty title.
        card.lines = {{row.nama.value_or(QString()), RowCard::Style::Title, 0}};
        card.actions = {RowAction::edit(), RowAction::remove()};
        return card;
    };
    list.onTap = [this](const ResultPelangganModel& row) {
        // The screen is made by its registered name with the customer's id as "id_pelanggan", so
        // this page does not depend on the detail page's class.
        Navigator::of(this)->push(
            Pages::create(QStringLiteral("PelanggandetailPage"), {{"id_pelanggan", row.id}}));
    };
    list.onAction = [this](const ResultPelangganModel& row, const QString& action) {
        if (action == RowAction::kEdit) {
            Navigator::of(this)->push(
                Pages::create(QStringLiteral("PelangganeditPage"), {{"id_pelanggan", row.id}}));
        } else if (action == RowAction::kDelete) {
            // confirmDelete gets the id and a call that deletes it, run against the repository it
            // is given.
            confirmDelete(row.id, [](Repository& repository, QString id) {
                return repository.deletedPelanggan(std::move(id));
            });
        }
    };
    list.onAdd = [this] {
        Navigator::of(this)->push(Pages::create(QStringLiteral("PelangganaddPage")));
    };
    setList(list.build());
}
