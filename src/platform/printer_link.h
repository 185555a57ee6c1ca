#pragma once

#include <qcoro/qcorotask.h>
#include <QList>
#include <QObject>
#include <optional>

#include "platform/thermal_printer.h"

class QIODevice;

// The connection under a QueuedPrinter: where the devices and the state codes
// come from, and the byte stream to the printer while one is connected.
class PrinterLink : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    virtual QCoro::Task<std::optional<QList<PrinterDevice>>> bondedDevices() = 0;
    // 1 connected; 10 the adapter is off or missing; else 0.
    virtual int state() const = 0;
    // Ends with code 1 or -1 on stateChanged.
    virtual void open(const PrinterDevice& device) = 0;
    // Ends with code 0.
    virtual void close() = 0;
    // The open connection, or null.
    virtual QIODevice* transport() const = 0;

Q_SIGNALS:
    void stateChanged(int code);
};
