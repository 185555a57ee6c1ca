/*
 * Lists the gateway's payment channels with the admin fee and total that TopupMoney::channelFee
 * works out for the amount, and turns a tap into a bill. pembayaranisisaldoMidtrans runs the bill
 * through SettledWrite: prepare decides whether to ask the person, reuse a stored bill, stop, or
 * post a new one. After a post, settle gives a verdict on whether it was stored. The channel list
 * is disabled while a bill is in progress. Every await is followed by a check that the page still
 * exists and is stacked.
 */
#include "pages/isisaldoppob/produklanggananisisaldopembayaran_page.h"

#include <QPointer>

#include "models/format_rupiah.h"
#include "models/pembayaranmidtrans_model.h"
#include "pages/isisaldoppob/topup_money.h"
#include "pages/isisaldoppob/topup_outcome.h"
#include "pages/repeat_confirmation.h"
#include "widgets/alert_dialog.h"
#include "widgets/loading_page.h"
#include "widgets/navigator.h"
#include "widgets/page_registry.h"
#include "widgets/row_card_list.h"
#include "widgets/snackbar.h"
#include "widgets/theme.h"

QString ProduklanggananisisaldopembayaranPage::title(const QString& nama) {
    return nama == QLatin1String("QRIS")
               ? QStringLiteral("QRIS (Semua Bank & E-Wallet yang Support QRIS)")
               : nama;
}

// Without a fee result, Admin and Total both read "-". The card still shows, and a tap on it fails
// when the bill is made.
RowCard ProduklanggananisisaldopembayaranPage::card(const QString& tagihan,
                                                    const PembayaranmidtransModel& channel) {
    RowCard card;
    const std::optional<TopupMoney::Fee> fee = TopupMoney::channelFee(tagihan, channel);
    const FormatRupiah rupiah;
    card.lines = {
        {title(channel.nama), RowCard::Style::Title, 6},
        {QStringLiteral("Admin: ") + (fee ? rupiah.convertIDR(fee->fee) : QStringLiteral("-"))},
        {QStringLiteral("Total: ") + (fee ? rupiah.convertIDR(fee->total) : QStringLiteral("-"))},
    };
    return card;
}

ProduklanggananisisaldopembayaranPage::ProduklanggananisisaldopembayaranPage(const QString& tagihan,
                                                                             QWidget* parent)
    : Scaffold(QStringLiteral("Pembayaran"), Menu::DrawerAndPanel, parent), m_tagihan(tagihan) {
    setObjectName(QStringLiteral("ProduklanggananisisaldopembayaranPage"));
    m_rows = new PagedRowsModel<PembayaranmidtransModel>(
        [tagihan](const PembayaranmidtransModel& channel) { return card(tagihan, channel); });
    m_list = new RowCardList(m_rows);
    m_list->setObjectName(QStringLiteral("channels"));
    connect(m_list, &RowCardList::tapped, this,
            [this](int row) { pembayaranisisaldoMidtrans(row); });
    setContent(m_list);
    QCoro::connect(m_repository.getlistpembayaranMidtrans(), this,
                   [this](const Result<QList<PembayaranmidtransModel>>& result) {
                       m_answered = true;
                       if (result.ok()) {
                           m_rows->replace(*result);
                       }
                   });
}

QCoro::Task<void> ProduklanggananisisaldopembayaranPage::pembayaranisisaldoMidtrans(int row,
                                                                                    bool repeat) {
    // A row index outside the model ends the attempt before the list is disabled or anything is
    // sent.
    if (row < 0 || row >= m_rows->rowCount()) {
        co_return;
    }
    const PembayaranmidtransModel channel = m_rows->at(row);
    const std::optional<TopupMoney::Fee> fee = TopupMoney::channelFee(m_tagihan, channel);
    if (!fee) {
        // An amount or a fee that is no number makes no bill.
        Snackbar::failure(this, QStringLiteral("Gagal Membuat Tagihan"));
        co_return;
    }
    QPointer<ProduklanggananisisaldopembayaranPage> self(this);
    // One bill per tap: the channels take no tap, key or accessible press
    // until this bill's outcome is known.
    m_list->setEnabled(false);
    // The loading handle is closed by hand on every return path below. The list is enabled again
    // only on paths that carry on with this page.
    const LoadingHandle loading = Loading().loading(this);
    using Step = SettledWrite::Ready::Step;
    // The road is built from the channel name, the total text and the current time. The record
    // text names the bill when the person is asked and when an unknown outcome is reported.
    const SettledWrite::Road road =
        TopupOutcome::bill(channel.nama, fee->totalText, QDateTime::currentDateTime());
    const QString record = TopupOutcome::billRecord(channel.nama, fee->totalText);
    // A bill of this channel and total left unknown, here or on any screen
    // before, is looked for first.
    auto preparing = SettledWrite::prepare(road, repeat);
    const SettledWrite::Ready ready = co_await std::move(preparing);
    if (!self || !Navigator::isStacked(this)) {
        loading.close();
        co_return;
    }
    std::optional<QString> orderId;
    Stored stored = Stored::No;
    // Ask: an earlier bill's fate is unknown, so the person decides. The retry lambda checks self
    // and that the list is enabled, so a confirmation arriving after the page is gone, or while
    // another bill runs, does nothing.
    switch (ready.step) {
        case Step::Ask:
            loading.close();
            m_list->setEnabled(true);
            RepeatConfirmation::ask(this, record, TopupOutcome::kBills, [self, row] {
                if (self && self->m_list->isEnabled()) {
                    self->pembayaranisisaldoMidtrans(row, true);
                }
            });
            co_return;
        // An earlier bill is known to be stored. A non-empty id opens that bill without posting
        // again; an empty id leaves orderId unset, so the page backs out with the unknown-status
        // alert.
        case Step::Stored:
            stored = Stored::Yes;
            if (!ready.id.isEmpty()) {
                orderId = ready.id;
            }
            break;
        // Unsent keeps stored at No, which leads to the failure message and a return to the
        // amounts.
        case Step::Unsent:
            break;
        case Step::Post: {
            auto creating = m_repository.pembayaranisisaldoMidtrans(channel.nama, fee->totalText,
                                                                    fee->biayaAdmin);
            const Result<QString> created = co_await std::move(creating);
            if (!self || !Navigator::isStacked(this)) {
                loading.close();
                co_return;
            }
            // settle receives the road, the state captured before the post and the post's outcome,
            // and answers whether the bill ended up stored.
            auto settling = SettledWrite::settle(road, ready.before, WriteOutcome::of(created));
            const ListLookup::Verdict verdict = co_await std::move(settling);
            if (!self || !Navigator::isStacked(this)) {
                loading.close();
                co_return;
            }
            stored = verdict.stored;
            // A successful post's own id is used. After a failed post, the verdict's id is used
            // only when the verdict is Stored::Yes.
            if (created.ok()) {
                orderId = *created;
            } else if (verdict.stored == Stored::Yes) {
                orderId = verdict.id;
            }
            break;
        }
    }
    loading.close();
    m_list->setEnabled(true);
    if (!orderId) {
        // Back to the amounts: this screen's channels serve no further try.
        const bool unknown = stored != Stored::No;
        if (!unknown) {
            Snackbar::failure(this, QStringLiteral("Gagal Membuat Tagihan"));
        }
        Navigator* nav = Navigator::of(this);
        // back() when this page is on top; otherwise remove(this), so any screen above it stays.
        if (nav->top() == this) {
            nav->back();
        } else {
            nav->remove(this);
        }
        if (unknown) {
            // Over the amounts, where the person now is: an alert goes with its screen.
            AlertDialog::show(
                nav->topScreen(), AlertDialog::Kind::Warning,
                QStringLiteral("Status Tagihan Belum Diketahui"),
                RepeatConfirmation::unknownText(record, TopupOutcome::kBills),
                {AlertDialog::Button::closing(QStringLiteral("OK"), Theme::primary())});
        }
        co_return;
    }
    // The bill's detail opens by its order id, from a new post or one found stored.
    Snackbar::success(this, QStringLiteral("Berhasil Membuat Tagihan"));
    Navigator::of(this)->push(Pages::create(
        QStringLiteral("ProduklanggananisisaldopembayarandetaiPage"), {{"order_id", *orderId}}));
}
