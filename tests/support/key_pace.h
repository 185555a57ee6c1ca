#pragma once

#include <QtTest/qtestkeyboard.h>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QString>
#include <QWindow>

#include "pages/kasir/till_keys.h"

// Keys as a keyboard or a barcode scanner sends them: each key event goes to
// the window with its own time stamp, as the platform stamps it, and the
// toolkit hands it to whatever has the focus when it arrives. The stamps run on
// a clock of their own that only moves forward by the gaps asked for, so a
// scanner's pace (a few milliseconds per key) holds however slowly a busy
// machine runs the test, and the program sees the time between keys that it
// would see from the device.
namespace KeyPace {

constexpr int kScanner = 8;   // between a scanner's keys
constexpr int kPerson = 150;  // between a person's
constexpr int kPause = 400;   // before a scan: the cashier reaches for the next product

inline quint64& clock() {
    // Far from the toolkit's own stamps (milliseconds since the start), which
    // keys sent otherwise carry.
    static quint64 now = 1'000'000'000;
    return now;
}

// The till holds a run of keys until it is decided; these keys' clock is not
// the real one, so the pause that decides a person's run is told by hand
// (pause()), never by a real timer that a busy machine may fire inside a scan.
inline void pauseByHand() {
    static const bool set = [] {
        TillKeys::setPauseByHand(true);
        return true;
    }();
    Q_UNUSED(set);
}

// The keys pause: what the till holds of a person's typing is decided, as
// after the slow-gap bound.
inline void pause() {
    pauseByHand();
    clock() += quint64(kPause);
    TillKeys::pause();
}

// One key, `after` milliseconds after the last one.
inline void key(QWindow* window, int code, const QString& text, int after,
                Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    pauseByHand();
    quint64& now = clock();
    now += quint64(after);
    if (!qt_sendShortcutOverrideEvent(window, ulong(now), code, modifiers, text)) {
        QKeyEvent press(QEvent::KeyPress, code, modifiers, text);
        press.setTimestamp(now);
        QCoreApplication::sendEvent(window, &press);
        QKeyEvent release(QEvent::KeyRelease, code, modifiers, text);
        release.setTimestamp(now);
        QCoreApplication::sendEvent(window, &release);
    }
    QCoreApplication::processEvents();
}

inline int keyOf(QChar c) {
    return c.isLetter()  ? int(Qt::Key_A) + (c.toUpper().unicode() - 'A')
           : c.isDigit() ? int(Qt::Key_0) + (c.unicode() - '0')
                         : int(c.toUpper().unicode());
}

inline void character(QWindow* window, QChar c, int after) {
    key(window, keyOf(c), QString(c), after);
}

// A character typed twice at once, as a software wedge at a thousand keys a
// second sends a repeated digit: one key event object, sent twice with one
// time stamp.
inline void twice(QWindow* window, QChar c, int after) {
    pauseByHand();
    quint64& now = clock();
    now += quint64(after);
    QKeyEvent press(QEvent::KeyPress, keyOf(c), Qt::NoModifier, QString(c));
    press.setTimestamp(now);
    QKeyEvent release(QEvent::KeyRelease, keyOf(c), Qt::NoModifier, QString(c));
    release.setTimestamp(now);
    for (int i = 0; i < 2; ++i) {
        press.setAccepted(true);
        release.setAccepted(true);
        QCoreApplication::sendEvent(window, &press);
        QCoreApplication::sendEvent(window, &release);
    }
    QCoreApplication::processEvents();
}

// Characters `gap` milliseconds apart, the first `first` after the last key.
inline void type(QWindow* window, const QString& text, int gap, int first) {
    for (qsizetype i = 0; i < text.size(); ++i) {
        character(window, text[i], i == 0 ? first : gap);
    }
}

inline void enter(QWindow* window, int after, int lineEnds = 1) {
    key(window, Qt::Key_Return, QStringLiteral("\r"), after);
    if (lineEnds > 1) {
        key(window, Qt::Key_Enter, QStringLiteral("\r"), kScanner, Qt::KeypadModifier);
    }
}

// A scanner: a pause, the code's characters and Enter at its pace; with
// `lineEnds` 2 a second Enter follows, as scanners ending a code with CR LF send it.
inline void scan(QWindow* window, const QString& code, int lineEnds = 1) {
    type(window, code, kScanner, kPause);
    enter(window, kScanner, lineEnds);
}

// The rest of a scan whose first characters were typed already.
inline void scanOn(QWindow* window, const QString& rest, int lineEnds = 1) {
    type(window, rest, kScanner, kScanner);
    enter(window, kScanner, lineEnds);
}

}  // namespace KeyPace
