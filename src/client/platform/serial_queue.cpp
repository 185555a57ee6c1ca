/*
 * Callers take tickets; waiters recheck theirs on each advanced() signal, and a dropped Turn's
 * leave() serves the next ticket.
 */
#include "platform/serial_queue.h"

#include <qcoro/qcorosignal.h>

QCoro::Task<SerialQueue::Turn> SerialQueue::enter() {
    const quint64 ticket = m_next++;
    while (ticket != m_serving) {
        auto advanced = qCoro(this, &SerialQueue::advanced);
        co_await std::move(advanced);
    }
    co_return Turn(this);
}

void SerialQueue::leave() {
    ++m_serving;
    Q_EMIT advanced();
}
