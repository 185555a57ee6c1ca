// What the records of customers, suppliers, payables and store credit share:
// the store checks, the due date, the newest-first lists and the exports.

#include "local_backend.h"
#include "spreadsheet.h"

namespace localbackend {

bool asksOwnStore(const RouteContext& c) {
    bool ok = false;
    // True only when the query's id_toko parses as an integer and equals the caller's store; a
    // missing or non-numeric value fails.
    const int asked = c.request.queryValue("id_toko").toInt(&ok);
    return ok && asked == c.state.storeOf(c.account);
}

bool sendsOwnStore(const RouteContext& c) {
    bool ok = false;
    // The same check on the form field id_toko, for request bodies.
    const int sent = c.request.fieldValue("id_toko").toInt(&ok);
    return ok && sent == c.state.storeOf(c.account);
}

// Returns the index of the first row with this id in the caller's store, or -1. An id that does
// not parse skips the loop entirely.
qsizetype ownRecordAt(const RouteContext& c, const QList<QJsonObject>& rows, const QString& id) {
    bool ok = false;
    const qint64 wanted = id.toLongLong(&ok);
    const int store = c.state.storeOf(c.account);
    for (qsizetype i = 0; ok && i < rows.size(); ++i) {
        if (rows[i].value("id").toInteger() == wanted &&
            rows[i].value("id_toko").toInt() == store) {
            return i;
        }
    }
    return -1;
}

std::optional<qint64> wholeNumber(const QString& text) {
    bool ok = false;
    const qint64 n = text.toLongLong(&ok);
    // toLongLong alone would accept a leading plus and surrounding spaces, so both are refused
    // here. For example, 42 gives 42, while +42, a space-padded 42 and 4.2 give nothing.
    if (!ok || text.startsWith(QLatin1Char('+')) || text.trimmed() != text) {
        return std::nullopt;
    }
    return n;
}

QDateTime readDueDate(const QString& text) {
    // Patterns are tried longest first, so a time with milliseconds keeps them and a bare day
    // reads as midnight.
    for (const char* pattern : {"yyyy-MM-dd HH:mm:ss.zzz", "yyyy-MM-dd HH:mm:ss", "yyyy-MM-dd"}) {
        const QDateTime due = QDateTime::fromString(text, QLatin1String(pattern));
        if (due.isValid()) {
            return due;
        }
    }
    // Microseconds, as another client may write them.
    if (text.size() == 26 && text[19] == QLatin1Char('.')) {
        // Cutting to 23 characters keeps the first three of the six fraction digits, which the
        // millisecond pattern then reads.
        return readDueDate(text.left(23));
    }
    return {};
}

QString dueDateText(const QDateTime& due) {
    // Writes without milliseconds, in the second form readDueDate accepts.
    return due.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

bool isDue(const QJsonObject& row) {
    const QDateTime due = readDueDate(row.value("tanggal_jatuhtempo").toString());
    // Only status 1 rows with a readable due date count, and the day alone decides: anything due
    // today or earlier, at any hour, is due.
    return row.value("status").toInt() == 1 && due.isValid() && due.date() <= QDate::currentDate();
}

QList<QJsonObject> newestOfStore(const QList<QJsonObject>& rows, int storeId,
                                 const std::function<bool(const QJsonObject&)>& keep) {
    QList<QJsonObject> out;
    // Walking backwards yields the newest rows first. An empty keep function keeps every row of
    // the store.
    for (auto it = rows.crbegin(); it != rows.crend(); ++it) {
        if (it->value("id_toko").toInt() == storeId && (!keep || keep(*it))) {
            out.append(*it);
        }
    }
    return out;
}

void addExportRoute(Routes& routes, const QString& kind,
                    std::function<QList<QJsonObject>(const State&, int storeId)> rowsOf,
                    const QStringList& columns, const QStringList& textColumns) {
    const QString prefix = QStringLiteral("app/v1/") + kind + QStringLiteral("/export/");
    routes.getPrefix(prefix, [prefix, rowsOf, columns, textColumns](RouteContext& c) {
        // A file placed at this path by a test wins, as everywhere else.
        if (c.state.files.contains(c.path)) {
            return fileReply(c.state, c.path);
        }
        // The token is the rest of the path after the prefix, as in app/v1/kind/export/token.
        const QString token = c.path.mid(prefix.size());
        const QString configured = qEnvironmentVariable(
            "SORVINA_DOWNLOADTOKEN", QStringLiteral(SORVINA_DOWNLOADTOKEN_DEFAULT));
        // An empty configured token refuses every export. So do a wrong token and a query id_toko
        // that is not the caller's store.
        if (configured.isEmpty() || token != configured || !asksOwnStore(c)) {
            return Reply::json(403, {{"message", "Forbidden"}});
        }
        // The header row is the column list. Each record then gives one row, with numbers written
        // as whole digits and anything else as text.
        QList<QStringList> sheet{columns};
        for (const QJsonObject& row : rowsOf(c.state, c.state.storeOf(c.account))) {
            QStringList cells;
            for (const QString& column : columns) {
                const QJsonValue v = row.value(column);
                cells << (v.isDouble() ? QString::number(v.toInteger()) : v.toString());
            }
            sheet << cells;
        }
        QList<int> textAt;
        for (const QString& column : textColumns) {
            // Text columns reach writeWorkbook as their positions in columns.
            textAt << int(columns.indexOf(column));
        }
        Reply reply;
        reply.body = writeWorkbook(sheet, textAt);
        reply.contentType = "application/vnd.openxmlformats-officedocument.spreadsheetml.sheet";
        return reply;
    });
}

}  // namespace localbackend
