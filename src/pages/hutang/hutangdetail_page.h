#pragma once

#include <qcoro/qcorotask.h>

#include "pages/record_detail_page.h"

// One payable, read only: the amount as stored (no Rupiah form), the lender
// with address and phone, the note, the due date and whether it is paid.
class HutangdetailPage : public RecordDetailPage {
    Q_OBJECT
public:
    explicit HutangdetailPage(QString idHutang, QWidget* parent = nullptr);

    // "Belum Lunas" for "1", "Lunas" for "2"; nothing for any other state,
    // which is no word on whether it is paid.
    static QString statusText(const QString& status);

private:
    QCoro::Task<void> getdetailHutang();

    QString m_idHutang;
};
