#pragma once

#include <QMutex>
#include <QMutexLocker>
#include <QStringList>
#include <QtGlobal>

// While it lives, every message the program logs (from any thread) is kept
// instead of printed; lines() reads them. Made afresh, it starts empty.
class LogCapture {
public:
    LogCapture() {
        const QMutexLocker lock(&mutex());
        all().clear();
        m_previous =
            qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString& text) {
                const QMutexLocker lock(&mutex());
                all().append(text);
            });
    }
    ~LogCapture() { qInstallMessageHandler(m_previous); }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    static QStringList lines() {
        const QMutexLocker lock(&mutex());
        return all();
    }

private:
    static QStringList& all() {
        static QStringList lines;
        return lines;
    }
    static QMutex& mutex() {
        static QMutex m;
        return m;
    }
    QtMessageHandler m_previous = nullptr;
};
