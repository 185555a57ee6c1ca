#pragma once

#include <QString>
#include <optional>
#include <utility>

// What a Repository operation yields: its value, the backend's refusal ("gagal",
// possibly with the server's message), or an error text from the transport.
// Operations never throw and never fail silently.
template <typename T>
class Result {
public:
    enum class Kind { Value, Gagal, Error };

    Result() : m_kind(Kind::Error) {}  // an error without text, until assigned

    static Result value(T v, QString message = {}) {
        Result r(Kind::Value, std::move(message));
        r.m_value.emplace(std::move(v));
        return r;
    }
    static Result gagal(QString serverMessage = {}) {
        return Result(Kind::Gagal, std::move(serverMessage));
    }
    static Result error(QString text) { return Result(Kind::Error, std::move(text)); }
    // An error of a request that went out and was never answered (see
    // isUnanswered).
    static Result unanswered(QString text) {
        Result r(Kind::Error, std::move(text));
        r.m_unanswered = true;
        return r;
    }
    // An error of a request that never reached the server (see isUnsent).
    static Result unsent(QString text) {
        Result r(Kind::Error, std::move(text));
        r.m_unsent = true;
        return r;
    }
    // An error status the server answered with (a 4xx, a 5xx, a gateway's page),
    // or a reply of `status` that could not be read.
    static Result answered(int status, QString text) {
        Result r(Kind::Error, std::move(text));
        r.m_status = status;
        return r;
    }

    Kind kind() const { return m_kind; }
    bool ok() const { return m_kind == Kind::Value; }
    bool isGagal() const { return m_kind == Kind::Gagal; }
    bool isError() const { return m_kind == Kind::Error; }
    // The request went out and no answer came (the connection failed or closed,
    // a timeout): the server may have done it. Judged by the transport's
    // outcome, never by the error's wording.
    bool isUnanswered() const { return m_unanswered; }
    // The request provably never reached the server (refused, no such host, no
    // route, a secure channel that failed before it was written): nothing was
    // done, and it may be tried again. Judged by the transport, as above.
    bool isUnsent() const { return m_unsent; }
    // The HTTP status of the reply behind an error (0: none came, or none was
    // read): an error status, or a reply that could not be read.
    int status() const { return m_status; }
    explicit operator bool() const { return ok(); }

    const T& get() const { return *m_value; }
    const T& operator*() const { return *m_value; }
    const T* operator->() const { return &*m_value; }

    // The server's message (with a value or a refusal) or the error text.
    const QString& message() const { return m_message; }

    // What a screen may show for a result that is not a value: "gagal" or the
    // error text.
    QString failureText() const {
        return m_kind == Kind::Error ? m_message : QStringLiteral("gagal");
    }

    // The same outcome for another value type; only for results without a value.
    template <typename U>
    Result<U> as() const {
        if (m_kind != Kind::Error) {
            return Result<U>::gagal(m_message);
        }
        if (m_unanswered) {
            return Result<U>::unanswered(m_message);
        }
        if (m_status != 0) {
            return Result<U>::answered(m_status, m_message);
        }
        return m_unsent ? Result<U>::unsent(m_message) : Result<U>::error(m_message);
    }

private:
    Result(Kind k, QString m) : m_kind(k), m_message(std::move(m)) {}
    Kind m_kind;
    bool m_unanswered = false;
    bool m_unsent = false;
    int m_status = 0;
    std::optional<T> m_value;
    QString m_message;
};

// The value of a plain write that succeeded ("sukses").
struct Sukses {};
using WriteResult = Result<Sukses>;
