#include "models/json_text.h"

#include <QStringDecoder>
#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <new>

namespace JsonText {

namespace {

using Node = Document::Node;
using Type = Value::Type;

// As deep as Qt's own reader goes.
constexpr size_t kMaxDepth = 1024;
// NULs after the bytes: the reader stops at the first, and its 8-byte reads
// stay inside the rest.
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
// ending its fraction but in ".0", at most 15 significant digits, and none of
// them below 1e-307. Any two such decimals stand for two doubles (15 digits is
// what a double of full precision keeps), so the shortest decimal of its double
// is itself ("12.75", "3.0"); only "-0.0" has a text of its own. Below the
// smallest such double (about 2.2e-308) doubles keep fewer digits, and a
// decimal written there may have a shorter text.
bool isOwnText(const char* number, size_t length) {
    const char* end = number + length;
    const char* point = static_cast<const char*>(std::memchr(number, '.', length));
    if (!point || hasExponent(point, size_t(end - point)) || end - point < 2 ||
        (end[-1] == '0' && end - point != 2)) {
        return false;
    }
    constexpr int kLeastFullExponent = -307;
    for (const char* p = number; p < end; ++p) {
        if (*p >= '1' && *p <= '9') {
            const int significant = int(end - p) - (p < point ? 1 : 0);
            const int exponent = p < point ? int(point - p) - 1 : -int(p - point);
            return significant <= 15 && exponent >= kLeastFullExponent;
        }
    }
    return true;
}

// Room for the text of a double written out in full: 309 digits before the
// point of the largest, 324 after it of the smallest, its sign.
constexpr int kNumberRoom = 400;

// The shortest decimal that reads back as `value`, written out in full
// ("1000.0", "0.000015"), at `out`; its length.
int putShortest(double value, char* out) {
    char scientific[40];
    const char* end = std::to_chars(scientific, scientific + sizeof scientific, value,
                                    std::chars_format::scientific)
                          .ptr;
    char* o = out;
    const char* p = scientific;
    if (*p == '-') {
        *o++ = *p++;
    }
    char digits[24];
    int count = 0;
    for (; p < end && *p != 'e'; ++p) {
        if (*p != '.') {
            digits[count++] = *p;
        }
    }
    // Read within the digits written: `scientific` holds no ending zero.
    int exponent = 0;
    if (p < end) {
        const char* e = p + 1;
        e += e < end && *e == '+' ? 1 : 0;
        std::from_chars(e, end, exponent);
    }
    if (exponent >= 0) {
        for (int i = 0; i <= exponent; ++i) {
            *o++ = i < count ? digits[i] : '0';
        }
        *o++ = '.';
        if (count > exponent + 1) {
            o = std::copy(digits + exponent + 1, digits + count, o);
        } else {
            *o++ = '0';
        }
    } else {
        *o++ = '0';
        *o++ = '.';
        o = std::fill_n(o, -exponent - 1, '0');
        o = std::copy(digits, digits + count, o);
    }
    return int(o - out);
}

// A number's text is its bytes as written (an integer, a decimal that is its
// own shortest form, one past a double's range), "0" (for "-0"), or written
// out anew from its double ("1000.0" for 1e3) at `out`, kNumberRoom long.
enum class NumberForm { AsWritten, Zero, Anew };
NumberForm numberForm(const char* number, quint32 length, char* out, int* size) {
    if (!std::memchr(number, '.', length) && !hasExponent(number, length)) {
        return length == 2 && number[0] == '-' && number[1] == '0' ? NumberForm::Zero
                                                                   : NumberForm::AsWritten;
    }
    if (isOwnText(number, length)) {
        return NumberForm::AsWritten;
    }
    bool ok = false;
    const double value = QByteArray::fromRawData(number, length).toDouble(&ok);
    if (!ok) {
        // Past the range of a double (1e400, 1e-400): as written.
        return NumberForm::AsWritten;
    }
    if (value == 0.0 && std::signbit(value)) {
        std::memcpy(out, "-0.0", 4);
        *size = 4;
    } else {
        *size = putShortest(value, out);
    }
    return NumberForm::Anew;
}

QString numberText(const char* number, quint32 length) {
    char anew[kNumberRoom];
    int size = 0;
    switch (numberForm(number, length, anew, &size)) {
        case NumberForm::AsWritten:
            break;
        case NumberForm::Zero:
            return QStringLiteral("0");
        case NumberForm::Anew:
            return QString::fromLatin1(anew, size);
    }
    return QString::fromLatin1(number, length);
}

QChar* putLatin1(QChar* out, const char* text, qsizetype length) {
    for (qsizetype i = 0; i < length; ++i) {
        *out++ = QLatin1Char(text[i]);
    }
    return out;
}

QChar* putNumber(QChar* out, const char* number, quint32 length) {
    char anew[kNumberRoom];
    int size = 0;
    switch (numberForm(number, length, anew, &size)) {
        case NumberForm::AsWritten:
            break;
        case NumberForm::Zero:
            return putLatin1(out, "0", 1);
        case NumberForm::Anew:
            return putLatin1(out, anew, size);
    }
    return putLatin1(out, number, length);
}

// The length of a number's text.
qsizetype numberLength(const char* number, quint32 length) {
    char anew[kNumberRoom];
    int size = 0;
    switch (numberForm(number, length, anew, &size)) {
        case NumberForm::AsWritten:
            break;
        case NumberForm::Zero:
            return 1;
        case NumberForm::Anew:
            return size;
    }
    return length;
}

// A text's characters, every one of them, a leading U+FEFF too (which
// QString::fromUtf8 would drop), written at `out`: at most one unit per byte,
// and room for one more is asked (QStringDecoder::requiredSpace).
QChar* putDecoded(QChar* out, const char* text, quint32 length) {
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless |
                                                     QStringDecoder::Flag::ConvertInitialBom);
    return decoder.appendToBuffer(out, QByteArrayView(text, length));
}

QString decoded(const char* text, quint32 length) {
    QString out(qsizetype(length) + 1, Qt::Uninitialized);
    out.resize(putDecoded(out.data(), text, length) - out.constData());
    return out;
}

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

bool isSpace(char c) {
    return c == ' ' || c == '\n' || c == '\r' || c == '\t';
}

// Whether any of 8 bytes ends a text's plain run: a quote, a backslash, or a
// control byte (which JSON allows only escaped).
bool endsRun(quint64 bytes) {
    constexpr quint64 ones = 0x0101010101010101ull;
    constexpr quint64 highs = 0x8080808080808080ull;
    const quint64 quote = bytes ^ (ones * '"');
    const quint64 backslash = bytes ^ (ones * '\\');
    return (((quote - ones) & ~quote) | ((backslash - ones) & ~backslash) |
            ((bytes - ones * 0x20) & ~bytes)) &
           highs;
}

int hexDigit(char c) {
    if (isDigit(c)) {
        return c - '0';
    }
    const char lower = char(c | 0x20);
    return lower >= 'a' && lower <= 'f' ? lower - 'a' + 10 : -1;
}

// The code unit of four hex digits, or -1.
int hex4(const char* at) {
    int unit = 0;
    for (int i = 0; i < 4; ++i) {
        const int digit = hexDigit(at[i]);
        if (digit < 0) {
            return -1;
        }
        unit = unit << 4 | digit;
    }
    return unit;
}

char* putUtf8(char* out, quint32 code) {
    if (code < 0x80) {
        *out++ = char(code);
    } else if (code < 0x800) {
        *out++ = char(0xC0 | code >> 6);
        *out++ = char(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        *out++ = char(0xE0 | code >> 12);
        *out++ = char(0x80 | (code >> 6 & 0x3F));
        *out++ = char(0x80 | (code & 0x3F));
    } else {
        *out++ = char(0xF0 | code >> 18);
        *out++ = char(0x80 | (code >> 12 & 0x3F));
        *out++ = char(0x80 | (code >> 6 & 0x3F));
        *out++ = char(0x80 | (code & 0x3F));
    }
    return out;
}

// Reads JSON (RFC 8259) into the document's nodes, in the order written: a
// text or a number points into the bytes (a text decoded in place, never
// longer than written), an array or an object is closed once its last value
// is in. The bytes are valid UTF-8 and end in kPadding NULs. Our own rather
// than RapidJSON 1.1.0's, whose SSE2 scan let raw 0x1A-0x1F through past a
// text's first bytes and which refused valid numbers past a double's range.
class Reader {
public:
    Reader(char* bytes, qsizetype size, std::vector<Node>& nodes)
        : m_bytes(bytes), m_at(bytes), m_end(bytes + size), m_nodes(nodes) {}

    bool read() {
        skipSpace();
        if (*m_at != '{' && *m_at != '[') {
            return false;
        }
        for (;;) {
            if (!value()) {
                return false;
            }
            // Past a value: close what ends after it, up to the next value.
            for (;;) {
                skipSpace();
                if (m_open.empty()) {
                    return m_at == m_end;
                }
                Open& open = m_open.back();
                ++open.count;
                const bool object = m_nodes[open.node].type == quint8(Type::Object);
                if (*m_at == ',') {
                    ++m_at;
                    skipSpace();
                    if (object && !key()) {
                        return false;
                    }
                    break;
                }
                if (*m_at != (object ? '}' : ']')) {
                    return false;
                }
                ++m_at;
                close();
            }
        }
    }

private:
    struct Open {
        quint32 node;
        quint32 count;  // values in so far
    };

    void skipSpace() {
        while (isSpace(*m_at)) {
            ++m_at;
        }
    }

    // One value; an array or an object only as far as its first value.
    bool value() {
        for (;;) {
            switch (*m_at) {
                case '{':
                case '[': {
                    const bool object = *m_at == '{';
                    if (!open(object ? Type::Object : Type::Array)) {
                        return false;
                    }
                    ++m_at;
                    skipSpace();
                    if (*m_at == (object ? '}' : ']')) {
                        ++m_at;
                        close();
                        return true;
                    }
                    if (object && !key()) {
                        return false;
                    }
                    continue;
                }
                case '"':
                    return text();
                case 't':
                    return literal("true", 4, Type::True);
                case 'f':
                    return literal("false", 5, Type::False);
                case 'n':
                    return literal("null", 4, Type::Null);
                default:
                    return number();
            }
        }
    }

    // A member's key and its colon, up to its value.
    bool key() {
        if (*m_at != '"' || !text()) {
            return false;
        }
        skipSpace();
        if (*m_at != ':') {
            return false;
        }
        ++m_at;
        skipSpace();
        return true;
    }

    bool literal(const char* word, size_t length, Type type) {
        if (std::memcmp(m_at, word, length) != 0) {
            return false;
        }
        m_at += length;
        leaf(type, m_bytes, 0);
        return true;
    }

    bool number() {
        char* const start = m_at;
        const char* p = m_at;
        if (*p == '-') {
            ++p;
        }
        if (*p == '0') {
            ++p;
        } else if (*p >= '1' && *p <= '9') {
            while (isDigit(*++p)) {
            }
        } else {
            return false;
        }
        if (*p == '.') {
            if (!isDigit(*++p)) {
                return false;
            }
            while (isDigit(*++p)) {
            }
        }
        if ((*p | 0x20) == 'e') {
            ++p;
            if (*p == '+' || *p == '-') {
                ++p;
            }
            if (!isDigit(*p)) {
                return false;
            }
            while (isDigit(*++p)) {
            }
        }
        m_at = start + (p - start);
        leaf(Type::Number, start, size_t(p - start));
        return true;
    }

    // A text, its escapes decoded in place: from the first escape on, the
    // characters move back to `out`.
    bool text() {
        char* const start = ++m_at;
        char* out = nullptr;
        for (;;) {
            for (;;) {
                quint64 eight;
                std::memcpy(&eight, m_at, 8);
                if (endsRun(eight)) {
                    break;
                }
                if (out) {
                    std::memmove(out, m_at, 8);
                    out += 8;
                }
                m_at += 8;
            }
            const uchar c = uchar(*m_at);
            if (c == '"') {
                char* const end = out ? out : m_at;
                ++m_at;
                leaf(Type::String, start, size_t(end - start));
                return true;
            }
            if (c < 0x20) {  // a raw control byte, or the end of the bytes
                return false;
            }
            if (c == '\\') {
                if (!out) {
                    out = m_at;
                }
                if (!escape(out)) {
                    return false;
                }
                continue;
            }
            if (out) {
                *out++ = char(c);
            }
            ++m_at;
        }
    }

    bool escape(char*& out) {
        const char c = m_at[1];
        const char* plain = std::strchr("\"\\/bfnrt", c);
        if (c != '\0' && plain) {
            static const char kPlain[] = "\"\\/\b\f\n\r\t";
            *out++ = kPlain[plain - "\"\\/bfnrt"];
            m_at += 2;
            return true;
        }
        if (c != 'u') {
            return false;
        }
        int code = hex4(m_at + 2);
        if (code < 0) {
            return false;
        }
        m_at += 6;
        // A half of a surrogate pair alone is no character.
        if (code >= 0xDC00 && code <= 0xDFFF) {
            return false;
        }
        if (code >= 0xD800 && code <= 0xDBFF) {
            const int low = m_at[0] == '\\' && m_at[1] == 'u' ? hex4(m_at + 2) : -1;
            if (low < 0xDC00 || low > 0xDFFF) {
                return false;
            }
            m_at += 6;
            code = 0x10000 + ((code - 0xD800) << 10) + (low - 0xDC00);
        }
        out = putUtf8(out, quint32(code));
        return true;
    }

    void leaf(Type type, const char* at, size_t length) {
        m_nodes.push_back({quint32(at - m_bytes), quint32(length), 1, quint8(type), false});
    }
    bool open(Type type) {
        if (m_open.size() == kMaxDepth) {
            return false;
        }
        m_open.push_back({quint32(m_nodes.size()), 0});
        m_nodes.push_back({0, 0, 0, quint8(type), false});
        return true;
    }
    void close() {
        const Open open = m_open.back();
        m_open.pop_back();
        Node& node = m_nodes[open.node];
        node.length = open.count;
        node.size = quint32(m_nodes.size()) - open.node;
        if (node.type == quint8(Type::Object)) {
            markRepeatedKeys(open.node);
        }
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

    char* const m_bytes;
    char* m_at;
    const char* const m_end;
    std::vector<Node>& m_nodes;
    std::vector<Open> m_open;  // the arrays and objects not closed yet
    std::vector<quint32> m_keys;
    std::vector<quint32> m_lastKeys;  // of the object closed before
    bool m_lastRepeated = false;
};

// The buffers of the last document let go, for the next: a list reads its pages
// one after another, and memory written for the first time costs a page fault
// every 4 kB, more than reading into it. Kept up to a size.
struct Spare {
    QByteArray bytes;
    std::vector<Node> nodes;
};
thread_local Spare t_spare;
constexpr qsizetype kSpareLimit = 4 << 20;
// Nodes made room for before reading at most: as many as a spare keeps.
constexpr size_t kNodesReserved = size_t(kSpareLimit) * 4 / sizeof(Node);

const Node* next(const Node* node) {
    return node + node->size;
}

// A text as JSON writes it: quotes, backslashes and control characters escaped,
// the rest as it is.
void writeText(QByteArray& out, const char* text, quint32 length) {
    static const char kHex[] = "0123456789ABCDEF";
    out += '"';
    const char* run = text;
    const char* const end = text + length;
    for (const char* p = text; p < end; ++p) {
        const uchar c = uchar(*p);
        if (c >= 0x20 && c != '"' && c != '\\') {
            continue;
        }
        out.append(run, p - run);
        run = p + 1;
        switch (c) {
            case '"':
                out += "\\\"";
                break;
            case '\\':
                out += "\\\\";
                break;
            case '\b':
                out += "\\b";
                break;
            case '\f':
                out += "\\f";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\r':
                out += "\\r";
                break;
            case '\t':
                out += "\\t";
                break;
            default: {
                const char escaped[] = {'\\', 'u', '0', '0', kHex[c >> 4], kHex[c & 0xF]};
                out.append(escaped, sizeof escaped);
            }
        }
    }
    out.append(run, end - run);
    out += '"';
}

void write(QByteArray& out, const char* bytes, const Node* node) {
    const char* at = bytes + node->offset;
    switch (Type(node->type)) {
        case Type::String:
            writeText(out, at, node->length);
            break;
        case Type::Number:
            out.append(at, node->length);
            break;
        case Type::True:
            out += "true";
            break;
        case Type::False:
            out += "false";
            break;
        case Type::Array:
            out += '[';
            for (const Node* e = node + 1; e < next(node); e = next(e)) {
                if (e != node + 1) {
                    out += ',';
                }
                write(out, bytes, e);
            }
            out += ']';
            break;
        case Type::Object: {
            out += '{';
            bool first = true;
            for (const Node* key = node + 1; key < next(node); key = next(key + 1)) {
                if (key->repeated) {
                    continue;
                }
                if (!first) {
                    out += ',';
                }
                first = false;
                writeText(out, bytes + key->offset, key->length);
                out += ':';
                write(out, bytes, key + 1);
            }
            out += '}';
            break;
        }
        case Type::Undefined:
        case Type::Null:
            out += "null";
            break;
    }
}

}  // namespace

std::shared_ptr<const Document> Document::read(const QByteArray& json) {
    QByteArrayView bytes(json);
    if (bytes.startsWith("\xEF\xBB\xBF")) {
        bytes = bytes.sliced(3);
    }
    // Nodes keep 32-bit offsets. No bytes (an empty body) are no JSON.
    if (bytes.isEmpty() || bytes.size() >= std::numeric_limits<quint32>::max() ||
        !bytes.isValidUtf8()) {
        return {};
    }
    // A reply the memory cannot hold is no document, like any other it cannot
    // read: the failure stays here rather than end the program.
    try {
        return readValid(bytes);
    } catch (const std::bad_alloc&) {
        return {};
    }
}

std::shared_ptr<const Document> Document::readValid(QByteArrayView bytes) {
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
    // Its own bytes, for the texts decoded in place, and then NULs.
    // Pages of one list differ by a few bytes: new buffers get room for a
    // somewhat larger next one.
    const qsizetype size = bytes.size() + kPadding;
    if (t_spare.bytes.capacity() >= size) {
        document->m_bytes = std::move(t_spare.bytes);
    } else {
        document->m_bytes.reserve(size + size / 8);
    }
    document->m_bytes.resize(size);
    if (t_spare.nodes.capacity() > 0) {
        document->m_nodes = std::move(t_spare.nodes);
    }
    char* begin = document->m_bytes.data();
    std::memcpy(begin, bytes.data(), size_t(bytes.size()));
    std::memset(begin + bytes.size(), 0, kPadding);
    // Compact replies hold a value in 8 to 12 bytes: room for one in every 4, so
    // a page's nodes are never moved as they grow (pages not written to stay
    // unmapped). Past a few megabytes they grow as values come: room for the
    // worst case would be several times the reply (a long text's 256 MB asked
    // for more than a gigabyte).
    const size_t nodes = std::min(size_t(bytes.size() / 4 + 16), kNodesReserved);
    if (document->m_nodes.capacity() < nodes) {
        document->m_nodes.reserve(nodes + nodes / 8);
    }
    if (!Reader(begin, bytes.size(), document->m_nodes).read()) {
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
            QString text;
            if (m_pageTexts) {
                text = Type(node->type) == Type::String
                           ? m_pageTexts->make(
                                 qsizetype(node->length) + 1,
                                 [&](QChar* out) { return putDecoded(out, at, node->length); })
                           : m_pageTexts->make(numberLength(at, node->length), [&](QChar* out) {
                                 return putNumber(out, at, node->length);
                             });
            } else {
                text = Type(node->type) == Type::String ? decoded(at, node->length)
                                                        : numberText(at, node->length);
            }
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
        case Type::Array:
        case Type::Object: {
            // One buffer, as large as the text can be, written in place: a large
            // value's text costs its own size once.
            QString out(textBound(node) + 1, Qt::Uninitialized);
            out.resize(putText(out.data(), node) - out.constData());
            return out;
        }
        case Type::Undefined:
        case Type::Null:
            break;
    }
    return QStringLiteral("null");
}

// The UTF-16 units a value's text takes at most: a text's bytes never decode to
// more units than bytes.
qsizetype Document::textBound(const Node* node) const {
    switch (Type(node->type)) {
        case Type::String:
            return node->length;
        case Type::Number:
            return numberLength(m_bytes.constData() + node->offset, node->length);
        case Type::True:
            return 4;
        case Type::False:
            return 5;
        case Type::Array: {
            qsizetype units = 2;
            for (const Node* e = node + 1; e < next(node); e = next(e)) {
                units += 2 + textBound(e);
            }
            return units;
        }
        case Type::Object: {
            qsizetype units = 2;
            for (const Node* key = node + 1; key < next(node); key = next(key + 1)) {
                if (!key->repeated) {
                    units += 4 + key->length + textBound(key + 1);
                }
            }
            return units;
        }
        case Type::Undefined:
        case Type::Null:
            break;
    }
    return 4;
}

// Written in place, into room of textBound(): nested values cost their size,
// not their size times their depth.
QChar* Document::putText(QChar* out, const Node* node) const {
    const char* at = m_bytes.constData() + node->offset;
    switch (Type(node->type)) {
        case Type::String:
            return putDecoded(out, at, node->length);
        case Type::Number:
            return putNumber(out, at, node->length);
        case Type::True:
            return putLatin1(out, "true", 4);
        case Type::False:
            return putLatin1(out, "false", 5);
        case Type::Array:
            *out++ = u'[';
            for (const Node* e = node + 1; e < next(node); e = next(e)) {
                if (e != node + 1) {
                    out = putLatin1(out, ", ", 2);
                }
                out = putText(out, e);
            }
            *out++ = u']';
            return out;
        case Type::Object: {
            *out++ = u'{';
            bool first = true;
            for (const Node* key = node + 1; key < next(node); key = next(key + 1)) {
                if (key->repeated) {
                    continue;
                }
                if (!first) {
                    out = putLatin1(out, ", ", 2);
                }
                first = false;
                out = putDecoded(out, m_bytes.constData() + key->offset, key->length);
                out = putLatin1(out, ": ", 2);
                out = putText(out, key + 1);
            }
            *out++ = u'}';
            return out;
        }
        case Type::Undefined:
        case Type::Null:
            break;
    }
    return putLatin1(out, "null", 4);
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
                keys.append(decoded(bytes + key->offset, key->length));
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

void Value::readsPage() const {
    if (m_document && !m_document->m_pageTexts) {
        m_document->m_pageTexts = std::make_unique<PageMemory::Texts>();
    }
}

QString Value::kept(const QString& text) const {
    if (!m_document || !m_document->m_pageTexts) {
        return text;
    }
    QString& last = m_document->m_lastKept;
    if (last != text) {
        last = m_document->m_pageTexts->make(text.size(), [&](QChar* out) {
            std::memcpy(out, text.constData(), std::size_t(text.size()) * sizeof(QChar));
            return out + text.size();
        });
    }
    return last;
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
    QByteArray out;
    write(out, m_document->m_bytes.constData(), m_node);
    return out;
}

std::optional<QString> asSent(const Value& object, QLatin1StringView key) {
    const Value value = object[key];
    if (value.isNull() || value.isUndefined()) {
        return std::nullopt;
    }
    return value.text();
}

}  // namespace JsonText
