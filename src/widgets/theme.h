#pragma once

#include <QColor>

// The colours the screens share. Every colour that carries white text is dark
// enough for it: a contrast of at least 4.5 : 1, so each is a darker shade of
// the toolkit colour it stands for. The brand pink is the one exception.
namespace Theme {
inline QColor primary() {
    return QColor(0xE9, 0x1E, 0x63);
}  // the brand pink, kept as it is
inline QColor success() {
    return QColor(0x2E, 0x7D, 0x32);
}  // green 800
inline QColor failure() {
    return QColor(0xD3, 0x2F, 0x2F);
}  // red 700; also the colour of a field's validation message
// Cancelling buttons ("BATAL", "Batal", "NANTI", "TUTUP").
inline QColor grey() {
    return QColor(0x75, 0x75, 0x75);
}  // grey 600
inline QColor blue() {
    return QColor(0x19, 0x76, 0xD2);
}  // blue 700
inline QColor blueGrey() {
    return QColor(0x54, 0x6E, 0x7A);
}  // blue grey 600
inline QColor orange() {
    return QColor(0xA6, 0x63, 0x00);
}  // the toolkit orange at 65 % of its brightness
// Amber dark enough to stand out on a white card (3 : 1); an icon, never behind text.
inline QColor amber() {
    return QColor(0xB2, 0x6A, 0x00);
}
// The number pad's delete and done icons, on white.
inline QColor deepOrange() {
    return QColor(0xE6, 0x4A, 0x19);
}
inline QColor green() {
    return QColor(0x2E, 0x7D, 0x32);
}  // green 800
// A notice that is neither success nor failure ("Order ID Dicopy !").
inline QColor plainSnackbar() {
    return QColor(0x32, 0x32, 0x32);
}
// The support chat's bubbles: the store's own, and support's, lighter in tone
// so the two sides tell apart.
inline QColor chatOwnBubble() {
    return QColor(0xC2, 0x18, 0x5B);
}  // pink 700
inline QColor chatSupportBubble() {
    return QColor(0xC0, 0x4E, 0x75);
}  // pink 300 at 80 % of its brightness
inline QColor lightPink() {
    return QColor(0xF8, 0xBB, 0xD0);
}
inline QColor scrim() {
    return QColor(0, 0, 0, 0x8A);
}
// The ring a focused control shows at its edge.
inline QColor focusRing() {
    return QColor(0x21, 0x21, 0x21);
}
}  // namespace Theme
