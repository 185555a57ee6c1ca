#include "widgets/menu.h"

#include <QApplication>
#include <QFontMetrics>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QPropertyAnimation>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QTimer>
#include <QVBoxLayout>

#include "apiservice/session_store.h"
#include "models/toko_model.h"
#include "widgets/count_badge.h"
#include "widgets/display_text.h"
#include "widgets/first_focus.h"
#include "widgets/icons.h"
#include "widgets/menu_entry.h"
#include "widgets/navigator.h"
#include "widgets/page_registry.h"
#include "widgets/painted_look.h"
#include "widgets/sign_out.h"
#include "widgets/spinner.h"
#include "widgets/theme.h"
#include "widgets/wrapped_label.h"

namespace {

using Icons::Icon;

struct Entry {
    const char* label;
    Icon icon;
};

// The entries in their order; 17 and 18 carry the unread badges.
const Entry kEntries[MenuPage::kEntryCount] = {
    {"Toko", Icon::Shop},
    {"Cabang", Icon::Office},
    {"Akun Kasir", Icon::List},
    {"Barang / Jasa", Icon::List},
    {"Kategori", Icon::List},
    {"Diskon", Icon::Tag},
    {"Pajak", Icon::Tag},
    {"Kasir", Icon::Calculator},
    {"Transaksi Kasir", Icon::List},
    {"Penambahan Stok", Icon::List},
    {"Pelanggan", Icon::List},
    {"Kasbon", Icon::List},
    {"Hutang", Icon::List},
    {"Supplier", Icon::List},
    {"Laporan Keuangan", Icon::BarChart},
    {"Pulsa, Kuota & PPOB", Icon::Calculator},
    {"Transaksi PPOB", Icon::Calculator},
    {"Pesan", Icon::Chat},
    {"Notifikasi", Icon::Bell},
    {"Panduan", Icon::Book},
};

constexpr int kPesan = 17;
constexpr int kNotifikasi = 18;

// Every entry has its icon in a box of this size at the same place, so that
// the labels line up whether or not an icon carries a badge.
constexpr int kIconBox = 30;
constexpr int kIconLeft = 4;
constexpr int kEntryHeight = 40;
// Beside each entry; its icon then stands under the start of the store's name.
constexpr int kEntrySide = 8;
constexpr int kHeaderSide = kEntrySide + kIconLeft;
// Tight enough that every label fits the panel's share of a 1100-px window,
// the longest set a little smaller there.
constexpr int kTextInset = kIconLeft + kIconBox + 8;
constexpr int kTextRight = 8;
// The entries' text, and the smallest it is set to fit a narrow panel.
constexpr int kEntryText = 15;
constexpr int kEntryTextSmallest = 12;
// Lines of the store's name in the header; a longer name ends in an ellipsis.
constexpr int kNameLines = 3;

// The icon of an entry without a badge, centred in the shared box, in the
// entry's foreground.
QWidget* plainIcon(Icon icon, MenuEntry* button) {
    auto* holder = new QLabel(button);
    holder->setFixedSize(kIconBox, kIconBox);
    holder->setAlignment(Qt::AlignCenter);
    holder->setAttribute(Qt::WA_TransparentForMouseEvents);
    button->setIconColour([holder, icon](const QColor& colour) {
        holder->setPixmap(Icons::pixmap(icon, colour, 22, holder->devicePixelRatioF()));
    });
    return holder;
}

}  // namespace

MenuPage::MenuPage(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("MenuPage"));
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Theme::primary());
    setPalette(pal);
    // Read now: one failed store read must not turn the owner into a cashier.
    m_idKasir = SessionStore::instance().cachedValue(Keys::idKasir).value_or(QString());

    auto* scroll = new QScrollArea(this);
    m_scroll = scroll;
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    // Everything in the menu wraps or elides to its width; a sideways bar would
    // only show a layout still settling.
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // No unnamed stop in the Tab order: the entries scroll into view as Tab reaches them.
    scroll->setFocusPolicy(Qt::NoFocus);
    scroll->viewport()->setPalette(pal);
    scroll->viewport()->installEventFilter(this);
    m_scrollBar = scroll->verticalScrollBar();
    m_scrollBar->installEventFilter(this);
    PaintedLook::thin(scroll->verticalScrollBar(), 6, QColor(255, 255, 255, 120), 30);
    auto* inner = new QWidget;
    inner->setPalette(pal);  // the scroll area fills its widget's background
    auto* column = new QVBoxLayout(inner);
    column->setContentsMargins(0, 0, 0, 12);
    column->setSpacing(0);
    buildHeader(column);
    buildEntries(column);
    column->addStretch();
    scroll->setWidget(inner);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(scroll);

    refresh();
    connect(&StoreChanges::instance(), &StoreChanges::changed, this, &MenuPage::storeChanged);
    // When it shows: a menu built ahead (the panel of a dashboard drawn while
    // the splash shows) asks for nothing before.
    FirstFocus::onFirstShow(this, [this] {
        load();
        QTimer::singleShot(0, this, &MenuPage::checkUsername);
    });
}

void MenuPage::buildHeader(QVBoxLayout* column) {
    auto* header = new QWidget;
    auto* row = new QHBoxLayout(header);
    row->setContentsMargins(kHeaderSide, 40, kHeaderSide, 40);
    m_headerRow = row;
    auto* names = new QVBoxLayout;
    m_name = new WrappedLabel;
    m_name->setObjectName(QStringLiteral("menuStoreName"));
    m_name->setMaxLines(kNameLines);
    m_kind = new QLabel;
    m_kind->setObjectName(QStringLiteral("menuStoreKind"));
    for (QLabel* l : {static_cast<QLabel*>(m_name), m_kind}) {
        PaintedLook::text(l, Qt::white, 20);
        l->hide();  // until the record says what they are
        names->addWidget(l);
    }
    m_spinner = new Spinner(24, 3);
    m_spinner->setObjectName(QStringLiteral("menuSpinner"));
    m_spinner->setColor(Qt::white);
    names->addWidget(m_spinner, 0, Qt::AlignLeft | Qt::AlignVCenter);
    row->addLayout(names, 1);
    auto* signOutButton = new QPushButton;
    signOutButton->setObjectName(QStringLiteral("signOut"));
    signOutButton->setAccessibleName(QStringLiteral("Keluar"));
    signOutButton->setToolTip(QStringLiteral("Keluar"));
    signOutButton->setCursor(Qt::PointingHandCursor);
    signOutButton->setFixedSize(48, 48);
    signOutButton->setIcon(Icons::icon(Icon::Logout, Theme::primary(), 24));
    signOutButton->setIconSize(QSize(24, 24));
    PaintedLook::filled(signOutButton, Qt::white, 24, 0, QSize(0, 0), QColor(0x88, 0x0E, 0x4F));
    connect(signOutButton, &QPushButton::clicked, this, [this] { SignOut::run(this); });
    // At the top: a name that wraps onto more lines does not move it.
    row->addWidget(signOutButton, 0, Qt::AlignTop);
    column->addWidget(header);
}

void MenuPage::buildEntries(QVBoxLayout* outer) {
    // Which entries show, and so where each one stands, depends on the store
    // record: they all appear together once its read has ended.
    m_entryBox = new QWidget;
    m_entryBox->setObjectName(QStringLiteral("menuEntries"));
    m_entryBox->hide();
    auto* column = new QVBoxLayout(m_entryBox);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    outer->addWidget(m_entryBox);
    for (int i = 0; i < kEntryCount; ++i) {
        if (i == kPesan) {
            // A 5-pixel gap, the divider, a 5-pixel gap.
            auto* divider = new QFrame;
            divider->setFixedHeight(1);
            QPalette line = divider->palette();
            line.setColor(QPalette::Window, QColor(255, 255, 255, 178));
            divider->setPalette(line);
            divider->setAutoFillBackground(true);
            column->addSpacing(5);
            auto* holder = new QHBoxLayout;
            holder->setContentsMargins(20, 0, 20, 0);
            holder->addWidget(divider);
            column->addLayout(holder);
            column->addSpacing(5);
        }
        auto* button = new MenuEntry(kTextInset, kTextRight);
        button->setObjectName(QStringLiteral("menuEntry%1").arg(i));
        button->setAccessibleName(label(i));
        // Narrower than its label when the panel is: fitLabel() elides it.
        button->setMinimumWidth(kTextInset + kTextRight + 24);
        button->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
        button->installEventFilter(this);
        button->setCursor(Qt::PointingHandCursor);
        button->setFixedHeight(kEntryHeight);
        QWidget* icon = nullptr;
        if (i == kPesan || i == kNotifikasi) {
            auto* badge = new BadgedIcon(kEntries[i].icon, Qt::white, kIconBox, 16, button);
            button->setIconColour([badge](const QColor& colour) { badge->setIconColor(colour); });
            (i == kPesan ? m_messages : m_notifications) = badge;
            icon = badge;
        } else {
            icon = plainIcon(kEntries[i].icon, button);
        }
        icon->move(kIconLeft, (kEntryHeight - kIconBox) / 2);
        connect(button, &QPushButton::clicked, this, [this, i] { selectedItem(i); });
        m_entries.append(button);
        // "Pulsa, Kuota & PPOB" keeps its ampersand.
        button->setText(DisplayText::escapeMnemonic(label(i)));
        auto* holder = new QHBoxLayout;
        holder->setContentsMargins(kEntrySide, 0, kEntrySide, 0);
        holder->addWidget(button);
        column->addLayout(holder);
    }
}

void MenuPage::fitLabel(int entry) {
    // The panel keeps its share of the window: a label longer than its entry
    // is set a little smaller (the current entry's bold takes more room), and
    // one that still does not fit ends in an ellipsis, the whole label in the
    // tooltip.
    QPushButton* button = m_entries[entry];
    const QString full = label(entry);
    const int room = button->width() - kTextInset - kTextRight;
    QFont font = button->font();
    for (int pixels = kEntryText; pixels >= kEntryTextSmallest; --pixels) {
        font.setPixelSize(pixels);
        if (QFontMetrics(font).horizontalAdvance(full) <= room) {
            break;
        }
    }
    if (font != button->font()) {
        button->setFont(font);  // comes back here once, the size then kept
    }
    const QString shown = QFontMetrics(font).elidedText(full, Qt::ElideRight, room);
    // "Pulsa, Kuota & PPOB" keeps its ampersand.
    button->setText(DisplayText::escapeMnemonic(shown));
    button->setToolTip(shown == full ? QString() : full);
}

bool MenuPage::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_scrollBar &&
        (event->type() == QEvent::Show || event->type() == QEvent::Hide)) {
        // The scroll bar comes with the entries; the sign-out button stays put.
        const int right = kHeaderSide - (event->type() == QEvent::Show ? m_scrollBar->width() : 0);
        m_headerRow->setContentsMargins(kHeaderSide, 40, qMax(0, right), 40);
    }
    if (event->type() == QEvent::Resize || event->type() == QEvent::FontChange) {
        if (const qsizetype entry = m_entries.indexOf(watched); entry >= 0) {
            fitLabel(int(entry));
        }
    }
    // The current entry comes into view where the layout puts it, and stays in
    // view as the menu's height changes; a person's own scrolling moves neither.
    const bool currentMoved = (event->type() == QEvent::Move || event->type() == QEvent::Show) &&
                              m_entries.contains(watched) &&
                              static_cast<MenuEntry*>(watched)->isCurrent();
    if (currentMoved || (watched == m_scroll->viewport() && event->type() == QEvent::Resize)) {
        showCurrent();
    }
    return QWidget::eventFilter(watched, event);
}

QString MenuPage::label(int entry) const {
    return QString::fromUtf8(kEntries[entry].label);
}

bool MenuPage::isShown(int entry) const {
    const bool active = m_statusAkun != QLatin1String("2");
    const bool storeSignIn = m_idKasir == QLatin1String("0");
    const bool headOffice = m_statusToko == QLatin1String("1");
    switch (entry) {
        case 1:
            return active && headOffice && storeSignIn;
        case 2:
            return active && storeSignIn;
        case 14:
            return storeSignIn;
        case 0:
        case 16:
        case 17:
        case 18:
        case 19:
            return true;
        default:
            return active;
    }
}

QString MenuPage::notificationBadge() const {
    return m_notifications->shownText();
}
QString MenuPage::messageBadge() const {
    return m_messages->shownText();
}
QString MenuPage::storeName() const {
    return m_name->wrappedText();
}
QString MenuPage::storeKind() const {
    return m_kind->text();
}

void MenuPage::refresh() {
    // Nothing is guessed before the record: a head office is not "Cabang".
    m_name->setWrappedText(m_nama);
    m_kind->setText(!m_tokoArrived                       ? QString()
                    : m_statusToko == QLatin1String("1") ? QStringLiteral("Pusat")
                                                         : QStringLiteral("Cabang"));
    m_name->setVisible(m_tokoArrived);
    m_kind->setVisible(m_tokoArrived);
    m_spinner->setVisible(!m_settled);
    for (int i = 0; i < m_entries.size(); ++i) {
        // A hidden entry takes no room.
        m_entries[i]->setVisible(isShown(i));
    }
    m_entryBox->setVisible(m_settled);
    if (m_settled && m_focusHolder) {
        // The entries came while the holder kept the focus: it passes to them.
        const bool held = QApplication::focusWidget() == m_focusHolder;
        QWidget* holder = std::exchange(m_focusHolder, nullptr);
        if (held) {
            focusEntry(holder);
        }
    }
}

void MenuPage::focusEntry(QWidget* holder) {
    if (!m_settled) {
        m_focusHolder = holder;
        FirstFocus::give(holder);
        return;
    }
    MenuEntry* chosen = nullptr;
    for (int i = 0; i < m_entries.size(); ++i) {
        if (!isShown(i)) {
            continue;
        }
        if (!chosen || m_entries[i]->isCurrent()) {
            chosen = m_entries[i];
        }
        if (m_entries[i]->isCurrent()) {
            break;
        }
    }
    if (chosen) {
        FirstFocus::give(chosen);
    }
}

void MenuPage::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    markCurrent();
    if (!m_stale.isEmpty()) {
        readStale();
    }
}

void MenuPage::markCurrent() {
    const QWidget* host = hostScreen();
    const QString current = host ? host->objectName() : QString();
    for (int i = 0; i < m_entries.size(); ++i) {
        const bool isCurrent = !current.isEmpty() && target(i).first == current;
        if (m_entries[i]->isCurrent() != isCurrent) {
            m_entries[i]->setCurrent(isCurrent);
            fitLabel(i);  // bold takes more room
        }
    }
    showCurrent();
}

void MenuPage::showCurrent() {
    for (MenuEntry* entry : std::as_const(m_entries)) {
        if (entry->isCurrent() && entry->isVisibleTo(m_scroll)) {
            // With the entry after it in view too, so it reads as one among others.
            m_scroll->ensureWidgetVisible(entry, 0, kEntryHeight);
            return;
        }
    }
}

void MenuPage::load() {
    m_loaded = true;
    m_stale.clear();
    readToko();
    readCount(StoreChanges::What::Notifications);
    readCount(StoreChanges::What::Messages);
}

void MenuPage::readCount(StoreChanges::What what) {
    const bool notifications = what == StoreChanges::What::Notifications;
    quint64& asked = notifications ? m_notificationsAsked : m_messagesAsked;
    const quint64 number = ++asked;
    auto reading =
        notifications ? m_repository.getjumlahNotifikasi() : m_repository.getjumlahPesan();
    BadgedIcon* badge = notifications ? m_notifications : m_messages;
    QCoro::connect(std::move(reading), this, [badge, number, &asked](const Result<QString>& r) {
        if (number == asked) {
            badge->setCount(r.ok() ? *r : QString());
        }
    });
}

QCoro::Task<void> MenuPage::readToko() {
    QPointer<MenuPage> self(this);
    const quint64 number = ++m_tokoAsked;
    auto reading = m_repository.getToko();
    const Result<TokoModel> store = co_await std::move(reading);
    // A read asked later answers for this one.
    if (!self || number != self->m_tokoAsked) {
        co_return;
    }
    m_settled = true;
    if (!store.ok()) {
        // The entries show as for an active store; the header keeps its values.
        refresh();
        co_return;
    }
    m_nama = DisplayText::bounded(store->nama.value_or(QString()));
    m_statusToko = store->status_toko;
    m_statusAkun = store->status_akun;
    m_pinPpob = store->pin_ppob;
    m_tokoArrived = true;
    m_idKasir = SessionStore::instance().cachedValue(Keys::idKasir).value_or(QString());
    refresh();
    markCurrent();  // the PPOB entry's screen is known now
}

void MenuPage::storeChanged(StoreChanges::What what) {
    // Before its first reads there is nothing to read again.
    if (!m_loaded) {
        return;
    }
    if (!m_stale.contains(what)) {
        m_stale.append(what);
    }
    // A panel beside a covered screen, or hidden on a narrow window, reads when it shows.
    if (isVisible()) {
        readStale();
    }
}

void MenuPage::readStale() {
    for (const StoreChanges::What what : std::exchange(m_stale, {})) {
        if (what == StoreChanges::What::Profile) {
            readToko();
        } else {
            readCount(what);
        }
    }
}

void MenuPage::checkUsername() {
    if (SessionStore::instance().cachedValue(Keys::username)) {
        return;
    }
    Navigator* nav = Navigator::of(this);
    QWidget* host = hostScreen();
    if (!nav || !host) {
        return;
    }
    if (QWidget* entry = nav->entryOf(this); entry && entry != host) {
        nav->remove(entry);  // the drawer goes with its screen
    }
    nav->replace(host, Pages::create(QStringLiteral("MenuutamaPage")));
}

QWidget* MenuPage::hostScreen() const {
    Navigator* nav = Navigator::of(this);
    QWidget* entry = nav ? nav->entryOf(this) : nullptr;
    if (auto* drawer = qobject_cast<DrawerOverlay*>(entry)) {
        // The drawer of a tab belongs to the shell that stands on the stack;
        // none once its screen or tab is gone.
        QWidget* host = drawer->host();
        QWidget* stacked = host ? nav->entryOf(host) : nullptr;
        return stacked ? stacked : host;
    }
    return entry;
}

std::pair<QString, QVariantMap> MenuPage::target(int entry) const {
    switch (entry) {
        case 0:
            return {QStringLiteral("HomePage"), {}};
        case 1:
            return {QStringLiteral("CabangPage"), {{"index", "0"}}};
        case 2:
            return {QStringLiteral("AkunkasirPage"), {}};
        case 3:
            return {QStringLiteral("BarangPage"), {}};
        case 4:
            return {QStringLiteral("KategoriPage"), {}};
        case 5:
            return {QStringLiteral("DiskonPage"), {}};
        case 6:
            return {QStringLiteral("PajakPage"), {}};
        case 7:
            return {QStringLiteral("KasirPage"), {{"index", "0"}}};
        case 8:
            return {m_idKasir == QLatin1String("0") ? QStringLiteral("TransaksikasirtokoPage")
                                                    : QStringLiteral("TransaksikasirPage"),
                    {}};
        case 9:
            return {QStringLiteral("PenambahanstokPage"), {}};
        case 10:
            return {QStringLiteral("PelangganPage"), {}};
        case 11:
            return {QStringLiteral("KasbonPage"), {}};
        case 12:
            return {QStringLiteral("HutangPage"), {}};
        case 13:
            return {QStringLiteral("SupplierPage"), {}};
        case 14:
            return {QStringLiteral("LaporankeuanganPage"), {}};
        case 15: {
            // A store that has a PIN must not be sent to register one: wait for the record.
            if (!m_tokoArrived) {
                return {};
            }
            const bool noPin =
                !m_pinPpob || m_pinPpob->isEmpty() || *m_pinPpob == QLatin1String("null");
            return {noPin ? QStringLiteral("RegistrasipinppobPage")
                          : QStringLiteral("VerifikasipinppobPage"),
                    {}};
        }
        case 16:
            return {QStringLiteral("TransaksippobPage"), {}};
        case 17:
            return {QStringLiteral("PesanPage"), {}};
        case 18:
            return {QStringLiteral("NotifikasiPage"), {}};
        case 19:
            return {QStringLiteral("PanduanPage"), {}};
        default:
            return {};
    }
}

void MenuPage::selectedItem(int entry) {
    const auto [screen, args] = target(entry);
    Navigator* nav = Navigator::of(this);
    if (screen.isEmpty() || !nav) {
        return;
    }
    QWidget* fresh = Pages::create(screen, args);
    // A main screen chosen again comes fresh in place of its old instance and of
    // all that stands over it (this menu's place included): no stale instance
    // stays alive beneath.
    if (QWidget* old = nav->lastNamed(screen)) {
        nav->replaceFrom(old, fresh);
        return;
    }
    // What stood over the old screen (a sheet, an alert, this drawer) goes; from
    // the panel the old screen goes with it.
    QWidget* place = nav->entryOf(this);
    if (qobject_cast<DrawerOverlay*>(place)) {
        QWidget* host = hostScreen();
        nav->closeOverlaysOf(host);
        nav->remove(place);  // a drawer whose screen has left the stack
    } else if (place) {
        nav->remove(place);
    }
    nav->push(fresh);
}

// ---- DrawerOverlay ----

DrawerOverlay::DrawerOverlay(QWidget* host)
    : SideDrawer(new MenuPage, Edge::Start, 304), m_host(host) {
    setObjectName(QStringLiteral("drawer"));
    setAccessibleName(QStringLiteral("Menu"));
    FirstFocus::onFirstShow(this, [this] { menu()->focusEntry(this); });
}
