#pragma once

#include <qcoro/qcorotask.h>
#include <QByteArray>
#include <QList>
#include <QObject>
#include <QString>
#include <functional>
#include <optional>

// A paired printer as the platform lists it.
struct PrinterDevice {
    QString name;
    QString address;  // "00:11:22:33:44:55"
    bool operator==(const PrinterDevice&) const = default;
};

// The receipt printer of a phone, reached over Bluetooth. State codes arrive on
// a stream that begins with the current state: 0 disconnected, 1 connected,
// 10 Bluetooth off (or no adapter), 12 Bluetooth on, -1 an error.
//
// Print calls return at once; their steps run in the order they were sent, so
// two receipts sent one after the other print one after the other. A step sent
// while no printer is connected prints nothing.
class ThermalPrinter : public QObject {
    Q_OBJECT
public:
    static constexpr int kError = -1;
    static constexpr int kDisconnected = 0;
    static constexpr int kConnected = 1;
    static constexpr int kBluetoothOff = 10;
    static constexpr int kBluetoothOn = 12;

    using QObject::QObject;

    // The paired devices; nothing when they cannot be listed.
    virtual QCoro::Task<std::optional<QList<PrinterDevice>>> getBondedDevices() = 0;
    virtual QCoro::Task<bool> isConnected() = 0;
    virtual int currentState() const = 0;
    // The outcome arrives on the state stream (1 or -1; 0 for a disconnect).
    virtual void connectDevice(const PrinterDevice& device) = 0;
    virtual void disconnectDevice() = 0;

    // `size` and `align` are the codes of EscPos (align 0 left, 1 centre).
    virtual void printCustom(const QString& text, int size, int align) = 0;
    // The left text at the left edge and the right text at the right edge of one line.
    virtual void printLeftRight(const QString& left, const QString& right, int size) = 0;
    // The bytes of an image file; bytes that are no image are skipped.
    virtual void printImageBytes(const QByteArray& bytes) = 0;
    virtual void printNewLine() = 0;

    // The state stream: `onCode` gets the current state at once, then every
    // code, until the connection is broken or `context` goes.
    QMetaObject::Connection listenStates(QObject* context, std::function<void(int)> onCode);

    // The one instance: Bluetooth through QtBluetooth, made on first use.
    static ThermalPrinter& instance();
    static void setInstance(ThermalPrinter* printer);  // tests; not owned

Q_SIGNALS:
    void stateChanged(int code);
};
