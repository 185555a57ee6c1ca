#pragma once

#include <qcoro/qcorotask.h>

#include "pages/record_form_page.h"

// Changes one customer: the stored name, address and phone fill the form when
// they come.
class PelangganeditPage : public RecordFormPage {
    Q_OBJECT
public:
    explicit PelangganeditPage(QString idPelanggan, QWidget* parent = nullptr);

    QString idPelanggan() const { return m_idPelanggan; }

private:
    QCoro::Task<void> getPelanggan();

    QString m_idPelanggan;
};
