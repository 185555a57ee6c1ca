/*
 * Lists the store's products so that stock just delivered can be posted, and checks afterwards
 * whether a post that got no clear answer was stored. The paged list reads products, or searches
 * them by the text typed or scanned into its search field, and shows each with its prices and
 * stock. A tap opens a dialog that asks the quantity; "Simpan" validates it, remembers the product
 * and calls penambahanStok. That runs the write through RecordWrite with options whose lookup
 * reads the product's stock again with stockOf, and whose verdict addedBy compares the stock seen
 * before with the stock now. The typed quantity lives in m_jumlah, which the dialog's field writes
 * on every change and the write reads.
 */
#include "pages/penambahanstok/penambahanstok_page.h"
#include "models/barang_model.h"
#include "models/catalogue_numbers.h"
#include "models/money.h"

#include "pages/barang/barang_rows.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QRegularExpression>
#include <QStringBuilder>
#include <QToolButton>
#include <QVBoxLayout>

#include "pages/record_write.h"
#include "widgets/alert_dialog.h"
#include "widgets/app_bar.h"
#include "widgets/barcode_scan.h"
#include "widgets/form.h"
#include "widgets/icons.h"
#include "widgets/paged_list.h"
#include "widgets/painted_look.h"
#include "widgets/theme.h"

namespace {

// How an addition is found: the product's stock, as the one id of a look.
QCoro::Task<SettledWrite::Look> stockOf(qint64 id) {
    // A free function has no page, so it reads through its own repository.
    Repository repository;
    auto reading = repository.detailBarang(id);
    const Result<BarangdetailModel> product = co_await std::move(reading);
    // No look when the read fails; whether it was unsent is passed on in the look.
    if (!product.ok()) {
        co_return SettledWrite::Look{std::nullopt, product.isUnsent()};
    }
    ListLookup::Seen seen;
    // The stock is carried as the look's only id.
    seen.ids = {product->stok};
    co_return SettledWrite::Look{seen, false};
}

std::optional<qint64> stockIn(const QSet<QString>& ids) {
    // Exactly one id gives its whole number, if it is one; none or several give no value.
    return ids.size() == 1 ? CatalogueNumbers::wholeNumber(*ids.begin()) : std::nullopt;
}

// The stock grown by the amount added is the addition made; unchanged, it was
// not. Any other change (a sale at another till meanwhile) cannot tell.
ListLookup::Verdict addedBy(qint64 jumlah, const ListLookup::Known& before,
                            const ListLookup::Seen& now) {
    const std::optional<qint64> was = stockIn(before.ids);
    const std::optional<qint64> is = stockIn(now.ids);
    // No verdict unless the stock before was known for certain and both stocks read as whole
    // numbers.
    if (!before.certain || !was || !is) {
        return {};
    }
    // The stock did not move, so the addition was not made.
    if (*is == *was) {
        return {Stored::No, {}};
    }
    // Money::add returning no value leaves the verdict unknown. With a stock of 10 and 5 added: 15
    // now means stored, 10 means not stored, and 13 gives no verdict.
    const std::optional<qint64> grown = Money::add(*was, jumlah);
    return grown && *is == *grown ? ListLookup::Verdict{Stored::Yes, {}} : ListLookup::Verdict{};
}

}  // namespace

PenambahanstokPage::PenambahanstokPage(QWidget* parent)
    : Scaffold(QStringLiteral("Penambahan Stok"), Menu::DrawerAndPanel, parent) {
    setObjectName(QStringLiteral("PenambahanstokPage"));
    // The scan is offered on every platform here.
    m_scan = AppBar::iconButton(Icons::Icon::QrCode, QStringLiteral("Scan Barcode"));
    // The button is placed in the app bar's actions.
    appBar()->addAction(m_scan);

    PagedList<BarangModel> list;
    list.list = [this](int page) { return m_repository.getlistBarang(page); };
    list.search = [this](int page, QString keyword) {
        return m_repository.getlistBarangsearch(page, std::move(keyword));
    };
    list.searchHint = QStringLiteral("Cari Barang / Barcode");
    list.emptyText = QStringLiteral("Barang Kosong");
    // Made before the card lambda below, which calls it for every row.
    m_rows = new BarangRows(this);
    list.card = [this](const ResultBarangModel& row) {
        RowCard card = m_rows->card(row);
        // Each price line is added under the lines BarangRows gives for the product.
        card.lines.append({QStringLiteral("Harga Dasar: ") + BarangRows::price(row.harga_dasar)});
        card.lines.append({QStringLiteral("Harga Jual: ") + BarangRows::price(row.harga_jual)});
        card.lines.append({QStringLiteral("Stok: ") + row.stok});
        return card;
    };
    // Rows far from the view are estimated from this, their prices not formatted.
    list.outline = [](const ResultBarangModel& row, RowCardOutline& outline) {
        BarangRows::outline(row, outline);
        // The estimated lengths count the fixed text before each value: "Harga Dasar: " is 13
        // characters, "Harga Jual: " 12 and "Stok: " 6.
        outline.lines.append(
            {RowCard::Style::Subtitle, 2, 13 + BarangRows::priceLength(row.harga_dasar)});
        outline.lines.append(
            {RowCard::Style::Subtitle, 2, 12 + BarangRows::priceLength(row.harga_jual)});
        outline.lines.append({RowCard::Style::Subtitle, 2, 6 + row.stok.size()});
    };
    list.onTap = [this](const ResultBarangModel& row) { openDialog(row); };
    m_list = list.build();
    // Attached only once the list has been built.
    m_rows->attach(m_list);
    setContent(m_list);

    // A scanned code goes into the list's search field, where a typed one would.
    connect(m_scan, &QToolButton::clicked, this,
            [this] { BarcodeScan::intoField(this, m_list->searchField()); });
}

RowPhotos* PenambahanstokPage::photos() const {
    return m_rows->photos();
}

bool PenambahanstokPage::isWholeNumber(const QString& text) {
    // The pattern allows only an optional minus and digits, so "+5", " 5" or "1.0" fail;
    // toLongLong adds the 64-bit range, so twenty nines fail too.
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

    auto* nameBox = new RoundedLabel(5);
    nameBox->setRounding({5, QColor(0x42, 0x42, 0x42), {}});
    nameBox->setText(row.nama.value_or(QString()));
    nameBox->setObjectName(QStringLiteral("namaBarang"));
    nameBox->setTextFormat(Qt::PlainText);
    nameBox->setFixedHeight(60);
    nameBox->setAlignment(Qt::AlignCenter);
    nameBox->setWordWrap(true);
    QFont font = nameBox->font();
    font.setPixelSize(14);
    font.setWeight(QFont::Medium);
    nameBox->setFont(font);
    PaintedLook::background(nameBox, Qt::white);
    PaintedLook::textColor(nameBox, Qt::black);
    PaintedLook::padding(nameBox, QMargins(9, 1, 9, 1));  // 8 of room and the line
    column->addWidget(nameBox);

    auto* field = new TextField(QString());
    field->setObjectName(QStringLiteral("Jumlah"));
    field->setLabel(QStringLiteral("Jumlah"));
    // The field opens with the quantity last typed, kept in m_jumlah.
    field->setText(m_jumlah);
    // Chooses the number keyboard where there is one; filters nothing.
    field->edit()->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
    // Every edit is copied to m_jumlah, which penambahanStok reads.
    connect(field->edit(), &QLineEdit::textChanged, this,
            [this](const QString& text) { m_jumlah = text; });
    column->addWidget(field);

    // Shared, because the "Simpan" handler keeps it to validate later while the dialog holds it
    // too.
    auto form = std::make_shared<Form>();
    form->add(field, [](const QString& text) {
        // An empty field and a non-number field each get their own message.
        if (text.isEmpty()) {
            return QStringLiteral(" Jumlah Harus Diisi");
        }
        return isWholeNumber(text) ? QString() : QStringLiteral("Jumlah Harus Berupa Angka");
    });

    // The dialog's button can be pressed after the page is gone; the guard is checked first.
    const QPointer<PenambahanstokPage> self(this);
    m_dialog =
        new AlertDialog(AlertDialog::Kind::None, QStringLiteral("Penambahan Stok"), QString(),
                        {AlertDialog::Button::closing(QStringLiteral("Batal"), Theme::grey()),
                         {QStringLiteral("Simpan"), Theme::primary(),
                          [self, form, id = row.id,
                           nama = row.nama.value_or(QString())](AlertDialog* alert) {
                              if (!self || !form->validate()) {
                                  return;  // the dialog stays with the message under the field
                              }
                              alert->close();
                              // The product is the one tapped when the dialog opened, saved before
                              // the write reads it.
                              self->m_chosenId = id;
                              self->m_chosenName = nama;
                              self->penambahanStok();
                          }}});
    // Opens on "Jumlah"; Enter there presses "Simpan".
    m_dialog->addContent(content, form.get());
    // Kept so the field can be reached while the dialog is open.
    m_jumlahField = field;
    m_dialog->open(this);
}

void PenambahanstokPage::penambahanStok() {
    bool ok = false;
    const qint64 id = m_chosenId.toLongLong(&ok);
    // m_jumlah has just passed isWholeNumber in the dialog, so it reads as a number here.
    const qint64 jumlah = m_jumlah.toLongLong();
    if (!ok) {
        return;  // a row whose id is no number cannot be named to the backend
    }
    RecordWrite::Options options;
    // The product's stock, judged by the amount added.
    options.create = RecordWrite::Create{
        {QStringLiteral("Penambahan Stok"),
         {{QStringLiteral("id_barang"), m_chosenId}, {QStringLiteral("jumlah"), m_jumlah}},
         [id](QSet<QString>) { return stockOf(id); },
         [jumlah](const ListLookup::Known& before, const ListLookup::Seen& now) {
             return addedBy(jumlah, before, now);
         }},
        QStringLiteral("Penambahan Stok %1 (%2)").arg(m_chosenName.simplified(), m_jumlah),
        QStringLiteral("Daftar Barang")};
    // The lambda captures its own copy of the repository, and mutable lets it call penambahanStok
    // on that copy.
    RecordWrite::run<WriteResult>(
        this,
        [repository = m_repository, id, jumlah]() mutable {
            return repository.penambahanStok(id, jumlah);
        },
        RecordWrite::kSave, QStringLiteral("PenambahanstokPage"), {}, options);
}
