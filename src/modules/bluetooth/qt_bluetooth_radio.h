#pragma once

#include <QBluetoothLocalDevice>
#include <QObject>
#include <QPointer>

#include "modules/bluetooth_module.h"

class QBluetoothSocket;
class QTimer;

// The radio on QtBluetooth: an RFCOMM socket to the serial port profile that
// ESC/POS printers offer, and the adapter's power.
class QtBluetoothRadio : public QObject, public BluetoothRadio {
    Q_OBJECT
public:
    explicit QtBluetoothRadio(QObject* parent = nullptr);
    ~QtBluetoothRadio() override;

    void setListener(std::function<void(int code)> onCode) override;
    int state() const override;
    void open(const QString& address, int deadlineMs) override;
    void close() override;
    QIODevice* transport() const override;
    QCoro::Task<std::optional<QList<PrinterDevice>>> discoverPairedDevices() override;

private:
    void say(int code);
    void dropSocket();
    void fail();

    std::function<void(int)> m_onCode;
    QBluetoothLocalDevice m_adapter;
    QPointer<QBluetoothSocket> m_socket;
    QTimer* m_connectDeadline;
    bool m_connected = false;
};
