#pragma once

#include <QDateTime>
#include <QString>
#include <QtGlobal>

#include "models/sale_totals.h"

class QWidget;

// The payment choices of the cart's sheet and what the cart hands each of them.
// Each choice pushes over what is open and pops nothing.
namespace MetodePembayaran {

struct Sale {
    qint64 diskon = 0;  // the discount amount
    qint64 pajak = 0;   // the tax amount
    qint64 total = 0;   // the payable total: lines + tax - discount
    // How the discount and tax follow the lines: a payment screen takes them
    // of the lines it reads itself.
    SaleRule rule;
    int jenis_pembayaran = 1;  // 1 paid in full, 0 on store credit
    bool kasbon = false;
    // A sale on store credit: the customer (a whole number above 0, checked by
    // the cart), the note and the due date.
    qint64 id_pelanggan = 0;
    QString nama_pelanggan;  // as the cart's choice shows it
    QString keterangan;
    QDateTime tanggal_jatuhtempo;
};

// "TUNAI": a total below 1 shows "Pembayaran Tunai"; otherwise the cash pad, or
// the store-credit pad for a sale on store credit.
void tunai(QWidget* context, const Sale& sale);
// The most a QRIS sale may take.
inline constexpr qint64 kQrisMaksimal = 10'000'000;

// "QRIS": a total above the most or below 1 shows its alert; otherwise the
// question whether the shop has a QRIS code, whose "OK" reads the store record
// and opens the QRIS screen, or asks for the picture when there is none.
void qris(QWidget* context, const Sale& sale);
// "EDC": the card-terminal alert: "Lanjut" to the card form above a total of 0,
// else the minimum.
void edc(QWidget* context, const Sale& sale);

// Every "Kembali" of these alerts: a fresh cashier on its home tab.
void backToKasir(QWidget* context);

}  // namespace MetodePembayaran
