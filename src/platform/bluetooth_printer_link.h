#pragma once

#include "platform/printer_link.h"

class BluetoothRadio;

// The printer over Bluetooth: an RFCOMM socket to the serial port profile,
// through the Bluetooth module's radio (loaded with the link: when a print
// screen first asks for the printer). State codes come from the adapter (10
// off, 12 on) and the socket (1 connected, 0 disconnected, -1 error). A connect
// that has not ended after kConnectTimeoutMs ends as an error rather than
// leaving the screen waiting. Without the module there is no Bluetooth: the
// adapter reads as off and a connect fails.
class BluetoothPrinterLink : public PrinterLink {
    Q_OBJECT
public:
    static constexpr int kConnectTimeoutMs = 20000;

    explicit BluetoothPrinterLink(QObject* parent = nullptr);
    ~BluetoothPrinterLink() override;

    // Linux asks BlueZ; elsewhere a discovery keeps the devices that are paired.
    QCoro::Task<std::optional<QList<PrinterDevice>>> bondedDevices() override;
    int state() const override;
    void open(const PrinterDevice& device) override;
    void close() override;
    QIODevice* transport() const override;

    QCoro::Task<std::optional<QList<PrinterDevice>>> discoverPairedDevices();

private:
    BluetoothRadio* m_radio = nullptr;  // a child of this link
};
