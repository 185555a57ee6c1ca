#include "pages/supplier/supplieradd_page.h"

namespace {
using K = RecordFormBody::Keyboard;
}

SupplieraddPage::SupplieraddPage(QWidget* parent)
    : RecordFormPage(
          QStringLiteral("Tambah Supplier"), Menu::None,
          {{QStringLiteral("Nama")},
           {QStringLiteral("Alamat")},
           {QStringLiteral("Phone"), K::Number},
           {QStringLiteral("Keterangan")}},
          [](Repository& repository, QStringList texts) {
              return repository.addSupplier(texts[0], texts[1], texts[2], texts[3]);
          },
          QStringLiteral("SupplierPage"), parent) {
    setObjectName(QStringLiteral("SupplieraddPage"));
}
