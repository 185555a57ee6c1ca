/*
 * Supplies the process-wide ThermalPrinter. A printer set through setInstance wins; otherwise a
 * QueuedPrinter over a BluetoothPrinterLink is built on first use, with the link parented to the
 * application. listenStates replays the current state before it subscribes to stateChanged.
 */
#include "platform/thermal_printer.h"

#include <QCoreApplication>

#include "platform/bluetooth_printer_link.h"
#include "platform/queued_printer.h"

namespace {

ThermalPrinter*& replacement() {
    static ThermalPrinter* printer = nullptr;
    return printer;
}

}  // namespace

QMetaObject::Connection ThermalPrinter::listenStates(QObject* context,
                                                     std::function<void(int)> onCode) {
    // The current state is delivered first and synchronously, before the connection exists, so a
    // listener never waits for a change to learn the state.
    onCode(currentState());
    return connect(this, &ThermalPrinter::stateChanged, context, std::move(onCode));
}

ThermalPrinter& ThermalPrinter::instance() {
    if (replacement()) {
        return *replacement();
    }
    // Made when a print screen first asks, and gone with the application.
    static QPointer<ThermalPrinter> bluetooth;
    if (!bluetooth) {
        auto* link = new BluetoothPrinterLink(QCoreApplication::instance());
        bluetooth = new QueuedPrinter(link, link);
    }
    return *bluetooth;
}

void ThermalPrinter::setInstance(ThermalPrinter* printer) {
    replacement() = printer;
}
