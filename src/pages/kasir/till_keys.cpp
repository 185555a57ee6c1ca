#include "pages/kasir/till_keys.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QKeyEvent>
#include <QLineEdit>
#include <QScopedValueRollback>
#include <QStyleHints>
#include <algorithm>

#include "pages/kasir/till_key.h"
#include "pages/kasir/till_screen.h"
#include "widgets/navigator.h"

namespace {

bool inCalendar(const QWidget* widget) {
    for (const QWidget* w = widget; w; w = w->parentWidget()) {
        if (qobject_cast<const QCalendarWidget*>(w)) {
            return true;
        }
    }
    return false;
}

// A field that takes several characters in one key event as one edit, as the
// toolkit compresses keys typed faster than they are read.
bool takesOneEdit(QWidget* target) {
    auto* edit = qobject_cast<QLineEdit*>(target);
    return edit && !edit->isReadOnly() && !edit->validator() && edit->inputMask().isEmpty();
}

void sendKey(QWidget* target, int key, Qt::KeyboardModifiers modifiers, const QString& text,
             quint64 time, ushort count) {
    const QPointer<QWidget> alive(target);
    QKeyEvent press(QEvent::KeyPress, key, modifiers, text, false, count);
    press.setTimestamp(time);
    QCoreApplication::sendEvent(target, &press);
    if (alive) {
        QKeyEvent release(QEvent::KeyRelease, key, modifiers, text, false, count);
        release.setTimestamp(time);
        QCoreApplication::sendEvent(target, &release);
    }
}

}  // namespace

TillKeys::TillKeys(QObject* parent) : QObject(parent) {
    m_pause.setSingleShot(true);
    // The rule's bound in real milliseconds, as the stamps count them.
    m_pause.setTimerType(Qt::PreciseTimer);
    connect(&m_pause, &QTimer::timeout, this, &TillKeys::wake);
    m_markerWait.setSingleShot(true);
    connect(&m_markerWait, &QTimer::timeout, this, &TillKeys::markerLost);
    connect(&m_marker, &DisplayMarker::returned, this, &TillKeys::markerBack);
    if (const int rate = QGuiApplication::styleHints()->keyboardAutoRepeatRate(); rate > 0) {
        m_pace.setRepeatIntervalMs(quint64(std::max(1, 1000 / rate)));
    }
    // Keys let up in another application's window never come back as releases.
    connect(qApp, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState s) {
        if (s != Qt::ApplicationActive) {
            m_pace.forgetKeysDown();
        }
    });
}

TillKeys* TillKeys::instance() {
    static QPointer<TillKeys> keys;
    if (!keys) {
        keys = new TillKeys(qApp);
        qApp->installEventFilter(keys);
    }
    return keys;
}

void TillKeys::setPauseByHand(bool byHand) {
    TillKeys* keys = instance();
    keys->m_byHand = byHand;
    if (byHand) {
        keys->m_pause.stop();
        keys->m_markerWait.stop();  // a marker out decides nothing
    }
}

void TillKeys::pause() {
    instance()->paused();
}

int TillKeys::held() {
    return int(instance()->m_held.size());
}

void TillKeys::paused() {
    m_pace.paused();
    decide();
}

void TillKeys::wake() {
    if (m_waking || m_held.empty() || m_markerWait.isActive()) {
        return;  // a marker out decides when it is back
    }
    if (m_marker.send()) {
        m_markerWait.start(kMarkerWaitMs);
        return;
    }
    // No marker to send (no X11): what the toolkit has queued is all there is.
    const QScopedValueRollback<bool> waking(m_waking, true);
    const quint64 seen = m_keysSeen;
    // The keys already on their way from the display server first: their
    // stamps decide, not when the program got round to them.
    QGuiApplication::sync();
    if (m_keysSeen != seen) {
        // They decided, or the run goes on.
        if (!m_pause.isActive() && !m_held.empty()) {
            arm();
        }
        return;
    }
    if (!m_pause.isActive() && !m_held.empty()) {
        paused();
    }
}

void TillKeys::markerBack(quint64 serverTime) {
    if (!m_markerWait.isActive()) {
        return;  // given up on: its run was refused
    }
    m_markerWait.stop();
    // A key read meanwhile armed the timer again: it wakes the decision anew.
    if (m_held.empty() || m_pause.isActive() || m_byHand) {
        return;
    }
    const quint64 last = m_pace.lastKeyTime();
    if (last == 0) {
        paused();
        return;
    }
    // Every key the server made before the marker has been read: the run has
    // been silent from its last key to the marker, by the server's clock
    // (32 bits of milliseconds, wrapping).
    const qint64 silent = qint32(quint32(serverTime) - quint32(last));
    const auto bound = qint64(m_pace.pauseAfter());
    if (silent > bound) {
        paused();
        return;
    }
    // Woken early by the server's clock: a key may still come within the bound.
    m_pause.start(int(bound - std::max<qint64>(silent, 0)) + 1);
}

void TillKeys::markerLost() {
    // Keys still coming: the timer wakes the decision anew, with a new marker.
    if (m_held.empty() || m_pause.isActive()) {
        return;
    }
    // The server never said whether keys were still on their way.
    m_pace.undecided();
    decide();
}

void TillKeys::arm() {
    if (!m_byHand) {
        m_pause.start(int(m_pace.pauseAfter()) + kMarginMs);
    }
}

bool TillKeys::firstSight(const QKeyEvent* key, QWidget* widget) {
    const bool again = key == m_event && key->timestamp() == m_time && key->key() == m_key &&
                       !m_atWindow && widget == m_next;
    m_atWindow = false;
    m_event = key;
    m_time = key->timestamp();
    m_key = key->key();
    // A key goes no higher than its window.
    m_next = widget->isWindow() ? nullptr : widget->parentWidget();
    if (!again) {
        ++m_keysSeen;
    }
    return !again;
}

TillScreen* TillKeys::screenOf(QWidget* place) {
    return dynamic_cast<TillScreen*>(place);
}

QWidget* TillKeys::placeOf(QWidget* widget) {
    Navigator* nav = Navigator::of(widget);
    QWidget* topScreen = nav ? nav->topScreen() : nullptr;
    if (!screenOf(topScreen)) {
        return nullptr;
    }
    const QList<QWidget*> entries = nav->entries();
    const qsizetype screenAt = entries.indexOf(topScreen);
    // A key to the window itself (nothing focused) is the top entry's.
    QWidget* entry = nav->entryOf(widget);
    const qsizetype at = entry ? entries.indexOf(entry) : entries.size() - 1;
    if (at < screenAt) {
        return nullptr;  // a screen covered by another
    }
    // The shell (or grid) a sale began on, with only the sale's own screens above it.
    for (qsizetype i = screenAt; i >= 0; --i) {
        if (nav->isOverlay(entries[i])) {
            continue;
        }
        const TillScreen* screen = screenOf(entries[i]);
        if (!screen) {
            return nullptr;
        }
        if (screen->startsSale()) {
            return topScreen;
        }
    }
    return nullptr;
}

void TillKeys::hold(const QKeyEvent* key, QWidget* widget, QWidget* place) {
    m_held.push_back({widget, place, key->key(), key->modifiers(), key->text(), key->timestamp(),
                      ushort(key->count())});
    m_releases.push_back(key->key());
    arm();
}

void TillKeys::decide() {
    switch (m_pace.ended()) {
        case ScanPace::Ended::Typing:
            letGo();
            break;
        case ScanPace::Ended::Refused:
            refuse();
            break;
        case ScanPace::Ended::Nothing:
            break;
    }
}

void TillKeys::letGo() {
    m_pause.stop();
    std::deque<Held> held;
    held.swap(m_held);
    const QScopedValueRollback<bool> lettingGo(m_lettingGo, true);
    // The characters typed on one control in a row go to it as one edit.
    for (size_t from = 0; from < held.size();) {
        size_t to = from + 1;
        while (to < held.size() && held[to].target == held[from].target &&
               held[to].place == held[from].place) {
            ++to;
        }
        deliver(held, from, to);
        from = to;
    }
}

void TillKeys::deliver(const std::deque<Held>& held, size_t from, size_t to) {
    QWidget* target = held[from].target;
    // A control closed meanwhile takes nothing; a calendar takes no typed day.
    if (!target || !target->isVisible() || inCalendar(target)) {
        return;
    }
    QString text;
    for (size_t i = from; i < to; ++i) {
        text += held[i].text;
    }
    TillScreen* screen = screenOf(held[from].place);
    if (screen && screen->tillTyped(text, target)) {
        return;
    }
    if (to - from > 1 && takesOneEdit(target)) {
        sendKey(target, held[from].key, held[from].modifiers, text, held[to - 1].time,
                ushort(to - from));
        return;
    }
    const QPointer<QWidget> alive(target);
    for (size_t i = from; i < to && alive && alive->isVisible(); ++i) {
        sendKey(alive, held[i].key, held[i].modifiers, held[i].text, held[i].time, held[i].count);
    }
}

void TillKeys::refuse() {
    m_pause.stop();
    if (m_held.empty()) {
        return;  // typed elsewhere than on the till: it went its way
    }
    const Held last = m_held.back();
    m_held.clear();
    if (TillScreen* screen = screenOf(last.place)) {
        screen->tillRefused(last.target ? last.target.data() : last.place.data());
    }
}

bool TillKeys::takeRelease(const QKeyEvent* key) {
    const auto found = std::find(m_releases.begin(), m_releases.end(), key->key());
    if (found == m_releases.end()) {
        return false;
    }
    m_releases.erase(found);
    return true;
}

bool TillKeys::judge(const QKeyEvent* key, QWidget* widget, QWidget* place) {
    TillScreen* screen = screenOf(place);
    if (TillKey::isEnter(key)) {
        const ScanPace::Enter enter = m_pace.enter(key->timestamp(), key->key());
        if (enter == ScanPace::Enter::Scan) {
            m_pause.stop();
            m_held.clear();  // a scan's characters reach nothing
            if (screen) {
                screen->tillScan(m_pace.code(), widget);
                return true;  // its Enter presses nothing
            }
            return false;
        }
        decide();  // what was typed before it, before the Enter
        // A second line end, and the late Enter of keys refused whole, press nothing.
        return screen && enter != ScanPace::Enter::Person;
    }
    const QString text = TillKey::typedText(key);
    if (text.isEmpty()) {
        m_pace.other(key->key(), key->timestamp());
        decide();
        return false;
    }
    // A fresh press of a key means its last release came, or never will.
    if (std::none_of(m_held.cbegin(), m_held.cend(),
                     [&](const Held& h) { return h.key == key->key(); })) {
        std::erase(m_releases, key->key());
    }
    const ScanPace::Key typed = m_pace.typed(text, key->timestamp(), key->key());
    decide();  // the run before it, when it ended
    if (typed == ScanPace::Key::Person) {
        // Held down, or without a time: a person's at once.
        return screen && screen->tillTyped(text, widget);
    }
    if (screen) {
        hold(key, widget, place);
        return true;
    }
    if (!m_held.empty()) {
        arm();  // held on the till, the run goes on elsewhere
    }
    return false;
}

bool TillKeys::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    if ((type == QEvent::MouseButtonPress || type == QEvent::TouchBegin) && !m_held.empty()) {
        // A tap is a person's: what they typed before it is decided first.
        paused();
        return false;
    }
    if ((type != QEvent::KeyPress && type != QEvent::KeyRelease) || m_lettingGo) {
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
    if (type == QEvent::KeyRelease) {
        if (!firstSight(key, widget)) {
            return false;
        }
        m_pace.released(key->key(), key->timestamp());
        return takeRelease(key);
    }
    QWidget* place = placeOf(widget);
    if (firstSight(key, widget) && judge(key, widget, place)) {
        return true;  // held, or handed to the screen
    }
    TillScreen* screen = screenOf(place);
    if (!screen) {
        return false;
    }
    // A key on its way on the till: the screen's own keys, and a calendar
    // takes no typed day.
    return screen->tillKey(watched, key) ||
           (!TillKey::typedText(key).isEmpty() && inCalendar(widget));
}
