#include "pages/kasir/kasbon_entry_alert.h"

#include <QPointer>
#include <QPushButton>

#include "apiservice/repository.h"
#include "models/format_rupiah.h"
#include "widgets/alert_dialog.h"
#include "widgets/navigator.h"
#include "widgets/snackbar.h"
#include "widgets/theme.h"

namespace KasbonEntryAlert {

namespace {

const QString kCatat = QStringLiteral("Catat Kasbon");
const QString kTutup = QStringLiteral("Tutup");

QString customerOf(const Entry& entry) {
    return entry.namaPelanggan.isEmpty() ? QStringLiteral("ID Pelanggan %1").arg(entry.idPelanggan)
                                         : entry.namaPelanggan;
}

// Both buttons wait while the entry is on its way: "Tutup" pressed meanwhile
// would leave its outcome unsaid.
void setButtonsEnabled(AlertDialog* alert, bool enabled) {
    for (const QString& label : {kCatat, kTutup}) {
        if (QPushButton* button = alert->button(label)) {
            button->setEnabled(enabled);
        }
    }
}

QCoro::Task<void> post(QPointer<AlertDialog> alert, QPointer<QWidget> context, Entry entry) {
    Repository repository;
    // No sale id: which sale it was could not be told.
    auto storing =
        repository.addKasbon(entry.nominal, entry.idPelanggan, 0, entry.keterangan, entry.tanggal);
    const WriteResult stored = co_await std::move(storing);
    // Said where the cashier is, should the sales list have gone meanwhile.
    QWidget* where = context.data();
    if (stored.ok()) {
        if (alert) {
            alert->close();
        }
        Snackbar::success(where, QStringLiteral("Berhasil Menyimpan Data"));
        co_return;
    }
    if (!stored.isUnanswered()) {
        // Refused, or never sent: nothing was stored, so it may be tried again.
        if (!alert) {
            show(where, entry);
            Navigator* nav = Navigator::of(where);
            alert = nav ? qobject_cast<AlertDialog*>(nav->top()) : nullptr;
        }
        if (alert) {
            setButtonsEnabled(alert, true);
        }
        Snackbar::failure(alert ? static_cast<const QWidget*>(alert.data()) : where,
                          QStringLiteral("Gagal Menyimpan Data"));
        co_return;
    }
    if (alert) {
        alert->close();
    }
    showUnknown(where, entry);
}

}  // namespace

QString describe(const Entry& entry) {
    return QStringLiteral("Pelanggan: %1\nJumlah: %2")
        .arg(customerOf(entry), FormatRupiah().convertIDR(entry.nominal));
}

QString record(const Entry& entry) {
    return QStringLiteral("Kasbon %1 %2")
        .arg(customerOf(entry), FormatRupiah().convertIDR(entry.nominal));
}

void showUnknown(QWidget* context, const Entry& entry) {
    AlertDialog* alert = AlertDialog::show(
        context, AlertDialog::Kind::Warning, QStringLiteral("Status Kasbon Belum Diketahui"),
        QStringLiteral("Kasbon Mungkin Sudah Tersimpan, Periksa Kasbon Pelanggan Sebelum "
                       "Mencatat Lagi\n") +
            describe(entry),
        {AlertDialog::Button::closing(QStringLiteral("OK"), Theme::primary())});
    if (alert) {
        alert->setHoldsUnsaved(true);
    }
}

void show(QWidget* context, const Entry& entry) {
    AlertDialog* alert = AlertDialog::show(
        context, AlertDialog::Kind::Warning, QStringLiteral("Kasbon Belum Tercatat"),
        QStringLiteral("Transaksi sudah tercatat, tetapi kasbonnya belum. Periksa Daftar "
                       "Transaksi, lalu catat kasbon ini.\n") +
            describe(entry),
        {AlertDialog::Button::closing(kTutup, Theme::grey()),
         {kCatat, Theme::primary(),
          [context = QPointer<QWidget>(context), entry](AlertDialog* alert) {
              QPushButton* catat = alert->button(kCatat);
              if (!catat || !catat->isEnabled()) {
                  return;
              }
              // Disabled from its press until the answer is known: one posting.
              setButtonsEnabled(alert, false);
              post(alert, context, entry);
          }}},
        AlertDialog::Default::First);
    if (alert) {
        // The entry is written nowhere else: back never drops it.
        alert->setHoldsUnsaved(true);
    }
}

}  // namespace KasbonEntryAlert
