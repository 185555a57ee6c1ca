/*
 * A title-bar cart button: a borderless 48-pixel tool button under a badged cart icon, pressed by
 * click, Space or Enter. The count is kept as text and passed to the icon. A press refuses with a
 * snackbar only on the exact text "0"; otherwise it creates the cart page from the registry and
 * opens it in an end drawer.
 */
#include "pages/kasir/cart_badge.h"

#include <QKeyEvent>

#include "widgets/count_badge.h"
#include "widgets/end_drawer.h"
#include "widgets/page_registry.h"
#include "widgets/painted_look.h"
#include "widgets/snackbar.h"

CartBadge::CartBadge(QWidget* parent) : QToolButton(parent) {
    setObjectName(QStringLiteral("cartBadge"));
    setAccessibleName(QStringLiteral("Keranjang"));
    setToolTip(QStringLiteral("Keranjang"));
    setFixedSize(48, 48);
    setAutoRaise(true);
    setCursor(Qt::PointingHandCursor);
    PaintedLook::bare(this);  // no panel; the style's focus frame when Tab reaches it
    m_icon = new BadgedIcon(Icons::Icon::Cart, Qt::white, 40, 20, this);
    m_icon->move(4, 4);
    connect(this, &QToolButton::clicked, this, &CartBadge::tapped);
}

void CartBadge::keyPressEvent(QKeyEvent* event) {
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) &&
        (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
        // The repeats of a held key are consumed without clicking again.
        if (!event->isAutoRepeat()) {
            click();
        }
        return;
    }
    QToolButton::keyPressEvent(event);
}

void CartBadge::setCount(const QString& count) {
    m_count = count;
    m_icon->setCount(count);
}

QString CartBadge::shownText() const {
    return m_icon->shownText();
}

void CartBadge::tapped() {
    if (m_count == QLatin1String("0")) {
        Snackbar::failure(this, QStringLiteral("Keranjang Kosong"));
        return;
    }
    QWidget* cart = Pages::create(QStringLiteral("KeranjangPage"));
    if (!cart) {
        return;
    }
    m_drawer = new EndDrawer(cart);
    m_drawer->open(this);
}
