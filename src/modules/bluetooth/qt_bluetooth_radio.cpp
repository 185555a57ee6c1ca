/*
 * Drives a printer link over QtBluetooth. Each state change, whether of the adapter's power or of
 * the one RFCOMM socket, is reported as an integer code through the listener set by setListener.
 * open replaces any earlier socket and starts a single-shot deadline; a connect stops it, and a
 * timeout or socket error goes through fail. close and dropSocket tear the socket down. transport
 * hands out the socket only while m_connected is true. discoverPairedDevices runs its own
 * discovery agent inside a coroutine, and each call's agent is independent of the others.
 */
#include "modules/bluetooth/qt_bluetooth_radio.h"

#include <qcoro/qcorosignal.h>
#include <QBluetoothAddress>
#include <QBluetoothDeviceDiscoveryAgent>
#include <QBluetoothServiceInfo>
#include <QBluetoothSocket>
#include <QBluetoothUuid>
#include <QTimer>

namespace {

// The serial port profile that ESC/POS printers offer.
const QBluetoothUuid& serialPortProfile() {
    static const QBluetoothUuid uuid(QStringLiteral("00001101-0000-1000-8000-00805F9B34FB"));
    return uuid;
}

}  // namespace

QtBluetoothRadio::QtBluetoothRadio(QObject* parent)
    : QObject(parent), m_connectDeadline(new QTimer(this)) {
    // Single-shot, so each open gets one deadline; its timeout calls fail, which drops the socket
    // and reports the error code.
    m_connectDeadline->setSingleShot(true);
    connect(m_connectDeadline, &QTimer::timeout, this, &QtBluetoothRadio::fail);
    connect(&m_adapter, &QBluetoothLocalDevice::hostModeStateChanged, this,
            [this](QBluetoothLocalDevice::HostMode mode) {
                // The socket is dropped before the off code is sent, so a listener that asks for
                // transport already gets null; every other host mode reports on.
                if (mode == QBluetoothLocalDevice::HostPoweredOff) {
                    dropSocket();
                    say(ThermalPrinter::kBluetoothOff);
                } else {
                    say(ThermalPrinter::kBluetoothOn);
                }
            });
}

QtBluetoothRadio::~QtBluetoothRadio() {
    if (m_socket) {
        // Detaching first keeps the signals that abort emits from running lambdas on an object
        // that is being destroyed.
        m_socket->disconnect(this);
        m_socket->abort();
    }
}

QCoro::Task<std::optional<QList<PrinterDevice>>> QtBluetoothRadio::discoverPairedDevices() {
    if (!m_adapter.isValid()) {
        // With no usable adapter the result is an empty list, which callers see as "no devices"
        // rather than as a failure.
        co_return QList<PrinterDevice>{};
    }
    // These guards detect whether the radio or the agent was deleted during the wait below; either
    // case yields nullopt.
    QPointer<QtBluetoothRadio> self(this);
    QPointer<QBluetoothDeviceDiscoveryAgent> agent = new QBluetoothDeviceDiscoveryAgent(this);
    QList<PrinterDevice> devices;
    bool failed = false;
    connect(agent, &QBluetoothDeviceDiscoveryAgent::deviceDiscovered, this,
            [this, &devices](const QBluetoothDeviceInfo& info) {
                // Any pairing status other than Unpaired counts, so both paired and
                // authorized-paired devices are listed.
                if (m_adapter.pairingStatus(info.address()) != QBluetoothLocalDevice::Unpaired) {
                    devices.append({info.name(), info.address().toString()});
                }
            });
    // Each way this agent ends reads as its own "finished", so concurrent
    // listings never wake one another.
    QBluetoothDeviceDiscoveryAgent* raw = agent;
    connect(raw, &QBluetoothDeviceDiscoveryAgent::canceled, raw, [raw] { emit raw->finished(); });
    connect(raw, &QBluetoothDeviceDiscoveryAgent::errorOccurred, raw,
            [raw, &failed](QBluetoothDeviceDiscoveryAgent::Error error) {
                // A switched-off adapter has no paired device to offer.
                failed = error != QBluetoothDeviceDiscoveryAgent::PoweredOffError;
                emit raw->finished();
            });
    // Started from the event loop: an agent may fail inside start(), before
    // the wait below listens.
    QTimer::singleShot(0, raw,
                       [raw] { raw->start(QBluetoothDeviceDiscoveryAgent::ClassicMethod); });
    auto ended = qCoro(raw, &QBluetoothDeviceDiscoveryAgent::finished);
    co_await std::move(ended);
    if (!self || !agent) {
        co_return std::nullopt;
    }
    // Removes the lambdas that hold a reference to the local devices list before this coroutine
    // frame ends.
    agent->disconnect();
    agent->deleteLater();
    if (failed) {
        co_return std::nullopt;
    }
    co_return devices;
}

void QtBluetoothRadio::setListener(std::function<void(int code)> onCode) {
    m_onCode = std::move(onCode);
}

void QtBluetoothRadio::say(int code) {
    if (m_onCode) {
        m_onCode(code);
    }
}

int QtBluetoothRadio::state() const {
    // A live connection wins over the adapter check, so a connected radio reports 1 even while the
    // host mode is changing.
    if (m_connected) {
        return ThermalPrinter::kConnected;
    }
    if (!m_adapter.isValid() || m_adapter.hostMode() == QBluetoothLocalDevice::HostPoweredOff) {
        return ThermalPrinter::kBluetoothOff;
    }
    return ThermalPrinter::kDisconnected;
}

void QtBluetoothRadio::open(const QString& address, int deadlineMs) {
    // Only one connection exists at a time, and the old socket's signals are detached before the
    // new one is made.
    dropSocket();
    auto* socket = new QBluetoothSocket(QBluetoothServiceInfo::RfcommProtocol, this);
    m_socket = socket;
    connect(socket, &QBluetoothSocket::connected, this, [this] {
        m_connectDeadline->stop();
        m_connected = true;
        say(ThermalPrinter::kConnected);
    });
    connect(socket, &QBluetoothSocket::disconnected, this, [this, socket] {
        m_connectDeadline->stop();
        // A disconnect from a socket that has since been replaced does not clear the state of the
        // current one.
        if (m_socket == socket) {
            m_connected = false;
            say(ThermalPrinter::kDisconnected);
        }
    });
    connect(socket, &QBluetoothSocket::errorOccurred, this, [this, socket] {
        if (m_socket == socket) {
            fail();
        }
    });
    // The deadline is armed before connecting, so even a connect attempt that never signals ends
    // with the error code.
    m_connectDeadline->start(deadlineMs);
    socket->connectToService(QBluetoothAddress(address), serialPortProfile());
}

void QtBluetoothRadio::close() {
    const bool open =
        m_socket && m_socket->state() != QBluetoothSocket::SocketState::UnconnectedState;
    // For a live connection, the disconnected signal reports 0 once the link really ends.
    if (open && m_connected) {
        // Reports 0 through the socket's disconnected signal.
        m_socket->disconnectFromService();
        return;
    }
    dropSocket();
    // Otherwise 0 is sent from the event loop, so on both paths the listener hears it only after
    // close has returned.
    QTimer::singleShot(0, this, [this] { say(ThermalPrinter::kDisconnected); });
}

QIODevice* QtBluetoothRadio::transport() const {
    // The socket is null until its connected signal arrives, even though it already exists during
    // connecting.
    return m_connected ? m_socket.data() : nullptr;
}

void QtBluetoothRadio::dropSocket() {
    m_connectDeadline->stop();
    m_connected = false;
    if (QBluetoothSocket* socket = m_socket) {
        // The member is cleared and the signals detached before abort, so nothing abort emits
        // reaches this object. deleteLater is used because this can run from inside the socket's
        // own error signal.
        m_socket = nullptr;
        socket->disconnect(this);
        socket->abort();
        socket->deleteLater();
    }
}

// Shared by the connect deadline and by socket errors of the current socket: the socket is dropped
// first, then code -1 is reported.
void QtBluetoothRadio::fail() {
    dropSocket();
    say(ThermalPrinter::kError);
}
