#include "widgets/scroll_area_accessible.h"

#include <QAbstractScrollArea>
#include <QScrollBar>

#include "widgets/listed_children_accessible.h"

namespace {

class ScrollArea : public ListedChildrenAccessible {
public:
    explicit ScrollArea(QAbstractScrollArea* area)
        : ListedChildrenAccessible(area, QAccessible::Client) {}

    bool isValid() const override { return QAccessibleWidget::isValid() && area()->viewport(); }
    QAccessibleInterface* childAt(int x, int y) const override {
        return area()->isVisible() ? listedChildAt(x, y, false) : nullptr;
    }

private:
    QAbstractScrollArea* area() const { return static_cast<QAbstractScrollArea*>(widget()); }

    // The toolkit's list, in its order: the viewport, the holder of each scroll
    // bar while that bar shows (it holds the widgets added beside the bar too),
    // and the corner widget while it shows.
    QWidgetList listedChildren() const override {
        QWidgetList list;
        QAbstractScrollArea* a = area();
        if (!a) {
            return list;
        }
        if (QWidget* viewport = a->viewport()) {
            list.append(viewport);
        }
        for (QScrollBar* bar : {a->horizontalScrollBar(), a->verticalScrollBar()}) {
            if (bar && bar->isVisible() && bar->parentWidget()) {
                list.append(bar->parentWidget());
            }
        }
        if (QWidget* corner = a->cornerWidget(); corner && corner->isVisible()) {
            list.append(corner);
        }
        return list;
    }
};

}  // namespace

namespace ScrollAreaAccessible {

QAccessibleInterface* factory(const QString& className, QObject* object) {
    // Only the two names the toolkit answers with its scroll-area interface:
    // the class hierarchy is walked from the most derived class up, so an item
    // view or a text edit has had its own interface before its
    // QAbstractScrollArea comes to be asked about.
    if (className != QLatin1String("QAbstractScrollArea") &&
        className != QLatin1String("QScrollArea")) {
        return nullptr;
    }
    auto* area = qobject_cast<QAbstractScrollArea*>(object);
    return area ? new ScrollArea(area) : nullptr;
}

void install() {
    static const bool installed = [] {
        QAccessible::installFactory(&factory);
        return true;
    }();
    Q_UNUSED(installed);
}

}  // namespace ScrollAreaAccessible
