#include "models/date_text.h"

#include <QElapsedTimer>
#include <QRegularExpression>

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

std::optional<QDateTime> parse(const QString& text, const QTimeZone& local) {
    static const QRegularExpression iso(QStringLiteral(
        R"(^\s*(\d{4})-(\d{2})-(\d{2})(?:[Tt ](\d{2}):(\d{2})(?::(\d{2})(?:[.,](\d+))?)?)?)"
        R"(\s*(?:([Zz])|([+-])(\d{2})(?::?(\d{2}))?)?\s*$)"));
    const QRegularExpressionMatch m = iso.match(text);
    if (!m.hasMatch()) {
        return std::nullopt;
    }
    const QDate date(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt());
    int ms = 0;
    if (m.hasCaptured(7)) {
        // Laravel writes microseconds; the shop never sees below a second.
        ms = (m.captured(7) + QStringLiteral("00")).left(3).toInt();
    }
    const QTime time(m.captured(4).toInt(), m.captured(5).toInt(), m.captured(6).toInt(), ms);
    if (!date.isValid() || !time.isValid()) {
        return std::nullopt;
    }
    if (m.hasCaptured(8) || m.hasCaptured(9)) {
        int offset = 0;
        if (m.hasCaptured(9)) {
            const int hours = m.captured(10).toInt();
            const int minutes = m.captured(11).toInt();
            offset = (hours * 60 + minutes) * 60;
            if (minutes > 59 || offset > kLargestOffsetSeconds) {
                return std::nullopt;
            }
            offset *= m.captured(9) == QLatin1String("-") ? -1 : 1;
        }
        const QDateTime moment(date, time, QTimeZone(offset));
        return moment.toTimeZone(local);
    }
    // A time the clock skips has no moment; Qt may also move it past the gap.
    const QDateTime wallClock(date, time, local);
    if (!wallClock.isValid() || wallClock.date() != date || wallClock.time() != time) {
        return std::nullopt;
    }
    return wallClock;
}

std::optional<QString> format(const QString& text, const QString& pattern, const QTimeZone& local) {
    const std::optional<QDateTime> dt = parse(text, local);
    if (!dt) {
        return std::nullopt;
    }
    return dt->toString(pattern);
}

}  // namespace DateText
