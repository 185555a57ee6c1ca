#pragma once
// Drives a paged list as a person does: the wheel, a drag, the scroll bar, a
// click on a row's painted button.

#include <QAbstractItemModel>
#include <QApplication>
#include <QListView>
#include <QMouseEvent>
#include <QScrollBar>
#include <QStringList>
#include <QTest>
#include <QWheelEvent>

#include "widgets/paged_list.h"

namespace ListDriver {

inline QWidget* viewport(PagedListView* list) {
    return list->listView()->viewport();
}

// One turn of the wheel over `target` (a notch is 120; up is positive).
// `thenEvents` false: the next notch follows at once, as a hand turns the wheel
// (on a starved machine the event loop could let a gesture's timer run out between).
inline void wheel(QWidget* target, int angle, bool thenEvents = true) {
    const QPointF pos(target->width() / 2.0, target->height() / 2.0);
    QWheelEvent event(pos, target->mapToGlobal(pos), QPoint(), QPoint(0, angle), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(target, &event);
    if (thenEvents) {
        QCoreApplication::processEvents();
    }
}

inline void sendMouse(QWidget* target, QEvent::Type type, const QPoint& pos,
                      Qt::MouseButtons buttons) {
    QMouseEvent event(type, QPointF(pos), target->mapToGlobal(QPointF(pos)),
                      type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton, buttons,
                      Qt::NoModifier);
    QApplication::sendEvent(target, &event);
}

// Presses at the middle of `target`, moves by `dy` in steps, releases.
inline void drag(QWidget* target, int dy) {
    const QPoint start(target->width() / 2, target->height() / 2);
    sendMouse(target, QEvent::MouseButtonPress, start, Qt::LeftButton);
    const int steps = 8;
    for (int i = 1; i <= steps; ++i) {
        sendMouse(target, QEvent::MouseMove, start + QPoint(0, dy * i / steps), Qt::LeftButton);
    }
    sendMouse(target, QEvent::MouseButtonRelease, start + QPoint(0, dy), Qt::NoButton);
    QCoreApplication::processEvents();
}

inline void click(QWidget* target, const QPoint& pos) {
    sendMouse(target, QEvent::MouseButtonPress, pos, Qt::LeftButton);
    sendMouse(target, QEvent::MouseButtonRelease, pos, Qt::NoButton);
    QCoreApplication::processEvents();
}

// The scroll bar dragged to its end, as a person would: after the window's
// layouts and the list's own delayed layout have settled (a resize or new rows
// leave them pending, and the end moves with them).
inline void scrollBarToEnd(PagedListView* list) {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    list->listView()->doItemsLayout();
    QScrollBar* bar = list->listView()->verticalScrollBar();
    bar->triggerAction(QAbstractSlider::SliderToMaximum);
    QCoreApplication::processEvents();
}

// Clicks a row's painted button, scrolling the row into view first.
inline bool clickAction(PagedListView* list, int row, const QString& action) {
    QListView* view = list->listView();
    view->scrollTo(list->model()->index(row, 0));
    QCoreApplication::processEvents();
    const QRect r = list->actionRect(row, action);
    if (r.isEmpty()) {
        return false;
    }
    click(view->viewport(), r.center());
    return true;
}

// The texts of every row, one entry per row (its lines joined by newlines).
inline QStringList rowTexts(PagedListView* list) {
    QStringList texts;
    const QAbstractItemModel* model = list->model();
    for (int i = 0; i < model->rowCount(); ++i) {
        texts << model->index(i, 0).data().toString();
    }
    return texts;
}

inline QString firstLine(PagedListView* list, int row) {
    return list->model()->index(row, 0).data().toString().section(QLatin1Char('\n'), 0, 0);
}

}  // namespace ListDriver
