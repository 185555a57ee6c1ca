#include "pages/kasir/papannomor_page.h"

#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "models/format_rupiah.h"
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

const QString kGagal = QStringLiteral("Transaksi Gagal, Periksa Koneksi Internet");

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
    m_numPad = new NumPad(
        75, Theme::primary(), Theme::deepOrange(), m_amount, [this] { removeLast(); },
        [this] { submit(); });
    m_numPad->setMaximumWidth(420);
    column->addWidget(m_numPad, 0, Qt::AlignHCenter);
    column->addStretch();
    m_numPad->setMinimumWidth(qMin(420, 3 * 75 + 60));
    m_amount->setMinimumWidth(m_numPad->minimumWidth());
    setContent(body);

    // A done pressed before the lines arrived goes on once they have.
    connect(m_lines, &PadLines::changed, this, [this] {
        if (m_waitingForLines && Navigator::isStacked(this)) {
            m_waitingForLines = false;
            submit();
        }
    });
    m_lines->getdetailKeranjang();
}

std::optional<SaleTotals> PapannomorPage::lineTotals() const {
    if (m_lines->state() != PadLines::State::Read) {
        return std::nullopt;
    }
    return SaleTotals::of(m_lines->subtotal(), m_rule);
}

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
    std::optional<SaleTotals> totals;
    if (m_unknown && m_posted) {
        // What became of the last post is not known: its sums stand until the
        // cart tells (the cart is read again on "OK").
        totals = m_posted->totals;
    } else {
        switch (m_lines->state()) {
            case PadLines::State::NotRead:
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
    if (amount < totals->total) {
        Snackbar::failure(this,
                          QStringLiteral("Transaksi Gagal, Jumlah Uang Kurang Dari Total Bayar!"));
        return;
    }
    // amount >= total >= 1: the change fits.
    showChange(amount, amount - totals->total);
}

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

void PapannomorPage::setOkEnabled(bool enabled) {
    if (m_changeAlert) {
        if (QPushButton* ok = m_changeAlert->button(QStringLiteral("OK"))) {
            ok->setEnabled(enabled);
        }
    }
}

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

QCoro::Task<PapannomorPage::Step> PapannomorPage::settleLost(LoadingHandle loading, bool asking,
                                                             qint64 amount) {
    QPointer<PapannomorPage> self(this);
    auto settling = SaleOutcome::settle(m_lines, *m_posted);
    const SaleOutcome::Settled settled = co_await std::move(settling);
    if (!self || !Navigator::isStacked(self)) {
        loading.close();
        co_return Step::Left;
    }
    switch (settled.cart) {
        case SaleOutcome::Cart::Unread:
            if (asking) {
                self->askRepeat(loading,
                                QStringLiteral("Transaksi ") +
                                    FormatRupiah().convertIDR(self->m_posted->totals.total),
                                QStringLiteral("Daftar Transaksi"), [self, amount] {
                                    if (self && !self->m_posting) {
                                        self->m_saleRepeat = true;
                                        self->posting(amount);
                                    }
                                });
            } else {
                self->stopPosting(loading, SaleOutcome::kUnknownText);
            }
            co_return Step::Stop;
        case SaleOutcome::Cart::Unsold:
            self->m_unknown = false;
            self->m_posted.reset();
            co_return Step::Post;
        case SaleOutcome::Cart::Changed:
            // Not recorded, but the cart is no longer what was confirmed: the
            // change is shown again from the lines as they are now.
            self->m_unknown = false;
            self->m_posted.reset();
            self->stopPosting(loading, kGagal);
            if (self->m_changeAlert) {
                self->m_changeAlert->close();
            }
            co_return Step::Stop;
        case SaleOutcome::Cart::Sold:
            break;
    }
    self->m_unknown = false;
    if (settled.saleId) {
        self->m_saleId = *settled.saleId;
        co_return Step::Recorded;
    }
    // Recorded, but not to be named beyond doubt: the cashier finds it at the
    // top of the sales list. Its store-credit entry is not dropped: an alert
    // over the list names it and records it once the cashier has looked.
    self->m_posting = false;
    loading.close();
    std::optional<KasbonEntryAlert::Entry> entry;
    if (self->m_kind == Kind::Kasbon) {
        entry = KasbonEntryAlert::Entry{self->nominal(), self->idPelanggan(), self->namaPelanggan(),
                                        self->keterangan(), self->tanggal()};
    }
    QWidget* sales = SaleReceipt::openSales(self);
    if (entry && sales) {
        KasbonEntryAlert::show(sales, *entry);
    }
    co_return Step::Left;
}

QCoro::Task<bool> PapannomorPage::storeEntry(LoadingHandle loading) {
    QPointer<PapannomorPage> self(this);
    const QString customer = QString::number(idPelanggan());
    const KasbonEntryAlert::Entry entry{nominal(), idPelanggan(), namaPelanggan(), keterangan(),
                                        tanggal()};
    using ListLookup::Found;
    if (m_entryUnknown && std::exchange(m_entryRepeat, false)) {
        m_entryUnknown = false;  // posted again on the person's word
    } else if (m_entryUnknown) {
        // The last entry's outcome could not be told: the customer's entries first.
        auto looking = SaleOutcome::entryStored(customer, m_saleId, entry.nominal);
        const Found stored = co_await std::move(looking);
        if (!self || !Navigator::isStacked(self)) {
            loading.close();
            co_return false;
        }
        if (stored == Found::Yes) {
            self->m_entryUnknown = false;
            self->m_entryStored = true;
            co_return true;
        }
        if (stored == Found::Unknown) {
            self->askRepeat(loading, KasbonEntryAlert::record(entry),
                            QStringLiteral("Kasbon Pelanggan"), [self] {
                                if (self && !self->m_posting) {
                                    self->m_entryRepeat = true;
                                    self->posting(0);
                                }
                            });
            co_return false;
        }
        self->m_entryUnknown = false;
    }
    auto storing =
        self->m_repository.addKasbon(entry.nominal, entry.idPelanggan, self->m_saleId.toLongLong(),
                                     entry.keterangan, entry.tanggal);
    const WriteResult stored = co_await std::move(storing);
    if (!self || !Navigator::isStacked(self)) {
        loading.close();
        co_return false;
    }
    if (stored.ok()) {
        self->m_entryStored = true;
        co_return true;
    }
    if (!stored.isError() || stored.isUnsent()) {
        self->stopPosting(loading, QStringLiteral("Gagal Menyimpan Data"));
        co_return false;
    }
    // No answer: stored or not, the entries say; it is never posted again blind.
    auto looking = SaleOutcome::entryStored(customer, self->m_saleId, entry.nominal);
    const Found found = co_await std::move(looking);
    if (!self || !Navigator::isStacked(self)) {
        loading.close();
        co_return false;
    }
    if (found == Found::Yes) {
        self->m_entryStored = true;
        co_return true;
    }
    if (found == Found::No) {
        self->stopPosting(loading, QStringLiteral("Gagal Menyimpan Data"));
        co_return false;
    }
    // Not to be told: the customer and the amount are shown, and "OK" looks again.
    self->m_entryUnknown = true;
    self->m_posting = false;
    loading.close();
    self->setOkEnabled(true);
    KasbonEntryAlert::showUnknown(self, entry);
    co_return false;
}

QCoro::Task<void> PapannomorPage::posting(qint64 amount) {
    QPointer<PapannomorPage> self(this);
    m_posting = true;
    setOkEnabled(false);
    const LoadingHandle loading = Loading().loading(this);
    bool repeat = false;  // the last post, again, on the person's word
    if (m_saleId.isEmpty() && m_unknown) {
        if (std::exchange(m_saleRepeat, false)) {
            repeat = true;
        } else {
            auto settling = settleLost(loading, true, amount);
            const Step step = co_await std::move(settling);
            if (step == Step::Stop || step == Step::Left) {
                co_return;
            }
        }
    }
    if (self->m_saleId.isEmpty()) {
        if (!repeat) {
            std::optional<ListLookup::Seen> noted;
            if (self->m_kind == Kind::Kasbon) {
                // Its entry needs the sale's id: should the answer be lost, only a
                // sale not among those listed now can be it.
                auto noting = SaleOutcome::noteSales();
                noted = co_await std::move(noting);
                if (!self || !Navigator::isStacked(self)) {
                    loading.close();
                    co_return;
                }
            }
            const std::optional<SaleTotals> totals = self->lineTotals();
            if (!totals || totals->total < 1 || amount < totals->total) {
                self->stopPosting(loading, QStringLiteral("Gagal Menampilkan Data"));
                co_return;
            }
            self->m_posted = SaleOutcome::Posted{
                self->m_lines->lines(),
                *totals,
                amount,
                amount - totals->total,
                self->m_jenisPembayaran,
                self->m_kind == Kind::Edc ? QStringLiteral("edc") : QStringLiteral("tunai"),
                noted,
                self->m_lines->idKeranjang()};
        }
        auto sending = self->postSale(*self->m_posted);
        const Result<QString> sale = co_await std::move(sending);
        if (!self || !Navigator::isStacked(self)) {
            loading.close();
            co_return;
        }
        if (sale.ok()) {
            self->m_unknown = false;
            self->m_saleId = *sale;
        } else if (!SaleOutcome::unknown(sale)) {
            self->m_unknown = false;
            self->m_posted.reset();
            self->stopPosting(loading, kGagal);
            co_return;
        } else {
            self->m_unknown = true;
            auto settling = self->settleLost(loading, false, amount);
            const Step step = co_await std::move(settling);
            if (step == Step::Post) {
                // Not recorded: a repeat is safe, and left to the cashier's "OK".
                self->stopPosting(loading, kGagal);
            }
            if (step != Step::Recorded) {
                co_return;
            }
        }
    }
    if (self->m_kind == Kind::Kasbon && !self->m_entryStored) {
        auto storing = self->storeEntry(loading);
        const bool stored = co_await std::move(storing);
        if (!stored) {
            co_return;
        }
    }
    self->m_posting = false;
    loading.close();
    SaleReceipt::open(self, self->m_saleId);
}
