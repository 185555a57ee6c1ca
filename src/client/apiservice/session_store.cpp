/*
 * Keeps the sign-in values in two in-memory maps: keys that isSecret accepts go to m_secrets,
 * backed by SecretStore::system(), and every other key goes to m_preferences, mirrored to a
 * compact JSON file that is rewritten whole on each change. Reads use the cache first, and a
 * secret not yet cached is fetched from the keychain once. resetForTests bumps m_generation so
 * that a keychain read begun before the reset cannot refill the new cache. Removals update the
 * cache and emit removed before the keychain removal ends.
 */
#include "apiservice/session_store.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>
#include <QStandardPaths>

#include "apiservice/error_text.h"
#include "platform/secret_store.h"

namespace {

constexpr QFileDevice::Permissions kOwnerOnly = QFileDevice::ReadOwner | QFileDevice::WriteOwner;

QString defaultPreferenceFile() {
    return QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation) +
           QStringLiteral("/signin.json");
}

}  // namespace

// The order here is the order removeSignInState removes in. trx_token is not in the list, so
// removeAll removes it separately.
const QStringList& SessionStore::signInKeys() {
    static const QStringList keys = {Keys::clientSecret, Keys::grantType,   Keys::clientId,
                                     Keys::username,     Keys::idToko,      Keys::idKasir,
                                     Keys::tokenType,    Keys::accessToken, Keys::refreshToken};
    return keys;
}

// The four keys named here go only to the keychain, and loadPreferences skips them even if the
// file holds them.
bool SessionStore::isSecret(const QString& key) {
    return key == Keys::clientSecret || key == Keys::accessToken || key == Keys::refreshToken ||
           key == Keys::trxToken;
}

SessionStore& SessionStore::instance() {
    static SessionStore* store = new SessionStore;  // lives for the process
    return *store;
}

SessionStore::SessionStore() : m_file(defaultPreferenceFile()) {
    loadPreferences();
}

QString SessionStore::preferenceFilePath() const {
    return m_file;
}

// An empty path keeps the current file. The generation bump makes any keychain read still pending
// from before the reset leave the fresh cache untouched.
void SessionStore::resetForTests(const QString& preferenceFile) {
    if (!preferenceFile.isEmpty()) {
        m_file = preferenceFile;
    }
    m_preferences.clear();
    m_secrets.clear();
    ++m_generation;
    loadPreferences();
}

void SessionStore::loadPreferences() {
    QFile file(m_file);
    // A missing or unreadable file leaves the cache as it is, which is empty at construction.
    if (!file.open(QIODevice::ReadOnly)) {
        return;
    }
    // Malformed JSON or a top-level array yields an empty object, so nothing is loaded.
    const QJsonObject object = QJsonDocument::fromJson(file.readAll()).object();
    for (auto it = object.begin(); it != object.end(); ++it) {
        if (it.value().isString() && !isSecret(it.key())) {
            m_preferences.insert(it.key(), it.value().toString());
        }
    }
}

void SessionStore::savePreferences() {
    // The parent directory may not exist yet on a fresh install.
    QDir().mkpath(QFileInfo(m_file).absolutePath());
    // Create the file owner-only first; QSaveFile keeps an existing file's mode.
    if (!QFile::exists(m_file)) {
        QFile create(m_file);
        if (create.open(QIODevice::WriteOnly)) {
            create.close();
        }
    }
    QFile::setPermissions(m_file, kOwnerOnly);
    QJsonObject object;
    for (auto it = m_preferences.cbegin(); it != m_preferences.cend(); ++it) {
        object.insert(it.key(), it.value());
    }
    QSaveFile file(m_file);
    if (file.open(QIODevice::WriteOnly)) {
        file.write(QJsonDocument(object).toJson(QJsonDocument::Compact));
        file.commit();
    }
    // Applied again after the commit, to the file that now stands at the path.
    QFile::setPermissions(m_file, kOwnerOnly);
}

bool SessionStore::hasSignInState() const {
    for (const QString& key : signInKeys()) {
        // A secret counts only once it is cached, so a keychain token not yet read in this run
        // does not make this true.
        if (cachedValue(key)) {
            return true;
        }
    }
    return false;
}

std::optional<QString> SessionStore::cachedValue(const QString& key) const {
    if (isSecret(key)) {
        // A key never looked up and a key cached as absent both give nullopt.
        return m_secrets.value(key, std::nullopt);
    }
    if (auto it = m_preferences.constFind(key); it != m_preferences.cend()) {
        return *it;
    }
    return std::nullopt;
}

QCoro::Task<std::optional<QString>> SessionStore::value(QString key) {
    if (!isSecret(key)) {
        co_return cachedValue(key);
    }
    // A cached nullopt left by remove() also returns here, so a removed secret is not asked of the
    // keychain again.
    if (auto it = m_secrets.constFind(key); it != m_secrets.cend()) {
        co_return *it;
    }
    const quint64 generation = m_generation;
    auto reading = SecretStore::system().read(key);
    const SecretStore::ReadResult read = co_await std::move(reading);
    // A write, a removal or a reset while the keychain answered wins over this read.
    if (generation == m_generation && !m_secrets.contains(key) && read.error.isEmpty()) {
        m_secrets.insert(key, read.value);
    }
    // A setValue that ran during the wait wins over what the keychain returned.
    if (auto it = m_secrets.constFind(key); it != m_secrets.cend()) {
        co_return *it;
    }
    co_return read.value;
}

QCoro::Task<WriteResult> SessionStore::setValue(QString key, QString value) {
    if (!isSecret(key)) {
        m_preferences.insert(key, value);
        savePreferences();
        co_return WriteResult::value({});
    }
    // A secret the keychain holds, or is being given, is not written again: screens
    // store the same value at every opening (the dashboard's transaction token),
    // and writes wait their turn behind a keychain slower than the screens, so
    // they would pile up. A refused write forgets the value, so it is tried again.
    if (m_secrets.value(key) == value) {
        co_return WriteResult::value({});
    }
    m_secrets.insert(key, value);
    auto writing = SecretStore::system().write(key, value);
    const QString error = co_await std::move(writing);
    if (!error.isEmpty()) {
        // Nothing half-stored: what the keychain refused is not kept in memory either.
        if (m_secrets.value(key) == value) {
            m_secrets.remove(key);
        }
        co_return WriteResult::error(ErrorText::credentialStore(error));
    }
    co_return WriteResult::value({});
}

void SessionStore::setPreference(const QString& key, const QString& value) {
    Q_ASSERT(!isSecret(key));
    // Removing a key that was never set does not rewrite the file.
    if (value.isEmpty()) {
        if (m_preferences.remove(key) == 0) {
            return;
        }
    } else {
        m_preferences.insert(key, value);
    }
    savePreferences();
}

QCoro::Task<void> SessionStore::remove(QString key) {
    if (isSecret(key)) {
        // Stored as nullopt rather than erased, so value() reports absent without asking the
        // keychain, and a read pending since before the removal does not cache the old secret.
        m_secrets.insert(key, std::nullopt);
        Q_EMIT removed(key);
        auto removing = SecretStore::system().remove(key);
        co_await std::move(removing);
        co_return;
    }
    m_preferences.remove(key);
    savePreferences();
    Q_EMIT removed(key);
}

QCoro::Task<void> SessionStore::removeSignInState() {
    for (const QString& key : signInKeys()) {
        auto removing = remove(key);
        co_await std::move(removing);
    }
}

QCoro::Task<void> SessionStore::removeAll() {
    auto removingState = removeSignInState();
    co_await std::move(removingState);
    auto removing = remove(Keys::trxToken);
    co_await std::move(removing);
}
