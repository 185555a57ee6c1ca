#pragma once

#include <qcoro/qcorotask.h>

#include "apiservice/repository.h"
#include "widgets/record_form_body.h"
#include "widgets/scaffold.h"

class QPushButton;
class TextField;

// The top-up form of one prepaid product: the customer's number (and the zone
// id the game needs), the customer's name, and "BAYAR", which buys from the
// PPOB balance at the buy price the list was opened with. "BAYAR" buys once:
// it is disabled when the purchase is sent.
class TopupppobPage : public Scaffold {
    Q_OBJECT
public:
    TopupppobPage(QString buyer_sku_code, QString selling_price, QString selling_price_toko,
                  QString product, QString category, QWidget* parent = nullptr);

    // Products of the game whose accounts live in zones carry this in their names.
    static constexpr const char* kZoneMarker = "MOBILELEGEND";

    // The store record and the signed-in role have been read (or failed).
    bool storeRead() const { return m_storeAnswered; }
    QPushButton* bayarButton() const { return m_bayar; }

private:
    QCoro::Task<void> load();
    // `confirmed`: "Simpan Lagi" answered about the same purchase left unknown.
    QCoro::Task<void> bayar(bool confirmed = false);

    Repository m_repository;
    QString m_buyerSkuCode;
    QString m_sellingPrice;
    QString m_sellingPriceToko;
    QString m_product;
    QString m_category;
    RecordFormBody m_body;
    TextField* m_customer = nullptr;
    TextField* m_zone = nullptr;  // only for the zoned game
    TextField* m_name = nullptr;
    QPushButton* m_bayar = nullptr;
    bool m_storeAnswered = false;  // nothing is bought before the balance is known
    QString m_statusAkun;
    qint64 m_saldo = 0;
    QString m_idKasir;
};
