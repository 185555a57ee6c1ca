/*
 * Imports products from a spreadsheet into a chosen category. The page offers the template
 * download, a category drop-down filled from the server with a button to add a category, and an
 * import button guarded by the form's check. Pressing import validates the category, lets the user
 * pick an xls or xlsx file, and then sends it, by path on phones or as bytes read here elsewhere,
 * with a loading overlay meanwhile. m_importing blocks a second import while the picker or the
 * send is running, and each step after an await first checks that the page still exists. A refused
 * import is shown with its server text reshaped by refusalText.
 */
#include "pages/barang/barangimport_page.h"

#include "apiservice/write_outcome.h"

#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include "apiservice/api.h"
#include "models/kategori_model.h"
#include "pages/download.h"
#include "platform/file_picker.h"
#include "platform/platform_detail.h"
#include "widgets/alert_dialog.h"
#include "widgets/buttons.h"
#include "widgets/form_layout.h"
#include "widgets/loading_page.h"
#include "widgets/navigator.h"
#include "widgets/page_registry.h"
#include "widgets/snackbar.h"
#include "widgets/theme.h"

BarangimportPage::BarangimportPage(QWidget* parent)
    : Scaffold(QStringLiteral("Import Barang"), Menu::DrawerAndPanel, parent) {
    setObjectName(QStringLiteral("BarangimportPage"));
    const FormLayout::Parts form = FormLayout::build();
    QVBoxLayout* column = form.column;
    column->setSpacing(24);

    m_download = FormLayout::mainButton(QStringLiteral("Download Format File"));
    m_download->setObjectName(QStringLiteral("downloadFormat"));
    column->addWidget(m_download);

    auto* row = new QHBoxLayout;
    row->setSpacing(12);
    m_kategori = new DropdownField(QStringLiteral("Tambah Kategori*"));
    m_kategori->setObjectName(QStringLiteral("Kategori"));
    // The check sees the chosen id; an empty one blocks the import with this message.
    m_form.add(m_kategori, [](const QString& id) {
        return id.isEmpty() ? QStringLiteral("Kategori* Harus Diisi") : QString();
    });
    row->addWidget(m_kategori, 1, Qt::AlignTop);
    m_tambahKategori = Buttons::pill(QStringLiteral("Tambah Kategori"), 14, 14);
    m_tambahKategori->setObjectName(QStringLiteral("tambahKategori"));
    row->addWidget(m_tambahKategori, 0, Qt::AlignTop);
    column->addLayout(row);

    m_import = FormLayout::mainButton(QStringLiteral("Import Barang"));
    m_import->setObjectName(QStringLiteral("importBarang"));
    m_form.setSubmit(m_import);
    m_form.focusFirstOnShow(this);
    column->addWidget(m_import);
    column->addStretch();
    setContent(form.scroll);

    connect(m_download, &QPushButton::clicked, this, [this] { downloadTemplate(); });
    connect(m_tambahKategori, &QPushButton::clicked, this, [this] {
        // Coming back keeps the choices as they were.
        Navigator::of(this)->push(Pages::create(QStringLiteral("KategoriaddPage")));
    });
    connect(m_import, &QPushButton::clicked, this, &BarangimportPage::submit);
    // Started from the constructor; the reply may come after the page is closed, hence the
    // QPointer in getKategori.
    getKategori();
}

QCoro::Task<void> BarangimportPage::getKategori() {
    // Taken before the await, since the page may be destroyed while the read runs.
    QPointer<BarangimportPage> self(this);
    auto reading = m_repository.getlistKategoriselect();
    const Result<QList<KategoriModelSelect>> result = co_await std::move(reading);
    // A failed read leaves the drop-down empty and says nothing.
    if (!self || !result.ok()) {
        co_return;
    }
    QList<DropdownField::Choice> choices;
    for (const KategoriModelSelect& k : *result) {
        choices.append({k.nama.value_or(QString()), k.id});
    }
    self->m_kategori->setChoices(choices);
    if (!choices.isEmpty()) {
        // Preselects the first category so the form check passes without the user choosing; with
        // no categories the value stays unset.
        self->m_kategori->setValue(choices.first().value);
    }
}

QCoro::Task<void> BarangimportPage::downloadTemplate() {
    // A failed download leaves no file and no message; a saved file that no
    // program opens is named, with its folder, by the service.
    const QString name =
        MobileDownloadService::datedFileName(QStringLiteral("sorvina-importbarang"));
    const QString url = Api::baseurlimage() + QStringLiteral("sorvina-importbarang.xlsx");
    // A local of the coroutine, so the service lives until the awaited download finishes.
    MobileDownloadService service(this);
    auto downloading = service.download(name, url);
    co_await std::move(downloading);
}

void BarangimportPage::submit() {
    // Ignored while a pick or a send is running, or while the category check fails.
    if (m_importing || !m_form.validate()) {
        return;
    }
    importFile();
}

QString BarangimportPage::refusalText(QString text) {
    // In this order: each works on what the ones before left.
    static const std::pair<QLatin1StringView, QLatin1StringView> kSteps[] = {
        {QLatin1StringView("row"), QLatin1StringView("*Baris")},
        {QLatin1StringView("attribute"), QLatin1StringView("Kolom")},
        {QLatin1StringView("values"), QLatin1StringView("Data")},
        {QLatin1StringView(","), QLatin1StringView("\n")},
        {QLatin1StringView("[{"), QLatin1StringView("")},
        {QLatin1StringView("}]"), QLatin1StringView("")},
        {QLatin1StringView("}}"), QLatin1StringView("}")},
        {QLatin1StringView("{*"), QLatin1StringView("*")},
        {QLatin1StringView("["), QLatin1StringView("")},
        {QLatin1StringView("]"), QLatin1StringView("")},
        {QLatin1StringView("{"), QLatin1StringView("{ ")},
        {QLatin1StringView("}"), QLatin1StringView(" }\n")},
    };
    // Each step runs on the output of the steps before it. For "[{row: 2, values: x}]", the
    // replacements give "[{*Baris: 2, Data: x}]", then "[{*Baris: 2\n Data: x}]", then "*Baris:
    // 2\n Data: x" once "[{" and "}]" are removed. "{*" only arises after "row" has become
    // "*Baris", and the lone brackets are handled after their pairs.
    for (const auto& [from, to] : kSteps) {
        text.replace(from, to);
    }
    return text;
}

QCoro::Task<void> BarangimportPage::importFile() {
    QPointer<BarangimportPage> self(this);
    // Set before the picker opens, so a second press during the pick does nothing.
    m_importing = true;
    auto picking =
        FilePicker::instance().pickFile(this, {QStringLiteral("xls"), QStringLiteral("xlsx")});
    const std::optional<QString> path = co_await std::move(picking);
    if (!self) {
        co_return;
    }
    // Cleared once the pick returns, so a cancelled pick or an unreadable file leaves the page
    // ready for another try.
    self->m_importing = false;
    if (!path) {
        co_return;
    }
    const QString fileName = QFileInfo(*path).fileName();
    // Read right after the pick; a value that is not a number becomes 0.
    const qint64 idKategori = self->m_kategori->value().toLongLong();
    // Phones hand the path to the repository; other platforms read the whole file here and send
    // its bytes.
    const bool byPath = PlatformDetails::instance().isMobile();
    QByteArray content;
    if (!byPath) {
        QFile file(*path);
        // A file that cannot be read is treated as no choice.
        if (!file.open(QIODevice::ReadOnly)) {
            co_return;
        }
        content = file.readAll();
    }
    // Set again for the send, which also blocks new imports.
    self->m_importing = true;
    const LoadingHandle loading = Loading().loading(self);
    // A local copy taken before the await, so the request does not use the member of a page that
    // may be gone.
    Repository repository = self->m_repository;
    auto sending = byPath ? repository.importBarang(idKategori, *path, fileName)
                          : repository.importBarangWeb(idKategori, content, fileName);
    const MessageWriteResult result = co_await std::move(sending);
    // Closed before the page check, so the overlay is closed even when the page no longer exists.
    loading.close();
    if (!self) {
        co_return;
    }
    self->m_importing = false;
    if (result.ok()) {
        Snackbar::success(self, QStringLiteral("Berhasil Import Data"));
        // After success a fresh import page is pushed over this one.
        Navigator::of(self)->push(Pages::create(QStringLiteral("BarangimportPage")));
        co_return;
    }
    // An unknown outcome gets a warning instead of the refusal text.
    if (WriteOutcome::of(result) == Stored::Unknown) {
        // The products may be in: importing again blind would add them twice.
        AlertDialog::show(self, AlertDialog::Kind::Warning,
                          QStringLiteral("Status Import Belum Diketahui"),
                          QStringLiteral("Barang Mungkin Sudah Terimport, Periksa Daftar Barang "
                                         "Sebelum Import Lagi"),
                          {AlertDialog::Button::closing(QStringLiteral("OK"), Theme::primary())});
        co_return;
    }
    // A transport error carries its own text; for a server refusal the text comes from the
    // returned message.
    const QString textForm = result.kind == MessageWriteResult::Kind::Error
                                 ? result.errorText
                                 : result.message.textForm();
    AlertDialog* alert = AlertDialog::show(
        self, AlertDialog::Kind::Error, QStringLiteral("Gagal Import Data"), refusalText(textForm),
        {AlertDialog::Button::closing(QStringLiteral("OK"), Theme::primary())});
    // One refused cell per line reads better from the left.
    alert->setTextAlignment(Qt::AlignLeft);
}
