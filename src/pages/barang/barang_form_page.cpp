/*
 * Builds the product form that both adds and edits a product, depending on one of two Kind
 * constants. A Kind sets the screen name, title, menu, whether a record is loaded, whether a
 * barcode row exists and whether the shelf, weight and unit fields sit behind a toggle. The
 * constructor lays out the photo, fields and buttons, registers each field's check with m_form,
 * and starts getKategori; once categories arrive, the edit kind loads the product with getBarang.
 * submit validates and calls save, which picks one of four repository writes by add or edit and by
 * whether a photo was picked. For a new product, save also tells RecordWrite how to find and
 * compare the created row, partly through the product's own record.
 */
#include "pages/barang/barang_form_page.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>

#include "apiservice/api.h"
#include "apiservice/session_store.h"
#include "models/barang_model.h"
#include "models/catalogue_numbers.h"
#include "models/kategori_model.h"
#include "pages/record_write.h"
#include "widgets/barcode_scan.h"
#include "widgets/bottom_sheet.h"
#include "widgets/buttons.h"
#include "widgets/circle_image.h"
#include "widgets/form_layout.h"
#include "widgets/icons.h"
#include "widgets/navigator.h"
#include "widgets/page_registry.h"
#include "widgets/painted_look.h"
#include "widgets/photo_sheet.h"
#include "widgets/snackbar.h"
#include "widgets/theme.h"

// Adding: no record to load, a barcode row with a scan button, and the extras hidden behind
// "Selengkapnya" together with an import button.
const BarangFormPage::Kind BarangFormPage::kAdd{
    "BarangaddPage", "Tambah Barang", Scaffold::Menu::None, false, true, true};
// Editing: loads the record, has no barcode field (updates never send one), and shows the extras
// with no toggle.
const BarangFormPage::Kind BarangFormPage::kEdit{
    "BarangeditPage", "Edit Barang", Scaffold::Menu::DrawerOnly, true, false, false};

namespace {

// A whole number as a person types it: digits with an optional minus. A point is
// refused, so a thousands dot ("15.000") is never read as 15.
std::optional<qint64> typedWholeNumber(const QString& text) {
    if (text.contains(QLatin1Char('.'))) {
        return std::nullopt;
    }
    return CatalogueNumbers::wholeNumber(text);
}

// A number field's check: empty fails when the field is required; any other text
// must be a whole number, or nothing could be sent.
Form::Rule wholeNumberRule(const QString& label, bool required) {
    // Label and required are copied into the rule, so it outlives this call. With required false,
    // an empty text passes; "abc" gives "Berat Harus Berupa Angka".
    return [label, required](const QString& text) {
        if (text.isEmpty()) {
            return required ? label + QStringLiteral(" Harus Diisi") : QString();
        }
        // For example, "12.5" in Stok gives "Stok* Harus Berupa Angka" through typedWholeNumber's
        // point check.
        return typedWholeNumber(text) ? QString() : label + QStringLiteral(" Harus Berupa Angka");
    };
}

// Registers a free-text field with the form without ever producing a message.
Form::Rule noCheck() {
    return [](const QString&) { return QString(); };
}

// A number of the record as its field shows it: a value the server left out
// ("null") as an empty field, a whole-valued decimal ("250.0") as the whole
// number, which the save then reads; anything else as received.
QString recordNumber(const QString& text) {
    if (text == QLatin1String("null")) {
        return {};
    }
    const std::optional<qint64> whole = CatalogueNumbers::wholeNumber(text);
    // Text that is not a whole number, such as "abc", is shown unchanged, so its check then
    // reports it on save.
    return whole ? QString::number(*whole) : text;
}

// Keeps a button beside a field level with the field's input, below the field's
// label: the field's message may then grow it downwards without moving the button.
class LevelWithInput : public QObject {
public:
    // Parented to the input, so the filter is deleted with it.
    LevelWithInput(QWidget* input, QVBoxLayout* column) : QObject(input), m_column(column) {
        input->installEventFilter(this);
    }
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Move) {
            // The input's top inside its field becomes the button column's top margin: an input at
            // y 20 below its label puts the button 20 pixels down.
            m_column->setContentsMargins(0, static_cast<QWidget*>(watched)->y(), 0, 0);
        }
        // Returns false so the move still reaches the input.
        return false;
    }

private:
    QVBoxLayout* m_column;
};

// The button sits above a stretch, so spare height in the holder goes below the button instead of
// stretching it.
QWidget* besideInput(FormInput* field, QPushButton* button) {
    auto* holder = new QWidget;
    auto* column = new QVBoxLayout(holder);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(button);
    column->addStretch();
    new LevelWithInput(field->input(), column);
    return holder;
}

// The object name is the button's text, for example "Scan Barcode".
QPushButton* filledButton(const QString& text, const QColor& color, QSize minimum, int radius) {
    auto* b = new QPushButton(text);
    b->setObjectName(text);
    b->setMinimumSize(minimum);
    b->setCursor(Qt::PointingHandCursor);
    Buttons::styleFilled(b, color, radius, 15, 6, 14);
    return b;
}

// A white icon on a pink circle 30 across, at a corner of the photo.
QToolButton* photoBadge(QWidget* parent, Icons::Icon icon, const QString& name) {
    auto* b = new QToolButton(parent);
    b->setObjectName(name);
    b->setAccessibleName(name);
    b->setToolTip(name);
    b->setIcon(Icons::icon(icon, Qt::white, 18));
    b->setIconSize(QSize(18, 18));
    // A fixed 30 by 30 size with radius 15 makes the round badge.
    b->setFixedSize(30, 30);
    b->setCursor(Qt::PointingHandCursor);
    PaintedLook::FlatLook look;
    look.kind = PaintedLook::Flat::Icon;
    look.fill = Theme::primary();
    look.ring = Theme::focusRing();
    look.radius = 15;
    PaintedLook::flat(b, look);
    return b;
}

// What a new product sends, as a look compares it.
struct NewProduct {
    QString nama;
    // The numbers hold what was sent, where an empty optional number became 0.
    qint64 stok = 0;
    QString barcode;
    qint64 hargaDasar = 0;
    qint64 hargaJual = 0;
    qint64 idKategori = 0;
    QString letakRak;
    qint64 berat = 0;
    QString satuan;
};

// A number as a server may keep it; a 0 sent for an empty field may come back
// as null.
bool sameAmount(qint64 sent, const QString& kept) {
    // Sent 0 and kept "null" or blank gives true. Sent 5 and kept "null" gives false.
    return ListLookup::sameNumber(QString::number(sent), kept) ||
           (sent == 0 && (kept == QLatin1String("null") || kept.trimmed().isEmpty()));
}

// The product's own record holds what the list leaves out: its category,
// shelf, weight and unit.
QCoro::Task<std::optional<bool>> productHolds(ResultBarangModel row, NewProduct sent) {
    // A row id that is not a whole number, like a failed read, gives nullopt: the answer is
    // unknown rather than false.
    const std::optional<qint64> id = CatalogueNumbers::wholeNumber(row.id);
    if (!id) {
        co_return std::nullopt;
    }
    // A local repository is used because this free coroutine has no page to borrow one from.
    Repository repository;
    auto reading = repository.editBarang(*id);
    const Result<BarangeditModel> product = co_await std::move(reading);
    if (!product.ok()) {
        co_return std::nullopt;
    }
    // Only the fields the list rows lack are compared here; the list match checks the rest.
    co_return sameAmount(sent.idKategori, product->id_kategori) &&
        ListLookup::sameText(sent.letakRak, product->letak_rak) &&
        sameAmount(sent.berat, product->berat) &&
        ListLookup::sameText(sent.satuan, product->satuan);
}

}  // namespace

// The store id is read once from the session cache; it later forms the stored photo's address.
BarangFormPage::BarangFormPage(const Kind& kind, QString idBarang, QWidget* parent)
    : Scaffold(QString::fromLatin1(kind.title), kind.menu, parent),
      m_kind(kind),
      m_idBarang(std::move(idBarang)),
      m_idToko(SessionStore::instance().cachedValue(Keys::idToko).value_or(QString())) {
    setObjectName(QString::fromLatin1(kind.screen));
    const FormLayout::Parts form = FormLayout::build(16, 10);
    QVBoxLayout* column = form.column;
    column->setSpacing(12);

    // The photo area comes first, centred above the fields.
    column->addWidget(photoArea(), 0, Qt::AlignHCenter);

    // Digits-only only chooses the keyboard; the number rules do the checking.
    const Qt::InputMethodHints number = Qt::ImhDigitsOnly;
    m_nama = buildTextField(QStringLiteral("Nama Barang*"), Qt::ImhNone);
    m_form.add(m_nama, Form::required(m_nama->label()));
    column->addWidget(m_nama);
    m_stok = buildTextField(QStringLiteral("Stok*"), number);
    m_form.add(m_stok, wholeNumberRule(m_stok->label(), true));
    column->addWidget(m_stok);

    if (kind.barcode) {
        m_barcode = buildTextField(QStringLiteral("Barcode*"), number);
        // Any code passes: it travels as the text typed or scanned.
        m_form.add(m_barcode, Form::required(m_barcode->label()));
        m_scan = filledButton(QStringLiteral("Scan Barcode"), Theme::orange(), QSize(150, 48), 24);
        // A scanned code is written into the barcode field's edit.
        connect(m_scan, &QPushButton::clicked, this,
                [this] { BarcodeScan::intoField(this, m_barcode->edit()); });
        auto* row = new QHBoxLayout;
        row->setSpacing(10);
        // At the top, each as tall as it needs: a field given the row's spare
        // height would hand it to its label, push its input down and, through
        // the button that follows the input, keep the row tall.
        row->addWidget(m_barcode, 1, Qt::AlignTop);
        // Both take stretch 1, so the barcode field and the scan button's holder share the row's
        // width equally.
        row->addWidget(besideInput(m_barcode, m_scan), 1, Qt::AlignTop);
        column->addLayout(row);
    }

    m_hargaDasar = buildTextField(QStringLiteral("Harga Dasar*"), number);
    m_form.add(m_hargaDasar, wholeNumberRule(m_hargaDasar->label(), true));
    column->addWidget(m_hargaDasar);
    m_hargaJual = buildTextField(QStringLiteral("Harga Jual*"), number);
    m_form.add(m_hargaJual, wholeNumberRule(m_hargaJual->label(), true));
    column->addWidget(m_hargaJual);

    // The dropdown shows "Tambah Kategori*" as its hint, while messages use the label "Kategori*".
    m_kategori = new DropdownField(QStringLiteral("Tambah Kategori*"));
    m_kategori->setObjectName(QStringLiteral("kategori"));
    // The chosen id is sent as a whole number.
    m_form.add(m_kategori, wholeNumberRule(QStringLiteral("Kategori*"), true));
    m_tambahKategori =
        filledButton(QStringLiteral("Tambah Kategori"), Theme::orange(), QSize(150, 48), 4);
    connect(m_tambahKategori, &QPushButton::clicked, this, [this] {
        Navigator::of(this)->push(Pages::create(QStringLiteral("KategoriaddPage")));
    });
    auto* kategoriRow = new QHBoxLayout;
    kategoriRow->setSpacing(10);
    kategoriRow->addWidget(m_kategori, 1, Qt::AlignTop);
    // Stretch 0 keeps the button at its own width, and the dropdown takes the rest of the row.
    kategoriRow->addWidget(besideInput(m_kategori, m_tambahKategori), 0, Qt::AlignTop);
    column->addLayout(kategoriRow);

    // The extras are always built; setExtrasShown only shows or hides them.
    column->addWidget(extras());

    if (kind.extrasToggle) {
        m_toggle = filledButton(QStringLiteral("Selengkapnya"), Theme::orange(), QSize(100, 30), 4);
        m_toggle->setObjectName(QStringLiteral("toggle"));
        connect(m_toggle, &QPushButton::clicked, this, &BarangFormPage::toggleExtras);
        m_import = filledButton(QStringLiteral("Import Excel"), Theme::blue(), QSize(100, 30), 4);
        connect(m_import, &QPushButton::clicked, this, [this] {
            Navigator::of(this)->push(Pages::create(QStringLiteral("BarangimportPage")));
        });
        auto* row = new QHBoxLayout;
        row->setSpacing(10);
        row->addWidget(m_toggle);
        row->addWidget(m_import);
        row->addStretch();
        column->addLayout(row);
    }
    // The add kind starts with the extras hidden. The edit kind shows them and has no toggle.
    setExtrasShown(!kind.extrasToggle);

    auto* note = new QLabel(QStringLiteral("* Harus Diisi"));
    PaintedLook::text(note, QColor(0x42, 0x42, 0x42), 13);
    QFont italic = note->font();
    italic.setItalic(true);
    note->setFont(italic);
    column->addWidget(note);

    m_simpan = new QPushButton(QStringLiteral("Simpan"));
    m_simpan->setObjectName(QStringLiteral("simpan"));
    m_simpan->setCursor(Qt::PointingHandCursor);
    Buttons::styleFilled(m_simpan, Theme::primary(), 10, 18, 12, 16);
    connect(m_simpan, &QPushButton::clicked, this, &BarangFormPage::submit);
    column->addWidget(m_simpan);
    column->addStretch();
    m_form.setSubmit(m_simpan);
    m_form.focusFirstOnShow(this);
    setContent(form.scroll);

    // Started last because its continuation writes m_kategori and may call getBarang, which fills
    // every field.
    getKategori();
}

TextField* BarangFormPage::buildTextField(const QString& label, Qt::InputMethodHints keyboard,
                                          const QString& hint) {
    // The hint goes to the TextField; Berat passes "0", the others empty.
    auto* field = new TextField(hint);
    field->setObjectName(label);
    field->setLabel(label);
    // The keyboard kind only picks what a phone offers; nothing typed is filtered.
    field->edit()->setInputMethodHints(keyboard);
    return field;
}

QWidget* BarangFormPage::photoArea() {
    auto* area = new QWidget;
    // In the 100-pixel square, badges at 70 fit their 30 pixels into the bottom corners, since 70
    // + 30 = 100.
    area->setFixedSize(100, 100);
    m_circle = new CircleImage(100, area);
    m_circle->setObjectName(QStringLiteral("photo"));
    m_circle->setAccessibleName(QStringLiteral("Foto Barang"));
    // Only the edit kind opens the photo on a tap.
    if (m_kind.edits) {
        connect(m_circle, &CircleImage::clicked, this, &BarangFormPage::openPhoto);
    } else {
        // Nothing to open: the circle is no button here.
        m_circle->setCursor(Qt::ArrowCursor);
        m_circle->setFocusPolicy(Qt::NoFocus);
    }
    m_bin = photoBadge(area, Icons::Icon::Delete, QStringLiteral("Hapus Foto"));
    m_bin->move(0, 70);
    connect(m_bin, &QToolButton::clicked, this, &BarangFormPage::deletePhoto);
    m_camera = photoBadge(area, Icons::Icon::Camera, QStringLiteral("Pilih Foto"));
    m_camera->move(70, 70);
    connect(m_camera, &QToolButton::clicked, this, &BarangFormPage::openCamera);
    return area;
}

QWidget* BarangFormPage::extras() {
    m_extras = new QWidget;
    auto* column = new QVBoxLayout(m_extras);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(12);
    m_letakRak = buildTextField(QStringLiteral("Letak Rak"), Qt::ImhNone);
    m_form.add(m_letakRak, noCheck());
    column->addWidget(m_letakRak);
    // Berat is optional: an empty weight passes its check, and save sends it as 0.
    m_berat = buildTextField(QStringLiteral("Berat"), Qt::ImhDigitsOnly, QStringLiteral("0"));
    m_form.add(m_berat, wholeNumberRule(m_berat->label(), false));
    m_satuan = buildTextField(QStringLiteral("Satuan (kg,gram,liter,pcs) d.l.l"), Qt::ImhNone);
    m_form.add(m_satuan, noCheck());
    auto* row = new QHBoxLayout;
    row->setSpacing(10);
    row->addWidget(m_berat, 1, Qt::AlignTop);
    row->addWidget(m_satuan, 1, Qt::AlignTop);
    column->addLayout(row);
    return m_extras;
}

QString BarangFormPage::storedPhotoAddress() const {
    // With no stored file name the address is empty, which openPhoto reports as no photo.
    if (!m_storedPhoto || m_storedPhoto->isEmpty()) {
        return {};
    }
    // The address is built from the folder, the store id and the stored file name.
    return Api::imageAddress(QStringLiteral("images/barang/"), {m_idToko, *m_storedPhoto});
}

void BarangFormPage::showPhoto() {
    // A picked local file takes precedence over the stored photo until it is deleted.
    if (m_photo) {
        m_circle->setAddress(QUrl::fromLocalFile(*m_photo).toString());
    } else {
        m_circle->setAddress(storedPhotoAddress());
    }
}

void BarangFormPage::openPhoto() {
    Navigator* nav = Navigator::of(this);
    // A picked photo opens the path viewer; otherwise the stored photo opens the address viewer.
    if (m_photo) {
        nav->push(Pages::create(QStringLiteral("PhotodetailpathPage"), {{"photo", *m_photo}}));
        return;
    }
    const QString stored = storedPhotoAddress();
    if (stored.isEmpty()) {
        Snackbar::failure(this, QStringLiteral("Foto Tidak Ada!"));
        return;
    }
    nav->push(Pages::create(QStringLiteral("PhotodetailPage"), {{"photo", stored}}));
}

void BarangFormPage::openCamera() {
    QPointer<BarangFormPage> self(this);
    // A chosen photo closes the sheet; a cancelled choice leaves it open.
    m_sheet = PhotoSheet::open(
        this,
        [self](const QString& path) {
            if (!self) {
                return;
            }
            // Only the path is kept; the file is sent with save.
            self->m_photo = path;
            self->showPhoto();
            if (self->m_sheet) {
                self->m_sheet->close();
            }
        },
        PhotoSheet::Options{});
}

void BarangFormPage::deletePhoto() {
    // Only the picked photo goes; a stored one shows again and stays stored.
    m_photo.reset();
    showPhoto();
}

void BarangFormPage::toggleExtras() {
    // Opening the extras first clears them, so they start empty. Closing keeps their text, which
    // is still sent.
    if (!m_extrasShown) {
        m_letakRak->setText(QString());
        m_berat->setText(QString());
        m_satuan->setText(QString());
    }
    setExtrasShown(!m_extrasShown);
}

void BarangFormPage::setExtrasShown(bool shown) {
    m_extrasShown = shown;
    m_extras->setVisible(shown);
    // m_toggle is null in the edit kind, so only the add kind's button text changes.
    if (m_toggle) {
        m_toggle->setText(shown ? QStringLiteral("Sedikit") : QStringLiteral("Selengkapnya"));
    }
}

QCoro::Task<void> BarangFormPage::getKategori() {
    QPointer<BarangFormPage> self(this);
    auto reading = m_repository.getlistKategoriselect();
    const Result<QList<KategoriModelSelect>> result = co_await std::move(reading);
    // Choices that cannot be read leave the hint; the edit form then asks for no record.
    if (!self || !result.ok()) {
        co_return;
    }
    QList<DropdownField::Choice> choices;
    for (const KategoriModelSelect& k : *result) {
        // Each choice shows the category name, or empty text if it has none, and carries the
        // category id as its value.
        choices.append({k.nama.value_or(QString()), k.id});
    }
    self->m_kategori->setChoices(choices);
    if (self->m_kind.edits) {
        // Asked only now, so the record's category meets filled choices.
        self->getBarang();
    } else if (!choices.isEmpty()) {
        // The add kind preselects the first category, so the category rule passes without a
        // choice.
        self->m_kategori->setValue(choices.first().value);
    }
}

QCoro::Task<void> BarangFormPage::getBarang() {
    // An id that is not a whole number loads nothing.
    const std::optional<qint64> id = CatalogueNumbers::wholeNumber(m_idBarang);
    if (!id) {
        co_return;  // no number names no product: the fields stay empty
    }
    QPointer<BarangFormPage> self(this);
    auto reading = m_repository.editBarang(*id);
    const Result<BarangeditModel> result = co_await std::move(reading);
    if (!self) {
        co_return;
    }
    // A failure the server reports gets a message; any other failure is handled by the next check.
    if (result.isGagal()) {
        Snackbar::failure(self, QStringLiteral("Gagal Menampilkan Data"));
        co_return;
    }
    if (!result.ok()) {
        co_return;  // a transport error: the fields stay empty, quietly
    }
    const BarangeditModel& b = *result;
    // The stored photo's name is kept for showPhoto and openPhoto; a picked photo is left as it
    // is.
    self->m_storedPhoto = b.photo;
    // The category id is passed through recordNumber, the same as the numeric fields below.
    self->m_kategori->setValue(recordNumber(b.id_kategori));
    self->m_nama->setText(b.nama.value_or(QString()));
    self->m_stok->setText(recordNumber(b.stok));
    self->m_hargaDasar->setText(recordNumber(b.harga_dasar));
    self->m_hargaJual->setText(recordNumber(b.harga_jual));
    self->m_letakRak->setText(b.letak_rak.value_or(QString()));
    self->m_berat->setText(recordNumber(b.berat));
    self->m_satuan->setText(b.satuan.value_or(QString()));
    // Called after m_storedPhoto is set, so the stored photo appears unless one was picked.
    self->showPhoto();
}

void BarangFormPage::submit() {
    // A pending save blocks another one, which could create a duplicate product.
    if (m_saving) {
        return;
    }
    if (!m_form.validate()) {
        // A closed weight field keeps its text and is sent: its message must show.
        if (m_toggle && !m_extrasShown && !m_berat->error().isEmpty()) {
            setExtrasShown(true);
        }
        return;
    }
    save();
}

QCoro::Task<void> BarangFormPage::save() {
    std::optional<qint64> idBarang;
    if (m_kind.edits) {
        // An edit needs a numeric product id; without one nothing is sent.
        idBarang = CatalogueNumbers::wholeNumber(m_idBarang);
        if (!idBarang) {
            co_return;  // no product to update
        }
    }
    // Every number passed its check, so each one reads.
    struct Values {
        QString nama;
        qint64 stok;
        QString barcode;
        qint64 harga_dasar;
        qint64 harga_jual;
        qint64 id_kategori;
        QString letak_rak;
        qint64 berat;
        QString satuan;
    };
    // value_or(0) gives 0 for a text that does not read, as with an empty weight. The barcode is
    // empty for the edit kind, which has no barcode field.
    const Values v{m_nama->text(),
                   typedWholeNumber(m_stok->text()).value_or(0),
                   m_barcode ? m_barcode->text() : QString(),
                   typedWholeNumber(m_hargaDasar->text()).value_or(0),
                   typedWholeNumber(m_hargaJual->text()).value_or(0),
                   typedWholeNumber(m_kategori->value()).value_or(0),
                   m_letakRak->text(),
                   typedWholeNumber(m_berat->text()).value_or(0),
                   m_satuan->text()};
    // The branch is chosen when the write runs: an update with or without the photo, or an add
    // with or without it. Only adds send the barcode. Every value is a copy, so later changes to
    // the fields do not affect the write.
    std::function<QCoro::Task<MessageWriteResult>()> write = [repository = m_repository, v,
                                                              photo = m_photo,
                                                              id = idBarang]() mutable {
        if (id) {
            return photo ? repository.updatephotoBarang(*id, *photo, v.nama, v.stok, v.harga_dasar,
                                                        v.harga_jual, v.id_kategori, v.letak_rak,
                                                        v.berat, v.satuan)
                         : repository.updateBarang(*id, v.nama, v.stok, v.harga_dasar, v.harga_jual,
                                                   v.id_kategori, v.letak_rak, v.berat, v.satuan);
        }
        return photo ? repository.addphotoBarang(*photo, v.nama, v.stok, v.barcode, v.harga_dasar,
                                                 v.harga_jual, v.id_kategori, v.letak_rak, v.berat,
                                                 v.satuan)
                     : repository.addBarang(v.nama, v.stok, v.barcode, v.harga_dasar, v.harga_jual,
                                            v.id_kategori, v.letak_rak, v.berat, v.satuan);
    };
    QPointer<BarangFormPage> self(this);
    m_saving = true;
    RecordWrite::Options options;
    // Only a new product gets a description for finding it again; an update is not looked up.
    if (!idBarang) {
        // A new product: found by its barcode (its name when it has none), and
        // compared on every field sent: those the list shows, then the rest on
        // the product's own record.
        const NewProduct sent{v.nama,        v.stok,     v.barcode, v.harga_dasar, v.harga_jual,
                              v.id_kategori, v.letak_rak, v.berat,   v.satuan};
        // With no barcode, the name is searched: barcode "" and name "Teh" searches "Teh".
        const QString searched = v.barcode.isEmpty() ? v.nama : v.barcode;
        ListLookup::PageRead<BarangModel> pageOf =
            [keyword = ListLookup::searchText(searched)](int page) {
                Repository repository;
                return repository.getlistBarangsearch(page, keyword);
            };
        // Rows that pass the list match are then checked against the product's own record through
        // productHolds.
        SettledWrite::Closer<ResultBarangModel> closer = [sent](ResultBarangModel row) {
            return productHolds(std::move(row), sent);
        };
        options.create = RecordWrite::Create{
            {QStringLiteral("Barang"),
             {{QStringLiteral("nama"), v.nama},
              {QStringLiteral("stok"), QString::number(v.stok)},
              {QStringLiteral("barcode"), v.barcode},
              {QStringLiteral("harga_dasar"), QString::number(v.harga_dasar)},
              {QStringLiteral("harga_jual"), QString::number(v.harga_jual)},
              {QStringLiteral("id_kategori"), QString::number(v.id_kategori)},
              {QStringLiteral("letak_rak"), v.letak_rak},
              {QStringLiteral("berat"), QString::number(v.berat)},
              {QStringLiteral("satuan"), v.satuan}},
             SettledWrite::inList<BarangModel>(
                 pageOf,
                 [sent](const ResultBarangModel& row) {
                     // Compares the fields a list row shows; stock and prices go through
                     // sameAmount, so a sent 0 matches a null.
                     return ListLookup::sameText(sent.nama, row.nama) &&
                            ListLookup::sameText(sent.barcode, row.barcode) &&
                            sameAmount(sent.stok, row.stok) &&
                            sameAmount(sent.hargaDasar, row.harga_dasar) &&
                            sameAmount(sent.hargaJual, row.harga_jual);
                 },
                 ListLookup::searchFinds(searched), closer)},
            QStringLiteral("Barang ") + v.nama.simplified(),
            QStringLiteral("Daftar Barang")};
    }
    // Unlike the account pages, this write uses the alerting save mode.
    QCoro::Task<bool> saving =
        RecordWrite::run<MessageWriteResult>(this, std::move(write), RecordWrite::kSaveWithAlert,
                                             QStringLiteral("BarangPage"), {}, options);
    co_await std::move(saving);
    // Only a page that survived the save has its flag reset.
    if (self) {
        self->m_saving = false;
    }
}
