/*
 * Lists only the debts that are due, with its own paging and search fetches. Tap and edit open the
 * detail and edit pages by name, passing "id_hutang". Delete asks through
 * RecordWrite::confirmDelete. On confirmation the row's id is stored in m_idHutang and
 * deleteHutang runs, which reads that field. The list widget is kept in m_list.
 */
#include "pages/hutang/hutangjatuhtempo_page.h"
#include "models/hutang_model.h"

#include <QPointer>

#include "pages/record_write.h"
#include "widgets/navigator.h"
#include "widgets/page_registry.h"
#include "widgets/paged_list.h"

HutangjatuhtempoPage::HutangjatuhtempoPage(QWidget* parent)
    : Scaffold(QStringLiteral("Hutang Jatuh Tempo"), Menu::DrawerAndPanel, parent) {
    setObjectName(QStringLiteral("HutangjatuhtempoPage"));
    PagedList<HutangModel> list;
    list.list = [this](int page) { return m_repository.getlistHutangjatuhtempo(page); };
    list.search = [this](int page, QString keyword) {
        return m_repository.getlistHutangjatuhtemposearch(page, std::move(keyword));
    };
    list.searchHint = QStringLiteral("Cari Hutang");
    list.emptyText = QStringLiteral("Hutang Jatuh Tempo Kosong");
    list.card = [](const ResultHutangModel& row) {
        RowCard card;
        card.lines = {{row.pemberi_pinjaman.value_or(QString()), RowCard::Style::Title, 10}};
        card.actions = {RowAction::edit(), RowAction::remove()};
        return card;
    };
    list.onTap = [this](const ResultHutangModel& row) {
        Navigator::of(this)->push(
            Pages::create(QStringLiteral("HutangdetailPage"), {{"id_hutang", row.id}}));
    };
    list.onAction = [this](const ResultHutangModel& row, const QString& action) {
        if (action == RowAction::kEdit) {
            Navigator::of(this)->push(
                Pages::create(QStringLiteral("HutangeditPage"), {{"id_hutang", row.id}}));
        } else if (action == RowAction::kDelete) {
            RecordWrite::confirmDelete(this,
                                       [self = QPointer<HutangjatuhtempoPage>(this), id = row.id] {
                                           if (self) {
                                               // deleteHutang reads this field, so it must be set
                                               // before the call.
                                               self->m_idHutang = id;
                                               self->deleteHutang();
                                           }
                                       });
        }
    };
    m_list = list.build();
    setContent(m_list);
}

// A fresh due list follows the delete, never the list of every debt.
void HutangjatuhtempoPage::deleteHutang() {
    RecordWrite::run<WriteResult>(
        this,
        [repository = m_repository, id = m_idHutang]() mutable {
            return repository.deletedHutang(id);
        },
        RecordWrite::kDelete, QStringLiteral("HutangjatuhtempoPage"));
}
