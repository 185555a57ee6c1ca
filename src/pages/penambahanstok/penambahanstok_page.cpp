#include "pages/penambahanstok/penambahanstok_page.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QRegularExpression>
#include <QStringBuilder>
#include <QToolButton>
#include <QVBoxLayout>

#include "apiservice/api.h"
#include "apiservice/session_store.h"
#include "widgets/alert_dialog.h"
#include "widgets/app_bar.h"
#include "widgets/barcode_scan.h"
#include "widgets/form.h"
#include "widgets/formatrupiah_page.h"
#include "widgets/icons.h"
#include "widgets/paged_list.h"
#include "widgets/record_write.h"
#include "widgets/row_photos.h"
#include "widgets/theme.h"

namespace {

// A price as the row shows it: Rupiah when it is a whole number, else as sent.
QString price(const QString& text) {
    bool ok = false;
    const qint64 amount = text.toLongLong(&ok);
    return ok ? FormatRupiah().convertIDR(amount) : text;
}

// price(text).size(), nothing built.
qsizetype priceLength(const QString& text) {
    bool ok = false;
    const qint64 amount = text.toLongLong(&ok);
    return ok ? FormatRupiah::convertedLength(amount) : text.size();
}

}  // namespace

PenambahanstokPage::PenambahanstokPage(QWidget* parent)
    : Scaffold(QStringLiteral("Penambahan Stok"), Menu::DrawerAndPanel, parent) {
    setObjectName(QStringLiteral("PenambahanstokPage"));
    // The scan is offered on every platform here.
    m_scan = new QToolButton;
    m_scan->setObjectName(QStringLiteral("scanButton"));
    m_scan->setAccessibleName(QStringLiteral("Scan Barcode"));
    m_scan->setToolTip(QStringLiteral("Scan Barcode"));
    m_scan->setCursor(Qt::PointingHandCursor);
    m_scan->setIcon(Icons::icon(Icons::Icon::QrCode, Qt::white, 24));
    m_scan->setIconSize(QSize(24, 24));
    m_scan->setFixedSize(40, 40);
    m_scan->setAutoRaise(true);
    m_scan->setStyleSheet(QStringLiteral("QToolButton { border: none; background: transparent; }"));
    appBar()->addAction(m_scan);

    PagedList<BarangModel> list;
    list.list = [this](int page) { return m_repository.getlistBarang(page); };
    list.search = [this](int page, QString keyword) {
        return m_repository.getlistBarangsearch(page, std::move(keyword));
    };
    list.searchHint = QStringLiteral("Cari Barang / Barcode");
    list.emptyText = QStringLiteral("Barang Kosong");
    list.card = [this](const ResultBarangModel& row) {
        RowCard card;
        card.photoCircle = true;
        card.photo = photoUrl(row);
        card.lines = {{row.nama.value_or(QString()), RowCard::Style::Title, 2},
                      {row.barcode, RowCard::Style::Subtitle, 6},
                      {QLatin1StringView("Harga Dasar: ") % price(row.harga_dasar)},
                      {QLatin1StringView("Harga Jual: ") % price(row.harga_jual)},
                      {QLatin1StringView("Stok: ") % row.stok}};
        return card;
    };
    // Rows far from the view are estimated from this, their prices not formatted.
    list.outline = [](const ResultBarangModel& row, RowCardOutline& outline) {
        outline.lines = {{RowCard::Style::Title, 2, row.nama ? row.nama->size() : 0},
                         {RowCard::Style::Subtitle, 6, row.barcode.size()},
                         {RowCard::Style::Subtitle, 2, 13 + priceLength(row.harga_dasar)},
                         {RowCard::Style::Subtitle, 2, 12 + priceLength(row.harga_jual)},
                         {RowCard::Style::Subtitle, 2, 6 + row.stok.size()}};
    };
    list.onTap = [this](const ResultBarangModel& row) { openDialog(row); };
    m_list = list.build();
    m_photos = new RowPhotos(m_list->listView());
    m_list->delegate()->setPhotos(m_photos);
    setContent(m_list);

    connect(m_scan, &QToolButton::clicked, this,
            [this] { BarcodeScan::intoField(this, m_list->searchField()); });
    getToko();
}

QCoro::Task<void> PenambahanstokPage::getToko() {
    QPointer<PenambahanstokPage> self(this);
    auto reading = SessionStore::instance().value(Keys::idToko);
    const std::optional<QString> idToko = co_await std::move(reading);
    if (!self) {
        co_return;
    }
    self->m_idToko = idToko.value_or(QString());
    // Rows painted before the store id was known get their photos now.
    self->m_list->listView()->viewport()->update();
}

QUrl PenambahanstokPage::photoUrl(const ResultBarangModel& row) const {
    if (!row.photo || row.photo->isEmpty() || m_idToko.isEmpty()) {
        return {};
    }
    // Each part one path segment: a name with "/", "?" or "#" stays a name.
    return QUrl::fromEncoded(Api::baseurlimage().toUtf8() % "images/barang/" %
                             QUrl::toPercentEncoding(m_idToko) % '/' %
                             QUrl::toPercentEncoding(*row.photo));
}

bool PenambahanstokPage::isWholeNumber(const QString& text) {
    static const QRegularExpression whole(QStringLiteral("^-?[0-9]+$"));
    bool ok = false;
    text.toLongLong(&ok);
    return ok && whole.match(text).hasMatch();
}

void PenambahanstokPage::openDialog(const ResultBarangModel& row) {
    auto* content = new QWidget;
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(12);

    auto* nameBox = new QLabel(row.nama.value_or(QString()));
    nameBox->setObjectName(QStringLiteral("namaBarang"));
    nameBox->setTextFormat(Qt::PlainText);
    nameBox->setFixedHeight(60);
    nameBox->setAlignment(Qt::AlignCenter);
    nameBox->setWordWrap(true);
    QFont font = nameBox->font();
    font.setPixelSize(14);
    font.setWeight(QFont::Medium);
    nameBox->setFont(font);
    nameBox->setStyleSheet(
        QStringLiteral("QLabel { color: black; background: white;"
                       " border: 1px solid #424242; border-radius: 5px;"
                       " padding: 0 8px; }"));
    column->addWidget(nameBox);

    auto* field = new TextField(QString());
    field->setObjectName(QStringLiteral("Jumlah"));
    field->setLabel(QStringLiteral("Jumlah"));
    field->setText(m_jumlah);
    // Chooses the number keyboard where there is one; filters nothing.
    field->edit()->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
    connect(field->edit(), &QLineEdit::textChanged, this,
            [this](const QString& text) { m_jumlah = text; });
    column->addWidget(field);

    auto form = std::make_shared<Form>();
    form->add(field, [](const QString& text) {
        if (text.isEmpty()) {
            return QStringLiteral(" Jumlah Harus Diisi");
        }
        return isWholeNumber(text) ? QString() : QStringLiteral("Jumlah Harus Berupa Angka");
    });

    const QPointer<PenambahanstokPage> self(this);
    m_dialog =
        new AlertDialog(AlertDialog::Kind::None, QStringLiteral("Penambahan Stok"), QString(),
                        {AlertDialog::Button::closing(QStringLiteral("Batal"), Theme::grey()),
                         {QStringLiteral("Simpan"), Theme::primary(),
                          [self, form, id = row.id](AlertDialog* alert) {
                              if (!self || !form->validate()) {
                                  return;  // the dialog stays with the message under the field
                              }
                              alert->close();
                              self->m_chosenId = id;
                              self->penambahanStok();
                          }}});
    m_dialog->addContent(content);
    m_jumlahField = field;
    m_dialog->open(this);
    field->edit()->setFocus();
}

void PenambahanstokPage::penambahanStok() {
    bool ok = false;
    const qint64 id = m_chosenId.toLongLong(&ok);
    const qint64 jumlah = m_jumlah.toLongLong();
    if (!ok) {
        return;  // a row whose id is no number cannot be named to the backend
    }
    RecordWrite::run<WriteResult>(
        this,
        [repository = m_repository, id, jumlah]() mutable {
            return repository.penambahanStok(id, jumlah);
        },
        RecordWrite::kSave, QStringLiteral("PenambahanstokPage"));
}
