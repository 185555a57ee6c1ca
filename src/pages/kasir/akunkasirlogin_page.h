#pragma once

#include <qcoro/qcorotask.h>
#include <QPointer>

#include "apiservice/repository.h"
#include "widgets/record_form_body.h"
#include "widgets/scaffold.h"

class AlertDialog;
class QPushButton;

// The cashier's "Akun" tab: the signed-in cashier changes their own name, phone
// number and address; the e-mail address is shown and never changed. The store
// owner has no cashier account and is told to sign in as a cashier instead.
class AkunkasirloginPage : public Scaffold {
    Q_OBJECT
public:
    explicit AkunkasirloginPage(QWidget* parent = nullptr);

    QString idKasir() const { return m_idKasir; }
    TextField* nama() const { return m_nama; }
    TextField* phone() const { return m_phone; }
    TextField* email() const { return m_email; }
    TextField* alamat() const { return m_alamat; }
    QPushButton* simpan() const { return m_simpan; }
    // The "Anda Bukan Kasir" alert shown to the store owner; null for a cashier.
    AlertDialog* notCashierAlert() const { return m_alert; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    QCoro::Task<void> getAkunkasir();
    void submit();
    QCoro::Task<void> editAkunkasir();
    void showNotCashier();

    QString m_idKasir;
    Repository m_repository;
    RecordFormBody m_body;
    TextField* m_nama;
    TextField* m_phone;
    TextField* m_email;
    TextField* m_alamat;
    QPushButton* m_simpan;
    QPointer<AlertDialog> m_alert;
    bool m_alertPending = false;
    bool m_saving = false;
    bool m_signingOut = false;
};
