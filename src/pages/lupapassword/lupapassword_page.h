#pragma once

#include <qcoro/qcorotask.h>
#include <QWidget>

#include "apiservice/repository.h"
#include "widgets/form.h"

class QPushButton;

// The forgotten-password screen of the store owner (`LupapasswordtokoPage`)
// and of a cashier (`LupapasswordkasirPage`): one screen, two kinds. It asks
// the backend to reset the password of an e-mail address and relays its answer.
class LupapasswordPage : public QWidget {
    Q_OBJECT
public:
    enum class Kind { Toko, Kasir };
    explicit LupapasswordPage(Kind kind, QWidget* parent = nullptr);

    Kind kind() const { return m_kind; }
    TextField* emailField() const { return m_email; }
    QPushButton* resetButton() const { return m_reset; }

private:
    void submit();
    QCoro::Task<void> resetpassword(QString email);
    QString loginPage() const;

    Kind m_kind;
    Repository m_repository;
    Form m_form;
    TextField* m_email;
    QPushButton* m_reset;
    bool m_sending = false;
};
