#include "widgets/navigator.h"

#include <QApplication>
#include <QResizeEvent>

#include "pages/page_registry.h"

namespace {
QPointer<Navigator> g_global;
}

Navigator::Navigator(QWidget* parent) : QWidget(parent) {
    if (!g_global) {
        g_global = this;
    }
}

Navigator::~Navigator() {
    m_destroying = true;
}

Navigator* Navigator::global() {
    return g_global;
}

Navigator* Navigator::of(const QWidget* context) {
    for (const QWidget* w = context; w; w = w->parentWidget()) {
        if (auto* nav = qobject_cast<Navigator*>(const_cast<QWidget*>(w))) {
            return nav;
        }
    }
    return g_global;
}

void Navigator::add(QWidget* widget, bool overlay) {
    if (!widget) {
        return;
    }
    widget->setParent(this);
    m_entries.append({widget, overlay});
    relayout();
}

void Navigator::push(QWidget* screen) {
    add(screen, false);
}

void Navigator::pushOverlay(QWidget* overlay) {
    add(overlay, true);
}

void Navigator::discard(QWidget* widget) {
    if (!widget) {
        return;
    }
    widget->hide();
    // Later, so a button may remove the screen it sits on from its own handler.
    widget->deleteLater();
}

void Navigator::pushReplacement(QWidget* screen) {
    replace(top(), screen);
}

void Navigator::replace(QWidget* entry, QWidget* screen) {
    if (!entry) {
        push(screen);  // an empty stack
        return;
    }
    for (int i = 0; i < m_entries.size(); ++i) {
        if (m_entries[i].widget == entry) {
            screen->setParent(this);
            m_entries[i] = {screen, false};
            discard(entry);
            relayout();
            return;
        }
    }
    // The entry already left the stack (a late timer of a closed screen): its
    // replacement must not appear over whatever shows now.
    discard(screen);
}

void Navigator::pushAndRemoveAll(QWidget* screen) {
    const QList<Entry> old = std::exchange(m_entries, {});
    for (const Entry& e : old) {
        discard(e.widget);
    }
    push(screen);
}

bool Navigator::pushNamed(const QString& route) {
    QWidget* screen = Pages::createRoute(route);
    if (!screen) {
        return false;
    }
    push(screen);
    return true;
}

bool Navigator::pop() {
    relayout();  // drops entries deleted behind our back
    if (m_entries.size() <= 1) {
        return false;
    }
    discard(m_entries.takeLast().widget);
    relayout();
    return true;
}

void Navigator::remove(QWidget* entry) {
    for (int i = 0; i < m_entries.size(); ++i) {
        if (entry && m_entries[i].widget == entry) {
            m_entries.removeAt(i);
            discard(entry);
            relayout();
            return;
        }
    }
}

QWidget* Navigator::top() const {
    for (int i = m_entries.size() - 1; i >= 0; --i) {
        if (m_entries[i].widget) {
            return m_entries[i].widget;
        }
    }
    return nullptr;
}

QWidget* Navigator::topScreen() const {
    for (int i = m_entries.size() - 1; i >= 0; --i) {
        if (m_entries[i].widget && !m_entries[i].overlay) {
            return m_entries[i].widget;
        }
    }
    return nullptr;
}

QList<QWidget*> Navigator::entries() const {
    QList<QWidget*> out;
    for (const Entry& e : m_entries) {
        if (e.widget) {
            out.append(e.widget);
        }
    }
    return out;
}

bool Navigator::contains(const QWidget* entry) const {
    return entry && entries().contains(const_cast<QWidget*>(entry));
}

bool Navigator::isOverlay(const QWidget* entry) const {
    for (const Entry& e : m_entries) {
        if (e.widget == entry) {
            return e.overlay;
        }
    }
    return false;
}

QWidget* Navigator::entryOf(const QWidget* widget) const {
    for (const QWidget* w = widget; w; w = w->parentWidget()) {
        if (w->parentWidget() == this && contains(w)) {
            return const_cast<QWidget*>(w);
        }
    }
    return nullptr;
}

void Navigator::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    for (const Entry& e : m_entries) {
        if (e.widget) {
            e.widget->setGeometry(rect());
        }
    }
}

void Navigator::relayout() {
    if (m_destroying) {
        return;
    }
    m_entries.removeIf([](const Entry& e) { return e.widget.isNull(); });
    int firstVisible = 0;
    for (int i = m_entries.size() - 1; i >= 0; --i) {
        if (!m_entries[i].overlay) {
            firstVisible = i;
            break;
        }
    }
    for (int i = 0; i < m_entries.size(); ++i) {
        QWidget* w = m_entries[i].widget;
        w->setGeometry(rect());
        if (i < firstVisible) {
            w->hide();
        } else {
            w->show();
            w->raise();
        }
    }
    if (QWidget* t = top()) {
        QWidget* focus = t->focusWidget();
        if (!focus || !t->isAncestorOf(focus)) {
            t->setFocus(Qt::OtherFocusReason);
        } else {
            focus->setFocus(Qt::OtherFocusReason);
        }
    }
    Q_EMIT stackChanged();
}
