/*
 * Shows the backend's top-up amounts as one-line cards and opens the next payment step for a
 * tapped amount. The list is read once. m_answered turns true on any answer, so a failed or empty
 * answer can be told apart from one still pending.
 */
#include "pages/isisaldoppob/pembayaranppob_page.h"
#include "models/pembayaranppob_model.h"

#include "pages/isisaldoppob/topup_money.h"
#include "widgets/navigator.h"
#include "widgets/page_registry.h"
#include "widgets/row_card_list.h"

PembayaranppobPage::PembayaranppobPage(const QString& mode, QWidget* parent)
    : Scaffold(QStringLiteral("Topup PPOB"), Menu::DrawerAndPanel, parent), m_mode(mode) {
    setObjectName(QStringLiteral("PembayaranppobPage"));
    m_rows = new PagedRowsModel<PembayaranppobModel>([](const PembayaranppobModel& amount) {
        RowCard card;
        card.lines = {{TopupMoney::rupiah(amount.harga), RowCard::Style::Title, 0}};
        return card;
    });
    m_list = new RowCardList(m_rows);
    m_list->setObjectName(QStringLiteral("amounts"));
    connect(m_list, &RowCardList::tapped, this, &PembayaranppobPage::choose);
    setContent(m_list);
    // Read once; a list that cannot be read leaves the screen without cards.
    QCoro::connect(m_repository.getlistpembayaranPpob(), this,
                   [this](const Result<QList<PembayaranppobModel>>& result) {
                       m_answered = true;
                       if (result.ok()) {
                           m_rows->replace(*result);
                       }
                   });
}

void PembayaranppobPage::choose(int row) {
    // A row index outside the current model is ignored, so a stray tap cannot read past the list.
    if (row < 0 || row >= m_rows->rowCount()) {
        return;
    }
    // Any mode other than "manual", "otomatis" included, leads to the gateway channels.
    const QString screen = m_mode == QLatin1String("manual")
                               ? QStringLiteral("ProduklanggananisisaldopembayaranmanualPage")
                               : QStringLiteral("ProduklanggananisisaldopembayaranPage");
    Navigator::of(this)->push(Pages::create(screen, {{"tagihan", m_rows->at(row).harga}}));
}
