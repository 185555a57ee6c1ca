/*
 * Lists the operator's bank accounts. For a tapped account it asks the backend whether another
 * manual top-up may start, then opens the verification screen with the amount and the account's
 * bank, number and holder. The account row is copied before the request, so the values passed on
 * do not depend on the list after the await.
 */
#include "pages/isisaldoppob/produklanggananisisaldopembayaranmanual_page.h"
#include "models/akunbank_model.h"

#include <QPointer>

#include "widgets/navigator.h"
#include "widgets/page_registry.h"
#include "widgets/row_card_list.h"
#include "widgets/snackbar.h"

ProduklanggananisisaldopembayaranmanualPage::ProduklanggananisisaldopembayaranmanualPage(
    const QString& tagihan, QWidget* parent)
    : Scaffold(QStringLiteral("Pembayaran"), Menu::DrawerAndPanel, parent), m_tagihan(tagihan) {
    setObjectName(QStringLiteral("ProduklanggananisisaldopembayaranmanualPage"));
    m_rows = new PagedRowsModel<AkunbankModel>([](const AkunbankModel& account) {
        RowCard card;
        card.lines = {{account.nama_bank, RowCard::Style::Title, 0}};
        return card;
    });
    m_list = new RowCardList(m_rows);
    m_list->setObjectName(QStringLiteral("banks"));
    // Taps go to a coroutine; each tap starts its own check, since nothing disables the list
    // meanwhile.
    connect(m_list, &RowCardList::tapped, this, [this](int row) { cekpembayaranisisaldo(row); });
    setContent(m_list);
    QCoro::connect(m_repository.getlistakunbank(), this,
                   [this](const Result<QList<AkunbankModel>>& result) {
                       m_answered = true;
                       if (result.ok()) {
                           m_rows->replace(*result);
                       }
                   });
}

QCoro::Task<void> ProduklanggananisisaldopembayaranmanualPage::cekpembayaranisisaldo(int row) {
    // A row index outside the model ends the tap before any request.
    if (row < 0 || row >= m_rows->rowCount()) {
        co_return;
    }
    const AkunbankModel account = m_rows->at(row);
    QPointer<ProduklanggananisisaldopembayaranmanualPage> self(this);
    auto checking = m_repository.cekpembayaranisisaldo();
    const Result<QString> gate = co_await std::move(checking);
    // A page destroyed or taken off the stack while the request runs pushes nothing.
    if (!self || !Navigator::isStacked(this)) {
        co_return;
    }
    // Only the backend's refusal blocks; it alone counts pending top-ups.
    if (gate.isGagal()) {
        Snackbar::failure(
            this,
            QStringLiteral("Anda Memiliki 2 Tagihan Pending, Silahkan Lakukan Pembayaran Dahulu!"));
        co_return;
    }
    // The amount passes on unchanged from the amount screen, with the chosen account's three
    // fields.
    Navigator::of(this)->push(
        Pages::create(QStringLiteral("ProduklanggananisisaldopembayaranmanualverifikasiPage"),
                      {{"tagihan", m_tagihan},
                       {"nama_bank", account.nama_bank},
                       {"norek", account.norek},
                       {"atas_nama", account.atas_nama}}));
}
