#pragma once

#include "apiservice/repository.h"
#include "models/pembayaranlanggananmanual_model.h"
#include "widgets/scaffold.h"

class Badge;
class BadgeColumn;
class WebPicture;

// One top-up by transfer, as it stood when the screen opened: its date, bank,
// product, amount, status, the proof picture (a tap shows it whole) and the
// transfer reference.
class ProduklanggananisisaldopembayaranmanualdetailPage : public Scaffold {
    Q_OBJECT
public:
    explicit ProduklanggananisisaldopembayaranmanualdetailPage(const QString& orderId,
                                                               QWidget* parent = nullptr);

    Badge* badge(const QString& name) const;
    WebPicture* proof() const { return m_proof; }
    bool answered() const { return m_answered; }
    // The proof's address on the image host: the signed-in store's folder.
    QString proofAddress() const;

private:
    void apply(const PembayaranlanggananmanualModel& topup);

    QString m_orderId;
    QString m_idToko;
    QString m_bukti;
    Repository m_repository;
    BadgeColumn* m_column;
    WebPicture* m_proof;
    bool m_answered = false;
};
