#include "pages/kasir/kasir_scan.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QListView>
#include <algorithm>

#include "pages/kasir/till_key.h"
#include "widgets/navigator.h"
#include "widgets/paged_list.h"

KasirScan::KasirScan(QWidget* screen, PagedListView* list)
    : QObject(screen), m_screen(screen), m_list(list), m_field(list->searchField()) {
    connect(m_field, &QLineEdit::textEdited, this, [this] { m_typing = true; });
    connect(ScanQueue::instance(), &ScanQueue::cartChanged, this, &KasirScan::cartChanged);
    screen->installEventFilter(this);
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
    ScanQueue::instance()->close(code, this, this, m_screen);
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

namespace {

bool within(const QWidget* scope, const QObject* object) {
    const auto* widget = qobject_cast<const QWidget*>(object);
    return widget && (widget == scope || scope->isAncestorOf(widget));
}

}  // namespace

void KasirScan::tillScan(const QString& code, QWidget* focus, const QWidget* scope) {
    // Over an overlay (the cart drawer, an alert) the field stays as it was.
    scanned(code, within(scope, focus));
}

bool KasirScan::tillTyped(const QString& text, QWidget* target, const QWidget* scope) {
    if (!within(scope, target) || target == m_field) {
        return false;  // a field takes its own typing, as one edit where the caret stands
    }
    // A Space outside a code taps the card or presses the button it was typed on.
    if (target != m_field && !m_typing && text == QLatin1String(" ")) {
        return false;
    }
    type(text);
    return true;
}

bool KasirScan::tillKey(QObject* watched, const QKeyEvent* key, const QWidget* scope) {
    if (!within(scope, watched)) {
        return false;
    }
    if (TillKey::isEnter(key)) {
        if (watched == m_field || m_typing) {
            if (!key->isAutoRepeat()) {
                enter();
            }
            return true;
        }
        return false;
    }
    if (watched == m_field && key->key() == Qt::Key_Down && key->modifiers() == Qt::NoModifier) {
        toCards();
        return true;
    }
    return false;
}
