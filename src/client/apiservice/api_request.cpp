/*
 * A request is described as a list of parameters, which the builder methods append in order. The
 * ApiReply helpers turn a judged reply into typed results. ApiClient::send runs sendOnce and, on a
 * 401 or 403, calls refreshShared before repeating once. refreshShared lets only one token refresh
 * run at a time through RefreshGate, and every waiter receives that refresh's outcome. endSession
 * and usableAccessToken share g_endedAccessToken, so a token from an ended session is never sent
 * again, even while it is still in the store.
 */
#include "apiservice/api_request.h"

#include <qcoro/qcorosignal.h>
#include <QObject>

#include "apiservice/api.h"
#include "apiservice/repository.h"
#include "apiservice/session_store.h"
#include "models/auth_model.h"
#include "models/date_text.h"
#include "models/json_text.h"

// The remaining fields keep their initialisers: auth is Bearer and judge is Envelope.
ApiRequest ApiRequest::get(QString baseUrl, QString path) {
    ApiRequest r;
    r.method = Method::Get;
    r.baseUrl = std::move(baseUrl);
    r.path = std::move(path);
    return r;
}

// Built through get, then switched to POST, so both start from the same defaults.
ApiRequest ApiRequest::post(QString baseUrl, QString path) {
    ApiRequest r = get(std::move(baseUrl), std::move(path));
    r.method = Method::Post;
    return r;
}

ApiRequest& ApiRequest::storeId() {
    return stored(Keys::idToko, Keys::idToko);
}

// stored appends exactly one parameter, so params.last() is the one to mark.
ApiRequest& ApiRequest::storeIdIfStored() {
    stored(Keys::idToko, Keys::idToko);
    params.last().omitWhenAbsent = true;
    return *this;
}

ApiRequest& ApiRequest::stored(QString name, QString key) {
    // A State parameter keeps only the key; sendOnce reads the store at send time, so a repeat
    // after a refresh sees current values.
    params.append({Param::Source::State, std::move(name), std::move(key), {}, {}});
    return *this;
}

ApiRequest& ApiRequest::text(QString name, QString value) {
    params.append({Param::Source::Text, std::move(name), std::move(value), {}, {}});
    return *this;
}

ApiRequest& ApiRequest::dateTime(QString name, const QDateTime& value) {
    return text(std::move(name), DateText::sendText(value));
}

ApiRequest& ApiRequest::filePath(QString name, QString path, QString fileName) {
    params.append(
        {Param::Source::FilePath, std::move(name), std::move(path), {}, std::move(fileName)});
    return *this;
}

ApiRequest& ApiRequest::fileBytes(QString name, QByteArray bytes, QString fileName) {
    params.append(
        {Param::Source::FileBytes, std::move(name), {}, std::move(bytes), std::move(fileName)});
    return *this;
}

// Scalars in data pass as text. An object, an array or a missing data gives unexpectedData.
Result<QString> ApiReply::dataText() const {
    if (kind != Kind::Success) {
        return other<QString>();
    }
    const Json value = data();
    if (value.isObject() || value.isArray() || value.isUndefined()) {
        return Result<QString>::error(ErrorText::unexpectedData());
    }
    return Result<QString>::value(value.text(), message);
}

WriteResult ApiReply::sukses() const {
    // A Refused reply goes through other() and becomes gagal carrying the server's message.
    return kind == Kind::Success ? WriteResult::value({}, message) : other<Sukses>();
}

ServerMessage ApiReply::serverMessage() const {
    // A reply without a kept document is read again from raw; a failed read or a missing "message"
    // gives an empty ServerMessage.
    const std::shared_ptr<const JsonText::Document> read =
        document ? document : JsonText::Document::read(raw);
    const Json message = read ? read->root()["message"] : Json();
    if (message.isUndefined()) {
        return {};
    }
    return {message.json()};
}

MessageWriteResult ApiReply::suksesOrMessage() const {
    MessageWriteResult result;
    // Success sets only the kind. Refused carries the server's message. Failed copies the
    // transport details so the caller can tell them apart.
    switch (kind) {
        case Kind::Success:
            result.kind = MessageWriteResult::Kind::Sukses;
            break;
        case Kind::Refused:
            result.kind = MessageWriteResult::Kind::Refused;
            result.message = serverMessage();
            break;
        case Kind::Failed:
            result.errorText = message;
            result.unanswered = unanswered;
            result.unsent = unsent;
            result.status = status;
            break;
    }
    return result;
}

ResponseData ApiReply::responseData() const {
    return {kind == Kind::Success ? QStringLiteral("sukses") : QStringLiteral("gagal"), message};
}

Result<ResponseData> ApiReply::response() const {
    // Only Failed becomes an error; a Refused reply is a value with "gagal" and the message.
    return kind == Kind::Failed ? other<ResponseData>()
                                : Result<ResponseData>::value(responseData(), message);
}

namespace ApiClient {
namespace {

// Both statuses lead to a refresh and one repeat in send.
bool isAuthRefusal(int status) {
    return status == 401 || status == 403;
}

// A status of 0 means no HTTP status was received; other() then picks unsent or a plain error.
ApiReply failed(QString text, int status = 0) {
    ApiReply r;
    r.kind = ApiReply::Kind::Failed;
    r.status = status;
    r.message = std::move(text);
    return r;
}

}  // namespace

// The checks run in order: no reply, a non-success status, a body that is not a JSON object, and
// only then the envelope. For example, status 200 with {"success":false} is Refused under Envelope
// but Success under Status200.
ApiReply judge(const ApiRequest& request, const HttpReply& http) {
    if (!http.hasReply()) {
        ApiReply reply = failed(http.errorText);
        reply.unanswered = http.unanswered;
        reply.unsent = http.unsent;
        return reply;
    }
    if (!http.isSuccessStatus()) {
        return failed(ErrorText::httpStatus(http.status), http.status);
    }
    std::shared_ptr<const JsonText::Document> document = JsonText::Document::read(http.body);
    if (!document || !document->root().isObject()) {
        return failed(ErrorText::notJsonObject(), http.status);
    }
    ApiReply reply;
    reply.status = http.status;
    reply.raw = http.body;
    reply.document = std::move(document);
    const ApiReply::Json body = reply.body();
    reply.message = body["message"].string().value_or(QString());
    // Only a JSON true counts; "true" or 1 makes the reply Refused.
    const bool success = request.judge == ApiRequest::Judge::Status200
                             ? http.status == 200
                             : body["success"].type() == ApiReply::Json::Type::True;
    reply.kind = success ? ApiReply::Kind::Success : ApiReply::Kind::Refused;
    return reply;
}

namespace {

// The access token of a session that ended; it may still sit in the store
// while the state is being removed.
QString g_endedAccessToken;
// Set while endSession removes the state, so overlapping calls return early.
bool g_ending = false;

// One attempt: reads the sign-in state it needs, sends, judges the reply. A
// bearer request with no usable token is not sent: *withoutToken tells.
QCoro::Task<ApiReply> sendOnce(ApiRequest request, QString* usedAccessToken, bool* withoutToken) {
    SessionStore& store = SessionStore::instance();
    QList<FormField> fields;
    QList<QPair<QString, QString>> query;
    // Each parameter becomes both a form field and a query pair. GET uses the query and POST uses
    // the fields, so file parameters add a query pair with empty text.
    for (const ApiRequest::Param& p : request.params) {
        FormField f;
        f.name = p.name;
        switch (p.source) {
            case ApiRequest::Param::Source::Text:
                f.text = p.value;
                break;
            case ApiRequest::Param::Source::State: {
                auto reading = store.value(p.value);
                const std::optional<QString> value = co_await std::move(reading);
                // Skipped before either list is appended, so the key appears in neither the query
                // nor the form.
                if (!value && p.omitWhenAbsent) {
                    continue;
                }
                f.text = value.value_or(QString());
                break;
            }
            case ApiRequest::Param::Source::FilePath:
                f.kind = FormField::Kind::FilePath;
                f.text = p.value;
                f.fileName = p.fileName;
                break;
            case ApiRequest::Param::Source::FileBytes:
                f.kind = FormField::Kind::FileBytes;
                f.bytes = p.bytes;
                f.fileName = p.fileName;
                break;
        }
        query.append({f.name, f.text});
        fields.append(std::move(f));
    }

    HeaderList headers;
    const bool bearer = request.auth == ApiRequest::Auth::Bearer ||
                        request.auth == ApiRequest::Auth::BearerNoRefresh;
    // BearerNoRefresh carries the header too; only send's retry decision treats it differently.
    if (bearer) {
        auto reading = usableAccessToken();
        const std::optional<QString> usable = co_await std::move(reading);
        if (!usable) {
            *withoutToken = true;
            ApiReply notSent = failed(ErrorText::sessionEnded());
            notSent.unsent = true;
            co_return notSent;
        }
        const QString token = *usable;
        *usedAccessToken = token;
        if (request.method == ApiRequest::Method::Get) {
            headers.append(
                {QByteArrayLiteral("content-Type"), QByteArrayLiteral("application/json")});
        }
        headers.append({QByteArrayLiteral("Authorization"), "Bearer " + token.toUtf8()});
    }

    // The address is parsed with fromEncoded, so the base and the path must already be encoded;
    // encodeQuery handles the query.
    QByteArray address = (request.baseUrl + request.path).toUtf8();
    HttpReply http;
    if (request.method == ApiRequest::Method::Get) {
        if (!query.isEmpty()) {
            address += '?' + Http::encodeQuery(query);
        }
        auto getting = Http::get(QUrl::fromEncoded(address), headers);
        http = co_await std::move(getting);
    } else {
        auto posting = Http::postMultipart(QUrl::fromEncoded(address), headers, fields);
        http = co_await std::move(posting);
    }
    co_return judge(request, http);
}

// Shared state of the one refresh that may be in flight for the process.
class RefreshGate : public QObject {
    Q_OBJECT
public:
    bool inFlight = false;
    Refresh last{RefreshOutcome::Failed, {}};
Q_SIGNALS:
    void done();
};

RefreshGate& gate() {
    // Allocated once and never deleted, so the gate lasts for the process.
    static RefreshGate* g = new RefreshGate;
    return *g;
}

}  // namespace

QCoro::Task<Refresh> refreshShared(QString rejectedAccessToken) {
    RefreshGate& g = gate();
    if (!g.inFlight) {
        auto reading = SessionStore::instance().value(Keys::accessToken);
        const auto current = co_await std::move(reading);
        // With no token stored there is nothing to refresh, so the session ends and the caller
        // gets Refused.
        if (!current || current->isEmpty()) {
            // Refused with nothing to refresh: the same end as a refused refresh.
            auto ending = endSession();
            co_await std::move(ending);
            co_return Refresh{RefreshOutcome::Refused, ErrorText::sessionEnded()};
        }
        // If the store holds "B" while the rejected token was "A", a refresh already stored a new
        // token, and the caller repeats with "B". inFlight is checked again because the read above
        // may suspend while a refresh starts.
        if (!rejectedAccessToken.isEmpty() && *current != rejectedAccessToken && !g.inFlight) {
            // Another operation refreshed while this one waited for its reply.
            co_return Refresh{RefreshOutcome::Refreshed, {}};
        }
    }
    // Waiters resume on done and read the outcome the running refresh stored in last.
    if (g.inFlight) {
        auto refreshed = qCoro(&g, &RefreshGate::done);
        co_await std::move(refreshed);
        co_return Refresh(g.last);  // a copy: QCoro moves what it returns
    }

    // Set before the first suspension, so any caller arriving meanwhile waits instead of
    // refreshing again.
    g.inFlight = true;
    Repository repository;
    auto refreshing = repository.refreshToken();
    const Result<AuthModel> token = co_await std::move(refreshing);
    Refresh outcome{RefreshOutcome::Failed, {}};
    // A successful reply without an access token counts as Failed with unexpected data.
    if (token.ok() && token->access_token.value_or(QString()).isEmpty()) {
        outcome.error = ErrorText::refreshFailed(ErrorText::unexpectedData());
    } else if (token.ok()) {
        auto storing = repository.setToken(token->token_type.value_or(QString()),
                                           token->access_token.value_or(QString()),
                                           token->refresh_token.value_or(QString()));
        const WriteResult stored = co_await std::move(storing);
        outcome = stored.ok() ? Refresh{RefreshOutcome::Refreshed, {}}
                              : Refresh{RefreshOutcome::Failed, stored.message()};
    } else if (token.isError() && token.message() == ErrorText::sessionEnded()) {
        outcome = Refresh{RefreshOutcome::Refused, ErrorText::sessionEnded()};
    } else {
        outcome.error = ErrorText::refreshFailed(token.failureText());
    }
    // last is written before inFlight is cleared and done is emitted, so every waiter reads this
    // outcome.
    g.last = outcome;
    g.inFlight = false;
    Q_EMIT g.done();
    co_return outcome;
}

QCoro::Task<void> endSession() {
    SessionStore& store = SessionStore::instance();
    // cachedValue is read before any suspension, so the token counts as ended at once, even while
    // the removal is still running.
    const std::optional<QString> current = store.cachedValue(Keys::accessToken);
    if (current && !current->isEmpty()) {
        g_endedAccessToken = *current;
    }
    // A call made during a removal still records its token, then returns without removing again.
    if (g_ending) {
        co_return;
    }
    g_ending = true;
    const bool signedIn = store.hasSignInState();
    auto removing = store.removeSignInState();
    co_await std::move(removing);
    g_ending = false;
    // The signal fires only if sign-in state existed before the removal.
    if (signedIn) {
        Q_EMIT store.sessionEnded();
    }
}

QCoro::Task<std::optional<QString>> usableAccessToken() {
    auto reading = SessionStore::instance().value(Keys::accessToken);
    const std::optional<QString> stored = co_await std::move(reading);
    if (!stored || stored->isEmpty() || *stored == g_endedAccessToken) {
        co_return std::nullopt;
    }
    co_return stored;
}

// Each attempt runs sendOnce, which reads the token again, so the repeat carries whatever the
// refresh stored.
QCoro::Task<ApiReply> send(ApiRequest request) {
    QString usedToken;
    bool withoutToken = false;
    auto first = sendOnce(request, &usedToken, &withoutToken);
    ApiReply reply = co_await std::move(first);
    // No request was sent, so the leftover sign-in is removed and the not-sent reply is returned.
    if (withoutToken) {
        // What the backend would refuse is not sent; the sign-in left over goes.
        auto ending = endSession();
        co_await std::move(ending);
        co_return reply;
    }
    const bool refreshes =
        request.auth == ApiRequest::Auth::Bearer || request.auth == ApiRequest::Auth::RefreshOnly;
    // None and BearerNoRefresh never refresh; any status other than 401 or 403 returns as it is.
    if (!refreshes || !isAuthRefusal(reply.status)) {
        co_return reply;
    }
    auto refreshing = refreshShared(usedToken);
    const Refresh refresh = co_await std::move(refreshing);
    if (refresh.outcome != RefreshOutcome::Refreshed) {
        // The refresh's error replaces the reply, but the original 401 or 403 status is kept.
        co_return failed(refresh.error, reply.status);
    }
    auto repeat = sendOnce(request, &usedToken, &withoutToken);
    reply = co_await std::move(repeat);
    // The session ended between the attempts; the not-sent reply is returned without another
    // endSession.
    if (withoutToken) {
        co_return reply;
    }
    // A second refusal becomes stillUnauthorized; there is never a second refresh.
    if (isAuthRefusal(reply.status)) {
        co_return failed(ErrorText::stillUnauthorized(reply.status), reply.status);
    }
    co_return reply;
}

}  // namespace ApiClient

#include "api_request.moc"
