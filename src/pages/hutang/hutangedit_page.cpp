/*
 * Builds the same form as the add page with an extra Status drop-down, then fetches the record.
 * getHutang fills the fields, sets the status value, then supplies the choices. Simpan validates
 * the form and sends updateHutang with every field, the held due date and the status as a number.
 * m_loaded marks that a reply arrived, whether it succeeded or failed.
 */
#include "pages/hutang/hutangedit_page.h"
#include "models/hutangedit_model.h"

#include <QPointer>
#include <QPushButton>

#include "pages/record_write.h"

QList<HutangeditPage::Status> HutangeditPage::statuses() {
    // The drop-down values become "1" and "2", matching the record's status text.
    return {{1, QStringLiteral("Belum Lunas")}, {2, QStringLiteral("Lunas")}};
}

HutangeditPage::HutangeditPage(QString idHutang, QWidget* parent)
    : Scaffold(QStringLiteral("Edit Hutang"), Menu::DrawerOnly, parent),
      m_idHutang(std::move(idHutang)) {
    setObjectName(QStringLiteral("HutangeditPage"));
    QWidget* body = m_body.build(this);
    m_nominal = m_body.buildNominal();
    m_pemberiPinjaman = m_body.buildTextField(QStringLiteral("Pemberi Pinjaman"));
    m_alamat = m_body.buildTextField(QStringLiteral("Alamat"));
    m_phone = m_body.buildTextField(QStringLiteral("Phone"), true);
    m_keterangan = m_body.buildTextField(QStringLiteral("Keterangan"));
    m_body.buildDueDate(this);
    m_status =
        m_body.buildDropdown(QStringLiteral("Status"), QStringLiteral("Status* Harus Diisi"));
    m_simpan = m_body.addSaveButton();
    connect(m_simpan, &QPushButton::clicked, this, &HutangeditPage::submit);
    setContent(body);
    getHutang();
}

QCoro::Task<void> HutangeditPage::getHutang() {
    QPointer<HutangeditPage> self(this);
    auto loading = m_repository.editHutang(m_idHutang);
    const Result<HutangeditModel> record = co_await std::move(loading);
    if (!self) {
        co_return;
    }
    // Set before the result is checked, so a failed fetch also counts as loaded.
    self->m_loaded = true;
    if (!record.ok()) {
        // Nothing to fill: "Simpan" stops at the empty fields' messages.
        co_return;
    }
    self->m_nominal->setText(DueForm::nominalText(record->nominal));
    self->m_pemberiPinjaman->setText(record->pemberi_pinjaman.value_or(QString()));
    self->m_alamat->setText(record->alamat.value_or(QString()));
    self->m_phone->setText(record->phone.value_or(QString()));
    self->m_keterangan->setText(record->keterangan.value_or(QString()));
    // Shows the record's own date text while holding its parsed date.
    self->m_body.setDue(record->jatuhtempo, record->tanggal_jatuhtempo);
    // The value is set before the choices are supplied.
    self->m_status->setValue(record->status);
    QList<DropdownField::Choice> choices;
    for (const Status& s : statuses()) {
        choices.append({s.status, QString::number(s.id)});
    }
    self->m_status->setChoices(choices);
}

void HutangeditPage::submit() {
    if (m_saving || !m_body.validate()) {
        return;
    }
    editHutang();
}

QCoro::Task<void> HutangeditPage::editHutang() {
    QPointer<HutangeditPage> self(this);
    m_saving = true;
    QCoro::Task<bool> save = RecordWrite::run<WriteResult>(
        this,
        [repository = m_repository, id = m_idHutang.toLongLong(),
         nominal = m_nominal->text().toLongLong(), pemberi = m_pemberiPinjaman->text(),
         alamat = m_alamat->text(), phone = m_phone->text(), keterangan = m_keterangan->text(),
         due = m_body.due(), status = m_status->value().toInt()]() mutable {
            return repository.updateHutang(id, nominal, pemberi, alamat, phone, keterangan, due,
                                           status);
        },
        RecordWrite::kSave, QStringLiteral("HutangPage"));
    co_await std::move(save);
    if (self) {
        self->m_saving = false;
    }
}
