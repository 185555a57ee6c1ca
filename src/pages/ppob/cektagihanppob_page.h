#pragma once

#include <qcoro/qcorotask.h>

#include "apiservice/repository.h"
#include "widgets/record_form_body.h"
#include "widgets/scaffold.h"

class QPushButton;
class TextField;

// A customer's postpaid bill at one biller ("PLN", "PGN", "BPJS", "TELKOM"):
// "Cek Tagihan" looks it up and shows it with the store's margin added; its
// "BAYAR" pays the bill amount from the PPOB balance and records the sale.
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
    QCoro::Task<void> bayar(CektagihanppobModel bill, qint64 amount, QString customerNo);

    Repository m_repository;
    QString m_buyerSkuCode;
    RecordFormBody m_body;
    TextField* m_customer = nullptr;
    QPushButton* m_cek = nullptr;
    bool m_storeAnswered = false;  // nothing is looked up before the balance is known
    QString m_statusAkun;
    qint64 m_saldo = 0;
    qint64 m_margin = 0;
    QString m_idKasir;
};
