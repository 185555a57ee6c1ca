#include "widgets/navigator.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QResizeEvent>
#include <QTimer>

#include "widgets/alert_dialog.h"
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
    // A focused widget that is hidden or deleted would leave the keys with no
    // widget, or with one nobody sees (Escape then reaches no screen).
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
        if ((!now || !now->isVisible()) && !m_focusCheckQueued) {
            m_focusCheckQueued = true;
            QTimer::singleShot(0, this, &Navigator::keepFocusShown);
        }
    });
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

void Navigator::pushOverlay(QWidget* overlay, const QWidget* context) {
    if (!overlay) {
        return;
    }
    int owner = -1;
    if (context && context != this && isAncestorOf(context)) {
        QWidget* entry = entryOf(context);
        if (!entry) {
            // The screen that asked for it has left the stack: nobody is there to answer it.
            overlay->setParent(this);
            discard(overlay);
            return;
        }
        for (owner = indexOf(entry); owner >= 0 && m_entries[owner].overlay; --owner) {
        }
    }
    const int at = owner >= 0 ? blockEnd(owner) : int(m_entries.size());
    if (at == m_entries.size()) {
        add(overlay, true);
        return;
    }
    // Its screen is covered: it waits beneath what covers it, and shows on back.
    overlay->setParent(this);
    m_entries.insert(at, {overlay, true});
    relayout();
}

int Navigator::indexOf(const QWidget* entry) const {
    for (int i = 0; entry && i < m_entries.size(); ++i) {
        if (m_entries[i].widget == entry) {
            return i;
        }
    }
    return -1;
}

int Navigator::blockEnd(int at) const {
    int end = at + 1;
    while (end < m_entries.size() && m_entries[end].overlay) {
        ++end;
    }
    return end;
}

void Navigator::takeOut(int from, int to) {
    const QList<Entry> gone = m_entries.mid(from, to - from);
    m_entries.remove(from, to - from);
    for (const Entry& e : gone) {
        discard(e.widget);
    }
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
    const int at = indexOf(entry);
    if (at < 0) {
        // The entry already left the stack (a late timer of a closed screen): its
        // replacement must not appear over whatever shows now.
        discard(screen);
        return;
    }
    screen->setParent(this);
    // A screen's overlays go with it (an overlay's: those opened over it).
    takeOut(at, blockEnd(at));
    m_entries.insert(at, {screen, false});
    relayout();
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
    if (m_entries.isEmpty() || (!m_entries.constLast().overlay && screenCount() <= 1)) {
        return false;
    }
    takeOut(int(m_entries.size()) - 1, int(m_entries.size()));
    relayout();
    return true;
}

void Navigator::remove(QWidget* entry) {
    const int at = indexOf(entry);
    if (at < 0) {
        return;
    }
    takeOut(at, m_entries[at].overlay ? at + 1 : blockEnd(at));
    relayout();
}

bool Navigator::leave(QWidget* screen) {
    const int at = indexOf(screen);
    if (at < 0 || m_entries[at].overlay || screenCount() <= 1) {
        return false;
    }
    // An alert over it holding what is saved nowhere else keeps its screen.
    for (int i = at + 1; i < blockEnd(at); ++i) {
        auto* alert = qobject_cast<AlertDialog*>(m_entries[i].widget.data());
        if (alert && alert->holdsUnsaved()) {
            return false;
        }
    }
    remove(screen);
    return true;
}

void Navigator::closeOverlaysOf(QWidget* screen) {
    const int at = indexOf(screen);
    if (at < 0 || m_entries[at].overlay || blockEnd(at) == at + 1) {
        return;
    }
    takeOut(at + 1, blockEnd(at));
    relayout();
}

void Navigator::tabChanging(QWidget* shell) {
    Navigator* nav = of(shell);
    if (nav && nav->contains(shell)) {
        nav->closeOverlaysOf(shell);
    }
}

void Navigator::replaceFrom(QWidget* entry, QWidget* screen) {
    const int at = indexOf(entry);
    if (at >= 0) {
        takeOut(at, int(m_entries.size()));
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
            // With no widget focused the keys go to the window itself.
            const bool ours =
                holds(watched) || (watched == window() && !QApplication::focusWidget());
            if (isBackKey(key) && ours) {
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
    const int at = indexOf(entry);
    return at >= 0 && m_entries[at].overlay;
}

QWidget* Navigator::ownerOf(const QWidget* overlay) const {
    int at = indexOf(overlay);
    if (at < 0 || !m_entries[at].overlay) {
        return nullptr;
    }
    while (at >= 0 && m_entries[at].overlay) {
        --at;
    }
    return at >= 0 ? m_entries[at].widget.data() : nullptr;
}

int Navigator::screenCount() const {
    return int(std::count_if(m_entries.begin(), m_entries.end(),
                             [](const Entry& e) { return e.widget && !e.overlay; }));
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
    // Entries deleted behind our back go, and with a screen its overlays.
    bool screenGone = false;
    for (int i = 0; i < m_entries.size();) {
        const Entry& e = m_entries[i];
        if (!e.overlay) {
            screenGone = e.widget.isNull();
        }
        if (e.widget.isNull() || (e.overlay && screenGone)) {
            discard(e.widget);
            m_entries.removeAt(i);
        } else {
            ++i;
        }
    }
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
    focusTop();
    if (QAccessible::isActive()) {
        // A reader sees the top entry alone (NavigatorAccessible): it changed.
        QAccessibleEvent reorder(this, QAccessible::ObjectReorder);
        QAccessible::updateAccessibility(&reorder);
    }
    Q_EMIT stackChanged();
}

void Navigator::focusTop() {
    QWidget* t = top();
    if (!t) {
        return;
    }
    QWidget* focus = t->focusWidget();
    if (!focus || !t->isAncestorOf(focus) || !focus->isVisible()) {
        // Its first control, never an unnamed entry that shows no focus.
        QWidget* first = FirstFocus::firstStopIn(t);
        (first ? first : t)->setFocus(Qt::OtherFocusReason);
    } else {
        focus->setFocus(Qt::OtherFocusReason);
    }
}

void Navigator::keepFocusShown() {
    m_focusCheckQueued = false;
    // Another window (a file dialog) has the keys, or the window none.
    if (m_destroying || !window()->isActiveWindow()) {
        return;
    }
    QWidget* focus = QApplication::focusWidget();
    if (focus && (focus->isVisible() || !holds(focus))) {
        return;
    }
    focusTop();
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
