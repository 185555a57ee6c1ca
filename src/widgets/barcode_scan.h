#pragma once
// The scan step of the screens with a scan button, the same on each:
//
//   connect(scanButton, &QToolButton::clicked, this,
//           [this] { BarcodeScan::intoField(this, m_list->searchField()); });
//
// A code replaces the field's text (a search field then searches it as typed);
// a failed scan shows the red "Scan Barcode Gagal" and leaves the field as it
// was; a cancel changes nothing; a result for a screen that has closed does
// nothing. The camera itself is the scanner set here (the platform layer's, or
// a test's); without one every scan fails as a platform error would.

#include <qcoro/qcorotask.h>
#include <QString>
#include <functional>

class QLineEdit;
class QWidget;

namespace BarcodeScan {

struct Outcome {
    enum class Kind { Code, Cancelled, Failed };
    Kind kind = Kind::Failed;
    QString code;  // Code: the text read, as read

    static Outcome read(QString code) { return {Kind::Code, std::move(code)}; }
    static Outcome cancelled() { return {Kind::Cancelled, {}}; }
    static Outcome failed() { return {Kind::Failed, {}}; }
};

// Opens the camera over the context's window with the cancel text ("" becomes
// "Cancel"), and yields one code.
using Scanner = std::function<QCoro::Task<Outcome>(QWidget* context, QString cancelText)>;

void setScanner(Scanner scanner);
QCoro::Task<Outcome> scan(QWidget* context, QString cancelText = QStringLiteral("Cancel"));
QCoro::Task<void> intoField(QWidget* context, QLineEdit* field);

}  // namespace BarcodeScan
