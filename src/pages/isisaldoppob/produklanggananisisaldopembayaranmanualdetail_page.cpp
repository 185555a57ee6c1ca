/*
 * Shows one manual top-up: badges for its fields, the uploaded proof picture and the transfer
 * reference. The store id comes from the cached session once, at construction, and together with
 * the proof file name it builds the picture address. apply first runs on an empty model, so every
 * badge has text before the answer, and runs again when the detail request succeeds. Badges are
 * reached by object name through badge(), not through members.
 */
#include "pages/isisaldoppob/produklanggananisisaldopembayaranmanualdetail_page.h"

#include <QVBoxLayout>

#include "apiservice/api.h"
#include "apiservice/session_store.h"
#include "models/pembayaranlanggananmanual_model.h"
#include "pages/isisaldoppob/topup_badges.h"
#include "pages/isisaldoppob/topup_money.h"
#include "widgets/navigator.h"
#include "widgets/page_registry.h"

ProduklanggananisisaldopembayaranmanualdetailPage::
    ProduklanggananisisaldopembayaranmanualdetailPage(const QString& orderId, QWidget* parent)
    : Scaffold(QStringLiteral("Detail Transaksi"), Menu::DrawerAndPanel, parent),
      m_orderId(orderId),
      m_idToko(SessionStore::instance().cachedValue(Keys::idToko).value_or(QString())) {
    setObjectName(QStringLiteral("ProduklanggananisisaldopembayaranmanualdetailPage"));
    using namespace TopupBadges;
    m_column = new BadgeColumn;
    m_column->addBadge(QStringLiteral("tanggal"), neutral());
    m_column->addBadge(QStringLiteral("nama_pembayaran"), neutral());
    m_column->addBadge(QStringLiteral("produk"), neutral());
    m_column->addBadge(QStringLiteral("jumlah"), neutral());
    m_column->addBadge(QStringLiteral("status"), statusColor(QString()));
    m_proof = new WebPicture(200);
    m_proof->setObjectName(QStringLiteral("proof"));
    m_proof->setAccessibleName(QStringLiteral("Bukti Pembayaran"));
    // Opens the full-size photo at the same address the small picture loads.
    connect(m_proof, &WebPicture::clicked, this, [this] {
        if (m_bukti.isEmpty()) {
            return;  // no picture to show
        }
        Navigator::of(this)->push(
            Pages::create(QStringLiteral("PhotodetailPage"), {{"photo", proofAddress()}}));
    });
    m_column->column()->addWidget(m_proof);
    m_column->addBadge(QStringLiteral("berita_transfer"), neutral());
    m_column->column()->addStretch();
    apply(PembayaranlanggananmanualModel());
    setContent(m_column);

    // m_answered turns true on any answer. A failed one keeps the empty-model view.
    QCoro::connect(m_repository.pembayaranlangganandetailManual(m_orderId), this,
                   [this](const Result<PembayaranlanggananmanualModel>& result) {
                       m_answered = true;
                       if (result.ok()) {
                           apply(*result);
                       }
                   });
}

Badge* ProduklanggananisisaldopembayaranmanualdetailPage::badge(const QString& name) const {
    return m_column->findChild<Badge*>(name);
}

QString ProduklanggananisisaldopembayaranmanualdetailPage::proofAddress() const {
    // The address joins the fixed folder with the store id and the proof file name as its parts.
    return Api::imageAddress(QStringLiteral("images/pembayaranmanual/"), {m_idToko, m_bukti});
}

void ProduklanggananisisaldopembayaranmanualdetailPage::apply(
    const PembayaranlanggananmanualModel& topup) {
    // Each name here must match one added in the constructor, since badge() gives nullptr for an
    // unknown name.
    badge(QStringLiteral("tanggal"))->setText(topup.tanggal);
    badge(QStringLiteral("nama_pembayaran"))->setText(topup.nama_pembayaran);
    badge(QStringLiteral("produk"))->setText(QStringLiteral("PRODUK: ") + topup.nama_produk);
    badge(QStringLiteral("jumlah"))
        ->setText(QStringLiteral("JUMLAH: ") +
                  (topup.tagihan.isEmpty() ? QString() : TopupMoney::rupiah(topup.tagihan)));
    Badge* status = badge(QStringLiteral("status"));
    status->setText(QStringLiteral("STATUS TRANSAKSI: ") + topup.status_transaksi);
    status->setColor(TopupBadges::statusColor(topup.status_transaksi));
    badge(QStringLiteral("berita_transfer"))
        ->setText(QStringLiteral("Berita Transfer: ") + topup.berita_transfer);
    // Kept for the click handler and proofAddress. An empty name both clears the picture and stops
    // the photo screen opening.
    m_bukti = topup.bukti_pembayaran;
    // No request while there is no picture.
    m_proof->setAddress(m_bukti.isEmpty() ? QString() : proofAddress());
}
