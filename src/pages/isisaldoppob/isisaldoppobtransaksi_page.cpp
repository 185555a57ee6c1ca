/*
 * Builds the top-up history screen: two paged lists, made by one template helper and stacked under
 * a tab bar whose index picks the visible list. Each list's floating button runs startTopup. It
 * checks the cached cashier id, then sends manual top-ups straight to the amount screen. Automatic
 * ones go through checkGateway, a coroutine that asks the backend whether the gateway is on.
 * m_checking stays set while that request runs, so repeated presses start no second check.
 */
#include "pages/isisaldoppob/isisaldoppobtransaksi_page.h"

#include <QPointer>
#include <QStackedWidget>
#include <QTabBar>

#include "apiservice/session_store.h"
#include "models/transaksiisisaldoppob_model.h"
#include "pages/isisaldoppob/topup_badges.h"
#include "pages/isisaldoppob/topup_money.h"
#include "pages/ppob/ppob_alerts.h"
#include "widgets/navigator.h"
#include "widgets/page_registry.h"
#include "widgets/paged_list.h"
#include "widgets/painted_look.h"
#include "widgets/snackbar.h"
#include "widgets/theme.h"

namespace {

const QString kSearchHint = QStringLiteral("tgl/bln/tahun:10/05/2022/(ORDER ID)");
const QString kCopy = QStringLiteral("Copy Order ID");

// Fills the parts both tabs share, then builds the view. `manual` chooses the empty text, the
// detail screen a row opens and the add button's colour. The card and action handlers take their
// row type from Page, so one helper serves both list models.
template <typename Page>
PagedListView* buildList(PagedList<Page> list, QWidget* screen, bool manual,
                         std::function<void()> onAdd) {
    list.searchHint = kSearchHint;
    list.emptyText = manual ? QStringLiteral("Transaksi Topup Manual Kosong")
                            : QStringLiteral("Transaksi Topup Kosong");
    list.card = [](const typename Page::Row& row) { return IsisaldoppobtransaksiPage::card(row); };
    list.onAction = [screen](const typename Page::Row& row, const QString& action) {
        // Only the copy action is handled: it passes the row's order id to TopupBadges::copy. Any
        // other action name is ignored.
        if (action == kCopy) {
            TopupBadges::copy(screen, row.order_id, QStringLiteral("Order ID Dicopy !"));
        }
    };
    const QString detail = manual
                               ? QStringLiteral("ProduklanggananisisaldopembayaranmanualdetailPage")
                               : QStringLiteral("ProduklanggananisisaldopembayarandetaiPage");
    // The detail screen's name is captured by value, so the handler still has it after buildList
    // returns.
    list.onTap = [screen, detail](const typename Page::Row& row) {
        Navigator::of(screen)->push(Pages::create(detail, {{"order_id", row.order_id}}));
    };
    list.onAdd = std::move(onAdd);
    list.addIcon = Icons::Icon::Money;
    list.addColor = manual ? Theme::blue() : Theme::primary();
    list.addName = QStringLiteral("Isi Saldo");
    return list.build();
}

}  // namespace

RowCard IsisaldoppobtransaksiPage::card(const ResultTransaksiisisaldoppobModel& row) {
    RowCard card;
    // The gateway's "settlement" is shown as "sukses/settlement". Any other status is shown
    // exactly as received.
    const QString status = row.status_transaksi == QLatin1String("settlement")
                               ? QStringLiteral("sukses/settlement")
                               : row.status_transaksi;
    card.lines = {
        {row.tanggal_pembayaran, RowCard::Style::Title, 2},
        {status, RowCard::Style::Title, 8},
        {QStringLiteral("Order ID: ") + row.order_id},
        {QStringLiteral("Tagihan: ") + TopupMoney::rupiah(row.tagihan)},
        {row.nama_pembayaran},
        {QStringLiteral("Nama Produk: ") + row.nama_produk},
    };
    RowAction copy = RowAction::copy(kCopy);
    card.actions = {copy};
    return card;
}

IsisaldoppobtransaksiPage::IsisaldoppobtransaksiPage(QWidget* parent)
    : Scaffold(QStringLiteral("Transaksi Topup PPOB"), Menu::DrawerAndPanel, parent) {
    setObjectName(QStringLiteral("IsisaldoppobtransaksiPage"));
    m_tabs = new QTabBar;
    m_tabs->setObjectName(QStringLiteral("topupTabs"));
    m_tabs->setExpanding(true);
    m_tabs->setDrawBase(false);
    m_tabs->setDocumentMode(true);
    m_tabs->addTab(QStringLiteral("Manual"));
    m_tabs->addTab(QStringLiteral("Otomatis"));
    PaintedLook::tabs(m_tabs, Theme::primary());
    setBelowTitle(m_tabs);

    // The list and search lambdas keep a raw pointer to this page's own m_repository.
    Repository* r = &m_repository;
    // The gateway's list is asked for first, then the transfers'.
    PagedList<TransaksiisisaldoppobModel> otomatis;
    otomatis.list = [r](int page) { return r->getlistisisaldoppobtransaksi(page); };
    otomatis.search = [r](int page, QString keyword) {
        return r->getlistisisaldoppobtransaksisearch(page, std::move(keyword));
    };
    m_otomatis = buildList(std::move(otomatis), this, false, [this] { startTopup(false); });
    m_otomatis->setObjectName(QStringLiteral("otomatisList"));

    PagedList<TransaksiisisaldoppobmanualModel> manual;
    manual.list = [r](int page) { return r->getlistisisaldoppobmanualtransaksi(page); };
    manual.search = [r](int page, QString keyword) {
        return r->getlistisisaldoppobmanualtransaksisearch(page, std::move(keyword));
    };
    m_manual = buildList(std::move(manual), this, true, [this] { startTopup(true); });
    m_manual->setObjectName(QStringLiteral("manualList"));

    m_stack = new QStackedWidget;
    // Added in the tabs' order, Manual at 0 and Otomatis at 1, because currentChanged passes the
    // tab index straight to setCurrentIndex. Changing either order would show the other list under
    // a tab.
    m_stack->addWidget(m_manual);
    m_stack->addWidget(m_otomatis);
    connect(m_tabs, &QTabBar::currentChanged, m_stack, &QStackedWidget::setCurrentIndex);
    setContent(m_stack);
}

void IsisaldoppobtransaksiPage::startTopup(bool manual) {
    // The route and the notifications open this screen for anyone signed in;
    // a top-up is the store owner's.
    const bool owner = SessionStore::instance().cachedValue(Keys::idKasir).value_or(QString()) ==
                       QLatin1String("0");
    // Owner means the cached kasir id is exactly "0". A missing value becomes an empty string and
    // is refused with the not-a-store alert.
    if (!owner) {
        PpobAlerts::bukanToko(this);
        return;
    }
    // A manual top-up needs no gateway check and opens the amounts in manual mode at once.
    if (manual) {
        Navigator::of(this)->push(
            Pages::create(QStringLiteral("PembayaranppobPage"), {{"mode", "manual"}}));
        return;
    }
    if (m_checking) {
        return;  // one gateway check at a time: a second press would open a second screen
    }
    checkGateway();
}

// Runs as a coroutine. QPointer tells whether the page was destroyed while the request was
// awaited.
QCoro::Task<void> IsisaldoppobtransaksiPage::checkGateway() {
    QPointer<IsisaldoppobtransaksiPage> self(this);
    // Set before the request so that startTopup drops presses made meanwhile. It is cleared once
    // any answer arrives, failed or not, provided the page still exists.
    m_checking = true;
    auto checking = m_repository.getPembayaranotomatis();
    const Result<PembayaranotomatisModel> result = co_await std::move(checking);
    // Past the await the page may be gone; touching m_checking or pushing a screen then would use
    // a destroyed object.
    if (!self) {
        co_return;
    }
    m_checking = false;
    // Nothing opens either when Navigator::isStacked reports this page off the stack, so a late
    // answer does not push over another screen.
    if (!result.ok() || !Navigator::isStacked(this)) {
        co_return;  // no answer: nothing opens, quietly
    }
    // Only a status of exactly "1" counts as enabled. Any other value, empty included, shows the
    // use-manual message.
    if (result->status == QLatin1String("1")) {
        Navigator::of(this)->push(
            Pages::create(QStringLiteral("PembayaranppobPage"), {{"mode", "otomatis"}}));
    } else {
        Snackbar::failure(
            this, QStringLiteral("Pembayaran Otomatis Nonaktif, Gunakan Pembayaran Manual"));
    }
}
