#pragma once

#include <QEvent>
#include <QObject>
#include <QPointer>
#include <QWidget>

namespace TestSupport {

// Holds back the deletion of a removed screen while alive, so a reply lands on
// a screen that is off the stack but not yet deleted; deletes it at the end.
class DeletionHeld : public QObject {
public:
    explicit DeletionHeld(QWidget* screen) : m_screen(screen) {
        if (screen) {
            screen->installEventFilter(this);
        }
    }
    ~DeletionHeld() override {
        if (m_screen) {
            m_screen->removeEventFilter(this);
            delete m_screen.data();
        }
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        return event->type() == QEvent::DeferredDelete;
    }

private:
    QPointer<QWidget> m_screen;
};

}  // namespace TestSupport
