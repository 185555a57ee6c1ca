#include "models/json_text.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QLocale>
#include <QSet>
#include <QVariant>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

namespace JsonText {

namespace {

QString doubleText(double number) {
    if (number == 0.0 && std::signbit(number)) {
        return QStringLiteral("-0.0");
    }
    QString text = QString::number(number, 'f', QLocale::FloatingPointShortest);
    if (!text.contains(u'.'))
        text += u".0";
    return text;
}

}  // namespace

namespace {

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

bool isNumberChar(char c) {
    return isDigit(c) || c == '-' || c == '+' || c == '.' || c == 'e' || c == 'E';
}

// Whether [begin, end) is a number as JSON writes it: -?(0|[1-9]\d*)(\.\d+)?([eE][+-]?\d+)?
// Qt's parser also takes "1.", "-.5", ".5e3" and "01" in some places; a server that
// writes those sends no JSON, and its reply is not read.
bool isJsonNumber(const char* p, const char* end, bool* decimal) {
    if (p < end && *p == '-')
        ++p;
    if (p == end)
        return false;
    if (*p == '0') {
        ++p;
    } else if (isDigit(*p)) {
        while (p < end && isDigit(*p)) ++p;
    } else {
        return false;
    }
    *decimal = false;
    if (p < end && *p == '.') {
        *decimal = true;
        const char* digits = ++p;
        while (p < end && isDigit(*p)) ++p;
        if (p == digits)
            return false;
    }
    if (p < end && (*p == 'e' || *p == 'E')) {
        *decimal = true;
        ++p;
        if (p < end && (*p == '+' || *p == '-'))
            ++p;
        const char* digits = p;
        while (p < end && isDigit(*p)) ++p;
        if (p == digits)
            return false;
    }
    return p == end;
}

QJsonDocument refuse(QJsonParseError* error, qsizetype offset) {
    if (error) {
        error->error = QJsonParseError::IllegalNumber;
        error->offset = int(offset);
    }
    return QJsonDocument();
}

}  // namespace

namespace {

QString joinedSorted(QStringList keys) {
    std::sort(keys.begin(), keys.end());
    return keys.join(QChar(0));
}

// Notes the key orders of the objects of one reply as its walk closes them.
class KeyOrderNotes {
public:
    void openObject() { m_objects.push_back({m_keys.size(), false}); }
    void key(const char* begin, const char* end) {
        Object& object = m_objects.back();
        const QByteArrayView key(begin, end - begin);
        // An escaped key may stand elsewhere once decoded: its order is noted.
        if (key.contains('\\') || (m_keys.size() > object.firstKey && !(m_keys.back() < key))) {
            object.outOfOrder = true;
        }
        m_keys.push_back(key);
    }
    void closeObject() {
        const Object object = m_objects.back();
        m_objects.pop_back();
        if (object.outOfOrder) {
            note(object.firstKey);
        }
        m_keys.resize(object.firstKey);
    }
    SharedKeyOrders result() {
        if (m_orders.received.isEmpty()) {
            return {};
        }
        return std::make_shared<const KeyOrders>(std::move(m_orders));
    }

private:
    struct Object {
        size_t firstKey;
        bool outOfOrder;
    };

    void note(size_t firstKey) {
        // Rows of a list repeat their keys: the order of the object noted last
        // is compared in place, and any other decoded once.
        const size_t count = m_keys.size() - firstKey;
        if (count == m_lastNoted.size() && std::equal(m_lastNoted.begin(), m_lastNoted.end(),
                                                      m_keys.begin() + std::ptrdiff_t(firstKey))) {
            return;
        }
        m_lastNoted.assign(m_keys.begin() + std::ptrdiff_t(firstKey), m_keys.end());
        m_signature.clear();
        for (size_t i = firstKey; i < m_keys.size(); ++i) {
            m_signature.append(m_keys[i].data(), m_keys[i].size());
            m_signature.append('\0');
        }
        if (m_seen.contains(m_signature)) {
            return;
        }
        m_seen.insert(m_signature);
        QStringList received;
        received.reserve(qsizetype(m_keys.size() - firstKey));
        for (size_t i = firstKey; i < m_keys.size(); ++i) {
            const QByteArrayView key = m_keys[i];
            if (key.contains('\\')) {
                received.append(QJsonDocument::fromJson("[\"" + key.toByteArray() + "\"]")
                                    .array()
                                    .at(0)
                                    .toString());
            } else {
                received.append(QString::fromUtf8(key));
            }
        }
        const QString sorted = joinedSorted(received);
        if (!m_orders.received.contains(sorted)) {
            m_orders.received.insert(sorted, std::move(received));
        }
    }

    std::vector<Object> m_objects;
    std::vector<QByteArrayView> m_keys;
    std::vector<QByteArrayView> m_lastNoted;  // views into the reply being walked
    QByteArray m_signature;
    QSet<QByteArray> m_seen;
    KeyOrders m_orders;
};

}  // namespace

QStringList KeyOrders::keysOf(const QJsonObject& object) const {
    QStringList keys = object.keys();
    if (received.isEmpty()) {
        return keys;
    }
    const auto it = received.constFind(joinedSorted(keys));
    return it == received.constEnd() ? keys : *it;
}

DecimalReading readDecimal(const char* begin, const char* end) {
    bool ok = false;
    const double number = QByteArray::fromRawData(begin, end - begin).toDouble(&ok);
    if (!ok) {
        return {DecimalReading::Kept::Unreadable, 0};
    }
    if (std::trunc(number) != number) {
        return {DecimalReading::Kept::Double, number};
    }
    // Qt keeps a whole number as an integer even when the server wrote it with a
    // point or an exponent ("3.0", "1e3"), and the point would be lost: it is kept
    // as its text. Near the end of the 64 bits which of the two Qt keeps is its own
    // affair.
    if (std::fabs(number) < 9.2e18) {
        return {DecimalReading::Kept::Text, number};
    }
    return {DecimalReading::Kept::Large, number};
}

QString decimalText(double number) {
    return doubleText(number);
}

namespace {

// The walk made over a reply before Qt parses it. Notes key orders into `notes`
// and, with `text`, writes into it the body with the numbers Qt would change
// turned into texts (left null while none is). False, with the offset, at a
// number where JSON has none: such a reply is refused, so that the rewriting
// never turns bad JSON into good.
bool prepass(const QByteArray& raw, KeyOrderNotes* notes, QByteArray* text, qsizetype* offset) {
    const char* stringBegin = nullptr;  // the last string's characters
    const char* stringEnd = nullptr;
    const char* const begin = raw.constData();
    const char* const end = begin + raw.size();
    const char* copied = begin;  // raw up to here is in text already
    const auto rewrite = [&](const char* from, const char* to, QByteArrayView value) {
        if (text->isNull()) {
            text->reserve(raw.size() + 64);
        }
        text->append(copied, from - copied);
        *text += '"';
        *text += value;
        *text += '"';
        copied = to;
    };
    // The open containers, '{' or '['; the last character outside strings and spaces.
    std::vector<char> open;
    char last = 0;
    for (const char* p = begin; p < end;) {
        const char c = *p;
        if (c == '"') {
            // Skip the string: its end is the first quote after an even run of backslashes.
            const char* q = p + 1;
            for (;;) {
                q = static_cast<const char*>(std::memchr(q, '"', size_t(end - q)));
                if (!q) {
                    q = end;
                    break;
                }
                const char* b = q;
                while (b > p + 1 && b[-1] == '\\') --b;
                if ((q - b) % 2 == 0)
                    break;
                ++q;
            }
            stringBegin = p + 1;
            stringEnd = q;
            p = q < end ? q + 1 : end;
            last = '"';
            continue;
        }
        if (c == ' ' || c == '\t' || c == '\n' || c == '\r') {
            ++p;
            continue;
        }
        if (c == '{' || c == '[') {
            open.push_back(c);
            if (notes && c == '{') {
                notes->openObject();
            }
        } else if (c == '}' || c == ']') {
            if (open.empty() || open.back() != (c == '}' ? '{' : '[')) {
                break;  // unbalanced: Qt's parser refuses it whatever the numbers
            }
            open.pop_back();
            if (notes && c == '}') {
                notes->closeObject();
            }
        } else if (notes && c == ':' && last == '"' && !open.empty() && open.back() == '{') {
            notes->key(stringBegin, stringEnd);
        } else if (isDigit(c) || c == '-' || c == '+' || c == '.') {
            const char* numberEnd = p;
            while (numberEnd < end && isNumberChar(*numberEnd)) ++numberEnd;
            const bool valuePlace = !open.empty() && (last == ':' || last == '[' ||
                                                      (last == ',' && open.back() == '['));
            bool decimal = false;
            if (!valuePlace || !isJsonNumber(p, numberEnd, &decimal)) {
                *offset = p - begin;
                return false;
            }
            if (!text) {
                // Only the key orders are wanted.
            } else if (decimal) {
                const DecimalReading reading = readDecimal(p, numberEnd);
                if (reading.kept == DecimalReading::Kept::Text) {
                    rewrite(p, numberEnd, doubleText(reading.value).toLatin1());
                }
            } else if (numberEnd - p > 18) {
                // 19 digits or more may lie past 64 bits, where Qt keeps a double.
                bool ok = false;
                (void)QByteArray::fromRawData(p, numberEnd - p).toLongLong(&ok);
                if (!ok) {
                    rewrite(p, numberEnd, QByteArrayView(p, numberEnd - p));
                }
            }
            p = numberEnd;
            last = '0';
            continue;
        }
        last = c;
        ++p;
    }
    if (text && !text->isNull()) {
        text->append(copied, end - copied);
    }
    return true;
}

}  // namespace

QJsonDocument parseDocument(const QByteArray& raw, QJsonParseError* error,
                            SharedKeyOrders* orders) {
    std::optional<KeyOrderNotes> notes;
    if (orders) {
        notes.emplace();
        orders->reset();
    }
    QByteArray text;
    qsizetype offset = 0;
    if (!prepass(raw, notes ? &*notes : nullptr, &text, &offset)) {
        return refuse(error, offset);
    }
    if (notes) {
        *orders = notes->result();
    }
    return QJsonDocument::fromJson(text.isNull() ? raw : text, error);
}

SharedKeyOrders keyOrdersOf(const QByteArray& raw) {
    KeyOrderNotes notes;
    qsizetype offset = 0;
    if (!prepass(raw, &notes, nullptr, &offset)) {
        return {};
    }
    return notes.result();
}

namespace {

thread_local const KeyOrders* t_keyOrders = nullptr;

template <typename Value>
QString textOf(const Value& value);

QString arrayText(const QJsonArray& array) {
    QString out(QLatin1Char('['));
    bool first = true;
    for (const auto& element : array) {
        if (!first) {
            out += QLatin1String(", ");
        }
        first = false;
        out += textOf(element);
    }
    out += QLatin1Char(']');
    return out;
}

QString objectText(const QJsonObject& object) {
    const QStringList keys = t_keyOrders ? t_keyOrders->keysOf(object) : object.keys();
    QString out(QLatin1Char('{'));
    bool first = true;
    for (const QString& key : keys) {
        if (!first) {
            out += QLatin1String(", ");
        }
        first = false;
        out += key;
        out += QLatin1String(": ");
        out += textOf(object.value(key));
    }
    out += QLatin1Char('}');
    return out;
}

// One body for a value and for a member read in place (a QJsonValueConstRef
// makes no QJsonValue, nor a reference to the document, per field).
template <typename Value>
QString textOf(const Value& value) {
    switch (value.type()) {
        case QJsonValue::String:
            return value.toString();
        case QJsonValue::Bool:
            return value.toBool() ? QStringLiteral("true") : QStringLiteral("false");
        case QJsonValue::Double: {
            // Only the variant tells an integer from a double; toDouble() would round
            // ids past 2^53.
            const QVariant number = value.toVariant();
            if (number.typeId() == QMetaType::LongLong)
                return QString::number(number.toLongLong());
            return doubleText(number.toDouble());
        }
        case QJsonValue::Array:
            return arrayText(value.toArray());
        case QJsonValue::Object:
            return objectText(value.toObject());
        case QJsonValue::Null:
        case QJsonValue::Undefined:
            break;
    }
    return QStringLiteral("null");
}

template <typename Key>
QString memberTextOf(const QJsonObject& object, Key key) {
    const auto it = object.constFind(key);
    return it == object.constEnd() ? QStringLiteral("null") : textOf(*it);
}

template <typename Key>
std::optional<QString> sentTextOf(const QJsonObject& object, Key key) {
    const auto it = object.constFind(key);
    if (it == object.constEnd() || (*it).isNull() || (*it).isUndefined())
        return std::nullopt;
    return textOf(*it);
}

}  // namespace

QString valueText(const QJsonValue& value) {
    return textOf(value);
}

KeyOrderScope::KeyOrderScope(const KeyOrders* orders) : m_previous(t_keyOrders) {
    t_keyOrders = orders;
}

KeyOrderScope::~KeyOrderScope() {
    t_keyOrders = m_previous;
}

QString textFormOf(const QByteArray& json) {
    QJsonParseError error{};
    SharedKeyOrders orders;
    const QJsonDocument doc = parseDocument("[" + json + "]", &error, &orders);
    if (error.error != QJsonParseError::NoError || doc.array().size() != 1) {
        return {};
    }
    return inOrderOf(orders, [&] { return valueText(doc.array().at(0)); });
}

QString toText(const QJsonObject& object, const QString& key) {
    return memberTextOf(object, key);
}

QString toText(const QJsonObject& object, QLatin1StringView key) {
    return memberTextOf(object, key);
}

std::optional<QString> asSent(const QJsonObject& object, const QString& key) {
    return sentTextOf(object, key);
}

std::optional<QString> asSent(const QJsonObject& object, QLatin1StringView key) {
    return sentTextOf(object, key);
}

std::optional<QString> textValue(const QJsonObject& object, QLatin1StringView key) {
    const auto it = object.constFind(key);
    if (it == object.constEnd() || !(*it).isString()) {
        return std::nullopt;
    }
    return (*it).toString();
}

namespace {

bool isSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

// The end of the string starting at raw[i] == '"' (one past its closing quote).
qsizetype stringEnd(const QByteArray& raw, qsizetype i) {
    for (++i; i < raw.size(); ++i) {
        if (raw[i] == '\\') {
            ++i;
        } else if (raw[i] == '"') {
            return i + 1;
        }
    }
    return -1;
}

// The end of the value starting at raw[i]; its text, compacted, goes to `out`.
qsizetype valueEnd(const QByteArray& raw, qsizetype i, QByteArray* out) {
    int depth = 0;
    while (i < raw.size()) {
        const char c = raw[i];
        if (c == '"') {
            const qsizetype end = stringEnd(raw, i);
            if (end < 0) {
                return -1;
            }
            if (out) {
                out->append(raw.constData() + i, end - i);
            }
            i = end;
        } else if (isSpace(c)) {
            ++i;
            continue;
        } else {
            if (depth == 0 && (c == ',' || c == '}' || c == ']')) {
                return i;
            }
            if (c == '{' || c == '[') {
                ++depth;
            } else if (c == '}' || c == ']') {
                --depth;
            }
            if (out) {
                out->append(c);
            }
            ++i;
        }
        if (depth == 0) {
            // A scalar runs on to the next separator; a closed container ends here.
            const char last = out && !out->isEmpty() ? out->back() : raw[i - 1];
            if (last == '}' || last == ']' || last == '"') {
                return i;
            }
        }
    }
    return depth == 0 ? i : -1;
}

}  // namespace

std::optional<QByteArray> memberText(const QByteArray& raw, QLatin1StringView key) {
    qsizetype i = 0;
    const auto skipSpace = [&] {
        while (i < raw.size() && isSpace(raw[i])) {
            ++i;
        }
    };
    skipSpace();
    if (i >= raw.size() || raw[i] != '{') {
        return std::nullopt;
    }
    ++i;
    while (true) {
        skipSpace();
        if (i >= raw.size() || raw[i] != '"') {
            return std::nullopt;
        }
        const qsizetype nameEnd = stringEnd(raw, i);
        if (nameEnd < 0) {
            return std::nullopt;
        }
        // Names are compared decoded, so an escaped name still matches.
        const QString name =
            QJsonDocument::fromJson("[" + raw.mid(i, nameEnd - i) + "]").array().at(0).toString();
        i = nameEnd;
        skipSpace();
        if (i >= raw.size() || raw[i] != ':') {
            return std::nullopt;
        }
        ++i;
        skipSpace();
        QByteArray value;
        const bool wanted = name == key;
        const qsizetype end = valueEnd(raw, i, wanted ? &value : nullptr);
        if (end < 0) {
            return std::nullopt;
        }
        if (wanted) {
            return value;
        }
        i = end;
        skipSpace();
        if (i >= raw.size() || raw[i] != ',') {
            return std::nullopt;
        }
        ++i;
    }
}

}  // namespace JsonText
