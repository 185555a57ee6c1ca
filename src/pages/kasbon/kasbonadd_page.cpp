/*
 * Form for recording store credit by hand: amount, customer, note and due date. The constructor
 * builds the fields and starts reading the customer choices. "Simpan" validates and posts one
 * entry at a time through RecordWrite, which is given the entry's road and record text so the
 * entry can be looked for among the customer's entries.
 */
#include "pages/kasbon/kasbonadd_page.h"
#include "models/pelanggan_model_select.h"

#include <QPointer>
#include <QPushButton>

#include "models/catalogue_numbers.h"
#include "models/kasbon_model.h"
#include "pages/kasbon/kasbon_entry.h"
#include "pages/kasbon/pelanggan_choices.h"
#include "pages/record_write.h"
#include "widgets/buttons.h"
#include "widgets/navigator.h"
#include "widgets/page_registry.h"
#include "widgets/theme.h"

KasbonaddPage::KasbonaddPage(QWidget* parent)
    : Scaffold(QStringLiteral("Tambah Kasbon"), Menu::None, parent) {
    setObjectName(QStringLiteral("KasbonaddPage"));
    QWidget* body = m_body.build(this);
    m_nominal = m_body.buildNominal();
    m_tambahPelanggan = new QPushButton(QStringLiteral("Tambah Pelanggan"));
    m_tambahPelanggan->setObjectName(QStringLiteral("tambahPelanggan"));
    Buttons::styleFilled(m_tambahPelanggan, Theme::primary(), 6, 14, 14, 12);
    m_pelanggan = m_body.buildDropdown(QStringLiteral("Pelanggan"),
                                       QStringLiteral("Pelanggan* Harus Diisi"), m_tambahPelanggan);
    m_keterangan = m_body.buildTextField(QStringLiteral("Keterangan"));
    m_body.buildDueDate(this);
    m_body.setDue(m_body.due());
    m_simpan = m_body.addSaveButton();
    connect(m_tambahPelanggan, &QPushButton::clicked, this, [this] {
        // The choices are not read again on coming back.
        Navigator::of(this)->push(Pages::create(QStringLiteral("PelangganaddPage")));
    });
    connect(m_simpan, &QPushButton::clicked, this, &KasbonaddPage::submit);
    setContent(body);
    getPelanggan();
}

QCoro::Task<void> KasbonaddPage::getPelanggan() {
    // The page may close while the read waits; the guard keeps the coroutine from touching a
    // deleted page.
    QPointer<KasbonaddPage> self(this);
    auto loading = m_repository.getlistPelangganselect();
    const Result<QList<PelangganModelSelect>> choices = co_await std::move(loading);
    if (!self) {
        co_return;
    }
    // Set whether or not the read succeeded, so it marks only that the reply came.
    self->m_loaded = true;
    // No customers (or none readable): the drop-down stays empty, and "Simpan"
    // stops at its message.
    if (choices.ok()) {
        self->m_pelanggan->setChoices(PelangganChoices::of(*choices));
    }
}

void KasbonaddPage::submit() {
    // While a save runs, further clicks are dropped, so one press posts one entry.
    if (m_saving || !m_body.validate()) {
        return;
    }
    addKasbon();
}

QCoro::Task<void> KasbonaddPage::addKasbon() {
    QPointer<KasbonaddPage> self(this);
    m_saving = true;
    const qint64 nominal = m_nominal->text().toLongLong();
    const qint64 pelanggan = m_pelanggan->value().toLongLong();
    const QString keterangan = m_keterangan->text();
    const QDateTime due = m_body.due();
    // A hand-made entry: no sale stands behind it.
    const KasbonEntry::Entry entry{nominal, pelanggan, m_pelanggan->shownText(), keterangan, due};
    RecordWrite::Options options;
    options.create = RecordWrite::Create{KasbonEntry::road(entry, 0), KasbonEntry::record(entry),
                                         KasbonEntry::kWhere};
    QCoro::Task<bool> save = RecordWrite::run<WriteResult>(
        this,
        [repository = m_repository, nominal, pelanggan, keterangan, due]() mutable {
            return repository.addKasbon(nominal, pelanggan, 0, keterangan, due);
        },
        RecordWrite::kSave, QStringLiteral("KasbonPage"), {}, options);
    co_await std::move(save);
    // Cleared only if the page still exists, whatever the save's result.
    if (self) {
        self->m_saving = false;
    }
}
