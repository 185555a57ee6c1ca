/*
 * Builds the cashier's frame: a vertical column whose top slot holds the chosen tab's screen and
 * whose bottom holds a bar with one icon button per entry of m_tabs. The constructor reads the
 * cached cashier id, then picks the starting tab from `index`. showCurrent() drops the old screen
 * and builds the new one through the page registry. When the current screen is a KasirhomePage,
 * the till's scans, typing and keys go to its KasirScan; otherwise a scan falls back to TillScreen
 * and typing and keys stay unclaimed.
 */
#include "pages/kasir/kasir_page.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QToolButton>
#include <QVBoxLayout>

#include "apiservice/session_store.h"
#include "pages/kasir/kasir_scan.h"
#include "pages/kasir/kasirhome_page.h"
#include "widgets/icons.h"
#include "widgets/navigator.h"
#include "widgets/page_registry.h"
#include "widgets/painted_look.h"
#include "widgets/theme.h"

namespace {

constexpr int kBarHeight = 56;
constexpr int kIconSize = 26;
const QColor kIdle(0xBD, 0xBD, 0xBD);  // grey 400

// The akun case breaks to the return after the switch, so any other enum value also gets the
// Person icon; label() and buildPage() use the same fallback.
Icons::Icon iconOf(KasirPage::TabItem tab) {
    switch (tab) {
        case KasirPage::TabItem::home:
            return Icons::Icon::Home;
        case KasirPage::TabItem::transaksi:
            return Icons::Icon::List;
        case KasirPage::TabItem::akun:
            break;
    }
    return Icons::Icon::Person;
}

// The white bar under the tabs, with a hairline along its top.
class TabBar : public QWidget {
public:
    using QWidget::QWidget;

protected:
    // The one-pixel line fills the top row; the row layout's top margin of 1 keeps the buttons
    // from covering it.
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.fillRect(rect(), Qt::white);
        p.fillRect(QRect(0, 0, width(), 1), QColor(0xE0, 0xE0, 0xE0));
    }
};

}  // namespace

KasirPage::KasirPage(const QString& index, QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("KasirPage"));
    setWindowTitle(QStringLiteral("Kasir"));
    setAutoFillBackground(true);
    m_column = new QVBoxLayout(this);
    m_column->setContentsMargins(0, 0, 0, 0);
    m_column->setSpacing(0);

    auto* bar = new TabBar;
    bar->setObjectName(QStringLiteral("tabBar"));
    bar->setFixedHeight(kBarHeight);
    auto* row = new QHBoxLayout(bar);
    row->setContentsMargins(0, 1, 0, 0);
    row->setSpacing(0);
    // Buttons are appended in m_tabs order, so m_buttons[n] belongs to m_tabs[n]; tabButton() and
    // the icon loop in showCurrent() rely on that pairing.
    for (int n = 0; n < m_tabs.size(); ++n) {
        // Icons only: the label is the button's accessible name and tooltip.
        auto* button = new QToolButton;
        button->setObjectName(QStringLiteral("tab_") + label(m_tabs[n]));
        button->setAccessibleName(label(m_tabs[n]));
        button->setToolTip(label(m_tabs[n]));
        button->setCursor(Qt::PointingHandCursor);
        button->setIconSize(QSize(kIconSize, kIconSize));
        button->setAutoRaise(true);
        button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
        PaintedLook::FlatLook look;
        look.ring = Theme::focusRing();
        PaintedLook::flat(button, look);
        connect(button, &QToolButton::clicked, this, [this, n] { onSelectTab(n); });
        row->addWidget(button, 1);
        m_buttons << button;
    }
    m_column->addWidget(bar);

    // getKasir() must come first: indexPage() calls showCurrent(), whose buildPage() reads
    // m_idKasir to choose the sales page.
    getKasir();
    indexPage(index);
}

// qobject_cast yields null for any screen other than a KasirhomePage, and for a QPointer already
// cleared; so only the home tab has scans.
KasirScan* KasirPage::gridScans() const {
    auto* home = qobject_cast<KasirhomePage*>(m_screen.data());
    return home ? home->scans() : nullptr;
}

TillScreen::Role KasirPage::tillRole() const {
    return gridScans() ? Role::Grid : Role::Other;
}

// This frame is passed as the scope, so a focus anywhere in it, the tab bar included, counts as on
// the grid.
void KasirPage::tillScan(const QString& code, QWidget* focus) {
    if (KasirScan* scans = gridScans()) {
        scans->tillScan(code, focus, this);
    } else {
        TillScreen::tillScan(code, focus);
    }
}

// Without a grid this returns false, which leaves the typing to the focused widget.
bool KasirPage::tillTyped(const QString& text, QWidget* target) {
    KasirScan* scans = gridScans();
    return scans && scans->tillTyped(text, target, this);
}

bool KasirPage::tillKey(QObject* watched, const QKeyEvent* key) {
    KasirScan* scans = gridScans();
    return scans && scans->tillKey(watched, key, this);
}

QString KasirPage::label(TabItem tab) {
    switch (tab) {
        case TabItem::home:
            return QStringLiteral("Home");
        case TabItem::transaksi:
            return QStringLiteral("Transaksi Kasir");
        case TabItem::akun:
            break;
    }
    return QStringLiteral("Akun");
}

// A tab missing from m_tabs gives index -1, and QList::value then returns nullptr.
QToolButton* KasirPage::tabButton(TabItem tab) const {
    return m_buttons.value(int(m_tabs.indexOf(tab)));
}

QColor KasirPage::iconColor(TabItem tab) const {
    return tab == m_current ? Theme::primary() : kIdle;
}

void KasirPage::getKasir() {
    // A preference, known at once: the sales tab never opens for the wrong role.
    m_idKasir = SessionStore::instance().cachedValue(Keys::idKasir).value_or(QString());
}

// For example "0" opens home, "1" opens the sales list, and "2" or "" opens the account tab.
void KasirPage::indexPage(const QString& index) {
    if (index == QLatin1String("0")) {
        m_current = TabItem::home;
    } else if (index == QLatin1String("1")) {
        m_current = TabItem::transaksi;
    } else {
        m_current = TabItem::akun;
    }
    showCurrent();
}

// The same tab chosen again still rebuilds its screen through showCurrent().
void KasirPage::onSelectTab(int n) {
    if (n < 0 || n >= m_tabs.size()) {
        return;
    }
    m_current = m_tabs[n];
    showCurrent();
}

QWidget* KasirPage::buildPage() const {
    switch (m_current) {
        case TabItem::home:
            return Pages::create(QStringLiteral("KasirhomePage"));
        case TabItem::transaksi:
            // Only an id of exactly "0" selects the store's sales page.
            return Pages::create(m_idKasir == QLatin1String("0")
                                     ? QStringLiteral("TransaksikasirtokoPage")
                                     : QStringLiteral("TransaksikasirPage"));
        case TabItem::akun:
            break;
    }
    return Pages::create(QStringLiteral("AkunkasirloginPage"));
}

void KasirPage::showCurrent() {
    if (m_screen) {
        // What stood over the tab left (the side menu, the cart, a sheet or an
        // alert) goes with it: it answers to a tab that is no more.
        Navigator::tabChanging(this);
        // Gone with its state: a tab chosen again starts afresh.
        m_column->removeWidget(m_screen);
        // The widget leaves the layout first, then is hidden so it does not paint while it waits
        // for its deferred deletion.
        m_screen->hide();
        m_screen->deleteLater();
    }
    m_screen = buildPage();
    if (m_screen) {
        // Index 0 with stretch 1 places the screen above the bar and gives it all spare height; if
        // buildPage() yields null, only the bar remains and the title is left unchanged.
        m_column->insertWidget(0, m_screen, 1);
        m_screen->show();
        setWindowTitle(m_screen->windowTitle());
    }
    // Every icon is redrawn, because both the tab left and the tab chosen change colour.
    for (int n = 0; n < m_tabs.size(); ++n) {
        m_buttons[n]->setIcon(Icons::icon(iconOf(m_tabs[n]), iconColor(m_tabs[n]), kIconSize));
    }
}
