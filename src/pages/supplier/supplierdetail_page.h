#pragma once

#include <qcoro/qcorotask.h>

#include "pages/record_detail_page.h"

// One supplier, read only: name, address, phone and note.
class SupplierdetailPage : public RecordDetailPage {
    Q_OBJECT
public:
    explicit SupplierdetailPage(QString idSupplier, QWidget* parent = nullptr);

private:
    QCoro::Task<void> getSupplier();

    QString m_idSupplier;
};
