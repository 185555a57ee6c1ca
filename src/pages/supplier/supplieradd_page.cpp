/*
 * Declares the add-supplier form: four text fields, with Phone using the number keyboard. Their
 * texts go to addSupplier in field order, and the form ends on "SupplierPage". A lookup is also
 * registered that searches suppliers by name and compares all four fields.
 */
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
              // texts is indexed by field position, so reordering the fields above changes which
              // value lands in which argument.
              return repository.addSupplier(texts[0], texts[1], texts[2], texts[3]);
          },
          QStringLiteral("SupplierPage"), parent) {
    setObjectName(QStringLiteral("SupplieraddPage"));
    setLookup(QStringLiteral("Supplier"),
              {QStringLiteral("nama"), QStringLiteral("alamat"), QStringLiteral("phone"),
               QStringLiteral("keterangan")},
              [](QStringList texts) {
        // The search narrows candidates by the typed name first, then the predicate below keeps
        // only exact matches.
        return RecordWrite::findRows<SupplierModel>(
            [nama = ListLookup::searchText(texts[0])](Repository& r, int page) {
                return r.getlistSuppliersearch(page, nama);
            },
            [texts](const ResultSupplierModel& row) {
                // A row counts as the same supplier only when name, address, phone and note all
                // pass sameText.
                return ListLookup::sameText(texts[0], row.nama) &&
                       ListLookup::sameText(texts[1], row.alamat) &&
                       ListLookup::sameText(texts[2], row.phone) &&
                       ListLookup::sameText(texts[3], row.keterangan);
            },
            texts[0]);
    });
}
