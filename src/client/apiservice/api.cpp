/*
 * Build settings are kept in one table, filled once per process from the environment with the
 * compiled defaults as fallback. Each accessor reads one entry of that table. overrideSetting
 * writes into the same table, so every later read sees the new value. The reply limit is read
 * strictly and checked again for the start-up warnings. The two address builders percent-encode
 * what they are given and join it onto a base setting.
 */
#include "apiservice/api.h"

#include <QHash>
#include <QUrl>

#include <algorithm>
#include <optional>

#include "settings_defaults.h"

namespace Api {
namespace {

// Pairs an environment variable's name with the default compiled in for it.
struct Setting {
    const char* name;
    const char* fallback;
};

// Environment first, compiled-in default otherwise; read once per process.
QHash<QByteArray, QString>& values() {
    // A function-local static is initialised once, on first use. Every accessor and
    // overrideSetting work on this same table.
    static QHash<QByteArray, QString> table = [] {
        const Setting all[] = {
            {"SORVINA_BASEURL", SORVINA_BASEURL_DEFAULT},
            {"SORVINA_BASEURLTOKEN", SORVINA_BASEURLTOKEN_DEFAULT},
            {"SORVINA_BASEURLIMAGE", SORVINA_BASEURLIMAGE_DEFAULT},
            {"SORVINA_DOWNLOADTOKEN", SORVINA_DOWNLOADTOKEN_DEFAULT},
            {"SORVINA_AES_KEY", SORVINA_AES_KEY_DEFAULT},
            {"SORVINA_AES_IV", SORVINA_AES_IV_DEFAULT},
            {"SORVINA_SUPPORT_PHONE", SORVINA_SUPPORT_PHONE_DEFAULT},
            {"SORVINA_SUPPORT_EMAIL", SORVINA_SUPPORT_EMAIL_DEFAULT},
            {"SORVINA_SUPPORT_CHAT_URL", SORVINA_SUPPORT_CHAT_URL_DEFAULT},
            {"SORVINA_GUIDE_URL", SORVINA_GUIDE_URL_DEFAULT},
            {"SORVINA_APPSTORE_URL", SORVINA_APPSTORE_URL_DEFAULT},
            {"SORVINA_LOGO_URL", SORVINA_LOGO_URL_DEFAULT},
            {"SORVINA_WEBSITE_URL", SORVINA_WEBSITE_URL_DEFAULT},
            {"SORVINA_MAX_REPLY_MB", SORVINA_MAX_REPLY_MB_DEFAULT},
        };
        QHash<QByteArray, QString> t;
        for (const Setting& s : all) {
            // An unset variable takes the compiled default, read as UTF-8.
            t.insert(s.name, qEnvironmentVariable(s.name, QString::fromUtf8(s.fallback)));
        }
        return t;
    }();
    return table;
}

// A name missing from the table yields an empty QString, because QHash::value default-constructs.
QString value(const char* name) {
    return values().value(name);
}

}  // namespace

QString baseurl() {
    return value("SORVINA_BASEURL");
}
QString baseurltoken() {
    return value("SORVINA_BASEURLTOKEN");
}
QString baseurlimage() {
    return value("SORVINA_BASEURLIMAGE");
}
QString downloadtoken() {
    return value("SORVINA_DOWNLOADTOKEN");
}
QString aesKey() {
    return value("SORVINA_AES_KEY");
}
QString aesIv() {
    return value("SORVINA_AES_IV");
}
QString supportPhone() {
    return value("SORVINA_SUPPORT_PHONE");
}
QString supportEmail() {
    return value("SORVINA_SUPPORT_EMAIL");
}
QString supportChatUrl() {
    return value("SORVINA_SUPPORT_CHAT_URL");
}
QString guideUrl() {
    return value("SORVINA_GUIDE_URL");
}
QString appStoreUrl() {
    return value("SORVINA_APPSTORE_URL");
}
QString logoUrl() {
    return value("SORVINA_LOGO_URL");
}
QString websiteUrl() {
    return value("SORVINA_WEBSITE_URL");
}

namespace {

// Used only when the compiled-in default is itself unusable.
constexpr qint64 kReplyMegabytes = 64;
constexpr qint64 kMostReplyMegabytes = 4096;

// SORVINA_MAX_REPLY_MB's megabytes; none when it is set to anything but plain
// digits naming 1 to 4096 ("1e3", "128MB", " 64" and "-1" are refused, not
// read in part).
std::optional<qint64> replyMegabytes(const QString& text) {
    // At most four characters, all of them digits, bounds the value at 9999 before toLongLong. A
    // sign, a space or a unit fails here. "0128" passes and reads as 128.
    if (text.isEmpty() || text.size() > 4 ||
        !std::all_of(text.begin(), text.end(), [](QChar c) { return c >= u'0' && c <= u'9'; })) {
        return std::nullopt;
    }
    const qint64 megabytes = text.toLongLong();
    // Rejects "0" and values between 4097 and 9999, such as "5000".
    if (megabytes < 1 || megabytes > kMostReplyMegabytes) {
        return std::nullopt;
    }
    return megabytes;
}

}  // namespace

qint64 maxReplyBytes() {
    const QString text = value("SORVINA_MAX_REPLY_MB");
    // An unusable value given at start falls back to the build's own.
    const qint64 fallback =
        replyMegabytes(QString::fromUtf8(SORVINA_MAX_REPLY_MB_DEFAULT)).value_or(kReplyMegabytes);
    // Shifting by 20 turns megabytes into bytes: 64 becomes 67108864.
    return replyMegabytes(text).value_or(fallback) << 20;
}

QStringList unusableSettings() {
    QStringList said;
    const QString text = value("SORVINA_MAX_REPLY_MB");
    // An empty value is not reported, because it falls back the same way an unset one does.
    if (!text.isEmpty() && !replyMegabytes(text)) {
        said << QStringLiteral(
                    "SORVINA_MAX_REPLY_MB=\"%1\" cannot be used (a whole number of megabytes "
                    "from 1 to %2): %3 MB is taken")
                    .arg(text)
                    .arg(kMostReplyMegabytes)
                    .arg(maxReplyBytes() >> 20);
    }
    return said;
}

QString imageAddress(const QString& path, const QStringList& names) {
    QStringList encoded;
    for (const QString& name : names) {
        // toPercentEncoding also encodes "/", so "a/b" becomes "a%2Fb" and stays one segment.
        encoded << QString::fromLatin1(QUrl::toPercentEncoding(name));
    }
    // `path` is appended as given, so it must already be encoded and end with "/".
    return baseurlimage() + path + encoded.join(QLatin1Char('/'));
}

QString pageAddress(const QString& path, const QList<std::pair<QString, QString>>& query) {
    QString address = baseurl() + path;
    // The first pair takes "?" and the rest take "&". Keys are not encoded. For example,
    // {("q","x&y")} gives "?q=x%26y".
    QChar separator = u'?';
    for (const auto& [key, value] : query) {
        address += separator + key + u'=' + QString::fromLatin1(QUrl::toPercentEncoding(value));
        separator = u'&';
    }
    return address;
}

void overrideSetting(const char* name, const QString& v) {
    // Calling values() first fills the table, so every other entry still comes from the
    // environment. insert replaces any earlier value.
    values().insert(name, v);
}

}  // namespace Api
