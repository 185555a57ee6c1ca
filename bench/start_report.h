#pragma once
// What the start-up benchmark's children tell it on their standard output, one
// line each, times on the steady clock the parent shares (nanoseconds):
//   main <ns>      main() is entered: the libraries are loaded
//   mapped <ns>    the first window is shown (exposed)
//   painted <ns>   its first paint is done
//   ready          the child stands where it is measured, its work settled
// The parent reads the child's memory then and ends it.

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QEvent>
#include <QTimer>
#include <QWindow>
#include <cstdio>
#include <functional>

namespace StartReport {

inline qint64 now() {
    return QDeadlineTimer::current(Qt::PreciseTimer).deadlineNSecs();
}

inline void say(const char* what, qint64 ns = -1) {
    if (ns >= 0) {
        std::printf("%s %lld\n", what, static_cast<long long>(ns));
    } else {
        std::printf("%s\n", what);
    }
    std::fflush(stdout);
}

// Watches the application's windows for the first one shown, then asks
// `ready` every few milliseconds until it holds.
class Watcher : public QObject {
public:
    explicit Watcher(std::function<bool()> ready) : m_ready(std::move(ready)) {
        QCoreApplication::instance()->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (!m_mapped && event->type() == QEvent::Expose) {
            auto* window = qobject_cast<QWindow*>(watched);
            if (window && window->isExposed()) {
                m_mapped = true;
                say("mapped", now());
                // The expose is painted as it is handled: after it, the paint is done.
                QTimer::singleShot(0, this, [this] {
                    say("painted", now());
                    poll();
                });
            }
        }
        return false;
    }

private:
    void poll() {
        if (m_ready()) {
            // What the last step asked for (layouts, paints) runs first. Under
            // a slow tool the settling wait is set longer, so that the replies
            // still in flight land before the program is measured.
            bool set = false;
            const int settle = qEnvironmentVariableIntValue("SORVINA_BENCH_SETTLE_MS", &set);
            QTimer::singleShot(set ? settle : 200, this, [] { say("ready"); });
            return;
        }
        QTimer::singleShot(20, this, [this] { poll(); });
    }

    std::function<bool()> m_ready;
    bool m_mapped = false;
};

}  // namespace StartReport
