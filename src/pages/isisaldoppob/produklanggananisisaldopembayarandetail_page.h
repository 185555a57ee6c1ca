#pragma once

#include "apiservice/repository.h"
#include "models/pembayaranlanggananmidtrans_model.h"
#include "widgets/scaffold.h"

class Badge;
class BadgeColumn;
class QPushButton;
class WebPicture;

// One gateway bill of a balance top-up, as it stood when the screen opened:
// its date, channel, product, amount, status and how to pay it (a QR picture,
// a payment link that phones open, or a code to copy), its payment key, the
// recorded contacts and the operator's payment instructions.
class ProduklanggananisisaldopembayarandetaiPage : public Scaffold {
    Q_OBJECT
public:
    explicit ProduklanggananisisaldopembayarandetaiPage(const QString& orderId,
                                                        QWidget* parent = nullptr);

    Badge* badge(const QString& name) const;  // by object name
    WebPicture* qrPicture() const { return m_qr; }
    QPushButton* instructions() const { return m_instructions; }
    bool detailAnswered() const { return m_detailAnswered; }
    bool companyAnswered() const { return m_companyAnswered; }

private:
    void apply(const PembayaranlanggananmidtransModel& bill);
    void payTapped();

    QString m_orderId;
    Repository m_repository;
    BadgeColumn* m_column;
    Badge* m_tanggal;
    Badge* m_nama;
    Badge* m_produk;
    Badge* m_jumlah;
    Badge* m_status;
    Badge* m_kode;
    WebPicture* m_qr;
    Badge* m_kunci;
    QList<Badge*> m_contacts;
    QPushButton* m_instructions;
    QString m_kodePembayaran;
    QString m_namaPembayaran;
    QString m_kunciPembayaran;
    QString m_caraPembayaran;
    bool m_detailAnswered = false;
    bool m_companyAnswered = false;
};
