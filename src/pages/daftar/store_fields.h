#pragma once

#include <QString>
#include <QWidget>

#include "apiservice/repository.h"
#include "widgets/form.h"

class QCheckBox;
class QPushButton;
class QVBoxLayout;

// The fields of a new store, shared by the store registration and the branch
// form: name, address, phone, e-mail, slogan, password and its confirmation,
// then the terms link with the box that accepts them. Validated only when the
// form is sent.
class StoreFields : public QWidget {
    Q_OBJECT
public:
    struct Options {
        Icons::Icon sloganIcon = Icons::Icon::Shop;
        bool emailReadOnly = false;
    };
    explicit StoreFields(Options options, QWidget* parent = nullptr);

    TextField* nama() const { return m_nama; }
    TextField* alamat() const { return m_alamat; }
    TextField* phone() const { return m_phone; }
    TextField* email() const { return m_email; }
    TextField* slogan() const { return m_slogan; }
    TextField* password() const { return m_password; }
    TextField* konfirmasiPassword() const { return m_konfirmasi; }
    QCheckBox* agreement() const { return m_agreement; }
    QPushButton* termsButton() const { return m_terms; }
    QString syaratketentuan() const { return m_syaratketentuan; }
    bool termsAnswered() const { return m_termsAnswered; }  // their reply was handled

    // Reads the terms; until they arrive (or when they cannot be read) the
    // terms alert shows no text.
    void getSyaratketentuan(Repository& repository);

    // Every failing field shows its message.
    bool validate() { return m_form.validate(); }
    // The fields' validation and keyboard (its main button, its first focus).
    Form& form() { return m_form; }
    // Exact comparison: letter case counts.
    bool passwordsMatch() const;
    bool agreed() const;

private:
    void showTerms();

    Form m_form;
    TextField* m_nama;
    TextField* m_alamat;
    TextField* m_phone;
    TextField* m_email;
    TextField* m_slogan;
    TextField* m_password;
    TextField* m_konfirmasi;
    QPushButton* m_terms;
    QCheckBox* m_agreement;
    QString m_syaratketentuan;
    bool m_termsAnswered = false;
};

namespace StoreForm {
// "Daftar Toko" in bold pink with "Isi Semua Kolom" beneath it.
QWidget* header();
}  // namespace StoreForm
