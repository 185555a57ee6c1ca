/*
 * Implements SecretStore over QtKeychain, reading, writing and deleting secrets under one service
 * name. Each operation takes its turn from a SerialQueue and holds it until its job is done. It
 * then creates the matching QKeychain job and awaits it through run(), which turns the finished
 * signal, the error code or a timeout into a JobResult. system() hands out one store for the
 * process, or a replacement set for tests.
 */
#include <qcoro/qcorosignal.h>
#include <qt6keychain/keychain.h>
#include <QObject>
#include <QPointer>
#include <chrono>

#include "platform/secret_store.h"
#include "platform/serial_queue.h"

namespace {

QString& serviceName() {
    // Changed through setServiceName; jobs created after the change use the new name.
    static QString name = QStringLiteral("Sorvina");
    return name;
}

// A keychain that does not answer (a stuck Secret Service) must not hang the
// program: after this long the job counts as failed.
constexpr std::chrono::seconds kJobTimeout{30};

enum class Outcome { Done, NotFound, Failed };
struct JobResult {
    Outcome outcome = Outcome::Failed;
    QString text;   // the secret read
    QString error;  // why it failed
};

// Runs one job. It listens before the job starts, so a job that finishes at
// once is not missed.
QCoro::Task<JobResult> run(QKeychain::Job* job) {
    QPointer<QKeychain::Job> guard(job);
    // The job is deleted here rather than by itself, and only while it still exists, because a
    // timed-out job may finish later.
    job->setAutoDelete(false);
    job->setInsecureFallback(false);
    auto finished = qCoro(job, &QKeychain::Job::finished, kJobTimeout);
    job->start();
    const auto signalled = co_await std::move(finished);
    JobResult result;
    // A timeout yields no signal, and the guard is null if the job was destroyed meanwhile; both
    // count as failed.
    if (!signalled || !guard) {
        result.error = QStringLiteral("the keychain did not answer");
    } else if (job->error() == QKeychain::NoError) {
        result.outcome = Outcome::Done;
        if (auto* read = qobject_cast<QKeychain::ReadPasswordJob*>(job)) {
            result.text = read->textData();
        }
    } else if (job->error() == QKeychain::EntryNotFound) {
        result.outcome = Outcome::NotFound;
    } else {
        result.error = job->errorString();
    }
    if (guard) {
        job->deleteLater();
    }
    co_return result;
}

// QtKeychain over the system store. Never falls back to a plain-text file.
class KeychainSecretStore final : public SecretStore {
public:
    QCoro::Task<ReadResult> read(QString key) override {
        auto entering = m_queue.enter();
        auto turn = co_await std::move(entering);
        auto* job = new QKeychain::ReadPasswordJob(serviceName());
        job->setKey(key);
        auto running = run(job);
        const JobResult done = co_await std::move(running);
        ReadResult result;
        // A missing entry gives neither a value nor an error, so callers can tell it apart from a
        // failure.
        if (done.outcome == Outcome::Done) {
            result.value = done.text;
        } else if (done.outcome == Outcome::Failed) {
            result.error = done.error;
        }
        co_return result;
    }

    QCoro::Task<QString> write(QString key, QString value) override {
        auto entering = m_queue.enter();
        auto turn = co_await std::move(entering);
        auto* job = new QKeychain::WritePasswordJob(serviceName());
        job->setKey(key);
        job->setTextData(value);
        auto running = run(job);
        const JobResult done = co_await std::move(running);
        // Success is an empty string; otherwise the job's error text.
        co_return done.outcome == Outcome::Done ? QString() : done.error;
    }

    QCoro::Task<QString> remove(QString key) override {
        auto entering = m_queue.enter();
        auto turn = co_await std::move(entering);
        auto* job = new QKeychain::DeletePasswordJob(serviceName());
        job->setKey(key);
        auto running = run(job);
        const JobResult done = co_await std::move(running);
        // Deleting an entry that does not exist counts as success.
        co_return done.outcome == Outcome::Failed ? done.error : QString();
    }

private:
    SerialQueue m_queue;
};

SecretStore* g_replacement = nullptr;

}  // namespace

void SecretStore::setServiceName(const QString& name) {
    serviceName() = name;
}

void SecretStore::setSystemForTests(SecretStore* store) {
    g_replacement = store;
}

SecretStore& SecretStore::system() {
    static KeychainSecretStore store;
    // A replacement set by setSystemForTests takes precedence, though the keychain store is still
    // constructed on the first call.
    return g_replacement ? *g_replacement : store;
}
