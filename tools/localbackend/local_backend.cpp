#include "local_backend.h"
#include "transport_faults.h"

#include <httplib.h>

#include <QByteArrayList>
#include <QJsonArray>
#include <QJsonDocument>
#include <QRandomGenerator>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <limits>
#include <mutex>
#include <optional>
#include <thread>
#include <utility>

namespace localbackend {

namespace {

// Slow faults each hold a worker, and tests run several requests side by side.
constexpr size_t kWorkerThreads = 16;
// Bounds stop() for clients that keep a connection open (the keep-alive mode).
constexpr time_t kKeepAliveSeconds = 1;
// The library waits as long for a new connection's first request. A client on a
// starved machine can take seconds to write it, and a posting whose connection
// closed before it was sent fails (it is never sent twice). Where every reply
// closes its connection, nothing waits here at stop().
constexpr time_t kFirstRequestSeconds = 30;
// Used for both the read and the write timeout in start(). A handler waiting on a fault sleeps on
// the condition variable, not on the socket.
constexpr time_t kReadWriteTimeoutSeconds = 2;
// Any path, newlines in percent-decoded ones included.
const char* const kAnyPath = R"([\s\S]*)";

// Decodes one query key or value, for example "a+b%2Bc" becomes "a b+c".
QString decodeQueryPart(QByteArray part) {
    // '+' first, so that "%2B" still decodes to a plus.
    part.replace('+', ' ');
    return QString::fromUtf8(QByteArray::fromPercentEncoding(part));
}

// Keeps the order and any repeated keys. Empty pieces from "&&" are skipped, and only the first
// '=' splits a pair, so "k=a=b" gives key "k" and value "a=b". A bare "k" gives an empty value.
QList<QPair<QString, QString>> decodeQuery(const QByteArray& raw) {
    QList<QPair<QString, QString>> pairs;
    for (const QByteArray& pair : raw.split('&')) {
        if (pair.isEmpty()) {
            continue;
        }
        const qsizetype eq = pair.indexOf('=');
        if (eq < 0) {
            pairs.append({decodeQueryPart(pair), QString()});
        } else {
            pairs.append({decodeQueryPart(pair.left(eq)), decodeQueryPart(pair.mid(eq + 1))});
        }
    }
    return pairs;
}

// Splits `a; b="x;y"; c` at the semicolons outside quotes.
QList<QByteArray> splitParameters(const QByteArray& value) {
    QList<QByteArray> parts;
    QByteArray current;
    bool quoted = false;
    for (qsizetype i = 0; i < value.size(); ++i) {
        const char c = value.at(i);
        // Inside quotes, a backslash takes the next byte with it, so an escaped quote neither ends
        // the quoted run nor is lost. Both bytes are kept for unquote().
        if (quoted && c == '\\' && i + 1 < value.size()) {
            current += c;
            current += value.at(++i);
            continue;
        }
        if (c == '"') {
            quoted = !quoted;
        } else if (c == ';' && !quoted) {
            // Parts are trimmed. The first part is the header's main value, and a trailing ';'
            // leaves an empty last part.
            parts.append(current.trimmed());
            current.clear();
            continue;
        }
        current += c;
    }
    parts.append(current.trimmed());
    return parts;
}

// Strips one pair of enclosing quotes and drops each escaping backslash, so "a\"b" in quotes gives
// a"b. A value that is not fully quoted comes back unchanged.
QByteArray unquote(const QByteArray& value) {
    if (value.size() < 2 || !value.startsWith('"') || !value.endsWith('"')) {
        return value;
    }
    QByteArray out;
    for (qsizetype i = 1; i + 1 < value.size(); ++i) {
        // The i + 2 test keeps a backslash that sits just before the closing quote, since nothing
        // is left for it to escape.
        if (value.at(i) == '\\' && i + 2 < value.size()) {
            ++i;
        }
        out += value.at(i);
    }
    return out;
}

// The value of `key=...` among the parameters of a header value; null if absent.
QByteArray headerParameter(const QByteArray& headerValue, const QByteArray& key) {
    const QList<QByteArray> parts = splitParameters(headerValue);
    // Starts at 1 to skip the main value. The parameter name is lowercased before comparing, so
    // the key must be passed in lowercase.
    for (qsizetype i = 1; i < parts.size(); ++i) {
        const qsizetype eq = parts[i].indexOf('=');
        if (eq > 0 && parts[i].left(eq).trimmed().toLower() == key) {
            const QByteArray value = unquote(parts[i].mid(eq + 1).trimmed());
            // A parameter that is present but empty gives a non-null empty array, so callers can
            // tell filename="" apart from no filename at all.
            return value.isNull() ? QByteArray("") : value;
        }
    }
    return {};
}

// Walks the body from delimiter to delimiter, so fields keep their order and any repeats. A body
// cut short ends the walk and returns the parts found so far. An empty boundary yields no fields.
QList<RecordedField> parseMultipart(const QByteArray& body, const QByteArray& boundary) {
    QList<RecordedField> fields;
    if (boundary.isEmpty()) {
        return fields;
    }
    const QByteArray delimiter = "--" + boundary;
    const QByteArray nextDelimiter = "\r\n" + delimiter;
    qsizetype pos = body.indexOf(delimiter);
    while (pos >= 0) {
        pos += delimiter.size();
        if (body.mid(pos, 2) == "--") {
            break;  // the closing delimiter
        }
        // The rest of the delimiter line is skipped, whatever it holds.
        const qsizetype lineEnd = body.indexOf("\r\n", pos);
        if (lineEnd < 0) {
            break;
        }
        const qsizetype headersStart = lineEnd + 2;
        qsizetype contentStart = headersStart + 2;  // a part without headers
        QByteArray headerBlock;
        // A blank line straight after the delimiter line means the part has no headers, and its
        // content starts after that line.
        if (body.mid(headersStart, 2) != "\r\n") {
            const qsizetype headersEnd = body.indexOf("\r\n\r\n", headersStart);
            if (headersEnd < 0) {
                break;
            }
            headerBlock = body.mid(headersStart, headersEnd - headersStart);
            contentStart = headersEnd + 4;
        }
        // The content runs up to the CRLF before the next delimiter. That CRLF belongs to the
        // delimiter, not to the value.
        const qsizetype contentEnd = body.indexOf(nextDelimiter, contentStart);
        if (contentEnd < 0) {
            break;
        }

        RecordedField field;
        field.value = body.mid(contentStart, contentEnd - contentStart);
        // Header lines are split at LF, and trimming drops the CR. Names are lowercased, so
        // "Content-Disposition" matches.
        for (const QByteArray& line : headerBlock.split('\n')) {
            const qsizetype colon = line.indexOf(':');
            if (colon < 0) {
                continue;
            }
            const QByteArray name = line.left(colon).trimmed().toLower();
            const QByteArray value = line.mid(colon + 1).trimmed();
            if (name == "content-disposition") {
                field.name = QString::fromUtf8(headerParameter(value, "name"));
                const QByteArray filename = headerParameter(value, "filename");
                // A part counts as a file whenever the disposition has a filename parameter, even
                // an empty one.
                field.isFile = !filename.isNull();
                field.filename = QString::fromUtf8(filename);
            } else if (name == "content-type") {
                field.contentType = QString::fromUtf8(value);
            }
        }
        fields.append(field);
        // Skips the CRLF, so pos lands on the next "--boundary" for the size step at the top of
        // the loop.
        pos = contentEnd + 2;
    }
    return fields;
}

// Copies by size, so NUL bytes inside a body survive.
QByteArray toBytes(const std::string& s) {
    return QByteArray(s.data(), qsizetype(s.size()));
}

// An idle keep-alive connection holds a worker, and stop() would wait for it to time out.
// Closing after each reply keeps stop() prompt; connections are cheap on the loopback.
void closeAfterReply(httplib::Response& res) {
    res.set_header("Connection", "close");
}

// Gives messages for the statuses the routes and faults use. Any other status of 500 or more is
// "Server Error", and anything below is "Error".
QString errorMessage(int status) {
    switch (status) {
        case 401:
            return QStringLiteral("Unauthenticated.");
        case 403:
            return QStringLiteral("Forbidden");
        case 404:
            return QStringLiteral("Not found");
        case 422:
            return QStringLiteral("The given data was invalid.");
        case 429:
            return QStringLiteral("Too Many Attempts.");
        case 503:
            return QStringLiteral("Service Unavailable");
        default:
            return status >= 500 ? QStringLiteral("Server Error") : QStringLiteral("Error");
    }
}

// Same JSON shape as failure(), but sent with the given HTTP status.
Reply errorReply(int status) {
    return Reply::json(status, {{"success", false}, {"message", errorMessage(status)}});
}

// Every reply is marked to close its connection. In keep-alive mode, start()'s lambda removes that
// header again after handle().
void send(httplib::Response& res, const Reply& reply) {
    res.status = reply.status;
    closeAfterReply(res);
    res.set_content(reply.body.constData(), size_t(reply.body.size()),
                    reply.contentType.toStdString());
}

}  // namespace

// ---- Recorded requests ----

QString RecordedRequest::header(const QString& name) const {
    // record() lowercased the names, so the lookup lowercases too. The first header of that name
    // wins. Absent and empty both give an empty string; hasHeader() tells them apart.
    const QByteArray key = name.toLower().toUtf8();
    for (const auto& [n, v] : headers) {
        if (n == key) {
            return QString::fromUtf8(v);
        }
    }
    return {};
}

bool RecordedRequest::hasHeader(const QString& name) const {
    const QByteArray key = name.toLower().toUtf8();
    for (const auto& h : headers) {
        if (h.first == key) {
            return true;
        }
    }
    return false;
}

// Matches the exact, case-sensitive name, and the first of repeated keys wins. The value was
// percent-decoded when recorded.
QString RecordedRequest::queryValue(const QString& name) const {
    for (const auto& [k, v] : query) {
        if (k == name) {
            return v;
        }
    }
    return {};
}

// Returns the first multipart field of that name, read as UTF-8. It is empty both when absent and
// when empty; hasField() tells them apart.
QString RecordedRequest::fieldValue(const QString& name) const {
    for (const RecordedField& f : fields) {
        if (f.name == name) {
            return QString::fromUtf8(f.value);
        }
    }
    return {};
}

bool RecordedRequest::hasField(const QString& name) const {
    for (const RecordedField& f : fields) {
        if (f.name == name) {
            return true;
        }
    }
    return false;
}

// ---- Faults ----

Fault Fault::status(int code) {
    // Used before the route, a code outside 200 to 299 becomes an error reply. A 2xx code lets the
    // route run and only replaces its status.
    Fault f;
    f.kind = Kind::Status;
    f.statusCode = code;
    return f;
}

// Sends the payload as the whole body with the given status, without running the route.
Fault Fault::body(int status, QByteArray body) {
    Fault f;
    f.kind = Kind::Body;
    f.statusCode = status;
    f.payload = std::move(body);
    return f;
}

// Same as body(), but sent after ms milliseconds, or at once if stop() is called meanwhile.
Fault Fault::lateBody(int ms, int status, QByteArray body) {
    Fault f = Fault::body(status, std::move(body));
    f.delayMs = ms;
    return f;
}

// Same as body(), but sent only after releaseHeld() or stop().
Fault Fault::heldBody(int status, QByteArray body) {
    Fault f = Fault::body(status, std::move(body));
    f.untilReleased = true;
    return f;
}

// An HTTP 200 reply with success false and this message. The route is not run.
Fault Fault::successFalse(QString message) {
    Fault f;
    f.kind = Kind::SuccessFalse;
    f.message = std::move(message);
    return f;
}

// An HTML error page instead of JSON. With afterRoute, the route runs first, so its work is done
// even though the answer cannot be parsed.
Fault Fault::malformed(bool afterRoute) {
    Fault f;
    f.kind = Kind::Malformed;
    f.afterRoute = afterRoute;
    return f;
}

// An HTML proxy error page with this status. With afterRoute, the route's work is done first.
Fault Fault::gateway(int code, bool afterRoute) {
    Fault f;
    f.kind = Kind::Gateway;
    f.statusCode = code;
    f.afterRoute = afterRoute;
    return f;
}

// Runs the route, then answers with the error status instead.
Fault Fault::errorAfterRoute(int code) {
    Fault f = status(code);
    f.afterRoute = true;
    return f;
}

// Maps a fault name to a fault. "gateway502" takes its code from the last three characters, giving
// 502. An unknown name gives nullopt.
std::optional<Fault> faultNamed(const QString& name, bool afterRoute) {
    if (name == QLatin1String("gateway502") || name == QLatin1String("gateway504")) {
        return Fault::gateway(name.right(3).toInt(), afterRoute);
    }
    if (name == QLatin1String("error500")) {
        return afterRoute ? Fault::errorAfterRoute(500) : Fault::status(500);
    }
    if (name == QLatin1String("cut")) {
        // A 200 whose body stops short.
        return afterRoute ? Fault::dropAfterRoute(Fault::Repeat::Refused) : Fault::drop();
    }
    if (name == QLatin1String("notjson")) {
        return Fault::malformed(afterRoute);
    }
    return std::nullopt;
}

// Delays by ms, then serves the route as usual. stop() ends the wait early, and that early end is
// counted.
Fault Fault::slow(int ms) {
    Fault f;
    f.kind = Kind::Slow;
    f.delayMs = ms;
    return f;
}

// Like slow(), but waits for releaseHeld() or stop() instead of a time.
Fault Fault::held() {
    Fault f;
    f.kind = Kind::Slow;
    f.untilReleased = true;
    return f;
}

// An HTTP 200 reply cut off mid-body. The route never runs.
Fault Fault::drop() {
    Fault f;
    f.kind = Kind::Drop;
    return f;
}

// Waits for a release, then cuts the reply. With afterRoute, the route runs before the cut.
Fault Fault::heldDrop(bool afterRoute) {
    Fault f;
    f.kind = afterRoute ? Kind::DropAfterRoute : Kind::Drop;
    f.untilReleased = true;
    return f;
}

// Runs the route, then cuts the reply. Repeat::Accepted also marks the path, so its next request
// is flagged as a repeat.
Fault Fault::dropAfterRoute(Repeat repeat) {
    Fault f;
    f.kind = Kind::DropAfterRoute;
    f.repeat = repeat;
    return f;
}

// Sends a redirect to location, which is held as UTF-8 in payload, after afterMs milliseconds.
Fault Fault::redirect(int status, QString location, int afterMs) {
    Fault f;
    f.kind = Kind::Redirect;
    f.statusCode = status;
    f.payload = location.toUtf8();
    f.delayMs = afterMs;
    return f;
}

Fault Fault::heldRedirect(int status, QString location) {
    Fault f = redirect(status, std::move(location));
    f.untilReleased = true;
    return f;
}

// The route's own reply, written in pieces paced ms apart.
Fault Fault::trickle(int ms) {
    Fault f;
    f.kind = Kind::Trickle;
    f.delayMs = ms;
    return f;
}

// Reads the request body with a pause of ms between reads; the route then runs as usual.
Fault Fault::slowUpload(int ms) {
    Fault f;
    f.kind = Kind::SlowUpload;
    f.delayMs = ms;
    return f;
}

// Stops reading the body once, until releaseHeld() or stop().
Fault Fault::heldUpload() {
    Fault f;
    f.kind = Kind::SlowUpload;
    f.untilReleased = true;
    return f;
}

// ---- Route plumbing ----

Reply Reply::json(int status, const QJsonObject& body) {
    Reply r;
    r.status = status;
    r.body = QJsonDocument(body).toJson(QJsonDocument::Compact);
    return r;
}

// HTTP 200 with success true and the data. A message is added only when it is non-empty.
Reply success(const QJsonValue& data, const QString& message) {
    QJsonObject body{{"success", true}, {"data", data}};
    if (!message.isEmpty()) {
        body.insert("message", message);
    }
    return Reply::json(200, body);
}

// Also HTTP 200, so a client must check the success field rather than the status.
Reply failure(const QString& message) {
    return Reply::json(200, {{"success", false}, {"message", message}});
}

// Eight 32-bit words make 32 random bytes, which base64url without padding writes as 43
// characters.
QString randomToken() {
    QByteArray bytes;
    for (int i = 0; i < 8; ++i) {
        const quint32 word = QRandomGenerator::global()->generate();
        bytes.append(reinterpret_cast<const char*>(&word), sizeof word);
    }
    return QString::fromLatin1(
        bytes.toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals));
}

// The access token maps to the account. The refresh token maps to both the account and its access
// token. expires_in is 365 days in seconds.
QJsonObject State::issueTokens(int account) {
    const QString access = randomToken();
    const QString refresh = randomToken();
    accessTokens.insert(access, account);
    refreshTokens.insert(refresh, {account, access});
    return {{"token_type", "Bearer"},
            {"expires_in", 31536000},
            {"access_token", access},
            {"refresh_token", refresh}};
}

// Erases every access and refresh token of the account. erase returns the next iterator, so the
// loop advances by hand only past entries it keeps.
void State::signOutEverywhere(int account) {
    for (auto it = accessTokens.begin(); it != accessTokens.end();) {
        it = it.value() == account ? accessTokens.erase(it) : std::next(it);
    }
    for (auto it = refreshTokens.begin(); it != refreshTokens.end();) {
        it = it.value().account == account ? refreshTokens.erase(it) : std::next(it);
    }
}

namespace {

// The search rule of the backend whose route runs on this thread.
thread_local LocalBackend::Search t_search = LocalBackend::Search::Contains;

// Returns the value of the first listed key that holds a string. Numbers and nulls are skipped,
// and if no key qualifies the result is empty.
QString firstText(const QJsonObject& row, std::initializer_list<const char*> keys) {
    for (const char* key : keys) {
        const QJsonValue v = row.value(QLatin1String(key));
        if (v.isString()) {
            return v.toString();
        }
    }
    return {};
}

// The first of these keys that is present and not null decides. Text is parsed, so "12500.0"
// counts as 12500 and text that is not a number counts as 0. A row with none of the keys counts as
// 0.
double firstAmount(const QJsonObject& row) {
    for (const char* key : {"nominal", "total", "tagihan", "harga_jual", "diskon", "pajak"}) {
        const QJsonValue v = row.value(QLatin1String(key));
        if (!v.isUndefined() && !v.isNull()) {
            return v.isString() ? v.toString().toDouble() : v.toDouble();
        }
    }
    return 0;
}

// The rows in the order the backend was told to list in.
QList<QJsonObject> ordered(QList<QJsonObject> rows, State& state) {
    using Order = LocalBackend::ListOrder;
    const Order order = state.listOrder;
    // Ids are read through QVariant, so a numeric id and one held as text compare alike.
    const auto idOf = [](const QJsonObject& row) {
        return row.value("id").toVariant().toLongLong();
    };
    switch (order) {
        case Order::AsServed:
            break;
        case Order::OldestFirst:
        case Order::NewestFirst:
            // Stable sorts keep the served order among equal keys.
            std::stable_sort(
                rows.begin(), rows.end(), [&](const QJsonObject& a, const QJsonObject& b) {
                    return order == Order::OldestFirst ? idOf(a) < idOf(b) : idOf(a) > idOf(b);
                });
            break;
        case Order::ByName:
            std::stable_sort(
                rows.begin(), rows.end(), [](const QJsonObject& a, const QJsonObject& b) {
                    const auto name = [](const QJsonObject& row) {
                        return firstText(row, {"nama", "pemberi_pinjaman", "nama_pelanggan"});
                    };
                    // Compares without case, so "beras" and "Beras" tie and keep their served
                    // order.
                    return name(a).compare(name(b), Qt::CaseInsensitive) < 0;
                });
            break;
        case Order::ByAmount:
            std::stable_sort(rows.begin(), rows.end(),
                             [](const QJsonObject& a, const QJsonObject& b) {
                                 return firstAmount(a) < firstAmount(b);
                             });
            break;
        case Order::ByDueDate:
            std::stable_sort(rows.begin(), rows.end(),
                             [](const QJsonObject& a, const QJsonObject& b) {
                                 const auto due = [](const QJsonObject& row) {
                                     return firstText(row, {"tanggal_jatuhtempo", "created_at"});
                                 };
                                 // Plain text comparison, which orders ISO-style dates correctly.
                                 // Rows with neither key compare as empty and come first.
                                 return due(a) < due(b);
                             });
            break;
        case Order::Shuffled: {
            // Each call seeds a fresh generator from a counter it bumps. So two listings differ,
            // and every page request reshuffles the whole list.
            QRandomGenerator random(++state.shuffles);
            std::shuffle(rows.begin(), rows.end(), random);
            break;
        }
    }
    return rows;
}

}  // namespace

// Orders the whole list afresh on each call, then cuts one page. For example, 45 rows at 20 per
// page and page 3 give rows 41 to 45, with from 41, to 45 and last_page 3.
Reply pageOf(const QList<QJsonObject>& listed, const RouteContext& c) {
    const QList<QJsonObject> rows = ordered(listed, c.state);
    const int pageSize = c.state.pageSize;
    bool ok = false;
    int page = c.request.queryValue(QStringLiteral("page")).toInt(&ok);
    // A missing, non-numeric or below-one page becomes page 1. A page past the end gives empty
    // data, with from and to null.
    if (!ok || page < 1) {
        page = 1;
    }
    const int total = int(rows.size());
    // At least 1, so an empty list still reports one page.
    const int lastPage = std::max(1, (total + pageSize - 1) / pageSize);
    QJsonArray data;
    // qint64 keeps a very large page number from overflowing the offset.
    const qint64 first = qint64(page - 1) * pageSize;
    for (qint64 i = first; i < std::min<qint64>(total, first + pageSize); ++i) {
        data.append(rows[qsizetype(i)]);
    }
    QJsonObject body{{"current_page", page}, {"data", data}, {"per_page", pageSize}};
    // With the counts left out, a client can find the end only by an empty or short page.
    if (!c.state.omitsPageCounts) {
        body.insert("last_page", lastPage);
        body.insert("total", total);
    }
    body.insert("from", data.isEmpty() ? QJsonValue(QJsonValue::Null) : QJsonValue(first + 1));
    body.insert("to",
                data.isEmpty() ? QJsonValue(QJsonValue::Null) : QJsonValue(first + data.size()));
    return success(body);
}

// Uses the rule that route() set for this thread. A row matches when the text of any key contains
// the keyword, or starts with it under Prefix, ignoring case. An empty keyword matches any row, as
// long as keys is not empty.
bool matches(const QJsonObject& row, const QStringList& keys, const QString& keyword) {
    if (t_search == LocalBackend::Search::IgnoresKeyword) {
        return true;
    }
    for (const QString& key : keys) {
        const QJsonValue v = row.value(key);
        // Numbers compare as their integer text, so 12500 matches "125". Other non-strings read as
        // empty.
        const QString text = v.isDouble() ? QString::number(v.toInteger()) : v.toString();
        if (t_search == LocalBackend::Search::Prefix
                ? text.startsWith(keyword, Qt::CaseInsensitive)
                : text.contains(keyword, Qt::CaseInsensitive)) {
            return true;
        }
    }
    return false;
}

namespace {

// The form fields a person types freely, which a server may keep otherwise.
bool typedByPerson(const QString& name) {
    // Only fields with these names are changed by the text rules. Files and all other fields reach
    // the route as sent.
    static const QSet<QString> names{"nama",  "alamat",    "keterangan", "pemberi_pinjaman",
                                     "email", "letak_rak", "satuan",     "nama_pelanggan",
                                     "phone", "slogan"};
    return names.contains(name);
}

// Collapsed squeezes inner whitespace to single spaces but keeps one space at each end that had
// whitespace, so "  a   b " becomes " a b ", and blank text becomes empty. Trimmed then removes
// the ends, so with both rules set the result is "a b".
QString kept(QString text, int rules) {
    if (rules & LocalBackend::Collapsed) {
        const bool lead = !text.isEmpty() && text.front().isSpace();
        const bool trail = !text.isEmpty() && text.back().isSpace();
        const QString inner = text.simplified();
        text = (lead && !inner.isEmpty() ? QStringLiteral(" ") : QString()) + inner +
               (trail && !inner.isEmpty() ? QStringLiteral(" ") : QString());
    }
    if (rules & LocalBackend::Trimmed) {
        text = text.trimmed();
    }
    // Upper-casing runs last, after the whitespace rules.
    if (rules & LocalBackend::UpperCased) {
        text = text.toUpper();
    }
    return text;
}

}  // namespace

// Keyed as "GET path". Registering the same path again replaces the earlier handler.
void Routes::get(const QString& path, Handler handler, Access access) {
    m_routes.insert(QStringLiteral("GET ") + path, {access, std::move(handler)});
}

void Routes::post(const QString& path, Handler handler, Access access) {
    m_routes.insert(QStringLiteral("POST ") + path, {access, std::move(handler)});
}

// Prefix routes are tried only when no exact route matches.
void Routes::getPrefix(const QString& prefix, Handler handler, Access access) {
    m_prefixRoutes.append({QStringLiteral("GET ") + prefix, {access, std::move(handler)}});
}

// Tries the exact key first, then the longest matching prefix. Prefix keys include the method, so
// a GET prefix never serves a POST. Among prefixes of equal length, the first registered wins.
const Routes::Route* Routes::find(const QString& method, const QString& path) const {
    const QString key = method + QLatin1Char(' ') + path;
    const auto it = m_routes.constFind(key);
    if (it != m_routes.constEnd()) {
        return &it.value();
    }
    const Route* longest = nullptr;
    qsizetype longestSize = -1;
    for (const auto& [prefix, route] : m_prefixRoutes) {
        if (prefix.size() > longestSize && key.startsWith(prefix)) {
            longest = &route;
            longestSize = prefix.size();
        }
    }
    return longest;
}

// ---- The server ----

struct LocalBackend::Impl {
    // A fault queued for one relative path, used for remaining more requests.
    struct PendingFault {
        QString path;
        Fault fault;
        int remaining = 1;  // -1: until cleared
    };

    Routes routes;  // filled once, then only read
    // Added to every reply, for runs against a slow server (scripts/stress-tests.sh).
    const int latencyMs = qEnvironmentVariableIntValue("SORVINA_BACKEND_LATENCY_MS");

    mutable std::mutex mutex;  // guards everything below
    State state;
    // Every request in arrival order, including faulted ones and unknown paths. clearRequests()
    // empties it.
    QList<RecordedRequest> requests;
    // Tried in order. Only the first one whose path matches is used for a request.
    QList<PendingFault> faults;
    QHash<QString, int> hits;  // requests per relative path since start-up
    // Paths whose next request repeats a dropped posting (Fault::Repeat::Accepted).
    QSet<QString> repeatsAccepted;
    // Set by stop() and cleared by start(). Every wait checks it, so stop() ends them all.
    bool stopping = false;
    int releases = 0;              // counts releaseHeld() calls
    int waitsEndedByStop = 0;      // slow or held replies that stop() let go
    int uploadsHeld = 0;           // uploads a heldUpload() fault stops now
    std::condition_variable wake;  // ends slow faults on stop()

    // Null while stopped; start() checks it to tell whether the server already runs.
    std::unique_ptr<httplib::Server> server;
    std::thread thread;
    // -1 while not listening.
    int port = -1;
    bool keepAliveUncompressed = false;  // read by the workers, set before start()

    // Records the request, applies the first matching fault, then answers. Runs on a worker
    // thread.
    void handle(const httplib::Request& req, std::string body, httplib::Response& res);
    // Finds the route and runs its handler under the mutex. repeatAccepted is passed on in the
    // RouteContext.
    Reply route(const QString& method, const QString& path, const RecordedRequest& rec,
                bool repeatAccepted = false);
    // The pause between reads of a body under a pending slow-upload fault; 0 when none.
    // The pace of reading a request body; nullopt: at once.
    std::optional<Fault> uploadFault(const std::string& decodedPath) const;
    // Stops an upload until releaseHeld() or stop(); false on stop().
    bool holdUpload(int releasedAtArrival);
    // Waits unless the backend stops meanwhile; false when it stopped.
    bool pause(int ms);
};

namespace {

// Drops one leading slash, so "/app/v1/x" becomes "app/v1/x". Faults, hits and files are all keyed
// in this form.
QString relativePath(const std::string& decodedPath) {
    QString path = QString::fromStdString(decodedPath);
    if (path.startsWith(QLatin1Char('/'))) {
        path.remove(0, 1);
    }
    return path;
}

// Splits the raw target at its first '?'. The path stays percent-encoded as sent, and the query is
// decoded into ordered pairs.
RecordedRequest record(const httplib::Request& req, std::string body) {
    RecordedRequest rec;
    rec.method = QString::fromStdString(req.method);
    const QByteArray target = toBytes(req.target);
    const qsizetype question = target.indexOf('?');
    rec.path = QString::fromUtf8(question < 0 ? target : target.left(question));
    rec.rawQuery = question < 0 ? QByteArray() : target.mid(question + 1);
    rec.query = decodeQuery(rec.rawQuery);
    for (const auto& [name, value] : req.headers) {
        // The library files the peer's addresses among the headers.
        if (name == "REMOTE_ADDR" || name == "REMOTE_PORT" || name == "LOCAL_ADDR" ||
            name == "LOCAL_PORT") {
            continue;
        }
        // Names are lowercased for header() and hasHeader(); values stay as sent.
        rec.headers.append({toBytes(name).toLower(), toBytes(value)});
    }
    rec.body = toBytes(body);
    const QByteArray contentType = rec.header(QStringLiteral("content-type")).toUtf8();
    // Only multipart/form-data bodies are split into fields; other bodies leave fields empty.
    if (contentType.trimmed().toLower().startsWith("multipart/form-data")) {
        rec.fields = parseMultipart(rec.body, headerParameter(contentType, "boundary"));
    }
    return rec;
}

// The library answers in brotli whenever the client takes it, at brotli's
// slowest setting: 0.4 s for a page of a thousand rows, which the client counts
// against its deadline as the server's time. It answers in gzip instead.
void offerNoBrotli(httplib::Headers& headers) {
    // Removes "br", with any parameters, and keeps the rest, so "gzip, deflate, br;q=1.0" becomes
    // "gzip, deflate".
    const auto accepted = headers.find("Accept-Encoding");
    if (accepted == headers.end()) {
        return;
    }
    QByteArrayList kept;
    for (const QByteArray& token : QByteArray::fromStdString(accepted->second).split(',')) {
        if (token.split(';').first().trimmed().toLower() != "br") {
            kept << token.trimmed();
        }
    }
    // If br was the only entry, the header stays with an empty value.
    accepted->second = kept.join(", ").toStdString();
}

// Declares more than it sends, then fails the write: the library closes the
// connection mid-body.
void sendCut(httplib::Response& res) {
    // A 19-byte start of a JSON object. The declared length is 512 bytes more than is ever
    // written.
    static const std::string partial = R"({"success":true,"da)";
    res.status = 200;
    closeAfterReply(res);
    res.set_content_provider(partial.size() + 512, "application/json",
                             [](size_t offset, size_t, httplib::DataSink& sink) {
                                 if (offset == 0) {
                                     sink.write(partial.data(), partial.size());
                                 }
                                 return false;
                             });
}

}  // namespace

// Only the first pending fault for the path counts, as in handle(). It is not used up here:
// handle() consumes it after the body is read, and a SlowUpload fault then routes normally.
std::optional<Fault> LocalBackend::Impl::uploadFault(const std::string& decodedPath) const {
    const QString path = relativePath(decodedPath);
    std::lock_guard lock(mutex);
    for (const PendingFault& f : faults) {
        if (f.path == path) {
            if (f.fault.kind == Fault::Kind::SlowUpload) {
                return f.fault;
            }
            return std::nullopt;
        }
    }
    return std::nullopt;
}

// Counts itself in uploadsHeld while it waits for a release made after releasedAtArrival, or for
// stop().
bool LocalBackend::Impl::holdUpload(int releasedAtArrival) {
    std::unique_lock lock(mutex);
    ++uploadsHeld;
    wake.wait(lock,
              [this, releasedAtArrival] { return stopping || releases != releasedAtArrival; });
    --uploadsHeld;
    return !stopping;
}

// True when the full time passed; false as soon as stop() is called.
bool LocalBackend::Impl::pause(int ms) {
    std::unique_lock lock(mutex);
    return !wake.wait_for(lock, std::chrono::milliseconds(ms), [this] { return stopping; });
}

Reply LocalBackend::Impl::route(const QString& method, const QString& path,
                                const RecordedRequest& rec, bool repeatAccepted) {
    // The lock is held through the handler, so handlers run one at a time. A handler that called a
    // public LocalBackend method would deadlock on this non-recursive mutex.
    std::lock_guard lock(mutex);
    // HEAD is GET without the body; the library drops the body itself.
    const QString verb = method == "HEAD" ? QStringLiteral("GET") : method;
    const Routes::Route* r = routes.find(verb, path);
    // A placed file is served at its own path; under the API it takes a bearer like the rest.
    const Routes::Route fileRoute{
        path.startsWith(QLatin1String("app/v1/")) ? Access::Bearer : Access::Public,
        [](RouteContext& c) { return fileReply(c.state, c.path); }};
    // Placed files are a fallback for GET only, so a route at the same path wins.
    if (!r && verb == QLatin1String("GET") && state.files.contains(path)) {
        r = &fileRoute;
    }
    if (!r) {
        return Reply::json(404, {{"success", false}, {"message", "Not found"}});
    }
    // A server that trims or changes its input stores what the route reads.
    RecordedRequest keptAs;
    // The copy is made only when some rule is set; otherwise handlers read the recorded request
    // itself.
    if (state.textRules != LocalBackend::KeptAsSent) {
        keptAs = rec;
        for (RecordedField& field : keptAs.fields) {
            if (!field.isFile && typedByPerson(field.name)) {
                field.value = kept(QString::fromUtf8(field.value), state.textRules).toUtf8();
            }
        }
    }
    // Handlers that search read this rule through matches(), on the same thread.
    t_search = state.search;
    RouteContext context{state, state.textRules != LocalBackend::KeptAsSent ? keptAs : rec, -1,
                         path, repeatAccepted};
    if (r->access == Access::Bearer) {
        const QString authorization = rec.header(QStringLiteral("authorization"));
        const QString prefix = QStringLiteral("Bearer ");
        if (authorization.startsWith(prefix)) {
            // Only text after "Bearer " counts, trimmed. A missing or unknown token leaves the
            // account at -1.
            context.account =
                state.accessTokens.value(authorization.mid(prefix.size()).trimmed(), -1);
        }
        // This 401 body has only a message and no success field, unlike errorReply().
        if (context.account < 0) {
            return Reply::json(401, {{"message", "Unauthenticated."}});
        }
    }
    return r->handler(context);
}

void LocalBackend::Impl::handle(const httplib::Request& req, std::string body,
                                httplib::Response& res) {
    // The body is moved in. rec is exactly what tests later see in requests().
    const RecordedRequest rec = record(req, std::move(body));
    const QString path = relativePath(req.path);

    // Record first, so that faulted requests and unknown paths show up too.
    std::optional<Fault> fault;
    int releasedAtArrival = 0;  // a release after the request is recorded lets it go
    bool repeatAccepted = false;
    {
        std::lock_guard lock(mutex);
        // Read in the same locked step that records the request, so only releaseHeld() calls after
        // this point free it.
        releasedAtArrival = releases;
        requests.append(rec);
        ++hits[path];
        // remove() returns true just once, so only the first request after an accepted drop is
        // flagged.
        repeatAccepted = repeatsAccepted.remove(path);
        for (qsizetype i = 0; i < faults.size(); ++i) {
            if (faults[i].path != path) {
                continue;
            }
            fault = faults[i].fault;
            // A count of -1 never reaches zero, so such a fault stays until clearFaults().
            if (faults[i].remaining > 0 && --faults[i].remaining == 0) {
                faults.removeAt(i);
            }
            break;
        }
    }

    // Holds every request for the configured latency. stop() ends the wait early.
    if (latencyMs > 0) {
        std::unique_lock lock(mutex);
        wake.wait_for(lock, std::chrono::milliseconds(latencyMs), [this] { return stopping; });
    }

    int statusOverride = 0;
    // DropAfterRoute runs the route inside its own case, so it is left out here to avoid running
    // the route twice.
    if (fault && fault->afterRoute && fault->kind != Fault::Kind::DropAfterRoute) {
        // The work is done; only its answer goes wrong.
        route(rec.method, path, rec, repeatAccepted);
    }
    if (fault) {
        switch (fault->kind) {
            case Fault::Kind::Gateway: {
                Reply reply;
                reply.status = fault->statusCode;
                // The status appears in both title and heading. Any code but 504 is titled Bad
                // Gateway.
                reply.body = QStringLiteral(
                                 "<html>\r\n<head><title>%1 %2</title></head>\r\n<body>\r\n"
                                 "<center><h1>%1 %2</h1></center>\r\n<hr><center>nginx</center>"
                                 "\r\n</body>\r\n</html>\r\n")
                                 .arg(fault->statusCode)
                                 .arg(fault->statusCode == 504
                                          ? QStringLiteral("Gateway Time-out")
                                          : QStringLiteral("Bad Gateway"))
                                 .toUtf8();
                reply.contentType = "text/html";
                send(res, reply);
                return;
            }
            case Fault::Kind::Status:
                // A non-2xx status answers at once, without the route. A 2xx status only replaces
                // the route's status further down.
                if (fault->statusCode < 200 || fault->statusCode >= 300) {
                    send(res, errorReply(fault->statusCode));
                    return;
                }
                statusOverride = fault->statusCode;
                break;
            case Fault::Kind::Body: {
                if (fault->untilReleased) {
                    std::unique_lock lock(mutex);
                    wake.wait(lock, [this, releasedAtArrival] {
                        return stopping || releases != releasedAtArrival;
                    });
                } else if (fault->delayMs > 0) {
                    std::unique_lock lock(mutex);
                    wake.wait_for(lock, std::chrono::milliseconds(fault->delayMs),
                                  [this] { return stopping; });
                }
                Reply reply;
                reply.status = fault->statusCode;
                // The payload goes out exactly as given. Any after-route work was already done
                // above.
                reply.body = fault->payload;
                send(res, reply);
                return;
            }
            case Fault::Kind::SuccessFalse:
                send(res, failure(fault->message));
                return;
            case Fault::Kind::Malformed: {
                Reply reply;
                reply.body =
                    "<!DOCTYPE html><html><body><h1>Whoops, looks like something "
                    "went wrong.</h1></body></html>";
                reply.contentType = "text/html; charset=UTF-8";
                send(res, reply);
                return;
            }
            // Waits, counts a wait that stop() cut short, then falls through to route as usual.
            case Fault::Kind::Slow: {
                std::unique_lock lock(mutex);
                if (fault->untilReleased) {
                    wake.wait(lock, [this, releasedAtArrival] {
                        return stopping || releases != releasedAtArrival;
                    });
                } else {
                    wake.wait_for(lock, std::chrono::milliseconds(fault->delayMs),
                                  [this] { return stopping; });
                }
                if (stopping) {
                    ++waitsEndedByStop;
                }
                break;
            }
            case Fault::Kind::Drop:
            case Fault::Kind::DropAfterRoute:
                if (fault->untilReleased) {
                    std::unique_lock lock(mutex);
                    wake.wait(lock, [this, releasedAtArrival] {
                        return stopping || releases != releasedAtArrival;
                    });
                }
                // A plain drop cuts the reply without running the route.
                if (fault->kind == Fault::Kind::Drop) {
                    sendCut(res);
                    return;
                }
                route(rec.method, path, rec, repeatAccepted);
                // Refused means the work is done, but the client sees a cut reply and its next
                // request is not flagged.
                if (fault->repeat == Fault::Repeat::Refused) {
                    sendCut(res);
                    return;
                }
                {
                    // Accepted means the next request to this path is flagged as repeating this
                    // one.
                    std::lock_guard lock(mutex);
                    repeatsAccepted.insert(path);
                }
                if (!closeBeforeReply(req)) {
                    sendCut(res);
                }
                return;
            case Fault::Kind::Redirect:
                if (fault->untilReleased) {
                    std::unique_lock lock(mutex);
                    wake.wait(lock, [this, releasedAtArrival] {
                        return stopping || releases != releasedAtArrival;
                    });
                } else if (fault->delayMs > 0 && !pause(fault->delayMs)) {
                    return;
                }
                sendRedirect(res, fault->statusCode, fault->payload);
                return;
            case Fault::Kind::Trickle:
                // Routes, then hands the reply to sendTrickled, paced by pause(), which returns
                // false once stop() is called.
                sendTrickled(res, route(rec.method, path, rec), fault->delayMs,
                             [this](int ms) { return pause(ms); });
                return;
            case Fault::Kind::SlowUpload:  // the body was read slowly already
                break;
        }
    }

    // Reached with no fault, after a slow wait, for a 2xx status fault, and after a slow upload.
    Reply reply = route(rec.method, path, rec, repeatAccepted);
    if (statusOverride) {
        reply.status = statusOverride;
    }
    send(res, reply);
}

// Seeding replaces state.data first. Later seeders read what earlier ones made; for example, the
// sales history looks up products from seedDemoCatalog. So the order of the seed calls matters.
LocalBackend::LocalBackend() : d(std::make_unique<Impl>()) {
    d->state.data = seedDemoData();
    addAuthRoutes(d->routes);
    addAkunkasirRoutes(d->routes);
    addTokoRoutes(d->routes);
    addNotifikasiRoutes(d->routes);
    addPesanRoutes(d->routes);
    addVersiRoutes(d->routes);
    addTrxTokenRoutes(d->routes);
    addKasbonRoutes(d->routes);
    addHutangRoutes(d->routes);
    addTokoProfileRoutes(d->routes);
    addPanduanRoutes(d->routes);
    addImageRoutes(d->routes);
    addDaftarRoutes(d->routes);
    addCabangRoutes(d->routes);
    addKategoriRoutes(d->routes);
    addBarangRoutes(d->routes);
    addKasirRoutes(d->routes);
    addPelangganRoutes(d->routes);
    addSupplierRoutes(d->routes);
    seedDemoImages(d->state);
    seedDemoCatalog(d->state);
    seedDemoKasir(d->state);
    addDiskonPajakRoutes(d->routes);
    seedDemoPelanggan(d->state);
    seedDemoAdjustments(d->state);
    seedImportTemplate(d->state);
    addTransaksikasirRoutes(d->routes);
    addLaporankeuanganRoutes(d->routes);
    addPpobTransaksiRoutes(d->routes);
    addPpobPinRoutes(d->routes);
    seedDemoSalesHistory(d->state);
    addPpobTopupRoutes(d->routes);
    seedDemoTopups(d->state);
    addPpobSellRoutes(d->routes);
    seedDemoPpobProducts(d->state);
    // "TRX-" followed by 24 random base64url characters, new for each backend.
    d->state.trxToken = QStringLiteral("TRX-") + randomToken().left(24);
    seedPesanImages(d->state);
}

LocalBackend::~LocalBackend() {
    // Stops the server and joins its thread before Impl goes away.
    stop();
}

// Starting twice returns the running port, and port 0 picks a free one. Returns -1 when binding
// fails or when the accept loop ends before it runs.
int LocalBackend::start(int port) {
    if (d->server) {
        return d->port;
    }
    auto server = std::make_unique<httplib::Server>();
    // Sixteen workers, so at most sixteen requests are handled at once.
    server->new_task_queue = [] { return new httplib::ThreadPool(kWorkerThreads); };
    // In keep-alive mode, a connection waits only a second for a further request. Otherwise every
    // reply closes its connection, and this only bounds the wait for a first request.
    server->set_keep_alive_timeout(d->keepAliveUncompressed ? kKeepAliveSeconds
                                                            : kFirstRequestSeconds);
    server->set_read_timeout(kReadWriteTimeoutSeconds);
    server->set_write_timeout(kReadWriteTimeoutSeconds);
#ifndef _WIN32
    // The library shares the port with any server that asks the same
    // (SO_REUSEPORT), which then gets some of the connections: a port another
    // server listens on must refuse this one.
    server->set_socket_options([](socket_t sock) {
        // Only SO_REUSEADDR is set; this callback replaces the library's own socket options.
        int yes = 1;
        setsockopt(sock, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof(yes));
    });
#endif

    if (d->keepAliveUncompressed) {
        // The library otherwise closes a connection after its fifth request.
        server->set_keep_alive_max_count(std::numeric_limits<int>::max());
        // Headers and body go out in two writes; on an open connection Nagle's rule
        // holds the body back until the client's delayed acknowledgement (40 ms).
        server->set_tcp_nodelay(true);
    }

    Impl* impl = d.get();
    // Runs on a worker for every request; both registered kinds of handler end here.
    const auto handle = [impl](const httplib::Request& req, std::string body,
                               httplib::Response& res) {
        if (impl->keepAliveUncompressed) {
            // The library compresses for whoever accepts it; it reads this header after
            // the handler. The request object is the library's own, not a const one.
            const_cast<httplib::Request&>(req).headers.erase("Accept-Encoding");
        } else {
            offerNoBrotli(const_cast<httplib::Request&>(req).headers);
        }
        impl->handle(req, std::move(body), res);
        if (impl->keepAliveUncompressed) {
            // In keep-alive mode, removes the close header that send() put there, so the
            // connection stays open.
            res.headers.erase("Connection");
        }
    };
    const auto plain = [handle](const httplib::Request& req, httplib::Response& res) {
        handle(req, req.body, res);
    };
    // The library would parse multipart bodies itself and hand the parts over sorted by name.
    // Reading the body raw keeps the bytes and the order of the fields.
    const auto withBody = [handle, impl](const httplib::Request& req, httplib::Response& res,
                                         const httplib::ContentReader& reader) {
        // The library picks its multipart parser by the Content-Type it reads at this point;
        // the request object is the library's own, not a const one.
        auto& headers = const_cast<httplib::Request&>(req).headers;
        const auto contentType = headers.find("Content-Type");
        std::string saved;
        if (contentType != headers.end()) {
            // The real type is saved and put back after reading, so record() still sees the
            // multipart type and splits the fields itself.
            saved = std::exchange(contentType->second, "application/octet-stream");
        }
        // Decided before reading, so the pace applies to the body itself.
        const std::optional<Fault> upload = impl->uploadFault(req.path);
        std::string body;
        if (upload && upload->untilReleased) {
            int releasedAtArrival = 0;
            {
                std::lock_guard lock(impl->mutex);
                releasedAtArrival = impl->releases;
            }
            bool held = false;
            // Only the first pause holds. std::exchange returns false once, so holdUpload() runs
            // at the first step, and later steps go on at once.
            body = readSlowly(reader, 0, [impl, releasedAtArrival, &held](int) {
                return std::exchange(held, true) || impl->holdUpload(releasedAtArrival);
            });
        } else if (upload && upload->delayMs > 0) {
            // Each read waits delayMs, and stop() ends the wait.
            body = readSlowly(reader, upload->delayMs, [impl](int ms) { return impl->pause(ms); });
        } else {
            body = readAll(reader);
        }
        if (contentType != headers.end()) {
            contentType->second = saved;
        }
        handle(req, std::move(body), res);
    };
    server->Get(kAnyPath, plain);
    server->Options(kAnyPath, plain);
    server->Post(kAnyPath, plain);  // requests without a body
    server->Post(kAnyPath, withBody);
    server->Put(kAnyPath, plain);
    server->Put(kAnyPath, withBody);
    server->Patch(kAnyPath, plain);
    server->Patch(kAnyPath, withBody);
    server->Delete(kAnyPath, plain);
    server->Delete(kAnyPath, withBody);

    const char* host = "127.0.0.1";
    // bind_to_any_port returns the chosen port; a failed fixed bind becomes -1.
    const int bound =
        port == 0 ? server->bind_to_any_port(host) : (server->bind_to_port(host, port) ? port : -1);
    if (bound <= 0) {
        return -1;
    }
    {
        std::lock_guard lock(d->mutex);
        // Reset so that a backend stopped once can start again.
        d->stopping = false;
    }
    // Shared, so the listening thread can still write it.
    auto done = std::make_shared<std::atomic<bool>>(false);
    httplib::Server* s = server.get();
    d->thread = std::thread([s, done] {
        s->listen_after_bind();
        *done = true;
    });
    // stop() does nothing to a server whose accept loop has not begun yet.
    while (!s->is_running() && !*done) {
        // Polls every millisecond until the server runs or listen has returned.
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    // listen returned before the server ran, so the server is dropped and -1 returned.
    if (*done) {
        d->thread.join();
        return -1;
    }
    d->server = std::move(server);
    d->port = bound;
    return bound;
}

// A stopped backend is left as it is. stopping is set under the lock before the notify, so no wait
// misses it. All slow, held and latency waits end, then the server stops and its thread is joined.
void LocalBackend::stop() {
    if (!d->server) {
        return;
    }
    {
        std::lock_guard lock(d->mutex);
        d->stopping = true;
    }
    d->wake.notify_all();
    d->server->stop();
    d->thread.join();
    d->server.reset();
    d->port = -1;
}

// The workers read this without the lock, so it must be set before start().
void LocalBackend::setKeepAliveUncompressed(bool on) {
    d->keepAliveUncompressed = on;
}

int LocalBackend::waitsEndedByStop() const {
    std::lock_guard lock(d->mutex);
    return d->waitsEndedByStop;
}

int LocalBackend::port() const {
    return d->port;
}

QString LocalBackend::rootUrl() const {
    return QStringLiteral("http://127.0.0.1:%1/").arg(d->port);
}

// A copy taken under the lock.
QList<RecordedRequest> LocalBackend::requests() const {
    std::lock_guard lock(d->mutex);
    return d->requests;
}

// A leading slash is added, and the recorded path is percent-decoded before comparing. So pass the
// decoded path: "/app/v1/a b" matches a request sent as /app/v1/a%20b.
QList<RecordedRequest> LocalBackend::requestsTo(const QString& path) const {
    const QString wanted = path.startsWith(QLatin1Char('/')) ? path : QLatin1Char('/') + path;
    std::lock_guard lock(d->mutex);
    QList<RecordedRequest> matching;
    for (const RecordedRequest& r : d->requests) {
        if (QString::fromUtf8(QByteArray::fromPercentEncoding(r.path.toUtf8())) == wanted) {
            matching.append(r);
        }
    }
    return matching;
}

void LocalBackend::clearRequests() {
    std::lock_guard lock(d->mutex);
    d->requests.clear();
}

// Zero times queues nothing, and a negative count lasts until clearFaults(). The path loses its
// leading slash to match relativePath(). A later fault for the same path waits until earlier ones
// are used up.
void LocalBackend::failNext(const QString& path, Fault fault, int times) {
    if (times == 0) {
        return;
    }
    std::lock_guard lock(d->mutex);
    d->faults.append({path.startsWith(QLatin1Char('/')) ? path.mid(1) : path, std::move(fault),
                      times < 0 ? -1 : times});
}

// Besides the faults, resets list order, page counts, search and text rules to their defaults. The
// page size stays as set.
void LocalBackend::clearFaults() {
    std::lock_guard lock(d->mutex);
    d->faults.clear();
    d->repeatsAccepted.clear();
    d->state.listOrder = ListOrder::AsServed;
    d->state.omitsPageCounts = false;
    d->state.search = Search::Contains;
    d->state.textRules = KeptAsSent;
}

int LocalBackend::uploadsHeld() const {
    std::lock_guard lock(d->mutex);
    return d->uploadsHeld;
}

// One call frees every request held at that moment, since each waits for the count to change from
// the value it saw on arrival.
void LocalBackend::releaseHeld() {
    {
        std::lock_guard lock(d->mutex);
        ++d->releases;
    }
    d->wake.notify_all();
}

// Refresh tokens stay, so a client can refresh its way back in.
void LocalBackend::expireAccessTokens() {
    std::lock_guard lock(d->mutex);
    d->state.accessTokens.clear();
}

int LocalBackend::refreshCount() const {
    std::lock_guard lock(d->mutex);
    // Counts hits since start-up; clearRequests() does not reset it.
    return d->hits.value(QString::fromLatin1(kRefreshTokenPath));
}

void LocalBackend::setUnreadCounts(int storeId, int notifications, int messages) {
    std::lock_guard lock(d->mutex);
    d->state.data.unreadNotifications[storeId] = notifications;
    d->state.data.unreadMessages[storeId] = messages;
}

void LocalBackend::setDueCounts(int storeId, int kasbon, int hutang) {
    std::lock_guard lock(d->mutex);
    d->state.data.dueKasbon[storeId] = kasbon;
    d->state.data.dueHutang[storeId] = hutang;
}

QString LocalBackend::trxToken() const {
    std::lock_guard lock(d->mutex);
    return d->state.trxToken;
}

QByteArray LocalBackend::encryptForClient(const QByteArray& plain) {
    return encryptTrxToken(plain);
}

QString LocalBackend::verificationPin(const QString& email) const {
    std::lock_guard lock(d->mutex);
    return d->state.verificationPins.value(email);
}

QString LocalBackend::ppobPin(int storeId) const {
    std::lock_guard lock(d->mutex);
    return d->state.ppobPins.value(storeId);
}

void LocalBackend::setPpobPin(int storeId, const QString& pin) {
    std::lock_guard lock(d->mutex);
    setStorePpobPin(d->state, storeId, pin);
}

void LocalBackend::setMailHandler(
    std::function<void(const QString& to, const QString& text)> handler) {
    std::lock_guard lock(d->mutex);
    d->state.mail = std::move(handler);
}

QJsonArray LocalBackend::messages(int storeId) const {
    std::lock_guard lock(d->mutex);
    return d->state.data.messages.value(storeId);
}

void LocalBackend::setMessages(int storeId, const QJsonArray& messages) {
    std::lock_guard lock(d->mutex);
    d->state.data.messages.insert(storeId, messages);
}

void LocalBackend::setStoreField(int storeId, const QString& key, const QJsonValue& value) {
    std::lock_guard lock(d->mutex);
    // An unknown store is ignored, and an undefined value removes the key.
    const auto it = d->state.data.stores.find(storeId);
    if (it == d->state.data.stores.end()) {
        return;
    }
    if (value.isUndefined()) {
        it->remove(key);
    } else {
        it->insert(key, value);
    }
}

QJsonObject LocalBackend::store(int storeId) const {
    std::lock_guard lock(d->mutex);
    return d->state.data.stores.value(storeId);
}

void LocalBackend::setGatewayStatus(const QString& status) {
    std::lock_guard lock(d->mutex);
    d->state.data.gatewayStatus = status;
}

QList<QJsonObject> LocalBackend::topups(int storeId, bool manual) const {
    std::lock_guard lock(d->mutex);
    QList<QJsonObject> rows;
    // manual picks the bank-transfer list, otherwise the gateway list. Only rows of that store are
    // copied.
    for (const QJsonObject& t : manual ? d->state.data.topupsManual : d->state.data.topupsGateway) {
        if (t.value("id_toko").toInt() == storeId) {
            rows.append(t);
        }
    }
    return rows;
}

void LocalBackend::setPageSize(int rows) {
    std::lock_guard lock(d->mutex);
    // Clamped to at least 1, so pageOf() never divides by zero.
    d->state.pageSize = std::max(1, rows);
}

void LocalBackend::setListOrder(ListOrder order) {
    std::lock_guard lock(d->mutex);
    d->state.listOrder = order;
}

void LocalBackend::addPpobBill(const QJsonObject& bill) {
    std::lock_guard lock(d->mutex);
    d->state.data.ppobBills.append(bill);
}

void LocalBackend::setOmitsPageCounts(bool on) {
    std::lock_guard lock(d->mutex);
    d->state.omitsPageCounts = on;
}

void LocalBackend::setSearch(Search search) {
    std::lock_guard lock(d->mutex);
    d->state.search = search;
}

void LocalBackend::setTextRule(int rules) {
    std::lock_guard lock(d->mutex);
    d->state.textRules = rules;
}

void LocalBackend::setTrimsTexts(bool on) {
    // On means Trimmed and Collapsed together.
    setTextRule(on ? Trimmed | Collapsed : KeptAsSent);
}

// Appends count copies of row, each with the next id of its kind, which overrides any id in row. A
// count of zero or less adds nothing.
void LocalBackend::addRecords(Records kind, const QJsonObject& row, int count) {
    std::lock_guard lock(d->mutex);
    DemoData& data = d->state.data;
    const auto add = [&](QList<QJsonObject>& rows, int& nextId) {
        for (int i = 0; i < count; ++i) {
            QJsonObject record = row;
            record.insert("id", nextId++);
            rows.append(record);
        }
    };
    switch (kind) {
        case Records::Categories:
            add(data.categories, data.nextKategoriId);
            break;
        case Records::Products:
            add(data.products, data.nextBarangId);
            break;
        case Records::Customers:
            add(data.customers, data.nextPelangganId);
            break;
        case Records::Suppliers:
            add(data.suppliers, data.nextSupplierId);
            break;
        case Records::Payables:
            add(data.payables, data.nextHutangId);
            break;
        case Records::StoreCredit:
            add(data.storeCredit, data.nextKasbonId);
            break;
        case Records::Discounts:
            add(data.discounts.rows, data.discounts.nextId);
            break;
        case Records::Taxes:
            add(data.taxes.rows, data.taxes.nextId);
            break;
        case Records::Cashiers:
            add(data.cashiers, data.nextKasirId);
            break;
        case Records::Sales:
            add(data.sales, data.nextTransaksiId);
            break;
    }
}

// Returns the first cashier with that id, or an empty object when none has it.
QJsonObject LocalBackend::cashier(int kasirId) const {
    std::lock_guard lock(d->mutex);
    for (const QJsonObject& c : d->state.data.cashiers) {
        if (c.value("id").toInt() == kasirId) {
            return c;
        }
    }
    return {};
}

QList<QJsonObject> LocalBackend::cashiers(int storeId) const {
    std::lock_guard lock(d->mutex);
    QList<QJsonObject> found;
    for (const QJsonObject& c : d->state.data.cashiers) {
        if (c.value("id_toko").toInt() == storeId) {
            found.append(c);
        }
    }
    return found;
}

QList<QJsonObject> LocalBackend::categories(int storeId) const {
    std::lock_guard lock(d->mutex);
    QList<QJsonObject> found;
    for (const QJsonObject& c : d->state.data.categories) {
        if (c.value("id_toko").toInt() == storeId) {
            found.append(c);
        }
    }
    return found;
}

QList<QJsonObject> LocalBackend::products(int storeId) const {
    std::lock_guard lock(d->mutex);
    QList<QJsonObject> found;
    for (const QJsonObject& p : d->state.data.products) {
        if (p.value("id_toko").toInt() == storeId) {
            found.append(p);
        }
    }
    return found;
}

namespace {

// Rows whose id_toko equals storeId, in list order.
QList<QJsonObject> ofStore(const QList<QJsonObject>& rows, int storeId) {
    QList<QJsonObject> found;
    for (const QJsonObject& r : rows) {
        if (r.value("id_toko").toInt() == storeId) {
            found.append(r);
        }
    }
    return found;
}

// "pajak" picks taxes, and any other word picks discounts.
const DemoData::Adjustments& adjustmentsNamed(const DemoData& data, const QString& word) {
    return word == QLatin1String("pajak") ? data.taxes : data.discounts;
}

}  // namespace

QList<QJsonObject> LocalBackend::cartLines(int storeId) const {
    std::lock_guard lock(d->mutex);
    return ofStore(d->state.data.cartLines, storeId);
}

QList<QJsonObject> LocalBackend::sales(int storeId) const {
    std::lock_guard lock(d->mutex);
    return ofStore(d->state.data.sales, storeId);
}

// Sets the key on every sale with that id.
void LocalBackend::setSaleField(int saleId, const QString& key, const QJsonValue& value) {
    std::lock_guard lock(d->mutex);
    for (QJsonObject& sale : d->state.data.sales) {
        if (sale.value("id").toInt() == saleId) {
            sale.insert(key, value);
        }
    }
}

QList<QJsonObject> LocalBackend::storeCredit(int storeId) const {
    std::lock_guard lock(d->mutex);
    return ofStore(d->state.data.storeCredit, storeId);
}

QList<QJsonObject> LocalBackend::customers(int storeId) const {
    std::lock_guard lock(d->mutex);
    return ofStore(d->state.data.customers, storeId);
}

QList<QJsonObject> LocalBackend::suppliers(int storeId) const {
    std::lock_guard lock(d->mutex);
    return ofStore(d->state.data.suppliers, storeId);
}

QList<QJsonObject> LocalBackend::payables(int storeId) const {
    std::lock_guard lock(d->mutex);
    return ofStore(d->state.data.payables, storeId);
}

QList<QJsonObject> LocalBackend::ppobSales(int storeId) const {
    std::lock_guard lock(d->mutex);
    return ofStore(d->state.data.ppobSales, storeId);
}

// The sale gets the next PPOB id, replacing any id it had, and that id is returned.
int LocalBackend::addPpobSale(QJsonObject sale) {
    std::lock_guard lock(d->mutex);
    const int id = d->state.data.nextTransaksiPpobId++;
    sale.insert("id", id);
    d->state.data.ppobSales.append(sale);
    return id;
}

QList<QJsonObject> LocalBackend::adjustments(const QString& word, int storeId) const {
    std::lock_guard lock(d->mutex);
    return ofStore(adjustmentsNamed(d->state.data, word).rows, storeId);
}

int LocalBackend::activeAdjustment(const QString& word, int storeId) const {
    std::lock_guard lock(d->mutex);
    return adjustmentsNamed(d->state.data, word).active.value(storeId);
}

// Compares emails without case and skips removed accounts; -1 when none match.
int LocalBackend::storeIdOf(const QString& email) const {
    std::lock_guard lock(d->mutex);
    for (const Account& a : d->state.data.accounts) {
        if (!a.removed && a.email.compare(email, Qt::CaseInsensitive) == 0) {
            return a.storeId;
        }
    }
    return -1;
}

void LocalBackend::putFile(const QString& path, QByteArray bytes) {
    std::lock_guard lock(d->mutex);
    // Stored without a leading slash, the form route() looks files up by, so a GET to that path
    // returns the bytes. A later put replaces them.
    d->state.files.insert(path.startsWith(QLatin1Char('/')) ? path.mid(1) : path, std::move(bytes));
}

}  // namespace localbackend
