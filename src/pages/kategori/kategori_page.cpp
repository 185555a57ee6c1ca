/*
 * Lists the store's categories through a PagedList whose list and search callbacks page through
 * the repository. Each row is drawn as a titled card with edit and delete actions. Edit opens the
 * edit page with the row's id. Delete asks for confirmation, then removes the record with that id.
 */
#include "pages/kategori/kategori_page.h"
#include "models/kategori_model.h"

#include "pages/record_write.h"
#include "widgets/navigator.h"
#include "widgets/page_registry.h"
#include "widgets/paged_list.h"

KategoriPage::KategoriPage(QWidget* parent)
    : Scaffold(QStringLiteral("Kategori"), Menu::DrawerAndPanel, parent) {
    setObjectName(QStringLiteral("KategoriPage"));
    PagedList<KategoriModel> list;
    list.list = [this](int page) { return m_repository.getlistKategori(page); };
    list.search = [this](int page, QString keyword) {
        return m_repository.getlistKategorisearch(page, std::move(keyword));
    };
    list.searchHint = QStringLiteral("Cari Kategori");
    list.emptyText = QStringLiteral("Kategori Kosong");
    list.card = [](const ResultKategoriModel& row) {
        RowCard card;
        card.lines = {{row.nama.value_or(QString()), RowCard::Style::Title, 0}};
        card.actions = {RowAction::edit(), RowAction::remove()};
        return card;
    };
    list.onAction = [this](const ResultKategoriModel& row, const QString& action) {
        if (action == RowAction::kEdit) {
            Navigator::of(this)->push(
                Pages::create(QStringLiteral("KategorieditPage"), {{"id_kategori", row.id}}));
        } else if (action == RowAction::kDelete) {
            // The confirmation may outlive the page, so the callback holds a QPointer and the
            // row's id by value. The id is stored in m_idKategori only once the user confirms.
            RecordWrite::confirmDelete(this, [self = QPointer<KategoriPage>(this), id = row.id] {
                if (self) {
                    self->m_idKategori = id;
                    self->deleteKategori();
                }
            });
        }
    };
    list.onAdd = [this] {
        Navigator::of(this)->push(Pages::create(QStringLiteral("KategoriaddPage")));
    };
    m_list = list.build();
    setContent(m_list);
}

void KategoriPage::deleteKategori() {
    RecordWrite::run<WriteResult>(
        this,
        [repository = m_repository, id = m_idKategori]() mutable {
            return repository.deletedKategori(id);
        },
        RecordWrite::kDelete, QStringLiteral("KategoriPage"));
}
