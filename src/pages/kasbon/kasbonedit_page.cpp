/*
 * Edits one store-credit entry. The customer choices are read first, and the entry is read only
 * once they are set. The entry then fills every field, and the paid-state choices are built from
 * statuses(). Saving posts all fields at once and goes to the entries of the customer chosen at
 * that moment.
 */
#include "pages/kasbon/kasbonedit_page.h"
#include "models/kasbonedit_model.h"
#include "models/pelanggan_model_select.h"

#include <QPointer>
#include <QPushButton>

#include "pages/kasbon/pelanggan_choices.h"
#include "pages/record_write.h"

QList<KasboneditPage::Status> KasboneditPage::statuses() {
    // Ids 1 and 2 are the same status values the detail list names "Belum Lunas" and "Lunas".
    return {{1, QStringLiteral("Belum Lunas")}, {2, QStringLiteral("Lunas")}};
}

KasboneditPage::KasboneditPage(QString idKasbon, QWidget* parent)
    : Scaffold(QStringLiteral("Edit Kasbon"), Menu::DrawerOnly, parent),
      m_idKasbon(std::move(idKasbon)) {
    setObjectName(QStringLiteral("KasboneditPage"));
    QWidget* body = m_body.build(this);
    m_nominal = m_body.buildNominal();
    m_pelanggan =
        m_body.buildDropdown(QStringLiteral("Pelanggan"), QStringLiteral("Pelanggan* Harus Diisi"));
    m_keterangan = m_body.buildTextField(QStringLiteral("Keterangan"));
    m_body.buildDueDate(this);
    m_status =
        m_body.buildDropdown(QStringLiteral("Status"), QStringLiteral("Status* Harus Diisi"));
    m_simpan = m_body.addSaveButton();
    connect(m_simpan, &QPushButton::clicked, this, &KasboneditPage::submit);
    setContent(body);
    getPelanggan();
}

QCoro::Task<void> KasboneditPage::getPelanggan() {
    QPointer<KasboneditPage> self(this);
    auto loading = m_repository.getlistPelangganselect();
    const Result<QList<PelangganModelSelect>> choices = co_await std::move(loading);
    if (!self) {
        co_return;
    }
    if (!choices.ok()) {
        // Without the customers the entry could not show whose it is: it is not
        // asked for, and the form stays empty.
        self->m_loaded = true;
        co_return;
    }
    self->m_pelanggan->setChoices(PelangganChoices::of(*choices));
    // Reading the entry after setChoices means setValue on the customer drop-down runs only once
    // the choices are set.
    self->getKasbon();
}

QCoro::Task<void> KasboneditPage::getKasbon() {
    QPointer<KasboneditPage> self(this);
    auto loading = m_repository.editKasbon(m_idKasbon);
    const Result<KasboneditModel> record = co_await std::move(loading);
    if (!self) {
        co_return;
    }
    // Set before the reply is checked, so a failed read also counts as finished.
    self->m_loaded = true;
    if (!record.ok()) {
        // Nothing to fill: "Simpan" stops at the empty fields' messages.
        co_return;
    }
    self->m_nominal->setText(DueForm::nominalText(record->nominal));
    self->m_pelanggan->setValue(record->id_pelanggan);
    self->m_keterangan->setText(record->keterangan.value_or(QString()));
    self->m_body.setDue(record->jatuhtempo, record->tanggal_jatuhtempo);
    self->m_status->setValue(record->status);
    QList<DropdownField::Choice> choices;
    for (const Status& s : statuses()) {
        // Each choice shows the label and stands for the id as text, e.g. "Lunas" stands for "2",
        // the form record->status takes.
        choices.append({s.status, QString::number(s.id)});
    }
    self->m_status->setChoices(choices);
}

void KasboneditPage::submit() {
    // While a save runs, further clicks are dropped.
    if (m_saving || !m_body.validate()) {
        return;
    }
    editKasbon();
}

QCoro::Task<void> KasboneditPage::editKasbon() {
    QPointer<KasboneditPage> self(this);
    m_saving = true;
    // Kept as text for the destination's "id_pelanggan" and turned into a number for the post.
    const QString pelanggan = m_pelanggan->value();
    // The entries of the customer chosen now, which may not be the one it had.
    QCoro::Task<bool> save = RecordWrite::run<WriteResult>(
        this,
        [repository = m_repository, id = m_idKasbon, nominal = m_nominal->text().toLongLong(),
         pelanggan = pelanggan.toLongLong(), keterangan = m_keterangan->text(), due = m_body.due(),
         status = m_status->value().toInt()]() mutable {
            return repository.updateKasbon(id, nominal, pelanggan, keterangan, due, status);
        },
        RecordWrite::kSave, QStringLiteral("KasbondetailPage"), {{"id_pelanggan", pelanggan}});
    co_await std::move(save);
    if (self) {
        self->m_saving = false;
    }
}
