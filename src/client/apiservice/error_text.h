#pragma once

#include <QString>

// Error texts of the transport. They are stable (tests and screens compare them)
// and never carry a token or a setting.
namespace ErrorText {

inline QString httpStatus(int status) {
    return QStringLiteral("Http status error [%1]").arg(status);
}
inline QString connection(const QString& detail) {
    return QStringLiteral("Connection error: %1").arg(detail);
}
inline QString timedOut(int seconds) {
    return QStringLiteral("Connection timed out: no progress for %1 seconds").arg(seconds);
}
inline QString connectTimedOut(int seconds) {
    return QStringLiteral("Connection timed out: no connection within %1 seconds").arg(seconds);
}
inline QString notJsonObject() {
    return QStringLiteral("Bad response: not a JSON object");
}
inline QString tooLarge(int megabytes) {
    return QStringLiteral("Bad response: larger than %1 MB").arg(megabytes);
}
// Sent compressed, and damaged, cut short or expanding like a decompression bomb.
inline QString undecodable() {
    return QStringLiteral("Bad response: cannot be decompressed");
}
inline QString unexpectedData() {
    return QStringLiteral("Bad response: unexpected data");
}
inline QString sessionEnded() {
    return QStringLiteral("Session ended: the token refresh was refused");
}
inline QString refreshFailed(const QString& detail) {
    return QStringLiteral("Token refresh failed: %1").arg(detail);
}
inline QString stillUnauthorized(int status) {
    return QStringLiteral("Http status error [%1] after token refresh").arg(status);
}
inline QString unreadableFile(const QString& name) {
    return QStringLiteral("Cannot read file: %1").arg(name);
}
inline QString unsaved() {
    return QStringLiteral("Cannot save file");
}
inline QString credentialStore(const QString& detail) {
    return QStringLiteral("Penyimpanan kredensial tidak tersedia: %1").arg(detail);
}

}  // namespace ErrorText
