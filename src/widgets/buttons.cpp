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
    const int height = textPixelSize + 2 * verticalPadding + 4;
    b->setMinimumHeight(height);
    styleFilled(b, color, height / 2, textPixelSize, verticalPadding, 24);
    return b;
}

QPushButton* link(const QString& text, int textPixelSize) {
    auto* b = new QPushButton(text);
    b->setFlat(true);
    b->setCursor(Qt::PointingHandCursor);
    b->setAutoDefault(true);
    b->setStyleSheet(QStringLiteral("QPushButton { color: %1; background: transparent;"
                                    " border: 2px solid transparent; border-radius: 4px;"
                                    " font-size: %2px; padding: 4px; outline: none; }"
                                    "QPushButton:hover { text-decoration: underline; }"
                                    "QPushButton:focus { border-color: %3; }")
                         .arg(Theme::primary().name())
                         .arg(textPixelSize)
                         .arg(Theme::focusRing().name()));
    return b;
}

}  // namespace Buttons
