#pragma once

#include <qcoro/qcorotask.h>
#include <QObject>

// Runs asynchronous jobs one at a time, in the order they asked for a turn.
// co_await enter() gives a Turn; the next job starts when the Turn is dropped.
class SerialQueue : public QObject {
    Q_OBJECT
public:
    class Turn {
    public:
        explicit Turn(SerialQueue* q) : m_queue(q) {}
        Turn(Turn&& other) noexcept : m_queue(std::exchange(other.m_queue, nullptr)) {}
        Turn(const Turn&) = delete;
        Turn& operator=(const Turn&) = delete;
        Turn& operator=(Turn&&) = delete;
        ~Turn() {
            if (m_queue) {
                m_queue->leave();
            }
        }

    private:
        SerialQueue* m_queue;
    };

    QCoro::Task<Turn> enter();

Q_SIGNALS:
    void advanced();

private:
    void leave();
    quint64 m_next = 0;
    quint64 m_serving = 0;
};
