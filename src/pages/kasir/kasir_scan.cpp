#include "pages/kasir/kasir_scan.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QListView>
#include <algorithm>

#include "pages/kasir/kasir_page.h"
#include "pages/kasir/kasirhome_page.h"
#include "pages/kasir/scan_queue.h"
#include "pages/kasir/till_keys.h"
#include "widgets/navigator.h"
#include "widgets/paged_list.h"

KasirScan::KasirScan(QWidget* screen, PagedListView* list)
    : QObject(screen), m_screen(screen), m_list(list), m_field(list->searchField()) {
    connect(m_field, &QLineEdit::textEdited, this, [this] { m_typing = true; });
    TillKeys::instance();
    connect(ScanQueue::instance(), &ScanQueue::cartChanged, this, &KasirScan::cartChanged);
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
    ScanQueue::instance()->close(code, this, m_screen);
}

int KasirScan::waiting() const {
    return ScanQueue::instance()->waiting();
}

void KasirScan::showRowsOf(const QString& code) {
    m_list->moveToRowsOf(code);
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
