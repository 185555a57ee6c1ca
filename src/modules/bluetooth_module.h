#pragma once

#include <qcoro/qcorotask.h>
#include <QList>
#include <QtPlugin>
#include <functional>
#include <optional>

#include "platform/thermal_printer.h"

class QIODevice;
class QObject;

// The radio under the Bluetooth printer link (platform/bluetooth_printer_link.h):
// the adapter and one serial-port connection at a time, on QtBluetooth.
class BluetoothRadio {
public:
    virtual ~BluetoothRadio() = default;
    // Hears each state code of the adapter (10 off, 12 on) and the connection
    // (1 connected, 0 disconnected, -1 error). An empty function hears nothing.
    virtual void setListener(std::function<void(int code)> onCode) = 0;
    // 1 connected; 10 the adapter is off or missing; else 0.
    virtual int state() const = 0;
    // Ends with code 1, or -1 (also when `deadlineMs` passes first).
    virtual void open(const QString& address, int deadlineMs) = 0;
    // Ends with code 0.
    virtual void close() = 0;
    // The open connection, or null.
    virtual QIODevice* transport() const = 0;
    // The paired devices a discovery finds; nothing when the discovery fails.
    virtual QCoro::Task<std::optional<QList<PrinterDevice>>> discoverPairedDevices() = 0;
};

// What the Bluetooth module gives the program (see platform/feature_module.h).
class BluetoothModule {
public:
    virtual ~BluetoothModule() = default;
    // A radio owned by `parent` (a QObject's child: deleted with it).
    virtual BluetoothRadio* radio(QObject* parent) = 0;
};

// Raised whenever these interfaces change: a module built against another
// layout is then refused rather than called.
#define SORVINA_BLUETOOTH_MODULE_IID "id.sorvina.BluetoothModule/1"
Q_DECLARE_INTERFACE(BluetoothModule, SORVINA_BLUETOOTH_MODULE_IID)
