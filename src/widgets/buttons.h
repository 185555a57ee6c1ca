#pragma once

#include <QColor>
#include <QString>

class QPushButton;

// The button looks the screens share. Every button here takes Enter as well as
// Space when it has the keyboard focus, and shows that focus as a ring at its
// edge, clear of its label.
namespace Buttons {

// A filled pill with white text (the sign-in "Login", the chooser's buttons).
QPushButton* pill(const QString& text, int textPixelSize = 20, int verticalPadding = 16,
                  const QColor& color = QColor(0xE9, 0x1E, 0x63));
// A text button in the primary colour ("Lupa password ?", "Daftar").
QPushButton* link(const QString& text, int textPixelSize = 14);
// Gives an existing button the filled look: white text on `color`, corners of
// `radius`, the focus ring; and Enter presses it.
void styleFilled(QPushButton* button, const QColor& color, int radius, int textPixelSize,
                 int verticalPadding, int horizontalPadding);

}  // namespace Buttons
