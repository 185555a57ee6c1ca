#pragma once
// The scan step of the screens with a scan button, the same on each:
//
//   connect(scanButton, &QToolButton::clicked, this,
//           [this] { BarcodeScan::intoField(this, m_list->searchField()); });
//
// A code replaces the field's text (a search field then searches it as typed);
// a failed scan (no camera, a camera error) shows the red "Scan Barcode Gagal"
// and leaves the field as it was; a cancel changes nothing; a result for a
// screen that has closed does nothing. The camera is the platform's
// `BarcodeScanner` (a test sets a fake one).

#include <qcoro/qcorotask.h>

class QLineEdit;
class QWidget;

namespace BarcodeScan {

QCoro::Task<void> intoField(QWidget* context, QLineEdit* field);

}  // namespace BarcodeScan
