/*
 * Sets up the supplier list on RecordListPage by filling a PagedList. It supplies plain and
 * keyword fetches from the repository, a one-line card per row, and handlers that push detail,
 * edit or add pages or ask to delete.
 */
#include "pages/supplier/supplier_page.h"
#include "models/supplier_model.h"

#include "widgets/navigator.h"
#include "widgets/page_registry.h"
#include "widgets/paged_list.h"

SupplierPage::SupplierPage(QWidget* parent)
    : RecordListPage(QStringLiteral("Supplier"), QStringLiteral("supplier"), {}, {}, parent) {
    setObjectName(QStringLiteral("SupplierPage"));
    PagedList<SupplierModel> list;
    // Both fetches capture this to reach m_repository, so they are usable only while the page
    // lives. The page argument is the page number the list asks for.
    list.list = [this](int page) { return m_repository.getlistSupplier(page); };
    list.search = [this](int page, QString keyword) {
        return m_repository.getlistSuppliersearch(page, std::move(keyword));
    };
    list.searchHint = QStringLiteral("Cari Supplier");
    list.emptyText = QStringLiteral("Supplier Kosong");
    list.card = [](const ResultSupplierModel& row) {
        RowCard card;
        // A row with no nama shows an empty title.
        card.lines = {{row.nama.value_or(QString()), RowCard::Style::Title, 0}};
        card.actions = {RowAction::edit(), RowAction::remove()};
        return card;
    };
    list.onTap = [this](const ResultSupplierModel& row) {
        Navigator::of(this)->push(
            Pages::create(QStringLiteral("SupplierdetailPage"), {{"id_supplier", row.id}}));
    };
    list.onAction = [this](const ResultSupplierModel& row, const QString& action) {
        if (action == RowAction::kEdit) {
            Navigator::of(this)->push(
                Pages::create(QStringLiteral("SuppliereditPage"), {{"id_supplier", row.id}}));
        } else if (action == RowAction::kDelete) {
            // The delete call is handed over as a function, and confirmDelete decides when to run
            // it with the row's id.
            confirmDelete(row.id, [](Repository& repository, QString id) {
                return repository.deletedSupplier(std::move(id));
            });
        }
    };
    list.onAdd = [this] {
        Navigator::of(this)->push(Pages::create(QStringLiteral("SupplieraddPage")));
    };
    setList(list.build());
}
