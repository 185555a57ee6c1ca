#pragma once

#include <QObject>
#include <QPersistentModelIndex>
#include <QPoint>
#include <QPointer>
#include <QStringList>
#include <functional>
#include <optional>

class QAbstractItemView;
class QMenu;

// The keyboard's taps on a list, the same in every list. Enter, Return or Space
// on the current row (the one with the focus mark; arrows, Home, End and the
// page keys move it) is a tap on that row. A row's actions (edit, delete, view,
// copy, the choice of its radio button) are listed by name in a menu that the
// Menu key, Shift+F10 or a right click on the row opens; the menu's entries are
// what screen readers read. An entry chosen runs the action as a click on its
// icon would, once the menu has closed.
class RowKeys : public QObject {
    Q_OBJECT
public:
    using Tap = std::function<void(int row)>;
    using Actions = std::function<QStringList(int row)>;
    using Act = std::function<void(int row, const QString& action)>;

    // Watches `view` (and lives as long as it). No `tap`: Enter and Space leave
    // the rows alone; no `actions`: no menu.
    static RowKeys* attach(QAbstractItemView* view, Tap tap, Actions actions = {}, Act act = {});
    // The RowKeys of a view, if it has one.
    static RowKeys* of(const QAbstractItemView* view);

    // The menu of a row's actions while it is open.
    QMenu* menu() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    RowKeys(QAbstractItemView* view, Tap tap, Actions actions, Act act);
    // Opens the menu of the row at `index`: at a point of the view's viewport
    // (a click), or by the row's end (a key). False when the row has no actions.
    bool openMenu(const QModelIndex& index, std::optional<QPoint> at);

    QAbstractItemView* m_view;
    Tap m_tap;
    Actions m_actions;
    Act m_act;
    QPointer<QMenu> m_menu;
};
