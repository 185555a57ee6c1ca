/*
 * Shows one customer read only: the constructor starts reading the customer by id, and when the
 * reply comes its name, address and phone fill the three labels in that order.
 */
#include "pages/pelanggan/pelanggandetail_page.h"
#include "models/pelanggandetail_model.h"

#include <QPointer>

PelanggandetailPage::PelanggandetailPage(QString idPelanggan, QWidget* parent)
    : RecordDetailPage(
          QStringLiteral("Pelanggan"),
          {QStringLiteral("Nama Pelanggan"), QStringLiteral("Alamat"), QStringLiteral("Phone")},
          parent),
      m_idPelanggan(std::move(idPelanggan)) {
    setObjectName(QStringLiteral("PelanggandetailPage"));
    getPelanggan();
}

QCoro::Task<void> PelanggandetailPage::getPelanggan() {
    // The read is awaited, and the page can be closed meanwhile; the guard tells whether it still
    // exists.
    QPointer<PelanggandetailPage> self(this);
    auto loading = m_repository.detailPelanggan(m_idPelanggan);
    const Result<PelanggandetailModel> pelanggan = co_await std::move(loading);
    // A page that is gone, or a failed read, leaves the labels as they were.
    if (!self || !pelanggan.ok()) {
        co_return;
    }
    self->showRecord({pelanggan->nama, pelanggan->alamat, pelanggan->phone});
}
