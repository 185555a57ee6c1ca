/*
 * Shows one product over the cashier grid: a photo button, a panel with name, price tag, stock,
 * barcode and a quantity stepper, a "Beli" button, and the cart count in the app bar. Outside an
 * addition, a scan or a typed character removes this screen from its navigator and hands the input
 * to the KasirScan of the grid in the stack entry just beneath. While beli() awaits a cart
 * addition, m_adding is set; scans, typed characters and Enter are then kept in m_heldKeys. Those
 * held keys are replayed in order on whichever grid shows afterwards. After a successful addition,
 * a fresh KasirPage on its home tab replaces both this screen and the grid beneath.
 */
#include "pages/kasir/kasirdetail_page.h"

#include <QApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include "pages/kasir/cart_badge.h"
#include "pages/kasir/kasir_page.h"
#include "pages/kasir/kasir_product.h"
#include "pages/kasir/kasir_scan.h"
#include "pages/kasir/kasirhome_page.h"
#include "pages/kasir/till_key.h"
#include "pages/repeat_confirmation.h"
#include "widgets/app_bar.h"
#include "widgets/display_text.h"
#include "widgets/first_focus.h"
#include "widgets/icons.h"
#include "widgets/image_loader.h"
#include "widgets/navigator.h"
#include "widgets/page_registry.h"
#include "widgets/painted_look.h"
#include "widgets/snackbar.h"
#include "widgets/theme.h"

namespace {

constexpr int kPhoto = 150;
const QColor kPanelGrey(0xF2, 0xF2, 0xF2);
const QColor kBarGrey(0xE0, 0xE0, 0xE0);
const QColor kPinkTint(0xFC, 0xE4, 0xEC);  // pink 50

// The photo area: a light-grey bar at the bottom centre, the photo in front.
class PhotoArea : public QWidget {
public:
    // The photo is 150 high and top-aligned in a 190 high area, while the bar is 50 high at the
    // bottom; the bar's top 10 pixels therefore sit behind the photo.
    explicit PhotoArea(QWidget* parent = nullptr) : QWidget(parent) { setFixedHeight(kPhoto + 40); }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(kBarGrey);
        const int w = std::min(300, width());
        // The bar is at most 300 wide and centred; at a width of 400 it spans x 50 to 350.
        p.drawRoundedRect(QRectF((width() - w) / 2.0, height() - 50, w, 50), 12, 12);
    }
};

// The details panel: light grey, its two upper corners curved.
class DetailsPanel : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        QPainterPath path;
        // The rectangle reaches 40 below the widget, so its lower rounded corners fall outside and
        // only the upper two show.
        path.addRoundedRect(QRectF(rect()).adjusted(0, 0, 0, 40), 40, 40);
        p.fillPath(path, kPanelGrey);
    }
};

// Plain text with wrapping, so a product name containing markup shows literally.
QLabel* text(const QString& value, int pixels, bool bold, const QColor& color = Qt::black) {
    auto* l = new QLabel(DisplayText::bounded(value));
    l->setTextFormat(Qt::PlainText);
    l->setWordWrap(true);
    PaintedLook::text(l, color, pixels, bold ? QFont::Bold : QFont::Normal);
    return l;
}

// Keys held for a grid, in the order they came.
void replay(KasirScan* scans, const QList<KasirdetailPage::GridKey>& keys) {
    using Kind = KasirdetailPage::GridKey::Kind;
    // Order matters: Typed "12" then Enter closes the code "12"; swapped, the Enter would close
    // whatever the field held before.
    for (const KasirdetailPage::GridKey& key : keys) {
        switch (key.kind) {
            case Kind::Typed:
                scans->type(key.text);
                break;
            case Kind::Enter:
                scans->enter();
                break;
            case Kind::Scan:
                scans->scanned(key.text, true);
                break;
        }
    }
}

// True for the scope itself or any widget inside it; an object that is not a widget never counts.
bool within(const QWidget* scope, const QObject* object) {
    const auto* widget = qobject_cast<const QWidget*>(object);
    return widget && (widget == scope || scope->isAncestorOf(widget));
}

// The buttons show only an icon, so their name also serves as the accessible name and the tooltip.
QPushButton* stepButton(Icons::Icon icon, const QString& name, const QColor& color) {
    auto* b = new QPushButton;
    b->setObjectName(name);
    b->setAccessibleName(name);
    b->setToolTip(name);
    b->setCursor(Qt::PointingHandCursor);
    b->setIcon(Icons::icon(icon, Qt::white, 20));
    b->setIconSize(QSize(20, 20));
    b->setFixedSize(40, 40);
    PaintedLook::FlatLook look;
    look.kind = PaintedLook::Flat::Icon;
    look.fill = color;
    look.ring = Theme::focusRing();
    look.radius = 8;
    PaintedLook::flat(b, look);
    return b;
}

}  // namespace

KasirdetailPage::KasirdetailPage(Product product, QWidget* parent)
    : Scaffold(QStringLiteral("Sorvina"), Menu::None, parent), m_product(std::move(product)) {
    setObjectName(QStringLiteral("KasirdetailPage"));
    m_badge = new CartBadge;
    appBar()->addAction(m_badge);

    auto* body = new QWidget;
    PaintedLook::background(body, Qt::white);
    auto* column = new QVBoxLayout(body);
    column->setContentsMargins(0, 16, 0, 0);
    column->setSpacing(16);

    // The photo, or a pink-tinted box; a tap opens it whole.
    auto* area = new PhotoArea;
    m_photo = new QPushButton(area);
    m_photo->setObjectName(QStringLiteral("photo"));
    m_photo->setAccessibleName(QStringLiteral("Foto"));
    m_photo->setCursor(Qt::PointingHandCursor);
    m_photo->setFixedSize(kPhoto, kPhoto);
    m_photo->setIconSize(QSize(kPhoto, kPhoto));
    PaintedLook::FlatLook photoLook;
    photoLook.kind = PaintedLook::Flat::Icon;
    // The tint fills the button only when there is no photo address; otherwise a default QColor is
    // passed.
    photoLook.fill = photoUrl().isEmpty() ? kPinkTint : QColor();
    PaintedLook::flat(m_photo, photoLook);
    connect(m_photo, &QPushButton::clicked, this, &KasirdetailPage::openPhoto);
    auto* photoRow = new QHBoxLayout(area);
    photoRow->setContentsMargins(0, 0, 0, 0);
    photoRow->addWidget(m_photo, 0, Qt::AlignHCenter | Qt::AlignTop);
    column->addWidget(area);
    if (!photoUrl().isEmpty()) {
        // The reply may arrive after this screen is gone, so `self` guards the update; the request
        // object is released whatever the outcome.
        const QPointer<KasirdetailPage> self(this);
        auto* loading = ImageLoader::request(photoUrl(), this);
        connect(loading, &ImageRequest::finished, this, [self, loading](const QImage& image) {
            loading->deleteLater();
            if (!self || image.isNull()) {
                return;
            }
            const qreal dpr = self->devicePixelRatioF();
            // An image is only ever scaled down. At a device pixel ratio of 2 the target is
            // 300×300, so a 1000×500 image becomes 300×150 and a 200×200 image stays as is.
            const QSize pixels = QSize(kPhoto, kPhoto) * dpr;
            QPixmap pixmap = QPixmap::fromImage(
                image.width() > pixels.width() || image.height() > pixels.height()
                    ? image.scaled(pixels, Qt::KeepAspectRatio, Qt::SmoothTransformation)
                    : image);
            // The ratio makes the pixmap draw at 150 logical pixels rather than at its pixel
            // count.
            pixmap.setDevicePixelRatio(dpr);
            self->m_photo->setIcon(QIcon(pixmap));
        });
    }

    // The details, scrolling when the window is short.
    auto* panel = new DetailsPanel;
    auto* grid = new QGridLayout(panel);
    grid->setContentsMargins(24, 10, 0, 48);
    grid->setHorizontalSpacing(16);
    // With no vertical spacing, the empty rows 1, 3 and 5 act as gaps through their minimum
    // heights.
    grid->setVerticalSpacing(0);
    grid->setColumnStretch(0, 1);
    grid->setColumnStretch(1, 1);
    QLabel* name = text(m_product.nama, 18, true);
    name->setObjectName(QStringLiteral("nama"));
    grid->addWidget(name, 0, 0);
    // A tag on the right edge, rounded on its left.
    auto* price = new RoundedLabel(20);
    price->setRounding({20, QColor(), Qt::LeftEdge});
    price->setText(DisplayText::bounded(KasirProduct::price(m_product.harga_jual)));
    price->setTextFormat(Qt::PlainText);
    price->setWordWrap(true);
    price->setObjectName(QStringLiteral("harga"));
    PaintedLook::text(price, Qt::white, 18, QFont::Bold);
    PaintedLook::padding(price, QMargins(16, 10, 16, 10));
    PaintedLook::background(price, Theme::blue());
    grid->addWidget(price, 0, 1);
    grid->setRowMinimumHeight(1, 32);
    grid->addWidget(text(QStringLiteral("Stok"), 18, true), 2, 0);
    grid->addWidget(text(QStringLiteral("Barcode"), 18, true), 2, 1);
    grid->setRowMinimumHeight(3, 14);
    // The stock shows as the server sent it; only the plus button and beli() parse it.
    QLabel* stok = text(m_product.stok, 16, false);
    stok->setObjectName(QStringLiteral("stok"));
    grid->addWidget(stok, 4, 0);
    QLabel* barcode = text(m_product.barcode, 16, false);
    barcode->setObjectName(QStringLiteral("barcode"));
    grid->addWidget(barcode, 4, 1);
    grid->setRowMinimumHeight(5, 14);

    auto* stepper = new QHBoxLayout;
    stepper->setSpacing(12);
    m_minus = stepButton(Icons::Icon::Minus, QStringLiteral("Kurangi"), Theme::failure());
    m_plus = stepButton(Icons::Icon::Plus, QStringLiteral("Tambah"), Theme::success());
    m_quantityLabel = text(QString(), 24, true);
    m_quantityLabel->setObjectName(QStringLiteral("qty"));
    m_quantityLabel->setAlignment(Qt::AlignCenter);
    m_quantityLabel->setMinimumWidth(40);
    stepper->addWidget(m_minus);
    stepper->addWidget(m_quantityLabel);
    stepper->addWidget(m_plus);
    stepper->addStretch(1);
    grid->addLayout(stepper, 6, 0);
    m_beli = new QPushButton(QStringLiteral("Beli"));
    m_beli->setObjectName(QStringLiteral("beli"));
    m_beli->setCursor(Qt::PointingHandCursor);
    m_beli->setFixedHeight(44);
    m_beli->setAutoDefault(true);  // Enter presses it as Space does
    PaintedLook::filled(m_beli, Theme::primary(), 8, 18, QSize(24, 0));
    PaintedLook::disabledFill(m_beli, Theme::grey());
    auto* beliRow = new QHBoxLayout;
    beliRow->setContentsMargins(0, 0, 24, 0);
    beliRow->addWidget(m_beli);
    grid->addLayout(beliRow, 6, 1);
    grid->setRowStretch(7, 1);
    // The minus button never goes below 1.
    connect(m_minus, &QPushButton::clicked, this,
            [this] { setQuantity(std::max<qint64>(1, m_quantity - 1)); });
    connect(m_plus, &QPushButton::clicked, this, [this] {
        // Up to the stock: with none (or a stock that is no number) it goes to 0.
        setQuantity(std::min(m_quantity + 1, KasirProduct::stock(m_product.stok)));
    });
    connect(m_beli, &QPushButton::clicked, this, [this] { beli(); });

    auto* scroll = new QScrollArea;
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setWidget(panel);
    PaintedLook::background(scroll, Qt::white);
    column->addWidget(scroll, 1);
    setContent(body);

    m_quantityLabel->setText(QString::number(m_quantity));
    // Opened by Enter on a product: Enter again puts one in the cart.
    FirstFocus::onFirstShow(this, m_beli);
    // The badge is filled when the count arrives, not during construction.
    getjumlahKeranjang();
}

// The grid is the navigator entry just below this one. A null navigator or a missing entry gives
// index -1, and the bottom entry gives 0; both return null. So does an entry that holds no
// KasirhomePage. With entries [shell, this], `at` is 1 and the shell is returned.
QWidget* KasirdetailPage::gridBeneath() const {
    const Navigator* nav = Navigator::of(this);
    const QList<QWidget*> entries = nav ? nav->entries() : QList<QWidget*>();
    const qsizetype at = entries.indexOf(const_cast<KasirdetailPage*>(this));
    if (at <= 0) {
        return nullptr;
    }
    QWidget* beneath = entries[at - 1];
    return KasirhomePage::of(beneath) ? beneath : nullptr;
}

KasirScan* KasirdetailPage::scansBeneath() const {
    KasirhomePage* home = KasirhomePage::of(gridBeneath());
    return home ? home->scans() : nullptr;
}

void KasirdetailPage::handOver(KasirScan* scans, const QList<GridKey>& keys) {
    // The removal comes before the replay so the grid is on top, and counts as shown, when the
    // keys reach it.
    Navigator::of(this)->remove(this);  // the grid shows, its search focused
    replay(scans, keys);
}

void KasirdetailPage::tillScan(const QString& code, QWidget* focus) {
    if (m_adding) {
        // The screen is about to change: the code waits for the grid it is for.
        m_heldKeys << GridKey{GridKey::Kind::Scan, code};
        return;
    }
    KasirScan* scans = scansBeneath();
    if (!scans) {
        TillScreen::tillScan(code, focus);
        return;
    }
    // When the focus is inside this screen, the scan replaces it with the grid; when it is on an
    // overlay, only the lookup runs.
    if (within(this, focus)) {
        Navigator::of(this)->remove(this);  // the grid shows, its search takes the code
        scans->scanned(code, true);
    } else {
        scans->scanned(code, false);  // over an alert of this screen, which stays
    }
}

bool KasirdetailPage::tillTyped(const QString& text, QWidget* target) {
    if (!within(this, target)) {
        return false;  // an overlay's control takes its own typing
    }
    const bool space = text == QLatin1String(" ");
    // A Space is held only when it continues held typing: after [Typed "A"] a Space is kept, while
    // a Space held first is dropped.
    if (m_adding) {
        // Space presses nothing meanwhile ("Beli" refuses a second press).
        const bool inCode =
            !m_heldKeys.isEmpty() && m_heldKeys.constLast().kind == GridKey::Kind::Typed;
        if (!space || inCode) {
            m_heldKeys << GridKey{GridKey::Kind::Typed, text};
        }
        return true;
    }
    KasirScan* scans = scansBeneath();
    // Without a grid beneath, the characters are not claimed and go to the focused control.
    if (space || !scans) {
        return false;  // a person's Space presses the focused button
    }
    handOver(scans, {GridKey{GridKey::Kind::Typed, text}});
    return true;
}

bool KasirdetailPage::tillKey(QObject* watched, const QKeyEvent* key) {
    // A person's Enter while adding is the grid's: it waits with the keys.
    if (m_adding && within(this, watched) && TillKey::isEnter(key)) {
        m_heldKeys << GridKey{GridKey::Kind::Enter, {}};
        return true;
    }
    return false;  // a person's Enter presses the focused button
}

QUrl KasirdetailPage::photoUrl() const {
    return KasirProduct::photoUrl(m_product.id_toko, m_product.photo);
}

void KasirdetailPage::setQuantity(qint64 quantity) {
    m_quantity = quantity;
    m_quantityLabel->setText(QString::number(m_quantity));
}

// An empty address means there is no photo or no store id, so nothing is pushed.
void KasirdetailPage::openPhoto() {
    if (photoUrl().isEmpty()) {
        Snackbar::failure(this, QStringLiteral("Foto Tidak Ada!"));
        return;
    }
    Navigator::of(this)->push(Pages::create(QStringLiteral("PhotodetailPage"),
                                            {{"photo", photoUrl().toString(QUrl::FullyEncoded)}}));
}

QCoro::Task<void> KasirdetailPage::getjumlahKeranjang() {
    QPointer<KasirdetailPage> self(this);
    auto reading = m_repository.getjumlahKeranjang();
    const Result<QString> count = co_await std::move(reading);
    // The screen may have been destroyed during the wait, so nothing is touched without `self`.
    if (!self) {
        co_return;
    }
    // On failure the badge shows the failure text in place of a count.
    m_badge->setCount(count.ok() ? *count : count.failureText());
}

QCoro::Task<void> KasirdetailPage::beli(bool confirmed) {
    // A stock text that is not a whole number counts as 0, so such a product is refused here.
    if (KasirProduct::stock(m_product.stok) <= 0) {
        Snackbar::failure(this, QStringLiteral("Stok Kosong, Tambah Stok"));
        co_return;
    }
    const std::optional<qint64> id = KasirProduct::wholeNumber(m_product.id);
    if (!id) {
        Snackbar::failure(this, QStringLiteral("Gagal Ditambahkan Keranjang"));
        co_return;
    }
    QPointer<KasirdetailPage> self(this);
    // One addition at a time: a second tap meanwhile would add the product twice.
    const bool keyboard = m_beli->hasFocus();
    m_beli->setEnabled(false);
    m_adding = true;
    // The quantity is copied so that later stepper presses do not change what the messages name.
    const qint64 quantity = m_quantity;
    auto adding = CartAddition::add(*id, quantity, m_product.nama, confirmed);
    const CartAddition::Step done = co_await std::move(adding);
    if (!self) {
        co_return;
    }
    // On Ask, the button is enabled again and any held keys stay. The question is asked only while
    // this screen is still stacked. Its answer calls beli(true) only if the screen lives and no
    // other addition has started.
    if (done == CartAddition::Step::Ask) {
        // An earlier addition of it still cannot be told: added again only on
        // the person's word.
        m_adding = false;
        m_beli->setEnabled(true);
        if (Navigator::isStacked(this)) {
            RepeatConfirmation::ask(this, CartAddition::record(m_product.nama, quantity),
                                    CartAddition::kWhere, [self] {
                                        if (self && !self->m_adding) {
                                            self->beli(true);
                                        }
                                    });
        }
        co_return;
    }
    m_adding = false;
    m_beli->setEnabled(true);
    // From here on every outcome empties the held keys, even when the screen has left the stack.
    const QList<GridKey> held = std::exchange(m_heldKeys, {});
    if (!Navigator::isStacked(this)) {
        co_return;  // left meanwhile: no cashier opens over what shows now
    }
    if (done != CartAddition::Step::Added) {
        Snackbar::failure(this, done == CartAddition::Step::Unknown
                                    ? CartAddition::unknownText(m_product.nama, quantity)
                                    : QStringLiteral("Gagal Ditambahkan Keranjang"));
        // With held keys and a grid beneath, the failure still hands the keys on; the grid then
        // shows in place of this screen.
        KasirScan* scans = held.isEmpty() ? nullptr : scansBeneath();
        if (scans) {
            handOver(scans, held);
        } else if (keyboard) {
            FirstFocus::give(m_beli);  // the disabled button lost it; Enter may try again
        }
        co_return;
    }
    Snackbar::success(this, QStringLiteral("Berhasil Ditambahkan Keranjang"));
    // The index "0" opens the shell on its home tab, whose grid is built during construction.
    QWidget* shell = Pages::create(QStringLiteral("KasirPage"), {{"index", "0"}});
    // In place of this screen and of the grid beneath: back from the fresh
    // grid leads where back from that one did.
    Navigator* nav = Navigator::of(this);
    QWidget* beneath = gridBeneath();
    nav->replaceFrom(beneath ? beneath : this, shell);
    // The shell may be null; then nothing is replayed.
    auto* home = shell ? shell->findChild<KasirhomePage*>() : nullptr;
    if (home && !held.isEmpty()) {
        // The held keys go to the fresh grid, which now stands where this screen stood.
        replay(home->scans(), held);
    }
}
