/*
 * Implements SecretStore over QtKeychain. Each read, write and remove starts one keychain job
 * under the current service name, with no plain-file fallback, and awaits its finished signal. The
 * call first takes a turn from the member SerialQueue and keeps it for the whole call. system()
 * hands out one static keychain store unless tests have set a replacement.
 */
#include <qcoro/qcorosignal.h>
#include <qt6keychain/keychain.h>
#include <QObject>
#include <memory>

#include "platform/secret_store.h"
#include "platform/serial_queue.h"

namespace {

QString& serviceName() {
    static QString name = QStringLiteral("Sorvina");
    return name;
}

// QtKeychain over the system store. Never falls back to a plain-text file.
class KeychainSecretStore final : public SecretStore {
public:
    QCoro::Task<ReadResult> read(QString key) override {
        // The turn is held in a local until co_return, so it lasts across the awaited job.
        auto turn = co_await m_queue.enter();
        auto* job = new QKeychain::ReadPasswordJob(serviceName());
        job->setAutoDelete(true);
        job->setInsecureFallback(false);
        job->setKey(key);
        job->start();
        co_await qCoro(job, &QKeychain::Job::finished);
        ReadResult result;
        // A missing entry gives a result with neither value nor error; any other failure carries
        // the job's error text.
        if (job->error() == QKeychain::NoError) {
            result.value = job->textData();
        } else if (job->error() != QKeychain::EntryNotFound) {
            result.error = job->errorString();
        }
        co_return result;
    }

    QCoro::Task<QString> write(QString key, QString value) override {
        auto turn = co_await m_queue.enter();
        auto* job = new QKeychain::WritePasswordJob(serviceName());
        job->setAutoDelete(true);
        job->setInsecureFallback(false);
        job->setKey(key);
        job->setTextData(value);
        job->start();
        co_await qCoro(job, &QKeychain::Job::finished);
        // An empty string means the write succeeded.
        co_return job->error() == QKeychain::NoError ? QString() : job->errorString();
    }

    QCoro::Task<QString> remove(QString key) override {
        auto turn = co_await m_queue.enter();
        auto* job = new QKeychain::DeletePasswordJob(serviceName());
        job->setAutoDelete(true);
        job->setInsecureFallback(false);
        job->setKey(key);
        job->start();
        co_await qCoro(job, &QKeychain::Job::finished);
        // Removing a key that was never stored counts as success, so a repeated remove does not
        // fail.
        const bool gone =
            job->error() == QKeychain::NoError || job->error() == QKeychain::EntryNotFound;
        co_return gone ? QString() : job->errorString();
    }

private:
    SerialQueue m_queue;
};

}  // namespace

// The name is read as each job is created, so only jobs started afterwards use the new one.
void SecretStore::setServiceName(const QString& name) {
    serviceName() = name;
}

namespace {
SecretStore* g_replacement = nullptr;
}

void SecretStore::setSystemForTests(SecretStore* store) {
    g_replacement = store;
}

SecretStore& SecretStore::system() {
    static KeychainSecretStore store;
    // A replacement set by tests wins; setting null brings back the keychain store.
    return g_replacement ? *g_replacement : store;
}
