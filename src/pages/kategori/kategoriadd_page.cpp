/*
 * Saves a new category. submit checks for a save already running and then checks the form;
 * addKategori writes the typed name. Through RecordWrite's Create options it also describes the
 * new record and says how to find it again: search by the name, then match the rows with sameText.
 */
#include "pages/kategori/kategoriadd_page.h"

#include <QPointer>
#include <QPushButton>

#include "models/kategori_model.h"
#include "pages/record_write.h"

KategoriaddPage::KategoriaddPage(QWidget* parent)
    : Scaffold(QStringLiteral("Tambah Kategori"), Menu::None, parent),
      m_body(QStringLiteral("Nama Kategori Harus Diisi")) {
    setObjectName(QStringLiteral("KategoriaddPage"));
    setContent(m_body.build(this));
    connect(m_body.simpan(), &QPushButton::clicked, this, &KategoriaddPage::submit);
}

void KategoriaddPage::submit() {
    // m_saving refuses a second press while a save is running, so one press makes one record.
    if (m_saving || !m_body.validate()) {
        return;
    }
    addKategori();
}

QCoro::Task<void> KategoriaddPage::addKategori() {
    QPointer<KategoriaddPage> self(this);
    m_saving = true;
    const QString nama = m_body.nama()->text();
    RecordWrite::Options options;
    options.create = RecordWrite::Create{
        {QStringLiteral("Kategori"),
         {{QStringLiteral("nama"), nama}},
         RecordWrite::findRows<KategoriModel>(
             [keyword = ListLookup::searchText(nama)](Repository& r, int page) {
                 return r.getlistKategorisearch(page, keyword);
             },
             [nama](const ResultKategoriModel& row) {
                 return ListLookup::sameText(nama, row.nama);
             },
             nama)},
        QStringLiteral("Kategori ") + nama.simplified(),
        QStringLiteral("Daftar Kategori")};
    // Built before the await: no temporaries inside a co_await expression.
    QCoro::Task<bool> save = RecordWrite::run<WriteResult>(
        this, [repository = m_repository, nama]() mutable { return repository.addKategori(nama); },
        RecordWrite::kSave, QStringLiteral("KategoriPage"), {}, options);
    co_await std::move(save);
    // The page may be gone by the time the save ends, so the flag is cleared only through the
    // guarded pointer.
    if (self) {
        self->m_saving = false;
    }
}
