#pragma once

#include <qcoro/qcorotask.h>
#include <QString>

class QWidget;

// Reading one barcode with the camera. The platform shows its own scanner over
// the window (viewfinder, scan line, torch and cancel buttons) until a code is
// read or the user cancels. Linear codes only: EAN, UPC, Code 128/39/93, ITF,
// Codabar; a QR code is not read. A UPC-A code reads as its 13-digit EAN form.
class BarcodeScanner {
public:
    struct Scan {
        enum class Outcome { Code, Cancelled, Failed };
        Outcome outcome = Outcome::Failed;
        QString code;  // as printed, leading zeros and letters kept; with Code only

        static Scan read(QString code) { return {Outcome::Code, std::move(code)}; }
        static Scan cancelled() { return {Outcome::Cancelled, {}}; }
        static Scan failed() { return {Outcome::Failed, {}}; }
    };

    virtual ~BarcodeScanner() = default;
    // One code. `cancelText` labels the cancel button ("" gives "Cancel"). No
    // camera, or a camera error, is Failed (the platform error).
    virtual QCoro::Task<Scan> scan(QWidget* parent, QString cancelText) = 0;

    static BarcodeScanner& instance();
    static void setInstance(BarcodeScanner* scanner);  // tests; not owned
};
