#include "pages/supplier/supplieradd_page.h"

#include "models/supplier_model.h"
#include "pages/record_write.h"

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
    setLookup(QStringLiteral("Supplier"), [](QStringList texts) {
        return RecordWrite::findRows<SupplierModel>(
            [nama = texts[0]](Repository& r) { return r.getlistSuppliersearch(1, nama); },
            [texts](const ResultSupplierModel& row) {
                return row.nama == texts[0] && row.alamat == texts[1] && row.phone == texts[2] &&
                       row.keterangan == texts[3];
            });
    });
}
