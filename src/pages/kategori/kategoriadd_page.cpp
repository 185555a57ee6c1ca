#include "pages/kategori/kategoriadd_page.h"

#include <QPointer>
#include <QPushButton>

#include "pages/record_write.h"

KategoriaddPage::KategoriaddPage(QWidget* parent)
    : Scaffold(QStringLiteral("Tambah Kategori"), Menu::None, parent),
      m_body(QStringLiteral("Nama Kategori Harus Diisi")) {
    setObjectName(QStringLiteral("KategoriaddPage"));
    setContent(m_body.build(this));
    connect(m_body.simpan(), &QPushButton::clicked, this, &KategoriaddPage::submit);
}

void KategoriaddPage::submit() {
    if (m_saving || !m_body.validate()) {
        return;
    }
    addKategori();
}

QCoro::Task<void> KategoriaddPage::addKategori() {
    QPointer<KategoriaddPage> self(this);
    m_saving = true;
    // Built before the await: no temporaries inside a co_await expression.
    QCoro::Task<bool> save = RecordWrite::run<WriteResult>(
        this,
        [repository = m_repository, nama = m_body.nama()->text()]() mutable {
            return repository.addKategori(nama);
        },
        RecordWrite::kSave, QStringLiteral("KategoriPage"));
    co_await std::move(save);
    if (self) {
        self->m_saving = false;
    }
}
