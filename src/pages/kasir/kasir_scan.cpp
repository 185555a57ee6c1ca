#include "pages/kasir/kasir_scan.h"
#include "models/barang_model.h"
#include "pages/kasir/cart_addition.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListView>

#include "pages/kasir/kasir_page.h"
#include "pages/kasir/kasir_product.h"
#include "pages/kasir/kasirdetail_page.h"
#include "pages/kasir/kasirhome_page.h"
#include "pages/kasir/keranjang/keranjang_page.h"
#include "pages/kasir/scan_pace.h"
#include "widgets/display_text.h"
#include "widgets/navigator.h"
#include "widgets/paged_list.h"
#include "widgets/snackbar.h"

namespace {

// The keys of the whole window, seen once each before any widget takes them:
// their pace tells a scan, and a scan made anywhere on the cashier's road goes
// to the grid's scans. One for the application: a code begun over one grid and
// ended over a fresh one is one code.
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

    enum class Where { Grid, Detail, Over };
    struct Road {
        KasirScan* scans = nullptr;
        Where where = Where::Grid;
        KasirdetailPage* detail = nullptr;
    };
    static Road roadOf(QWidget* widget);
    bool seen(const QKeyEvent* key);
    void remember(QWidget* focused);
    void putBack();

    ScanPace m_pace;
    ScanPace::Enter m_enter = ScanPace::Enter::Person;
    // The key last judged: the filter sees a key again at every widget it
    // passes on its way up.
    const QEvent* m_event = nullptr;
    quint64 m_time = 0;
    int m_key = 0;
    // What the control focused over an overlay held before a run of keys began,
    // put back when the run proves a scan.
    QPointer<QLineEdit> m_edit;
    QString m_editText;
    int m_editCursor = 0;
    QPointer<QComboBox> m_box;
    int m_boxIndex = -1;
};

bool TillKeys::seen(const QKeyEvent* key) {
    const bool again = key == m_event && key->timestamp() == m_time && key->key() == m_key;
    m_event = key;
    m_time = key->timestamp();
    m_key = key->key();
    return again;
}

void TillKeys::remember(QWidget* focused) {
    m_edit = qobject_cast<QLineEdit*>(focused);
    if (m_edit) {
        m_editText = m_edit->text();
        m_editCursor = m_edit->cursorPosition();
    }
    m_box = qobject_cast<QComboBox*>(focused);
    if (!m_box && focused) {
        // A drop-down's open list searches its entries as keys come.
        m_box = qobject_cast<QComboBox*>(
            focused->parentWidget() ? focused->parentWidget()->parentWidget() : nullptr);
    }
    m_boxIndex = m_box ? m_box->currentIndex() : -1;
}

void TillKeys::putBack() {
    if (m_edit && m_edit->text() != m_editText) {
        m_edit->setText(m_editText);
        m_edit->setCursorPosition(m_editCursor);
    }
    if (m_box && m_box->currentIndex() != m_boxIndex) {
        m_box->setCurrentIndex(m_boxIndex);
    }
    m_edit = nullptr;
    m_box = nullptr;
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
    Road road;
    road.scans = KasirScan::of(topScreen);
    road.detail = qobject_cast<KasirdetailPage*>(topScreen);
    if (!road.scans && road.detail && screenAt > 0) {
        road.scans = KasirScan::of(entries[screenAt - 1]);
    }
    if (!road.scans) {
        return {};
    }
    // A popup (a menu, a drop-down's list) is a window of its own over the screen.
    const bool popup = widget->window() != nav->window();
    road.where = at > screenAt || popup ? Where::Over : road.detail ? Where::Detail : Where::Grid;
    return road;
}

bool TillKeys::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress || !watched->isWidgetType()) {
        return false;
    }
    auto* widget = static_cast<QWidget*>(watched);
    const auto* key = static_cast<QKeyEvent*>(event);
    const bool enter = KasirScan::isEnter(key);
    const QString text = KasirScan::typedText(key);
    if (!seen(key)) {
        if (enter) {
            m_enter = m_pace.enter(key->timestamp(), key->isAutoRepeat());
        } else if (!text.isEmpty()) {
            m_pace.typed(text, key->timestamp(), key->isAutoRepeat());
            if (m_pace.startedAfresh()) {
                remember(widget);
            }
        } else {
            m_pace.other(key->key(), key->timestamp());
        }
    }
    const Road road = roadOf(widget);
    if (!road.scans) {
        return false;
    }
    switch (road.where) {
        case Where::Grid:
            return road.scans->gridKey(watched, key, m_enter, m_pace.code());
        case Where::Detail:
            return road.detail->scanKey(road.scans, key, m_enter, m_pace.code());
        case Where::Over:
            break;
    }
    // Over the grid or the detail: the drawer, an alert, a sheet, a picker, the menu.
    if (enter) {
        if (m_enter == ScanPace::Enter::Scan) {
            putBack();
            road.scans->scanned(m_pace.code(), false);
            return true;
        }
        return m_enter == ScanPace::Enter::LineEnd;
    }
    // A field takes every character (a scan's are taken back at its Enter);
    // another control only a run's first, so a code's "-" or space never
    // presses a line's minus or a button.
    const bool field = qobject_cast<QLineEdit*>(widget) || qobject_cast<QAbstractSpinBox*>(widget);
    return !text.isEmpty() && !field && !m_pace.startedAfresh() && !key->isAutoRepeat();
}

}  // namespace

KasirScan::KasirScan(QWidget* screen, PagedListView* list)
    : QObject(screen), m_screen(screen), m_list(list), m_field(list->searchField()) {
    connect(m_field, &QLineEdit::textEdited, this, [this] { m_typing = true; });
    TillKeys::instance();
    screen->installEventFilter(this);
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
