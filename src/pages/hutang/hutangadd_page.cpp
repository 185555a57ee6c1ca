#include "pages/hutang/hutangadd_page.h"

#include <QPointer>
#include <QPushButton>

#include "pages/record_write.h"

HutangaddPage::HutangaddPage(QWidget* parent)
    : Scaffold(QStringLiteral("Tambah Hutang"), Menu::None, parent) {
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
    QCoro::Task<bool> save = RecordWrite::run<WriteResult>(
        this,
        [repository = m_repository, nominal = m_nominal->text().toLongLong(),
         pemberi = m_pemberiPinjaman->text(), alamat = m_alamat->text(), phone = m_phone->text(),
         keterangan = m_keterangan->text(), due = m_body.due()]() mutable {
            return repository.addHutang(nominal, pemberi, alamat, phone, keterangan, due);
        },
        RecordWrite::kSave, QStringLiteral("HutangPage"));
    co_await std::move(save);
    if (self) {
        self->m_saving = false;
    }
}
