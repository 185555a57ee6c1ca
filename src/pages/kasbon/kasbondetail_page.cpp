/*
 * Shows one customer's store-credit entries, searchable by date, with edit and delete on every
 * card. Entries made by a sale also get a receipt view. Edit opens the entry by entry id and view
 * opens the receipt by sale id. A confirmed delete stores the entry id on the page, then posts the
 * deletion and comes back to this same customer's list.
 */
#include "pages/kasbon/kasbondetail_page.h"
#include "models/kasbon_model.h"

#include <QPointer>

#include "pages/record_write.h"
#include "widgets/navigator.h"
#include "widgets/page_registry.h"
#include "widgets/paged_list.h"

namespace {

// Only the two states the records know are named: another value claims neither.
QString statusText(const QString& status) {
    // Any status other than "1" or "2" leaves the card's status line empty.
    if (status == QLatin1String("1")) {
        return QStringLiteral("Belum Lunas");
    }
    if (status == QLatin1String("2")) {
        return QStringLiteral("Lunas");
    }
    return QString();
}

// "0" marks an entry made by hand; any other id names the sale that made it.
bool madeBySale(const ResultKasbonModel& row) {
    // The id is compared as text, so only exactly "0" counts as hand-made.
    return row.id_transaksi_kasir != QLatin1String("0");
}

}  // namespace

KasbondetailPage::KasbondetailPage(QString idPelanggan, QWidget* parent)
    : Scaffold(QStringLiteral("Kasbon"), Menu::DrawerAndPanel, parent),
      m_idPelanggan(std::move(idPelanggan)) {
    setObjectName(QStringLiteral("KasbondetailPage"));
    PagedList<KasbonModel> list;
    list.list = [this](int page) { return m_repository.getlistdetailKasbon(m_idPelanggan, page); };
    list.search = [this](int page, QString keyword) {
        return m_repository.getlistdetailKasbonsearch(m_idPelanggan, page, std::move(keyword));
    };
    list.searchHint = QStringLiteral("tgl/bln/tahun:10/05/2022");
    list.emptyText = QStringLiteral("Kasbon Kosong");
    list.card = [](const ResultKasbonModel& row) {
        RowCard card;
        card.lines = {{row.nama_pelanggan, RowCard::Style::Title, 10},
                      {row.nominal, RowCard::Style::Subtitle, 10},
                      {row.tanggal_jatuhtempo, RowCard::Style::Subtitle, 10},
                      {QStringLiteral("Ket: ") + row.keterangan.value_or(QString()),
                       RowCard::Style::Subtitle, 10},
                      {statusText(row.status), RowCard::Style::Subtitle, 10}};
        // The view action exists only on sale-made cards; onAction checks madeBySale again before
        // opening a receipt.
        if (madeBySale(row)) {
            card.actions.append(RowAction::view());
        }
        card.actions.append(RowAction::editAmber());
        card.actions.append(RowAction::remove());
        return card;
    };
    list.onAction = [this](const ResultKasbonModel& row, const QString& action) {
        if (action == RowAction::kView && madeBySale(row)) {
            Navigator::of(this)->push(Pages::create(
                QStringLiteral("struk"), {{"id_transaksi_kasir", row.id_transaksi_kasir}}));
        } else if (action == RowAction::kEdit) {
            Navigator::of(this)->push(
                Pages::create(QStringLiteral("KasboneditPage"), {{"id_kasbon", row.id}}));
        } else if (action == RowAction::kDelete) {
            RecordWrite::confirmDelete(this,
                                       [self = QPointer<KasbondetailPage>(this), id = row.id] {
                                           if (self) {
                                               // deleteKasbon reads the id from this member, so it
                                               // must be set before the call.
                                               self->m_idKasbon = id;
                                               self->deleteKasbon();
                                           }
                                       });
        }
    };
    // A blank form: whose entry it is, is chosen there.
    list.onAdd = [this] {
        // The add form opens without this customer chosen.
        Navigator::of(this)->push(Pages::create(QStringLiteral("KasbonaddPage")));
    };
    m_list = list.build();
    setContent(m_list);
}

void KasbondetailPage::deleteKasbon() {
    // The id_pelanggan passed on brings the user back to this customer's entries rather than the
    // customer overview.
    RecordWrite::run<WriteResult>(this,
                                  [repository = m_repository, id = m_idKasbon]() mutable {
                                      return repository.deletedKasbon(id);
                                  },
                                  RecordWrite::kDelete, QStringLiteral("KasbondetailPage"),
                                  {{"id_pelanggan", m_idPelanggan}});
}
