/*
 * Builds a 40 by 40 flat icon button showing the back icon in the primary colour, parented to the
 * screen and placed 8 pixels in from the screen's top left. A click asks the screen's Navigator to
 * go back, and does nothing when no Navigator is found.
 */
#include "widgets/back_arrow.h"

#include "widgets/icons.h"
#include "widgets/navigator.h"
#include "widgets/painted_look.h"
#include "widgets/theme.h"

BackArrow::BackArrow(QWidget* screen) : QToolButton(screen) {
    setObjectName(QStringLiteral("backArrow"));
    setAccessibleName(QStringLiteral("Kembali"));
    setToolTip(QStringLiteral("Kembali"));
    setIcon(Icons::icon(Icons::Icon::Back, Theme::primary(), 24));
    setIconSize(QSize(24, 24));
    setFixedSize(40, 40);
    setCursor(Qt::PointingHandCursor);
    setAutoRaise(true);
    PaintedLook::FlatLook look;
    look.kind = PaintedLook::Flat::Icon;
    look.hover = QColor(0xF5, 0xF5, 0xF5);
    look.pressed = QColor(0xEE, 0xEE, 0xEE);
    look.radius = 20;
    PaintedLook::flat(this, look);
    // The position is relative to the screen, which is the button's parent.
    move(8, 8);
    connect(this, &QToolButton::clicked, this, [this] {
        if (Navigator* nav = Navigator::of(this)) {
            nav->back();
        }
    });
}
