#pragma once

#include <QtTest/qtestkeyboard.h>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QList>
#include <QRandomGenerator>
#include <QString>
#include <QWindow>
#include <algorithm>

// Key timings drawn at random, as a barcode scanner and a person make them,
// from a seed: SORVINA_KEY_SEED when set, else a fresh one each run (the tests
// print it when they fail, to run the same cases again).
//  - A scan: a code of 4-20 characters (digits, capitals, a dash), a Shift
//    press before each capital; gaps of 1-20 ms, with up to one slow gap of
//    50-150 ms in every four gaps, anywhere, adjacent ones included; the Enter
//    up to 250 ms after the last character; one or two line ends.
//  - A person: 60-400 ms per key, up to one quick pair (25-50 ms) in every
//    three gaps; a key often still held down when the next comes (rollover).
namespace KeyTiming {

inline quint64 seedOfRun() {
    static const quint64 seed = [] {
        bool ok = false;
        const quint64 given = qEnvironmentVariable("SORVINA_KEY_SEED").toULongLong(&ok);
        return ok ? given : QRandomGenerator::system()->generate64();
    }();
    return seed;
}

// One key going down or up, `time` ms on the generated clock.
struct Stroke {
    bool press = true;
    int key = 0;
    Qt::KeyboardModifiers modifiers;
    QString text;
    quint64 time = 0;
};
using Strokes = QList<Stroke>;

inline int keyOf(QChar c) {
    return c.isLetter()  ? int(Qt::Key_A) + (c.toUpper().unicode() - 'A')
           : c.isDigit() ? int(Qt::Key_0) + (c.unicode() - '0')
                         : int(c.toUpper().unicode());
}

inline bool isEnter(const Stroke& s) {
    return s.key == Qt::Key_Return || s.key == Qt::Key_Enter;
}

class Generator {
public:
    explicit Generator(quint64 seed) : m_random(seed) {}

    int between(int low, int high) { return int(m_random.bounded(low, high + 1)); }
    bool chance(int percent) { return between(1, 100) <= percent; }

    // A code a scanner reads: digits, capitals and a dash.
    QString code() {
        const int length = between(4, 20);
        const int kind = between(0, 2);  // digits only; a label with capitals; with a dash
        QString code;
        for (int i = 0; i < length; ++i) {
            const bool letter = kind > 0 && (i < 3 || chance(20));
            const bool dash = kind == 2 && i == 3 && length > 5;
            code += dash     ? QChar(u'-')
                    : letter ? QChar(char16_t(u'A' + between(0, 25)))
                             : QChar(char16_t(u'0' + between(0, 9)));
        }
        return code;
    }
    // An amount a cashier types: a few digits, often ending in zeros.
    QString amount() {
        QString digits = QString::number(between(1, 99));
        for (int zeros = between(1, 4); zeros > 0; --zeros) {
            digits += QLatin1Char('0');
        }
        return digits;
    }
    // A name or a note: lower-case words.
    QString name() {
        QString text;
        for (int i = between(4, 14); i > 0; --i) {
            text += !text.isEmpty() && !text.endsWith(' ') && chance(15)
                        ? QChar(u' ')
                        : QChar(char16_t(u'a' + between(0, 25)));
        }
        return text.trimmed().isEmpty() ? QStringLiteral("kopi") : text.trimmed();
    }

    // The gaps between a scan's `keys` keys: 1-20 ms, and up to one in every
    // four gaps (rounded up) slow, 50-150 ms, at any places.
    QList<int> scanGaps(int keys) {
        const int gaps = keys - 1;
        QList<int> out;
        for (int i = 0; i < gaps; ++i) {
            out << between(1, 20);
        }
        const int slow = between(0, (gaps + 3) / 4);
        for (int i = 0; i < slow; ++i) {
            out[between(0, gaps - 1)] = between(50, 150);
        }
        return out;
    }
    // A scan of `code`, its first key `lead` ms after `start`.
    Strokes scan(const QString& code, quint64 start, int lead) {
        Strokes strokes;
        const QList<int> gaps = scanGaps(int(code.size()));
        quint64 now = start + quint64(lead);
        for (qsizetype i = 0; i < code.size(); ++i) {
            if (i > 0) {
                now += quint64(gaps[i - 1]);
            }
            const QChar c = code[i];
            Qt::KeyboardModifiers mods;
            if (c.isUpper()) {
                // Shift down just before the capital, up just after it.
                strokes << Stroke{true, Qt::Key_Shift, Qt::ShiftModifier, {}, now};
                mods = Qt::ShiftModifier;
            }
            strokes << Stroke{true, keyOf(c), mods, QString(c), now}
                    << Stroke{false, keyOf(c), mods, QString(c), now};
            if (c.isUpper()) {
                strokes << Stroke{false, Qt::Key_Shift, {}, {}, now};
            }
        }
        now += quint64(chance(70) ? between(1, 20) : between(21, 250));
        strokes << Stroke{true, Qt::Key_Return, {}, QStringLiteral("\r"), now}
                << Stroke{false, Qt::Key_Return, {}, QStringLiteral("\r"), now};
        if (chance(40)) {
            now += quint64(between(1, 20));
            strokes << Stroke{true, Qt::Key_Enter, Qt::KeypadModifier, QStringLiteral("\r"), now}
                    << Stroke{false, Qt::Key_Enter, Qt::KeypadModifier, QStringLiteral("\r"), now};
        }
        return strokes;
    }
    // A person's gaps between `keys` keys: 60-400 ms, a quick one (25-50 ms)
    // at most once among any three in a row.
    QList<int> personGaps(int keys) {
        QList<int> out;
        for (int i = 0; i < keys - 1; ++i) {
            const bool quickNear = (i >= 1 && out[i - 1] <= 50) || (i >= 2 && out[i - 2] <= 50);
            out << (!quickNear && chance(30) ? between(25, 50) : between(60, 400));
        }
        return out;
    }
    // A person typing `text` (and Enter, when `enter`), the first key `lead`
    // ms after `start`; each key held 30-160 ms, often past the next one's press.
    Strokes person(const QString& text, quint64 start, int lead, bool enter) {
        const int keys = int(text.size()) + (enter ? 1 : 0);
        const QList<int> gaps = personGaps(keys);
        Strokes strokes;
        quint64 now = start + quint64(lead);
        for (int i = 0; i < keys; ++i) {
            if (i > 0) {
                now += quint64(gaps[i - 1]);
            }
            const quint64 up = now + quint64(between(30, 160));
            if (i < text.size()) {
                const QChar c = text[i];
                strokes << Stroke{true, keyOf(c), {}, QString(c), now}
                        << Stroke{false, keyOf(c), {}, QString(c), up};
            } else {
                strokes << Stroke{true, Qt::Key_Return, {}, QStringLiteral("\r"), now}
                        << Stroke{false, Qt::Key_Return, {}, QStringLiteral("\r"), up};
            }
        }
        std::stable_sort(strokes.begin(), strokes.end(),
                         [](const Stroke& a, const Stroke& b) { return a.time < b.time; });
        return strokes;
    }

private:
    QRandomGenerator m_random;
};

// The last time of `strokes`, or `start` when there are none.
inline quint64 endOf(const Strokes& strokes, quint64 start) {
    quint64 end = start;
    for (const Stroke& s : strokes) {
        end = std::max(end, s.time);
    }
    return end;
}

// Sends the strokes to the window as the platform does, each with its time
// stamp: the shortcut map is asked first, then the window takes the key.
inline void send(QWindow* window, const Strokes& strokes) {
    for (const Stroke& s : strokes) {
        if (s.press &&
            qt_sendShortcutOverrideEvent(window, ulong(s.time), s.key, s.modifiers, s.text)) {
            continue;
        }
        QKeyEvent event(s.press ? QEvent::KeyPress : QEvent::KeyRelease, s.key, s.modifiers,
                        s.text);
        event.setTimestamp(s.time);
        QCoreApplication::sendEvent(window, &event);
    }
    QCoreApplication::processEvents();
}

}  // namespace KeyTiming
