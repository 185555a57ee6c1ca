#pragma once

#include <qcoro/qcorotask.h>

#include "pages/record_detail_page.h"

// One customer, read only: name, address and phone.
class PelanggandetailPage : public RecordDetailPage {
    Q_OBJECT
public:
    explicit PelanggandetailPage(QString idPelanggan, QWidget* parent = nullptr);

private:
    QCoro::Task<void> getPelanggan();

    QString m_idPelanggan;
};
