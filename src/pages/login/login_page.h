#pragma once

#include <qcoro/qcorotask.h>
#include <QPointer>
#include <QWidget>

#include "apiservice/repository.h"
#include "models/auth_model.h"
#include "widgets/form.h"

class QPushButton;

// The sign-in screen of the store owner (`LogintokoPage`) and of a cashier
// (`LoginkasirPage`): one screen, two kinds. It checks e-mail and password,
// stores the sign-in state, fetches the token and opens the dashboard.
class LoginPage : public QWidget {
    Q_OBJECT
public:
    enum class Kind { Toko, Kasir };
    explicit LoginPage(Kind kind, QWidget* parent = nullptr);

    Kind kind() const { return m_kind; }
    TextField* emailField() const { return m_email; }
    TextField* passwordField() const { return m_password; }
    QPushButton* loginButton() const { return m_login; }
    bool isSigningIn() const { return m_signingIn; }

private:
    void submit();
    QCoro::Task<void> signIn(QString email, QString password);
    static QCoro::Task<WriteResult> setCredential(AuthModel auth);
    void showRegistrationHint();

    Kind m_kind;
    Repository m_repository;
    Form m_form;
    TextField* m_email;
    TextField* m_password;
    QPushButton* m_login;
    bool m_signingIn = false;
};
