#pragma once

#include <QDateTime>
#include <QString>
#include <QTimeZone>
#include <optional>

// Dates from the backend are formatted once, on arrival. The backend writes
// ISO-8601 texts, with or without a zone:
//   "2022-05-10 14:30:00", "2022-05-10T14:30:00", "2022-05-10"      (no zone)
//   "2022-05-09T23:30:00.000000Z", "2022-05-10T06:30:00+07:00"      (a moment)
//
// Two kinds of dates read them differently.
// - A time stamp (created_at: when something happened) is read by parse(). A
//   text without a zone is a wall-clock time and keeps its own date and time; a
//   date alone is the first moment of that day. A text with a zone is a moment
//   and is shown in the shop's local time: a shop at UTC+7 sees a notification
//   made at 06:30 local time under that day, not under the previous day of UTC.
//   Unreadable, as other bad dates: a wall-clock time that the shop's clock
//   skips (the gap of a daylight-saving change) and an offset beyond +-14:00.
// - A due date (a day the user picked, sent without a zone and echoed back with
//   one) is read by parseDueDate() and keeps the server's wall clock: UTC for a
//   zoned text, the text's own for the others. It shows the same day in every
//   zone and, sent back, is the same text: saves that leave it alone never move it.
namespace DateText {

// The system's time zone. Building one costs more than reading a row, so it is
// built once and again only when the system's zone has changed (checked at most
// once a second). Safe from any thread.
QTimeZone systemZone();

// The date-time as the shop reads it; nullopt when the text is not such a date.
std::optional<QDateTime> parse(const QString& text, const QTimeZone& local = systemZone());

// parse() written with a QDateTime pattern ("dd/MM/yyyy"); nullopt when the
// text is not a date.
std::optional<QString> format(const QString& text, const QString& pattern,
                              const QTimeZone& local = systemZone());

// A due date on the server's wall clock (see above), held in UTC so that no
// daylight-saving gap of the shop's zone can make it unreadable or move it;
// nullopt when the text is not such a date.
std::optional<QDateTime> parseDueDate(const QString& text);
// parseDueDate() written with a QDateTime pattern; nullopt when it is no date.
std::optional<QString> formatDueDate(const QString& text, const QString& pattern);

// The date-time written with a QDateTime pattern, as QDateTime::toString writes
// it. The fields of the patterns records show (dd, MM, yyyy, HH, mm, ss) are
// written directly: through the locale they cost as much as the rest of a row.
QString written(const QDateTime& value, const QString& pattern);

// A date-time as the backend takes it: its own wall-clock time (in the zone it
// is held in, never converted) written "yyyy-MM-dd HH:mm:ss.zzz" with no zone
// mark ("2022-05-20 00:00:00.000"). A QDateTime holds no microseconds, so none
// are written.
QString sendText(const QDateTime& value);

}  // namespace DateText
