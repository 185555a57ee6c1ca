#pragma once

#include <QString>
#include <QStringList>
#include <utility>

// Settings of the build. Each is compiled in from the CMake cache variable of the
// same name and can be overridden at start by an environment variable of that name.
// None of them is ever logged: the AES key, the IV and the download token are secrets.
namespace Api {

QString baseurl();        // API base address, ends with "app/v1/"
QString baseurltoken();   // OAuth token base address, ends with "/"
QString baseurlimage();   // image host base address, ends with "/"
QString downloadtoken();  // path segment of spreadsheet exports
QString aesKey();         // AES-256 key of the transaction token, 32 characters
QString aesIv();          // its IV, 16 characters
QString supportPhone();
QString supportEmail();
QString supportChatUrl();
QString guideUrl();  // guide site, ends with "/"
QString appStoreUrl();
QString logoUrl();  // the product logo on the maker's web site
QString websiteUrl();
// The largest reply body taken, in bytes (SORVINA_MAX_REPLY_MB, a whole
// number of megabytes from 1 to 4096; 64 when unset, empty or unusable): far
// above any page of the backend.
qint64 maxReplyBytes();
// A line for each setting given a value that cannot be used, naming the value
// and what is taken instead; empty when every value is usable. Said at start.
QStringList unusableSettings();

// An address on the image host: the base, a fixed path such as "images/toko/",
// then each of `names` percent-encoded as one path segment (a file name from
// the server never adds a segment or a query of its own).
QString imageAddress(const QString& path, const QStringList& names);

// An address under the API base that a browser opens: `path`, then the query
// with each value percent-encoded ("+" and "&" in a value stay inside it).
QString pageAddress(const QString& path, const QList<std::pair<QString, QString>>& query);

// Tests point the client at an in-process backend. Takes effect at once.
void overrideSetting(const char* name, const QString& value);

}  // namespace Api
