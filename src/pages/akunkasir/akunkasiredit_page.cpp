/*
 * Loads one cashier account by id and lets the owner change its name, phone and address. The
 * constructor builds the fields and then starts getAkunkasir without waiting for it, so the fields
 * are empty until the reply arrives. submit refuses while m_saving is set or a check fails.
 * editAkunkasir sends the id, name, phone and address, leaving out the e-mail, through
 * RecordWrite::run. Both coroutines hold a QPointer and touch the page after their await only if
 * it survived.
 */
#include "pages/akunkasir/akunkasiredit_page.h"
#include "models/akunkasir_model.h"

#include <QPointer>
#include <QPushButton>

#include "pages/record_write.h"
#include "widgets/snackbar.h"

AkunkasireditPage::AkunkasireditPage(QString idKasir, QWidget* parent)
    : Scaffold(QStringLiteral("Edit Akun Kasir"), Menu::DrawerOnly, parent),
      m_idKasir(std::move(idKasir)) {
    setObjectName(QStringLiteral("AkunkasireditPage"));
    using K = RecordFormBody::Keyboard;
    QWidget* body = m_body.build(this);
    m_nama = m_body.buildTextField(QStringLiteral("Nama"), K::Text);
    m_phone = m_body.buildTextField(QStringLiteral("Phone"), K::Number);
    // Read-only, yet still required: an empty e-mail, as after a failed load, blocks the save even
    // though it is never sent.
    m_email = m_body.buildTextField(QStringLiteral("Email"), K::Text, false, true);
    m_alamat = m_body.buildTextField(QStringLiteral("Alamat"), K::Text);
    m_simpan = m_body.addSaveButton();
    connect(m_simpan, &QPushButton::clicked, this, &AkunkasireditPage::submit);
    setContent(body);
    // Started last, once every field it fills exists. Its result is not awaited here.
    getAkunkasir();
}

QCoro::Task<void> AkunkasireditPage::getAkunkasir() {
    QPointer<AkunkasireditPage> self(this);
    // The task is created before the await and moved into it.
    auto loading = m_repository.editAkunkasir(m_idKasir);
    const Result<AkunkasireditModel> account = co_await std::move(loading);
    if (!self) {
        co_return;
    }
    if (!account.ok()) {
        // The fields stay empty, and "Simpan" stops at their messages.
        Snackbar::failure(self, QStringLiteral("Gagal Menampilkan Data"));
        co_return;
    }
    // A value missing from the record becomes an empty field, which the required check then
    // reports on save.
    self->m_nama->setText(account->nama.value_or(QString()));
    self->m_phone->setText(account->phone.value_or(QString()));
    self->m_email->setText(account->email.value_or(QString()));
    self->m_alamat->setText(account->alamat.value_or(QString()));
}

void AkunkasireditPage::submit() {
    // Refuses a second save while one is pending, and any save with an empty field.
    if (m_saving || !m_body.validate()) {
        return;
    }
    editAkunkasir();
}

QCoro::Task<void> AkunkasireditPage::editAkunkasir() {
    QPointer<AkunkasireditPage> self(this);
    m_saving = true;
    // Built before the await: no temporaries inside a co_await expression.
    QCoro::Task<bool> save = RecordWrite::run<WriteResult>(
        this,
        [repository = m_repository, id = m_idKasir, nama = m_nama->text(), phone = m_phone->text(),
         alamat = m_alamat->text()]() mutable {
            return repository.updateAkunkasir(id, nama, phone, alamat);
        },
        RecordWrite::kSave, QStringLiteral("AkunkasirPage"));
    co_await std::move(save);
    // Only a page that survived the save has its flag reset.
    if (self) {
        self->m_saving = false;
    }
}
