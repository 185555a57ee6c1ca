/*
 * A payment page for static QRIS: it shows the shop's QRIS picture and the total, and on OK posts
 * the sale and opens its receipt. On construction it reads the store record (getToko) and the cart
 * lines (PadLines) at the same time. Depending on both, submit waits, reports a failure or posts.
 * m_waiting marks an OK pressed too early, and either getToko's end or the lines' changed signal
 * runs submit again. m_posting stops a second post while one is in flight, and once m_saleId is
 * set, any later OK reopens the receipt.
 */
#include "widgets/qrisstatistransaksi_page.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QUrl>
#include <QVBoxLayout>

#include "apiservice/api.h"
#include "pages/kasir/pad_lines.h"
#include "pages/page_registry.h"
#include "widgets/buttons.h"
#include "widgets/formatrupiah_page.h"
#include "widgets/image_loader.h"
#include "widgets/keranjang/metode_pembayaran.h"
#include "widgets/loading_page.h"
#include "widgets/navigator.h"
#include "widgets/receipt_background.h"
#include "widgets/snackbar.h"
#include "widgets/theme.h"

namespace {

// The QRIS picture, fitted into its box; a tap opens it full screen.
class QrisImage : public QPushButton {
public:
    QrisImage() {
        setFixedHeight(500);
        setCursor(Qt::PointingHandCursor);
        setAccessibleName(QStringLiteral("QRIS"));
    }
    void setImage(const QImage& image) {
        m_image = image;
        update();
    }
    const QImage& shown() const { return m_image; }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        if (!m_image.isNull()) {
            // The picture scales to the largest size that fits: 1000 by 1000 in a 400 by 500 box
            // becomes 400 by 400, centred with 50 pixels above and below.
            const QSizeF fitted =
                QSizeF(m_image.size()).scaled(QSizeF(size()), Qt::KeepAspectRatio);
            p.drawImage(QRectF((width() - fitted.width()) / 2, (height() - fitted.height()) / 2,
                               fitted.width(), fitted.height()),
                        m_image);
        }
        if (hasFocus()) {
            p.setPen(QPen(Theme::focusRing(), 2));
            // Inset by one pixel so the 2-pixel pen lies wholly inside the widget.
            p.drawRect(QRectF(rect()).adjusted(1, 1, -1, -1));
        }
    }

private:
    QImage m_image;
};

QPushButton* halfButton(const QString& text, const QColor& color) {
    auto* button = new QPushButton(text);
    button->setObjectName(text);
    button->setCursor(Qt::PointingHandCursor);
    Buttons::styleFilled(button, color, 10, 16, 12, 16);
    return button;
}

}  // namespace

QrisstatistransaksiPage::QrisstatistransaksiPage(const QVariantMap& args, QWidget* parent)
    : Scaffold(QStringLiteral("QRIS STATIS"), Menu::DrawerAndPanel, parent),
      m_args(args),
      m_diskon(args.value(QStringLiteral("diskon")).toLongLong()),
      m_pajak(args.value(QStringLiteral("pajak")).toLongLong()),
      m_total(args.value(QStringLiteral("total")).toLongLong()),
      m_pembayaran(args.value(QStringLiteral("pembayaran")).toLongLong()),
      m_jenisPembayaran(args.value(QStringLiteral("jenis_pembayaran")).toLongLong()),
      m_lines(new PadLines(this)) {
    setObjectName(QStringLiteral("QrisstatistransaksiPage"));
    auto* background = new ReceiptBackground;
    auto* outer = new QVBoxLayout(background);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* scroll = new QScrollArea;
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setFocusPolicy(Qt::NoFocus);
    scroll->setStyleSheet(QStringLiteral(
        "QScrollArea, QScrollArea > QWidget > QWidget { background: transparent; }"));
    auto* inner = new QWidget;
    auto* column = new QVBoxLayout(inner);
    column->setContentsMargins(20, 14, 20, 20);
    column->setSpacing(12);

    m_image = new QrisImage;
    m_image->setObjectName(QStringLiteral("qrisImage"));
    connect(m_image, &QPushButton::clicked, this, [this] {
        const QString address = imageAddress();
        // Until the store record names a file, the address is empty and a tap does nothing.
        if (!address.isEmpty()) {
            Navigator::of(this)->push(
                Pages::create(QStringLiteral("PhotodetailPage"), {{"photo", address}}));
        }
    });
    column->addWidget(m_image);

    m_totalText = new QLabel(QStringLiteral("Total: ") + FormatRupiah().convertIDR(m_total));
    m_totalText->setObjectName(QStringLiteral("total"));
    m_totalText->setTextFormat(Qt::PlainText);
    m_totalText->setAlignment(Qt::AlignCenter);
    m_totalText->setStyleSheet(
        QStringLiteral("QLabel { background: white; border: 1px solid #e0e0e0;"
                       " border-radius: 10px; padding: 14px; font-size: 22px;"
                       " font-weight: bold; }"));
    column->addWidget(m_totalText);

    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(12);
    m_kembali = halfButton(QStringLiteral("Kembali"), Theme::grey());
    m_ok = halfButton(QStringLiteral("OK"), Theme::primary());
    buttons->addWidget(m_kembali, 1);
    buttons->addWidget(m_ok, 1);
    column->addLayout(buttons);
    column->addStretch();
    connect(m_kembali, &QPushButton::clicked, this,
            [this] { MetodePembayaran::backToKasir(this); });
    connect(m_ok, &QPushButton::clicked, this, &QrisstatistransaksiPage::submit);

    scroll->setWidget(inner);
    outer->addWidget(scroll);
    setContent(background);

    // An "OK" pressed before the store record or the lines arrived goes on
    // once both have.
    connect(m_lines, &PadLines::changed, this, [this] {
        // Only an OK that was held back is resumed; other changes to the lines do nothing here.
        if (m_waiting && Navigator::isStacked(this)) {
            submit();
        }
    });
    // getToko's task is not awaited: it runs on its own and reports through the members it sets.
    getToko();
    m_lines->getdetailKeranjang();
}

QString QrisstatistransaksiPage::imageAddress() const {
    if (!m_qrisStatis || m_qrisStatis->isEmpty()) {
        return {};
    }
    return Api::imageAddress(QStringLiteral("images/qrisstatis/"), {m_idToko, *m_qrisStatis});
}

QCoro::Task<void> QrisstatistransaksiPage::getToko() {
    QPointer<QrisstatistransaksiPage> self(this);
    auto reading = m_repository.getToko();
    const Result<TokoModel> toko = co_await std::move(reading);
    // The page may have been destroyed during the read, so self is checked before any member is
    // touched; nothing is done either when Navigator::isStacked is false.
    if (!self || !Navigator::isStacked(self)) {
        co_return;
    }
    if (!toko.ok()) {
        // Failed is a final state, so a waiting or later OK shows this failure instead of waiting
        // forever.
        self->m_toko = Toko::Failed;
        Snackbar::failure(self, QStringLiteral("Gagal Menampilkan Data"));
    } else {
        self->m_toko = Toko::Read;
        self->m_idToko = toko->id;
        self->m_qrisStatis = toko->qris_statis;
        self->showImage();
    }
    // An OK pressed before the record came is replayed whether the read failed or not; submit then
    // reports the failure or posts.
    if (self->m_waiting) {
        self->submit();
    }
}

void QrisstatistransaksiPage::showImage() {
    const QString address = imageAddress();
    if (address.isEmpty()) {
        return;
    }
    QPointer<QPushButton> image(m_image);
    QCoro::connect(ImageLoader::load(QUrl(address)), this, [image](const QImage& loaded) {
        if (image) {
            static_cast<QrisImage*>(image.data())->setImage(loaded);
        }
    });
}

void QrisstatistransaksiPage::submit() {
    // Cleared first: a call that still has to wait sets it again below, and every other outcome
    // uses up the pending press.
    m_waiting = false;
    if (m_posting) {
        return;
    }
    // A sale already made is never posted twice; OK only reopens its receipt.
    if (!m_saleId.isEmpty()) {
        openReceipt();
        return;
    }
    // If either read is unfinished, OK is remembered and replayed when getToko ends or the lines
    // change.
    if (m_toko == Toko::NotRead || m_lines->state() == PadLines::State::NotRead) {
        m_waiting = true;
        return;
    }
    if (m_toko == Toko::Failed || m_lines->state() == PadLines::State::Failed) {
        Snackbar::failure(this, QStringLiteral("Gagal Menampilkan Data"));
        return;
    }
    if (!m_lines->hasLines()) {
        Snackbar::failure(this, QStringLiteral("Keranjang Kosong"));
        return;
    }
    posting();
}

QCoro::Task<void> QrisstatistransaksiPage::posting() {
    QPointer<QrisstatistransaksiPage> self(this);
    // Set before the request suspends, so an OK pressed during it returns early in submit.
    m_posting = true;
    const LoadingHandle loading = Loading().loading(this);
    auto sending =
        m_repository.addTransaksikasirqris(m_lines->idKeranjang(), m_lines->subtotal(), m_diskon,
                                           m_pajak, m_total, m_pembayaran, m_jenisPembayaran);
    const Result<QString> sale = co_await std::move(sending);
    // The loading overlay closes before the page check, so it is taken down even when the page is
    // gone.
    loading.close();
    if (!self || !Navigator::isStacked(self)) {
        co_return;
    }
    // On failure m_posting is cleared and m_saleId stays empty, so a later OK posts again.
    self->m_posting = false;
    if (!sale.ok()) {
        Snackbar::failure(self, QStringLiteral("Transaksi Gagal, Periksa Koneksi Internet"));
        co_return;
    }
    // Stored before the receipt opens, so returning to this page and pressing OK opens the same
    // sale's receipt.
    self->m_saleId = *sale;
    self->openReceipt();
}

void QrisstatistransaksiPage::openReceipt() {
    if (Navigator* nav = Navigator::of(this)) {
        nav->push(Pages::create(QStringLiteral("struk"),
                                {{QStringLiteral("id_transaksi_kasir"), m_saleId}}));
    }
}
