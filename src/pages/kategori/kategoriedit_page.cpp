/*
 * Edits one category. The constructor builds the form and starts loading the stored name by its
 * id. Once the form validates and no save is running, submit sends the id with the field's text as
 * the new name.
 */
#include "pages/kategori/kategoriedit_page.h"
#include "models/kategori_model.h"

#include <QPointer>
#include <QPushButton>

#include "pages/record_write.h"

KategorieditPage::KategorieditPage(QString idKategori, QWidget* parent)
    : Scaffold(QStringLiteral("Edit Kategori"), Menu::DrawerOnly, parent),
      m_idKategori(std::move(idKategori)),
      m_body(QStringLiteral("Kategori* Harus Diisi")) {
    setObjectName(QStringLiteral("KategorieditPage"));
    setContent(m_body.build(this));
    connect(m_body.simpan(), &QPushButton::clicked, this, &KategorieditPage::submit);
    getKategori();
}

QCoro::Task<void> KategorieditPage::getKategori() {
    bool ok = false;
    // An id that does not parse as a 64-bit integer skips the load. The update still sends the id
    // string unchanged.
    const qint64 id = m_idKategori.toLongLong(&ok);
    if (!ok) {
        co_return;  // no such record to ask for; the name can still be typed
    }
    QPointer<KategorieditPage> self(this);
    auto loading = m_repository.editKategori(id);
    const Result<KategorieditModel> kategori = co_await std::move(loading);
    // A failed load leaves the field as it is and says nothing: the user may type a name.
    if (!self || !kategori.ok()) {
        co_return;
    }
    self->m_body.nama()->setText(kategori->nama.value_or(QString()));
}

void KategorieditPage::submit() {
    if (m_saving || !m_body.validate()) {
        return;
    }
    editKategori();
}

QCoro::Task<void> KategorieditPage::editKategori() {
    QPointer<KategorieditPage> self(this);
    m_saving = true;
    QCoro::Task<bool> save = RecordWrite::run<WriteResult>(
        this,
        [repository = m_repository, id = m_idKategori, nama = m_body.nama()->text()]() mutable {
            return repository.updateKategori(id, nama);
        },
        RecordWrite::kSave, QStringLiteral("KategoriPage"));
    co_await std::move(save);
    if (self) {
        self->m_saving = false;
    }
}
