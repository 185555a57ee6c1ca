#include "widgets/row_keys.h"

#include <QAbstractItemView>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMenu>
#include <algorithm>

namespace {

// Enter, Return and Space alone (the keypad's Enter carries its own modifier).
bool isTapKey(const QKeyEvent* key) {
    const Qt::KeyboardModifiers mods = key->modifiers() & ~Qt::KeypadModifier;
    return mods == Qt::NoModifier && (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter ||
                                      key->key() == Qt::Key_Space);
}

bool isMenuKey(const QKeyEvent* key) {
    return (key->key() == Qt::Key_Menu && key->modifiers() == Qt::NoModifier) ||
           (key->key() == Qt::Key_F10 && key->modifiers() == Qt::ShiftModifier);
}

}  // namespace

RowKeys::RowKeys(QAbstractItemView* view, Tap tap, Actions actions, Act act)
    : QObject(view),
      m_view(view),
      m_tap(std::move(tap)),
      m_actions(std::move(actions)),
      m_act(std::move(act)) {
    setObjectName(QStringLiteral("rowKeys"));
    view->installEventFilter(this);
    view->viewport()->installEventFilter(this);
}

RowKeys* RowKeys::attach(QAbstractItemView* view, Tap tap, Actions actions, Act act) {
    return new RowKeys(view, std::move(tap), std::move(actions), std::move(act));
}

RowKeys* RowKeys::of(const QAbstractItemView* view) {
    return view ? view->findChild<RowKeys*>(QString(), Qt::FindDirectChildrenOnly) : nullptr;
}

QMenu* RowKeys::menu() const {
    return m_menu;
}

bool RowKeys::eventFilter(QObject* watched, QEvent* event) {
    // A filter sees the events a disabled list itself would refuse (a list is
    // disabled while what a tap started runs).
    if (!m_view->isEnabled()) {
        return false;
    }
    if (watched == m_view && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        const QModelIndex current = m_view->currentIndex();
        if (isTapKey(key) && m_tap) {
            // A held key would open the row again and again.
            if (current.isValid() && !key->isAutoRepeat()) {
                m_tap(current.row());
            }
            return true;
        }
        if (isMenuKey(key) && current.isValid()) {
            return openMenu(current, std::nullopt);
        }
        return false;
    }
    if (event->type() != QEvent::ContextMenu ||
        (watched != m_view && watched != m_view->viewport())) {
        return false;
    }
    // The platform may follow the Menu key it delivered with a menu request of its own.
    if (m_menu && m_menu->isVisible()) {
        return true;
    }
    const auto* request = static_cast<QContextMenuEvent*>(event);
    if (request->reason() == QContextMenuEvent::Mouse) {
        const QPoint at = watched == m_view ? m_view->viewport()->mapFrom(m_view, request->pos())
                                            : request->pos();
        return openMenu(m_view->indexAt(at), at);
    }
    return openMenu(m_view->currentIndex(), std::nullopt);
}

bool RowKeys::openMenu(const QModelIndex& index, std::optional<QPoint> at) {
    if (!index.isValid() || !m_actions || !m_act) {
        return false;
    }
    const QStringList names = m_actions(index.row());
    if (names.isEmpty()) {
        return false;
    }
    auto* menu = new QMenu(m_view);
    menu->setObjectName(QStringLiteral("rowActions"));
    menu->setAttribute(Qt::WA_DeleteOnClose);
    const QPersistentModelIndex row(index);
    for (const QString& name : names) {
        QAction* action = menu->addAction(name);
        // The action runs once the menu is gone: it may open a screen, or
        // replace the list that the menu belongs to.
        connect(action, &QAction::triggered, this, [this, row, name] {
            QMetaObject::invokeMethod(
                this,
                [this, row, name] {
                    if (row.isValid() && m_act) {
                        m_act(row.row(), name);
                    }
                },
                Qt::QueuedConnection);
        });
    }
    m_menu = menu;
    if (at) {
        menu->popup(m_view->viewport()->mapToGlobal(*at));
        return true;
    }
    // From the keyboard: under the row's end, where its icons stand, and with
    // the first entry marked, so that Enter chooses it.
    const QRect rect = m_view->visualRect(index);
    QPoint end = m_view->viewport()->mapToGlobal(QPoint(rect.right() - 16, rect.center().y()));
    const int left = m_view->viewport()->mapToGlobal(QPoint(0, 0)).x();
    end.rx() = std::max(left, end.x() - menu->sizeHint().width());
    menu->popup(end);
    menu->setActiveAction(menu->actions().constFirst());
    return true;
}
