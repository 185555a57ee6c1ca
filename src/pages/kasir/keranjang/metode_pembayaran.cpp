/*
 * Sends a cart's sale to a payment screen: the cash pad, the store-credit pad, the QRIS screen or
 * the card-terminal form. Each route first checks the sale's total against its own bounds and
 * shows an alert instead when the total falls outside them. Otherwise it copies the discount, tax,
 * total, payment kind and the rule's keys into a page-argument map, and `push` creates the named
 * page through the registry and stacks it. The alert buttons hold a QPointer to the calling
 * widget, so a press after that widget is gone does nothing. For QRIS, the first alert's "OK"
 * reads the store record in `checkQris` before it picks the next screen.
 */
#include "pages/kasir/keranjang/metode_pembayaran.h"

#include <memory>

#include "apiservice/repository.h"
#include "models/toko_model.h"
#include "widgets/alert_dialog.h"
#include "widgets/navigator.h"
#include "widgets/page_registry.h"
#include "widgets/snackbar.h"
#include "widgets/theme.h"

namespace MetodePembayaran {

namespace {

// The page is created before anyone checks for a navigator. When either the navigator or the page
// is missing, the page just made is deleted here rather than left without a parent; deleting a
// null page does nothing.
void push(QWidget* context, const QString& name, const Pages::Args& args = {}) {
    Navigator* nav = Navigator::of(context);
    QWidget* screen = Pages::create(name, args);
    if (nav && screen) {
        nav->push(screen);
    } else {
        delete screen;
    }
}

// The guard turns a press that arrives after the context widget was destroyed into a no-op,
// instead of navigating from a dangling pointer.
AlertDialog::Button kembali(QWidget* context) {
    QPointer<QWidget> guard(context);
    return AlertDialog::Button::keeping(QStringLiteral("Kembali"), Theme::grey(), [guard] {
        if (guard) {
            backToKasir(guard);
        }
    });
}

}  // namespace

// Pushes a new KasirPage with index "0" on top of the current screens; no screen below is popped.
void backToKasir(QWidget* context) {
    push(context, QStringLiteral("KasirPage"), {{"index", QStringLiteral("0")}});
}

void tunai(QWidget* context, const Sale& sale) {
    // Totals of 0 or below stop here. A total of 1 already goes on to a pad.
    if (sale.total < 1) {
        AlertDialog::show(context, AlertDialog::Kind::Info, QStringLiteral("Pembayaran Tunai"),
                          QStringLiteral("Pembayaran Tunai Minimal Rp 1/transaksi"),
                          {kembali(context)});
        return;
    }
    QVariantMap args{{"diskon", sale.diskon},
                     {"pajak", sale.pajak},
                     {"total", sale.total},
                     {"jenis_pembayaran", sale.jenis_pembayaran}};
    // Adds the rule's own keys, so the pad can recompute the discount and tax from the lines it
    // reads itself.
    sale.rule.toArgs(args);
    // On store credit the amount owed ("nominal") is the whole total. The customer, note and due
    // date go along with it, and the sale opens the store-credit pad instead of the cash pad.
    if (sale.kasbon) {
        args.insert("nominal", sale.total);
        args.insert("id_pelanggan", sale.id_pelanggan);
        args.insert("nama_pelanggan", sale.nama_pelanggan);
        args.insert("keterangan", sale.keterangan);
        args.insert("tanggal", sale.tanggal_jatuhtempo);
        push(context, QStringLiteral("PapannomorkasbonPage"), args);
        return;
    }
    push(context, QStringLiteral("PapannomorPage"), args);
}

namespace {

void qrisAlert(QWidget* context, const QString& text, QList<AlertDialog::Button> buttons) {
    AlertDialog::show(context, AlertDialog::Kind::Info, QStringLiteral("Pembayaran QRIS"), text,
                      std::move(buttons));
}

// "OK" of "Pastikan Toko Anda Sudah Memiliki QRIS": the store record tells
// whether there is a QRIS picture to show. The alert stays open meanwhile; a
// second "OK" before the record arrives reads nothing more.
QCoro::Task<void> checkQris(QPointer<QWidget> context, Sale sale, std::shared_ptr<bool> reading) {
    // The shared flag stays set across the await, so a second "OK" pressed while the record is on
    // its way returns here at once. The flag is cleared when the reply arrives, whether the read
    // succeeded or failed.
    if (*reading) {
        co_return;
    }
    *reading = true;
    Repository repository;
    auto fetching = repository.getToko();
    const Result<TokoModel> toko = co_await std::move(fetching);
    *reading = false;
    // The alert's widget may have been destroyed, or taken off the navigator stack, during the
    // read; in either case nothing is shown.
    if (!context || !Navigator::isStacked(context)) {
        co_return;
    }
    if (!toko.ok()) {
        Snackbar::failure(context, QStringLiteral("Gagal Menampilkan Data"));
        co_return;
    }
    // A missing `qris_statis`, an empty one and the text "null" all count as having no QRIS
    // picture.
    const QString qris = toko->qris_statis.value_or(QString());
    if (qris.isEmpty() || qris == QLatin1String("null")) {
        AlertDialog::show(
            context, AlertDialog::Kind::Info, QStringLiteral("Anda Belum Upload QRIS"),
            QStringLiteral("Upload Gambar Qris Anda !"),
            {AlertDialog::Button::keeping(QStringLiteral("Batal"), Theme::grey(),
                                          [context] {
                                              if (context) {
                                                  backToKasir(context);
                                              }
                                          }),
             AlertDialog::Button::keeping(QStringLiteral("OK"), Theme::primary(), [context] {
                 if (context) {
                     push(context, QStringLiteral("QrisstatisPage"));
                 }
             })});
        co_return;
    }
    // A QRIS sale takes exactly the total: "pembayaran" equals "total", "kembalian" is 0 and
    // "status_transaksi" is 1.
    QVariantMap args{{"diskon", sale.diskon},
                     {"pajak", sale.pajak},
                     {"total", sale.total},
                     {"pembayaran", sale.total},
                     {"kembalian", qint64(0)},
                     {"status_transaksi", qint64(1)},
                     {"jenis_pembayaran", sale.jenis_pembayaran}};
    sale.rule.toArgs(args);
    push(context, QStringLiteral("QrisstatistransaksiPage"), args);
}

}  // namespace

void qris(QWidget* context, const Sale& sale) {
    // Bounds, traced: a total of 10,000,001 shows the maximum alert, 10,000,000 passes, and 0
    // shows the minimum alert.
    if (sale.total > kQrisMaksimal) {
        qrisAlert(context, QStringLiteral("Pembayaran QRIS Maksimal Rp 10.000.000/transaksi"),
                  {kembali(context)});
        return;
    }
    if (sale.total < 1) {
        qrisAlert(context, QStringLiteral("Pembayaran QRIS Minimal Rp 1/transaksi"),
                  {kembali(context)});
        return;
    }
    QPointer<QWidget> guard(context);
    // One flag per alert, shared by every press of that alert's "OK", so repeated presses start at
    // most one read at a time.
    auto reading = std::make_shared<bool>(false);
    qrisAlert(
        context, QStringLiteral("Pastikan Toko Anda Sudah Memiliki QRIS"),
        {AlertDialog::Button::keeping(QStringLiteral("Daftar QRIS"), Theme::orange(),
                                      [guard] {
                                          if (guard) {
                                              push(guard, QStringLiteral("StandingbrosurPage"));
                                          }
                                      }),
         AlertDialog::Button::keeping(QStringLiteral("OK"), Theme::blue(), [guard, sale, reading] {
             if (guard) {
                 checkQris(guard, sale, reading);
             }
         })});
}

void edc(QWidget* context, const Sale& sale) {
    // The arguments are built before the alert and captured by value in "Lanjut", so that button
    // opens the card form with the sums as they were when the alert appeared.
    if (sale.total > 0) {
        QPointer<QWidget> guard(context);
        Pages::Args args{{"diskon", sale.diskon},
                         {"pajak", sale.pajak},
                         {"total", sale.total},
                         {"jenis_pembayaran", sale.jenis_pembayaran}};
        sale.rule.toArgs(args);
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
    // Reached for a total of 0 or below.
    AlertDialog::show(context, AlertDialog::Kind::Info, QStringLiteral("Pembayaran EDC"),
                      QStringLiteral("Pembayaran EDC Minimal Rp 1/transaksi"), {kembali(context)});
}

}  // namespace MetodePembayaran
