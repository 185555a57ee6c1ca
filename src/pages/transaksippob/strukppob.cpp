#include "pages/transaksippob/strukppob.h"

#include <QLabel>
#include <QPushButton>
#include <QResizeEvent>
#include <QScrollArea>
#include <QVBoxLayout>

#include "apiservice/api.h"
#include "models/catalogue_numbers.h"
#include "pages/page_registry.h"
#include "platform/opener.h"
#include "platform/share.h"
#include "widgets/alert_dialog.h"
#include "widgets/buttons.h"
#include "widgets/display_text.h"
#include "widgets/image_loader.h"
#include "widgets/navigator.h"
#include "widgets/platform_detail.h"
#include "widgets/receipt_background.h"
#include "widgets/snackbar.h"
#include "widgets/theme.h"

namespace {

constexpr int kLogoHeight = 100;
constexpr int kGap = 14;
// The empty band above the receipt, as a share of the screen's height: the
// receipt starts below the torn edge of the paper.
constexpr double kBandShare = 0.14;
constexpr int kLines = 11;

const QString kBelumSukses = QStringLiteral("Status Transaksi Belum Sukses");

QPushButton* actionButton(const QString& text, const QColor& color) {
    auto* button = new QPushButton(text);
    button->setObjectName(text);
    Buttons::styleFilled(button, color, 8, 16, 12, 24);
    return button;
}

}  // namespace

strukppob::strukppob(QString id, QWidget* parent)
    : Scaffold(QStringLiteral("Struk PPOB"), Menu::DrawerAndPanel, parent), m_id(std::move(id)) {
    setObjectName(QStringLiteral("strukppob"));
    build();
    getStrukppob();
    getToko();
}

void strukppob::build() {
    auto* background = new ReceiptBackground;
    auto* outer = new QVBoxLayout(background);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* scroll = new QScrollArea;
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setFocusPolicy(Qt::NoFocus);  // no invisible stop in the Tab order
    // The paper shows through the column.
    scroll->setStyleSheet(QStringLiteral(
        "QScrollArea, QScrollArea > QWidget > QWidget { background: transparent; }"));
    auto* page = new QWidget;
    auto* column = new QVBoxLayout(page);
    column->setContentsMargins(20, 0, 20, 20);
    column->setSpacing(kGap);

    m_band = new QWidget;
    m_band->setFixedHeight(0);
    column->addWidget(m_band);

    m_logo = new QLabel;
    m_logo->setObjectName(QStringLiteral("logo"));
    m_logo->setAccessibleName(QStringLiteral("Logo Toko"));
    m_logo->setFixedHeight(kLogoHeight);
    m_logo->setAlignment(Qt::AlignCenter);
    column->addWidget(m_logo);

    for (int i = 0; i < kLines; ++i) {
        auto* label = new QLabel;
        label->setTextFormat(Qt::PlainText);
        label->setAlignment(Qt::AlignCenter);
        label->setWordWrap(true);
        label->setStyleSheet(QStringLiteral("color: black; font-size: 15px;"));
        m_texts.append(label);
        column->addWidget(label);
    }

    QPushButton* print = actionButton(QStringLiteral("Print"), Theme::primary());
    connect(print, &QPushButton::clicked, this, &strukppob::print);
    column->addWidget(print);
    column->addSpacing(10 - kGap);
    QPushButton* bagikan = actionButton(QStringLiteral("Bagikan"), Theme::blue());
    connect(bagikan, &QPushButton::clicked, this, &strukppob::bagikan);
    column->addWidget(bagikan);
    column->addStretch();
    scroll->setWidget(page);
    outer->addWidget(scroll);
    setContent(background);
    showTexts();
}

void strukppob::resizeEvent(QResizeEvent* event) {
    Scaffold::resizeEvent(event);
    // Less the column's gap below it: the receipt starts at the band's end.
    m_band->setFixedHeight(qMax(0, qRound(height() * kBandShare) - kGap));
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
        const std::optional<qint64> value = CatalogueNumbers::wholeNumber(text);
        return value ? self->m_formatRupiah.convertIDR(*value) : QString();
    };
    self->m_tanggal = detail->tanggal;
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
    for (const QLabel* text : m_texts) {
        shown.append(text->text());
    }
    return shown;
}

void strukppob::showLogo() {
    if (m_photo.isEmpty()) {
        return;
    }
    if (m_logoRequest) {
        m_logoRequest->abort();
    }
    m_logoRequest = ImageLoader::request(QUrl(logoAddress()), this);
    connect(m_logoRequest, &ImageRequest::finished, this, [this](const QImage& image) {
        if (!image.isNull()) {
            const qreal ratio = devicePixelRatioF();
            QPixmap logo = QPixmap::fromImage(
                image.scaledToHeight(qRound(kLogoHeight * ratio), Qt::SmoothTransformation));
            logo.setDevicePixelRatio(ratio);
            m_logo->setPixmap(logo);
        }
    });
}

QString strukppob::logoAddress() const {
    return Api::imageAddress(QStringLiteral("images/toko/"), {m_photo});
}

QString strukppob::webAddress() const {
    return Api::pageAddress(
        QStringLiteral("strukweb/ppob"),
        {{QStringLiteral("id_toko"), m_id_toko}, {QStringLiteral("id_transaksi_ppob"), m_id}});
}

void strukppob::print() {
    if (!isSukses()) {
        AlertDialog::show(this, AlertDialog::Kind::Error, QStringLiteral("Gagal Print Struk"),
                          kBelumSukses,
                          {AlertDialog::Button::closing(QStringLiteral("OK"), Theme::grey())});
        return;
    }
    if (m_photo.isEmpty()) {
        QPointer<strukppob> self(this);
        AlertDialog::show(
            this, AlertDialog::Kind::Error, QStringLiteral("Print Struk Gagal"),
            QStringLiteral("Foto Toko Tidak Boleh Kosong, Update Foto Toko"),
            {AlertDialog::Button::closing(QStringLiteral("Batal"), Theme::grey()),
             // The dashboard is where the store photo is uploaded; the alert
             // waits beneath it for the way back.
             AlertDialog::Button::keeping(QStringLiteral("Update"), Theme::primary(), [self] {
                 if (self) {
                     Navigator::of(self)->push(Pages::create(QStringLiteral("HomePage")));
                 }
             })});
        return;
    }
    if (PlatformDetails::instance().isDesktop()) {
        launchAddress(webAddress(), QStringLiteral("Gagal Membuka "));
        return;
    }
    Navigator::of(this)->push(
        Pages::create(QStringLiteral("PrintstrukppobPage"), {{QStringLiteral("id"), m_id}}));
}

void strukppob::bagikan() {
    if (!isSukses()) {
        AlertDialog::show(this, AlertDialog::Kind::Error, QStringLiteral("Gagal Bagikan Struk"),
                          kBelumSukses,
                          {AlertDialog::Button::closing(QStringLiteral("OK"), Theme::grey())});
        return;
    }
    Share::instance().share(this, webAddress(), QStringLiteral("Struk PPOB - Sorvina"));
}
