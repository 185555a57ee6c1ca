#include "widgets/overlay.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPainter>

#include "widgets/first_focus.h"
#include "widgets/navigator.h"
#include "widgets/theme.h"

Overlay::Overlay(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_NoMousePropagation);
    setFocusPolicy(Qt::StrongFocus);
}

void Overlay::open(const QWidget* context) {
    if (Navigator* nav = Navigator::of(context)) {
        nav->pushOverlay(this, context);
    }
}

void Overlay::close() {
    Navigator* nav = qobject_cast<Navigator*>(parentWidget());
    if (nav && nav->contains(this)) {
        nav->remove(this);
        Q_EMIT closed();
    }
}

void Overlay::handleBack() {
    if (m_closedByBack) {
        close();
    }
}

bool Overlay::isOpen() const {
    auto* nav = qobject_cast<Navigator*>(parentWidget());
    return nav && nav->contains(this);
}

void Overlay::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), Theme::scrim());
}

void Overlay::mousePressEvent(QMouseEvent* event) {
    // The dimmed area beneath is not a way to close the overlay.
    event->accept();
}

bool Overlay::focusNextPrevChild(bool next) {
    // Tab cycles among the overlay's own controls, never into the screen
    // beneath: past the last it comes round to the first.
    QWidget* current = focusWidget();
    QWidget* const start = current ? current : this;
    QWidget* w = start;
    for (int guard = 0; guard < 1000; ++guard) {
        w = next ? w->nextInFocusChain() : w->previousInFocusChain();
        if (w == start) {
            break;
        }
        if (w != this && isAncestorOf(w) && w->isVisibleTo(this) && w->isEnabled() &&
            (w->focusPolicy() & Qt::TabFocus) && !w->size().isEmpty()) {
            w->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
            return true;
        }
    }
    return true;
}

void Overlay::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (!isAncestorOf(QApplication::focusWidget())) {
        // Its first control; itself (keeping the keys from beneath) only when it has none.
        QWidget* first = FirstFocus::firstStopIn(this);
        (first ? first : static_cast<QWidget*>(this))->setFocus(Qt::OtherFocusReason);
    }
}
