#pragma once

#include <QBluetoothLocalDevice>
#include <QPointer>

#include "platform/printer_link.h"

class QBluetoothSocket;
class QTimer;

// The printer over Bluetooth: an RFCOMM socket to the serial port profile.
// State codes come from the adapter (10 off, 12 on) and the socket (1
// connected, 0 disconnected, -1 error). A connect that has not ended after
// kConnectTimeoutMs ends as an error rather than leaving the screen waiting.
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
    void dropSocket();
    void fail();

    QBluetoothLocalDevice m_adapter;
    QPointer<QBluetoothSocket> m_socket;
    QTimer* m_connectDeadline;
    bool m_connected = false;
};
