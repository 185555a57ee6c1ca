#pragma once

#include <qcoro/qcorotask.h>

#include "apiservice/repository.h"
#include "models/cektagihanppob_model.h"
#include "widgets/record_form_body.h"
#include "widgets/scaffold.h"

class QPushButton;
class TextField;

// A customer's postpaid bill at one biller ("PLN", "PGN", "BPJS", "TELKOM"):
// "Cek Tagihan" looks it up and shows it with the store's margin added; its
// "BAYAR" pays the bill amount from the PPOB balance and records the sale.
// As on the price list, nothing is looked up (so nothing paid) while the
// store's margin is no whole number: "Cek Tagihan" reads the store record again
// and says "Gagal Menampilkan Data" in red while it still is not. "BAYAR" is
// disabled from its press, and one payment is all this screen makes.
class CektagihanppobPage : public Scaffold {
    Q_OBJECT
public:
    explicit CektagihanppobPage(QString buyer_sku_code, QWidget* parent = nullptr);

    // The store record and the signed-in role have been read (or failed).
    bool storeRead() const { return m_storeAnswered; }

private:
    QCoro::Task<void> load();
    QCoro::Task<void> cekTagihan();
    void showTagihan(const CektagihanppobModel& bill, qint64 amount);
    // `confirmed`: "Simpan Lagi" answered about the same bill's payment left unknown.
    QCoro::Task<void> bayar(CektagihanppobModel bill, qint64 amount, qint64 total,
                            QString customerNo, bool confirmed = false);

    Repository m_repository;
    QString m_buyerSkuCode;
    RecordFormBody m_body;
    TextField* m_customer = nullptr;
    QPushButton* m_cek = nullptr;
    bool m_storeAnswered = false;  // nothing is looked up before the balance is known
    QString m_statusAkun;
    qint64 m_saldo = 0;
    // None while the store record read holds a margin that is no whole number
    // (a record that could not be read leaves it 0, and the balance 0 too).
    std::optional<qint64> m_margin = 0;
    bool m_loading = false;
    bool m_paid = false;  // a payment was sent: this screen makes no other
    QString m_idKasir;
};
