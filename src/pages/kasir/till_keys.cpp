#include "pages/kasir/till_keys.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QCalendarWidget>
#include <QKeyEvent>
#include <QLineEdit>
#include <QScopedValueRollback>
#include <algorithm>

#include "pages/kasir/edcbank_page.h"
#include "pages/kasir/kasir_page.h"
#include "pages/kasir/kasir_scan.h"
#include "pages/kasir/kasirdetail_page.h"
#include "pages/kasir/papannomor_page.h"
#include "pages/kasir/qrisstatistransaksi_page.h"
#include "pages/kasir/scan_queue.h"
#include "pages/kasir/struk.h"
#include "platform/delay.h"
#include "widgets/navigator.h"
#include "widgets/snackbar.h"

namespace {

// The screens of a sale above the grid it began on.
bool onTheTill(QWidget* screen) {
    return qobject_cast<KasirdetailPage*>(screen) || qobject_cast<PapannomorPage*>(screen) ||
           qobject_cast<EdcbankPage*>(screen) || qobject_cast<QrisstatistransaksiPage*>(screen) ||
           qobject_cast<struk*>(screen);
}

bool inCalendar(const QWidget* widget) {
    for (const QWidget* w = widget; w; w = w->parentWidget()) {
        if (qobject_cast<const QCalendarWidget*>(w)) {
            return true;
        }
    }
    return false;
}

}  // namespace

TillKeys::TillKeys(QObject* parent) : QObject(parent) {
    m_pause.setSingleShot(true);
    connect(&m_pause, &QTimer::timeout, this, &TillKeys::paused);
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
    letGo();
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
    return !again;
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
    // The cashier's shell (on any tab) the sale began on, with only the
    // sale's own screens above it.
    Road road;
    for (qsizetype i = screenAt; i >= 0 && !road.till; --i) {
        if (nav->isOverlay(entries[i])) {
            continue;
        }
        road.scans = KasirScan::of(entries[i]);
        road.till = road.scans || qobject_cast<KasirPage*>(entries[i]);
        if (!road.till && !onTheTill(entries[i])) {
            return {};
        }
    }
    if (!road.till) {
        return {};
    }
    // A popup (a menu, a drop-down's list) is a window of its own over the screen.
    const bool over = at > screenAt || widget->window() != nav->window();
    auto* detail = qobject_cast<KasirdetailPage*>(topScreen);
    const bool grid = KasirScan::of(topScreen);
    if (!grid && !detail && !qobject_cast<struk*>(topScreen) &&
        !qobject_cast<KasirPage*>(topScreen)) {
        road.where = Where::Pay;  // a payment screen, or an overlay over it
    } else if (over || (!grid && !(detail && road.scans))) {
        road.where = Where::Over;  // over the grid, another tab, the receipt
    } else if (grid) {
        road.where = Where::Grid;
    } else {
        road.where = Where::Detail;
        road.detail = detail;
    }
    return road;
}

void TillKeys::hold(const QKeyEvent* key, QWidget* widget) {
    m_held.push_back(
        {widget, key->key(), key->modifiers(), key->text(), key->timestamp(), key->count()});
    m_releases.push_back(key->key());
    if (!m_byHand) {
        m_pause.start(Delay::scaledMs(int(m_pace.pauseAfter())));
    }
}

void TillKeys::letGo() {
    m_pause.stop();
    std::deque<Held> held;
    held.swap(m_held);
    const QScopedValueRollback<bool> lettingGo(m_lettingGo, true);
    for (const Held& key : held) {
        // A control closed meanwhile takes nothing; a calendar takes no typed day.
        if (!key.target || !key.target->isVisible() || inCalendar(key.target)) {
            continue;
        }
        QKeyEvent press(QEvent::KeyPress, key.key, key.modifiers, key.text, false, key.count);
        press.setTimestamp(key.time);
        QCoreApplication::sendEvent(key.target, &press);
        if (key.target) {
            QKeyEvent release(QEvent::KeyRelease, key.key, key.modifiers, key.text, false,
                              key.count);
            release.setTimestamp(key.time);
            QCoreApplication::sendEvent(key.target, &release);
        }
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

bool TillKeys::judge(const QKeyEvent* key, QWidget* widget, const Road& road) {
    const bool holds = road.till && (road.where == Where::Over || road.where == Where::Pay);
    const QString text = KasirScan::typedText(key);
    if (KasirScan::isEnter(key)) {
        m_enter = m_pace.enter(key->timestamp(), key->isAutoRepeat());
        if (m_enter == ScanPace::Enter::Scan) {
            m_pause.stop();
            m_held.clear();  // a scan's characters reach nothing
        } else if (m_enter == ScanPace::Enter::Person) {
            letGo();  // what was typed before it, then the Enter
        }
        return false;
    }
    if (text.isEmpty()) {
        if (m_pace.other(key->key(), key->timestamp())) {
            letGo();
        }
        return false;
    }
    // A fresh press of a key means its last release came, or never will.
    if (!key->isAutoRepeat() && std::none_of(m_held.cbegin(), m_held.cend(),
                                             [&](const Held& h) { return h.key == key->key(); })) {
        std::erase(m_releases, key->key());
    }
    const ScanPace::Key typed = m_pace.typed(text, key->timestamp(), key->isAutoRepeat());
    if (typed != ScanPace::Key::InRun) {
        letGo();  // the run before it ended in a pause: a person's
    }
    if (typed == ScanPace::Key::Person) {
        return false;
    }
    if (holds) {
        hold(key, widget);
        return true;
    }
    if (!m_held.empty() && !m_byHand) {
        m_pause.start(Delay::scaledMs(int(m_pace.pauseAfter())));
    }
    return false;
}

bool TillKeys::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    if ((type == QEvent::MouseButtonPress || type == QEvent::TouchBegin) && !m_held.empty()) {
        // A tap is a person's: what they typed before it is there first.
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
        return firstSight(key, widget) && takeRelease(key);
    }
    const Road road = roadOf(widget);
    if (firstSight(key, widget) && judge(key, widget, road)) {
        return true;  // held: taken from its way
    }
    if (!road.till) {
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
    // Over the grid, on the shell's other tabs and on the payment road a
    // scan's Enter presses nothing.
    if (KasirScan::isEnter(key)) {
        if (m_enter == ScanPace::Enter::Scan) {
            if (road.where == Where::Pay) {
                Snackbar::failure(widget, KasirScan::payingText());
            } else if (road.scans) {
                road.scans->scanned(m_pace.code(), false);
            } else {
                ScanQueue::instance()->close(m_pace.code(), nullptr, widget);
            }
            return true;
        }
        return m_enter == ScanPace::Enter::LineEnd;
    }
    // A calendar takes no typed day.
    return !KasirScan::typedText(key).isEmpty() && inCalendar(widget);
}
