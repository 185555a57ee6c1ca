/*
 * Builds the list of the shop's debts on top of RecordListPage. The base gets the title, a key,
 * the call that fetches the due count and the name of the page that lists due debts. The PagedList
 * set up here supplies the paging and search fetches from m_repository, the card for each row and
 * the actions. Tapping, editing and adding open pages by registered name, passing the row's id as
 * "id_hutang". setList hands the finished list to the base.
 */
#include "pages/hutang/hutang_page.h"
#include "models/hutang_model.h"

#include "widgets/navigator.h"
#include "widgets/page_registry.h"
#include "widgets/paged_list.h"

HutangPage::HutangPage(QWidget* parent)
    : RecordListPage(
          QStringLiteral("Hutang"), QStringLiteral("hutang"),
          [](Repository& repository) { return repository.getjumlahjatuhtempoHutang(); },
          QStringLiteral("HutangjatuhtempoPage"), parent) {
    setObjectName(QStringLiteral("HutangPage"));
    PagedList<HutangModel> list;
    // Paging and search both call through the repository held by the base.
    list.list = [this](int page) { return m_repository.getlistHutang(page); };
    list.search = [this](int page, QString keyword) {
        return m_repository.getlistHutangsearch(page, std::move(keyword));
    };
    list.searchHint = QStringLiteral("Cari Hutang");
    list.emptyText = QStringLiteral("Hutang Kosong");
    // Only the lender: the amount and the due date are on the payable's own screen.
    list.card = [](const ResultHutangModel& row) {
        RowCard card;
        // The 0 is the card line's third setting, given here for the lender's name.
        card.lines = {{row.pemberi_pinjaman.value_or(QString()), RowCard::Style::Title, 0}};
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
            // The base receives the row's id and a call that deletes by id, and decides when to
            // run it.
            confirmDelete(row.id, [](Repository& repository, QString id) {
                return repository.deletedHutang(std::move(id));
            });
        }
    };
    list.onAdd = [this] {
        Navigator::of(this)->push(Pages::create(QStringLiteral("HutangaddPage")));
    };
    setList(list.build());
}
