#include "widgets/buttons.h"

#include <QPushButton>

#include "widgets/theme.h"

namespace Buttons {

QPushButton* pill(const QString& text, int textPixelSize, int verticalPadding,
                  const QColor& color) {
    auto* b = new QPushButton(text);
    b->setCursor(Qt::PointingHandCursor);
    const int height = textPixelSize + 2 * verticalPadding + 4;
    b->setMinimumHeight(height);
    b->setStyleSheet(QStringLiteral("QPushButton { color: white; background: %1; border: none;"
                                    " border-radius: %2px; font-size: %3px; padding: %4px 24px; }"
                                    "QPushButton:hover { background: %5; }"
                                    "QPushButton:focus { border: 2px solid %6; }"
                                    "QPushButton:disabled { background: #bdbdbd; }")
                         .arg(color.name())
                         .arg(height / 2)
                         .arg(textPixelSize)
                         .arg(verticalPadding)
                         .arg(color.lighter(112).name(), color.darker(150).name()));
    return b;
}

QPushButton* link(const QString& text, int textPixelSize) {
    auto* b = new QPushButton(text);
    b->setFlat(true);
    b->setCursor(Qt::PointingHandCursor);
    b->setStyleSheet(
        QStringLiteral("QPushButton { color: %1; background: transparent; border: none;"
                       " font-size: %2px; padding: 6px; }"
                       "QPushButton:hover { text-decoration: underline; }"
                       "QPushButton:focus { text-decoration: underline; }")
            .arg(Theme::primary().name())
            .arg(textPixelSize));
    return b;
}

}  // namespace Buttons
