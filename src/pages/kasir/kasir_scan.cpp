#include "pages/kasir/kasir_scan.h"
#include "models/barang_model.h"
#include "pages/kasir/cart_addition.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QCalendarWidget>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListView>

#include "pages/kasir/edcbank_page.h"
#include "pages/kasir/kasir_page.h"
#include "pages/kasir/kasir_product.h"
#include "pages/kasir/kasirdetail_page.h"
#include "pages/kasir/kasirhome_page.h"
#include "pages/kasir/keranjang/keranjang_page.h"
#include "pages/kasir/papannomor_page.h"
#include "pages/kasir/qrisstatistransaksi_page.h"
#include "pages/kasir/scan_pace.h"
#include "pages/kasir/struk.h"
#include "widgets/display_text.h"
#include "widgets/navigator.h"
#include "widgets/paged_list.h"
#include "widgets/snackbar.h"

namespace {

// The keys of the whole window, each judged once as it arrives: their pace
// tells a scan, and a scan made anywhere on the cashier's road goes to the
// grid's scans. One for the application: a code begun over one grid and ended
// over a fresh one is one code.
class TillKeys : public QObject {
public:
    static TillKeys* instance() {
        static QPointer<TillKeys> keys;
        if (!keys) {
            keys = new TillKeys(qApp);
            qApp->installEventFilter(keys);
        }
        return keys;
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    using QObject::QObject;

    // Where a key stands on the road: the grid's own screen, the product
    // detail, an overlay over either (or a receipt over the grid: the sale is
    // over, the next one's products go into the cart), or a payment screen and
    // its overlays.
    enum class Where { Grid, Detail, Over, Pay };
    struct Road {
        KasirScan* scans = nullptr;
        Where where = Where::Grid;
        KasirdetailPage* detail = nullptr;
        PapannomorPage* pad = nullptr;  // the key is on the payment pad itself
    };
    static Road roadOf(QWidget* widget);
    // Whether this is the key's first widget on its way: a key comes to the
    // window, then to the focused widget and up through its parents.
    bool firstSight(const QKeyEvent* key, QWidget* widget);
    void judge(const QKeyEvent* key, QWidget* widget, const Road& road);
    void remember(QWidget* widget, const Road& road);
    void putBack();

    ScanPace m_pace;
    ScanPace::Enter m_enter = ScanPace::Enter::Person;
    // The key on its way, and the widget it comes to next.
    const QEvent* m_event = nullptr;
    quint64 m_time = 0;
    int m_key = 0;
    bool m_atWindow = false;
    const QObject* m_next = nullptr;
    // What each key of the pace's run reached held before it: when the run's
    // last keys prove a scan, they are taken back out.
    struct Before {
        QPointer<QLineEdit> edit;
        QString text;
        int cursor = 0;
        QPointer<QComboBox> box;
        int index = -1;
    };
    std::deque<Before> m_before;
    std::deque<Before> m_scanned;  // those of the last scan
};

bool TillKeys::firstSight(const QKeyEvent* key, QWidget* widget) {
    const bool again = key == m_event && key->timestamp() == m_time && key->key() == m_key &&
                       !m_atWindow && widget == m_next;
    m_atWindow = false;
    m_event = key;
    m_time = key->timestamp();
    m_key = key->key();
    // A key goes no higher than its window.
    m_next = widget->isWindow() ? nullptr : widget->parentWidget();
    return !again;
}

void TillKeys::remember(QWidget* widget, const Road& road) {
    Before before;
    before.edit = qobject_cast<QLineEdit*>(widget);
    if (!before.edit && road.pad) {
        before.edit = road.pad->amount();  // the pad's keys write there
    }
    if (before.edit) {
        before.text = before.edit->text();
        before.cursor = before.edit->cursorPosition();
    }
    before.box = qobject_cast<QComboBox*>(widget);
    if (!before.box && widget) {
        // A drop-down's open list searches its entries as keys come.
        before.box = qobject_cast<QComboBox*>(
            widget->parentWidget() ? widget->parentWidget()->parentWidget() : nullptr);
    }
    before.index = before.box ? before.box->currentIndex() : -1;
    m_before.push_back(before);
    while (int(m_before.size()) > m_pace.runKeys()) {
        m_before.pop_front();
    }
}

void TillKeys::judge(const QKeyEvent* key, QWidget* widget, const Road& road) {
    const QString text = KasirScan::typedText(key);
    if (KasirScan::isEnter(key)) {
        m_enter = m_pace.enter(key->timestamp(), key->isAutoRepeat());
        m_scanned.clear();
        if (m_enter == ScanPace::Enter::Scan) {
            const auto keys = std::min<size_t>(size_t(m_pace.codeKeys()), m_before.size());
            m_scanned.assign(m_before.end() - std::ptrdiff_t(keys), m_before.end());
        }
        m_before.clear();
    } else if (!text.isEmpty()) {
        m_pace.typed(text, key->timestamp(), key->isAutoRepeat());
        remember(widget, road);
    } else {
        m_pace.other(key->key(), key->timestamp());
        m_before.clear();
    }
}

void TillKeys::putBack() {
    // Last first: what a widget held before the scan's first key to reach it stays.
    for (auto before = m_scanned.rbegin(); before != m_scanned.rend(); ++before) {
        if (before->edit && before->edit->text() != before->text) {
            before->edit->setText(before->text);
            before->edit->setCursorPosition(before->cursor);
        }
        if (before->box && before->box->currentIndex() != before->index) {
            before->box->setCurrentIndex(before->index);
        }
    }
    m_scanned.clear();
}

// The screens of a sale above the grid it began on.
bool onTheTill(QWidget* screen) {
    return qobject_cast<KasirdetailPage*>(screen) || qobject_cast<PapannomorPage*>(screen) ||
           qobject_cast<EdcbankPage*>(screen) || qobject_cast<QrisstatistransaksiPage*>(screen) ||
           qobject_cast<struk*>(screen);
}

TillKeys::Road TillKeys::roadOf(QWidget* widget) {
    Navigator* nav = Navigator::of(widget);
    QWidget* topScreen = nav ? nav->topScreen() : nullptr;
    if (!topScreen) {
        return {};
    }
    const QList<QWidget*> entries = nav->entries();
    const qsizetype screenAt = entries.indexOf(topScreen);
    // A key to the window itself (nothing focused) is the top entry's.
    QWidget* entry = nav->entryOf(widget);
    const qsizetype at = entry ? entries.indexOf(entry) : entries.size() - 1;
    if (at < screenAt) {
        return {};  // a screen covered by another
    }
    // The grid the sale began on, with only the sale's own screens above it.
    Road road;
    for (qsizetype i = screenAt; i >= 0 && !road.scans; --i) {
        if (nav->isOverlay(entries[i])) {
            continue;
        }
        road.scans = KasirScan::of(entries[i]);
        if (!road.scans && !onTheTill(entries[i])) {
            return {};
        }
    }
    if (!road.scans) {
        return {};
    }
    // A popup (a menu, a drop-down's list) is a window of its own over the screen.
    const bool over = at > screenAt || widget->window() != nav->window();
    road.detail = qobject_cast<KasirdetailPage*>(topScreen);
    if (KasirScan::of(topScreen) || road.detail || qobject_cast<struk*>(topScreen)) {
        road.where = over || qobject_cast<struk*>(topScreen) ? Where::Over
                     : road.detail                           ? Where::Detail
                                                             : Where::Grid;
        return road;
    }
    road.where = Where::Pay;
    road.detail = nullptr;
    road.pad = over ? nullptr : qobject_cast<PapannomorPage*>(topScreen);
    return road;
}

bool TillKeys::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress) {
        return false;
    }
    const auto* key = static_cast<QKeyEvent*>(event);
    if (!watched->isWidgetType()) {
        if (watched->isWindowType()) {
            // Each key is judged once: here it enters, before its first widget.
            m_event = key;
            m_atWindow = true;
        }
        return false;
    }
    auto* widget = static_cast<QWidget*>(watched);
    const Road road = roadOf(widget);
    if (firstSight(key, widget)) {
        judge(key, widget, road);
    }
    if (!road.scans) {
        return false;
    }
    switch (road.where) {
        case Where::Grid:
            return road.scans->gridKey(watched, key, m_enter, m_pace.code());
        case Where::Detail:
            return road.detail->scanKey(road.scans, key, m_enter, m_pace.code());
        case Where::Over:
        case Where::Pay:
            break;
    }
    // Over the grid or the detail (the drawer, an alert, a sheet, a picker, the
    // menu, the receipt) and on the payment road: a scan's Enter presses nothing.
    const QString text = KasirScan::typedText(key);
    if (KasirScan::isEnter(key)) {
        if (m_enter == ScanPace::Enter::Scan) {
            putBack();
            if (road.where == Where::Over) {
                road.scans->scanned(m_pace.code(), false);
            } else {
                Snackbar::failure(widget, KasirScan::payingText());
            }
            return true;
        }
        return m_enter == ScanPace::Enter::LineEnd;
    }
    if (text.isEmpty() || key->isAutoRepeat()) {
        return false;
    }
    // A calendar takes no typed day: a scanner's first digit would move it.
    for (QWidget* w = widget; w; w = w->parentWidget()) {
        if (qobject_cast<QCalendarWidget*>(w)) {
            return true;
        }
    }
    // A field takes every character (a scan's are taken back at its Enter);
    // another control only a run's first, so a code's "-" or space never
    // presses a line's minus or a button.
    const bool field = qobject_cast<QLineEdit*>(widget) || qobject_cast<QAbstractSpinBox*>(widget);
    return !field && !m_pace.startedAfresh();
}

}  // namespace

KasirScan::KasirScan(QWidget* screen, PagedListView* list)
    : QObject(screen), m_screen(screen), m_list(list), m_field(list->searchField()) {
    connect(m_field, &QLineEdit::textEdited, this, [this] { m_typing = true; });
    TillKeys::instance();
    screen->installEventFilter(this);
}

QString KasirScan::payingText() {
    return QStringLiteral("Barang Tidak Ditambahkan, Selesaikan Atau Tutup Pembayaran Dulu");
}

KasirScan* KasirScan::of(QWidget* entry) {
    if (auto* shell = qobject_cast<KasirPage*>(entry)) {
        entry = shell->currentScreen();
    }
    auto* home = qobject_cast<KasirhomePage*>(entry);
    return home ? home->scans() : nullptr;
}

bool KasirScan::isEnter(const QKeyEvent* key) {
    return (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) &&
           (key->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
}

QString KasirScan::typedText(const QKeyEvent* key) {
    if (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) {
        return {};
    }
    const QString text = key->text();
    const bool printable = !text.isEmpty() && std::all_of(text.cbegin(), text.cend(),
                                                          [](QChar c) { return c.isPrint(); });
    return printable ? text : QString();
}

void KasirScan::type(const QString& text) {
    if (!m_field->hasFocus()) {
        m_field->setFocus(Qt::OtherFocusReason);
    }
    if (m_typing) {
        m_field->deselect();
        m_field->end(false);
    } else {
        m_field->selectAll();
    }
    m_field->insert(text);  // as typed: textEdited marks the code in the making
}

void KasirScan::enter() {
    const QString code = m_field->text();
    const bool typed = std::exchange(m_typing, false);
    m_field->selectAll();
    if (!typed || code.trimmed().isEmpty()) {
        return;
    }
    close(code);
}

void KasirScan::scanned(const QString& code, bool intoField) {
    m_typing = false;
    if (intoField) {
        // Whatever the field held and wherever its caret stood, the code alone.
        if (m_field->text() != code) {
            m_field->setText(code);
        }
        if (!m_field->hasFocus()) {
            m_field->setFocus(Qt::OtherFocusReason);
        }
        m_field->selectAll();
    }
    if (!code.trimmed().isEmpty()) {
        close(code);
    }
}

void KasirScan::close(const QString& code) {
    // Looked up at once; handled in turn.
    auto lookup = m_repository.getlistBarangsearch(1, code);
    m_waiting.push_back({code, std::move(lookup)});
    if (!m_running) {
        run();
    }
}

QCoro::Task<void> KasirScan::run() {
    QPointer<KasirScan> self(this);
    m_running = true;
    while (!m_waiting.empty()) {
        Waiting next = std::move(m_waiting.front());
        m_waiting.pop_front();
        auto lookup = std::move(next.lookup);
        Result<BarangModel> found = co_await std::move(lookup);
        if (!self) {
            co_return;
        }
        auto handling = handle(next.code, std::move(found));
        co_await std::move(handling);
        if (!self) {
            co_return;
        }
    }
    m_running = false;
}

QCoro::Task<void> KasirScan::handle(QString code, Result<BarangModel> found) {
    if (!found.ok()) {
        Snackbar::failure(m_screen, QStringLiteral("Gagal Menampilkan Data"));
        reselect(code);
        co_return;
    }
    const QList<ResultBarangModel>& rows = found->resultbarangmodel;
    QList<ResultBarangModel> named;
    for (const ResultBarangModel& row : rows) {
        if (row.barcode.compare(code, Qt::CaseInsensitive) == 0) {
            named << row;
        }
    }
    if (named.size() == 1) {
        auto adding = add(named.first());
        co_await std::move(adding);
        co_return;
    }
    if (rows.isEmpty()) {
        Snackbar::failure(m_screen, QStringLiteral("Barang tidak ditemukan"));
        reselect(code);
        co_return;
    }
    // Found by its name or a part of a code: the cashier picks the product.
    if (!m_typing && m_waiting.empty() && isShown()) {
        m_list->moveToRowsOf(code);
    }
}

QCoro::Task<void> KasirScan::add(ResultBarangModel row) {
    const QString code = row.barcode;
    if (KasirProduct::stock(row.stok) <= 0) {
        Snackbar::failure(m_screen, QStringLiteral("Stok Kosong, Tambah Stok"));
        reselect(code);
        co_return;
    }
    const std::optional<qint64> id = KasirProduct::wholeNumber(row.id);
    if (!id) {
        Snackbar::failure(m_screen, QStringLiteral("Gagal Ditambahkan Keranjang"));
        co_return;
    }
    QPointer<KasirScan> self(this);
    auto adding = CartAddition::add(*id, 1, row.nama.value_or(QString()));
    const CartAddition::Done done = co_await std::move(adding);
    if (!self) {
        co_return;
    }
    if (done.outcome == CartAddition::Outcome::Added) {
        Snackbar::success(m_screen, DisplayText::bounded(row.nama.value_or(QString())) +
                                        QStringLiteral(" Berhasil Ditambahkan Keranjang"));
        // An open cart drawer shows the line the scan added.
        if (Navigator* nav = Navigator::of(m_screen)) {
            for (KeranjangPage* cart : nav->findChildren<KeranjangPage*>()) {
                if (Navigator::isStacked(cart)) {
                    cart->getKeranjang();
                }
            }
        }
    } else {
        Snackbar::failure(m_screen, done.outcome == CartAddition::Outcome::Unknown
                                        ? CartAddition::kUnknownText
                                        : QStringLiteral("Gagal Ditambahkan Keranjang"));
    }
    Q_EMIT cartChanged();
}

void KasirScan::reselect(const QString& code) {
    if (!m_typing && m_field->text() == code) {
        m_field->selectAll();
    }
}

bool KasirScan::isShown() const {
    if (!m_screen->isVisible()) {
        return false;
    }
    const Navigator* nav = Navigator::of(m_screen);
    QWidget* entry = nav ? nav->entryOf(m_screen) : nullptr;
    return !entry || nav->top() == entry;
}

void KasirScan::stackChanged() {
    const bool shown = isShown();
    if (shown && !m_shown) {
        // Back from a screen or an overlay above: the next code starts afresh.
        m_typing = false;
        m_field->selectAll();
    }
    m_shown = shown;
}

void KasirScan::toCards() {
    QListView* cards = m_list->listView();
    if (m_list->model()->rowCount() == 0) {
        return;
    }
    if (!cards->currentIndex().isValid()) {
        cards->setCurrentIndex(m_list->model()->index(0, 0));
    }
    cards->setFocus(Qt::TabFocusReason);
}

bool KasirScan::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Show && watched == m_screen) {
        // Once on its stack, whose changes say when the grid shows again.
        Navigator* nav = Navigator::of(m_screen);
        if (nav && nav != m_watchedStack) {
            m_watchedStack = nav;
            connect(nav, &Navigator::stackChanged, this, &KasirScan::stackChanged);
            m_shown = true;
        }
    }
    return false;
}

bool KasirScan::gridKey(QObject* watched, const QKeyEvent* key, ScanPace::Enter judged,
                        const QString& code) {
    if (isEnter(key)) {
        switch (judged) {
            case ScanPace::Enter::Scan:
                scanned(code, true);
                return true;
            case ScanPace::Enter::LineEnd:
                return true;
            case ScanPace::Enter::Person:
                break;
        }
        if (watched == m_field || m_typing) {
            if (!key->isAutoRepeat()) {
                enter();
            }
            return true;
        }
        return false;
    }
    if (watched == m_field) {
        if (key->key() == Qt::Key_Down && key->modifiers() == Qt::NoModifier) {
            toCards();
            return true;
        }
        return false;  // the field takes its typing
    }
    const QString text = typedText(key);
    // A space outside a code presses the focused button or taps the card.
    if (text.isEmpty() || (text == QLatin1String(" ") && !m_typing)) {
        return false;
    }
    type(text);
    return true;
}
