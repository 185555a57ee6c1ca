#pragma once

#include <QByteArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QLatin1StringView>
#include <QString>
#include <QVarLengthArray>
#include <memory>
#include <optional>
#include <vector>

// A quick reader for the replies of lists: {"success": true, ..., "data": rows}
// where the rows are an array of objects of plain values (texts, numbers, true,
// false, null), or a page of them: "data": {"data": rows, "current_page": n,
// "last_page": m, ...}. It reads the bytes straight into the texts records keep,
// without building a QJsonDocument first, which costs as much as the records.
//
// It only ever answers for replies it reads exactly as the usual reading
// (JsonText::parseDocument and JsonText) would; anything else (a nested value,
// a repeated key or "-0" in a row, a key with an escape or past ASCII, a control
// character or an unknown escape in a text, a whole number written with a point
// near 2^63, "success" other than true, JSON that is not well formed) gives
// nullopt and the reply is read the usual way. Other members of the reply and of
// the page (a report's sums, a page's links) are checked to be well formed and
// kept as their bytes; what is read from them is read the usual way.
namespace JsonRows {

// How a value was written, which tells how the usual reading keeps it.
enum class Kind : quint8 {
    Text,          // printable ASCII without escapes: its bytes are its characters
    EscapedText,   // escapes or UTF-8, decoded when read
    Integer,       // a whole number within 64 bits: a number, its digits as written
    LongInteger,   // a whole number past 64 bits: the text of its digits as written
    WholeDecimal,  // a whole number with a point or an exponent: the text "3.0"
    Decimal,       // a number with a fraction: a double
    True,
    False,
    Null,
    Nested,  // an array or an object (never in a row), as its bytes
};

// One value as written: where its key and its value stand in the reply.
struct Field {
    quint32 key;    // offset of the key's first character
    quint32 value;  // offset of the value: a text's first character, else its first byte
    quint32 valueLength;
    quint16 keyLength;
    Kind kind;
};

// Whether the usual reading holds a JSON text there (QJsonValue::isString).
bool isText(Kind kind);

class Table;

// One row of the table: looked up by key as a QJsonObject is.
class Row {
public:
    const Field* find(QLatin1StringView key) const;
    // The field's value as the usual reading holds it, and its text form
    // (JsonText::valueText of that value).
    QJsonValue valueOf(const Field& field) const;
    QString textOf(const Field& field) const;
    QJsonObject toObject() const;

private:
    friend class Table;
    Row(const Table* table, quint32 start);
    const Table* m_table;
    // The row's fields, read again from its bytes when the row is asked for:
    // a reply keeps no table of every field of every row.
    QVarLengthArray<Field, 32> m_fields;
    mutable int m_lookups = 0;  // how many keys were asked of this row so far
    mutable int m_found = -1;   // where the last key asked was found
};

// What a reply holds: its rows, and the other members beside them. Read on one
// thread at a time: rows remember where the row before had its keys, and share
// the texts it held.
class Table {
public:
    int rowCount() const { return int(m_rowStarts.size()); }
    Row row(int i) const { return Row(this, m_rowStarts[size_t(i)]); }
    // Whether data was a page object around the rows rather than the rows.
    bool isPage() const { return m_page; }
    // A member of the page object as the usual reading holds it (Undefined when
    // missing): "current_page", "last_page".
    QJsonValue pageMember(QLatin1StringView key) const;
    // A member of the reply object beside "data" ("jumlah") as the usual reading
    // holds it; Undefined when missing.
    QJsonValue member(QLatin1StringView key) const;
    // The reply as received.
    const QByteArray& raw() const { return m_raw; }

    QJsonValue valueOf(const Field& field) const;
    QString textOf(const Field& field) const;

private:
    friend class Row;
    friend class Reader;
    friend struct Reading;
    const Field* find(const std::vector<Field>& fields, QLatin1StringView key) const;
    QByteArray m_raw;
    std::vector<quint32> m_rowStarts;  // where each row's object starts
    std::vector<Field> m_members;      // the reply object's members but data
    std::vector<Field> m_pageMembers;  // the page object's members but its rows
    bool m_page = false;
    // What the n-th key asked of a row found in the row asked before: where it
    // stood (rows of one reply mostly share their layout, and records ask in a
    // fixed order) and the text read there, which the next row shares when it
    // holds the same value (a store id, a state, a margin on every row).
    struct Slot {
        int index = -1;
        Field field{};
        bool read = false;
        QString text;
    };
    mutable std::vector<Slot> m_slots;
};

struct Reply {
    QString message;  // the message when it is a text, else empty
    std::shared_ptr<const Table> rows;
};

// The reply read quickly, or nullopt. With `requireSuccess` (replies judged by
// their envelope) only a reply whose "success" is true is read.
std::optional<Reply> read(const QByteArray& raw, bool requireSuccess = true);

}  // namespace JsonRows

// The JsonText readers for a row, so one record reader serves both readings.
namespace JsonText {
QString toText(const JsonRows::Row& row, QLatin1StringView key);
std::optional<QString> asSent(const JsonRows::Row& row, QLatin1StringView key);
std::optional<QString> textValue(const JsonRows::Row& row, QLatin1StringView key);
template <qsizetype N>
QString toText(const JsonRows::Row& row, const char (&key)[N]) {
    return toText(row, QLatin1StringView(key, N - 1));
}
template <qsizetype N>
std::optional<QString> asSent(const JsonRows::Row& row, const char (&key)[N]) {
    return asSent(row, QLatin1StringView(key, N - 1));
}
template <qsizetype N>
std::optional<QString> textValue(const JsonRows::Row& row, const char (&key)[N]) {
    return textValue(row, QLatin1StringView(key, N - 1));
}
}  // namespace JsonText
