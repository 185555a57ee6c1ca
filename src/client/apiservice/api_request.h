#pragma once

#include <qcoro/qcorotask.h>
#include <QDateTime>
#include <QList>
#include <QString>
#include <functional>
#include <memory>
#include <optional>

#include "apiservice/error_text.h"
#include "apiservice/http_client.h"
#include "apiservice/result.h"
#include "apiservice/server_message.h"
#include "models/json_text.h"
#include "models/response_data.h"

// One endpoint call, described as data. Every operation of the Repository is a
// few lines building one of these; ApiRequest::send runs the shared pattern:
// sign-in state, headers, store id, encoding, envelope test, and on 401/403 one
// token refresh (shared by every caller in flight) and one repeat.
struct ApiRequest {
    enum class Method { Get, Post };
    // Who signs the request and what a 401/403 does.
    enum class Auth {
        Bearer,           // bearer header; 401/403 refresh and repeat once
        BearerNoRefresh,  // bearer header; 401/403 is an error like any other
        None,             // no headers; every failure is an error text
        RefreshOnly,      // no headers, but 401/403 still refresh and repeat once
    };
    // What makes a 2xx reply a success.
    enum class Judge { Envelope, Status200 };

    struct Param {
        enum class Source { Text, State, FilePath, FileBytes };
        Source source = Source::Text;
        QString name;
        QString value;     // Text: the value; State: the key; FilePath: the path
        QByteArray bytes;  // FileBytes
        QString fileName;  // FileBytes; FilePath: the name sent, the path's last part when empty
        bool omitWhenAbsent = false;  // State: left out when the key is not stored
    };

    Method method = Method::Get;
    QString baseUrl;  // the API or the token base address, ends with "/"
    QString path;
    QList<Param> params;  // query keys (GET) or form fields (POST), in order
    Auth auth = Auth::Bearer;
    Judge judge = Judge::Envelope;

    static ApiRequest get(QString baseUrl, QString path);
    static ApiRequest post(QString baseUrl, QString path);

    // The stored id_toko (absent reads as ""), as the next key or field.
    ApiRequest& storeId();
    // The stored id_toko, left out altogether when none is stored.
    ApiRequest& storeIdIfStored();
    // Any other stored key, read when the request is sent (also on the repeat).
    ApiRequest& stored(QString name, QString key);
    ApiRequest& stored(const QString& key) { return stored(key, key); }
    ApiRequest& text(QString name, QString value);
    ApiRequest& number(QString name, qint64 value) {
        return text(std::move(name), QString::number(value));
    }
    // A date-time as the backend takes it (DateText::sendText).
    ApiRequest& dateTime(QString name, const QDateTime& value);
    ApiRequest& filePath(QString name, QString path, QString fileName = {});
    ApiRequest& fileBytes(QString name, QByteArray bytes, QString fileName);
    ApiRequest& withAuth(Auth a) {
        auth = a;
        return *this;
    }
    ApiRequest& judgedByStatus() {
        judge = Judge::Status200;
        return *this;
    }
};

// The outcome of the pattern, before it becomes an operation's typed result.
struct ApiReply {
    enum class Kind { Success, Refused, Failed };
    using Json = JsonText::Value;
    Kind kind = Kind::Failed;
    int status = 0;
    QString message;  // body()["message"] when it is a text; the error text when Failed
    bool unanswered = false;  // Failed: the request went out and no answer came
    bool unsent = false;      // Failed: the request never reached the server
    QByteArray raw;   // the reply body as received (empty when Failed)
    std::shared_ptr<const JsonText::Document> document;  // raw, read (none when Failed)

    // The whole reply object (token replies are not enveloped), and its "data".
    Json body() const { return document ? document->root() : Json(); }
    Json data() const { return body()["data"]; }

    // The record that fromJson builds from an object in data.
    template <typename T>
    Result<T> record(T (*fromJson)(const Json&)) const {
        if (kind != Kind::Success) {
            return other<T>();
        }
        if (!data().isObject()) {
            return Result<T>::error(ErrorText::unexpectedData());
        }
        return Result<T>::value(fromJson(data()), message);
    }
    // The record from an object in data, when fromJson can find it unreadable
    // (a page with a row that is no row): that is unexpected data.
    template <typename T>
    Result<T> record(std::optional<T> (*fromJson)(const Json&)) const {
        if (kind != Kind::Success) {
            return other<T>();
        }
        std::optional<T> value;
        if (data().isObject()) {
            value = fromJson(data());
        }
        if (!value) {
            return Result<T>::error(ErrorText::unexpectedData());
        }
        return Result<T>::value(std::move(*value), message);
    }
    // The record from an object in data, or none (an empty optional) when data
    // is null or missing: a read of what may not exist, such as the active discount.
    template <typename T>
    Result<std::optional<T>> recordOrNone(T (*fromJson)(const Json&)) const {
        if (kind != Kind::Success) {
            return other<std::optional<T>>();
        }
        const Json value = data();
        if (value.isNull() || value.isUndefined()) {
            return Result<std::optional<T>>::value(std::nullopt, message);
        }
        if (!value.isObject()) {
            return Result<std::optional<T>>::error(ErrorText::unexpectedData());
        }
        return Result<std::optional<T>>::value(fromJson(value), message);
    }
    // A list of records from an array of objects in data.
    template <typename T>
    Result<QList<T>> list(T (*fromJson)(const Json&)) const {
        return listOf(data(), fromJson);
    }
    // The same from an array under another key of the reply (a report's sums
    // come under "jumlah" beside its rows in data).
    template <typename T>
    Result<QList<T>> listUnder(QLatin1StringView key, T (*fromJson)(const Json&)) const {
        return listOf(body()[key], fromJson);
    }
    template <typename T>
    Result<QList<T>> listOf(const Json& array, T (*fromJson)(const Json&)) const {
        if (kind != Kind::Success) {
            return other<QList<T>>();
        }
        if (!array.isArray()) {
            return Result<QList<T>>::error(ErrorText::unexpectedData());
        }
        QList<T> records;
        records.reserve(array.size());
        for (const Json value : array) {
            if (!value.isObject()) {
                return Result<QList<T>>::error(ErrorText::unexpectedData());
            }
            records.append(fromJson(value));
        }
        return Result<QList<T>>::value(std::move(records), message);
    }

    // The record built from the whole body (the token endpoints).
    template <typename T>
    Result<T> wholeBody(T (*fromJson)(const Json&)) const {
        if (kind != Kind::Success) {
            return other<T>();
        }
        return Result<T>::value(fromJson(body()), message);
    }
    // data as sent, as text: a count, a new id, a token. Objects and arrays are
    // not such a value.
    Result<QString> dataText() const;
    // A plain write: "sukses", or "gagal" with the server's message.
    WriteResult sukses() const;
    // A write that reports the server's message as sent when refused.
    MessageWriteResult suksesOrMessage() const;
    // body["message"] as sent, whatever JSON value it is, keys in the order received.
    ServerMessage serverMessage() const;
    ResponseData responseData() const;  // "sukses"/"gagal" and the message
    Result<ResponseData> response() const;

    template <typename T>
    Result<T> other() const {
        if (kind != Kind::Failed) {
            return Result<T>::gagal(message);
        }
        if (unanswered) {
            return Result<T>::unanswered(message);
        }
        if (status != 0) {
            return Result<T>::answered(status, message);
        }
        return unsent ? Result<T>::unsent(message) : Result<T>::error(message);
    }
};

// Runs the request and turns its reply into a typed result with `map`, which
// takes the ApiReply. Free of any object, so a screen (and its Repository) may
// close while the request runs.
template <typename F>
auto sendThen(ApiRequest request, F map) -> QCoro::Task<std::invoke_result_t<F, const ApiReply&>>;

namespace ApiClient {

// A received reply judged as the request asks: failure, refusal or success,
// with its envelope read.
ApiReply judge(const ApiRequest& request, const HttpReply& http);

// Runs the request pattern. Never throws; the reply carries every failure.
QCoro::Task<ApiReply> send(ApiRequest request);

// The refresh shared by every operation that meets 401/403 while it runs.
enum class RefreshOutcome { Refreshed, Refused, Failed };
struct Refresh {
    RefreshOutcome outcome;
    QString error;
};
QCoro::Task<Refresh> refreshShared(QString rejectedAccessToken);

// Ends the sign-in the backend no longer accepts (a refused refresh, a refusal
// with no access token stored): nothing more leaves with the current access
// token, the sign-in state goes in order, and then, if there was one,
// SessionStore::sessionEnded tells the window. Calls while one runs add nothing.
QCoro::Task<void> endSession();

// The access token a request may carry: absent when none is stored or when the
// session carrying it has ended.
QCoro::Task<std::optional<QString>> usableAccessToken();

}  // namespace ApiClient

template <typename F>
auto sendThen(ApiRequest request, F map) -> QCoro::Task<std::invoke_result_t<F, const ApiReply&>> {
    auto sending = ApiClient::send(std::move(request));
    const ApiReply reply = co_await std::move(sending);
    auto result = map(reply);
    co_return result;
}
