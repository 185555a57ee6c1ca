#include "apiservice/api.h"

#include <QHash>
#include <QUrl>

#include "settings_defaults.h"

namespace Api {
namespace {

struct Setting {
    const char* name;
    const char* fallback;
};

// Environment first, compiled-in default otherwise; read once per process.
QHash<QByteArray, QString>& values() {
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
            t.insert(s.name, qEnvironmentVariable(s.name, QString::fromUtf8(s.fallback)));
        }
        return t;
    }();
    return table;
}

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

qint64 maxReplyBytes() {
    bool ok = false;
    const qint64 megabytes = value("SORVINA_MAX_REPLY_MB").toLongLong(&ok);
    constexpr qint64 kDefault = 64;
    return (ok && megabytes > 0 && megabytes <= 4096 ? megabytes : kDefault) << 20;
}

QString imageAddress(const QString& path, const QStringList& names) {
    QStringList encoded;
    for (const QString& name : names) {
        encoded << QString::fromLatin1(QUrl::toPercentEncoding(name));
    }
    return baseurlimage() + path + encoded.join(QLatin1Char('/'));
}

QString pageAddress(const QString& path, const QList<std::pair<QString, QString>>& query) {
    QString address = baseurl() + path;
    QChar separator = u'?';
    for (const auto& [key, value] : query) {
        address += separator + key + u'=' + QString::fromLatin1(QUrl::toPercentEncoding(value));
        separator = u'&';
    }
    return address;
}

void overrideSetting(const char* name, const QString& v) {
    values().insert(name, v);
}

}  // namespace Api
