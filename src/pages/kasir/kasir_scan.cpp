#include "pages/kasir/kasir_scan.h"
#include "models/barang_model.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListView>

#include "pages/kasir/kasir_product.h"
#include "widgets/display_text.h"
#include "widgets/navigator.h"
#include "widgets/paged_list.h"
#include "widgets/snackbar.h"

KasirScan::KasirScan(QWidget* screen, PagedListView* list)
    : QObject(screen), m_screen(screen), m_list(list), m_field(list->searchField()) {
    connect(m_field, &QLineEdit::textEdited, this, [this] { m_typing = true; });
    // Keys reach whichever control has the focus; they are all seen here first.
    qApp->installEventFilter(this);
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
    auto adding = m_repository.addKeranjang(*id, 1);
    const WriteResult result = co_await std::move(adding);
    if (!self) {
        co_return;
    }
    if (result.ok()) {
        Snackbar::success(m_screen, DisplayText::bounded(row.nama.value_or(QString())) +
                                        QStringLiteral(" Berhasil Ditambahkan Keranjang"));
    } else {
        Snackbar::failure(m_screen, QStringLiteral("Gagal Ditambahkan Keranjang"));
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

bool KasirScan::holds(const QObject* object) const {
    const auto* w = qobject_cast<const QWidget*>(object);
    if (!w) {
        return false;
    }
    const Navigator* nav = Navigator::of(m_screen);
    QWidget* entry = nav ? nav->entryOf(m_screen) : nullptr;
    const QWidget* root = entry ? entry : m_screen->window();
    return w == root || root->isAncestorOf(w);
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
        return false;
    }
    if (event->type() != QEvent::KeyPress || !holds(watched) || !isShown()) {
        return false;
    }
    const auto* key = static_cast<QKeyEvent*>(event);
    if (isEnter(key) && (watched == m_field || m_typing)) {
        if (!key->isAutoRepeat()) {
            enter();
        }
        return true;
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
