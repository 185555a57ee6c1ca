/*
 * Builds the cashier's home grid: a paged product list whose three loaders ask the repository for
 * every product, a keyword search or one category, with the store's name, a scan button on mobile,
 * a "Semua" chip and a scrolling strip of category chips placed around it. The constructor starts
 * three reads side by side, for the store name, the chips and the cart count; each holds a
 * QPointer and does nothing if the page is gone when its answer arrives. Choosing a chip restyles
 * every chip and asks the list for that category. The till's scans, typing and keys go on to
 * KasirScan, whose cartChanged rereads the badge. Tab order comes from one ordered list of stops,
 * rebuilt once the chips exist, on each show, and whenever the side panel is shown or hidden.
 */
#include "pages/kasir/kasirhome_page.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPropertyAnimation>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <chrono>

#include "apiservice/session_store.h"
#include "models/barang_model.h"
#include "models/kategori_model.h"
#include "models/toko_model.h"
#include "pages/kasir/cart_badge.h"
#include "pages/kasir/kasir_grid_delegate.h"
#include "pages/kasir/kasir_page.h"
#include "pages/kasir/kasir_product.h"
#include "pages/kasir/kasir_scan.h"
#include "platform/delay.h"
#include "platform/platform_detail.h"
#include "widgets/alert_dialog.h"
#include "widgets/app_bar.h"
#include "widgets/barcode_scan.h"
#include "widgets/cell_grid.h"
#include "widgets/desktop_panel_body.h"
#include "widgets/display_text.h"
#include "widgets/first_focus.h"
#include "widgets/icons.h"
#include "widgets/navigator.h"
#include "widgets/page_registry.h"
#include "widgets/paged_list.h"
#include "widgets/painted_look.h"
#include "widgets/responsive.h"
#include "widgets/row_photos.h"
#include "widgets/theme.h"

using namespace std::chrono_literals;

namespace {

// Spacing between neighbouring chips in the category strip.
constexpr int kChipGap = 5;
const QColor kLightGrey(0xEE, 0xEE, 0xEE);

// A chosen chip is filled with the primary colour and white text, any other is light grey with
// black text; a radius of half the height makes a pill (30 high gives 15).
void styleChip(QPushButton* chip, bool chosen, int height) {
    PaintedLook::FlatLook look;
    look.fill = chosen ? Theme::primary() : kLightGrey;
    look.text = chosen ? QColor(Qt::white) : QColor(Qt::black);
    look.textPixelSize = 14;
    look.ring = Theme::focusRing();
    look.radius = height / 2;
    look.padding = QSize(14, 0);
    PaintedLook::flat(chip, look);
}

// The label is bounded and has its mnemonic escaped, so an '&' in a category name shows as itself
// instead of becoming a shortcut; the accessible name keeps the full text.
QPushButton* chip(const QString& text, int height) {
    auto* b = new QPushButton(DisplayText::escapeMnemonic(DisplayText::bounded(text)));
    b->setAccessibleName(text);
    b->setCursor(Qt::PointingHandCursor);
    b->setFixedHeight(height);
    b->setFocusPolicy(Qt::TabFocus);  // the ring shows for the keyboard, not after a tap
    return b;
}

}  // namespace

KasirhomePage::KasirhomePage(QWidget* parent)
    : Scaffold(QStringLiteral("Sorvina"), Menu::DrawerAndPanel, parent) {
    setObjectName(QStringLiteral("KasirhomePage"));
    m_badge = new CartBadge;
    appBar()->addAction(m_badge);
    // The store id names the photos' folder; a preference, known at once.
    m_idToko = SessionStore::instance().cachedValue(Keys::idToko).value_or(QString());

    // The list picks one of these loaders by its query: plain paging, a keyword search, or a
    // category id.
    PagedList<BarangModel> products;
    products.list = [this](int page) { return m_repository.getlistBarang(page); };
    products.search = [this](int page, QString keyword) {
        return m_repository.getlistBarangsearch(page, std::move(keyword));
    };
    products.category = [this](int page, QString id) {
        return m_repository.getlistBarangkategori(page, std::move(id));
    };
    products.searchHint = QStringLiteral("Cari Barang / Barcode");
    products.card = &KasirGridDelegate::card;
    products.onTap = [this](const ResultBarangModel& row) { openDetail(row); };
    // Only this callback assigns m_rows, m_grid and m_photos, and the accessible name set right
    // after build() dereferences m_grid, so build() must call it.
    products.view = [this](PagedRowsModel<ResultBarangModel>* rows) {
        m_rows = rows;
        m_grid = KasirGridDelegate::grid(rows, m_idToko);
        // The cast holds because the grid comes from KasirGridDelegate::grid, which gives it this
        // delegate.
        m_photos = static_cast<KasirGridDelegate*>(m_grid->itemDelegate())->photos();
        return m_grid;
    };
    m_list = products.build();
    m_grid->setAccessibleName(QStringLiteral("Daftar Barang"));

    // Above the search: the store's name, and on phones the scan button.
    m_storeName = new QLabel;
    m_storeName->setObjectName(QStringLiteral("storeName"));
    m_storeName->setTextFormat(Qt::PlainText);
    m_storeName->setAlignment(Qt::AlignCenter);
    m_storeName->setWordWrap(true);
    m_storeName->setContentsMargins(20, 12, 20, 0);
    PaintedLook::text(m_storeName, Theme::primary(), 30, QFont::Bold);
    m_list->insertAboveSearch(m_storeName);
    // Only on mobile is m_scan made; on desktops it stays null, which allTabStops checks before
    // adding it.
    if (PlatformDetails::instance().isMobile()) {
        m_scan = new QToolButton;
        m_scan->setObjectName(QStringLiteral("scanButton"));
        m_scan->setAccessibleName(QStringLiteral("Scan Barcode"));
        m_scan->setToolTip(QStringLiteral("Scan Barcode"));
        m_scan->setCursor(Qt::PointingHandCursor);
        // The code icon turned a quarter turn.
        QTransform quarter;
        quarter.rotate(90);
        m_scan->setIcon(
            QIcon(Icons::pixmap(Icons::Icon::QrCode, Qt::white, 28).transformed(quarter)));
        m_scan->setIconSize(QSize(28, 28));
        m_scan->setFixedSize(44, 44);
        PaintedLook::FlatLook scanLook;
        scanLook.kind = PaintedLook::Flat::Icon;
        scanLook.fill = Theme::primary();
        scanLook.radius = 8;
        PaintedLook::flat(m_scan, scanLook);
        auto* scanRow = new QWidget;
        auto* row = new QHBoxLayout(scanRow);
        row->setContentsMargins(20, 8, 20, 0);
        row->addStretch(1);
        row->addWidget(m_scan);
        m_list->insertAboveSearch(scanRow);
        // A scanned code is written into the search field, where it is searched like typed text.
        connect(m_scan, &QToolButton::clicked, this,
                [this] { BarcodeScan::intoField(this, m_list->searchField()); });
    }
    PaintedLook::FieldLook search;
    search.fill = kLightGrey;
    search.border = kLightGrey;
    search.focus = Theme::primary();
    search.focusWidth = 1;
    search.radius = 20;
    search.padding = 12;
    search.textPixelSize = 14;
    PaintedLook::field(m_list->searchField(), search);

    // Under the search: "Semua", then the strip of categories.
    auto* semuaRow = new QWidget;
    auto* semuaLayout = new QHBoxLayout(semuaRow);
    semuaLayout->setContentsMargins(12, 8, 12, 0);
    m_semua = chip(QStringLiteral("Semua"), 30);
    m_semua->setObjectName(QStringLiteral("chipSemua"));
    connect(m_semua, &QPushButton::clicked, this, &KasirhomePage::chooseAll);
    semuaLayout->addWidget(m_semua);
    semuaLayout->addStretch(1);
    m_list->insertAboveList(semuaRow);

    // A fixed 45 pixels holds the 30-pixel chips with the row's 6 and 5 pixel margins and leaves
    // room for the thin horizontal bar.
    m_strip = new QScrollArea;
    m_strip->setObjectName(QStringLiteral("categoryStrip"));
    m_strip->setFixedHeight(45);
    m_strip->setFrameShape(QFrame::NoFrame);
    m_strip->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_strip->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_strip->setWidgetResizable(true);
    m_strip->setFocusPolicy(Qt::NoFocus);
    PaintedLook::thin(m_strip->horizontalScrollBar(), 4, QColor(0, 0, 0, 60), 20);
    m_chipRow = new QWidget;
    auto* chips = new QHBoxLayout(m_chipRow);
    chips->setContentsMargins(12, 6, 12, 5);
    chips->setSpacing(kChipGap);
    // The trailing stretch keeps the chips packed to the left; buildKategori inserts each new chip
    // just before it.
    chips->addStretch(1);
    m_strip->setWidget(m_chipRow);
    PaintedLook::clear(m_strip);
    m_list->insertAboveList(m_strip);
    // One animation serves every strip scroll; scrollStripTo stops it before setting new values.
    m_stripScroll = new QPropertyAnimation(m_strip->horizontalScrollBar(), "value", this);
    styleChips();

    // The empty-store check runs only for a plain query, so a search or category with no results
    // raises no alert.
    connect(m_list->controller(), &PagedListController::firstPageApplied, this,
            [this](const ListQuery& query) {
                if (query.isPlain()) {
                    getListbarang();
                }
            });
    setContent(m_list);
    // The search takes the scanner's typing from the start.
    FirstFocus::onFirstShow(this, m_list->searchField());
    // cartChanged arrives after a scan's addition, and the badge reads the count again.
    m_scans = new KasirScan(this, m_list);
    connect(m_scans, &KasirScan::cartChanged, this, [this] { getjumlahKeranjang(); });
    // Showing or hiding the panel changes which menu widgets exist and are visible, so the chain
    // is rebuilt.
    connect(body(), &DesktopPanelBody::panelShownChanged, this, &KasirhomePage::orderTabs);

    // The opening loads, side by side (page 1 of all products is on its way).
    getnamaToko();
    getKategoriselect();
    getjumlahKeranjang();
}

// Returns null when the entry is neither a cashier shell whose current screen is this grid nor the
// grid itself.
KasirhomePage* KasirhomePage::of(QWidget* entry) {
    if (auto* shell = qobject_cast<KasirPage*>(entry)) {
        entry = shell->currentScreen();
    }
    return qobject_cast<KasirhomePage*>(entry);
}

void KasirhomePage::tillScan(const QString& code, QWidget* focus) {
    m_scans->tillScan(code, focus, this);
}

bool KasirhomePage::tillTyped(const QString& text, QWidget* target) {
    return m_scans->tillTyped(text, target, this);
}

bool KasirhomePage::tillKey(QObject* watched, const QKeyEvent* key) {
    return m_scans->tillKey(watched, key, this);
}

KasirhomePage::~KasirhomePage() {
    // The QPointer is null once the dialog has gone, so only a still open alert is closed with the
    // page.
    if (m_emptyAlert) {
        m_emptyAlert->close();
    }
}

QCoro::Task<void> KasirhomePage::getnamaToko() {
    QPointer<KasirhomePage> self(this);
    auto reading = m_repository.getToko();
    const Result<TokoModel> toko = co_await std::move(reading);
    // A failed read leaves the label empty.
    if (!self || !toko.ok()) {
        co_return;
    }
    m_storeName->setText(DisplayText::bounded(toko->nama.value_or(QString())));
}

QCoro::Task<void> KasirhomePage::getKategoriselect() {
    QPointer<KasirhomePage> self(this);
    auto reading = m_repository.getlistKategoriselect();
    const Result<QList<KategoriModelSelect>> categories = co_await std::move(reading);
    if (!self || !categories.ok()) {
        co_return;
    }
    // The chips get indexes 0, 1, 2… in the server's order, matching their positions in m_chips
    // and m_categoryIds.
    for (int i = 0; i < categories->size(); ++i) {
        const KategoriModelSelect& k = categories->at(i);
        buildKategori(k.id, i, k.nama.value_or(QString()));
    }
    styleChips();
    orderTabs();
}

QCoro::Task<void> KasirhomePage::getjumlahKeranjang() {
    QPointer<KasirhomePage> self(this);
    // Read again after each scan's addition: only the newest count shows.
    const int read = ++m_countReads;
    auto reading = m_repository.getjumlahKeranjang();
    const Result<QString> count = co_await std::move(reading);
    if (!self || read != m_countReads) {
        co_return;
    }
    // A failed read puts its failure text in the badge in place of a count.
    m_badge->setCount(count.ok() ? *count : count.failureText());
}

void KasirhomePage::getListbarang() {
    // Any row from the first page means the store has products, so no alert.
    if (m_rows->rowCount() > 0) {
        return;
    }
    const QPointer<KasirhomePage> self(this);
    m_emptyAlert = AlertDialog::show(
        this, AlertDialog::Kind::None, QStringLiteral("BARANG KOSONG"),
        QStringLiteral("Tambah Barang Toko di Menu Barang!"),
        {AlertDialog::Button::closing(QStringLiteral("NANTI"), Theme::grey()),
         AlertDialog::Button::closing(QStringLiteral("OK"), Theme::blue(),
                                      [self] {
                                          // The page may be destroyed while the alert is open, so
                                          // the push happens only while self still points to it.
                                          if (self) {
                                              Navigator::of(self)->push(
                                                  Pages::create(QStringLiteral("BarangPage")));
                                          }
                                      })},
        AlertDialog::Default::First);  // a reminder: Enter answers "later"
}

void KasirhomePage::chooseAll() {
    m_allProducts = true;
    styleChips();
    m_list->showCategory(std::nullopt);
}

void KasirhomePage::buildKategori(const QString& id, int index, const QString& name) {
    QPushButton* c = chip(name, 30);
    c->setObjectName(QStringLiteral("chipKategori%1").arg(index));
    auto* row = static_cast<QHBoxLayout*>(m_chipRow->layout());
    // count() - 1 is the trailing stretch's slot, so each chip lands after the chips already
    // there.
    row->insertWidget(row->count() - 1, c);
    m_chips << c;
    m_categoryIds << id;
    connect(c, &QPushButton::clicked, this, [this, index] { chooseCategory(index); });
}

void KasirhomePage::chooseCategory(int index) {
    // An index outside the chips built so far does nothing.
    if (index < 0 || index >= m_chips.size()) {
        return;
    }
    m_chosenChip = index;
    m_allProducts = false;
    styleChips();
    m_list->showCategory(m_categoryIds[index]);
    scrollStripTo(index);
}

void KasirhomePage::styleChips() {
    // "Semua" is lit only while all products are shown; chip i only when a category is chosen and
    // i is m_chosenChip, so the default 0 lights nothing at the start.
    styleChip(m_semua, m_allProducts, 30);
    for (int i = 0; i < m_chips.size(); ++i) {
        styleChip(m_chips[i], !m_allProducts && i == m_chosenChip, 30);
    }
}

void KasirhomePage::scrollStripTo(int index) {
    // The tapped chip comes to the strip's start, over a second.
    QScrollBar* bar = m_strip->horizontalScrollBar();
    // The target puts the chip's left edge 12 pixels (the row's margin) from the strip's start,
    // clamped to the bar's range: a chip at x 212 gives 200, or the bar's maximum of 150 if that
    // is smaller.
    const int to = std::min(bar->maximum(), std::max(0, m_chips[index]->x() - 12));
    m_stripScroll->stop();
    m_stripScroll->setStartValue(bar->value());
    m_stripScroll->setEndValue(to);
    // One second, passed through Delay::scaled.
    m_stripScroll->setDuration(int(Delay::scaled(1000ms).count()));
    m_stripScroll->setEasingCurve(QEasingCurve::InOutCubic);
    m_stripScroll->start();
}

void KasirhomePage::openDetail(const ResultBarangModel& row) {
    Pages::Args args{{"id", row.id},
                     {"barcode", row.barcode},
                     {"nama", row.nama.value_or(QString())},
                     {"harga_jual", row.harga_jual},
                     {"stok", row.stok},
                     {"id_toko", m_idToko}};
    // The "photo" key is added only when the row has a photo, so a product without one has no key
    // at all.
    if (row.photo) {
        args.insert(QStringLiteral("photo"), *row.photo);
    }
    Navigator::of(this)->push(Pages::create(QStringLiteral("KasirdetailPage"), args));
}

bool KasirhomePage::event(QEvent* event) {
    if (event->type() == QEvent::Show) {
        // At Show the page sits in its window, so the shell's tab buttons share it and can be
        // chained.
        orderTabs();  // now in the window with the shell's tabs
    }
    return Scaffold::event(event);
}

namespace {

// The widgets under `root` that Tab may stop at, in the order they were made.
QList<QWidget*> stopsIn(QWidget* root) {
    QList<QWidget*> stops;
    if (!root) {
        return stops;
    }
    // A policy with the TabFocus bit, StrongFocus included, counts as a stop.
    for (QWidget* w : root->findChildren<QWidget*>()) {
        if (w->focusPolicy() & Qt::TabFocus) {
            stops << w;
        }
    }
    return stops;
}

}  // namespace

// The order is scan button, search, "Semua", each chip, the grid, the badge, the menu button, the
// panel's stops, then the shell's tabs.
QList<QWidget*> KasirhomePage::allTabStops() const {
    QList<QWidget*> stops;
    if (m_scan) {
        stops << m_scan;
    }
    stops << m_list->searchField() << m_semua;
    for (QPushButton* chip : m_chips) {
        stops << chip;
    }
    stops << m_grid << m_badge;
    // The side menu: its button on a narrow window, the panel's entries on a wide one.
    if (auto* menuButton = findChild<QWidget*>(QStringLiteral("menuButton"))) {
        stops << menuButton;
    }
    stops << stopsIn(body()->panel());
    // Then the shell's tabs, under the grid.
    for (QWidget* w = parentWidget(); w; w = w->parentWidget()) {
        if (auto* shell = qobject_cast<KasirPage*>(w)) {
            for (auto tab : {KasirPage::TabItem::home, KasirPage::TabItem::transaksi,
                             KasirPage::TabItem::akun}) {
                stops << shell->tabButton(tab);
            }
            break;
        }
    }
    return stops;
}

QList<QWidget*> KasirhomePage::tabStops() const {
    QList<QWidget*> shown;
    for (QWidget* w : allTabStops()) {
        // Hidden or disabled stops are left out, so the list matches what Tab can reach now.
        if (w->isVisible() && w->isEnabled()) {
            shown << w;
        }
    }
    return shown;
}

void KasirhomePage::orderTabs() {
    const QList<QWidget*> stops = allTabStops();
    for (int i = 1; i < stops.size(); ++i) {
        // setTabOrder is only called for widgets in the same window; a pair split across windows,
        // as before the page is shown, is skipped, leaving the chain broken at that point.
        if (stops[i - 1]->window() == stops[i]->window()) {
            QWidget::setTabOrder(stops[i - 1], stops[i]);
        }
    }
}
