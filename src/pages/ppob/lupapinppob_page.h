#pragma once

#include <qcoro/qcorotask.h>

#include "apiservice/repository.h"
#include "widgets/form.h"
#include "widgets/scaffold.h"

class QPushButton;

// Asks the server to reset the PPOB PIN through the store's own e-mail address,
// which this screen shows but does not let anyone change.
class LupapinppobPage : public Scaffold {
    Q_OBJECT
public:
    explicit LupapinppobPage(QWidget* parent = nullptr);

    TextField* emailField() const { return m_email; }
    QPushButton* resetButton() const { return m_reset; }
    bool tokoAnswered() const { return m_answered; }

private:
    void getToko();
    void submit();
    QCoro::Task<void> resetpinppob(QString email);

    Repository m_repository;
    Form m_form;
    TextField* m_email;
    QPushButton* m_reset;
    bool m_answered = false;
};
