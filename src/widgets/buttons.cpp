/*
 * Makes the shared button styles on top of PaintedLook. styleFilled gives a push button the
 * pointer cursor, Enter as a press and the filled look. pill sizes a new button and rounds it
 * fully, and link paints a flat text button in the primary colour with a focus ring.
 */
#include "widgets/buttons.h"

#include <QPushButton>

#include "widgets/painted_look.h"
#include "widgets/theme.h"

namespace Buttons {

void styleFilled(QPushButton* b, const QColor& color, int radius, int textPixelSize,
                 int verticalPadding, int horizontalPadding) {
    b->setCursor(Qt::PointingHandCursor);
    // Outside a dialog a push button takes Space only; a keyboard user expects Enter too.
    b->setAutoDefault(true);
    PaintedLook::filled(b, color, radius, textPixelSize, QSize(horizontalPadding, verticalPadding));
}

QPushButton* pill(const QString& text, int textPixelSize, int verticalPadding,
                  const QColor& color) {
    auto* b = new QPushButton(text);
    // The radius is half the height, so the ends are half circles: the defaults 20 and 16 give a
    // height of 56 and a radius of 28.
    const int height = textPixelSize + 2 * verticalPadding + 4;
    b->setMinimumHeight(height);
    styleFilled(b, color, height / 2, textPixelSize, verticalPadding, 24);
    return b;
}

QPushButton* link(const QString& text, int textPixelSize) {
    auto* b = new QPushButton(text);
    b->setCursor(Qt::PointingHandCursor);
    b->setAutoDefault(true);
    PaintedLook::FlatLook look;
    look.kind = PaintedLook::Flat::Link;
    look.text = Theme::primary();
    look.textPixelSize = textPixelSize;
    look.ring = Theme::focusRing();
    look.radius = 4;
    look.padding = QSize(6, 6);  // 4 of room and the ring's 2
    PaintedLook::flat(b, look);
    return b;
}

}  // namespace Buttons
