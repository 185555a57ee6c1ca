/*
 * Builds a five-field store-profile form, then fetches the store record and fills it in. Every
 * field starts read-only and the save button starts hidden. Name, phone, address and slogan
 * unlock, and Simpan shows, only once the record is applied and the cached cashier id is "0";
 * e-mail stays read-only. Saving validates the form and passes the four texts to RecordWrite. A
 * failed fetch leaves the form locked.
 */
#include "pages/home/akun_page.h"

#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include "apiservice/session_store.h"
#include "models/toko_model.h"
#include "pages/record_write.h"
#include "widgets/form_layout.h"
#include "widgets/loading_page.h"
#include "widgets/navigator.h"
#include "widgets/page_registry.h"
#include "widgets/snackbar.h"
#include "widgets/theme.h"

AkunPage::AkunPage(QWidget* parent)
    : Scaffold(QStringLiteral("Edit Akun"), Menu::DrawerOnly, parent) {
    setObjectName(QStringLiteral("AkunPage"));
    const FormLayout::Parts form = FormLayout::build();
    QVBoxLayout* column = form.column;
    column->setSpacing(35);

    // Each field's object name is its label, which is what field() searches by. Each field is also
    // added to the form with a required rule.
    const auto make = [&](const QString& label) {
        auto* f = new TextField(QString());
        f->setObjectName(label);
        f->setLabel(label);
        f->setReadOnly(true);  // until the role and the record are known
        column->addWidget(f);
        m_form.add(f, Form::required(label));
        return f;
    };
    m_nama = make(QStringLiteral("Nama"));
    m_phone = make(QStringLiteral("Phone"));
    m_phone->edit()->setInputMethodHints(Qt::ImhDigitsOnly);
    m_email = make(QStringLiteral("Email"));
    m_alamat = make(QStringLiteral("Alamat"));
    m_slogan = make(QStringLiteral("Slogan"));

    m_save = FormLayout::mainButton(QStringLiteral("Simpan"));
    m_save->hide();
    connect(m_save, &QPushButton::clicked, this, &AkunPage::updateToko);
    m_form.setSubmit(m_save);
    column->addWidget(m_save);
    column->addStretch();
    setContent(form.scroll);

    // getakunKasir
    m_idKasir = SessionStore::instance().cachedValue(Keys::idKasir).value_or(QString());
    // The cashier id is read from the cache before the fetch starts, so applyAccess has it when
    // the reply arrives. A missing id becomes empty and never counts as the owner.
    getToko();
}

// Compares the label with the five fields' object names; any other label gives null.
TextField* AkunPage::field(const QString& label) const {
    for (TextField* f : {m_nama, m_phone, m_email, m_alamat, m_slogan}) {
        if (f->objectName() == label) {
            return f;
        }
    }
    return nullptr;
}

void AkunPage::getToko() {
    QCoro::connect(m_repository.getToko(), this, [this](const Result<TokoModel>& r) {
        if (!r.ok()) {
            return;  // the fields stay empty and read-only
        }
        m_nama->setText(r->nama.value_or(QString()));
        m_alamat->setText(r->alamat.value_or(QString()));
        m_phone->setText(r->phone.value_or(QString()));
        m_email->setText(r->email.value_or(QString()));
        m_slogan->setText(r->slogan.value_or(QString()));
        m_recordApplied = true;
        applyAccess();
    });
}

void AkunPage::applyAccess() {
    // Example: id "0" after the record is applied unlocks four fields and shows Simpan. Id "5", or
    // any id before the record arrives, keeps every field read-only.
    const bool owner = m_recordApplied && m_idKasir == QLatin1String("0");
    for (TextField* f : {m_nama, m_phone, m_alamat, m_slogan}) {
        f->setReadOnly(!owner);
    }
    m_email->setReadOnly(true);
    m_save->setVisible(owner);
    // The fields take typing only now: the first of them takes the focus.
    m_form.focusFirst();
}

void AkunPage::updateToko() {
    if (m_form.validate()) {
        // Sent as typed, without trimming.
        save(m_nama->text(), m_alamat->text(), m_phone->text(), m_slogan->text());
    }
}

void AkunPage::save(const QString& nama, const QString& alamat, const QString& phone,
                    const QString& slogan) {
    // The four texts are captured by value, and a fresh Repository inside the lambda does the
    // update rather than m_repository.
    RecordWrite::run<WriteResult>(
        this, [=] { return Repository().updateToko(nama, alamat, phone, slogan); },
        RecordWrite::kSave, QStringLiteral("AkunPage"));
}
