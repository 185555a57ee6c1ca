#pragma once

#include <QByteArray>
#include <QList>
#include <QPointer>

#include "platform/escpos_encoder.h"
#include "platform/thermal_printer.h"

class PrinterLink;
class QIODevice;

// The printer as a queue of steps: each step is encoded when its turn comes
// and written to the link's transport a chunk at a time, the next chunk only
// after the transport reports the last one written (cheap printers drop what
// overflows their buffer).
class QueuedPrinter : public ThermalPrinter {
    Q_OBJECT
public:
    static constexpr int kChunkBytes = 256;

    // The link is not owned and must outlive the printer.
    explicit QueuedPrinter(PrinterLink* link, QObject* parent = nullptr);

    QCoro::Task<std::optional<QList<PrinterDevice>>> getBondedDevices() override;
    QCoro::Task<bool> isConnected() override;
    int currentState() const override;
    void connectDevice(const PrinterDevice& device) override;
    void disconnectDevice() override;
    void printCustom(const QString& text, int size, int align) override;
    void printLeftRight(const QString& left, const QString& right, int size) override;
    void printImageBytes(const QByteArray& bytes) override;
    void printNewLine() override;

    // Steps and bytes not yet handed to the transport.
    bool idle() const { return m_steps.isEmpty() && m_pending.isEmpty() && !m_inFlight; }

private:
    void onState(int code);
    void enqueue(EscPos::Step step);
    void pump();
    void onBytesWritten();
    void drop();

    PrinterLink* m_link;
    QPointer<QIODevice> m_transport;
    QList<EscPos::Step> m_steps;
    QByteArray m_pending;  // the bytes of the step being written
    bool m_inFlight = false;
    bool m_writing = false;
};
