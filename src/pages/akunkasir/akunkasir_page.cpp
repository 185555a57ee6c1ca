/*
 * Builds the store's cashier-account list from a PagedList description. The description holds the
 * plain and keyword fetches from m_repository, the search hint, the empty-list text, how a row
 * becomes a card with edit and delete actions, and what "+" opens. Edit pushes the edit page with
 * the row's id. Delete asks for confirmation, then stores the id in m_idKasir before
 * deleteAkunkasir runs the write. The built list becomes the page's content.
 */
#include "pages/akunkasir/akunkasir_page.h"
#include "models/akunkasir_model.h"

#include "pages/record_write.h"
#include "widgets/navigator.h"
#include "widgets/page_registry.h"
#include "widgets/paged_list.h"

AkunkasirPage::AkunkasirPage(QWidget* parent)
    : Scaffold(QStringLiteral("Akun Kasir"), Menu::DrawerAndPanel, parent) {
    setObjectName(QStringLiteral("AkunkasirPage"));
    PagedList<AkunkasirModel> list;
    list.list = [this](int page) { return m_repository.getlistAkunkasir(page); };
    list.search = [this](int page, QString keyword) {
        return m_repository.getlistAkunkasirsearch(page, std::move(keyword));
    };
    list.searchHint = QStringLiteral("Cari Kasir");
    list.emptyText = QStringLiteral("Akun Kasir Kosong");
    // A field the row lacks shows as an empty line rather than being dropped, so every card has
    // four lines with the name styled as the title.
    list.card = [](const ResultAkunkasirModel& row) {
        RowCard card;
        card.lines = {{row.nama.value_or(QString()), RowCard::Style::Title, 4},
                      {row.phone.value_or(QString())},
                      {row.email.value_or(QString())},
                      {row.alamat.value_or(QString())}};
        card.actions = {RowAction::edit(), RowAction::remove()};
        return card;
    };
    list.onAction = [this](const ResultAkunkasirModel& row, const QString& action) {
        if (action == RowAction::kEdit) {
            Navigator::of(this)->push(
                Pages::create(QStringLiteral("AkunkasireditPage"), {{"id_kasir", row.id}}));
        } else if (action == RowAction::kDelete) {
            // The confirmation can outlive the page, so the page is held weakly and nothing
            // happens if it is gone. The id is stored before deleteAkunkasir because that method
            // reads m_idKasir.
            RecordWrite::confirmDelete(this, [self = QPointer<AkunkasirPage>(this), id = row.id] {
                if (self) {
                    self->m_idKasir = id;
                    self->deleteAkunkasir();
                }
            });
        }
    };
    list.onAdd = [this] {
        Navigator::of(this)->push(Pages::create(QStringLiteral("AkunkasiraddPage")));
    };
    m_list = list.build();
    setContent(m_list);
}

void AkunkasirPage::deleteAkunkasir() {
    RecordWrite::run<WriteResult>(
        this,
        [repository = m_repository, id = m_idKasir]() mutable {
            return repository.deletedAkunkasir(id);
        },
        RecordWrite::kDelete, QStringLiteral("AkunkasirPage"));
}
