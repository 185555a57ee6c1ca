/*
 * A number pad on which the cashier enters the money received for a cash, card-terminal or
 * store-credit sale; it shows the change and then posts the sale. The constructor starts reading
 * the cart lines through PadLines. The sums are taken from those lines under the rule the cart
 * passed, and the cart's passed amounts stand in until the lines arrive. The change alert's "OK"
 * runs `posting`, which records the sale through `postAndSettle`, records a store-credit entry
 * through `storeEntry` when the kind needs one, and then opens the receipt. `m_posting` keeps a
 * second run from starting while one is under way. `m_posted` holds the sums of a post whose fate
 * is still open, and `m_saleId` marks a sale already made, so that sale is never posted twice.
 */
#include "pages/kasir/papannomor_page.h"

#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "models/format_rupiah.h"
#include "pages/kasbon/kasbon_entry.h"
#include "pages/kasir/kasbon_entry_alert.h"
#include "pages/kasir/pad_lines.h"
#include "pages/kasir/sale_receipt.h"
#include "pages/repeat_confirmation.h"
#include "widgets/alert_dialog.h"
#include "widgets/navigator.h"
#include "widgets/painted_look.h"
#include "widgets/papannomor.h"
#include "widgets/snackbar.h"
#include "widgets/theme.h"

namespace {

// The message shown when the server cannot be reached or the sale was not recorded.
const QString kGagal = QStringLiteral("Transaksi Gagal, Periksa Koneksi Internet");

// Tunai, like any value not listed, falls through to "PapannomorPage".
QString pageName(PapannomorPage::Kind kind) {
    switch (kind) {
        case PapannomorPage::Kind::Edc:
            return QStringLiteral("PapannomoredcPage");
        case PapannomorPage::Kind::Kasbon:
            return QStringLiteral("PapannomorkasbonPage");
        case PapannomorPage::Kind::Tunai:
            break;
    }
    return QStringLiteral("PapannomorPage");
}

}  // namespace

// A missing key reads as 0 through `toLongLong`.
PapannomorPage::PapannomorPage(Kind kind, const QVariantMap& args, QWidget* parent)
    : Scaffold(QStringLiteral("Sorvina"), Menu::None, parent),
      m_kind(kind),
      m_args(args),
      m_rule(SaleRule::fromArgs(args)),
      m_diskon(args.value(QStringLiteral("diskon")).toLongLong()),
      m_pajak(args.value(QStringLiteral("pajak")).toLongLong()),
      m_total(args.value(QStringLiteral("total")).toLongLong()),
      m_jenisPembayaran(args.value(QStringLiteral("jenis_pembayaran")).toLongLong()),
      m_lines(new PadLines(this)) {
    setObjectName(pageName(kind));

    auto* body = new QWidget;
    auto* column = new QVBoxLayout(body);
    column->setContentsMargins(20, 20, 20, 20);
    column->addStretch();
    m_amount = new QLineEdit;
    m_amount->setObjectName(QStringLiteral("amount"));
    m_amount->setAccessibleName(QStringLiteral("Jumlah Uang"));
    // Only the pad writes the amount: no typing, no cursor.
    m_amount->setReadOnly(true);
    m_amount->setFocusPolicy(Qt::NoFocus);
    m_amount->setAlignment(Qt::AlignCenter);
    m_amount->setFrame(false);
    PaintedLook::FieldLook look;
    look.underline = true;
    look.border = QColor(0x9E, 0x9E, 0x9E);
    look.textPixelSize = 40;
    PaintedLook::field(m_amount, look);
    m_amount->setMaximumWidth(420);
    column->addWidget(m_amount, 0, Qt::AlignHCenter);
    // The pad writes its digits into `m_amount`; its two callbacks remove the last digit and
    // submit.
    m_numPad = new NumPad(
        75, Theme::primary(), Theme::deepOrange(), m_amount, [this] { removeLast(); },
        [this] { submit(); });
    m_numPad->setMaximumWidth(420);
    column->addWidget(m_numPad, 0, Qt::AlignHCenter);
    column->addStretch();
    // The width is 3 × 75 + 60 = 285, kept at 420 or below; the amount field is given the same
    // minimum width.
    m_numPad->setMinimumWidth(qMin(420, 3 * 75 + 60));
    m_amount->setMinimumWidth(m_numPad->minimumWidth());
    setContent(body);

    // A done pressed before the lines arrived goes on once they have.
    connect(m_lines, &PadLines::changed, this, [this] {
        // A pad already taken off the navigator stack does not submit.
        if (m_waitingForLines && Navigator::isStacked(this)) {
            m_waitingForLines = false;
            submit();
        }
    });
    // The read is started here and not awaited; its end arrives through `changed`.
    m_lines->getdetailKeranjang();
}

// Sums exist only for lines that were read; a state of NotRead or Failed gives none.
std::optional<SaleTotals> PapannomorPage::lineTotals() const {
    if (m_lines->state() != PadLines::State::Read) {
        return std::nullopt;
    }
    return SaleTotals::of(m_lines->subtotal(), m_rule);
}

// Precedence: the sums of a pending post come first, then the sums of the lines read, then the
// value the cart passed. For example, with no post pending and lines not yet read, the result is
// the cart's "diskon".
qint64 PapannomorPage::diskon() const {
    if (m_posted) {
        return m_posted->totals.diskon;
    }
    const std::optional<SaleTotals> t = lineTotals();
    return t ? t->diskon : m_diskon;
}

qint64 PapannomorPage::pajak() const {
    if (m_posted) {
        return m_posted->totals.pajak;
    }
    const std::optional<SaleTotals> t = lineTotals();
    return t ? t->pajak : m_pajak;
}

qint64 PapannomorPage::total() const {
    if (m_posted) {
        return m_posted->totals.total;
    }
    const std::optional<SaleTotals> t = lineTotals();
    return t ? t->total : m_total;
}

void PapannomorPage::removeLast() {
    QString text = m_amount->text();
    if (!text.isEmpty()) {
        text.chop(1);
        m_amount->setText(text);
    }
}

void PapannomorPage::submit() {
    bool readable = false;
    // An empty field, or digits too large for a 64-bit number, leave `readable` false.
    const qint64 amount = m_amount->text().toLongLong(&readable);
    // Empty, or beyond what a 64-bit amount holds: done does nothing.
    if (!readable || m_posting) {
        return;
    }
    // The sale is made, its store-credit entry not yet: "OK" stores only that.
    if (!m_saleId.isEmpty() && m_posted) {
        showChange(m_posted->pembayaran, m_posted->kembalian);
        return;
    }
    // At this point either no sale has been made, or a post's outcome is still open.
    std::optional<SaleTotals> totals;
    if (m_posted) {
        // What became of the last post is not known: its sums stand until the
        // cart tells (the cart is read again on "OK").
        totals = m_posted->totals;
    } else {
        switch (m_lines->state()) {
            case PadLines::State::NotRead:
                // The `changed` handler in the constructor calls `submit` again once the read
                // ends.
                m_waitingForLines = true;
                return;
            case PadLines::State::Failed:
                Snackbar::failure(this, QStringLiteral("Gagal Menampilkan Data"));
                return;
            case PadLines::State::Read:
                break;
        }
        if (!m_lines->hasLines()) {
            Snackbar::failure(this, QStringLiteral("Keranjang Kosong"));
            return;
        }
        // The sums are recomputed from the lines read, not taken from the cart.
        totals = lineTotals();
    }
    if (!totals) {
        Snackbar::failure(this, QStringLiteral("Gagal Menampilkan Data"));
        return;
    }
    // The lines may have changed since the cart took its total.
    if (totals->total < 1) {
        Snackbar::failure(this, m_kind == Kind::Edc
                                    ? QStringLiteral("Pembayaran EDC Minimal Rp 1/transaksi")
                                    : QStringLiteral("Pembayaran Tunai Minimal Rp 1/transaksi"));
        return;
    }
    // Example: with an amount of 50,000 and a total of 42,500, the change is 7,500. An amount of
    // 40,000 stops here.
    if (amount < totals->total) {
        Snackbar::failure(this,
                          QStringLiteral("Transaksi Gagal, Jumlah Uang Kurang Dari Total Bayar!"));
        return;
    }
    // amount >= total >= 1: the change fits.
    showChange(amount, amount - totals->total);
}

// "Batal" closes the alert. "OK" leaves it open and starts posting with this amount, and it does
// nothing while a post is already running or after the pad is gone.
void PapannomorPage::showChange(qint64 amount, qint64 change) {
    QPointer<PapannomorPage> self(this);
    m_changeAlert = AlertDialog::show(
        this, AlertDialog::Kind::None, QStringLiteral("KEMBALIAN"), QString::number(change),
        {AlertDialog::Button::closing(QStringLiteral("Batal"), Theme::grey()),
         AlertDialog::Button::keeping(QStringLiteral("OK"), Theme::primary(), [self, amount] {
             if (self && !self->m_posting) {
                 self->posting(amount);
             }
         })});
}

// OK is disabled while posting so that a second post cannot start, and each way of stopping
// enables it again.
void PapannomorPage::setOkEnabled(bool enabled) {
    if (m_changeAlert) {
        if (QPushButton* ok = m_changeAlert->button(QStringLiteral("OK"))) {
            ok->setEnabled(enabled);
        }
    }
}

// Card-terminal sales go to the EDC posting together with the card fields; cash and store-credit
// sales both go to the cash posting. Every sum comes from the posted totals, never from the live
// lines.
QCoro::Task<Result<QString>> PapannomorPage::postSale(const SaleOutcome::Posted& posted) {
    const QString idKeranjang = posted.idKeranjang;
    const SaleTotals& t = posted.totals;
    if (m_kind == Kind::Edc) {
        return m_repository.addTransaksikasiredc(
            idKeranjang, t.subtotal, t.diskon, t.pajak, t.total, posted.pembayaran,
            posted.kembalian, m_jenisPembayaran, edcBank(), noKartu(), traceNo(), approvalCode());
    }
    return m_repository.addTransaksikasirtunai(idKeranjang, t.subtotal, t.diskon, t.pajak, t.total,
                                               posted.pembayaran, posted.kembalian,
                                               m_jenisPembayaran);
}

// Clears the posting flag, closes the loading screen, enables "OK" again and shows the message, so
// the cashier can retry.
void PapannomorPage::stopPosting(LoadingHandle loading, const QString& message) {
    m_posting = false;
    loading.close();
    setOkEnabled(true);
    Snackbar::failure(this, message);
}

void PapannomorPage::askRepeat(LoadingHandle loading, const QString& record, const QString& where,
                               std::function<void()> again) {
    m_posting = false;
    loading.close();
    setOkEnabled(true);
    RepeatConfirmation::ask(this, record, where, std::move(again));
}

void PapannomorPage::openSalesList(LoadingHandle loading) {
    // Recorded, but not to be named beyond doubt: the cashier finds it in the
    // sales list. Its store-credit entry is not dropped: an alert over the
    // list names it, and records it (looking the sale up once more) once the
    // cashier has looked.
    m_posting = false;
    loading.close();
    // An entry exists only for store credit. Both the entry and the pending post are taken before
    // the sales list opens.
    std::optional<KasbonEntry::Entry> entry;
    if (m_kind == Kind::Kasbon) {
        entry = KasbonEntry::Entry{nominal(), idPelanggan(), namaPelanggan(), keterangan(),
                                   tanggal()};
    }
    const std::optional<SaleOutcome::Posted> posted = m_posted;
    QWidget* sales = SaleReceipt::openSales(this);
    // The store-credit alert is shown only when the sales list actually opened.
    if (entry && sales) {
        KasbonEntryAlert::show(sales, *entry, posted);
    }
}

QCoro::Task<bool> PapannomorPage::postAndSettle(LoadingHandle loading, qint64 amount,
                                                bool confirmed) {
    QPointer<PapannomorPage> self(this);
    // The post is built only once; later tries, including repeats after a question, reuse the same
    // `m_posted`.
    if (!m_posted) {
        const std::optional<SaleTotals> totals = lineTotals();
        // The pad checks again here, since "OK" can be pressed after the lines changed; missing
        // sums, a total below 1 or too little money all stop.
        if (!totals || totals->total < 1 || amount < totals->total) {
            stopPosting(loading, QStringLiteral("Gagal Menampilkan Data"));
            co_return false;
        }
        SaleOutcome::Posted posted{m_lines->lines(),
                                   *totals,
                                   amount,
                                   amount - totals->total,
                                   m_jenisPembayaran,
                                   m_kind == Kind::Edc ? QStringLiteral("edc")
                                                       : QStringLiteral("tunai"),
                                   m_lines->idKeranjang(),
                                   QDateTime::currentDateTime(),
                                   std::nullopt};
        if (m_kind == Kind::Kasbon) {
            // Its entry needs the sale's id: should the answer be open, only a
            // sale not among those listed now can be it.
            auto noting = SaleOutcome::noteSales(posted.at);
            const SaleOutcome::Noted noted = co_await std::move(noting);
            if (!self || !Navigator::isStacked(self)) {
                loading.close();
                co_return false;
            }
            if (noted.unsent) {
                // The server cannot be reached: the road fails at once.
                stopPosting(loading, kGagal);
                co_return false;
            }
            posted.salesBefore = noted.known;
        }
        m_posted = posted;
    }
    // This copy is what the posting callback and the outcome checks use, so a later reset of
    // `m_posted` does not change them.
    const SaleOutcome::Posted posted = *m_posted;
    auto selling = SaleOutcome::sell(posted, confirmed, [self, posted]() {
        // A pad that left meanwhile posts nothing.
        return self && Navigator::isStacked(self) ? self->postSale(posted)
                                                  : SaleOutcome::notPosted();
    }, m_lines);
    const SaleOutcome::Sold sold = co_await std::move(selling);
    if (!self || !Navigator::isStacked(self)) {
        loading.close();
        co_return false;
    }
    using Step = SaleOutcome::Sold::Step;
    switch (sold.step) {
        // Named is the only outcome that returns true, so `posting` goes on to the entry or the
        // receipt.
        case Step::Named:
            m_saleId = sold.saleId;
            co_return true;
        case Step::Unnamed:
            openSalesList(loading);
            co_return false;
        case Step::Ask:
            // The repeat runs `posting` with the sale marked as confirmed.
            askRepeat(loading, SaleOutcome::record(posted), SaleOutcome::kWhere, [self, amount] {
                if (self && !self->m_posting) {
                    self->posting(amount, true);
                }
            });
            co_return false;
        case Step::Unsent:
            // The post never left, so its sums are dropped and the next "OK" computes them again
            // from the lines.
            m_posted.reset();
            stopPosting(loading, kGagal);
            co_return false;
        case Step::Unknown:
            // Not to be told yet: the sums stand, and "OK" looks again.
            stopPosting(loading, SaleOutcome::unknownText(posted));
            co_return false;
        case Step::NotSold:
            break;
    }
    // Not recorded: a repeat is safe, and left to the cashier's "OK"; the
    // change is shown anew from the lines the look read if they are no longer
    // what was confirmed.
    m_posted.reset();
    // Example: lines "12, 13" with a subtotal of 50,000, compared with a post made from "12, 13"
    // at 45,000, are not the same. The change alert then closes, and the next "OK" shows the
    // change computed anew.
    const bool same = m_lines->idKeranjang() == posted.idKeranjang &&
                      m_lines->subtotal() == posted.totals.subtotal;
    stopPosting(loading, kGagal);
    if (!same && m_changeAlert) {
        m_changeAlert->close();
    }
    co_return false;
}

QCoro::Task<bool> PapannomorPage::storeEntry(LoadingHandle loading, bool confirmed) {
    QPointer<PapannomorPage> self(this);
    using Step = SettledWrite::Ready::Step;
    // The sale id comes from `m_saleId`, which a Named outcome has set before this runs.
    const KasbonEntry::Entry entry{nominal(), idPelanggan(), namaPelanggan(), keterangan(),
                                   tanggal()};
    const qint64 saleId = m_saleId.toLongLong();
    const SettledWrite::Road road = KasbonEntry::road(entry, saleId);
    auto preparing = SettledWrite::prepare(road, confirmed);
    const SettledWrite::Ready ready = co_await std::move(preparing);
    if (!self || !Navigator::isStacked(self)) {
        loading.close();
        co_return false;
    }
    switch (ready.step) {
        case Step::Stored:
            m_entryStored = true;
            co_return true;
        case Step::Ask:
            askRepeat(loading, KasbonEntry::record(entry), KasbonEntry::kWhere, [self] {
                if (self && !self->m_posting) {
                    // The repeat passes 0 as the amount, since the sale is already made and only
                    // the entry is posted; the entry is marked as confirmed.
                    self->posting(0, false, true);
                }
            });
            co_return false;
        case Step::Unsent:
            stopPosting(loading, QStringLiteral("Gagal Menyimpan Data"));
            co_return false;
        case Step::Post:
            break;
    }
    // Reached only on Step::Post. After the write, `settle` decides from the list whether the
    // entry was recorded.
    auto storing = m_repository.addKasbon(entry.nominal, entry.idPelanggan, saleId,
                                          entry.keterangan, entry.tanggal);
    const WriteResult stored = co_await std::move(storing);
    if (!self || !Navigator::isStacked(self)) {
        loading.close();
        co_return false;
    }
    auto settling = SettledWrite::settle(road, ready.before, WriteOutcome::of(stored));
    const ListLookup::Verdict verdict = co_await std::move(settling);
    if (!self || !Navigator::isStacked(self)) {
        loading.close();
        co_return false;
    }
    // Yes marks the entry as stored so it is never posted again, and No fails in the usual way;
    // any other verdict falls through to the alert below.
    if (verdict.stored == Stored::Yes) {
        m_entryStored = true;
        co_return true;
    }
    if (verdict.stored == Stored::No) {
        stopPosting(loading, QStringLiteral("Gagal Menyimpan Data"));
        co_return false;
    }
    // Not to be told: the customer and the amount are shown, and "OK" (or the
    // alert's "Catat Kasbon") looks again before anything is posted.
    m_posting = false;
    loading.close();
    setOkEnabled(true);
    KasbonEntryAlert::showUnknown(this, entry);
    co_return false;
}

// Stages run in order: sale, then entry, then receipt. A stage that returns false has already
// closed the loading screen and cleared `m_posting`, so `posting` just returns.
QCoro::Task<void> PapannomorPage::posting(qint64 amount, bool saleConfirmed,
                                          bool entryConfirmed) {
    QPointer<PapannomorPage> self(this);
    m_posting = true;
    setOkEnabled(false);
    const LoadingHandle loading = Loading().loading(this);
    // A sale made is never posted again: once it has an id only its entry is.
    if (m_saleId.isEmpty()) {
        auto selling = postAndSettle(loading, amount, saleConfirmed);
        const bool sold = co_await std::move(selling);
        if (!sold || !self) {
            co_return;
        }
    }
    // A sale with an id whose entry failed resumes here on the next "OK", without posting the sale
    // again.
    if (self->m_kind == Kind::Kasbon && !self->m_entryStored) {
        auto storing = self->storeEntry(loading, entryConfirmed);
        const bool stored = co_await std::move(storing);
        if (!stored || !self) {
            co_return;
        }
    }
    self->m_posting = false;
    loading.close();
    SaleReceipt::open(self, self->m_saleId);
}
