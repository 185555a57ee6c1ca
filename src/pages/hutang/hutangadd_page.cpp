#include "pages/hutang/hutangadd_page.h"

#include <QPointer>
#include <QPushButton>

#include "models/catalogue_numbers.h"
#include "models/hutang_model.h"
#include "pages/record_write.h"

HutangaddPage::HutangaddPage(QWidget* parent)
    : Scaffold(QStringLiteral("Tambah Hutang"), Menu::None, parent),
      m_create(std::make_shared<RecordWrite::Create>(QStringLiteral("Hutang"))) {
    setObjectName(QStringLiteral("HutangaddPage"));
    QWidget* body = m_body.build(this);
    m_nominal = m_body.buildNominal();
    m_pemberiPinjaman = m_body.buildTextField(QStringLiteral("Pemberi Pinjaman"));
    m_alamat = m_body.buildTextField(QStringLiteral("Alamat"));
    m_phone = m_body.buildTextField(QStringLiteral("Phone"), true);
    m_keterangan = m_body.buildTextField(QStringLiteral("Keterangan"));
    m_body.buildDueDate(this);
    m_body.setDue(m_body.due());
    m_simpan = m_body.addSaveButton();
    connect(m_simpan, &QPushButton::clicked, this, &HutangaddPage::submit);
    setContent(body);
}

void HutangaddPage::submit() {
    if (m_saving || !m_body.validate()) {
        return;
    }
    addHutang();
}

QCoro::Task<void> HutangaddPage::addHutang() {
    QPointer<HutangaddPage> self(this);
    m_saving = true;
    const qint64 nominal = m_nominal->text().toLongLong();
    const QString pemberi = m_pemberiPinjaman->text();
    const QString keterangan = m_keterangan->text();
    const QString alamat = m_alamat->text();
    const QString phone = m_phone->text();
    RecordWrite::Options options;
    options.create = m_create;
    options.find = RecordWrite::findRows<HutangModel>(
        [keyword = ListLookup::searchText(pemberi)](Repository& r, int page) {
            return r.getlistHutangsearch(page, keyword);
        },
        [nominal, pemberi, keterangan, alamat, phone](const ResultHutangModel& row) {
            return ListLookup::sameText(pemberi, row.pemberi_pinjaman) &&
                   ListLookup::sameText(keterangan, row.keterangan) &&
                   ListLookup::sameText(alamat, row.alamat) &&
                   ListLookup::sameText(phone, row.phone) &&
                   CatalogueNumbers::wholeNumber(row.nominal) == nominal;
        },
        pemberi);
    QCoro::Task<bool> save = RecordWrite::run<WriteResult>(
        this,
        [repository = m_repository, nominal, pemberi, alamat = m_alamat->text(),
         phone = m_phone->text(), keterangan, due = m_body.due()]() mutable {
            return repository.addHutang(nominal, pemberi, alamat, phone, keterangan, due);
        },
        RecordWrite::kSave, QStringLiteral("HutangPage"), {}, options);
    co_await std::move(save);
    if (self) {
        self->m_saving = false;
    }
}
