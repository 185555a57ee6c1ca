#pragma once

#include <qcoro/qcorotask.h>
#include <QWidget>

#include "apiservice/repository.h"
#include "widgets/form.h"

class QPushButton;

// The first step of store registration: the address to verify. The backend
// sends a PIN to it; the PIN screen follows.
class VerifikasiemailaddPage : public QWidget {
    Q_OBJECT
public:
    explicit VerifikasiemailaddPage(QWidget* parent = nullptr);

    TextField* emailField() const { return m_email; }
    QPushButton* sendButton() const { return m_send; }

private:
    void submit();
    QCoro::Task<void> verifikasiemailadd(QString email);

    Repository m_repository;
    Form m_form;
    TextField* m_email;
    QPushButton* m_send;
    bool m_sending = false;
};

// The second step: the PIN the backend sent. Once it is accepted the
// registration form opens with the verified address.
class VerifikasiemailverifikasiPage : public QWidget {
    Q_OBJECT
public:
    explicit VerifikasiemailverifikasiPage(QString email, QWidget* parent = nullptr);

    QString email() const { return m_emailText; }
    TextField* emailField() const { return m_email; }
    TextField* pinField() const { return m_pin; }
    QPushButton* verifyButton() const { return m_verify; }

private:
    void submit();
    QCoro::Task<void> verifikasiemailverifikasi(QString email, QString pin);

    QString m_emailText;
    Repository m_repository;
    Form m_form;
    TextField* m_email;
    TextField* m_pin;
    QPushButton* m_verify;
    bool m_sending = false;
};
