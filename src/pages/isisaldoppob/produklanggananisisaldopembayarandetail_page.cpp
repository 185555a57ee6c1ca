/*
 * Builds a fixed column of badges for one gateway bill and fills it from an empty model. It fills
 * it again from the bill-detail answer. A separate company request supplies only the address of
 * the payment instructions. apply chooses how payment is offered: GOPAY and QRIS show the code as
 * a picture, SHOPEE PAY shows a link label, and any other channel shows the code as text.
 * payTapped, reached from the code badge or the picture, opens the link on mobile for SHOPEE PAY
 * and otherwise copies the code. The two requests may answer in either order; each sets only its
 * own flag.
 */
#include "pages/isisaldoppob/produklanggananisisaldopembayarandetail_page.h"
#include "models/company_model.h"
#include "models/pembayaranlanggananmidtrans_model.h"

#include <QPushButton>
#include <QVBoxLayout>

#include "pages/isisaldoppob/topup_badges.h"
#include "pages/isisaldoppob/topup_money.h"
#include "platform/platform_detail.h"
#include "widgets/painted_look.h"
#include "widgets/snackbar.h"

namespace {

// Names are compared exactly and case-sensitively. For these channels apply loads the payment code
// as a picture address.
bool isQr(const QString& nama) {
    return nama == QLatin1String("GOPAY") || nama == QLatin1String("QRIS");
}

bool isLink(const QString& nama) {
    return nama == QLatin1String("SHOPEE PAY");
}

}  // namespace

ProduklanggananisisaldopembayarandetaiPage::ProduklanggananisisaldopembayarandetaiPage(
    const QString& orderId, QWidget* parent)
    : Scaffold(QStringLiteral("Detail Transaksi"), Menu::DrawerAndPanel, parent),
      m_orderId(orderId) {
    setObjectName(QStringLiteral("ProduklanggananisisaldopembayarandetaiPage"));
    using namespace TopupBadges;
    m_column = new BadgeColumn;
    // Kept in members because apply sets them directly. The object names also let badge() find
    // them.
    m_tanggal = m_column->addBadge(QStringLiteral("tanggal"), neutral());
    m_nama = m_column->addBadge(QStringLiteral("nama_pembayaran"), neutral());
    m_produk = m_column->addBadge(QStringLiteral("produk"), neutral());
    m_jumlah = m_column->addBadge(QStringLiteral("jumlah"), neutral());
    // Starts with the colour statusColor gives for an empty status; apply recolours it from each
    // answer.
    m_status = m_column->addBadge(QStringLiteral("status"), statusColor(QString()));
    m_kode = m_column->addBadge(QStringLiteral("kode"), acting(), true, true);
    connect(m_kode, &Badge::clicked, this, &ProduklanggananisisaldopembayarandetaiPage::payTapped);
    m_qr = new WebPicture(200);
    m_qr->setObjectName(QStringLiteral("qr"));
    m_qr->setAccessibleName(QStringLiteral("QR Pembayaran"));
    m_qr->hide();
    // Clicks on the picture share payTapped with the code badge, so a QR bill's code can be copied
    // from the picture.
    connect(m_qr, &WebPicture::clicked, this,
            &ProduklanggananisisaldopembayarandetaiPage::payTapped);
    m_column->column()->addWidget(m_qr);
    m_kunci = m_column->addBadge(QStringLiteral("kunci"), acting(), true, true);
    m_kunci->hide();
    // Copies the stored key, not the badge text, which carries the "KUNCI BAYAR: " prefix.
    connect(m_kunci, &Badge::clicked, this,
            [this] { copy(this, m_kunciPembayaran, QStringLiteral("Kunci Bayar Dicopy !")); });
    // The order nama, alamat, phone, email must match the label and value arrays in apply, which
    // index m_contacts 0 to 3.
    for (const char* name : {"nama", "alamat", "phone", "email"}) {
        Badge* b = m_column->addBadge(QLatin1String(name), neutral());
        b->hide();
        m_contacts.append(b);
    }
    m_column->column()->addSpacing(10 - 14);
    m_instructions = new QPushButton(QStringLiteral("Cara Pembayaran ?"));
    m_instructions->setObjectName(QStringLiteral("caraPembayaran"));
    m_instructions->setFlat(true);
    m_instructions->setCursor(Qt::PointingHandCursor);
    PaintedLook::FlatLook look;
    look.text = acting();
    look.textPixelSize = 15;
    look.weight = QFont::Medium;
    look.padding = QSize(6, 6);
    PaintedLook::flat(m_instructions, look);
    PaintedLook::underlineOnFocus(m_instructions);
    // The address is read at click time, so a click before the company answer passes an empty
    // address.
    connect(m_instructions, &QPushButton::clicked, this,
            [this] { openWebAddress(m_caraPembayaran); });
    m_column->column()->addWidget(m_instructions, 0, Qt::AlignHCenter);
    m_column->column()->addStretch();
    // Run on an empty model so every badge has text and visibility before any answer. With no
    // channel name, the code badge shows and the picture, key and contacts stay hidden.
    apply(PembayaranlanggananmidtransModel());
    setContent(m_column);

    QCoro::connect(m_repository.pembayaranlangganandetailMidtrans(m_orderId), this,
                   [this](const Result<PembayaranlanggananmidtransModel>& result) {
                       // Set on any answer. A failed one leaves the empty-model view in place.
                       m_detailAnswered = true;
                       if (result.ok()) {
                           apply(*result);
                       }
                   });
    QCoro::connect(m_repository.getlistCompany(), this, [this](const Result<CompanyModel>& result) {
        m_companyAnswered = true;
        if (result.ok()) {
            m_caraPembayaran = result->cara_pembayaran;
        }
    });
}

Badge* ProduklanggananisisaldopembayarandetaiPage::badge(const QString& name) const {
    // Qt's findChild searches descendants by object name and returns nullptr when none matches.
    return m_column->findChild<Badge*>(name);
}

void ProduklanggananisisaldopembayarandetaiPage::apply(
    const PembayaranlanggananmidtransModel& bill) {
    // Kept for payTapped and the key badge, which act on the raw values, not the labelled badge
    // text.
    m_kodePembayaran = bill.kode_pembayaran;
    m_namaPembayaran = bill.nama_pembayaran;
    m_kunciPembayaran = bill.kunci_pembayaran;
    m_tanggal->setText(bill.tanggal);
    m_nama->setText(bill.nama_pembayaran);
    m_produk->setText(QStringLiteral("PRODUK: ") + bill.nama_produk);
    // An empty amount leaves just the label instead of formatting an empty value.
    m_jumlah->setText(QStringLiteral("JUMLAH: ") +
                      (bill.tagihan.isEmpty() ? QString() : TopupMoney::rupiah(bill.tagihan)));
    m_status->setText(QStringLiteral("STATUS TRANSAKSI: ") + bill.status_transaksi);
    m_status->setColor(TopupBadges::statusColor(bill.status_transaksi));

    // Exactly one of the picture and the code badge is visible for any bill.
    const bool qr = isQr(bill.nama_pembayaran);
    m_qr->setVisible(qr);
    m_kode->setVisible(!qr);
    if (qr) {
        m_qr->setAddress(bill.kode_pembayaran);
    } else if (isLink(bill.nama_pembayaran)) {
        m_kode->setText(QStringLiteral("KODE BAYAR: Shopee Pay Link"));
    } else {
        m_kode->setText(QStringLiteral("KODE BAYAR: ") + bill.kode_pembayaran);
    }
    // An empty key or the literal text "null" hides the badge; its text is still updated either
    // way.
    const bool keySet =
        !bill.kunci_pembayaran.isEmpty() && bill.kunci_pembayaran != QLatin1String("null");
    m_kunci->setVisible(keySet);
    m_kunci->setText(QStringLiteral("KUNCI BAYAR: ") + bill.kunci_pembayaran);
    const QString labels[] = {QStringLiteral("Nama: "), QStringLiteral("Alamat: "),
                              QStringLiteral("Phone: "), QStringLiteral("Email: ")};
    const QString values[] = {bill.nama, bill.alamat, bill.phone, bill.email};
    // Each contact badge shows only when its value is non-empty, so an empty phone hides the Phone
    // badge.
    for (int i = 0; i < 4; ++i) {
        m_contacts[i]->setVisible(!values[i].isEmpty());
        m_contacts[i]->setText(labels[i] + values[i]);
    }
}

void ProduklanggananisisaldopembayarandetaiPage::payTapped() {
    // A link bill never copies its code: phones open it, and other platforms get only the message.
    if (isLink(m_namaPembayaran)) {
        if (PlatformDetails::instance().isMobile()) {
            TopupBadges::openWebAddress(m_kodePembayaran);
        } else {
            Snackbar::failure(this,
                              QStringLiteral("Pembayaran Shopee Harus Dibuka dengan Handphone !"));
        }
        return;
    }
    TopupBadges::copy(this, m_kodePembayaran, QStringLiteral("Kode Bayar Dicopy !"));
}
