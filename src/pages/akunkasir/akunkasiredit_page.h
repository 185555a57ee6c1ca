#pragma once

#include <qcoro/qcorotask.h>

#include "apiservice/repository.h"
#include "widgets/record_form_body.h"
#include "widgets/scaffold.h"

class QPushButton;

// Changes the name, phone number and address of a cashier account. The e-mail
// address is shown and never changed.
class AkunkasireditPage : public Scaffold {
    Q_OBJECT
public:
    explicit AkunkasireditPage(QString idKasir, QWidget* parent = nullptr);

    QString idKasir() const { return m_idKasir; }
    TextField* nama() const { return m_nama; }
    TextField* phone() const { return m_phone; }
    TextField* email() const { return m_email; }
    TextField* alamat() const { return m_alamat; }
    QPushButton* simpan() const { return m_simpan; }

private:
    QCoro::Task<void> getAkunkasir();
    void submit();
    QCoro::Task<void> editAkunkasir();

    QString m_idKasir;
    Repository m_repository;
    RecordFormBody m_body;
    TextField* m_nama;
    TextField* m_phone;
    TextField* m_email;
    TextField* m_alamat;
    QPushButton* m_simpan;
    bool m_saving = false;
};
