#include "platform/barcode_scanner.h"

#include "modules/camera_module.h"
#include "platform/feature_module.h"

namespace {

// The camera's scanner is in the camera module, loaded at the first scan. A
// module that cannot be loaded is a scan that failed, as a missing camera is.
class ModuleScanner final : public BarcodeScanner {
public:
    QCoro::Task<Scan> scan(QWidget* parent, QString cancelText) override {
        auto* module = FeatureModule::get<CameraModule>(QStringLiteral("camera"));
        if (!module) {
            co_return Scan::failed();
        }
        auto scanning = module->scanner().scan(parent, std::move(cancelText));
        co_return co_await std::move(scanning);
    }
};

BarcodeScanner* g_scanner = nullptr;

}  // namespace

BarcodeScanner& BarcodeScanner::instance() {
    static ModuleScanner desktop;
    return g_scanner ? *g_scanner : desktop;
}

void BarcodeScanner::setInstance(BarcodeScanner* scanner) {
    g_scanner = scanner;
}
