#pragma once

#include <qcoro/qcorotask.h>

#include "apiservice/repository.h"
#include "models/akunbank_model.h"
#include "widgets/paged_list.h"
#include "widgets/scaffold.h"

class RowCardList;

// The operator's bank accounts for a top-up by transfer. A tap asks the backend
// whether the store may open another manual top-up, then opens the transfer's
// confirmation.
class ProduklanggananisisaldopembayaranmanualPage : public Scaffold {
    Q_OBJECT
public:
    explicit ProduklanggananisisaldopembayaranmanualPage(const QString& tagihan,
                                                         QWidget* parent = nullptr);

    RowCardList* list() const { return m_list; }
    int accountCount() const { return m_rows->rowCount(); }
    bool answered() const { return m_answered; }

private:
    QCoro::Task<void> cekpembayaranisisaldo(int row);

    QString m_tagihan;
    Repository m_repository;
    PagedRowsModel<AkunbankModel>* m_rows;
    RowCardList* m_list;
    bool m_answered = false;
};
