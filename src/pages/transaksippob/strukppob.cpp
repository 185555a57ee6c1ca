/*
 * Shows one PPOB sale's receipt on screen and hands it to the print and share actions. The
 * constructor lays out eleven empty text lines and the two buttons. It then starts two independent
 * reads: the sale detail fills the text fields and redraws the lines, and the store record
 * supplies the logo photo. Either read may finish first, and each sets its own completion flag.
 * receipt() packs the current status, photo and web address for ReceiptActions whenever a button
 * is pressed.
 */
#include "pages/transaksippob/strukppob.h"

#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QResizeEvent>

#include "apiservice/api.h"
#include "models/ppobdetail_model.h"
#include "models/toko_model.h"
#include "widgets/display_text.h"
#include "widgets/receipt_paper.h"
#include "widgets/snackbar.h"
#include "widgets/theme.h"

namespace {

// One label per entry in showTexts' list. The two counts must stay equal, because showTexts fills
// the labels by index and value(i) gives an empty string past the list's end.
constexpr int kLines = 11;

}  // namespace

strukppob::strukppob(QString id, QWidget* parent)
    : Scaffold(QStringLiteral("Struk PPOB"), Menu::DrawerAndPanel, parent), m_id(std::move(id)) {
    setObjectName(QStringLiteral("strukppob"));
    build();
    getStrukppob();
    getToko();
}

void strukppob::build() {
    m_paper = new ReceiptPaper;
    for (int i = 0; i < kLines; ++i) {
        QLabel* label = ReceiptPaper::textLine();
        m_texts.append(label);
        m_paper->add(label);
    }
    QPushButton* print = m_paper->addButton(QStringLiteral("Print"), Theme::primary());
    print->setObjectName(QStringLiteral("Print"));
    connect(print, &QPushButton::clicked, this, &strukppob::print);
    QPushButton* bagikan = m_paper->addButton(QStringLiteral("Bagikan"), Theme::blue());
    bagikan->setObjectName(QStringLiteral("Bagikan"));
    connect(bagikan, &QPushButton::clicked, this, &strukppob::bagikan);
    setContent(m_paper);
    // Runs before any read returns, so each line first shows its label with an empty value, e.g.
    // "Tanggal: ".
    showTexts();
}

void strukppob::resizeEvent(QResizeEvent* event) {
    Scaffold::resizeEvent(event);
    m_paper->fitBand(height());
}

QCoro::Task<void> strukppob::getStrukppob() {
    QPointer<strukppob> self(this);
    auto reading = m_repository.getStrukppob(m_id);
    const Result<PpobdetailModel> detail = co_await std::move(reading);
    if (!self) {
        co_return;
    }
    if (!detail.ok()) {
        // The lines keep their empty values; both actions then refuse.
        Snackbar::failure(self, QStringLiteral("Gagal Menampilkan Data"));
        co_return;
    }
    // An amount that is no whole number stays empty rather than showing a wrong figure.
    const auto rupiah = [&](const QString& text) {
        // convertText gives no value for an amount that is not a whole number, e.g. "15000.5", and
        // value_or then turns that into an empty string.
        return self->m_formatRupiah.convertText(text).value_or(QString());
    };
    self->m_tanggal = detail->tanggal;
    // m_id_toko is set only here, on success, and webAddress needs it for the store id parameter.
    self->m_id_toko = detail->id_toko;
    self->m_customer_name = detail->customer_name.value_or(QString());
    self->m_customer_no = detail->customer_no.value_or(QString());
    self->m_jenis_transaksi = detail->jenis_transaksi.value_or(QString());
    self->m_ref_id = detail->ref_id.value_or(QString());
    self->m_buyer_sku_code = detail->buyer_sku_code.value_or(QString());
    self->m_product = detail->product.value_or(QString());
    self->m_status = detail->status.value_or(QString());
    self->m_serial_number = detail->serial_number.value_or(QString());
    self->m_selling_price = rupiah(detail->selling_price);
    self->m_selling_price_toko = rupiah(detail->selling_price_toko);
    // Set only on a successful read, after every field has been copied.
    self->m_detailRead = true;
    self->showTexts();
}

QCoro::Task<void> strukppob::getToko() {
    QPointer<strukppob> self(this);
    auto reading = m_repository.getToko();
    const Result<TokoModel> toko = co_await std::move(reading);
    if (!self) {
        co_return;
    }
    // Set before the ok check, so tokoRead reports that the read finished even when it failed.
    self->m_tokoRead = true;
    if (!toko.ok()) {
        co_return;  // no photo: "Print" asks for one
    }
    self->m_photo = toko->photo.value_or(QString());
    self->showLogo();
}

void strukppob::showTexts() {
    const QStringList texts = {
        QStringLiteral("Tanggal: ") + m_tanggal,
        QStringLiteral("Nama: ") + m_customer_name,
        QStringLiteral("No Pelanggan: ") + m_customer_no,
        QStringLiteral("Jenis: ") + m_jenis_transaksi,
        QStringLiteral("Refid: ") + m_ref_id,
        QStringLiteral("SKU: ") + m_buyer_sku_code,
        QStringLiteral("Produk: ") + m_product,
        QStringLiteral("Status: ") + m_status,
        QStringLiteral("SN/Token: ") + m_serial_number,
        QStringLiteral("Harga Beli: ") + m_selling_price,
        QStringLiteral("Harga Jual: ") + m_selling_price_toko,
    };
    for (int i = 0; i < m_texts.size(); ++i) {
        m_texts[i]->setText(DisplayText::bounded(texts.value(i), 400));
    }
}

QStringList strukppob::texts() const {
    QStringList shown;
    // Reads back each label's current text, so it reflects the last showTexts call, with the
    // "Label: " prefixes and the bounding applied.
    for (const QLabel* text : m_texts) {
        shown.append(text->text());
    }
    return shown;
}

void strukppob::showLogo() {
    // An empty photo, from a failed read or a store without one, leaves the logo unset.
    if (!m_photo.isEmpty()) {
        m_paper->showLogo(logoAddress());
    }
}

QLabel* strukppob::logo() const {
    return m_paper->logo();
}

QString strukppob::logoAddress() const {
    return Api::imageAddress(QStringLiteral("images/toko/"), {m_photo});
}

QString strukppob::webAddress() const {
    return Api::pageAddress(
        QStringLiteral("strukweb/ppob"),
        {{QStringLiteral("id_toko"), m_id_toko}, {QStringLiteral("id_transaksi_ppob"), m_id}});
}

ReceiptActions::Receipt strukppob::receipt() const {
    // isSukses is evaluated when a button is pressed. Until the detail arrives the status is
    // empty, so both actions get false.
    return {isSukses(),
            m_photo,
            webAddress(),
            QStringLiteral("PrintstrukppobPage"),
            {{QStringLiteral("id"), m_id}},
            QStringLiteral("Struk PPOB - Sorvina"),
            Theme::grey()};
}

void strukppob::print() {
    ReceiptActions::print(this, receipt());
}

void strukppob::bagikan() {
    ReceiptActions::share(this, receipt());
}
