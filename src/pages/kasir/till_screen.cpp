/*
 * Default handling of what the till's keys were judged to be: a scan goes to the scan queue,
 * except on a payment screen, and a refused run raises a failure snackbar.
 */
#include "pages/kasir/till_screen.h"

#include "pages/kasir/scan_queue.h"
#include "widgets/snackbar.h"

QString TillScreen::payingText() {
    return QStringLiteral("Barang Tidak Ditambahkan, Selesaikan Atau Tutup Pembayaran Dulu");
}

QString TillScreen::refusedText() {
    return QStringLiteral("Kode Tidak Terbaca Utuh, Pindai Ulang");
}

void TillScreen::tillScan(const QString& code, QWidget* focus) {
    // On a payment screen the code stops here, before the queue sees it, so the cart is left as it
    // was.
    if (tillRole() == Role::Payment) {
        Snackbar::failure(focus, payingText());
        return;
    }
    ScanQueue::instance()->close(code, focus);
}

bool TillScreen::tillTyped(const QString&, QWidget*) {
    return false;
}

void TillScreen::tillRefused(QWidget* focus) {
    Snackbar::failure(focus, refusedText());
}

bool TillScreen::tillKey(QObject*, const QKeyEvent*) {
    return false;
}
