#pragma once

#include <qcoro/qcorotask.h>
#include <QList>
#include <optional>

#include "platform/thermal_printer.h"

// The devices paired with this computer as BlueZ knows them, read from its
// object manager on the system bus (Linux). No system bus or no BlueZ is no
// Bluetooth: an empty list. Nothing when BlueZ answers with an error.
namespace BluezPairedDevices {

QCoro::Task<std::optional<QList<PrinterDevice>>> list();

}  // namespace BluezPairedDevices
