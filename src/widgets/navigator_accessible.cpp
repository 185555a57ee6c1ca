#include "widgets/navigator_accessible.h"

#include "widgets/listed_children_accessible.h"
#include "widgets/navigator.h"

namespace {

class StackAccessible : public ListedChildrenAccessible {
public:
    explicit StackAccessible(Navigator* nav) : ListedChildrenAccessible(nav) {}

    QAccessibleInterface* childAt(int x, int y) const override {
        return listedChildAt(x, y, true);  // the last is the uppermost
    }

protected:
    // The top entry, and any other child widget that is not an entry (a
    // snackbar) while it is not hidden, in the order the toolkit lists them.
    QWidgetList listedChildren() const override {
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
