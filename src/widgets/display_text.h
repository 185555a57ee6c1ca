#pragma once

#include <QString>

// Server texts can be any length; laying out megabytes freezes the window.
// Screens show at most this many characters of one server text.
namespace DisplayText {
inline constexpr qsizetype kMaxChars = 4000;
inline QString bounded(const QString& text, qsizetype maxChars = kMaxChars) {
    return text.size() <= maxChars ? text : text.left(maxChars) + QChar(0x2026);
}
}  // namespace DisplayText
