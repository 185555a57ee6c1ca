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
            return;
        }
        // Every part is freed: their pages can go back now.
        m_turn.stop();
        FreedMemory::giveBack();
        deleteLater();
    }

    std::vector<std::any> m_parts;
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
