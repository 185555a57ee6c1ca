#include "pages/pelanggan/pelangganadd_page.h"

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
}
