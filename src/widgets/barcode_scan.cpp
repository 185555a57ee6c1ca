/*
 * Runs one scan through the platform scanner and routes its outcome into a line edit.
 */
#include "widgets/barcode_scan.h"

#include <QLineEdit>
#include <QPointer>

#include "platform/barcode_scanner.h"
#include "widgets/snackbar.h"

namespace BarcodeScan {

QCoro::Task<void> intoField(QWidget* context, QLineEdit* field) {
    // Guarded pointers, because the context or the field may be destroyed while the coroutine
    // waits on the scan; if either is gone, the result is dropped untouched.
    QPointer<QWidget> self(context);
    QPointer<QLineEdit> target(field);
    auto scanning = BarcodeScanner::instance().scan(context, QStringLiteral("Cancel"));
    const BarcodeScanner::Scan scan = co_await std::move(scanning);
    if (!self || !target) {
        co_return;
    }
    switch (scan.outcome) {
        case BarcodeScanner::Scan::Outcome::Code:
            target->setText(scan.code);
            break;
        case BarcodeScanner::Scan::Outcome::Failed:
            Snackbar::failure(self, QStringLiteral("Scan Barcode Gagal"));
            break;
        case BarcodeScanner::Scan::Outcome::Cancelled:
            break;
    }
}

}  // namespace BarcodeScan
