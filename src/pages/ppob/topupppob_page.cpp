/*
 * Shows the top-up form for one prepaid product and buys it from the store's PPOB balance. The
 * constructor builds the fields and starts `load`, which reads the account status, the PPOB
 * balance and the cashier id. Its `m_storeAnswered` flag stops `bayar` until that read has
 * finished. `bayar` checks the form, the account status and the balance against the selling price,
 * then disables "BAYAR". It then prepares a settled write keyed on the SKU and customer number,
 * posts the purchase and settles it. Finally it hands any sale record and any unknown-outcome text
 * to `PpobSaleEnd::finish`.
 */
#include "pages/ppob/topupppob_page.h"

#include <QPointer>
#include <QPushButton>

#include "apiservice/session_store.h"
#include "models/catalogue_numbers.h"
#include "models/toko_model.h"
#include "models/topupppob_model.h"
#include "pages/ppob/ppob_saldo_kurang.h"
#include "pages/ppob/ppob_sale_end.h"
#include "pages/repeat_confirmation.h"
#include "widgets/loading_page.h"
#include "widgets/snackbar.h"

TopupppobPage::TopupppobPage(QString buyer_sku_code, QString selling_price,
                             QString selling_price_toko, QString product, QString category,
                             QWidget* parent)
    : Scaffold(QStringLiteral("Topup ") + product, Menu::None, parent),
      m_buyerSkuCode(std::move(buyer_sku_code)),
      m_sellingPrice(std::move(selling_price)),
      m_sellingPriceToko(std::move(selling_price_toko)),
      m_product(std::move(product)),
      m_category(std::move(category)) {
    setObjectName(QStringLiteral("TopupppobPage"));
    using K = RecordFormBody::Keyboard;
    QWidget* body = m_body.build(this);
    // Products in the "Games" category ask for a user id; every other category asks for a customer
    // number.
    m_customer = m_body.buildTextField(m_category == QLatin1String("Games")
                                           ? QStringLiteral("User ID")
                                           : QStringLiteral("Nomor Pelanggan"),
                                       K::Number);
    // `m_zone` stays null unless the product name contains the marker; `bayar` tests it before
    // reading it.
    if (m_product.contains(QLatin1String(kZoneMarker))) {
        m_zone = m_body.buildTextField(QStringLiteral("Zone ID"), K::Number);
    }
    m_name = m_body.buildTextField(QStringLiteral("Nama Pelanggan"), K::Text);
    m_bayar = m_body.addSubmitButton(QStringLiteral("BAYAR"));
    connect(m_bayar, &QPushButton::clicked, this, [this] { bayar(); });
    setContent(body);
    // Started here and not awaited: "BAYAR" does nothing until it has finished.
    load();
}

QCoro::Task<void> TopupppobPage::load() {
    QPointer<TopupppobPage> self(this);
    auto reading = m_repository.getToko();
    const Result<TokoModel> toko = co_await std::move(reading);
    if (!self) {
        co_return;
    }
    // A failed read leaves the status empty and `m_saldo` at 0, so a later press reaches the
    // low-balance notice instead of buying.
    if (toko) {
        m_statusAkun = toko->status_akun;
        // An unreadable balance counts as 0.
        m_saldo = CatalogueNumbers::wholeNumber(toko->saldo_ppob).value_or(0);
        auto role = SessionStore::instance().value(Keys::idKasir);
        const std::optional<QString> idKasir = co_await std::move(role);
        if (!self) {
            co_return;
        }
        m_idKasir = idKasir.value_or(QString());
    }
    // Set on failure too, so the page never stays silent for good; the zero balance then refuses
    // the purchase.
    m_storeAnswered = true;
}

QCoro::Task<void> TopupppobPage::bayar(bool confirmed) {
    // Presses before the store read finishes are ignored without a message.
    if (!m_body.validate() || !m_storeAnswered) {
        co_return;
    }
    // Status "2" is refused before the balance is looked at.
    if (m_statusAkun == QLatin1String("2")) {
        Snackbar::failure(this, QStringLiteral("Akun Nonaktif!"));
        co_return;
    }
    const std::optional<qint64> price = CatalogueNumbers::wholeNumber(m_sellingPrice);
    // A balance of 10000 with price "12000" shows the low-balance notice; so do a price that will
    // not parse and a price or balance of 0.
    if (!(m_saldo > 0 && price && *price > 0 && m_saldo >= *price)) {
        PpobSaldoKurang::show(this, QStringLiteral("Topup Prabayar Gagal"), m_idKasir);
        co_return;
    }
    QPointer<TopupppobPage> self(this);
    // Disabled, not merely covered, from here on: the status alert that ends
    // the purchase leaves the form beneath it, and a press that still reached
    // "BAYAR" (a key, the accessibility bus) would buy a second time. A sent
    // purchase is the last of this form.
    m_bayar->setEnabled(false);
    const LoadingHandle loading = Loading().loading(this);
    // The zone is appended with no separator: customer "12345" and zone "6789" send "123456789".
    const QString customerNo = m_customer->text() + (m_zone ? m_zone->text() : QString());
    // Kept apart from the screen: a sale the provider took is recorded even if
    // the screen went meanwhile.
    const QString customerName = m_name->text();
    const QString sellingPrice = m_sellingPrice;
    const QString sellingPriceToko = m_sellingPriceToko;
    const QString product = m_product;
    // The road is built from the SKU and the full customer number, so only a repeat of this exact
    // purchase is caught by `prepare`.
    const SettledWrite::Road road = PpobSaleEnd::road(m_buyerSkuCode, customerNo);
    auto preparing = SettledWrite::prepare(road, confirmed);
    const SettledWrite::Ready ready = co_await std::move(preparing);
    if (!self) {
        loading.close();
        co_return;
    }
    if (ready.step == SettledWrite::Ready::Step::Ask) {
        // The same purchase's answer was open before: bought again only on the
        // person's word.
        loading.close();
        // Enabled again because the retry below only runs while the button is enabled, that is,
        // while no purchase has been sent since.
        m_bayar->setEnabled(true);
        RepeatConfirmation::ask(this, PpobSaleEnd::record(product, customerNo),
                                PpobSaleEnd::kWhere, [self] {
                                    if (self && self->m_bayar->isEnabled()) {
                                        self->bayar(true);
                                    }
                                });
        co_return;
    }
    // After this point only locals and `road` are used: the page may be deleted while the purchase
    // or its settling is awaited.
    auto buying = m_repository.topupppob(m_buyerSkuCode, customerNo, m_sellingPrice);
    const Result<TopupppobModel> answer = co_await std::move(buying);
    auto settling = SettledWrite::settle(road, ready.before, WriteOutcome::of(answer));
    co_await std::move(settling);
    std::optional<PpobSale> sale;
    // A failed answer leaves `sale` empty, and `finish` gets nothing to record.
    if (answer) {
        sale = PpobSale{answer->ref_id,
                        answer->customer_no,
                        customerName,
                        answer->buyer_sku_code,
                        answer->status,
                        answer->price,
                        sellingPrice,
                        sellingPriceToko,
                        QStringLiteral("prabayar"),
                        answer->serial_number,
                        product};
    }
    // The text is filled only when the outcome is Unknown; otherwise it stays empty.
    const QString unknown =
        WriteOutcome::of(answer) == Stored::Unknown
            ? RepeatConfirmation::unknownText(PpobSaleEnd::record(product, customerNo),
                                              PpobSaleEnd::kWhere)
            : QString();
    // `self` may be null here; `finish` receives it together with the loading handle and deals
    // with a page that has gone.
    auto ending = PpobSaleEnd::finish(self, loading, std::move(sale), unknown);
    co_await std::move(ending);
}
