#include "models/date_text.h"

#include <QElapsedTimer>

#include <mutex>

namespace DateText {

namespace {

constexpr int kLargestOffsetSeconds = 14 * 3600;
constexpr qint64 kZoneCheckMs = 1000;

}  // namespace

QTimeZone systemZone() {
    static std::mutex mutex;
    static QTimeZone zone;
    static QByteArray zoneId;
    static QElapsedTimer sinceCheck;
    std::lock_guard lock(mutex);
    if (!sinceCheck.isValid() || sinceCheck.elapsed() >= kZoneCheckMs) {
        // Reading the id is cheaper than building the zone, though not free.
        const QByteArray id = QTimeZone::systemTimeZoneId();
        if (!zone.isValid() || id != zoneId) {
            zone = QTimeZone::systemTimeZone();
            zoneId = id;
        }
        sinceCheck.start();
    }
    return zone;
}

namespace {

// Reads the text left to right; each step leaves the position past what it read.
struct Reader {
    QStringView text;
    qsizetype at = 0;

    bool atEnd() const { return at >= text.size(); }
    QChar peek() const { return atEnd() ? QChar() : text[at]; }
    bool take(QLatin1StringView any) {
        if (!atEnd() && any.contains(text[at])) {
            ++at;
            return true;
        }
        return false;
    }
    void skipSpaces() {
        while (!atEnd() && text[at].isSpace()) ++at;
    }
    // Exactly n ASCII digits, or -1.
    int digits(int n) {
        if (text.size() - at < n)
            return -1;
        int value = 0;
        for (int i = 0; i < n; ++i) {
            const char16_t c = text[at + i].unicode();
            if (c < u'0' || c > u'9')
                return -1;
            value = value * 10 + (c - u'0');
        }
        at += n;
        return value;
    }
};

// What a date text says, before it is placed in any zone.
struct Written {
    QDate date;
    QTime time;
    bool dateAlone = true;
    std::optional<int> offset;  // seconds east of UTC, when the text names its zone
};

std::optional<Written> read(const QString& text) {
    // yyyy-MM-dd, then optionally [T ]hh:mm[:ss[.fraction]], then optionally
    // Z or +-hh[[:]mm]; spaces around.
    Reader r{text};
    r.skipSpaces();
    const int year = r.digits(4);
    const bool dash1 = r.take(QLatin1StringView("-"));
    const int month = r.digits(2);
    const bool dash2 = r.take(QLatin1StringView("-"));
    const int day = r.digits(2);
    if (year < 0 || !dash1 || month < 0 || !dash2 || day < 0) {
        return std::nullopt;
    }
    Written w;
    int hour = 0;
    int minute = 0;
    int second = 0;
    int ms = 0;
    const qsizetype beforeTime = r.at;
    if (r.take(QLatin1StringView("Tt "))) {
        hour = r.digits(2);
        if (hour < 0) {
            r.at = beforeTime;  // a space before a zone, not a time
            hour = 0;
        } else {
            w.dateAlone = false;
            const bool colon = r.take(QLatin1StringView(":"));
            minute = r.digits(2);
            if (!colon || minute < 0) {
                return std::nullopt;
            }
            if (r.take(QLatin1StringView(":"))) {
                second = r.digits(2);
                if (second < 0) {
                    return std::nullopt;
                }
                if (r.take(QLatin1StringView(".,"))) {
                    // Laravel writes microseconds; the shop never sees below a second.
                    int taken = 0;
                    while (r.peek().isDigit() && r.peek().unicode() < 128) {
                        if (taken < 3) {
                            ms = ms * 10 + (r.peek().unicode() - u'0');
                        }
                        ++taken;
                        ++r.at;
                    }
                    if (taken == 0) {
                        return std::nullopt;
                    }
                    for (; taken < 3; ++taken) {
                        ms *= 10;
                    }
                }
            }
        }
    }
    r.skipSpaces();
    if (r.take(QLatin1StringView("Zz"))) {
        w.offset = 0;
    } else if (r.peek() == u'+' || r.peek() == u'-') {
        const int sign = r.peek() == u'-' ? -1 : 1;
        ++r.at;
        const int hours = r.digits(2);
        if (hours < 0) {
            return std::nullopt;
        }
        const qsizetype beforeMinutes = r.at;
        const bool colon = r.take(QLatin1StringView(":"));
        int minutes = r.digits(2);
        if (minutes < 0) {
            if (colon) {
                return std::nullopt;
            }
            r.at = beforeMinutes;
            minutes = 0;
        }
        const int seconds = (hours * 60 + minutes) * 60;
        if (minutes > 59 || seconds > kLargestOffsetSeconds) {
            return std::nullopt;
        }
        w.offset = sign * seconds;
    }
    r.skipSpaces();
    if (!r.atEnd()) {
        return std::nullopt;
    }
    w.date = QDate(year, month, day);
    w.time = QTime(hour, minute, second, ms);
    if (!w.date.isValid() || !w.time.isValid()) {
        return std::nullopt;
    }
    return w;
}

// A moment moved into another zone may leave the four-digit years
// ("9999-12-31T23:00:00-05:00" is in the year 10000 in UTC): no date text
// could name it again, so it is no date.
std::optional<QDateTime> moved(const Written& w, const QTimeZone& zone) {
    const QDateTime there = QDateTime(w.date, w.time, QTimeZone(*w.offset)).toTimeZone(zone);
    if (!there.isValid() || there.date().year() < 1 || there.date().year() > 9999) {
        return std::nullopt;
    }
    return there;
}

}  // namespace

std::optional<QDateTime> parse(const QString& text, const QTimeZone& local) {
    const std::optional<Written> w = read(text);
    if (!w) {
        return std::nullopt;
    }
    if (w->offset) {
        return moved(*w, local);
    }
    if (w->dateAlone) {
        // The day's first moment, which is not midnight where the clock skips
        // from 00:00 to 01:00 that night.
        const QDateTime start = w->date.startOfDay(local);
        if (!start.isValid()) {
            return std::nullopt;
        }
        return start;
    }
    // A time the clock skips has no moment; Qt may also move it past the gap.
    const QDateTime wallClock(w->date, w->time, local);
    if (!wallClock.isValid() || wallClock.date() != w->date || wallClock.time() != w->time) {
        return std::nullopt;
    }
    return wallClock;
}

std::optional<QDateTime> parseDueDate(const QString& text) {
    const std::optional<Written> w = read(text);
    if (!w) {
        return std::nullopt;
    }
    if (w->offset) {
        return moved(*w, QTimeZone::utc());
    }
    // Held in UTC only because UTC has no gaps: the fields are the text's own.
    return QDateTime(w->date, w->time, QTimeZone::utc());
}

std::optional<QString> formatDueDate(const QString& text, const QString& pattern) {
    const std::optional<QDateTime> due = parseDueDate(text);
    if (!due) {
        return std::nullopt;
    }
    return due->toString(pattern);
}

std::optional<QString> format(const QString& text, const QString& pattern, const QTimeZone& local) {
    const std::optional<QDateTime> dt = parse(text, local);
    if (!dt) {
        return std::nullopt;
    }
    return dt->toString(pattern);
}

QString sendText(const QDateTime& value) {
    return value.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz"));
}

}  // namespace DateText
