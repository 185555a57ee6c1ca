#pragma once

#include <memory>

#include <qcoro/qcorotask.h>

#include "apiservice/repository.h"
#include "widgets/record_form_body.h"
#include "widgets/scaffold.h"

class QPushButton;

// A new cashier account: the e-mail address and password with which the cashier
// signs in, and the name, phone and address. The password goes to the backend
// once and is kept nowhere.
class AkunkasiraddPage : public Scaffold {
    Q_OBJECT
public:
    explicit AkunkasiraddPage(QWidget* parent = nullptr);

    TextField* nama() const { return m_nama; }
    TextField* phone() const { return m_phone; }
    TextField* email() const { return m_email; }
    TextField* alamat() const { return m_alamat; }
    TextField* password() const { return m_password; }
    TextField* konfirmasi() const { return m_konfirmasi; }
    QPushButton* simpan() const { return m_simpan; }

private:
    void submit();
    QCoro::Task<void> addAkunkasir();

    Repository m_repository;
    RecordFormBody m_body;
    TextField* m_nama;
    TextField* m_phone;
    TextField* m_email;
    TextField* m_alamat;
    TextField* m_password;
    TextField* m_konfirmasi;
    QPushButton* m_simpan;
    bool m_saving = false;
};
