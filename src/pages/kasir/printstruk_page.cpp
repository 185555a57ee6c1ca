/*
 * Fills a receipt print screen for one sale. The constructor starts two independent reads: the
 * sale's lines, and its header. The header read chains into the seller's account and then the
 * store, so the cashier name arrives last. Each coroutine guards the page with a QPointer and
 * drops its answer if the page went away or the read failed, leaving the fields blank; loaded()
 * then stays false, and the print guard checks it. sendReceipt writes, in order, the store head,
 * the sale's id, cashier, date and paid state, the lines, the sums and the footer.
 */
#include "pages/kasir/printstruk_page.h"
#include "models/akunkasir_model.h"

#include <QtNumeric>

#include "models/catalogue_numbers.h"
#include "models/keranjang_model.h"
#include "models/transaksikasirdetail_model.h"
#include "widgets/navigator.h"
#include "widgets/page_registry.h"
#include "widgets/theme.h"

PrintstrukPage::PrintstrukPage(QString id_transaksi_kasir, QWidget* parent)
    : ReceiptPrintScreen({.screenName = QStringLiteral("PrintstrukPage"),
                          .argName = QStringLiteral("id_transaksi_kasir"),
                          .id = std::move(id_transaksi_kasir),
                          .backText = QStringLiteral("Kasir"),
                          .backColor = Theme::blueGrey(),
                          .refreshColor = Theme::blue(),
                          .infoCancelColor = Theme::grey()},
                         parent) {
    // Both reads run side by side and neither waits for the other, so their answers may arrive in
    // either order.
    getStruk();
    getTransaksikasir();
}

void PrintstrukPage::pressBack() {
    Navigator::of(this)->push(
        Pages::create(QStringLiteral("KasirPage"), {{QStringLiteral("index"), "0"}}));
}

// Ready only when the header's date, the store name and at least one line have all arrived; a sale
// read with no lines never counts as loaded.
bool PrintstrukPage::loaded() const {
    return !isBlank(m_tanggal) && !isBlank(m_nama) && !m_lines.isEmpty();
}

QCoro::Task<void> PrintstrukPage::getStruk() {
    QPointer<PrintstrukPage> self(this);
    auto reading = m_repository.getStruk(id());
    const Result<QList<KeranjangModel>> lines = co_await std::move(reading);
    if (!self || !lines.ok()) {
        co_return;
    }
    self->m_lines = *lines;
}

QCoro::Task<void> PrintstrukPage::getTransaksikasir() {
    QPointer<PrintstrukPage> self(this);
    auto reading = m_repository.getTransaksikasirdetail(id());
    const Result<TransaksikasirdetailModel> header = co_await std::move(reading);
    if (!self || !header.ok()) {
        co_return;
    }
    self->m_id_kasir = header->id_kasir;
    self->m_subtotal = header->subtotal;
    self->m_diskon = header->diskon;
    self->m_pajak = header->pajak;
    self->m_total = header->total;
    self->m_kembalian = header->kembalian;
    self->m_metode_pembayaran = header->metode_pembayaran.value_or(QString());
    self->m_jenis_pembayaran = header->jenis_pembayaran;
    self->m_tanggal = header->tanggal;
    // The seller can only be looked up once the header names them, hence this chained call rather
    // than a third read started from the constructor.
    self->getakunKasir();
}

QCoro::Task<void> PrintstrukPage::getakunKasir() {
    QPointer<PrintstrukPage> self(this);
    // Seller id "0" takes the owner branch: the cashier name becomes the store name's first word,
    // so a store named "Toko Maju" prints "Kasir: Toko".
    if (m_id_kasir == QLatin1String("0")) {
        // The owner sold: the receipt names the store's first word.
        auto loading = loadStoreAndLogos();
        co_await std::move(loading);
        if (self && !self->m_nama.isEmpty()) {
            self->m_cashierName = firstWord(self->m_nama);
        }
        co_return;
    }
    auto reading = m_repository.editAkunkasir(m_id_kasir);
    const Result<AkunkasireditModel> akun = co_await std::move(reading);
    if (!self || !akun.ok()) {
        co_return;  // no name, no store: the print guard refuses
    }
    // A missing account name gives an empty cashier name, but the store and logos are still
    // loaded.
    self->m_cashierName = firstWord(akun->nama.value_or(QString()));
    auto loading = self->loadStoreAndLogos();
    co_await std::move(loading);
}

void PrintstrukPage::sendReceipt() {
    ThermalPrinter& p = *m_printer;
    sendStoreHead();
    p.printLeftRight(QStringLiteral("ID TRX: ") + id(), QString(), kSize);
    p.printLeftRight(QStringLiteral("Kasir: ") + m_cashierName, m_metode_pembayaran, kSize);
    // A jenis_pembayaran of "0" prints Hutang; any other value, empty included, prints Lunas.
    p.printLeftRight(m_tanggal,
                     m_jenis_pembayaran == QLatin1String("0") ? QStringLiteral("Hutang")
                                                              : QStringLiteral("Lunas"),
                     kSize);
    p.printNewLine();
    for (const KeranjangModel& line : m_lines) {
        p.printCustom(line.nama.value_or(QString()), kSize, kLeft);
        const std::optional<qint64> qty = CatalogueNumbers::wholeNumber(line.qty);
        const std::optional<qint64> harga = CatalogueNumbers::wholeNumber(line.harga);
        qint64 amount = 0;
        // The amount is printed only when both quantity and price parse as whole numbers and their
        // product fits in 64 bits. For example, qty "2" and harga "15000" print "2 x 15000 :
        // 30000", while a pair that does not parse or overflows leaves the amount blank.
        const bool known = qty && harga && !qMulOverflow(*qty, *harga, &amount);
        p.printCustom(line.qty + QStringLiteral(" x ") + line.harga + QStringLiteral(" : ") +
                          (known ? QString::number(amount) : QString()),
                      kSize, kLeft);
    }
    p.printNewLine();
    // Tax counts as absent when the text is empty, the literal "null" or "0", and is then printed
    // as zero rupiah through convertIDR instead of rupiah().
    const bool noTax =
        m_pajak.isEmpty() || m_pajak == QLatin1String("null") || m_pajak == QLatin1String("0");
    p.printCustom(QStringLiteral("Subtotal : ") + rupiah(m_subtotal), kSize, kLeft);
    p.printCustom(QStringLiteral("Diskon : ") + rupiah(m_diskon), kSize, kLeft);
    p.printCustom(QStringLiteral("Pajak : ") +
                      (noTax ? m_formatRupiah.convertIDR(qint64(0)) : rupiah(m_pajak)),
                  kSize, kLeft);
    p.printCustom(QStringLiteral("Total : ") + rupiah(m_total), kSize, kLeft);
    p.printCustom(QStringLiteral("Kembalian : ") + rupiah(m_kembalian), kSize, kLeft);
    sendFooter();
}
