/*
 * Builds the customer edit form: the save call posts the three fields with the customer's id, and
 * the constructor starts reading the stored customer so its name, address and phone fill the form
 * when the reply comes.
 */
#include "pages/pelanggan/pelangganedit_page.h"
#include "models/pelangganedit_model.h"

#include <QPointer>

namespace {
using K = RecordFormBody::Keyboard;
}

// The base is built before m_idPelanggan, so the save lambda copies idPelanggan before the member
// initialiser moves it away.
PelangganeditPage::PelangganeditPage(QString idPelanggan, QWidget* parent)
    : RecordFormPage(
          QStringLiteral("Edit Pelanggan"), Menu::DrawerOnly,
          {{QStringLiteral("Nama Pelanggan")},
           {QStringLiteral("Alamat")},
           {QStringLiteral("Phone"), K::Number}},
          [idPelanggan](Repository& repository, QStringList texts) {
              return repository.updatePelanggan(idPelanggan, texts[0], texts[1], texts[2]);
          },
          QStringLiteral("PelangganPage"), parent),
      m_idPelanggan(std::move(idPelanggan)) {
    setObjectName(QStringLiteral("PelangganeditPage"));
    getPelanggan();
}

QCoro::Task<void> PelangganeditPage::getPelanggan() {
    // The read is awaited and the page can close meanwhile; the guard checks it still exists
    // before filling.
    QPointer<PelangganeditPage> self(this);
    auto loading = m_repository.editPelanggan(m_idPelanggan);
    const Result<PelangganeditModel> pelanggan = co_await std::move(loading);
    if (!self || !pelanggan.ok()) {
        co_return;
    }
    // The values follow the field order: name, address, phone.
    self->fill({pelanggan->nama, pelanggan->alamat, pelanggan->phone});
}
