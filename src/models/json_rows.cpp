#include "models/json_rows.h"

#include <QJsonValue>
#include <cstring>

namespace JsonRows {

namespace {

// A strict reader of the one shape it answers for. Every `false` means "not
// this shape": the reply is then read the usual way, which also reports JSON
// that is not well formed.
class Reader {
public:
    explicit Reader(const QByteArray& raw)
        : p(raw.constData()), end(raw.constData() + raw.size()) {}

    bool readReply(std::vector<Field>* fields, std::vector<int>* starts, Field* message) {
        bool success = false;
        bool sawData = false;
        bool sawMessage = false;
        std::vector<Field> top;  // the outer object's plain members, to find repeats
        space();
        if (!take('{'))
            return false;
        space();
        if (p < end && *p == '}')
            return false;  // no data
        for (;;) {
            Field key{};
            if (!text(&key.key, &key.keyLength))
                return false;
            space();
            if (!take(':'))
                return false;
            space();
            const QLatin1StringView name(key.key, key.keyLength);
            for (const Field& f : top) {
                if (QLatin1StringView(f.key, f.keyLength) == name)
                    return false;
            }
            if (name == QLatin1StringView("data")) {
                if (!rows(fields, starts))
                    return false;
                sawData = true;
            } else if (!plain(&key)) {
                return false;
            } else if (name == QLatin1StringView("success")) {
                success = key.kind == Kind::True;
            } else if (name == QLatin1StringView("message")) {
                sawMessage = key.kind == Kind::Text;
                *message = key;
            }
            top.push_back(key);  // value fields of "data" are never read again
            space();
            if (take(','))
                space();
            else if (take('}'))
                break;
            else
                return false;
        }
        space();
        if (!sawMessage)
            message->valueLength = 0;
        return p == end && success && sawData;
    }

private:
    const char* p;
    const char* const end;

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

    // A text of printable ASCII without escapes: what it holds is what it means.
    bool text(const char** start, int* length) {
        if (!take('"'))
            return false;
        const char* s = p;
        const void* quote = std::memchr(p, '"', size_t(end - p));
        if (!quote)
            return false;
        const char* q = static_cast<const char*>(quote);
        for (const char* c = s; c < q; ++c) {
            const auto u = static_cast<unsigned char>(*c);
            if (u < 0x20 || u >= 0x80 || u == '\\')
                return false;
        }
        *start = s;
        *length = int(q - s);
        p = q + 1;
        return true;
    }

    bool literal(const char* word, Kind kind, Field* f) {
        const size_t n = std::strlen(word);
        if (size_t(end - p) < n || std::memcmp(p, word, n) != 0)
            return false;
        f->value = p;
        f->valueLength = int(n);
        f->kind = kind;
        p += n;
        return true;
    }

    // A whole number that Qt keeps as an integer and JsonText writes back as
    // these very digits: no sign on a zero, no leading zero, at most 15 digits.
    bool number(Field* f) {
        const char* s = p;
        if (p < end && *p == '-')
            ++p;
        const char* digits = p;
        while (p < end && *p >= '0' && *p <= '9') ++p;
        const auto count = p - digits;
        if (count == 0 || count > 15 || (*digits == '0' && (count > 1 || digits != s)))
            return false;
        if (p < end && (*p == '.' || *p == 'e' || *p == 'E'))
            return false;
        f->value = s;
        f->valueLength = int(p - s);
        f->kind = Kind::Number;
        return true;
    }

    bool plain(Field* f) {
        if (p >= end)
            return false;
        switch (*p) {
            case '"':
                f->kind = Kind::Text;
                return text(&f->value, &f->valueLength);
            case 't':
                return literal("true", Kind::True, f);
            case 'f':
                return literal("false", Kind::False, f);
            case 'n':
                return literal("null", Kind::Null, f);
            default:
                return number(f);
        }
    }

    bool row(std::vector<Field>* fields) {
        const size_t first = fields->size();
        if (!take('{'))
            return false;
        space();
        if (take('}'))
            return true;
        for (;;) {
            Field f{};
            if (!text(&f.key, &f.keyLength))
                return false;
            space();
            if (!take(':'))
                return false;
            space();
            if (!plain(&f))
                return false;
            const QLatin1StringView key(f.key, f.keyLength);
            for (size_t i = first; i < fields->size(); ++i) {
                if (QLatin1StringView((*fields)[i].key, (*fields)[i].keyLength) == key)
                    return false;  // which of two equal keys counts is Qt's to say
            }
            fields->push_back(f);
            space();
            if (take(','))
                space();
            else
                return take('}');
        }
    }

    bool rows(std::vector<Field>* fields, std::vector<int>* starts) {
        if (!take('['))
            return false;
        space();
        if (take(']'))
            return true;
        for (;;) {
            if (!row(fields))
                return false;
            starts->push_back(int(fields->size()));
            space();
            if (take(','))
                space();
            else
                return take(']');
        }
    }
};

QString textOf(const Field& f) {
    switch (f.kind) {
        case Kind::Text:
        case Kind::Number:
            return QString::fromLatin1(f.value, f.valueLength);
        case Kind::True:
            return QStringLiteral("true");
        case Kind::False:
            return QStringLiteral("false");
        case Kind::Null:
            break;
    }
    return QStringLiteral("null");
}

}  // namespace

const Field* Row::find(QLatin1StringView key) const {
    const Field* f = m_table->m_fields.data() + m_first;
    for (int i = 0; i < m_count; ++i, ++f) {
        if (f->keyLength == key.size() && std::memcmp(f->key, key.data(), size_t(key.size())) == 0)
            return f;
    }
    return nullptr;
}

QJsonObject Row::toObject() const {
    QJsonObject object;
    const Field* f = m_table->m_fields.data() + m_first;
    for (int i = 0; i < m_count; ++i, ++f) {
        QJsonValue value;
        switch (f->kind) {
            case Kind::Text:
                value = QString::fromLatin1(f->value, f->valueLength);
                break;
            case Kind::Number:
                value = QByteArray::fromRawData(f->value, f->valueLength).toLongLong();
                break;
            case Kind::True:
                value = true;
                break;
            case Kind::False:
                value = false;
                break;
            case Kind::Null:
                value = QJsonValue::Null;
                break;
        }
        object.insert(QLatin1StringView(f->key, f->keyLength), value);
    }
    return object;
}

std::optional<Reply> read(const QByteArray& raw) {
    auto table = std::make_shared<Table>();
    table->m_raw = raw;  // shares the bytes the fields point into
    Field message{};
    Reader reader(table->m_raw);
    if (!reader.readReply(&table->m_fields, &table->m_starts, &message))
        return std::nullopt;
    Reply reply;
    if (message.valueLength > 0)
        reply.message = QString::fromLatin1(message.value, message.valueLength);
    reply.rows = std::move(table);
    return reply;
}

}  // namespace JsonRows

namespace JsonText {

QString toText(const JsonRows::Row& row, QLatin1StringView key) {
    const JsonRows::Field* f = row.find(key);
    return f ? JsonRows::textOf(*f) : QStringLiteral("null");
}

std::optional<QString> asSent(const JsonRows::Row& row, QLatin1StringView key) {
    const JsonRows::Field* f = row.find(key);
    if (!f || f->kind == JsonRows::Kind::Null)
        return std::nullopt;
    return JsonRows::textOf(*f);
}

}  // namespace JsonText
