#pragma once

#include <QAccessibleWidget>
#include <QWidget>

// An accessible widget whose children for a reader are a list it chooses
// (listedChildren()), not every child widget the toolkit would list.
class ListedChildrenAccessible : public QAccessibleWidget {
public:
    using QAccessibleWidget::QAccessibleWidget;

    int childCount() const override { return int(listedChildren().size()); }
    QAccessibleInterface* child(int index) const override {
        const QWidgetList list = listedChildren();
        if (index < 0 || index >= list.size()) {
            return nullptr;
        }
        return QAccessible::queryAccessibleInterface(list.at(index));
    }
    int indexOfChild(const QAccessibleInterface* child) const override {
        if (!child || !child->object()) {
            return -1;
        }
        return int(listedChildren().indexOf(qobject_cast<QWidget*>(child->object())));
    }

protected:
    virtual QWidgetList listedChildren() const = 0;

    // The listed child under a point on the screen; where they overlap, the
    // later in the list when `laterOnTop`, else the earlier.
    QAccessibleInterface* listedChildAt(int x, int y, bool laterOnTop) const {
        const QWidgetList list = listedChildren();
        for (qsizetype i = 0; i < list.size(); ++i) {
            QWidget* w = list.at(laterOnTop ? list.size() - 1 - i : i);
            if (QRect(w->mapToGlobal(QPoint(0, 0)), w->size()).contains(x, y)) {
                return QAccessible::queryAccessibleInterface(w);
            }
        }
        return nullptr;
    }
};
