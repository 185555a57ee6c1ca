/*
 * Shows the shop's static QRIS picture with the cart total, and posts the sale as a fully paid
 * QRIS payment when OK is pressed. The constructor starts two reads: the store record (getToko)
 * and the cart lines (PadLines). submit needs both; if one is still unread it sets m_waiting, and
 * whichever answer arrives next calls submit again. posting builds one SaleOutcome::Posted from
 * the lines read and keeps it in m_posted across repeats. It then hands it to SaleOutcome::sell,
 * whose step chooses between the receipt, the sales list, a repeat question or an error. m_posting
 * and the disabled OK button keep a second post from starting while one is open.
 */
#include "pages/kasir/qrisstatistransaksi_page.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QUrl>
#include <QVBoxLayout>

#include "apiservice/api.h"
#include "models/format_rupiah.h"
#include "models/toko_model.h"
#include "pages/kasir/keranjang/metode_pembayaran.h"
#include "pages/kasir/pad_lines.h"
#include "pages/kasir/sale_receipt.h"
#include "pages/repeat_confirmation.h"
#include "widgets/buttons.h"
#include "widgets/image_loader.h"
#include "widgets/loading_page.h"
#include "widgets/navigator.h"
#include "widgets/page_registry.h"
#include "widgets/painted_look.h"
#include "widgets/receipt_background.h"
#include "widgets/snackbar.h"
#include "widgets/theme.h"

namespace {

// The QRIS picture, fitted into its box; a tap opens it full screen.
class QrisImage : public QPushButton {
public:
    // The fixed 500-pixel height gives the layout a box to fit the picture into; the cursor and
    // accessible name mark it as something to tap.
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
            // The picture is scaled inside the button keeping its aspect ratio and centred. For
            // example, a 1000x1000 image in a 400x500 box is drawn 400x400, starting 50 pixels
            // down.
            const QSizeF fitted =
                QSizeF(m_image.size()).scaled(QSizeF(size()), Qt::KeepAspectRatio);
            p.drawImage(QRectF((width() - fitted.width()) / 2, (height() - fitted.height()) / 2,
                               fitted.width(), fitted.height()),
                        m_image);
        }
        // The focus ring is drawn by hand because this paintEvent replaces the button's own
        // painting entirely.
        if (hasFocus()) {
            p.setPen(QPen(Theme::focusRing(), 2));
            p.drawRect(QRectF(rect()).adjusted(1, 1, -1, -1));
        }
    }

private:
    QImage m_image;
};

const QString kGagal = QStringLiteral("Transaksi Gagal, Periksa Koneksi Internet");

// Each button's object name is its own text, so "Kembali" and "OK" can be found by name.
QPushButton* halfButton(const QString& text, const QColor& color) {
    auto* button = new QPushButton(text);
    button->setObjectName(text);
    button->setCursor(Qt::PointingHandCursor);
    Buttons::styleFilled(button, color, 10, 16, 12, 16);
    return button;
}

}  // namespace

// The cart's total and payment kind are read as whole numbers. The discount and tax rule is kept
// so the total can be worked out again from the lines once they are read.
QrisstatistransaksiPage::QrisstatistransaksiPage(const QVariantMap& args, QWidget* parent)
    : Scaffold(QStringLiteral("QRIS STATIS"), Menu::DrawerAndPanel, parent),
      m_args(args),
      m_rule(SaleRule::fromArgs(args)),
      m_total(args.value(QStringLiteral("total")).toLongLong()),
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
    auto* inner = new QWidget;
    auto* column = new QVBoxLayout(inner);
    column->setContentsMargins(20, 14, 20, 20);
    column->setSpacing(12);

    m_image = new QrisImage;
    m_image->setObjectName(QStringLiteral("qrisImage"));
    connect(m_image, &QPushButton::clicked, this, [this] {
        const QString address = imageAddress();
        if (!address.isEmpty()) {
            Navigator::of(this)->push(
                Pages::create(QStringLiteral("PhotodetailPage"), {{"photo", address}}));
        }
    });
    column->addWidget(m_image);

    auto* total = new RoundedLabel(10);
    total->setRounding({10, QColor(0xE0, 0xE0, 0xE0), {}});
    m_totalText = total;
    m_totalText->setObjectName(QStringLiteral("total"));
    m_totalText->setTextFormat(Qt::PlainText);
    m_totalText->setAlignment(Qt::AlignCenter);
    PaintedLook::background(m_totalText, Qt::white);
    QFont totalFont = m_totalText->font();
    totalFont.setPixelSize(22);
    totalFont.setBold(true);
    m_totalText->setFont(totalFont);
    PaintedLook::padding(m_totalText, QMargins(15, 15, 15, 15));  // 14 of room and the line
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
    PaintedLook::clear(scroll);
    PaintedLook::clearBars(scroll);
    outer->addWidget(scroll);
    setContent(background);

    showTotal();
    // An "OK" pressed before the store record or the lines arrived goes on
    // once both have.
    connect(m_lines, &PadLines::changed, this, [this] {
        showTotal();
        // A pending submit resumes only while this page is still on the navigator stack, so lines
        // arriving after the cashier left post nothing.
        if (m_waiting && Navigator::isStacked(this)) {
            submit();
        }
    });
    getToko();
    m_lines->getdetailKeranjang();
}

// There are no totals until the lines are read, and SaleTotals::of may also give none; submit and
// posting both treat that as a failed read.
std::optional<SaleTotals> QrisstatistransaksiPage::lineTotals() const {
    if (m_lines->state() != PadLines::State::Read) {
        return std::nullopt;
    }
    return SaleTotals::of(m_lines->subtotal(), m_rule);
}

// Once a Posted exists its own total is shown and resent, so lines read later cannot change a sale
// whose outcome is still open. Before the lines arrive, the cart's total from args is shown.
qint64 QrisstatistransaksiPage::total() const {
    if (m_posted) {
        return m_posted->totals.total;
    }
    const std::optional<SaleTotals> t = lineTotals();
    return t ? t->total : m_total;
}

void QrisstatistransaksiPage::showTotal() {
    m_totalText->setText(QStringLiteral("Total: ") + FormatRupiah().convertIDR(total()));
}

// Empty both while the store record is unread and when it names no QRIS file; either way a tap on
// the picture does nothing.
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
    // A page that was destroyed or left the stack ignores the answer entirely, including any
    // submit left waiting.
    if (!self || !Navigator::isStacked(self)) {
        co_return;
    }
    if (!toko.ok()) {
        self->m_toko = Toko::Failed;
        Snackbar::failure(self, QStringLiteral("Gagal Menampilkan Data"));
    } else {
        self->m_toko = Toko::Read;
        self->m_idToko = toko->id;
        self->m_qrisStatis = toko->qris_statis;
        self->showImage();
    }
    // A failed read still resumes a waiting submit, which then reports the failure instead of
    // waiting on.
    if (self->m_waiting) {
        self->submit();
    }
}

void QrisstatistransaksiPage::showImage() {
    const QString address = imageAddress();
    if (address.isEmpty()) {
        return;
    }
    // The button is held by QPointer because the picture may arrive after the button is gone.
    QPointer<QPushButton> image(m_image);
    QCoro::connect(ImageLoader::load(QUrl(address)), this, [image](const QImage& loaded) {
        if (image) {
            static_cast<QrisImage*>(image.data())->setImage(loaded);
        }
    });
}

void QrisstatistransaksiPage::submit() {
    // m_waiting is cleared first so that each arrival resumes a waiting submit at most once; it is
    // set again below if something is still missing.
    m_waiting = false;
    if (m_posting) {
        return;
    }
    // The lines are needed only while nothing has been posted. A repeat of an open m_posted does
    // not wait for them, but it does still wait for the store record.
    if (m_toko == Toko::NotRead || (!m_posted && m_lines->state() == PadLines::State::NotRead)) {
        m_waiting = true;
        return;
    }
    if (m_toko == Toko::Failed) {
        Snackbar::failure(this, QStringLiteral("Gagal Menampilkan Data"));
        return;
    }
    // The cart checks run only for a fresh post; a repeat of m_posted passed them when it was
    // built.
    if (!m_posted) {
        if (m_lines->state() == PadLines::State::Failed) {
            Snackbar::failure(this, QStringLiteral("Gagal Menampilkan Data"));
            return;
        }
        if (!m_lines->hasLines()) {
            Snackbar::failure(this, QStringLiteral("Keranjang Kosong"));
            return;
        }
        const std::optional<SaleTotals> totals = lineTotals();
        if (!totals) {
            Snackbar::failure(this, QStringLiteral("Gagal Menampilkan Data"));
            return;
        }
        // The lines may have changed since the cart checked its total.
        if (totals->total < 1) {
            Snackbar::failure(this, QStringLiteral("Pembayaran QRIS Minimal Rp 1/transaksi"));
            return;
        }
        if (totals->total > MetodePembayaran::kQrisMaksimal) {
            Snackbar::failure(this,
                              QStringLiteral("Pembayaran QRIS Maksimal Rp 10.000.000/transaksi"));
            return;
        }
    }
    posting();
}

// Ends a post that did not make the sale. It clears m_posting and enables OK again so the cashier
// can retry, then shows the message.
void QrisstatistransaksiPage::stopPosting(LoadingHandle loading, const QString& message) {
    m_posting = false;
    loading.close();
    m_ok->setEnabled(true);
    Snackbar::failure(this, message);
}

QCoro::Task<void> QrisstatistransaksiPage::posting(bool confirmed) {
    QPointer<QrisstatistransaksiPage> self(this);
    // The flag is set and OK disabled before the first await, so a second press or a resumed
    // submit returns early until the outcome is known.
    m_posting = true;
    m_ok->setEnabled(false);
    const LoadingHandle loading = Loading().loading(this);
    // A Posted is built only once. A repeat after Ask or Unknown resends the very same lines,
    // sums, cart id and time.
    if (!m_posted) {
        const std::optional<SaleTotals> totals = lineTotals();
        if (!totals) {
            stopPosting(loading, QStringLiteral("Gagal Menampilkan Data"));
            co_return;
        }
        // QRIS is paid in full: the payment is the total, no change.
        m_posted = SaleOutcome::Posted{m_lines->lines(),
                                       *totals,
                                       totals->total,
                                       0,
                                       m_jenisPembayaran,
                                       QStringLiteral("qris"),
                                       m_lines->idKeranjang(),
                                       QDateTime::currentDateTime(),
                                       std::nullopt};
    }
    const SaleOutcome::Posted posted = *m_posted;
    // sell calls this each time it sends; the call checks the page again and returns notPosted if
    // the page is gone. The total is sent both as the total and as the amount paid.
    auto selling = SaleOutcome::sell(posted, confirmed, [self, posted]() {
        if (!self || !Navigator::isStacked(self)) {
            return SaleOutcome::notPosted();
        }
        const SaleTotals& t = posted.totals;
        return self->m_repository.addTransaksikasirqris(posted.idKeranjang, t.subtotal, t.diskon,
                                                        t.pajak, t.total, t.total,
                                                        posted.jenisPembayaran);
    }, m_lines);
    const SaleOutcome::Sold sold = co_await std::move(selling);
    // The page has left, so only the loading dialog is closed; no state is changed and nothing
    // opens.
    if (!self || !Navigator::isStacked(self)) {
        loading.close();
        co_return;
    }
    using Step = SaleOutcome::Sold::Step;
    switch (sold.step) {
        // Named: the sale is made and identified. m_posted is not cleared, so total() keeps
        // showing what was posted while the receipt opens.
        case Step::Named:
            m_posting = false;
            loading.close();
            m_saleId = sold.saleId;
            SaleReceipt::open(self, m_saleId);
            co_return;
        case Step::Unnamed:
            // Recorded, but not to be named beyond doubt: the sales list.
            m_posting = false;
            loading.close();
            SaleReceipt::openSales(self);
            co_return;
        // Ask: the outcome is still open, so the cashier is asked. Answering again calls
        // posting(true) with the same m_posted, unless a post is already running by then.
        case Step::Ask:
            m_posting = false;
            loading.close();
            m_ok->setEnabled(true);
            RepeatConfirmation::ask(self, SaleOutcome::record(posted), SaleOutcome::kWhere,
                                    [self] {
                                        if (self && !self->m_posting) {
                                            self->posting(true);
                                        }
                                    });
            co_return;
        // Unknown: m_posted is kept, so the next OK resends the same sale for SaleOutcome to judge
        // instead of building a new one.
        case Step::Unknown:
            stopPosting(loading, SaleOutcome::unknownText(posted));
            co_return;
        case Step::Unsent:
            // Nothing reached the server: tried again as it stands.
            m_posted.reset();
            stopPosting(loading, kGagal);
            co_return;
        case Step::NotSold:
            break;
    }
    // Not recorded: a repeat is safe, and left to the cashier's "OK"; the total
    // shown follows the lines as the look read them.
    m_posted.reset();
    // Refreshed because, with m_posted cleared, total() again follows the lines read, which may
    // differ from the total that was posted.
    showTotal();
    stopPosting(loading, kGagal);
}
