#include "widgets/navigator.h"

#include <QAbstractButton>
#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QResizeEvent>

#include "widgets/app_bar.h"
#include "widgets/back_arrow.h"
#include "widgets/first_focus.h"
#include "widgets/page_registry.h"

namespace {
QPointer<Navigator> g_global;

bool isBackKey(const QKeyEvent* event) {
    const Qt::KeyboardModifiers modifiers = event->modifiers() & ~Qt::KeypadModifier;
    switch (event->key()) {
        case Qt::Key_Escape:
            return modifiers == Qt::NoModifier;
        case Qt::Key_Left:
            return modifiers == Qt::AltModifier;
        case Qt::Key_Back:
            return true;
        default:
            return false;
    }
}
}  // namespace

Navigator::Navigator(QWidget* parent) : QWidget(parent) {
    if (!g_global) {
        g_global = this;
    }
    // The back keys and button reach whichever widget has the focus or the
    // pointer; seen here first, they act the same over every screen and overlay.
    qApp->installEventFilter(this);
}

Navigator::~Navigator() {
    m_destroying = true;
    qApp->removeEventFilter(this);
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

void Navigator::replaceFrom(QWidget* entry, QWidget* screen) {
    int at = -1;
    for (int i = 0; i < m_entries.size() && entry; ++i) {
        if (m_entries[i].widget == entry) {
            at = i;
            break;
        }
    }
    if (at >= 0) {
        const QList<Entry> gone = m_entries.mid(at);
        m_entries.resize(at);
        for (const Entry& e : gone) {
            discard(e.widget);
        }
    }
    push(screen);
}

void Navigator::back() {
    QWidget* t = top();
    if (!t) {
        return;
    }
    if (auto* handler = dynamic_cast<BackHandler*>(t)) {
        handler->handleBack();
    } else if (!isOverlay(t)) {
        pop();
    }
}

void Navigator::keyPressEvent(QKeyEvent* event) {
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    // Outside a dialog a push button takes only Space, and a tool button never
    // Enter: the key comes up unused, and presses the focused button here.
    auto* button = qobject_cast<QAbstractButton*>(QApplication::focusWidget());
    if (enter && (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier && button &&
        isAncestorOf(button) && button->isEnabled() && button->isVisible()) {
        if (!event->isAutoRepeat()) {  // a held Enter is one press
            button->click();
        }
        event->accept();
        return;
    }
    QWidget::keyPressEvent(event);
}

bool Navigator::holds(const QObject* object) const {
    const auto* w = qobject_cast<const QWidget*>(object);
    return w && (w == this || isAncestorOf(w));
}

bool Navigator::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
        case QEvent::KeyPress: {
            auto* key = static_cast<QKeyEvent*>(event);
            if (isBackKey(key) && holds(watched)) {
                if (!key->isAutoRepeat()) {  // a held key leaves one screen, not all
                    back();
                }
                return true;
            }
            break;
        }
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
        case QEvent::MouseButtonRelease: {
            auto* mouse = static_cast<QMouseEvent*>(event);
            if (mouse->button() == Qt::BackButton && holds(watched)) {
                if (event->type() != QEvent::MouseButtonRelease) {
                    back();
                }
                return true;
            }
            break;
        }
        default:
            break;
    }
    return QWidget::eventFilter(watched, event);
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

QWidget* Navigator::lastNamed(const QString& screenName) const {
    for (int i = m_entries.size() - 1; i >= 0; --i) {
        QWidget* w = m_entries[i].widget;
        if (w && Pages::nameOf(w) == screenName) {
            return w;
        }
    }
    return nullptr;
}

QWidget* Navigator::entryOf(const QWidget* widget) const {
    for (const QWidget* w = widget; w; w = w->parentWidget()) {
        if (w->parentWidget() == this && contains(w)) {
            return const_cast<QWidget*>(w);
        }
    }
    return nullptr;
}

bool Navigator::isStacked(const QWidget* widget) {
    const Navigator* nav = of(widget);
    return widget && nav && nav->entryOf(widget);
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
    updateBackArrows();
    if (QWidget* t = top()) {
        QWidget* focus = t->focusWidget();
        if (!focus || !t->isAncestorOf(focus)) {
            // Its first control, never an unnamed entry that shows no focus.
            QWidget* first = FirstFocus::firstStopIn(t);
            (first ? first : t)->setFocus(Qt::OtherFocusReason);
        } else {
            focus->setFocus(Qt::OtherFocusReason);
        }
    }
    Q_EMIT stackChanged();
}

void Navigator::updateBackArrows() {
    for (int i = 0; i < m_entries.size(); ++i) {
        if (m_entries[i].overlay) {
            continue;
        }
        QWidget* screen = m_entries[i].widget;
        auto* arrow = screen->findChild<BackArrow*>(QString(), Qt::FindDirectChildrenOnly);
        // A title bar brings its own back arrow or the side menu.
        const bool wanted = i > 0 && !screen->findChild<AppBar*>();
        if (wanted && !arrow) {
            arrow = new BackArrow(screen);
        }
        if (arrow) {
            arrow->setVisible(wanted);
            arrow->raise();
        }
    }
}
