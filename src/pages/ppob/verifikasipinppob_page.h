#pragma once

#include <qcoro/qcorotask.h>

#include "apiservice/repository.h"
#include "widgets/form.h"
#include "widgets/scaffold.h"

class PinRow;
class QPushButton;

// The PIN check at the door of the PPOB section: an accepted PIN marks this
// sign-in as verified and opens the section on its home.
class VerifikasipinppobPage : public Scaffold {
    Q_OBJECT
public:
    explicit VerifikasipinppobPage(QWidget* parent = nullptr);

    PinRow* pinRow() const { return m_pin; }
    QPushButton* verifikasiButton() const { return m_verifikasi; }
    QPushButton* lupaButton() const { return m_lupa; }

private:
    QCoro::Task<void> verifikasi();

    Repository m_repository;
    Form m_keys;  // Enter from box to box, then "VERIFIKASI"; nothing is checked here
    PinRow* m_pin;
    QPushButton* m_verifikasi;
    QPushButton* m_lupa;
};
