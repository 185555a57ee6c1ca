#include "widgets/barcode_scan.h"

#include <QLineEdit>
#include <QPointer>

#include "widgets/snackbar.h"

namespace BarcodeScan {
namespace {

Scanner& installed() {
    static Scanner scanner;
    return scanner;
}

QCoro::Task<Outcome> noCamera() {
    co_return Outcome::failed();
}

}  // namespace

void setScanner(Scanner scanner) {
    installed() = std::move(scanner);
}

QCoro::Task<Outcome> scan(QWidget* context, QString cancelText) {
    if (cancelText.isEmpty()) {
        cancelText = QStringLiteral("Cancel");
    }
    if (!installed()) {
        return noCamera();
    }
    return installed()(context, std::move(cancelText));
}

QCoro::Task<void> intoField(QWidget* context, QLineEdit* field) {
    QPointer<QWidget> self(context);
    QPointer<QLineEdit> target(field);
    auto scanning = scan(context);
    const Outcome outcome = co_await std::move(scanning);
    if (!self || !target) {
        co_return;
    }
    switch (outcome.kind) {
        case Outcome::Kind::Code:
            target->setText(outcome.code);
            break;
        case Outcome::Kind::Failed:
            Snackbar::failure(self, QStringLiteral("Scan Barcode Gagal"));
            break;
        case Outcome::Kind::Cancelled:
            break;
    }
}

}  // namespace BarcodeScan
