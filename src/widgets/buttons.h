#pragma once

#include <QColor>
#include <QString>

class QPushButton;

// The button looks the screens share.
namespace Buttons {

// A filled pill with white text (the sign-in "Login", the chooser's buttons).
QPushButton* pill(const QString& text, int textPixelSize = 20, int verticalPadding = 16,
                  const QColor& color = QColor(0xE9, 0x1E, 0x63));
// A text button in the primary colour ("Lupa password ?", "Daftar").
QPushButton* link(const QString& text, int textPixelSize = 14);

}  // namespace Buttons
