#include "platform/bluetooth_printer_link.h"

#include <qcoro/qcorosignal.h>
#include <QBluetoothAddress>
#include <QBluetoothDeviceDiscoveryAgent>
#include <QBluetoothServiceInfo>
#include <QBluetoothSocket>
#include <QBluetoothUuid>
#include <QTimer>

#include "platform/bluez_paired_devices.h"
#include "platform/delay.h"

namespace {

// The serial port profile that ESC/POS printers offer.
const QBluetoothUuid& serialPortProfile() {
    static const QBluetoothUuid uuid(QStringLiteral("00001101-0000-1000-8000-00805F9B34FB"));
    return uuid;
}

}  // namespace

BluetoothPrinterLink::BluetoothPrinterLink(QObject* parent)
    : PrinterLink(parent), m_connectDeadline(new QTimer(this)) {
    m_connectDeadline->setSingleShot(true);
    connect(m_connectDeadline, &QTimer::timeout, this, &BluetoothPrinterLink::fail);
    connect(&m_adapter, &QBluetoothLocalDevice::hostModeStateChanged, this,
            [this](QBluetoothLocalDevice::HostMode mode) {
                if (mode == QBluetoothLocalDevice::HostPoweredOff) {
                    dropSocket();
                    emit stateChanged(ThermalPrinter::kBluetoothOff);
                } else {
                    emit stateChanged(ThermalPrinter::kBluetoothOn);
                }
            });
}

BluetoothPrinterLink::~BluetoothPrinterLink() {
    if (m_socket) {
        m_socket->disconnect(this);
        m_socket->abort();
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
    if (!m_adapter.isValid()) {
        co_return QList<PrinterDevice>{};
    }
    QPointer<BluetoothPrinterLink> self(this);
    QPointer<QBluetoothDeviceDiscoveryAgent> agent = new QBluetoothDeviceDiscoveryAgent(this);
    QList<PrinterDevice> devices;
    bool failed = false;
    connect(agent, &QBluetoothDeviceDiscoveryAgent::deviceDiscovered, this,
            [this, &devices](const QBluetoothDeviceInfo& info) {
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
    agent->disconnect();
    agent->deleteLater();
    if (failed) {
        co_return std::nullopt;
    }
    co_return devices;
}

int BluetoothPrinterLink::state() const {
    if (m_connected) {
        return ThermalPrinter::kConnected;
    }
    if (!m_adapter.isValid() || m_adapter.hostMode() == QBluetoothLocalDevice::HostPoweredOff) {
        return ThermalPrinter::kBluetoothOff;
    }
    return ThermalPrinter::kDisconnected;
}

void BluetoothPrinterLink::open(const PrinterDevice& device) {
    dropSocket();
    auto* socket = new QBluetoothSocket(QBluetoothServiceInfo::RfcommProtocol, this);
    m_socket = socket;
    connect(socket, &QBluetoothSocket::connected, this, [this] {
        m_connectDeadline->stop();
        m_connected = true;
        emit stateChanged(ThermalPrinter::kConnected);
    });
    connect(socket, &QBluetoothSocket::disconnected, this, [this, socket] {
        m_connectDeadline->stop();
        if (m_socket == socket) {
            m_connected = false;
            emit stateChanged(ThermalPrinter::kDisconnected);
        }
    });
    connect(socket, &QBluetoothSocket::errorOccurred, this, [this, socket] {
        if (m_socket == socket) {
            fail();
        }
    });
    m_connectDeadline->start(Delay::scaledMs(kConnectTimeoutMs));
    socket->connectToService(QBluetoothAddress(device.address), serialPortProfile());
}

void BluetoothPrinterLink::close() {
    const bool open =
        m_socket && m_socket->state() != QBluetoothSocket::SocketState::UnconnectedState;
    if (open && m_connected) {
        // Reports 0 through the socket's disconnected signal.
        m_socket->disconnectFromService();
        return;
    }
    dropSocket();
    QTimer::singleShot(0, this, [this] { emit stateChanged(ThermalPrinter::kDisconnected); });
}

QIODevice* BluetoothPrinterLink::transport() const {
    return m_connected ? m_socket.data() : nullptr;
}

void BluetoothPrinterLink::dropSocket() {
    m_connectDeadline->stop();
    m_connected = false;
    if (QBluetoothSocket* socket = m_socket) {
        m_socket = nullptr;
        socket->disconnect(this);
        socket->abort();
        socket->deleteLater();
    }
}

void BluetoothPrinterLink::fail() {
    dropSocket();
    emit stateChanged(ThermalPrinter::kError);
}
