/*
 * A Qt plugin that implements the camera module interface by handing out the one shared desktop
 * barcode scanner.
 */
#include <QObject>

#include "modules/camera/desktop_barcode_scanner.h"
#include "modules/camera_module.h"
#include "platform/barcode_scanner.h"

class CameraPlugin : public QObject, public CameraModule {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID SORVINA_CAMERA_MODULE_IID)
    Q_INTERFACES(CameraModule)
public:
    BarcodeScanner& scanner() override { return desktopBarcodeScanner(); }
};

#include "camera_plugin.moc"
