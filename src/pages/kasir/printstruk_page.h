#pragma once

#include <qcoro/qcorotask.h>
#include <QList>

#include "models/keranjang_model.h"
#include "pages/receipt_print_screen.h"

// Prints the receipt of one sale on the paired Bluetooth printer: the cashier
// picks the printer, connects, and prints with the store logo on top ("Print")
// or without it ("Print Tanpa Logo"). It reads the sale, its lines, the store
// and the name of whoever sold again, each on its own.
class PrintstrukPage : public ReceiptPrintScreen {
    Q_OBJECT
public:
    explicit PrintstrukPage(QString id_transaksi_kasir, QWidget* parent = nullptr);

    QString id_transaksi_kasir() const { return id(); }
    // The cashier's first name.
    QString cashierName() const { return m_cashierName; }
    int lineCount() const { return int(m_lines.size()); }

protected:
    bool loaded() const override;
    void sendReceipt() override;
    void pressBack() override;

private:
    QCoro::Task<void> getStruk();
    QCoro::Task<void> getTransaksikasir();
    QCoro::Task<void> getakunKasir();

    QString m_id_kasir, m_subtotal, m_diskon, m_pajak, m_total, m_kembalian, m_metode_pembayaran,
        m_jenis_pembayaran, m_tanggal;
    QString m_cashierName;
    QList<KeranjangModel> m_lines;
};
