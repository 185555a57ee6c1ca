#include "models/json_text.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QLocale>
#include <QVariant>
#include <cctype>
#include <cmath>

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

QJsonDocument parseDocument(const QByteArray& raw, QJsonParseError* error) {
    // Qt stores a whole number as an integer even when the server wrote it with a
    // point or an exponent ("3.0", "1e3"), and the point is lost. Such numbers are
    // turned into the text they stand for before parsing.
    QByteArray text;
    text.reserve(raw.size() + 16);
    bool inString = false;
    bool escaped = false;
    for (qsizetype i = 0; i < raw.size(); ++i) {
        const char c = raw[i];
        if (inString) {
            text += c;
            if (escaped) {
                escaped = false;
            } else if (c == '\\') {
                escaped = true;
            } else if (c == '"') {
                inString = false;
            }
            continue;
        }
        if (c == '"') {
            inString = true;
            text += c;
            continue;
        }
        if (c != '-' && (c < '0' || c > '9')) {
            text += c;
            continue;
        }
        qsizetype end = i;
        bool decimal = false;
        while (end < raw.size() &&
               (std::isdigit(static_cast<unsigned char>(raw[end])) || raw[end] == '-' ||
                raw[end] == '+' || raw[end] == '.' || raw[end] == 'e' || raw[end] == 'E')) {
            decimal = decimal || raw[end] == '.' || raw[end] == 'e' || raw[end] == 'E';
            ++end;
        }
        const QByteArray token = raw.mid(i, end - i);
        bool ok = false;
        const double number = decimal ? token.toDouble(&ok) : 0.0;
        if (ok && std::trunc(number) == number && std::fabs(number) < 9.2e18) {
            text += '"' + doubleText(number).toLatin1() + '"';
        } else {
            text += token;
        }
        i = end - 1;
    }
    return QJsonDocument::fromJson(text, error);
}

QString valueText(const QJsonValue& value) {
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
            return QString::fromUtf8(QJsonDocument(value.toArray()).toJson(QJsonDocument::Compact));
        case QJsonValue::Object:
            return QString::fromUtf8(
                QJsonDocument(value.toObject()).toJson(QJsonDocument::Compact));
        case QJsonValue::Null:
        case QJsonValue::Undefined:
            break;
    }
    return QStringLiteral("null");
}

QString toText(const QJsonObject& object, const QString& key) {
    return valueText(object.value(key));
}

std::optional<QString> asSent(const QJsonObject& object, const QString& key) {
    const QJsonValue value = object.value(key);
    if (value.isNull() || value.isUndefined())
        return std::nullopt;
    return valueText(value);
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
