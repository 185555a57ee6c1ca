#include "pages/kasir/papannomor_page.h"

#include <QLineEdit>
#include <QVBoxLayout>

#include "pages/kasir/pad_lines.h"
#include "pages/page_registry.h"
#include "widgets/alert_dialog.h"
#include "widgets/loading_page.h"
#include "widgets/navigator.h"
#include "widgets/papannomor.h"
#include "widgets/snackbar.h"
#include "widgets/theme.h"

namespace {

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
    m_amount->setStyleSheet(
        QStringLiteral("QLineEdit { font-size: 40px; background: transparent; border: none;"
                       " border-bottom: 1px solid #9e9e9e; }"));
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
    if (!m_saleId.isEmpty() && (m_kind != Kind::Kasbon || m_entryStored)) {
        openReceipt();
        return;
    }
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
    if (amount < m_total) {
        Snackbar::failure(this,
                          QStringLiteral("Transaksi Gagal, Jumlah Uang Kurang Dari Total Bayar!"));
        return;
    }
    showChange(amount);
}

void PapannomorPage::showChange(qint64 amount) {
    QPointer<PapannomorPage> self(this);
    m_changeAlert = AlertDialog::show(
        this, AlertDialog::Kind::None, QStringLiteral("KEMBALIAN"),
        QString::number(amount - m_total),
        {AlertDialog::Button::closing(QStringLiteral("Batal"), Theme::grey()),
         AlertDialog::Button::keeping(QStringLiteral("OK"), Theme::primary(), [self, amount] {
             if (self && !self->m_posting) {
                 self->posting(amount);
             }
         })});
}

QCoro::Task<Result<QString>> PapannomorPage::postSale(qint64 amount) {
    const QString idKeranjang = m_lines->idKeranjang();
    const qint64 subtotal = m_lines->subtotal();
    const qint64 kembalian = amount - m_total;
    if (m_kind == Kind::Edc) {
        return m_repository.addTransaksikasiredc(idKeranjang, subtotal, m_diskon, m_pajak, m_total,
                                                 amount, kembalian, m_jenisPembayaran, edcBank(),
                                                 noKartu(), traceNo(), approvalCode());
    }
    return m_repository.addTransaksikasirtunai(idKeranjang, subtotal, m_diskon, m_pajak, m_total,
                                               amount, kembalian, m_jenisPembayaran);
}

QCoro::Task<void> PapannomorPage::posting(qint64 amount) {
    QPointer<PapannomorPage> self(this);
    m_posting = true;
    const LoadingHandle loading = Loading().loading(this);
    if (m_saleId.isEmpty()) {
        auto sending = postSale(amount);
        const Result<QString> sale = co_await std::move(sending);
        if (!self || !Navigator::isStacked(self)) {
            loading.close();
            co_return;
        }
        if (!sale.ok()) {
            self->m_posting = false;
            loading.close();
            Snackbar::failure(self, QStringLiteral("Transaksi Gagal, Periksa Koneksi Internet"));
            co_return;
        }
        self->m_saleId = *sale;
    }
    if (self->m_kind == Kind::Kasbon && !self->m_entryStored) {
        auto storing = self->m_repository.addKasbon(self->nominal(), self->idPelanggan(),
                                                    self->m_saleId.toLongLong(), self->keterangan(),
                                                    self->tanggal());
        const WriteResult entry = co_await std::move(storing);
        if (!self || !Navigator::isStacked(self)) {
            loading.close();
            co_return;
        }
        if (!entry.ok()) {
            self->m_posting = false;
            loading.close();
            Snackbar::failure(self, QStringLiteral("Gagal Menyimpan Data"));
            co_return;
        }
        self->m_entryStored = true;
    }
    self->m_posting = false;
    loading.close();
    self->openReceipt();
}

void PapannomorPage::openReceipt() {
    if (Navigator* nav = Navigator::of(this)) {
        nav->push(Pages::create(QStringLiteral("struk"),
                                {{QStringLiteral("id_transaksi_kasir"), m_saleId}}));
    }
}
