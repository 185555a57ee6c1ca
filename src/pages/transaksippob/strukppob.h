#pragma once

#include <qcoro/qcorotask.h>

#include "apiservice/repository.h"
#include "models/format_rupiah.h"
#include "pages/receipt_actions.h"
#include "widgets/scaffold.h"

class QLabel;
class ReceiptPaper;

// The receipt of one PPOB sale, opened with its id: over the paper picture, the
// store logo and the sale's lines, then "Print" (the web receipt in the browser
// on a desktop, the printer screen on a phone) and "Bagikan" (the web receipt's
// address to the share sheet). Both act only on a sale the provider calls
// "Sukses".
class strukppob : public Scaffold {
    Q_OBJECT
public:
    explicit strukppob(QString id, QWidget* parent = nullptr);

    QString id() const { return m_id; }
    QLabel* logo() const;
    QStringList texts() const;  // the lines under the logo, top to bottom
    QString photo() const { return m_photo; }
    bool detailRead() const { return m_detailRead; }
    bool tokoRead() const { return m_tokoRead; }
    // The sale's receipt as a web page under the API base: the record's store id
    // and the screen's sale id, each percent-encoded. It carries no bearer.
    QString webAddress() const;
    // The store logo's address: the image base, "images/toko/" and the photo.
    QString logoAddress() const;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void build();
    QCoro::Task<void> getStrukppob();
    QCoro::Task<void> getToko();
    ReceiptActions::Receipt receipt() const;
    void print();
    void bagikan();
    void showTexts();
    void showLogo();
    bool isSukses() const { return m_status == QLatin1String("Sukses"); }

    QString m_id;
    Repository m_repository;
    FormatRupiah m_formatRupiah;
    QString m_tanggal, m_id_toko, m_customer_name, m_customer_no, m_jenis_transaksi, m_ref_id,
        m_buyer_sku_code, m_status, m_serial_number, m_selling_price, m_selling_price_toko,
        m_product, m_photo;
    bool m_detailRead = false;
    bool m_tokoRead = false;

    ReceiptPaper* m_paper = nullptr;
    QList<QLabel*> m_texts;
};
