#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

// Decrypts a transaction token: standard Base64 of AES-256-CBC cipher text with
// PKCS7 padding. On failure returns std::nullopt and, if given, sets *failure to a
// short reason; the reason never holds the token, the key or the plain text.
std::optional<QString> decryp(const QString& text, QString* failure = nullptr);

// The same with an explicit key (32 bytes) and IV (16 bytes).
std::optional<QString> decryp(const QString& text, const QByteArray& key, const QByteArray& iv,
                              QString* failure = nullptr);
