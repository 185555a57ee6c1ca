#pragma once

// Work run in a child process whose address space may grow only so far: how a
// reader copes when memory runs out, without the limit reaching the test; or a
// limit on this process while a piece of work runs (a test's own child).
// POSIX only (fork, setrlimit); the address space's size read from /proc.

#include <QByteArray>
#include <QFile>
#include <QString>

#include <functional>

#if defined(Q_OS_LINUX)
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <csignal>
#include <cstring>
#endif

namespace TestSupport {

struct ChildRun {
    enum class Outcome { NotRun, Passed, Failed, Crashed };
    Outcome outcome = Outcome::NotRun;
    QString detail;
};

// Runs `work` in a child whose address space may grow by `budget` bytes past
// what it has mapped when it starts (a sanitizer's reserved shadow included).
// Passed when `work` returns true, Failed when false, Crashed when the child
// ends by a signal or any other way.
inline ChildRun runUnderAddressLimit(qint64 budget, const std::function<bool()>& work) {
#if defined(Q_OS_LINUX)
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly)) {
        return {ChildRun::Outcome::NotRun, QStringLiteral("no /proc/self/statm")};
    }
    const qint64 mapped = statm.readAll().split(' ').value(0).toLongLong() * sysconf(_SC_PAGESIZE);
    if (mapped <= 0) {
        return {ChildRun::Outcome::NotRun, QStringLiteral("no size of the address space")};
    }
    const pid_t child = fork();
    if (child < 0) {
        return {ChildRun::Outcome::NotRun,
                QStringLiteral("fork: ") + QString::fromLocal8Bit(std::strerror(errno))};
    }
    if (child == 0) {
        const rlimit limit{rlim_t(mapped + budget), rlim_t(mapped + budget)};
        if (setrlimit(RLIMIT_AS, &limit) != 0) {
            _exit(3);
        }
        // No exit handlers: they belong to the test process.
        _exit(work() ? 0 : 1);
    }
    int status = 0;
    while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    if (WIFEXITED(status) && WEXITSTATUS(status) == 0) {
        return {ChildRun::Outcome::Passed, {}};
    }
    if (WIFEXITED(status)) {
        return {ChildRun::Outcome::Failed,
                QStringLiteral("the child ended with status %1").arg(WEXITSTATUS(status))};
    }
    return {ChildRun::Outcome::Crashed,
            WIFSIGNALED(status) ? QStringLiteral("the child ended by signal %1 (%2)")
                                      .arg(WTERMSIG(status))
                                      .arg(QString::fromLocal8Bit(strsignal(WTERMSIG(status))))
                                : QStringLiteral("the child ended abnormally")};
#else
    Q_UNUSED(budget);
    Q_UNUSED(work);
    return {ChildRun::Outcome::NotRun, QStringLiteral("no address limit on this platform")};
#endif
}

// While it lives, this process's address space may grow by at most `budget`
// bytes past what it has mapped when it is made (a sanitizer's reserved shadow
// included): an allocation past that fails as it would on a machine short of
// memory. Only the soft limit is set, so the old one comes back when it goes.
class AddressLimit {
public:
    explicit AddressLimit(qint64 budget) {
#if defined(Q_OS_LINUX)
        QFile statm(QStringLiteral("/proc/self/statm"));
        if (!statm.open(QIODevice::ReadOnly)) {
            m_detail = QStringLiteral("no /proc/self/statm");
            return;
        }
        const qint64 mapped =
            statm.readAll().split(' ').value(0).toLongLong() * sysconf(_SC_PAGESIZE);
        if (mapped <= 0 || getrlimit(RLIMIT_AS, &m_before) != 0) {
            m_detail = QStringLiteral("no size of the address space");
            return;
        }
        rlimit limited = m_before;
        limited.rlim_cur = rlim_t(mapped + budget);
        if (m_before.rlim_max != RLIM_INFINITY && limited.rlim_cur > m_before.rlim_max) {
            limited.rlim_cur = m_before.rlim_max;
        }
        if (setrlimit(RLIMIT_AS, &limited) != 0) {
            m_detail = QStringLiteral("setrlimit: ") + QString::fromLocal8Bit(std::strerror(errno));
            return;
        }
        m_active = true;
#else
        Q_UNUSED(budget);
        m_detail = QStringLiteral("no address limit on this platform");
#endif
    }
    ~AddressLimit() {
#if defined(Q_OS_LINUX)
        if (m_active) {
            setrlimit(RLIMIT_AS, &m_before);
        }
#endif
    }
    AddressLimit(const AddressLimit&) = delete;
    AddressLimit& operator=(const AddressLimit&) = delete;

    bool active() const {
        return m_active;
    }
    QString detail() const {
        return m_detail;
    }  // why it is not active

private:
    bool m_active = false;
    QString m_detail;
#if defined(Q_OS_LINUX)
    rlimit m_before{};
#endif
};

}  // namespace TestSupport
