/*
 * Edits one supplier: the constructor starts a fetch whose result fills the form in field order,
 * and saving sends the four texts with the captured id to updateSupplier.
 */
#include "pages/supplier/supplieredit_page.h"
#include "models/supplieredit_model.h"

#include <QPointer>

namespace {
using K = RecordFormBody::Keyboard;
}

SuppliereditPage::SuppliereditPage(QString idSupplier, QWidget* parent)
    : RecordFormPage(
          QStringLiteral("Edit Supplier"), Menu::DrawerOnly,
          {{QStringLiteral("Nama")},
           {QStringLiteral("Alamat")},
           {QStringLiteral("Phone"), K::Number},
           {QStringLiteral("Keterangan")}},
          [idSupplier](Repository& repository, QStringList texts) {
              return repository.updateSupplier(idSupplier, texts[0], texts[1], texts[2], texts[3]);
          },
          QStringLiteral("SupplierPage"), parent),
      m_idSupplier(std::move(idSupplier)) {
    setObjectName(QStringLiteral("SuppliereditPage"));
    getSupplier();
}

QCoro::Task<void> SuppliereditPage::getSupplier() {
    QPointer<SuppliereditPage> self(this);
    auto loading = m_repository.editSupplier(m_idSupplier);
    const Result<SuppliereditModel> supplier = co_await std::move(loading);
    // A closed page or a failed fetch leaves the form as it was.
    if (!self || !supplier.ok()) {
        co_return;
    }
    self->fill({supplier->nama, supplier->alamat, supplier->phone, supplier->keterangan});
}
