/*
 * Shows one product read only: nine read-only text fields and a photo circle in a scroll column,
 * filled once the detail request returns. The constructor builds the fields into m_fields in a
 * fixed order and then calls getBarang. The reply writes its texts into the fields by position, so
 * the order of the buildTextField calls and the order of the texts array must match. The photo
 * name from the reply drives both the circle's address and the full-screen viewer. Until it
 * arrives the name is "", and a tap only reports that there is no photo.
 */
#include "pages/barang/barangdetail_page.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include "apiservice/api.h"
#include "apiservice/session_store.h"
#include "models/barang_model.h"
#include "models/catalogue_numbers.h"
#include "widgets/buttons.h"
#include "widgets/circle_image.h"
#include "widgets/form.h"
#include "widgets/form_layout.h"
#include "widgets/navigator.h"
#include "widgets/page_registry.h"
#include "widgets/snackbar.h"
#include "widgets/theme.h"

namespace {

// A number the server left out comes as the text "null": an empty field says so.
QString shown(const QString& text) {
    // Only the exact text "null" is blanked; "0" or "" pass through unchanged.
    return text == QLatin1String("null") ? QString() : text;
}

}  // namespace

BarangdetailPage::BarangdetailPage(const QString& idBarang, QWidget* parent)
    : Scaffold(QStringLiteral("Barang"), Menu::None, parent),
      m_idBarang(idBarang),
      m_idToko(SessionStore::instance().cachedValue(Keys::idToko).value_or(QString())) {
    setObjectName(QStringLiteral("BarangdetailPage"));
    const FormLayout::Parts form = FormLayout::build(16, 10);
    QVBoxLayout* column = form.column;
    column->setSpacing(12);

    m_photoCircle = new CircleImage(100);
    m_photoCircle->setObjectName(QStringLiteral("photo"));
    m_photoCircle->setAccessibleName(QStringLiteral("Foto Barang"));
    connect(m_photoCircle, &CircleImage::clicked, this, &BarangdetailPage::openPhoto);
    column->addWidget(m_photoCircle, 0, Qt::AlignHCenter);

    const Qt::InputMethodHints number = Qt::ImhDigitsOnly;
    // The order of these nine calls is the order of the texts in getBarang's reply handler.
    column->addWidget(buildTextField(QStringLiteral("Nama Barang*"), {}, Qt::ImhNone));
    column->addWidget(buildTextField(QStringLiteral("Stok*"), {}, number));
    column->addWidget(buildTextField(QStringLiteral("Barcode*"), {}, number));
    column->addWidget(buildTextField(QStringLiteral("Harga Dasar*"), {}, number));
    column->addWidget(buildTextField(QStringLiteral("Harga Jual*"), {}, number));
    column->addWidget(buildTextField(QStringLiteral("Kategori*"), {}, Qt::ImhNone));
    column->addWidget(buildTextField(QStringLiteral("Letak Rak"), {}, Qt::ImhNone));
    auto* weight = new QHBoxLayout;
    weight->setSpacing(10);
    // Berat alone gets the hint "0".
    weight->addWidget(buildTextField(QStringLiteral("Berat"), QStringLiteral("0"), number));
    weight->addWidget(
        buildTextField(QStringLiteral("Satuan (kg,gram,liter,pcs) d.l.l"), {}, Qt::ImhNone));
    column->addLayout(weight);

    m_kembali = new QPushButton(QStringLiteral("Kembali"));
    m_kembali->setObjectName(QStringLiteral("kembali"));
    Buttons::styleFilled(m_kembali, Theme::primary(), 10, 16, 12, 16);
    connect(m_kembali, &QPushButton::clicked, this, [this] {
        // Goes back only while this page is on top, so a second tap, after the first has already
        // left, does not pop the page below.
        if (Navigator* nav = Navigator::of(this); nav && nav->top() == this) {
            nav->back();
        }
    });
    column->addSpacing(8);
    column->addWidget(m_kembali);
    column->addStretch();
    setContent(form.scroll);

    // Called last, after every field exists, because the reply writes into m_fields.
    getBarang();
}

TextField* BarangdetailPage::buildTextField(const QString& label, const QString& hint,
                                            Qt::InputMethodHints keyboard) {
    auto* field = new TextField(hint);
    field->setObjectName(label);
    field->setLabel(label);
    // Selectable and copyable, never changed here.
    field->setReadOnly(true);
    field->edit()->setInputMethodHints(keyboard);
    // Appending here gives each field the index that getBarang's texts follow.
    m_fields.append(field);
    return field;
}

TextField* BarangdetailPage::field(const QString& label) const {
    // A linear search by label text, so labels must stay unique; the first match wins.
    for (TextField* f : m_fields) {
        if (f->label() == label) {
            return f;
        }
    }
    return nullptr;
}

QString BarangdetailPage::photoAddress() const {
    // A missing or empty name gives "", which openPhoto reads as no photo.
    if (!m_photo || m_photo->isEmpty()) {
        return {};
    }
    return Api::imageAddress(QStringLiteral("images/barang/"), {m_idToko, *m_photo});
}

void BarangdetailPage::getBarang() {
    // "12" gives 12; an id that is not a whole number sends no request at all.
    const std::optional<qint64> id = CatalogueNumbers::wholeNumber(m_idBarang);
    if (!id) {
        return;  // no number names no product: the fields stay empty
    }
    QCoro::connect(m_repository.detailBarang(*id), this,
                   [this](const Result<BarangdetailModel>& result) {
                       // A refusal from the server is reported, and the fields stay empty.
                       if (result.isGagal()) {
                           Snackbar::failure(this, QStringLiteral("Gagal Menampilkan Data"));
                           return;
                       }
                       if (!result.ok()) {
                           return;  // a transport error: the fields stay empty, quietly
                       }
                       const BarangdetailModel& b = *result;
                       // Stored before the texts so that photoAddress below sees the new name.
                       m_photo = b.photo;
                       const QString texts[] = {b.nama.value_or(QString()),
                                                shown(b.stok),
                                                shown(b.barcode),
                                                shown(b.harga_dasar),
                                                shown(b.harga_jual),
                                                b.nama_kategori.value_or(QString()),
                                                b.letak_rak.value_or(QString()),
                                                shown(b.berat),
                                                b.satuan.value_or(QString())};
                       // Runs over the nine entries of m_fields against the nine texts; a new
                       // field needs its text at the same place in the array.
                       for (int i = 0; i < m_fields.size(); ++i) {
                           m_fields[i]->setText(texts[i]);
                           // Shows each value from its start when it is wider than the field.
                           m_fields[i]->edit()->setCursorPosition(0);
                       }
                       m_photoCircle->setAddress(photoAddress());
                   });
}

void BarangdetailPage::openPhoto() {
    const QString address = photoAddress();
    // Empty both before the reply arrives and when the product has no photo.
    if (address.isEmpty()) {
        Snackbar::failure(this, QStringLiteral("Foto Tidak Ada!"));
        return;
    }
    Navigator::of(this)->push(
        Pages::create(QStringLiteral("PhotodetailPage"), {{"photo", address}}));
}
