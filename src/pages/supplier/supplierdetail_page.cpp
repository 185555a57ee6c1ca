/*
 * Shows one supplier read-only. The constructor starts an asynchronous fetch, and a successful
 * result fills the four labels given to RecordDetailPage, in that order.
 */
#include "pages/supplier/supplierdetail_page.h"
#include "models/supplierdetail_model.h"

#include <QPointer>

SupplierdetailPage::SupplierdetailPage(QString idSupplier, QWidget* parent)
    : RecordDetailPage(QStringLiteral("Supplier"),
                       {QStringLiteral("Nama"), QStringLiteral("Alamat"), QStringLiteral("Phone"),
                        QStringLiteral("Keterangan")},
                       parent),
      m_idSupplier(std::move(idSupplier)) {
    setObjectName(QStringLiteral("SupplierdetailPage"));
    getSupplier();
}

QCoro::Task<void> SupplierdetailPage::getSupplier() {
    // The page may be closed while the request is in flight. The QPointer is then null and the
    // result is dropped, as a failed result is too.
    QPointer<SupplierdetailPage> self(this);
    auto loading = m_repository.getdetailSupplier(m_idSupplier);
    const Result<SupplierdetailModel> supplier = co_await std::move(loading);
    if (!self || !supplier.ok()) {
        co_return;
    }
    self->showRecord({supplier->nama, supplier->alamat, supplier->phone, supplier->keterangan});
}
