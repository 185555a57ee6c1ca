#include "widgets/navigator_accessible.h"

#include <QAccessibleWidget>

#include "widgets/navigator.h"

namespace {

class StackAccessible : public QAccessibleWidget {
public:
    explicit StackAccessible(Navigator* nav) : QAccessibleWidget(nav) {}

    int childCount() const override { return int(children().size()); }
    QAccessibleInterface* child(int index) const override {
        const QWidgetList list = children();
        if (index < 0 || index >= list.size()) {
            return nullptr;
        }
        return QAccessible::queryAccessibleInterface(list.at(index));
    }
    int indexOfChild(const QAccessibleInterface* child) const override {
        if (!child || !child->object()) {
            return -1;
        }
        return int(children().indexOf(qobject_cast<QWidget*>(child->object())));
    }
    QAccessibleInterface* childAt(int x, int y) const override {
        const QWidgetList list = children();
        // The last is the uppermost.
        for (auto it = list.crbegin(); it != list.crend(); ++it) {
            QWidget* w = *it;
            if (QRect(w->mapToGlobal(QPoint(0, 0)), w->size()).contains(x, y)) {
                return QAccessible::queryAccessibleInterface(w);
            }
        }
        return nullptr;
    }

private:
    // The top entry, and any other child widget that is not an entry (a
    // snackbar) while it is not hidden, in the order the toolkit lists them.
    QWidgetList children() const {
        auto* nav = static_cast<Navigator*>(widget());
        QWidgetList list;
        if (!nav) {
            return list;
        }
        QWidget* top = nav->top();
        const QList<QWidget*> entries = nav->entries();
        for (QObject* o : nav->children()) {
            auto* w = qobject_cast<QWidget*>(o);
            if (!w || w->isWindow()) {
                continue;
            }
            if (entries.contains(w) ? w == top : !w->isHidden()) {
                list.append(w);
            }
        }
        return list;
    }
};

}  // namespace

namespace NavigatorAccessible {

QAccessibleInterface* factory(const QString& className, QObject* object) {
    if (className != QLatin1String("Navigator")) {
        return nullptr;
    }
    auto* nav = qobject_cast<Navigator*>(object);
    return nav ? new StackAccessible(nav) : nullptr;
}

void install() {
    static const bool installed = [] {
        QAccessible::installFactory(&factory);
        return true;
    }();
    Q_UNUSED(installed);
}

}  // namespace NavigatorAccessible
