#pragma once

#include <qcoro/qcorotask.h>

#include "apiservice/repository.h"
#include "widgets/form.h"
#include "widgets/scaffold.h"

class PinRow;
class QPushButton;
class QVBoxLayout;

// The top of both PIN screens: the dial-pad icon and the heading.
void addPinHeading(QVBoxLayout* column, const QString& heading);

// Creates the store's PPOB PIN; a created PIN leads on to the PIN check.
class RegistrasipinppobPage : public Scaffold {
    Q_OBJECT
public:
    explicit RegistrasipinppobPage(QWidget* parent = nullptr);

    PinRow* pinRow() const { return m_pin; }
    QPushButton* buatButton() const { return m_buat; }

private:
    void submit();
    // `confirmed`: "Simpan Lagi" answered about a PIN left unknown.
    QCoro::Task<void> registrasiPin(bool confirmed = false);

    Repository m_repository;
    Form m_form;
    PinRow* m_pin;
    QPushButton* m_buat;
};
