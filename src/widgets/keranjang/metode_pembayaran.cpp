/*
 * Routes a sale's payment choice to its next page: each entry point builds page arguments from the
 * `Sale` and pushes the page, made by its registered name, onto the context's navigator, or shows
 * an info dialog whose "Kembali" button leads to `KasirPage`. Dialog callbacks hold the context
 * through `QPointer`, so a context widget destroyed while the dialog is open is never used.
 */
#include "widgets/keranjang/metode_pembayaran.h"

#include "pages/page_registry.h"
#include "widgets/alert_dialog.h"
#include "widgets/navigator.h"
#include "widgets/theme.h"

namespace MetodePembayaran {

namespace {

// The page is made before the navigator is checked, so when either the navigator or the page is
// missing, the page is deleted here and nothing is shown.
void push(QWidget* context, const QString& name, const Pages::Args& args = {}) {
    Navigator* nav = Navigator::of(context);
    QWidget* screen = Pages::create(name, args);
    if (nav && screen) {
        nav->push(screen);
    } else {
        delete screen;
    }
}

// A grey "Kembali" dialog button that returns to `KasirPage`, but only while the context widget
// still exists.
AlertDialog::Button kembali(QWidget* context) {
    QPointer<QWidget> guard(context);
    return AlertDialog::Button::keeping(QStringLiteral("Kembali"), Theme::grey(), [guard] {
        if (guard) {
            backToKasir(guard);
        }
    });
}

}  // namespace

void backToKasir(QWidget* context) {
    // The index is passed as the string "0", not as a number.
    push(context, QStringLiteral("KasirPage"), {{"index", QStringLiteral("0")}});
}

void tunai(QWidget* context, const Sale& sale) {
    // A total of 0 or below only shows the notice; no page is pushed.
    if (sale.total < 1) {
        AlertDialog::show(context, AlertDialog::Kind::Info, QStringLiteral("Pembayaran Tunai"),
                          QStringLiteral("Pembayaran Tunai Minimal Rp 1/transaksi"),
                          {kembali(context)});
        return;
    }
    // A kasbon sale also passes `nominal` (equal to the total), the customer, the note and the due
    // date; any other sale passes only the four amounts.
    if (sale.kasbon) {
        push(context, QStringLiteral("PapannomorkasbonPage"),
             {{"diskon", sale.diskon},
              {"pajak", sale.pajak},
              {"total", sale.total},
              {"jenis_pembayaran", sale.jenis_pembayaran},
              {"nominal", sale.total},
              {"id_pelanggan", sale.id_pelanggan},
              {"keterangan", sale.keterangan},
              {"tanggal", sale.tanggal_jatuhtempo}});
        return;
    }
    push(context, QStringLiteral("PapannomorPage"),
         {{"diskon", sale.diskon},
          {"pajak", sale.pajak},
          {"total", sale.total},
          {"jenis_pembayaran", sale.jenis_pembayaran}});
}

// No minimum check here: `pembayaran` is the whole total, `kembalian` is 0 and `status_transaksi`
// is 1.
void qris(QWidget* context, const Sale& sale) {
    push(context, QStringLiteral("QrisstatistransaksiPage"),
         {{"diskon", sale.diskon},
          {"pajak", sale.pajak},
          {"total", sale.total},
          {"pembayaran", sale.total},
          {"kembalian", qint64(0)},
          {"status_transaksi", qint64(1)},
          {"jenis_pembayaran", sale.jenis_pembayaran}});
}

void edc(QWidget* context, const Sale& sale) {
    if (sale.total > 0) {
        QPointer<QWidget> guard(context);
        // The arguments are built now and captured by value, so "Lanjut" pushes the sale as it was
        // when the dialog opened.
        const Pages::Args args{{"diskon", sale.diskon},
                               {"pajak", sale.pajak},
                               {"total", sale.total},
                               {"jenis_pembayaran", sale.jenis_pembayaran}};
        AlertDialog::show(
            context, AlertDialog::Kind::Info, QStringLiteral("Pembayaran EDC"),
            QStringLiteral("Kasir Hanya Menyimpan Informasi Transaksi EDC"),
            {kembali(context), AlertDialog::Button::keeping(
                                   QStringLiteral("Lanjut"), Theme::primary(), [guard, args] {
                                       if (guard) {
                                           push(guard, QStringLiteral("EdcbankPage"), args);
                                       }
                                   })});
        return;
    }
    // Reached for a total of 0 or below; "Kembali" is the only button.
    AlertDialog::show(context, AlertDialog::Kind::Info, QStringLiteral("Pembayaran EDC"),
                      QStringLiteral("Pembayaran EDC Minimal Rp 1/transaksi"), {kembali(context)});
}

}  // namespace MetodePembayaran
