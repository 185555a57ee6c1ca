#pragma once

#include <QHash>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonValue>
#include <QString>
#include <QStringList>
#include <memory>
#include <optional>

// Records keep every field as the text the server sent; this is the one
// conversion from JSON values to those texts.
namespace JsonText {

// The order in which a reply wrote the keys of its objects, for those it did
// not write in the order QJsonObject keeps them (sorted). Objects with the same
// keys are taken to share one order: the first received.
struct KeyOrders {
    QHash<QString, QStringList> received;  // by the keys sorted and joined by '\n'

    // The keys of `object` in the order received; sorted when not known.
    QStringList keysOf(const QJsonObject& object) const;
};
using SharedKeyOrders = std::shared_ptr<const KeyOrders>;

// A string gives itself; an integer its digits; any other number the shortest
// plain decimal that reads back as the same double, with at least one digit after
// the point; true/false; "null" for null or a missing value. An array is "[",
// its elements' texts joined by ", ", then "]"; an object "{", each member as
// its key, ": " and its value's text, joined by ", ", then "}", members in the
// order received while the reply's key orders are in effect (inOrderOf), else
// sorted. Texts inside them stand without quotes: [{nama_barang: Kopi}].
QString valueText(const QJsonValue& value);

// Runs `read` (building records from a reply) with the reply's key orders in
// effect for valueText on this thread.
class KeyOrderScope {
public:
    explicit KeyOrderScope(const KeyOrders* orders);
    ~KeyOrderScope();
    KeyOrderScope(const KeyOrderScope&) = delete;
    KeyOrderScope& operator=(const KeyOrderScope&) = delete;

private:
    const KeyOrders* m_previous;
};
template <typename F>
auto inOrderOf(const SharedKeyOrders& orders, F read) {
    const KeyOrderScope scope(orders.get());
    return read();
}

// Parses a reply body. A whole number written with a point or an exponent
// ("3.0", "1e3") comes back as the text it stands for ("3.0", "1000.0"): Qt
// would otherwise keep it as the integer 3 and the point would be lost. A whole
// number past 64 bits (12345678901234567890) comes back as the text of its
// digits as written: Qt would keep it as a double and lose its last digits.
// Every other value is parsed as QJsonDocument::fromJson does. With `orders`,
// the same walk notes the key order of every object written out of sorted order.
QJsonDocument parseDocument(const QByteArray& raw, QJsonParseError* error = nullptr,
                            SharedKeyOrders* orders = nullptr);

// The key orders that parseDocument would note for `raw`, without parsing it:
// for a reply read another way that reads a part of itself the usual way.
SharedKeyOrders keyOrdersOf(const QByteArray& raw);

// How the reply reading keeps a number written with a point or an exponent
// (well-formed JSON): parseDocument and the quick row reader both follow it.
struct DecimalReading {
    enum class Kept {
        Text,        // a whole number: the text decimalText(value), "3.0"
        Double,      // a fraction: the double `value`
        Large,       // a whole number near or past 2^63: kept by Qt's own rules
        Unreadable,  // out of the range of a double: Qt refuses the reply
    };
    Kept kept;
    double value;
};
DecimalReading readDecimal(const char* begin, const char* end);

// The text of a number kept as a double: the shortest plain decimal that reads
// back as the same double, with at least one digit after the point.
QString decimalText(double number);

// The text form (valueText) of a JSON text, keys in the order written; "" when
// it is no JSON value.
QString textFormOf(const QByteArray& json);

QString toText(const QJsonObject& object, const QString& key);
QString toText(const QJsonObject& object, QLatin1StringView key);

// As toText, but a missing key or null is absent rather than "null".
std::optional<QString> asSent(const QJsonObject& object, const QString& key);
std::optional<QString> asSent(const QJsonObject& object, QLatin1StringView key);

// The value when it is a JSON text as the reply reading holds it (a number it
// keeps as text included); nullopt for any other value or a missing key.
std::optional<QString> textValue(const QJsonObject& object, QLatin1StringView key);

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
template <qsizetype N>
std::optional<QString> textValue(const QJsonObject& object, const char (&key)[N]) {
    return textValue(object, QLatin1StringView(key, N - 1));
}

// The value of a member of the outermost object of a JSON text, as compact JSON
// text in the order it was written (QJsonObject would sort the keys of an object
// value). nullopt when the text is no object or has no such member.
std::optional<QByteArray> memberText(const QByteArray& raw, QLatin1StringView key);

}  // namespace JsonText
