/*
 * Runs a callback on a screen's first Show through a one-shot event filter that the screen owns.
 * It also finds or gives keyboard focus, checking the Navigator stack that holds the target.
 */
#include "widgets/first_focus.h"

#include <QEvent>
#include <QWidget>

#include "widgets/navigator.h"

namespace FirstFocus {

namespace {

class FirstShow : public QObject {
public:
    FirstShow(QWidget* screen, std::function<void()> then)
        : QObject(screen), m_then(std::move(then)) {
        screen->installEventFilter(this);
    }
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Show && watched == parent() && m_then) {
            // std::exchange empties m_then before the call, so a Show raised by the callback
            // itself finds it null; the filter fires once and then deletes itself.
            std::exchange(m_then, nullptr)();
            deleteLater();
        }
        return false;
    }

private:
    std::function<void()> m_then;
};

}  // namespace

void onFirstShow(QWidget* screen, std::function<void()> then) {
    new FirstShow(screen, std::move(then));
}

void onFirstShow(QWidget* screen, QWidget* target) {
    onFirstShow(screen, [target = QPointer<QWidget>(target)] {
        if (target) {
            give(target);
        }
    });
}

QWidget* firstStopIn(QWidget* area) {
    // Walks the focus chain from area until it wraps back to it, keeping only area's descendants.
    for (QWidget* w = area->nextInFocusChain(); w && w != area; w = w->nextInFocusChain()) {
        // A control of no size (an empty list of lines) could show no focus.
        if (area->isAncestorOf(w) && w->isVisibleTo(area) && w->isEnabled() &&
            (w->focusPolicy() & Qt::TabFocus) && !w->size().isEmpty()) {
            return w;
        }
    }
    return nullptr;
}

void give(QWidget* target) {
    Navigator* nav = Navigator::of(target);
    if (nav && nav->isAncestorOf(target) && nav->top() != nav->entryOf(target)) {
        return;
    }
    target->setFocus(Qt::OtherFocusReason);
}

}  // namespace FirstFocus
