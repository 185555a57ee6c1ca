/*
 * Offers QtBluetoothRadio to the launcher as a Qt plugin under the Bluetooth module interface id.
 */
#include <QObject>

#include "modules/bluetooth/qt_bluetooth_radio.h"
#include "modules/bluetooth_module.h"

class BluetoothPlugin : public QObject, public BluetoothModule {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID SORVINA_BLUETOOTH_MODULE_IID)
    Q_INTERFACES(BluetoothModule)
public:
    // Each call makes a new radio, and parent owns and deletes it.
    BluetoothRadio* radio(QObject* parent) override { return new QtBluetoothRadio(parent); }
};

#include "bluetooth_plugin.moc"
