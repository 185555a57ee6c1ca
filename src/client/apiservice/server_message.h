#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

// The reply's `message` as the server sent it: absent, or any JSON value (a text,
// a list of texts, an object of field errors, a list of refused rows). Kept as
// its compact JSON text, so the keys of an object stay in the order received.
struct ServerMessage {
    std::optional<QByteArray> json;  // nullopt: the reply had no `message`

    bool isAbsent() const { return !json; }
    bool isText() const { return json && json->startsWith('"'); }
    // What a screen can show: a text as it is, anything else as its JSON text in
    // the order received, nothing when absent.
    QString text() const;
    // The message written out for people, in the order received: a text as it
    // is, "null" when absent, a number's digits, true/false; a list is "[a, b]"
    // and an object "{key: value, key: value}", texts and keys without quotes.
    QString textForm() const;
};

// What a write yields that reports the server's message on a refusal: "sukses",
// the refusal with its message as sent, or the transport's error text.
struct MessageWriteResult {
    enum class Kind { Sukses, Refused, Error };
    Kind kind = Kind::Error;
    ServerMessage message;  // Refused
    QString errorText;      // Error
    bool unanswered = false;  // Error: the request went out and no answer came
    bool unsent = false;      // Error: the request never reached the server
    int status = 0;           // Error: the HTTP status of a reply that came (an error status)

    bool ok() const { return kind == Kind::Sukses; }
};
