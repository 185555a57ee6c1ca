#include "models/json_text.h"

// The reader looks for the ends of texts and spaces 16 bytes at a time where
// the processor has SSE2, as every x86-64 one does.
#if defined(__SSE2__) || defined(_M_X64)
#define RAPIDJSON_SSE2
#endif
#include <rapidjson/reader.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <QLocale>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

namespace JsonText {

namespace {

using Node = Document::Node;
using Type = Value::Type;

// As deep as Qt's own reader goes; the reader recurses once per level.
constexpr size_t kMaxDepth = 1024;
constexpr qsizetype kPadding = 16;

// Whether n bytes at a and b are the same. Keys and values are short: inline,
// 8 bytes at a time, it costs less than the call to memcmp.
bool sameBytes(const char* a, const char* b, size_t n) {
    for (; n >= 8; n -= 8, a += 8, b += 8) {
        quint64 x;
        quint64 y;
        std::memcpy(&x, a, 8);
        std::memcpy(&y, b, 8);
        if (x != y) {
            return false;
        }
    }
    for (; n > 0; --n, ++a, ++b) {
        if (*a != *b) {
            return false;
        }
    }
    return true;
}

// Whether a number (as JSON writes it) has an exponent.
bool hasExponent(const char* number, size_t length) {
    for (size_t i = 0; i < length; ++i) {
        if ((number[i] | 0x20) == 'e') {
            return true;
        }
    }
    return false;
}

// Whether a number written with a point is its own text: no exponent, no zero
// ending its fraction but in ".0", at most 15 significant digits. Any two such
// decimals stand for two doubles, so the shortest decimal of its double is
// itself ("12.75", "3.0"); only "-0.0" has a text of its own.
bool isOwnText(const char* number, size_t length) {
    const char* end = number + length;
    const char* point = static_cast<const char*>(std::memchr(number, '.', length));
    if (!point || hasExponent(point, size_t(end - point)) || end - point < 2 ||
        (end[-1] == '0' && end - point != 2)) {
        return false;
    }
    int significant = 0;
    for (const char* p = number; p < end; ++p) {
        if (*p >= '1' && *p <= '9') {
            significant += int(end - p) - (p < point ? 1 : 0);
            break;
        }
    }
    return significant <= 15;
}

QString numberText(const char* number, quint32 length) {
    if (!std::memchr(number, '.', length) && !hasExponent(number, length)) {
        // "-0" is the integer 0.
        return length == 2 && number[0] == '-' && number[1] == '0'
                   ? QStringLiteral("0")
                   : QString::fromLatin1(number, length);
    }
    if (isOwnText(number, length)) {
        return QString::fromLatin1(number, length);
    }
    const double value = QByteArray::fromRawData(number, length).toDouble();
    if (value == 0.0 && std::signbit(value)) {
        return QStringLiteral("-0.0");
    }
    QString text = QString::number(value, 'f', QLocale::FloatingPointShortest);
    if (!text.contains(u'.')) {
        text += u".0";
    }
    return text;
}

// Writes the document's nodes as the reader meets the values: a text or a
// number points into the bytes (decoded in place), an array or an object is
// closed once its last value is in.
class Builder : public rapidjson::BaseReaderHandler<rapidjson::UTF8<>, Builder> {
public:
    // `escapes`: whether the JSON has any \u escape, the one way to a surrogate.
    Builder(const char* bytes, std::vector<Node>& nodes, bool escapes)
        : m_bytes(bytes), m_nodes(nodes), m_escapes(escapes) {}

    bool Null() { return leaf(Type::Null, m_bytes, 0); }
    bool Bool(bool value) { return leaf(value ? Type::True : Type::False, m_bytes, 0); }
    bool RawNumber(const char* number, rapidjson::SizeType length, bool) {
        // Qt's reader refuses a number out of the range of a double; so does this
        // one. Only an exponent or some 300 digits take a number there.
        bool ok = true;
        if (length > 300 || hasExponent(number, length)) {
            (void)QByteArray::fromRawData(number, length).toDouble(&ok);
        }
        return ok && leaf(Type::Number, number, length);
    }
    bool String(const char* text, rapidjson::SizeType length, bool) {
        return (!m_escapes || isText(text, length)) && leaf(Type::String, text, length);
    }
    bool Key(const char* text, rapidjson::SizeType length, bool) {
        return String(text, length, false);
    }
    bool StartObject() { return open(Type::Object); }
    bool EndObject(rapidjson::SizeType members) {
        markRepeatedKeys(close(members));
        return true;
    }
    bool StartArray() { return open(Type::Array); }
    bool EndArray(rapidjson::SizeType elements) {
        close(elements);
        return true;
    }

private:
    // The bytes were UTF-8 before the reader decoded the escapes; a half of a
    // surrogate pair escaped alone ("\udc00") comes out as the three bytes of a
    // surrogate, which no text holds.
    static bool isText(const char* text, size_t length) {
        const char* end = text + length;
        for (const char* p = text;
             (p = static_cast<const char*>(std::memchr(p, '\xED', size_t(end - p)))); ++p) {
            if (end - p > 1 && quint8(p[1]) >= 0xA0) {
                return false;
            }
        }
        return true;
    }
    bool leaf(Type type, const char* at, size_t length) {
        m_nodes.push_back({quint32(at - m_bytes), quint32(length), 1, quint8(type), false});
        return true;
    }
    bool open(Type type) {
        if (m_open.size() == kMaxDepth) {
            return false;
        }
        m_open.push_back(quint32(m_nodes.size()));
        m_nodes.push_back({0, 0, 0, quint8(type), false});
        return true;
    }
    quint32 close(quint32 count) {
        const quint32 at = m_open.back();
        m_open.pop_back();
        m_nodes[at].length = count;
        m_nodes[at].size = quint32(m_nodes.size()) - at;
        return at;
    }

    QByteArrayView keyAt(quint32 node) const {
        return {m_bytes + m_nodes[node].offset, qsizetype(m_nodes[node].length)};
    }
    bool sameKeys(quint32 a, quint32 b) const {
        const Node& x = m_nodes[a];
        const Node& y = m_nodes[b];
        return x.length == y.length && sameBytes(m_bytes + x.offset, m_bytes + y.offset, x.length);
    }

    // Marks each key that the object writes again later: the later one counts.
    void markRepeatedKeys(quint32 object) {
        m_keys.clear();
        const quint32 end = object + m_nodes[object].size;
        for (quint32 key = object + 1; key < end; key += 1 + m_nodes[key + 1].size) {
            m_keys.push_back(key);
        }
        // Rows of a list mostly write the keys of the row before, in its order.
        const bool asBefore = m_keys.size() == m_lastKeys.size() &&
                              std::equal(m_keys.begin(), m_keys.end(), m_lastKeys.begin(),
                                         [&](quint32 a, quint32 b) { return sameKeys(a, b); });
        m_lastKeys.swap(m_keys);
        if (asBefore && !m_lastRepeated) {
            return;
        }
        m_keys = m_lastKeys;
        std::stable_sort(m_keys.begin(), m_keys.end(),
                         [&](quint32 a, quint32 b) { return keyAt(a) < keyAt(b); });
        m_lastRepeated = false;
        for (size_t i = 1; i < m_keys.size(); ++i) {
            if (keyAt(m_keys[i - 1]) == keyAt(m_keys[i])) {
                m_nodes[m_keys[i - 1]].repeated = true;
                m_lastRepeated = true;
            }
        }
    }

    const char* m_bytes;
    std::vector<Node>& m_nodes;
    const bool m_escapes;
    std::vector<quint32> m_open;  // the arrays and objects not closed yet
    std::vector<quint32> m_keys;
    std::vector<quint32> m_lastKeys;  // of the object closed before
    bool m_lastRepeated = false;
};

bool hasUnicodeEscape(QByteArrayView json) {
    const char* p = json.data();
    const char* const end = p + json.size();
    while ((p = static_cast<const char*>(std::memchr(p, '\\', size_t(end - p))))) {
        if (end - p < 2) {
            return false;
        }
        if (p[1] == 'u') {
            return true;
        }
        p += 2;  // past the escaped character, which may be a backslash
    }
    return false;
}

// The buffers of the last document let go, for the next: a list reads its pages
// one after another, and memory written for the first time costs a page fault
// every 4 kB, more than reading into it. Kept up to a size.
struct Spare {
    QByteArray bytes;
    std::vector<Node> nodes;
};
thread_local Spare t_spare;
constexpr qsizetype kSpareLimit = 4 << 20;

const Node* next(const Node* node) {
    return node + node->size;
}

void write(rapidjson::Writer<rapidjson::StringBuffer>& out, const char* bytes, const Node* node) {
    const char* at = bytes + node->offset;
    switch (Type(node->type)) {
        case Type::String:
            out.String(at, node->length);
            break;
        case Type::Number:
            out.RawValue(at, node->length, rapidjson::kNumberType);
            break;
        case Type::True:
        case Type::False:
            out.Bool(Type(node->type) == Type::True);
            break;
        case Type::Array:
            out.StartArray();
            for (const Node* e = node + 1; e < next(node); e = next(e)) {
                write(out, bytes, e);
            }
            out.EndArray();
            break;
        case Type::Object:
            out.StartObject();
            for (const Node* key = node + 1; key < next(node); key = next(key + 1)) {
                if (!key->repeated) {
                    out.Key(bytes + key->offset, key->length);
                    write(out, bytes, key + 1);
                }
            }
            out.EndObject();
            break;
        case Type::Undefined:
        case Type::Null:
            out.Null();
            break;
    }
}

}  // namespace

std::shared_ptr<const Document> Document::read(const QByteArray& json) {
    QByteArrayView bytes(json);
    if (bytes.startsWith("\xEF\xBB\xBF")) {
        bytes = bytes.sliced(3);
    }
    // Nodes keep 32-bit offsets; the reader itself does not look at the encoding.
    if (bytes.size() >= std::numeric_limits<quint32>::max() || !bytes.isValidUtf8()) {
        return {};
    }
    // A document let go leaves its buffers for the next (see Spare).
    std::shared_ptr<Document> document(new Document, [](Document* done) {
        if (done->m_bytes.capacity() <= kSpareLimit &&
            done->m_bytes.capacity() >= t_spare.bytes.capacity()) {
            t_spare.bytes = std::move(done->m_bytes);
        }
        if (done->m_nodes.capacity() * sizeof(Node) <= size_t(kSpareLimit) * 4 &&
            done->m_nodes.capacity() >= t_spare.nodes.capacity()) {
            done->m_nodes.clear();
            t_spare.nodes = std::move(done->m_nodes);
        }
        delete done;
    });
    // Its own bytes, for the texts decoded in place, and then NULs: the reader
    // stops at the first, and its 16-byte reads stay inside the rest.
    const qsizetype size = bytes.size() + kPadding;
    if (t_spare.bytes.capacity() >= size) {
        document->m_bytes = std::move(t_spare.bytes);
        document->m_bytes.resize(size);
    } else {
        document->m_bytes = QByteArray(size, Qt::Uninitialized);
    }
    if (t_spare.nodes.capacity() > 0) {
        document->m_nodes = std::move(t_spare.nodes);
    }
    char* begin = document->m_bytes.data();
    std::memcpy(begin, bytes.data(), size_t(bytes.size()));
    std::memset(begin + bytes.size(), 0, kPadding);
    // Compact replies hold a value in 8 to 12 bytes: room for one in every 4, so
    // the nodes are never moved as they grow (pages not written to stay unmapped).
    document->m_nodes.reserve(size_t(bytes.size() / 4 + 16));
    Builder builder(begin, document->m_nodes, hasUnicodeEscape(bytes));
    rapidjson::InsituStringStream stream(begin);
    rapidjson::Reader reader;
    const rapidjson::ParseResult result =
        reader.Parse<rapidjson::kParseInsituFlag | rapidjson::kParseNumbersAsStringsFlag>(stream,
                                                                                          builder);
    // A NUL byte would end the stream early.
    if (result.IsError() || stream.Tell() != size_t(bytes.size()) ||
        !(document->root().isObject() || document->root().isArray())) {
        return {};
    }
    return document;
}

Value Document::root() const {
    return Value(this, m_nodes.data());
}

QString Document::textOf(const Node* node) const {
    const char* at = m_bytes.constData() + node->offset;
    switch (Type(node->type)) {
        case Type::String:
        case Type::Number: {
            // Its length, kind and first and last bytes tell values apart well
            // enough; the bytes themselves decide.
            quint64 head = 0;
            quint64 tail = 0;
            std::memcpy(&head, at, std::min<quint32>(node->length, 8));
            if (node->length > 8) {
                std::memcpy(&tail, at + node->length - 8, 8);
            }
            const quint64 hash = ((head * 0x9E3779B97F4A7C15ull) ^ (tail * 0xC2B2AE3D27D4EB4Full) ^
                                  (quint64(node->length) << 8 | node->type)) *
                                 0x9E3779B97F4A7C15ull;
            Shared& shared = m_shared[hash >> 58];
            const Node* before = shared.node;
            const bool again = before && before->type == node->type &&
                               before->length == node->length &&
                               sameBytes(m_bytes.constData() + before->offset, at, node->length);
            if (again && !shared.text.isNull()) {
                return shared.text;
            }
            QString text = Type(node->type) == Type::String ? QString::fromUtf8(at, node->length)
                                                            : numberText(at, node->length);
            // Kept from its second time on: a value met once (a name, an id) is
            // not worth the keeping.
            if (again) {
                shared.text = text;
            } else {
                shared = {node, QString()};
            }
            return text;
        }
        case Type::True:
            return QStringLiteral("true");
        case Type::False:
            return QStringLiteral("false");
        case Type::Array: {
            QString out(QLatin1Char('['));
            for (const Node* e = node + 1; e < next(node); e = next(e)) {
                if (e != node + 1) {
                    out += QLatin1String(", ");
                }
                out += textOf(e);
            }
            return out + QLatin1Char(']');
        }
        case Type::Object: {
            QString out(QLatin1Char('{'));
            bool first = true;
            for (const Node* key = node + 1; key < next(node); key = next(key + 1)) {
                if (key->repeated) {
                    continue;
                }
                if (!first) {
                    out += QLatin1String(", ");
                }
                first = false;
                out += QString::fromUtf8(m_bytes.constData() + key->offset, key->length);
                out += QLatin1String(": ");
                out += textOf(key + 1);
            }
            return out + QLatin1Char('}');
        }
        case Type::Undefined:
        case Type::Null:
            break;
    }
    return QStringLiteral("null");
}

Value Value::operator[](QByteArrayView key) const {
    if (!isObject()) {
        return {};
    }
    const char* bytes = m_document->m_bytes.constData();
    const Node* first = m_node + 1;
    const Node* end = next(m_node);
    const Node* start = m_next > m_node && m_next < end ? m_next : first;
    const auto find = [&](const Node* from, const Node* to) -> const Node* {
        for (const Node* k = from; k < to; k = next(k + 1)) {
            if (k->length == quint32(key.size()) && !k->repeated &&
                sameBytes(bytes + k->offset, key.data(), size_t(key.size()))) {
                return k;
            }
        }
        return nullptr;
    };
    const Node* found = find(start, end);
    if (!found && start != first) {
        found = find(first, start);
    }
    if (!found) {
        return {};
    }
    m_next = next(found + 1);
    return Value(m_document, found + 1);
}

QStringList Value::keys() const {
    QStringList keys;
    if (isObject()) {
        const char* bytes = m_document->m_bytes.constData();
        for (const Node* key = m_node + 1; key < next(m_node); key = next(key + 1)) {
            if (!key->repeated) {
                keys.append(QString::fromUtf8(bytes + key->offset, key->length));
            }
        }
    }
    return keys;
}

Value::Iterator Value::begin() const {
    return Iterator(m_document, isArray() ? m_node + 1 : nullptr);
}

Value::Iterator Value::end() const {
    return Iterator(m_document, isArray() ? next(m_node) : nullptr);
}

QString Value::text() const {
    return m_node ? m_document->textOf(m_node) : QStringLiteral("null");
}

std::optional<QString> Value::string() const {
    if (!isString()) {
        return std::nullopt;
    }
    return m_document->textOf(m_node);
}

QByteArray Value::json() const {
    if (!m_node) {
        return {};
    }
    rapidjson::StringBuffer buffer;
    rapidjson::Writer<rapidjson::StringBuffer> out(buffer);
    write(out, m_document->m_bytes.constData(), m_node);
    return QByteArray(buffer.GetString(), qsizetype(buffer.GetSize()));
}

std::optional<QString> asSent(const Value& object, QLatin1StringView key) {
    const Value value = object[key];
    if (value.isNull() || value.isUndefined()) {
        return std::nullopt;
    }
    return value.text();
}

}  // namespace JsonText
