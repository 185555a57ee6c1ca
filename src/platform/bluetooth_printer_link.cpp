/*
 * Connects to a printer through a Bluetooth radio taken from the "bluetooth" feature module, if
 * that module is loaded. The link reports every radio code through its own stateChanged signal.
 * open, close, state and transport pass through to the radio. Without a radio, state reads as
 * Bluetooth off, transport is null, and open and close still answer with a signal. Paired devices
 * come from BlueZ on Linux, and from a radio discovery on other platforms.
 */
#include "platform/bluetooth_printer_link.h"

#include <QObject>
#include <QPointer>
#include <QTimer>

#include "modules/bluetooth_module.h"
#include "platform/bluez_paired_devices.h"
#include "platform/delay.h"
#include "platform/feature_module.h"

BluetoothPrinterLink::BluetoothPrinterLink(QObject* parent) : PrinterLink(parent) {
    if (auto* module = FeatureModule::get<BluetoothModule>(QStringLiteral("bluetooth"))) {
        m_radio = module->radio(this);
        // The listener captures this, so the destructor clears it before deleting the radio.
        m_radio->setListener([this](int code) { emit stateChanged(code); });
    }
}

BluetoothPrinterLink::~BluetoothPrinterLink() {
    // Gone before this link: it says nothing to a link being destroyed.
    if (m_radio) {
        m_radio->setListener({});
        delete m_radio;
    }
}

QCoro::Task<std::optional<QList<PrinterDevice>>> BluetoothPrinterLink::bondedDevices() {
#ifdef Q_OS_LINUX
    auto listing = BluezPairedDevices::list();
#else
    auto listing = discoverPairedDevices();
#endif
    co_return co_await std::move(listing);
}

QCoro::Task<std::optional<QList<PrinterDevice>>> BluetoothPrinterLink::discoverPairedDevices() {
    if (!m_radio) {
        co_return QList<PrinterDevice>{};
    }
    // The link may be deleted while the discovery is awaited. The QPointer catches that, and
    // nullopt is returned rather than a list for a link that no longer exists.
    QPointer<BluetoothPrinterLink> self(this);
    auto discovering = m_radio->discoverPairedDevices();
    std::optional<QList<PrinterDevice>> found = co_await std::move(discovering);
    if (!self) {
        co_return std::nullopt;
    }
    co_return found;
}

int BluetoothPrinterLink::state() const {
    return m_radio ? m_radio->state() : ThermalPrinter::kBluetoothOff;
}

void BluetoothPrinterLink::open(const PrinterDevice& device) {
    if (!m_radio) {
        // Queued for the next event-loop turn rather than emitted now, so a caller that connects
        // to stateChanged after calling open still gets the error.
        QTimer::singleShot(0, this, [this] { emit stateChanged(ThermalPrinter::kError); });
        return;
    }
    // The connect timeout is multiplied by the process-wide Delay factor, so a factor of 0.5 turns
    // 20000 ms into 10000 ms.
    m_radio->open(device.address, Delay::scaledMs(kConnectTimeoutMs));
}

void BluetoothPrinterLink::close() {
    if (!m_radio) {
        QTimer::singleShot(0, this, [this] { emit stateChanged(ThermalPrinter::kDisconnected); });
        return;
    }
    m_radio->close();
}

QIODevice* BluetoothPrinterLink::transport() const {
    return m_radio ? m_radio->transport() : nullptr;
}
