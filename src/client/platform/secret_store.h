#pragma once

#include <qcoro/qcorotask.h>
#include <QString>
#include <optional>

// The platform's protected credential store. Jobs run one after another, so a
// read never overtakes an earlier write of the same key.
class SecretStore {
public:
    struct ReadResult {
        std::optional<QString> value;  // absent when the key is not stored
        QString error;                 // set when the store could not be asked
    };

    virtual ~SecretStore() = default;
    virtual QCoro::Task<ReadResult> read(QString key) = 0;
    // Empty on success, otherwise why the value could not be stored.
    virtual QCoro::Task<QString> write(QString key, QString value) = 0;
    virtual QCoro::Task<QString> remove(QString key) = 0;

    // The system keychain (Secret Service, Windows Credential Manager, Keychain).
    static SecretStore& system();
    // Entries live under this service name ("Sorvina"); test programs running side
    // by side in one keychain each take their own.
    static void setServiceName(const QString& name);
    // Tests put a failing store in place of the keychain; null restores it.
    static void setSystemForTests(SecretStore* store);
};
