#pragma once

#include <qcoro/qcorotask.h>
#include <QHash>
#include <QObject>
#include <QString>
#include <QStringList>
#include <optional>

#include "apiservice/result.h"

class SecretStore;

// The sign-in state. The OAuth client secret and the bearer, refresh and
// transaction tokens are secrets and live in the system keychain; the other keys
// live in a preference file readable by the user alone. Both sit behind one
// in-memory cache, so a value reads back the moment it is written, before it is
// persisted. There is no plain-text fallback for the secrets.
class SessionStore : public QObject {
    Q_OBJECT
public:
    // Keys of the sign-in state, in the order they are removed.
    static const QStringList& signInKeys();
    static bool isSecret(const QString& key);

    static SessionStore& instance();

    // Resolves from the cache, or asks the keychain the first time a secret is read.
    QCoro::Task<std::optional<QString>> value(QString key);
    // The cached value of a preference key (never a secret); absent when unknown.
    std::optional<QString> cachedValue(const QString& key) const;

    // Visible to readers at once; completes when persisted. The result is an
    // error text when the keychain could not store a secret.
    QCoro::Task<WriteResult> setValue(QString key, QString value);
    QCoro::Task<void> remove(QString key);
    // A preference key (never a secret) written, or removed when `value` is
    // empty, and persisted before it returns.
    void setPreference(const QString& key, const QString& value);

    // After a refused token refresh: the nine keys of the sign-in state, in order.
    QCoro::Task<void> removeSignInState();
    // Sign-out: the sign-in state and the transaction token.
    QCoro::Task<void> removeAll();
    // Whether any key of the sign-in state is known to be stored.
    bool hasSignInState() const;

    // Tests point the preference file elsewhere and start from an empty cache.
    void resetForTests(const QString& preferenceFile = {});
    QString preferenceFilePath() const;

Q_SIGNALS:
    void removed(const QString& key);
    // The backend ended the sign-in and its state is gone (ApiClient::endSession):
    // the window signs out visibly.
    void sessionEnded();

private:
    SessionStore();
    void loadPreferences();
    void savePreferences();

    QString m_file;
    QHash<QString, QString> m_preferences;
    // Secrets known so far: a value, or absent (std::nullopt) once looked up.
    QHash<QString, std::optional<QString>> m_secrets;
    quint64 m_generation = 0;
};

// Key names, as the backend and every screen use them.
namespace Keys {
inline const QString clientSecret = QStringLiteral("client_secret");
inline const QString grantType = QStringLiteral("grant_type");
inline const QString clientId = QStringLiteral("client_id");
inline const QString username = QStringLiteral("username");
inline const QString idToko = QStringLiteral("id_toko");
inline const QString idKasir = QStringLiteral("id_kasir");
inline const QString tokenType = QStringLiteral("token_type");
inline const QString accessToken = QStringLiteral("access_token");
inline const QString refreshToken = QStringLiteral("refresh_token");
inline const QString trxToken = QStringLiteral("trx_token");
}  // namespace Keys
