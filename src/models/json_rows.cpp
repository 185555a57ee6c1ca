/*
 * Reads a server reply of the shape {..., "data": [rows]} or {..., "data": {..., "data": [rows]}}
 * without building Qt JSON objects, keeping only byte offsets into the raw reply. Reading::read
 * runs Reader::reply once over the whole reply to check it and to record each row's start offset,
 * along with the top-level and page members as Fields. Any unexpected shape makes it return
 * nothing, so the caller falls back to Qt's parser. A Row later re-reads its own fields from its
 * start offset, and values become QJsonValue or QString only when asked for. Row::find and
 * Row::textOf share per-lookup Slots held in the Table, so rows asked for the same keys in the
 * same order reuse the remembered index and the decoded text.
 */
#include "models/json_rows.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <cstdint>
#include <cstring>

#include "models/json_text.h"

namespace JsonRows {

namespace {

// Compares a field's key bytes, read in place at base + f.key, with a wanted key. Lengths are
// compared first, so memcmp never reads past either key.
bool sameKey(const char* base, const Field& f, QLatin1StringView key) {
    return f.keyLength == key.size() &&
           std::memcmp(base + f.key, key.data(), size_t(key.size())) == 0;
}

// Compares two fields of the same reply by their key bytes; this is how repeated keys are found.
bool sameKey(const char* base, const Field& a, const Field& b) {
    return a.keyLength == b.keyLength &&
           std::memcmp(base + a.key, base + b.key, size_t(a.keyLength)) == 0;
}

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

int hexValue(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// Deeper than this, the reply is left to the usual reading (and Qt's own limit).
constexpr int kMaxDepth = 64;

// Whether any of 8 bytes needs a closer look in a text: a control character, a
// byte past ASCII, a quote or a backslash.
bool special8(const char* p) {
    // memcpy reads the 8 bytes from any alignment.
    std::uint64_t x;
    std::memcpy(&x, p, sizeof x);
    constexpr std::uint64_t ones = 0x0101010101010101ULL;
    constexpr std::uint64_t highs = 0x8080808080808080ULL;
    // zeroByte is nonzero when some byte of v is zero. XOR with the quote or the backslash
    // repeated eight times turns those bytes into zero, so they get flagged. x & highs flags bytes
    // of 0x80 and above, and below20 flags bytes under 0x20.
    const auto zeroByte = [](std::uint64_t v) { return (v - ones) & ~v & highs; };
    const std::uint64_t below20 = (x - ones * 0x20) & ~x & highs;
    return ((x & highs) | below20 | zeroByte(x ^ (ones * '"')) | zeroByte(x ^ (ones * '\\'))) != 0;
}

}  // namespace

// A strict reader of the shapes it answers for. Every `false` means "not read
// here": the reply is then read the usual way, which also reports JSON that is
// not well formed. What it accepts, Qt's parser accepts and reads alike.
class Reader {
public:
    Reader(const char* begin, const char* end) : base(begin), p(begin), end(end) {}
    // Starts at an offset inside the reply, as Row does to re-read one row. base stays the reply's
    // start, so new offsets match the stored ones.
    Reader(const char* begin, const char* at, const char* end) : base(begin), p(at), end(end) {}

    // Reads the outer object. Each member other than data is checked and kept as a Field in
    // m_members. data must appear exactly once, either as an array of rows or as a page object.
    bool reply(Table& t) {
        bool sawData = false;
        space();
        if (!take('{'))
            return false;
        space();
        for (;;) {
            Field m{};
            if (!key(&m))
                return false;
            space();
            if (!take(':'))
                return false;
            space();
            const QLatin1StringView name(base + m.key, m.keyLength);
            if (name == QLatin1StringView("data")) {
                // A second data member, or input ending right after the colon, is refused rather
                // than one being chosen.
                if (sawData || p >= end)
                    return false;
                if (*p == '[') {
                    if (!rows(t))
                        return false;
                } else if (*p == '{') {
                    if (!page(t))
                        return false;
                } else {
                    return false;
                }
                sawData = true;
            } else {
                // Scans the members kept so far for a repeat of this key; a repeated data key is
                // caught by sawData instead.
                for (const Field& f : t.m_members) {
                    if (sameKey(base, f, m))
                        return false;  // which of two equal keys counts is Qt's to say
                }
                // Depth 1 is the outer object; nesting under a member counts on from here against
                // kMaxDepth.
                if (!value(&m, 1))
                    return false;
                t.m_members.push_back(m);
            }
            space();
            // After a comma, key() requires a quote, so a trailing comma before '}' is refused.
            if (take(','))
                space();
            else if (take('}'))
                break;
            else
                return false;
        }
        space();
        // Anything after the closing brace other than spaces fails here, e.g. {"data":[]} x.
        return p == end && sawData;
    }

    // One row object of plain values at p, its fields into `fields`.
    template <typename Fields>
    bool rowFields(Fields& fields) {
        // Reads one flat object, appending its fields in the order written. A nested array or
        // object in a row makes plain() fail, and the whole reply falls back.
        if (!take('{'))
            return false;
        space();
        // The empty object {} is read as a row with no fields.
        if (take('}'))
            return true;
        for (;;) {
            Field f{};
            if (!key(&f))
                return false;
            space();
            if (!take(':'))
                return false;
            space();
            if (!plain(&f))
                return false;
            fields.push_back(f);
            space();
            if (take(','))
                space();
            else
                return take('}');
        }
    }

private:
    // Start of the reply; every Field offset is counted from here.
    const char* const base;
    const char* p;
    const char* const end;
    std::vector<Field> m_row;      // the fields of the row being read
    std::vector<Field> m_lastRow;  // of the row before, whose keys are known to differ

    // Skips only the four JSON whitespace bytes.
    void space() {
        while (p < end && (*p == ' ' || *p == '\t' || *p == '\n' || *p == '\r')) ++p;
    }
    bool take(char c) {
        if (p < end && *p == c) {
            ++p;
            return true;
        }
        return false;
    }

    // A key of printable ASCII without escapes, as records name them.
    bool key(Field* f) {
        if (!take('"'))
            return false;
        // The first quote ends the key. Escapes are refused below, so an escaped quote cannot hide
        // the real end.
        const void* quote = std::memchr(p, '"', size_t(end - p));
        if (!quote)
            return false;
        const char* q = static_cast<const char*>(quote);
        // Keys longer than 65535 bytes are refused, since keyLength is 16 bits.
        if (q - p > 0xFFFF)
            return false;
        for (const char* c = p; c < q; ++c) {
            const auto u = static_cast<unsigned char>(*c);
            if (u < 0x20 || u >= 0x80 || u == '\\')
                return false;
        }
        // Offsets fit in 32 bits because Reading::read refuses replies longer than 0xFFFFFFFF
        // bytes.
        f->key = quint32(p - base);
        f->keyLength = quint16(q - p);
        p = q + 1;
        return true;
    }

    // One character of UTF-8 at p, well formed and no noncharacter.
    bool utf8() {
        const auto b0 = static_cast<unsigned char>(*p);
        int more;
        char32_t c;
        // Lead bytes below 0xC2 are ASCII, continuation bytes or overlong two-byte leads. Leads
        // above 0xF4 would go past U+10FFFF.
        if (b0 < 0xC2) {
            return false;
        } else if (b0 < 0xE0) {
            more = 1;
            c = b0 & 0x1F;
        } else if (b0 < 0xF0) {
            more = 2;
            c = b0 & 0x0F;
        } else if (b0 < 0xF5) {
            more = 3;
            c = b0 & 0x07;
        } else {
            return false;
        }
        // The lead byte and `more` continuation bytes must all lie before end, so end - p must
        // exceed more.
        if (end - p <= more)
            return false;
        for (int i = 1; i <= more; ++i) {
            const auto b = static_cast<unsigned char>(p[i]);
            if ((b & 0xC0) != 0x80)
                return false;
            c = (c << 6) | (b & 0x3F);
        }
        // least[more] is the smallest code point each length may carry. For example, E0 80 80
        // decodes to 0, below 0x800, and is refused as overlong.
        static constexpr char32_t least[] = {0, 0x80, 0x800, 0x10000};
        if (c < least[more] || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF))
            return false;
        // Noncharacters: whether Qt takes them is Qt's to say.
        if ((c >= 0xFDD0 && c <= 0xFDEF) || (c & 0xFFFE) == 0xFFFE)
            return false;
        p += more + 1;
        return true;
    }

    // One escape at p (a backslash) of the kinds JSON names.
    bool escape() {
        // Needs the backslash and at least one byte after it.
        if (end - p < 2)
            return false;
        switch (p[1]) {
            case '"':
            case '\\':
            case '/':
            case 'b':
            case 'f':
            case 'n':
            case 'r':
            case 't':
                p += 2;
                return true;
            case 'u':
                if (end - p < 6)
                    return false;
                for (int i = 2; i < 6; ++i) {
                    if (hexValue(p[i]) < 0)
                        return false;
                }
                p += 6;
                return true;
            default:
                return false;
        }
    }

    // A text value: p after the text, its characters in f.
    bool text(Field* f) {
        if (!take('"'))
            return false;
        // s marks the first byte after the opening quote, so the stored value excludes both
        // quotes.
        const char* s = p;
        bool plain = true;
        for (;;) {
            while (end - p >= 8 && !special8(p)) p += 8;
            if (p >= end)
                return false;
            const auto c = static_cast<unsigned char>(*p);
            if (c == '"')
                break;
            if (c == '\\') {
                plain = false;
                if (!escape())
                    return false;
            } else if (c >= 0x80) {
                plain = false;
                if (!utf8())
                    return false;
            } else if (c < 0x20) {
                return false;  // whether Qt takes a raw control character is its own affair
            } else {
                ++p;
            }
        }
        f->value = quint32(s - base);
        f->valueLength = quint32(p - s);
        // Text means the value is plain ASCII with no escapes, so its bytes can be taken as
        // Latin-1 directly. EscapedText needs decoded().
        f->kind = plain ? Kind::Text : Kind::EscapedText;
        ++p;
        return true;
    }

    bool literal(const char* word, Kind kind, Field* f) {
        const size_t n = std::strlen(word);
        // Only the word's own bytes are checked. Trailing bytes, as in "nullx", fail later at the
        // caller's ',' or '}' check.
        if (size_t(end - p) < n || std::memcmp(p, word, n) != 0)
            return false;
        f->value = quint32(p - base);
        f->valueLength = quint32(n);
        f->kind = kind;
        p += n;
        return true;
    }

    // A number as JSON writes it: -?(0|[1-9]\d*)(\.\d+)?([eE][+-]?\d+)?
    // "-0" is only taken outside rows, where nothing reads its text.
    bool number(Field* f, bool inRow) {
        const char* s = p;
        take('-');
        const char* digits = p;
        // A leading 0 stands alone: for "012" the 0 is read and reading stops at 1, which the
        // caller then refuses.
        if (take('0')) {
        } else if (p < end && isDigit(*p)) {
            while (p < end && isDigit(*p)) ++p;
        } else {
            return false;
        }
        // whole marks the end of the integer digits, so whole - digits is their count.
        const char* whole = p;
        bool decimal = false;
        if (take('.')) {
            decimal = true;
            const char* fraction = p;
            while (p < end && isDigit(*p)) ++p;
            if (p == fraction)
                return false;
        }
        if (p < end && (*p == 'e' || *p == 'E')) {
            decimal = true;
            ++p;
            if (p < end && (*p == '+' || *p == '-'))
                ++p;
            const char* exponent = p;
            while (p < end && isDigit(*p)) ++p;
            if (p == exponent)
                return false;
        }
        f->value = quint32(s - base);
        f->valueLength = quint32(p - s);
        // A number with a fraction or an exponent goes to JsonText::readDecimal. The Large and
        // Unreadable outcomes are refused, so Qt reads those replies.
        if (decimal) {
            const JsonText::DecimalReading reading = JsonText::readDecimal(s, p);
            switch (reading.kept) {
                case JsonText::DecimalReading::Kept::Text:
                    f->kind = Kind::WholeDecimal;
                    return true;
                case JsonText::DecimalReading::Kept::Double:
                    f->kind = Kind::Decimal;
                    return true;
                case JsonText::DecimalReading::Kept::Large:
                case JsonText::DecimalReading::Kept::Unreadable:
                    return false;
            }
            return false;
        }
        if (inRow && s != digits && whole - digits == 1 && *digits == '0')
            return false;  // "-0": Qt keeps 0, whose text is "0"
        // Up to 18 digits always fits in a signed 64-bit integer. Longer numbers are tried with
        // toLongLong; e.g. "9223372036854775808" fails and is kept as LongInteger text.
        if (whole - digits <= 18) {
            f->kind = Kind::Integer;
        } else {
            bool ok = false;
            (void)QByteArray::fromRawData(s, p - s).toLongLong(&ok);
            f->kind = ok ? Kind::Integer : Kind::LongInteger;
        }
        return true;
    }

    // A value that is no array and no object.
    bool plain(Field* f, bool inRow = true) {
        if (p >= end)
            return false;
        // The first byte picks the form. Anything else, including '-' and digits, goes to
        // number(), which refuses whatever is not a number.
        switch (*p) {
            case '"':
                return text(f);
            case 't':
                return literal("true", Kind::True, f);
            case 'f':
                return literal("false", Kind::False, f);
            case 'n':
                return literal("null", Kind::Null, f);
            default:
                return number(f, inRow);
        }
    }

    // Any value; an array or an object is checked and kept as its bytes.
    bool value(Field* f, int depth) {
        // Nested values are only checked here. Qt parses their bytes later, in valueAt, and only
        // if they are asked for.
        if (p < end && (*p == '{' || *p == '[')) {
            const char* s = p;
            if (!skip(depth + 1))
                return false;
            f->value = quint32(s - base);
            f->valueLength = quint32(p - s);
            f->kind = Kind::Nested;
            return true;
        }
        return plain(f, false);
    }

    // An array or an object at p, checked to be well formed.
    bool skip(int depth) {
        // Depth grows by one for each level of nesting; beyond kMaxDepth the reply is left to Qt.
        if (depth > kMaxDepth)
            return false;
        const bool object = *p == '{';
        const char close = object ? '}' : ']';
        ++p;
        space();
        if (take(close))
            return true;
        for (;;) {
            Field f{};
            if (object) {
                // Object keys inside nested values go through text(), so unlike row keys they may
                // carry escapes and any UTF-8.
                if (!text(&f))
                    return false;
                space();
                if (!take(':'))
                    return false;
                space();
            }
            if (!value(&f, depth))
                return false;
            space();
            if (take(','))
                space();
            else
                return take(close);
        }
    }

    bool rows(Table& t) {
        // Called with p at '['. Each row's start offset is recorded before the row is read, so
        // that Row can re-read it later.
        ++p;  // '['
        space();
        if (take(']'))
            return true;
        for (;;) {
            t.m_rowStarts.push_back(quint32(p - base));
            if (!row())
                return false;
            space();
            if (take(','))
                space();
            else
                return take(']');
        }
    }

    bool row() {
        m_row.clear();
        if (!rowFields(m_row))
            return false;
        // A row with the keys of the row before, in the same order, has no repeat.
        const size_t count = m_row.size();
        // When a row's keys match the row before, one by one and in the same order, the pairwise
        // check below is skipped, because that row already passed it.
        bool asBefore = count == m_lastRow.size();
        for (size_t i = 0; asBefore && i < count; ++i) {
            asBefore = sameKey(base, m_row[i], m_lastRow[i]);
        }
        if (!asBefore) {
            for (size_t i = 1; i < count; ++i) {
                for (size_t j = 0; j < i; ++j) {
                    if (sameKey(base, m_row[i], m_row[j]))
                        return false;  // which of two equal keys counts is Qt's to say
                }
            }
        }
        // Swapping keeps both vectors' storage, so the next row's clear() and reading reuse the
        // memory.
        std::swap(m_row, m_lastRow);
        return true;
    }

    bool page(Table& t) {
        ++p;  // '{'
        space();
        bool sawRows = false;
        // An empty page object is refused, since it has no rows.
        if (take('}'))
            return false;
        for (;;) {
            Field m{};
            if (!key(&m))
                return false;
            space();
            if (!take(':'))
                return false;
            space();
            // Inside the page, data must be an array of rows, and it may appear only once.
            if (QLatin1StringView(base + m.key, m.keyLength) == QLatin1StringView("data")) {
                if (sawRows || p >= end || *p != '[' || !rows(t))
                    return false;
                sawRows = true;
            } else {
                for (const Field& f : t.m_pageMembers) {
                    if (sameKey(base, f, m))
                        return false;
                }
                // Depth 2, since page members sit one level below the reply.
                if (!value(&m, 2))
                    return false;
                t.m_pageMembers.push_back(m);
            }
            space();
            if (take(','))
                space();
            else if (take('}'))
                break;
            else
                return false;
        }
        // m_page is set even when the page had no data, but false is then returned and Reading
        // drops the table.
        t.m_page = true;
        return sawRows;
    }
};

namespace {

// Turns an EscapedText value back into characters. It runs only on bytes text() accepted, so every
// backslash is followed by a valid escape.
QString decoded(const char* s, const char* e) {
    QString out;
    out.reserve(e - s);
    while (s < e) {
        const char* run = s;
        while (s < e && *s != '\\') ++s;
        if (s > run) {
            out += QString::fromUtf8(run, s - run);
        }
        if (s == e) {
            break;
        }
        switch (s[1]) {
            case 'b':
                out += QChar(0x08);
                break;
            case 'f':
                out += QChar(0x0C);
                break;
            case 'n':
                out += QChar(0x0A);
                break;
            case 'r':
                out += QChar(0x0D);
                break;
            case 't':
                out += QChar(0x09);
                break;
            case 'u': {
                char16_t unit = 0;
                for (int i = 2; i < 6; ++i) {
                    unit = char16_t(unit * 16 + hexValue(s[i]));
                }
                out += QChar(unit);  // a lone surrogate stays, as in Qt's reading
                s += 6;
                continue;
            }
            default:  // '"', '\\', '/'
                out += QLatin1Char(s[1]);
                break;
        }
        s += 2;
    }
    return out;
}

double doubleOf(const char* value, quint32 length) {
    return QByteArray::fromRawData(value, length).toDouble();
}

// Declared ahead because valueAt and textAt call each other for Nested values.
QString textAt(const char* base, const Field& f);

// Text-like kinds come back as strings, so LongInteger and WholeDecimal are given as text, not as
// numbers.
QJsonValue valueAt(const char* base, const Field& f) {
    const char* value = base + f.value;
    switch (f.kind) {
        case Kind::Text:
        case Kind::EscapedText:
        case Kind::LongInteger:
        case Kind::WholeDecimal:
            return textAt(base, f);
        case Kind::Integer:
            return QByteArray::fromRawData(value, f.valueLength).toLongLong();
        case Kind::Decimal:
            return doubleOf(value, f.valueLength);
        case Kind::True:
            return true;
        case Kind::False:
            return false;
        case Kind::Null:
            return QJsonValue::Null;
        case Kind::Nested:
            break;
    }
    // Wrapped in an array, the nested bytes come back as its first element, whether they are an
    // object or an array.
    const QByteArray wrapped = '[' + QByteArray(value, f.valueLength) + ']';
    return JsonText::parseDocument(wrapped).array().at(0);
}

// Integer kinds are returned as written, since number() accepted only ASCII digits and a minus.
// Decimals are read as a double and printed by JsonText::decimalText.
QString textAt(const char* base, const Field& f) {
    const char* value = base + f.value;
    switch (f.kind) {
        case Kind::Text:
        case Kind::Integer:
        case Kind::LongInteger:
            return QString::fromLatin1(value, f.valueLength);
        case Kind::EscapedText:
            return decoded(value, value + f.valueLength);
        case Kind::WholeDecimal:
        case Kind::Decimal:
            return JsonText::decimalText(doubleOf(value, f.valueLength));
        case Kind::True:
            return QStringLiteral("true");
        case Kind::False:
            return QStringLiteral("false");
        // Null falls through to the text "null".
        case Kind::Null:
            break;
        case Kind::Nested:
            return JsonText::valueText(valueAt(base, f));
    }
    return QStringLiteral("null");
}

}  // namespace

// The kinds valueAt gives as strings. Reading uses this to keep message only when it is text, and
// textValue uses it the same way.
bool isText(Kind kind) {
    switch (kind) {
        case Kind::Text:
        case Kind::EscapedText:
        case Kind::LongInteger:
        case Kind::WholeDecimal:
            return true;
        default:
            return false;
    }
}

QJsonValue Table::valueOf(const Field& field) const {
    return valueAt(m_raw.constData(), field);
}

QString Table::textOf(const Field& field) const {
    return textAt(m_raw.constData(), field);
}

QJsonValue Row::valueOf(const Field& field) const {
    return m_table->valueOf(field);
}

// Caches decoded text in the slot of the latest find, but only when asked for the very field that
// find returned; any other field is decoded fresh.
QString Row::textOf(const Field& field) const {
    if (m_found < 0 || &field != m_fields.data() + m_found) {
        return m_table->textOf(field);
    }
    // m_lookups - 1 is the slot used by the latest find on this row.
    Table::Slot& slot = m_table->m_slots[size_t(m_lookups - 1)];
    const char* base = m_table->m_raw.constData();
    // Reuses the cached text when the new value has the same kind and the same bytes, e.g. a
    // column holding the same word in every row.
    if (slot.read && slot.field.kind == field.kind && slot.field.valueLength == field.valueLength &&
        std::memcmp(base + slot.field.value, base + field.value, field.valueLength) == 0) {
        return slot.text;  // shared, not another copy of the same characters
    }
    slot.text = m_table->textOf(field);
    slot.field = field;
    slot.read = true;
    return slot.text;
}

Row::Row(const Table* table, quint32 start) : m_table(table) {
    const char* base = table->m_raw.constData();
    // Re-reads the row from its recorded start. base is the reply's start, so offsets agree with
    // those stored at the first reading.
    Reader reader(base, base + start, base + table->m_raw.size());
    const bool read = reader.rowFields(m_fields);
    Q_ASSERT(read);  // read once already, when the reply was judged
    Q_UNUSED(read);
}

const Field* Row::find(QLatin1StringView key) const {
    const char* base = m_table->m_raw.constData();
    const Field* fields = m_fields.data();
    const int count = int(m_fields.size());
    std::vector<Table::Slot>& known = m_table->m_slots;
    // The nth lookup on a row uses the nth slot, so callers that ask for keys in the same order on
    // each row try the remembered index first.
    const size_t asked = size_t(m_lookups++);
    if (asked >= known.size()) {
        known.resize(asked + 1);
    }
    Table::Slot& slot = known[asked];
    // The remembered index is only a guess. It is checked against the key, and a linear search
    // runs when it misses or is out of range for this row.
    if (!(slot.index >= 0 && slot.index < count && sameKey(base, fields[slot.index], key))) {
        slot.index = -1;
        for (int i = 0; i < count; ++i) {
            if (sameKey(base, fields[i], key)) {
                slot.index = i;
                break;
            }
        }
    }
    // m_found ties the next textOf to this field, which is how its text reaches the slot.
    m_found = slot.index;
    return m_found < 0 ? nullptr : fields + m_found;
}

QJsonObject Row::toObject() const {
    const char* base = m_table->m_raw.constData();
    QJsonObject object;
    for (const Field& f : m_fields) {
        // insert would let a later equal key replace an earlier one, but rows with repeated keys
        // were already refused when the reply was read.
        object.insert(QLatin1StringView(base + f.key, f.keyLength), valueAt(base, f));
    }
    return object;
}

const Field* Table::find(const std::vector<Field>& fields, QLatin1StringView key) const {
    for (const Field& f : fields) {
        if (sameKey(m_raw.constData(), f, key))
            return &f;
    }
    return nullptr;
}

QJsonValue Table::pageMember(QLatin1StringView key) const {
    const Field* f = find(m_pageMembers, key);
    // Undefined tells a missing key apart from one whose value is null.
    return f ? valueOf(*f) : QJsonValue(QJsonValue::Undefined);
}

QJsonValue Table::member(QLatin1StringView key) const {
    const Field* f = find(m_members, key);
    return f ? valueOf(*f) : QJsonValue(QJsonValue::Undefined);
}

// Builds the table; a friend of Table.
struct Reading {
    static std::optional<Reply> read(const QByteArray& raw, bool requireSuccess) {
        if (quint64(raw.size()) > 0xFFFFFFFFu)
            return std::nullopt;  // fields keep 32-bit offsets
        auto table = std::make_shared<Table>();
        table->m_raw = raw;  // shares the bytes the fields point into
        const char* begin = table->m_raw.constData();
        Reader reader(begin, begin + table->m_raw.size());
        if (!reader.reply(*table))
            return std::nullopt;
        const Field* success = table->find(table->m_members, QLatin1StringView("success"));
        // With requireSuccess, a reply is refused unless success is the literal true; "success": 1
        // or "success": "true" fails.
        if (requireSuccess && (!success || success->kind != Kind::True))
            return std::nullopt;
        Reply reply;
        // message is kept only when its kind counts as text.
        if (const Field* message = table->find(table->m_members, QLatin1StringView("message"));
            message && isText(message->kind)) {
            reply.message = table->textOf(*message);
        }
        // The table is shared, so rows handed out keep the raw bytes alive.
        reply.rows = std::move(table);
        return reply;
    }
};

std::optional<Reply> read(const QByteArray& raw, bool requireSuccess) {
    return Reading::read(raw, requireSuccess);
}

}  // namespace JsonRows

namespace JsonText {

// A missing key reads as the text "null", as does a null value through textAt.
QString toText(const JsonRows::Row& row, QLatin1StringView key) {
    const JsonRows::Field* f = row.find(key);
    return f ? row.textOf(*f) : QStringLiteral("null");
}

// Unlike toText, a null value gives nothing here, while booleans, numbers and other kinds give
// their text.
std::optional<QString> asSent(const JsonRows::Row& row, QLatin1StringView key) {
    const JsonRows::Field* f = row.find(key);
    if (!f || f->kind == JsonRows::Kind::Null)
        return std::nullopt;
    return row.textOf(*f);
}

// Only kinds isText counts give a value; bare integers, plain decimals, booleans and null give
// nothing.
std::optional<QString> textValue(const JsonRows::Row& row, QLatin1StringView key) {
    const JsonRows::Field* f = row.find(key);
    if (!f || !JsonRows::isText(f->kind))
        return std::nullopt;
    return row.textOf(*f);
}

}  // namespace JsonText
