#pragma once

#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonValue>
#include <QString>
#include <optional>

// Records keep every field as the text the server sent; this is the one
// conversion from JSON values to those texts.
namespace JsonText {

// A string gives itself; an integer its digits; any other number the shortest
// plain decimal that reads back as the same double, with at least one digit after
// the point; true/false; "null" for null or a missing value; an array or object
// its compact JSON.
QString valueText(const QJsonValue& value);

// Parses a reply body. A whole number written with a point or an exponent
// ("3.0", "1e3") comes back as the text it stands for ("3.0", "1000.0"): Qt
// would otherwise keep it as the integer 3 and the point would be lost. Every
// other value is parsed as QJsonDocument::fromJson does.
QJsonDocument parseDocument(const QByteArray& raw, QJsonParseError* error = nullptr);

QString toText(const QJsonObject& object, const QString& key);
QString toText(const QJsonObject& object, QLatin1StringView key);

// As toText, but a missing key or null is absent rather than "null".
std::optional<QString> asSent(const QJsonObject& object, const QString& key);
std::optional<QString> asSent(const QJsonObject& object, QLatin1StringView key);

// Records name their keys as literals: these look them up without making a
// QString of each key for every row.
template <qsizetype N>
QString toText(const QJsonObject& object, const char (&key)[N]) {
    return toText(object, QLatin1StringView(key, N - 1));
}
template <qsizetype N>
std::optional<QString> asSent(const QJsonObject& object, const char (&key)[N]) {
    return asSent(object, QLatin1StringView(key, N - 1));
}

// The value of a member of the outermost object of a JSON text, as compact JSON
// text in the order it was written (QJsonObject would sort the keys of an object
// value). nullopt when the text is no object or has no such member.
std::optional<QByteArray> memberText(const QByteArray& raw, QLatin1StringView key);

}  // namespace JsonText
