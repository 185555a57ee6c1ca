/*
 * Shows the stores a report can be opened for. The constructor puts a blank card for the signed-in
 * store in the model at once. getToko then replaces it with that store's record and, when
 * status_toko is "1", calls getLaporankeuangankasirdaftar, which appends the further stores after
 * it. Clicks and row keys go through one bounds-checked handler to open. open pushes this
 * chooser's report screen with the store's id. Both loads drop their result if the page is gone,
 * and show a failure snackbar when the request fails.
 */
#include "pages/laporankeuangan/laporankeuangandaftar_page.h"
#include "models/laporankeuangandaftar_model.h"
#include "models/toko_model.h"

#include <QPointer>
#include <QVBoxLayout>

#include "widgets/navigator.h"
#include "widgets/page_registry.h"
#include "widgets/row_card_view.h"
#include "widgets/row_keys.h"
#include "widgets/snackbar.h"

namespace {

// Cards are unnumbered: the first line is the store's name, the second its email after the word
// Email.
RowCard storeCard(const LaporankeuangandaftarPage::Store& store) {
    RowCard card;
    card.numbered = false;
    card.lines = {{store.nama, RowCard::Style::Title},
                  {QStringLiteral("Email ") + store.email, RowCard::Style::Subtitle}};
    return card;
}

}  // namespace

LaporankeuangandaftarPage::LaporankeuangandaftarPage(Kind kind, QWidget* parent)
    : Scaffold(QStringLiteral("Laporan Keuangan"), Menu::DrawerAndPanel, parent), m_kind(kind) {
    setObjectName(kind == Kind::Kasir ? QStringLiteral("LaporankeuangankasirdaftarPage")
                                      : QStringLiteral("LaporankeuanganppobdaftarPage"));
    m_model = new PagedRowsModel<Store>(&storeCard, {}, this);
    m_view = new RowCardView;
    m_view->setObjectName(QStringLiteral("stores"));
    m_view->setAccessibleName(QStringLiteral("Daftar Toko"));
    m_view->setFrameShape(QFrame::NoFrame);
    m_view->setSelectionMode(QAbstractItemView::NoSelection);
    m_view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_view->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    m_view->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_view->setResizeMode(QListView::Adjust);
    m_view->setWordWrap(true);
    m_view->setModel(m_model);
    auto* delegate = new RowCardDelegate(m_view, m_model);
    delegate->setBackground(QColor(0xFA, 0xFA, 0xFA));
    m_view->setRowDelegate(delegate);
    // Clicks and row keys both pass through this check, so a row outside the model, such as -1
    // from an invalid index, opens nothing.
    const auto tap = [this](int row) {
        if (row >= 0 && row < m_model->rowCount()) {
            open(m_model->at(row));
        }
    };
    connect(m_view, &QAbstractItemView::clicked, this,
            [tap](const QModelIndex& index) { tap(index.row()); });
    RowKeys::attach(m_view, tap);
    setContent(m_view);

    // The signed-in store's card stands at once, empty until its record comes.
    m_model->replace({Store{}});
    getToko();
}

QString LaporankeuangandaftarPage::reportScreen() const {
    return m_kind == Kind::Kasir ? QStringLiteral("LaporankeuangankasirPage")
                                 : QStringLiteral("LaporankeuanganppobPage");
}

void LaporankeuangandaftarPage::open(const Store& store) {
    if (!store.id_toko) {
        return;  // no report for a store not known yet
    }
    Navigator::of(this)->push(Pages::create(reportScreen(), {{"id_toko", *store.id_toko}}));
}

QCoro::Task<void> LaporankeuangandaftarPage::getToko() {
    QPointer<LaporankeuangandaftarPage> self(this);
    auto reading = m_repository.getToko();
    const Result<TokoModel> result = co_await std::move(reading);
    if (!self) {
        co_return;
    }
    if (!result.ok()) {
        Snackbar::failure(this, QStringLiteral("Gagal Menampilkan Data"));
        co_return;
    }
    // This replaces rather than appends: the blank placeholder card becomes the real store, so the
    // list still has one row before any other stores come.
    m_model->replace(
        {Store{result->id, result->nama.value_or(QString()), result->email.value_or(QString())}});
    // Only a status_toko of exactly "1" asks for further stores. Any other value leaves the single
    // card.
    if (result->status_toko == QLatin1String("1")) {
        getLaporankeuangankasirdaftar();
    }
}

QCoro::Task<void> LaporankeuangandaftarPage::getLaporankeuangankasirdaftar() {
    QPointer<LaporankeuangandaftarPage> self(this);
    auto reading = m_repository.getlistLaporankeuangandaftar();
    const Result<QList<LaporankeuangandaftarModel>> result = co_await std::move(reading);
    if (!self) {
        co_return;
    }
    if (!result.ok()) {
        Snackbar::failure(this, QStringLiteral("Gagal Menampilkan Data"));
        co_return;
    }
    QList<Store> stores;
    stores.reserve(result->size());
    for (const LaporankeuangandaftarModel& row : *result) {
        stores.append({row.id_toko, row.nama.value_or(QString()), row.email.value_or(QString())});
    }
    // The further stores go after the signed-in store's card, which stays first.
    m_model->append(std::move(stores));
}
