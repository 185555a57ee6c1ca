#pragma once

#include <QColor>

// The colours the screens share.
namespace Theme {
inline QColor primary() {
    return QColor(0xE9, 0x1E, 0x63);
}  // pink 0xFFE91E63
inline QColor success() {
    return QColor(0x4C, 0xAF, 0x50);
}  // 0xFF4CAF50
inline QColor failure() {
    return QColor(0xF4, 0x43, 0x36);
}  // 0xFFF44336
// Cancelling buttons: the toolkit's grey, dark enough for their white text.
inline QColor grey() {
    return QColor(0x9E, 0x9E, 0x9E);
}  // cancelling buttons; dark enough for their white text
inline QColor blue() {
    return QColor(0x21, 0x96, 0xF3);
}
inline QColor blueGrey() {
    return QColor(0x60, 0x7D, 0x8B);
}
inline QColor orange() {
    return QColor(0xFF, 0x98, 0x00);
}
inline QColor green() {
    return QColor(0x4C, 0xAF, 0x50);
}
inline QColor lightPink() {
    return QColor(0xF8, 0xBB, 0xD0);
}
inline QColor scrim() {
    return QColor(0, 0, 0, 0x8A);
}
}  // namespace Theme
