/*
 * Creates a cashier account from six required fields. submit refuses while a save is pending, runs
 * the field checks and compares the password with its confirmation before calling addAkunkasir.
 * addAkunkasir sets m_saving and describes the new record to RecordWrite: its label, its fields,
 * and how to find it again by searching the list for its name and matching all four shown fields.
 * It then awaits a write that calls addAkunkasir on a copied repository. m_saving is cleared after
 * the await only if the page still exists.
 */
#include "pages/akunkasir/akunkasiradd_page.h"

#include <QPointer>
#include <QPushButton>

#include "models/akunkasir_model.h"
#include "pages/record_write.h"
#include "widgets/snackbar.h"

AkunkasiraddPage::AkunkasiraddPage(QWidget* parent)
    : Scaffold(QStringLiteral("Tambah Akun Kasir"), Menu::None, parent) {
    setObjectName(QStringLiteral("AkunkasiraddPage"));
    using K = RecordFormBody::Keyboard;
    // The body is built before any field, since each field is inserted into the column that build
    // creates.
    QWidget* body = m_body.build(this);
    m_nama = m_body.buildTextField(QStringLiteral("Nama"), K::Text);
    m_phone = m_body.buildTextField(QStringLiteral("Phone"), K::Number);
    m_email = m_body.buildTextField(QStringLiteral("Email"), K::Text);
    m_alamat = m_body.buildTextField(QStringLiteral("Alamat"), K::Text);
    // The third argument obscures the typed text, here and in the confirmation below.
    m_password = m_body.buildTextField(QStringLiteral("Password"), K::Text, true);
    m_konfirmasi = m_body.buildTextField(QStringLiteral("Konfirmasi Password"), K::Text, true);
    m_simpan = m_body.addSaveButton();
    connect(m_simpan, &QPushButton::clicked, this, &AkunkasiraddPage::submit);
    setContent(body);
}

void AkunkasiraddPage::submit() {
    // m_saving stops a second tap from starting another create while the first is still pending.
    if (m_saving || !m_body.validate()) {
        return;
    }
    // Exact texts: a difference in case or a trailing space is a difference.
    if (m_password->text() != m_konfirmasi->text()) {
        Snackbar::failure(this, QStringLiteral("Password dan Konfirmasi Password Tidak Sama"));
        return;
    }
    addAkunkasir();
}

QCoro::Task<void> AkunkasiraddPage::addAkunkasir() {
    // Taken before the await, so the code after it can tell whether the page was destroyed
    // meanwhile.
    QPointer<AkunkasiraddPage> self(this);
    m_saving = true;
    // The texts are frozen when Simpan is pressed, so later edits to the fields do not change what
    // is sent or compared.
    const QString nama = m_nama->text();
    const QString email = m_email->text();
    const QString phone = m_phone->text();
    const QString alamat = m_alamat->text();
    RecordWrite::Options options;
    // The password is sent, never kept nor compared: the account's other fields
    // name it.
    options.create = RecordWrite::Create{
        {QStringLiteral("Akun Kasir"),
         {{QStringLiteral("nama"), nama},
          {QStringLiteral("phone"), phone},
          {QStringLiteral("email"), email},
          {QStringLiteral("alamat"), alamat}},
         RecordWrite::findRows<AkunkasirModel>(
             [keyword = ListLookup::searchText(nama)](Repository& r, int page) {
                 return r.getlistAkunkasirsearch(page, keyword);
             },
             [nama, email, phone, alamat](const ResultAkunkasirModel& row) {
                 return ListLookup::sameText(nama, row.nama) &&
                        ListLookup::sameText(email, row.email) &&
                        ListLookup::sameText(phone, row.phone) &&
                        ListLookup::sameText(alamat, row.alamat);
             },
             nama)},
        QStringLiteral("Akun Kasir ") + nama.simplified(),
        QStringLiteral("Daftar Akun Kasir")};
    // Built before the await: no temporaries inside a co_await expression.
    QCoro::Task<bool> save = RecordWrite::run<Result<ResponseData>>(
        this,
        [repository = m_repository, nama, phone = m_phone->text(), email, alamat = m_alamat->text(),
         password = m_password->text()]() mutable {
            // std::exchange hands the password over and leaves the lambda's own copy empty, so the
            // capture does not keep holding it after the call.
            return repository.addAkunkasir(nama, phone, email, alamat, std::exchange(password, {}));
        },
        RecordWrite::kSave, QStringLiteral("AkunkasirPage"), {}, options);
    co_await std::move(save);
    // The page may have closed during the save; only a surviving page has its flag reset.
    if (self) {
        self->m_saving = false;
    }
}
