#include "widgets/released_in_turns.h"

#include <QCoreApplication>
#include <QPointer>
#include <QTimer>
#include <iterator>

#include "platform/freed_memory.h"

namespace ReleasedInTurns {

namespace {

// One for the whole program: parts of several lists (or of a list and its
// view) closed together are freed one per turn, not one each per turn.
class Releaser : public QObject {
public:
    Releaser() : QObject(QCoreApplication::instance()) {
        m_turn.setInterval(0);
        connect(&m_turn, &QTimer::timeout, this, &Releaser::step);
    }

    void add(std::vector<std::any> parts) {
        // The parts taken last go first: those of a view's caches, taken as it
        // goes, lie between the rows in view, and freed last they would bring
        // the pages of many freed rows back at once.
        m_parts.insert(m_parts.end(), std::make_move_iterator(parts.begin()),
                       std::make_move_iterator(parts.end()));
        m_turn.start();
    }

private:
    void step() {
        if (!m_parts.empty()) {
            m_parts.pop_back();
            // Each part's pages go back in its own turn: together, the pages of
            // a few parts cost more than a frame on a busy machine.
            FreedMemory::giveBackPart();
            return;
        }
        // Every part is freed and given back: once more for what the program
        // freed meanwhile.
        m_turn.stop();
        FreedMemory::giveBack();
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
    static QPointer<Releaser> releaser;
    if (!releaser) {
        releaser = new Releaser;
    }
    releaser->add(std::move(parts));
}

}  // namespace ReleasedInTurns
