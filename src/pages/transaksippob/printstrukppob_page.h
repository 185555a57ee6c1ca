#pragma once

#include <qcoro/qcorotask.h>

#include "pages/receipt_print_screen.h"

// Prints the receipt of one PPOB sale on the paired Bluetooth printer, with
// the store logo on top ("Print") or without it ("Print Tanpa Logo"). It reads
// the sale and the store again, each on its own; "PPOB" leads back into the
// PPOB section through its PIN.
class PrintstrukppobPage : public ReceiptPrintScreen {
    Q_OBJECT
public:
    explicit PrintstrukppobPage(QString id, QWidget* parent = nullptr);

    // The seller's first name, and the sale's date as printed.
    QString namaKasir() const { return m_nama_kasir; }
    QString tanggal() const { return m_tanggal; }

protected:
    bool loaded() const override;
    void sendReceipt() override;
    void pressBack() override;

private:
    QCoro::Task<void> getStrukppob();

    QString m_tanggal, m_customer_name, m_customer_no, m_jenis_transaksi, m_nama_kasir, m_ref_id,
        m_buyer_sku_code, m_status, m_serial_number, m_selling_price, m_selling_price_toko,
        m_product;
};
