#pragma once

#include "apiservice/repository.h"
#include "models/pembayaranppob_model.h"
#include "widgets/paged_list.h"
#include "widgets/scaffold.h"

class RowCardList;

// The top-up amounts the backend offers. A chosen amount goes, as received, to
// the bank choice when `mode` is exactly "manual", else to the gateway's
// channels.
class PembayaranppobPage : public Scaffold {
    Q_OBJECT
public:
    explicit PembayaranppobPage(const QString& mode, QWidget* parent = nullptr);

    QString mode() const { return m_mode; }
    RowCardList* list() const { return m_list; }
    QList<PembayaranppobModel> amounts() const { return m_rows->rows(); }
    bool answered() const { return m_answered; }

private:
    void choose(int row);

    QString m_mode;
    Repository m_repository;
    PagedRowsModel<PembayaranppobModel>* m_rows;
    RowCardList* m_list;
    bool m_answered = false;
};
