#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QLatin1StringView>
#include <QString>
#include <QStringList>
#include <array>
#include <memory>
#include <optional>
#include <vector>

#include "platform/page_memory.h"

// Replies are read once, by one reader, into a Document; records take their
// fields through Value and keep every field as the text the server sent
// (Value::text, the one conversion). Keys keep the order they were written in,
// and numbers the digits they were written with.
namespace JsonText {

class Value;

// A JSON text read: its bytes and one node per value, in the order written.
// Read on one thread at a time.
class Document {
public:
    // The document, or none unless `json` is one JSON object or array (RFC 8259,
    // UTF-8; a byte-order mark before it is skipped) nested at most 1024 deep.
    // Every number JSON writes reads, of any length and exponent; a text keeps
    // every character, a leading U+FEFF too. Refused besides what JSON refuses:
    // an escaped half of a surrogate pair alone. No bytes are no document.
    static std::shared_ptr<const Document> read(const QByteArray& json);

    Value root() const;

    struct Node {
        quint32 offset;  // where a text's or a number's bytes start
        quint32 length;  // its bytes; the elements of an array, the members of an object
        quint32 size;    // the nodes of the value, itself included
        quint8 type;     // Value::Type
        bool repeated;   // a key written again later in its object: the later one counts
    };

private:
    friend class Value;
    Document() = default;
    static std::shared_ptr<const Document> readValid(QByteArrayView bytes);
    QString textOf(const Node* node) const;
    qsizetype textBound(const Node* node) const;
    QChar* putText(QChar* out, const Node* node) const;

    QByteArray m_bytes;  // as received, each text decoded in place
    std::vector<Node> m_nodes;
    // Texts made before, by their bytes: rows repeat values (a store id, a
    // state, a margin, a message), and a repeated value shares one text, which
    // costs no time to make and no memory to keep.
    struct Shared {
        const Node* node = nullptr;
        QString text;
    };
    mutable std::array<Shared, 64> m_shared;  // by a hash of 6 bits
    // Once a page's rows are read from it (Value::readsPage), their texts go
    // into the page's own text blocks (PageMemory::Texts).
    mutable std::unique_ptr<PageMemory::Texts> m_pageTexts;
    mutable QString m_lastKept;  // the text kept last (Value::kept)
};

// One value of a Document; valid while the Document lives. Undefined when
// made empty or asked for a member that is not there.
class Value {
public:
    enum class Type : quint8 { Undefined, Null, False, True, Number, String, Array, Object };

    Value() = default;
    Type type() const { return m_node ? Type(m_node->type) : Type::Undefined; }
    bool isUndefined() const { return type() == Type::Undefined; }
    bool isNull() const { return type() == Type::Null; }
    bool isBool() const { return type() == Type::True || type() == Type::False; }
    bool isNumber() const { return type() == Type::Number; }
    bool isString() const { return type() == Type::String; }
    bool isArray() const { return type() == Type::Array; }
    bool isObject() const { return type() == Type::Object; }

    // The member of an object under `key`, in UTF-8 (the last one when the key
    // repeats); Undefined when there is none.
    Value operator[](QByteArrayView key) const;
    Value operator[](QLatin1StringView key) const {  // keys of ASCII, as records name them
        return (*this)[QByteArrayView(key.data(), key.size())];
    }
    template <qsizetype N>
    Value operator[](const char (&key)[N]) const {
        return (*this)[QLatin1StringView(key, N - 1)];
    }
    // The keys of an object, in the order received, each once.
    QStringList keys() const;

    // The elements of an array, in order.
    class Iterator {
    public:
        Value operator*() const { return Value(m_document, m_node); }
        Iterator& operator++() {
            m_node += m_node->size;
            return *this;
        }
        bool operator!=(const Iterator& other) const { return m_node != other.m_node; }

    private:
        friend class Value;
        Iterator(const Document* document, const Document::Node* node)
            : m_document(document), m_node(node) {}
        const Document* m_document;
        const Document::Node* m_node;
    };
    Iterator begin() const;
    Iterator end() const;
    qsizetype size() const { return isArray() ? m_node->length : 0; }

    // The text a record keeps: a string itself; an integer its digits as written,
    // of any length; any other number the shortest decimal that reads back as the
    // same double, with at least one digit after the point ("3.0", "1000.0" for
    // 1e3, "12.5"), or as written past a double's range ("1e400"); true or false; "null" for null
    // and for a missing value. An array is "[", its elements' texts joined by ", ", then "]"; an
    // object "{", each member as its key, ": " and its value's text, joined by ", ", then
    // "}", in the order received (a repeated key once, at its last place, with
    // its last value). Texts inside them stand without quotes: [{nama: Kopi}].
    QString text() const;
    // The characters of a string; nullopt for any other value.
    std::optional<QString> string() const;
    // The value as compact JSON, members in the order received.
    QByteArray json() const;

    // The rows of a page of a list are read from here on: every text made from
    // the document after this (text(), string()) lies in the page's own text
    // blocks, which go back whole once no text refers to them
    // (PageMemory::Texts).
    void readsPage() const;
    // A text a record made from its values (a date written anew), kept as the
    // document's own texts are: in the page's text blocks once it reads a page,
    // a repeat of the text kept just before shared with it (rows in order of
    // time repeat their day).
    QString kept(const QString& text) const;

private:
    friend class Document;
    Value(const Document* document, const Document::Node* node)
        : m_document(document), m_node(node) {}

    const Document* m_document = nullptr;
    const Document::Node* m_node = nullptr;
    // Where the member after the one asked for last starts: records mostly ask
    // for their keys in the order the server writes them.
    mutable const Document::Node* m_next = nullptr;
};

// A member's text (Value::text), "null" when it is missing or null.
inline QString toText(const Value& object, QLatin1StringView key) {
    return object[key].text();
}
// A member's text, none when it is missing or null.
std::optional<QString> asSent(const Value& object, QLatin1StringView key);
// A member's characters when it is a string, else none.
inline std::optional<QString> textValue(const Value& object, QLatin1StringView key) {
    return object[key].string();
}

// Records name their keys as literals.
template <qsizetype N>
QString toText(const Value& object, const char (&key)[N]) {
    return toText(object, QLatin1StringView(key, N - 1));
}
template <qsizetype N>
std::optional<QString> asSent(const Value& object, const char (&key)[N]) {
    return asSent(object, QLatin1StringView(key, N - 1));
}
template <qsizetype N>
std::optional<QString> textValue(const Value& object, const char (&key)[N]) {
    return textValue(object, QLatin1StringView(key, N - 1));
}

}  // namespace JsonText
