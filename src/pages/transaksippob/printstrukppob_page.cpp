/*
 * Fills the shared receipt-print screen for one PPOB sale. The constructor starts reading the sale
 * by its id, and separately the store and its logos. When the sale read returns, its fields are
 * copied into members, and loaded() reports ready once the date and the seller name are both
 * non-blank. sendReceipt then writes the store head, the sale's lines and the footer to the
 * printer in a fixed order.
 */
#include "pages/transaksippob/printstrukppob_page.h"
#include "models/ppobdetail_model.h"

#include "pages/ppob/ppob_gate.h"
#include "widgets/theme.h"

PrintstrukppobPage::PrintstrukppobPage(QString id, QWidget* parent)
    : ReceiptPrintScreen({.screenName = QStringLiteral("PrintstrukppobPage"),
                          .argName = QStringLiteral("id"),
                          .id = std::move(id),
                          .backText = QStringLiteral("PPOB"),
                          .backColor = Theme::primary(),
                          .refreshColor = Theme::orange(),
                          .refreshPill = true,
                          .infoCancelColor = Theme::blueGrey()},
                         parent) {
    getStrukppob();
    loadStoreAndLogos();
}

void PrintstrukppobPage::pressBack() {
    // Into the section's home, through its PIN like every other way in.
    PpobGate::open(this, QStringLiteral("0"));
}

bool PrintstrukppobPage::loaded() const {
    // A failed read or one that has not finished leaves both fields empty, so this stays false
    // until the sale has arrived.
    return !isBlank(m_tanggal) && !isBlank(m_nama);
}

QCoro::Task<void> PrintstrukppobPage::getStrukppob() {
    // The page can be closed while the request runs. The guard becomes null then, and every member
    // write below goes through it.
    QPointer<PrintstrukppobPage> self(this);
    auto reading = m_repository.getStrukppob(id());
    const Result<PpobdetailModel> detail = co_await std::move(reading);
    // A closed page and a failed read end the same way, with no field set.
    if (!self || !detail.ok()) {
        co_return;  // no date: the print guard refuses
    }
    self->m_tanggal = detail->tanggal;
    self->m_customer_name = detail->customer_name.value_or(QString());
    self->m_customer_no = detail->customer_no.value_or(QString());
    self->m_jenis_transaksi = detail->jenis_transaksi.value_or(QString());
    self->m_nama_kasir = firstWord(detail->nama_kasir.value_or(QString()));
    self->m_ref_id = detail->ref_id.value_or(QString());
    self->m_buyer_sku_code = detail->buyer_sku_code.value_or(QString());
    self->m_status = detail->status.value_or(QString());
    self->m_serial_number = detail->serial_number.value_or(QString());
    // Both prices go through the screen's rupiah helper, but only m_selling_price_toko appears on
    // the printed lines.
    self->m_selling_price = self->rupiah(detail->selling_price);
    self->m_selling_price_toko = self->rupiah(detail->selling_price_toko);
    self->m_product = detail->product.value_or(QString());
}

void PrintstrukppobPage::sendReceipt() {
    ThermalPrinter& p = *m_printer;
    sendStoreHead();
    // The id line uses the id the screen was opened with, not a field from the read.
    p.printCustom(QStringLiteral("ID TRX: ") + id(), kSize, kLeft);
    p.printCustom(QStringLiteral("Kasir: ") + m_nama_kasir, kSize, kLeft);
    p.printCustom(m_tanggal, kSize, kLeft);
    p.printNewLine();
    p.printCustom(QStringLiteral("Nama: ") + m_customer_name, kSize, kLeft);
    p.printCustom(QStringLiteral("No Pelanggan: ") + m_customer_no, kSize, kLeft);
    p.printCustom(QStringLiteral("Jenis: ") + m_jenis_transaksi, kSize, kLeft);
    p.printCustom(QStringLiteral("SKU: ") + m_buyer_sku_code, kSize, kLeft);
    p.printCustom(QStringLiteral("Produk: ") + m_product, kSize, kLeft);
    p.printCustom(QStringLiteral("Status: ") + m_status, kSize, kLeft);
    p.printCustom(QStringLiteral("SN/TOKEN: ") + m_serial_number, kSize, kLeft);
    p.printCustom(QStringLiteral("Harga Jual: ") + m_selling_price_toko, kSize, kLeft);
    sendFooter();
}
