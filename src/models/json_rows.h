#pragma once

#include <QByteArray>
#include <QJsonObject>
#include <QLatin1StringView>
#include <QString>
#include <memory>
#include <optional>
#include <vector>

// A quick reader for the commonest reply: {"success": true, ..., "data": [rows]}
// where every row is an object of plain values (text, whole numbers, true, false,
// null). It reads the bytes straight into the texts records keep, without
// building a QJsonDocument first, which costs more than the records themselves
// on a long list read again after every change (the cart).
//
// It only ever answers for replies it reads exactly as Qt's parser and JsonText
// would; anything else (an escape or a non-ASCII byte in a text, a fraction, an
// exponent, a long number, a nested value, a repeated key, "success" other than
// true, JSON that is not well formed) gives nullopt and the reply is read the
// usual way.
namespace JsonRows {

enum class Kind : quint8 { Text, Number, True, False, Null };

struct Field {
    const char* key;
    const char* value;  // a text without its quotes, a number or literal as written
    int keyLength;
    int valueLength;
    Kind kind;
};

class Table;
struct Reply;
std::optional<Reply> read(const QByteArray& raw);

// One row of the table: looked up by key as a QJsonObject is.
class Row {
public:
    Row(const Table* table, int first, int count)
        : m_table(table), m_first(first), m_count(count) {}
    const Field* find(QLatin1StringView key) const;
    QJsonObject toObject() const;

private:
    const Table* m_table;
    int m_first;
    int m_count;
};

class Table {
public:
    int rowCount() const { return int(m_starts.size()) - 1; }
    Row row(int i) const {
        return Row(this, m_starts[size_t(i)], m_starts[size_t(i) + 1] - m_starts[size_t(i)]);
    }

private:
    friend class Row;
    friend std::optional<Reply> read(const QByteArray& raw);
    QByteArray m_raw;              // the fields point into these bytes
    std::vector<Field> m_fields;   // every row's fields, row after row
    std::vector<int> m_starts{0};  // where each row's fields start, and the end
};

struct Reply {
    QString message;  // the message when it is a text, else empty
    std::shared_ptr<const Table> rows;
};

}  // namespace JsonRows

// The JsonText readers for a row, so one record reader serves both.
namespace JsonText {
QString toText(const JsonRows::Row& row, QLatin1StringView key);
std::optional<QString> asSent(const JsonRows::Row& row, QLatin1StringView key);
template <qsizetype N>
QString toText(const JsonRows::Row& row, const char (&key)[N]) {
    return toText(row, QLatin1StringView(key, N - 1));
}
template <qsizetype N>
std::optional<QString> asSent(const JsonRows::Row& row, const char (&key)[N]) {
    return asSent(row, QLatin1StringView(key, N - 1));
}
}  // namespace JsonText
