#pragma once

#include <QtPlugin>

class BarcodeScanner;

// What the camera module gives the program (see platform/feature_module.h).
class CameraModule {
public:
    virtual ~CameraModule() = default;
    virtual BarcodeScanner& scanner() = 0;
};

// Raised whenever this interface or BarcodeScanner's changes: a module built
// against another layout is then refused rather than called.
#define SORVINA_CAMERA_MODULE_IID "id.sorvina.CameraModule/1"
Q_DECLARE_INTERFACE(CameraModule, SORVINA_CAMERA_MODULE_IID)
