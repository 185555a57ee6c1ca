/*
 * Builds the add form from DueForm in a fixed order: amount, lender, address, phone, note, due
 * date, then "Simpan". submit() validates the form and starts addHutang. addHutang copies the
 * field values, describes how the new row can be found again in the search results, and hands the
 * save to RecordWrite::run. m_saving blocks a second save while one is running.
 */
#include "pages/hutang/hutangadd_page.h"

#include <QPointer>
#include <QPushButton>

#include "models/catalogue_numbers.h"
#include "models/format_rupiah.h"
#include "models/hutang_model.h"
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
    // Shows the moment that build() stored, so the required date field is filled from the start.
    m_body.setDue(m_body.due());
    m_simpan = m_body.addSaveButton();
    connect(m_simpan, &QPushButton::clicked, this, &HutangaddPage::submit);
    setContent(body);
}

void HutangaddPage::submit() {
    // A press during a running save, or on a form that fails its rules, does nothing.
    if (m_saving || !m_body.validate()) {
        return;
    }
    addHutang();
}

QCoro::Task<void> HutangaddPage::addHutang() {
    // The coroutine can outlive the page, so the page is reached through this guard after any
    // suspension.
    QPointer<HutangaddPage> self(this);
    m_saving = true;
    // The validator allows digits only, at most 15, and the required rule rules out empty text, so
    // the conversion gives the typed whole number.
    const qint64 nominal = m_nominal->text().toLongLong();
    const QString pemberi = m_pemberiPinjaman->text();
    const QString keterangan = m_keterangan->text();
    const QString alamat = m_alamat->text();
    const QString phone = m_phone->text();
    const QDateTime due = m_body.due();
    RecordWrite::Options options;
    // Every field sent is compared: a payable of another till that differs in
    // one of them alone is not this one.
    options.create = RecordWrite::Create{
        {QStringLiteral("Hutang"),
         {{QStringLiteral("nominal"), QString::number(nominal)},
          {QStringLiteral("pemberi_pinjaman"), pemberi},
          {QStringLiteral("alamat"), alamat},
          {QStringLiteral("phone"), phone},
          {QStringLiteral("keterangan"), keterangan},
          // The day: what a server keeps of a due date (the form holds the time it opened).
          {QStringLiteral("tanggal_jatuhtempo"), due.date().toString(Qt::ISODate)}},
         RecordWrite::findRows<HutangModel>(
             [keyword = ListLookup::searchText(pemberi)](Repository& r, int page) {
                 return r.getlistHutangsearch(page, keyword);
             },
             [nominal, pemberi, keterangan, alamat, phone, due](const ResultHutangModel& row) {
                 // The amounts are compared as numbers. A row whose amount has no whole-number
                 // reading never matches, because an empty optional never equals nominal.
                 return ListLookup::sameText(pemberi, row.pemberi_pinjaman) &&
                        ListLookup::sameText(keterangan, row.keterangan) &&
                        ListLookup::sameText(alamat, row.alamat) &&
                        ListLookup::sameText(phone, row.phone) &&
                        CatalogueNumbers::wholeNumber(row.nominal) == nominal &&
                        ListLookup::sameDay(due, row.tanggal_jatuhtempo);
             },
             pemberi)},
        QStringLiteral("Hutang %1 %2").arg(pemberi.simplified(), FormatRupiah().convertIDR(nominal)),
        QStringLiteral("Daftar Hutang")};
    // The repository is captured by value, so the save call holds its own copy.
    QCoro::Task<bool> save = RecordWrite::run<WriteResult>(
        this,
        [repository = m_repository, nominal, pemberi, alamat, phone, keterangan, due]() mutable {
            return repository.addHutang(nominal, pemberi, alamat, phone, keterangan, due);
        },
        RecordWrite::kSave, QStringLiteral("HutangPage"), {}, options);
    co_await std::move(save);
    // m_saving is cleared only if the page still exists once the save returns.
    if (self) {
        self->m_saving = false;
    }
}
