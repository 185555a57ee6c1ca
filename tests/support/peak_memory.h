#pragma once

// The process's own resident memory and its peak, as the system counts them:
// what a piece of work cost at its worst, whatever it freed afterwards. Linux
// only (/proc/self/status and clear_refs); elsewhere nothing is known and the
// caller skips.

#include <QByteArray>
#include <QFile>
#include <QString>

namespace TestSupport {

struct ResidentMemory {
    qint64 now = -1;   // bytes resident (VmRSS); -1 when not known
    qint64 peak = -1;  // the most resident since the start or the last resetPeak (VmHWM)
    bool known() const { return now >= 0 && peak >= 0; }
};

inline ResidentMemory residentMemory() {
    ResidentMemory memory;
#if defined(Q_OS_LINUX)
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly)) {
        return memory;
    }
    const auto kilobytes = [](const QByteArray& line) {
        return line.mid(line.indexOf(':') + 1).trimmed().split(' ').value(0).toLongLong() * 1024;
    };
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith("VmRSS:")) {
            memory.now = kilobytes(line);
        } else if (line.startsWith("VmHWM:")) {
            memory.peak = kilobytes(line);
        }
    }
#endif
    return memory;
}

// Starts the peak afresh from what is resident now. False where the system
// cannot (not Linux, or a kernel without it).
inline bool resetPeak() {
#if defined(Q_OS_LINUX)
    QFile clear(QStringLiteral("/proc/self/clear_refs"));
    if (!clear.open(QIODevice::WriteOnly | QIODevice::Unbuffered) || clear.write("5") != 1) {
        return false;
    }
    clear.close();
    const ResidentMemory memory = residentMemory();
    // The peak now stands within a few pages of what is resident.
    return memory.known() && memory.peak - memory.now < (1 << 20);
#else
    return false;
#endif
}

}  // namespace TestSupport
