/*
 * Asks BlueZ's object manager on the system bus for every object it manages, without blocking, and
 * waits for the reply inside the coroutine. From that reply it keeps the objects that carry a
 * Device1 interface whose Paired flag is true. Each kept device is named by its Alias, else its
 * Name, else its address. No system bus, or a bus with no BlueZ, gives an empty list. Any other
 * D-Bus error gives nullopt, so callers can tell "no devices" from "could not ask".
 */
#include "platform/bluez_paired_devices.h"

#include <qcoro/qcorosignal.h>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusObjectPath>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QMap>
#include <QVariantMap>

namespace {

using InterfaceProperties = QMap<QString, QVariantMap>;
using ManagedObjects = QMap<QDBusObjectPath, InterfaceProperties>;

}  // namespace

Q_DECLARE_METATYPE(InterfaceProperties)
Q_DECLARE_METATYPE(ManagedObjects)

namespace BluezPairedDevices {

QCoro::Task<std::optional<QList<PrinterDevice>>> list() {
    // The static initialiser runs once per process. The nested map types must be registered with
    // D-Bus before a reply can be unpacked into them.
    static const bool registered = [] {
        qDBusRegisterMetaType<InterfaceProperties>();
        qDBusRegisterMetaType<ManagedObjects>();
        return true;
    }();
    Q_UNUSED(registered);

    QDBusConnection bus = QDBusConnection::systemBus();
    if (!bus.isConnected()) {
        co_return QList<PrinterDevice>{};
    }
    const QDBusMessage call = QDBusMessage::createMethodCall(
        QStringLiteral("org.bluez"), QStringLiteral("/"),
        QStringLiteral("org.freedesktop.DBus.ObjectManager"), QStringLiteral("GetManagedObjects"));
    // The watcher lives in the coroutine frame and the coroutine waits for its finished signal.
    // The reply is read from the watcher only after that.
    QDBusPendingCallWatcher watcher(bus.asyncCall(call));
    auto answered = qCoro(&watcher, &QDBusPendingCallWatcher::finished);
    co_await std::move(answered);

    const QDBusPendingReply<ManagedObjects> reply = watcher;
    if (reply.isError()) {
        const QDBusError::ErrorType type = reply.error().type();
        // These error types mean BlueZ or the bus is absent, which counts as having no Bluetooth
        // rather than as a failure.
        if (type == QDBusError::ServiceUnknown || type == QDBusError::NoServer ||
            type == QDBusError::Disconnected) {
            co_return QList<PrinterDevice>{};
        }
        co_return std::nullopt;
    }
    QList<PrinterDevice> devices;
    const ManagedObjects objects = reply.value();
    for (auto it = objects.cbegin(); it != objects.cend(); ++it) {
        // Objects without a Device1 interface, such as adapters, yield an empty map and are
        // skipped.
        const QVariantMap device = it.value().value(QStringLiteral("org.bluez.Device1"));
        if (device.isEmpty() || !device.value(QStringLiteral("Paired")).toBool()) {
            continue;
        }
        const QString address = device.value(QStringLiteral("Address")).toString();
        // Alias is the name the user gave, else the device's own name.
        QString name = device.value(QStringLiteral("Alias")).toString();
        if (name.isEmpty()) {
            name = device.value(QStringLiteral("Name")).toString();
        }
        // When both Alias and Name are empty, the address fills both the name and the address.
        devices.append({name.isEmpty() ? address : name, address});
    }
    co_return devices;
}

}  // namespace BluezPairedDevices
