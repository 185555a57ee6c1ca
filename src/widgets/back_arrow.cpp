#include "widgets/back_arrow.h"

#include "widgets/icons.h"
#include "widgets/navigator.h"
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
    setStyleSheet(
        QStringLiteral("QToolButton { border: none; border-radius: 20px; background: transparent; }"
                       "QToolButton:hover, QToolButton:focus { background: #F5F5F5; }"
                       "QToolButton:pressed { background: #EEEEEE; }"));
    move(8, 8);
    connect(this, &QToolButton::clicked, this, [this] {
        if (Navigator* nav = Navigator::of(this)) {
            nav->back();
        }
    });
}
