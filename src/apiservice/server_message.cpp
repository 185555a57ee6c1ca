#include "apiservice/server_message.h"

#include <QJsonArray>
#include <QJsonDocument>

#include "models/json_text.h"

namespace {

// Walks the message's JSON text from the start, so that an object's entries come
// out in the order written (QJsonObject would sort them).
class TextFormWriter {
public:
    explicit TextFormWriter(const QByteArray& json) : m_json(json) {}

    QString value() {
        skipSpace();
        if (atEnd()) {
            return {};
        }
        switch (m_json[m_at]) {
            case '{':
                return container('}', true);
            case '[':
                return container(']', false);
            case '"':
                return decoded(stringToken());
            default:
                return decoded(scalarToken());
        }
    }

private:
    bool atEnd() const { return m_at >= m_json.size(); }

    void skipSpace() {
        while (!atEnd() && QByteArrayView(" \t\r\n").contains(m_json[m_at])) {
            ++m_at;
        }
    }

    // An object's or a list's entries between its brackets, ", " apart.
    QString container(char close, bool named) {
        QString out(QLatin1Char(named ? '{' : '['));
        ++m_at;
        bool first = true;
        while (true) {
            skipSpace();
            if (atEnd()) {
                break;
            }
            if (m_json[m_at] == close) {
                ++m_at;
                break;
            }
            if (m_json[m_at] == ',') {
                ++m_at;
                continue;
            }
            if (!first) {
                out += QLatin1String(", ");
            }
            first = false;
            if (named) {
                out += decoded(stringToken());
                skipSpace();
                if (!atEnd() && m_json[m_at] == ':') {
                    ++m_at;
                }
                out += QLatin1String(": ");
            }
            out += value();
        }
        out += QLatin1Char(close);
        return out;
    }

    QByteArray stringToken() {
        const qsizetype start = m_at;
        for (++m_at; m_at < m_json.size(); ++m_at) {
            if (m_json[m_at] == '\\') {
                ++m_at;
            } else if (m_json[m_at] == '"') {
                ++m_at;
                break;
            }
        }
        return m_json.mid(start, m_at - start);
    }

    QByteArray scalarToken() {
        const qsizetype start = m_at;
        while (!atEnd() && !QByteArrayView(",]}: \t\r\n").contains(m_json[m_at])) {
            ++m_at;
        }
        if (m_at == start) {
            ++m_at;  // a stray character: step over it rather than stand still
        }
        return m_json.mid(start, m_at - start);
    }

    // A text, number, true, false or null as its text form.
    static QString decoded(const QByteArray& token) {
        const QJsonArray wrapped = JsonText::parseDocument("[" + token + "]").array();
        return wrapped.isEmpty() ? QString::fromUtf8(token) : JsonText::valueText(wrapped.at(0));
    }

    const QByteArray& m_json;
    qsizetype m_at = 0;
};

}  // namespace

QString ServerMessage::textForm() const {
    if (!json) {
        return QStringLiteral("null");
    }
    return TextFormWriter(*json).value();
}
