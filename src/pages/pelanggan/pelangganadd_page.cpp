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
              return repository.addPelanggan(texts[0], texts[1], texts[2]);
          },
          QStringLiteral("PelangganPage"), parent) {
    setObjectName(QStringLiteral("PelangganaddPage"));
    setLookup(QStringLiteral("Pelanggan"), [](QStringList texts) {
        return RecordWrite::findRows<PelangganModel>(
            [nama = texts[0]](Repository& r) { return r.getlistPelanggansearch(1, nama); },
            [texts](const ResultPelangganModel& row) {
                return row.nama == texts[0] && row.alamat == texts[1] && row.phone == texts[2];
            });
    });
}
