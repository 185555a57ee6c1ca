/*
 * Drives the checkout. It browses barang by category, builds a cart tied to the store and the
 * stored id_kasir, reads the cart back and counts it, and changes line quantities. It then posts a
 * sale as cash, EDC card or QRIS. All three postings share posting for the common fields and
 * saleId for the reply, so a sale yields an id only when the data is a plain run of digits. That
 * id then reads the receipt through getTransaksikasirdetail and getStruk.
 */
#include <QRegularExpression>

#include "apiservice/repository.h"
#include "models/barang_model.h"
#include "models/edcbank_model.h"
#include "models/keranjang_model.h"
#include "models/transaksikasirdetail_model.h"

namespace {

// The new sale's id: a whole number in data (a number, or its digits as text).
// Anything else is no id, so no receipt opens for a message or an object.
Result<QString> saleId(const ApiReply& reply) {
    // Non-success replies keep reply.other's form rather than being read as data.
    if (reply.kind != ApiReply::Kind::Success) {
        return reply.other<QString>();
    }
    // Static so the pattern is built once. At most 18 digits, such as 999999999999999999, stays
    // below the qint64 limit of about 9.22e18.
    static const QRegularExpression digits(QStringLiteral("^[0-9]{1,18}$"));
    const ApiReply::Json data = reply.data();
    // Objects, arrays and other kinds become an empty text, which the pattern rejects. A text such
    // as 42a or -1 also fails.
    const QString text = data.isNumber() || data.isString() ? data.text() : QString();
    if (!digits.match(text).hasMatch()) {
        return Result<QString>::error(ErrorText::unexpectedData());
    }
    return Result<QString>::value(text, reply.message);
}

// Fields 1 to 11 of a sale posting, in the order the backend reads them.
ApiRequest posting(ApiRequest request, const QString& id_keranjang, qint64 subtotal, qint64 diskon,
                   qint64 pajak, qint64 total, qint64 pembayaran, qint64 kembalian,
                   qint64 jenis_pembayaran) {
    // status_transaksi is fixed at 1 and cannot be set by a caller. id_kasir comes from stored
    // values, not from the arguments.
    request.storeId()
        .text("id_keranjang", id_keranjang)
        .stored("id_kasir")
        .number("subtotal", subtotal)
        .number("diskon", diskon)
        .number("pajak", pajak)
        .number("total", total)
        .number("pembayaran", pembayaran)
        .number("kembalian", kembalian)
        .number("status_transaksi", 1)
        .number("jenis_pembayaran", jenis_pembayaran);
    return request;
}

}  // namespace

QCoro::Task<Result<BarangModel>> Repository::getlistBarangkategori(int page, QString id_kategori) {
    // id_kategori is sent before page here, the reverse of the other paged queries.
    return sendThen(
        get("barang/listkategori").storeId().text("id_kategori", id_kategori).number("page", page),
        [](const ApiReply& reply) { return reply.record(&BarangModel::fromJson); });
}

QCoro::Task<WriteResult> Repository::addKeranjang(qint64 id_barang, qint64 qty) {
    // The store id and the stored id_kasir are sent here and on every cart read below, so adds and
    // reads use the same pair.
    return sendThen(post("keranjang/store")
                        .storeId()
                        .stored("id_kasir")
                        .number("id_barang", id_barang)
                        .number("qty", qty),
                    [](const ApiReply& reply) { return reply.sukses(); });
}

QCoro::Task<Result<QList<KeranjangModel>>> Repository::getKeranjang() {
    return sendThen(get("keranjang/show").storeId().stored("id_kasir"),
                    [](const ApiReply& reply) { return reply.list(&KeranjangModel::fromJson); });
}

QCoro::Task<Result<QList<KeranjangModel>>> Repository::getdetailKeranjang() {
    return sendThen(get("keranjang/showdetail").storeId().stored("id_kasir"),
                    [](const ApiReply& reply) { return reply.list(&KeranjangModel::fromJson); });
}

QCoro::Task<Result<QString>> Repository::getjumlahKeranjang() {
    // The cart count comes back as text through dataText.
    return sendThen(get("keranjang/jumlah").storeId().stored("id_kasir"),
                    [](const ApiReply& reply) { return reply.dataText(); });
}

// A cart line's id names the line on its own: no store id.
QCoro::Task<WriteResult> Repository::tambahQty(qint64 id_keranjang) {
    // qty is always 1, so each call moves the line by one step. kurangiQty sends the same fields.
    return sendThen(
        post("keranjang/tambahqty").number("id_keranjang", id_keranjang).number("qty", 1),
        [](const ApiReply& reply) { return reply.sukses(); });
}

QCoro::Task<WriteResult> Repository::kurangiQty(qint64 id_keranjang) {
    return sendThen(
        post("keranjang/kurangiqty").number("id_keranjang", id_keranjang).number("qty", 1),
        [](const ApiReply& reply) { return reply.sukses(); });
}

// One list of banks for every store: no query at all.
QCoro::Task<Result<QList<EdcbankModel>>> Repository::getlistedcBank() {
    return sendThen(get("edcbank/list"),
                    [](const ApiReply& reply) { return reply.list(&EdcbankModel::fromJson); });
}

QCoro::Task<Result<QString>> Repository::addTransaksikasirtunai(QString id_keranjang,
                                                                qint64 subtotal, qint64 diskon,
                                                                qint64 pajak, qint64 total,
                                                                qint64 pembayaran, qint64 kembalian,
                                                                qint64 jenis_pembayaran) {
    // kembalian is passed through as the caller computed it, and nothing here checks it against
    // pembayaran minus total.
    return sendThen(posting(post("transaksikasir/tunaistore"), id_keranjang, subtotal, diskon,
                            pajak, total, pembayaran, kembalian, jenis_pembayaran),
                    saleId);
}

QCoro::Task<Result<QString>> Repository::addTransaksikasiredc(
    QString id_keranjang, qint64 subtotal, qint64 diskon, qint64 pajak, qint64 total,
    qint64 pembayaran, qint64 kembalian, qint64 jenis_pembayaran, QString edc_bank,
    QString no_kartu, QString trace_no, QString approval_code) {
    // The four card fields are chained after the shared fields, so they follow jenis_pembayaran.
    return sendThen(posting(post("transaksikasir/edcstore"), id_keranjang, subtotal, diskon, pajak,
                            total, pembayaran, kembalian, jenis_pembayaran)
                        .text("edc_bank", edc_bank)
                        .text("no_kartu", no_kartu)
                        .text("trace_no", trace_no)
                        .text("approval_code", approval_code),
                    saleId);
}

// Paid to the shop's static code: the exact total, so no change.
QCoro::Task<Result<QString>> Repository::addTransaksikasirqris(QString id_keranjang,
                                                               qint64 subtotal, qint64 diskon,
                                                               qint64 pajak, qint64 total,
                                                               qint64 pembayaran,
                                                               qint64 jenis_pembayaran) {
    // There is no kembalian parameter, so posting gets a literal 0 in that slot, while pembayaran
    // is still the caller's value.
    return sendThen(posting(post("transaksikasir/qrisstore"), id_keranjang, subtotal, diskon, pajak,
                            total, pembayaran, 0, jenis_pembayaran),
                    saleId);
}

// The sale id alone names a posted sale: no cashier id.
QCoro::Task<Result<TransaksikasirdetailModel>> Repository::getTransaksikasirdetail(
    QString id_transaksi_kasir) {
    return sendThen(
        get("transaksikasir/detail").storeId().text("id_transaksi_kasir", id_transaksi_kasir),
        [](const ApiReply& reply) {
            // The unary + turns the captureless lambda into a plain function pointer, the same
            // form record receives from &Model::fromJson elsewhere.
            return reply.record(
                +[](const ApiReply::Json& o) { return TransaksikasirdetailModel::fromJson(o); });
        });
}

QCoro::Task<Result<QList<KeranjangModel>>> Repository::getStruk(QString id_transaksi_kasir) {
    // Receipt lines reuse KeranjangModel, so a receipt is parsed like a cart listing.
    return sendThen(get("struk/show").storeId().text("id_transaksi_kasir", id_transaksi_kasir),
                    [](const ApiReply& reply) { return reply.list(&KeranjangModel::fromJson); });
}
