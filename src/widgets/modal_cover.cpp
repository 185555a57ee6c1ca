#include "widgets/modal_cover.h"

#include <QAccessibleWidget>
#include <QApplication>
#include <QPointer>
#include <QWidget>
#include <algorithm>

namespace {

// A covered widget as a reader finds it: there, unavailable, and offering
// nothing to do (the action interface stays, with no action in it, so a press
// or a reader's default action lands on nothing). No text, value, editable-text
// or table interface: nothing to set.
class CoveredAccessible final : public QAccessibleWidget {
public:
    explicit CoveredAccessible(QWidget* widget)
        : QAccessibleWidget(widget,
                            widget->isWindow() ? QAccessible::Window : QAccessible::Client) {}

    int childCount() const override { return 0; }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QAccessibleInterface* focusChild() const override { return nullptr; }

    QAccessible::State state() const override {
        QAccessible::State s = QAccessibleWidget::state();
        s.disabled = true;
        s.focusable = false;
        s.focused = false;
        s.editable = false;
        s.selectable = false;
        s.checkable = false;
        s.readOnly = true;
        return s;
    }
    void setText(QAccessible::Text, const QString&) override {}

    QStringList actionNames() const override { return {}; }
    void doAction(const QString&) override {}
    QStringList keyBindingsForAction(const QString&) const override { return {}; }
};

class Cover : public QObject {
public:
    using QObject::QObject;

    bool isCovered(const QWidget* widget) const {
        const QWidget* window = widget ? widget->window() : nullptr;
        return window && std::any_of(m_windows.begin(), m_windows.end(),
                                     [window](const QPointer<QWidget>& w) { return w == window; });
    }

    void made(QWidget* widget) { m_made.append(widget); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        const QEvent::Type type = event->type();
        if ((type == QEvent::WindowBlocked || type == QEvent::WindowUnblocked) &&
            watched->isWidgetType()) {
            // The toolkit passes the event on to the window's widgets too: the
            // window's own is the one that counts.
            auto* window = static_cast<QWidget*>(watched);
            if (window->isWindow()) {
                if (type == QEvent::WindowBlocked) {
                    cover(window);
                } else {
                    uncover(window);
                }
            }
        } else if (type == QEvent::ParentChange && !m_windows.isEmpty() &&
                   watched->isWidgetType()) {
            // A widget made elsewhere (a screen a late reply opens) may have
            // been given the toolkit's interfaces before it came in.
            auto* widget = static_cast<QWidget*>(watched);
            if (!widget->isWindow() && isCovered(widget)) {
                dropToolkitInterfaces(widget, widget->window());
            }
        }
        return QObject::eventFilter(watched, event);
    }

private:
    void cover(QWidget* window) {
        m_windows.removeAll(nullptr);
        if (isCovered(window)) {
            return;
        }
        m_windows.append(window);
        dropToolkitInterfaces(window, window);
        tellReaders(window);
    }

    // Every interface the toolkit made for `root` and the widgets under it in
    // `window` goes: a reader holding one would act through it. Asking for each
    // widget's interface makes the covered one where none was made yet.
    static void dropToolkitInterfaces(QWidget* root, const QWidget* window) {
        QWidgetList widgets = root->findChildren<QWidget*>();
        widgets.prepend(root);
        for (QWidget* w : std::as_const(widgets)) {
            if (w->window() != window) {
                continue;  // a window of its own (the dialog itself)
            }
            QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(w);
            if (iface && !dynamic_cast<CoveredAccessible*>(iface)) {
                QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(iface));
            }
        }
    }

    void uncover(QWidget* window) {
        m_windows.removeAll(nullptr);
        if (!m_windows.removeAll(window)) {
            return;
        }
        // The covered interfaces of every widget no longer covered go, so that
        // the next question gets the toolkit's again.
        QList<QPointer<QWidget>> still;
        for (const QPointer<QWidget>& w : std::as_const(m_made)) {
            if (!w) {
                continue;
            }
            if (isCovered(w)) {
                still.append(w);
                continue;
            }
            QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(w);
            if (iface && dynamic_cast<CoveredAccessible*>(iface)) {
                QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(iface));
            }
        }
        m_made = still;
        tellReaders(window);
    }

    static void tellReaders(QWidget* window) {
        QAccessibleEvent reorder(window, QAccessible::ObjectReorder);
        QAccessible::updateAccessibility(&reorder);
    }

    QList<QPointer<QWidget>> m_windows;  // covered now
    QList<QPointer<QWidget>> m_made;     // given a covered interface
};

QPointer<Cover> g_cover;

}  // namespace

namespace ModalCover {

QAccessibleInterface* factory(const QString&, QObject* object) {
    // Asked for the most derived class first: whatever the widget, while its
    // window is covered this answers before the toolkit's interfaces can.
    if (!g_cover || !object || !object->isWidgetType()) {
        return nullptr;
    }
    auto* widget = static_cast<QWidget*>(object);
    if (!g_cover->isCovered(widget)) {
        return nullptr;
    }
    g_cover->made(widget);
    return new CoveredAccessible(widget);
}

void install() {
    if (g_cover || !qApp) {
        return;
    }
    g_cover = new Cover(qApp);
    qApp->installEventFilter(g_cover);
    static const bool installed = [] {
        QAccessible::installFactory(&factory);
        return true;
    }();
    Q_UNUSED(installed);
}

}  // namespace ModalCover
