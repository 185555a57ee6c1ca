/*
 * Looks up a customer's postpaid bill and pays it. load reads the store record and then the
 * cashier id, which give the balance, margin and account status. cekTagihan waits until that read
 * has answered and reads it again while the margin is not whole. It then asks the server for the
 * bill and passes a whole-number amount to showTagihan, which adds the margin and offers "BAYAR".
 * bayar checks the balance and prepares a settled write, which may ask for confirmation when the
 * same payment was left open. It then sends the payment, settles the write with the outcome and
 * hands the sale to PpobSaleEnd.
 */
#include "pages/ppob/cektagihanppob_page.h"

#include <QPointer>
#include <QPushButton>

#include "apiservice/session_store.h"
#include "models/catalogue_numbers.h"
#include "models/cektagihanppob_model.h"
#include "models/format_rupiah.h"
#include "models/money.h"
#include "models/toko_model.h"
#include "pages/ppob/ppob_categories.h"
#include "pages/ppob/ppob_saldo_kurang.h"
#include "pages/ppob/ppob_sale_end.h"
#include "pages/repeat_confirmation.h"
#include "widgets/alert_dialog.h"
#include "widgets/loading_page.h"
#include "widgets/snackbar.h"
#include "widgets/theme.h"

CektagihanppobPage::CektagihanppobPage(QString buyer_sku_code, QWidget* parent)
    : Scaffold(QStringLiteral("Cek Tagihan ") + buyer_sku_code, Menu::None, parent),
      m_buyerSkuCode(std::move(buyer_sku_code)) {
    setObjectName(QStringLiteral("CektagihanppobPage"));
    QWidget* body = m_body.build(this);
    m_customer =
        m_body.buildTextField(QStringLiteral("Nomor Pelanggan"), RecordFormBody::Keyboard::Number);
    m_cek = m_body.addSubmitButton(QStringLiteral("Cek Tagihan"));
    connect(m_cek, &QPushButton::clicked, this, [this] { cekTagihan(); });
    setContent(body);
    // Started and not awaited. Until it finishes, cekTagihan returns at once, because
    // m_storeAnswered is still false.
    load();
}

QCoro::Task<void> CektagihanppobPage::load() {
    // The page can be closed while a request is on its way, so after each await the guarded
    // pointer is checked and the coroutine stops without touching members.
    QPointer<CektagihanppobPage> self(this);
    m_loading = true;
    auto reading = m_repository.getToko();
    const Result<TokoModel> toko = co_await std::move(reading);
    if (!self) {
        co_return;
    }
    if (toko) {
        m_statusAkun = toko->status_akun;
        // A balance that is no whole number counts as 0, so any later payment falls to the
        // insufficient-balance sheet.
        m_saldo = CatalogueNumbers::wholeNumber(toko->saldo_ppob).value_or(0);
        m_margin =
            CatalogueNumbers::wholeNumber(PpobCategories::storeMargin(*toko, m_buyerSkuCode, true));
        // The margin stays none until a later load reads a whole number, and until then cekTagihan
        // looks nothing up.
        if (!m_margin) {
            Snackbar::failure(this, QStringLiteral("Gagal Menampilkan Data"));
        }
        auto role = SessionStore::instance().value(Keys::idKasir);
        const std::optional<QString> idKasir = co_await std::move(role);
        if (!self) {
            co_return;
        }
        m_idKasir = idKasir.value_or(QString());
    }
    // Set even when the store read failed. A lookup is then allowed with the starting balance 0
    // and margin 0, and any payment stops at the balance check.
    m_loading = false;
    m_storeAnswered = true;
}

QCoro::Task<void> CektagihanppobPage::cekTagihan() {
    // m_loading also blocks a lookup while a read is running, whether the constructor started it
    // or the re-read below did.
    if (!m_body.validate() || !m_storeAnswered || m_loading) {
        co_return;
    }
    QPointer<CektagihanppobPage> self(this);
    if (!m_margin) {
        // The margin was no whole number: read it again, as the price list does.
        auto reading = load();
        co_await std::move(reading);
        if (!self) {
            co_return;
        }
        if (!self->m_margin) {
            Snackbar::failure(self, QStringLiteral("Gagal Menampilkan Data"));
            co_return;
        }
    }
    // Status "2" is refused here and again in bayar, because the status can change when load runs
    // again.
    if (m_statusAkun == QLatin1String("2")) {
        Snackbar::failure(this, QStringLiteral("Akun Nonaktif!"));
        co_return;
    }
    const LoadingHandle loading = Loading().loading(this);
    auto asking = m_repository.cektagihanppob(m_buyerSkuCode, m_customer->text());
    const Result<CektagihanppobModel> bill = co_await std::move(asking);
    // Closed before checking self, so the overlay goes away even if the page was destroyed during
    // the request.
    loading.close();
    if (!self) {
        co_return;
    }
    // A reply with status "Gagal" gets a warning and nothing to pay. A request that failed
    // outright falls through to the amount check and shows the snackbar instead.
    if (bill && bill->status == QLatin1String("Gagal")) {
        AlertDialog::show(this, AlertDialog::Kind::Warning, QStringLiteral("Gagal"),
                          QStringLiteral("Tagihan Sudah Lunas / Belum Tersedia Sekarang"),
                          {AlertDialog::Button::closing(QStringLiteral("TUTUP"), Theme::grey())});
        co_return;
    }
    // The amount is what the balance pays and what the total adds to: it must
    // be a whole number.
    const std::optional<qint64> amount =
        bill ? CatalogueNumbers::wholeNumber(bill->selling_price) : std::nullopt;
    if (!amount) {
        Snackbar::failure(this, QStringLiteral("Gagal Menampilkan Data"));
        co_return;
    }
    // amount has a value only when bill did, so dereferencing bill here is covered.
    showTagihan(*bill, *amount);
}

void CektagihanppobPage::showTagihan(const CektagihanppobModel& bill, qint64 amount) {
    // For example, a bill of 100000 with a margin of 2500 shows Tagihan 100000 and Total Bayar
    // 102500. A missing margin, or a none from Money::add, stops here with the snackbar.
    const std::optional<qint64> total = m_margin ? Money::add(amount, *m_margin) : std::nullopt;
    if (!total) {
        Snackbar::failure(this, QStringLiteral("Gagal Menampilkan Data"));
        return;
    }
    const FormatRupiah rupiah;
    QPointer<CektagihanppobPage> self(this);
    // The customer number is taken now, so editing the field while the dialog is open does not
    // change what "BAYAR" pays for.
    const QString customerNo = m_customer->text();
    const qint64 totalBayar = *total;
    // "BAYAR" is disabled as it is pressed: nothing, not even a press through
    // the accessibility bus, reaches it again.
    const AlertDialog::Button pay{
        QStringLiteral("BAYAR"), Theme::primary(),
        [self, bill, amount, totalBayar, customerNo](AlertDialog* alert) {
            if (QPushButton* button = alert->button(QStringLiteral("BAYAR"))) {
                button->setEnabled(false);
            }
            alert->close();
            if (self) {
                self->bayar(bill, amount, totalBayar, customerNo);
            }
        }};
    AlertDialog::show(this, AlertDialog::Kind::Info, QStringLiteral("Info Tagihan"),
                      QStringLiteral("Nama: ") + bill.customer_name +
                          QStringLiteral(", Tagihan: ") + rupiah.convertIDR(amount) +
                          QStringLiteral(", Total Bayar: ") + rupiah.convertIDR(totalBayar),
                      {AlertDialog::Button::closing(QStringLiteral("BATAL"), Theme::grey()), pay},
                      AlertDialog::Default::First);  // a payment from the balance
}

QCoro::Task<void> CektagihanppobPage::bayar(CektagihanppobModel bill, qint64 amount, qint64 total,
                                            QString customerNo, bool confirmed) {
    // Once a payment has been sent this returns at once. The flag is cleared only on the
    // confirmation path below.
    if (m_paid) {
        co_return;
    }
    if (m_statusAkun == QLatin1String("2")) {
        Snackbar::failure(this, QStringLiteral("Akun Nonaktif!"));
        co_return;
    }
    // The balance pays the bill amount; the store's margin is the customer's.
    if (!(m_saldo > 0 && amount > 0 && m_saldo >= amount)) {
        PpobSaldoKurang::show(this, QStringLiteral("Pembayaran Pascabayar Gagal"), m_idKasir);
        co_return;
    }
    QPointer<CektagihanppobPage> self(this);
    // Set before the first await, so a second call arriving while the write is being prepared
    // returns at once.
    m_paid = true;
    const LoadingHandle loading = Loading().loading(this);
    const SettledWrite::Road road = PpobSaleEnd::road(m_buyerSkuCode, customerNo);
    const QString record = PpobSaleEnd::record(bill.buyer_sku_code, customerNo);
    // `confirmed` carries the person's earlier answer, so prepare does not ask about the same
    // payment again.
    auto preparing = SettledWrite::prepare(road, confirmed);
    const SettledWrite::Ready ready = co_await std::move(preparing);
    if (!self) {
        loading.close();
        co_return;
    }
    if (ready.step == SettledWrite::Ready::Step::Ask) {
        // The same bill's payment was left open before: paid again only on the
        // person's word.
        loading.close();
        // Cleared so the confirmed retry passes the check at the top. The callback still skips the
        // retry if another payment was sent in the meantime.
        m_paid = false;
        RepeatConfirmation::ask(this, record, PpobSaleEnd::kWhere,
                                [self, bill, amount, total, customerNo] {
                                    if (self && !self->m_paid) {
                                        self->bayar(bill, amount, total, customerNo, true);
                                    }
                                });
        co_return;
    }
    auto paying =
        m_repository.bayartagihanppob(bill.ref_id, m_buyerSkuCode, customerNo, bill.selling_price);
    const Result<CektagihanppobModel> paid = co_await std::move(paying);
    // Settled whatever the reply, so the road records success, failure or an unknown outcome, and
    // a later attempt can ask about it.
    auto settling = SettledWrite::settle(road, ready.before, WriteOutcome::of(paid));
    co_await std::move(settling);
    std::optional<PpobSale> sale;
    // A sale exists only when the reply succeeded. The total is stored as text.
    if (paid) {
        sale = PpobSale{paid->ref_id,        bill.customer_no,       bill.customer_name,
                        bill.buyer_sku_code, paid->status,           bill.price,
                        bill.selling_price,  QString::number(total), QStringLiteral("pascabayar"),
                        paid->serial_number, bill.buyer_sku_code};
    }
    // Only an unknown outcome gets a text that names the record and where it is kept; otherwise
    // the string stays empty.
    const QString unknown =
        WriteOutcome::of(paid) == Stored::Unknown
            ? RepeatConfirmation::unknownText(record, PpobSaleEnd::kWhere)
            : QString();
    // self may be null here. finish receives it together with the loading handle it is to close.
    auto ending = PpobSaleEnd::finish(self, loading, std::move(sale), unknown);
    co_await std::move(ending);
}
