#pragma once

#include <QString>

// Server texts can be any length; laying out megabytes freezes the window.
// Screens show at most this many characters of one server text.
namespace DisplayText {
inline constexpr qsizetype kMaxChars = 4000;
inline QString bounded(const QString& text, qsizetype maxChars = kMaxChars) {
    return text.size() <= maxChars ? text : text.left(maxChars) + QChar(0x2026);
}

// A push button, tool button, tab, check box or menu action reads "&" as the
// mark of a keyboard shortcut: "Kopi & Teh" would show as "Kopi _Teh" and take
// Alt+T. Every server or user text given to one of them goes through here, so
// it shows as written. Labels, drop-downs and painted rows need nothing.
inline QString escapeMnemonic(QString text) {
    return text.replace(QLatin1Char('&'), QStringLiteral("&&"));
}
}  // namespace DisplayText
