#pragma once

#include <qcoro/qcorotask.h>

#include "apiservice/repository.h"
#include "models/pembayaranmidtrans_model.h"
#include "widgets/paged_list.h"
#include "widgets/scaffold.h"

class RowCardList;

// The payment gateway's channels for a chosen amount, each with its admin fee
// and total. A tap creates the bill at once and opens it.
class ProduklanggananisisaldopembayaranPage : public Scaffold {
    Q_OBJECT
public:
    explicit ProduklanggananisisaldopembayaranPage(const QString& tagihan,
                                                   QWidget* parent = nullptr);

    RowCardList* list() const { return m_list; }
    int channelCount() const { return m_rows->rowCount(); }
    bool answered() const { return m_answered; }

    // The card of a channel for an amount.
    static RowCard card(const QString& tagihan, const PembayaranmidtransModel& channel);
    // A channel named "QRIS" is titled with the wallets it takes.
    static QString title(const QString& nama);

private:
    // `repeat`: asked again on the person's word after a bill left unknown.
    QCoro::Task<void> pembayaranisisaldoMidtrans(int row, bool repeat = false);

    QString m_tagihan;
    Repository m_repository;
    PagedRowsModel<PembayaranmidtransModel>* m_rows;
    RowCardList* m_list;
    bool m_answered = false;
};
