/*
 * Builds the new-customer form out of three fields and a save call that posts them to the
 * repository, ending on the customer list. setLookup adds a way to tell whether a customer was
 * stored: it searches the customers by the typed name and looks for a row whose name, address and
 * phone all match the typed texts.
 */
#include "pages/pelanggan/pelangganadd_page.h"

#include "models/pelanggan_model.h"
#include "pages/record_write.h"

namespace {
using K = RecordFormBody::Keyboard;
}

PelangganaddPage::PelangganaddPage(QWidget* parent)
    : RecordFormPage(
          QStringLiteral("Tambah Pelanggan"), Menu::None,
          {{QStringLiteral("Nama Pelanggan")},
           {QStringLiteral("Alamat")},
           {QStringLiteral("Phone"), K::Number}},
          [](Repository& repository, QStringList texts) {
              // The texts come in the order of the fields above: 0 the name, 1 the address, 2 the
              // phone.
              return repository.addPelanggan(texts[0], texts[1], texts[2]);
          },
          QStringLiteral("PelangganPage"), parent) {
    setObjectName(QStringLiteral("PelangganaddPage"));
    setLookup(QStringLiteral("Pelanggan"),
              {QStringLiteral("nama"), QStringLiteral("alamat"), QStringLiteral("phone")},
              [](QStringList texts) {
        // The search keyword is made from the typed name alone; the row test then checks all three
        // fields with sameText.
        return RecordWrite::findRows<PelangganModel>(
            [nama = ListLookup::searchText(texts[0])](Repository& r, int page) {
                return r.getlistPelanggansearch(page, nama);
            },
            [texts](const ResultPelangganModel& row) {
                return ListLookup::sameText(texts[0], row.nama) &&
                       ListLookup::sameText(texts[1], row.alamat) &&
                       ListLookup::sameText(texts[2], row.phone);
            },
            texts[0]);
    });
}
