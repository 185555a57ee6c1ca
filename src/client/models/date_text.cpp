#include "models/date_text.h"

#include <QElapsedTimer>

#include <array>
#include <limits>
#include <mutex>

namespace DateText {

namespace {

constexpr int kLargestOffsetSeconds = 14 * 3600;
constexpr qint64 kZoneCheckMs = 1000;

// Made once: making it costs more than a row.
const QTimeZone& utc() {
    static const QTimeZone zone = QTimeZone::utc();
    return zone;
}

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
        if (atEnd()) {
            return false;
        }
        for (const char c : any) {
            if (text[at] == QLatin1Char(c)) {
                ++at;
                return true;
            }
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

// The zone's offset from UTC at a moment, in seconds. Finding it costs more than
// the rest of a row, and the rows of a page mostly fall between the same two
// changes of the clock: the period around the moment asked for last is kept.
int offsetAt(const QTimeZone& zone, qint64 msecs) {
    struct Period {
        QTimeZone zone;
        qint64 from = 0;  // [from, to): no change of the clock between
        qint64 to = 0;
        int offset = 0;
    };
    thread_local Period period;
    if (msecs >= period.from && msecs < period.to && period.zone == zone) {
        return period.offset;
    }
    const QDateTime at = QDateTime::fromMSecsSinceEpoch(msecs, utc());
    const int offset = zone.offsetFromUtc(at);
    if (!zone.hasTransitions()) {
        return offset;
    }
    const QDateTime before = zone.previousTransition(at.addMSecs(1)).atUtc;
    const QDateTime after = zone.nextTransition(at).atUtc;
    period = {
        zone, before.isValid() ? before.toMSecsSinceEpoch() : std::numeric_limits<qint64>::min(),
        after.isValid() ? after.toMSecsSinceEpoch() : std::numeric_limits<qint64>::max(), offset};
    return offset;
}

// A date and a time of day, as written.
struct Fields {
    QDate date;
    QTime time;
};

constexpr qint64 kMsPerDay = 86400000;
constexpr qint64 kEpochDay = 2440588;  // the Julian day of 1970-01-01

// The wall clock in `zone` of a text that names its own zone, reckoned on the
// days and milliseconds themselves: a QDateTime in a zone costs as much again.
std::optional<Fields> wallClockOf(const Written& w, const QTimeZone& zone) {
    const qint64 moment = (w.date.toJulianDay() - kEpochDay) * kMsPerDay +
                          w.time.msecsSinceStartOfDay() - qint64(*w.offset) * 1000;
    const qint64 wall = moment + qint64(offsetAt(zone, moment)) * 1000;
    const qint64 day = wall >= 0 ? wall / kMsPerDay : -((-wall - 1) / kMsPerDay) - 1;
    const Fields fields{QDate::fromJulianDay(day + kEpochDay),
                        QTime::fromMSecsSinceStartOfDay(int(wall - day * kMsPerDay))};
    if (fields.date.year() < 1 || fields.date.year() > 9999) {
        return std::nullopt;  // as moved()
    }
    return fields;
}

// QDateTime::toString of the fields, written directly for dd, MM, yyyy, HH, mm
// and ss (each as long as its field); none for any other pattern.
std::optional<QString> writeFields(const Fields& value, const QString& pattern) {
    int year = 0;
    int month = 0;
    int day = 0;
    value.date.getDate(&year, &month, &day);
    if (year < 1 || year > 9999) {
        return std::nullopt;
    }
    QString out = pattern;
    QChar* at = out.data();
    for (qsizetype i = 0; i < pattern.size();) {
        const QChar c = pattern[i];
        qsizetype run = 1;
        while (i + run < pattern.size() && pattern[i + run] == c) {
            ++run;
        }
        if (c.isLetter() || c == u'\'') {
            int field = -1;
            int width = 2;
            switch (c.unicode()) {
                case u'd':
                    field = day;
                    break;
                case u'M':
                    field = month;
                    break;
                case u'y':
                    field = year;
                    width = 4;
                    break;
                case u'H':
                    field = value.time.hour();
                    break;
                case u'm':
                    field = value.time.minute();
                    break;
                case u's':
                    field = value.time.second();
                    break;
            }
            // Anything else (names, other widths, quoted text) is Qt's.
            if (field < 0 || run != width) {
                return std::nullopt;
            }
            for (qsizetype k = run - 1; k >= 0; --k, field /= 10) {
                at[i + k] = QChar(u'0' + field % 10);
            }
        }
        i += run;
    }
    return out;
}

// writeFields(), and the text is kept a while: the rows of a page fall on few
// days (and fewer when only the day shows), and a text written again for the
// same fields is shared.
std::optional<QString> writtenDirectly(const Fields& value, const QString& pattern) {
    struct Recent {
        qint64 day = 0;
        int second = -1;
        QString pattern;
        QString text;
    };
    thread_local std::array<Recent, 32> recent;
    const bool timed = pattern.contains(u'H') || pattern.contains(u'm') || pattern.contains(u's');
    const qint64 day = value.date.toJulianDay();
    const int second = timed ? value.time.msecsSinceStartOfDay() / 1000 : 0;
    Recent& slot = recent[size_t(day * 31 + second) % recent.size()];
    if (slot.second == second && slot.day == day && slot.pattern == pattern) {
        return slot.text;
    }
    std::optional<QString> text = writeFields(value, pattern);
    if (text) {
        slot = {day, second, pattern, *text};
    }
    return text;
}

}  // namespace

namespace {

// What the text says, placed in the shop's zone.
std::optional<QDateTime> placed(const Written& w, const QTimeZone& local) {
    if (w.offset) {
        return moved(w, local);
    }
    if (w.dateAlone) {
        // The day's first moment, which is not midnight where the clock skips
        // from 00:00 to 01:00 that night.
        const QDateTime start = w.date.startOfDay(local);
        if (!start.isValid()) {
            return std::nullopt;
        }
        return start;
    }
    // A time the clock skips has no moment; Qt may also move it past the gap.
    const QDateTime wallClock(w.date, w.time, local);
    if (!wallClock.isValid() || wallClock.date() != w.date || wallClock.time() != w.time) {
        return std::nullopt;
    }
    return wallClock;
}

}  // namespace

std::optional<QDateTime> parse(const QString& text, const QTimeZone& local) {
    const std::optional<Written> w = read(text);
    return w ? placed(*w, local) : std::nullopt;
}

std::optional<QDateTime> parseDueDate(const QString& text) {
    const std::optional<Written> w = read(text);
    if (!w) {
        return std::nullopt;
    }
    if (w->offset) {
        return moved(*w, utc());
    }
    // Held in UTC only because UTC has no gaps: the fields are the text's own.
    return QDateTime(w->date, w->time, utc());
}

std::optional<QString> formatDueDate(const QString& text, const QString& pattern) {
    const std::optional<QDateTime> due = parseDueDate(text);
    if (!due) {
        return std::nullopt;
    }
    return written(*due, pattern);
}

std::optional<QString> format(const QString& text, const QString& pattern, const QTimeZone& local) {
    const std::optional<Written> w = read(text);
    if (w && w->offset) {
        // A stamp that names its zone: its wall clock in the shop's zone is all
        // that is written.
        const std::optional<Fields> wall = wallClockOf(*w, local);
        if (!wall) {
            return std::nullopt;
        }
        const std::optional<QString> direct = writtenDirectly(*wall, pattern);
        return direct ? *direct : QDateTime(wall->date, wall->time, utc()).toString(pattern);
    }
    const std::optional<QDateTime> dt = w ? placed(*w, local) : std::nullopt;
    if (!dt) {
        return std::nullopt;
    }
    return written(*dt, pattern);
}

QString written(const QDateTime& value, const QString& pattern) {
    const std::optional<QString> direct =
        value.isValid() ? writtenDirectly({value.date(), value.time()}, pattern) : std::nullopt;
    return direct ? *direct : value.toString(pattern);
}

QString sendText(const QDateTime& value) {
    return value.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz"));
}

}  // namespace DateText
