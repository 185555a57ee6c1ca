#pragma once

#include "apiservice/repository.h"
#include "widgets/form.h"
#include "widgets/scaffold.h"

class QPushButton;

// The store profile ("Edit Akun"): the store owner edits name, phone, address
// and slogan; a cashier sees the same data read-only. The e-mail address is
// never editable here, and the photo is changed on the dashboard.
class AkunPage : public Scaffold {
    Q_OBJECT
public:
    explicit AkunPage(QWidget* parent = nullptr);

    TextField* field(const QString& label) const;
    QPushButton* saveButton() const { return m_save; }

private:
    void getToko();
    void applyAccess();
    void updateToko();
    void save(const QString& nama, const QString& alamat, const QString& phone,
              const QString& slogan);

    Repository m_repository;
    Form m_form;
    QString m_idKasir;
    bool m_recordApplied = false;
    TextField* m_nama;
    TextField* m_phone;
    TextField* m_email;
    TextField* m_alamat;
    TextField* m_slogan;
    QPushButton* m_save;
};
