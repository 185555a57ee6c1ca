#include "widgets/released_in_turns.h"

#include <QCoreApplication>
#include <QTimer>

#include "platform/freed_memory.h"

namespace ReleasedInTurns {

namespace {

class Releaser : public QObject {
public:
    explicit Releaser(std::vector<std::any> parts)
        : QObject(QCoreApplication::instance()), m_parts(std::move(parts)) {
        m_turn.setInterval(0);
        connect(&m_turn, &QTimer::timeout, this, &Releaser::step);
        m_turn.start();
    }

private:
    void step() {
        if (!m_parts.empty()) {
            m_parts.pop_back();
            // The pages go back a few parts at a time: a trim after all of
            // 100,000 rows held the window 100-250 ms, and each trim also walks
            // what it trimmed before (a few ms), so not after every part.
            if (++m_freed % kPartsPerTrim == 0) {
                FreedMemory::giveBackPart();
            }
            return;
        }
        // Every part is freed: their pages can go back now.
        m_turn.stop();
        FreedMemory::giveBack();
        deleteLater();
    }

    static constexpr int kPartsPerTrim = 4;
    std::vector<std::any> m_parts;
    int m_freed = 0;
    QTimer m_turn;
};

}  // namespace

void release(std::vector<std::any> parts) {
    if (!QCoreApplication::instance()) {
        parts.clear();
        FreedMemory::giveBack();
        return;
    }
    new Releaser(std::move(parts));
}

}  // namespace ReleasedInTurns
