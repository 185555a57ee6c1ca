#include "platform/queued_printer.h"

#include <QIODevice>

#include "platform/printer_link.h"

QueuedPrinter::QueuedPrinter(PrinterLink* link, QObject* parent)
    : ThermalPrinter(parent), m_link(link) {
    connect(m_link, &PrinterLink::stateChanged, this, &QueuedPrinter::onState);
}

QCoro::Task<std::optional<QList<PrinterDevice>>> QueuedPrinter::getBondedDevices() {
    auto listing = m_link->bondedDevices();
    co_return co_await std::move(listing);
}

QCoro::Task<bool> QueuedPrinter::isConnected() {
    co_return currentState() == kConnected;
}

int QueuedPrinter::currentState() const {
    return m_link->state();
}

void QueuedPrinter::connectDevice(const PrinterDevice& device) {
    drop();
    m_link->open(device);
}

void QueuedPrinter::disconnectDevice() {
    drop();
    m_link->close();
}

void QueuedPrinter::printCustom(const QString& text, int size, int align) {
    enqueue(EscPos::Step::line(text, size, align));
}

void QueuedPrinter::printLeftRight(const QString& left, const QString& right, int size) {
    enqueue(EscPos::Step::pair(left, right, size));
}

void QueuedPrinter::printImageBytes(const QByteArray& bytes) {
    enqueue(EscPos::Step::picture(bytes));
}

void QueuedPrinter::printNewLine() {
    enqueue(EscPos::Step::newLine());
}

void QueuedPrinter::onState(int code) {
    if (code == kConnected) {
        drop();
        m_transport = m_link->transport();
        if (m_transport) {
            connect(m_transport, &QIODevice::bytesWritten, this, &QueuedPrinter::onBytesWritten,
                    Qt::UniqueConnection);
            // A printer may keep the settings of an earlier connection.
            m_pending = EscPos::initialize();
            pump();
        }
    } else if (code == kDisconnected || code == kError) {
        drop();
    }
    emit stateChanged(code);
}

void QueuedPrinter::enqueue(EscPos::Step step) {
    if (!m_transport || currentState() != kConnected) {
        return;  // nothing to print on
    }
    m_steps.append(std::move(step));
    pump();
}

void QueuedPrinter::pump() {
    if (m_writing) {
        return;
    }
    m_writing = true;
    while (!m_inFlight && m_transport) {
        if (m_pending.isEmpty()) {
            if (m_steps.isEmpty()) {
                break;
            }
            // An image that cannot be decoded encodes to nothing and is passed over.
            m_pending = EscPos::encode(m_steps.takeFirst());
            continue;
        }
        // Set before writing: a transport may report the write from inside write().
        m_inFlight = true;
        const qint64 written = m_transport->write(m_pending.constData(),
                                                  qMin<qsizetype>(kChunkBytes, m_pending.size()));
        if (written < 0) {
            m_writing = false;
            drop();
            return;
        }
        m_pending.remove(0, written);
    }
    m_writing = false;
}

void QueuedPrinter::onBytesWritten() {
    m_inFlight = false;
    // Written after the device's signal has returned: a device may not report a
    // write made from inside its own report (QBuffer does not).
    QMetaObject::invokeMethod(this, &QueuedPrinter::pump, Qt::QueuedConnection);
}

void QueuedPrinter::drop() {
    if (m_transport) {
        disconnect(m_transport, &QIODevice::bytesWritten, this, &QueuedPrinter::onBytesWritten);
    }
    m_transport = nullptr;
    m_steps.clear();
    m_pending.clear();
    m_inFlight = false;
}
