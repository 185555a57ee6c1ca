// PPOB selling: the prepaid price list, the platform margins, prepaid top-ups,
// postpaid bill inquiries and payments, and the store's record of each sale.
// The selling endpoints answer with status 200 for a sale the provider took
// (whatever its status) and with another status for a refusal.

#include <QDateTime>

#include "local_backend.h"

namespace localbackend {

namespace {

// Builds each refusal of the sale routes: a JSON body with success false and the message, sent
// under the given status, which is 400 or 422 in this file.
Reply refusal(int status, const QString& message) {
    return Reply::json(status, {{"success", false}, {"message", message}});
}

// A store's balance or margin as the store record holds it: a number, or a
// whole number as text; 0 for anything else.
qint64 wholeOf(const QJsonValue& value) {
    // Doubles go through toInteger. Any other JSON type falls to the text branch, where
    // wholeNumber rejects text with a leading plus or surrounding spaces, and anything it cannot
    // read counts as 0.
    if (value.isDouble()) {
        return value.toInteger();
    }
    return wholeNumber(value.toString()).value_or(0);
}

// Maps a product's category to the name its platform margin row carries in ppobMargins. The table
// is built on the first call and shared by every later call.
const QHash<QString, QString>& platformMarginKeys() {
    static const QHash<QString, QString> keys = {{"Games", "games"},
                                                 {"Pulsa", "pulsa"},
                                                 {"Data", "data"},
                                                 {"PLN", "pln"},
                                                 {"E-Money", "emoney"}};
    return keys;
}

// Returns the margin of the first margin row whose nama equals the mapped name, read with wholeOf.
// With no matching row the margin is 0; for example, Pulsa looks for a row named pulsa.
qint64 platformMargin(const State& state, const QString& category) {
    const QString key = platformMarginKeys().value(category);
    for (const QJsonObject& m : state.data.ppobMargins) {
        if (m.value("nama").toString() == key) {
            return wholeOf(m.value("margin"));
        }
    }
    return 0;
}

// Refuses what no sale may pass: another transaction token, another store.
std::optional<Reply> refusedSale(const RouteContext& c) {
    // The token must equal the state's current transaction token. An empty state token refuses
    // every sale, even when the request also sends an empty one.
    if (c.request.fieldValue("trx_token") != c.state.trxToken || c.state.trxToken.isEmpty()) {
        return refusal(400, QStringLiteral("Token Transaksi Tidak Valid"));
    }
    // The form's id_toko must be the caller's own store. Both checks answer 400 before any state
    // is read further or changed.
    if (!sendsOwnStore(c)) {
        return refusal(400, QStringLiteral("Toko Tidak Ditemukan"));
    }
    return std::nullopt;
}

// Builds the prefix, the UTC day as yyMMdd and the reference counter padded to six digits, then
// advances the shared counter, so each call uses up one number. For example, prefix TRX with
// counter 42 gives TRX, six date digits and 000042; past 999999 the number simply grows wider.
QString nextRef(State& state, const char* prefix) {
    return QStringLiteral("%1%2%3")
        .arg(QLatin1String(prefix))
        .arg(QDateTime::currentDateTimeUtc().toString(QStringLiteral("yyMMdd")))
        .arg(state.data.nextPpobRef++, 6, 10, QLatin1Char('0'));
}

// The provider's answer to a customer number: "0000000000" fails outright, any
// other number ending in "0000" is still pending.
QString statusFor(const QString& customerNo) {
    // The all-zero number is checked first because it also ends in four zeros and would otherwise
    // read as pending. For example, 12340000 is Pending and 12345678 is Sukses.
    if (customerNo == QLatin1String("0000000000")) {
        return QStringLiteral("Gagal");
    }
    return customerNo.endsWith(QLatin1String("0000")) ? QStringLiteral("Pending")
                                                      : QStringLiteral("Sukses");
}

// Debits the store's balance; false when it is short.
bool debit(State& state, int storeId, qint64 amount) {
    // A store missing from the map reads as an empty record, so its balance is 0. The balance is
    // written back only when the debit goes through, as a number, so a short balance leaves the
    // store untouched.
    QJsonObject store = state.data.stores.value(storeId);
    const qint64 balance = wholeOf(store.value("saldo_ppob"));
    if (balance < amount) {
        return false;
    }
    store.insert("saldo_ppob", balance - amount);
    state.data.stores.insert(storeId, store);
    return true;
}

// PLN SKUs get five dash-joined groups of four digits, each (seed*7919 + g*1237) mod 10000
// zero-padded, so seed 1 gives 7919-9156-0393-1630-2867. Other SKUs get SN followed by 4100000000
// + seed*7919, so seed 42 gives SN4100332598.
QString serialFor(const QString& sku, int seed) {
    if (sku.startsWith(QLatin1String("pln"))) {
        QStringList groups;
        for (int g = 0; g < 5; ++g) {
            groups << QStringLiteral("%1").arg((seed * 7919 + g * 1237) % 10000, 4, 10,
                                               QLatin1Char('0'));
        }
        return groups.join(QLatin1Char('-'));
    }
    return QStringLiteral("SN%1").arg(4100000000LL + seed * 7919LL);
}

Reply topup(RouteContext& c) {
    if (auto refused = refusedSale(c)) {
        return *refused;
    }
    const QString sku = c.request.fieldValue("buyer_sku_code");
    const QString customerNo = c.request.fieldValue("customer_no");
    const QJsonObject* product = nullptr;
    // The first product whose buyer_sku_code equals the requested one is used.
    for (const QJsonObject& p : c.state.data.ppobProducts) {
        if (p.value("buyer_sku_code").toString() == sku) {
            product = &p;
            break;
        }
    }
    // An unknown SKU and an empty customer number get the same 400 refusal.
    if (!product || customerNo.isEmpty()) {
        return refusal(400, QStringLiteral("Produk Tidak Ditemukan"));
    }
    // The client must send the exact selling price, which is the product price plus its category's
    // platform margin. For example, price 10000 with a pulsa margin of 1500 requires selling_price
    // 11500; a missing or non-whole value fails the comparison and gets 422.
    const qint64 price = wholeOf(product->value("price"));
    const qint64 sellingPrice =
        price + platformMargin(c.state, product->value("category").toString());
    if (wholeNumber(c.request.fieldValue("selling_price")) != sellingPrice) {
        return refusal(422, QStringLiteral("Harga Tidak Sesuai"));
    }
    // The status comes from the customer number alone. A failed number is not debited, while
    // Pending and Sukses are debited the full selling price up front; a short balance refuses with
    // 400 before any reference is used.
    const QString status = statusFor(customerNo);
    const int store = c.state.storeOf(c.account);
    if (status != QLatin1String("Gagal") && !debit(c.state, store, sellingPrice)) {
        return refusal(400, QStringLiteral("Saldo Tidak Cukup"));
    }
    // The seed is read before nextRef advances the counter, so the serial comes from the same
    // number the reference ends with. A failed top-up gets an empty ref_id and leaves the counter
    // alone.
    const int seed = c.state.data.nextPpobRef;
    const QString ref = status == QLatin1String("Gagal") ? QString() : nextRef(c.state, "TRX");
    // The answer reports the provider price without the margin. rc is 00 only for Sukses and 03
    // for both Pending and Gagal, and only a Sukses sale gets a serial.
    return success(QJsonObject{
        {"ref_id", ref},
        {"customer_no", customerNo},
        {"buyer_sku_code", sku},
        {"message", status == QLatin1String("Gagal") ? "Nomor Tidak Valid" : "Transaksi Diproses"},
        {"status", status},
        {"rc", status == QLatin1String("Sukses") ? "00" : "03"},
        {"sn", status == QLatin1String("Sukses") ? serialFor(sku, seed) : QString()},
        {"price", price}});
}

// Returns the index of the first bill matching both SKU and customer number, or -1. Callers use
// the index to read the live bill and to write paid back into ppobBills.
qsizetype billAt(const State& state, const QString& sku, const QString& customerNo) {
    for (qsizetype i = 0; i < state.data.ppobBills.size(); ++i) {
        const QJsonObject& b = state.data.ppobBills[i];
        if (b.value("buyer_sku_code").toString() == sku &&
            b.value("customer_no").toString() == customerNo) {
            return i;
        }
    }
    return -1;
}

// The provider's own price of a bill: the amount less its admin fee.
qint64 basePriceOf(qint64 amount) {
    // Amounts of 2500 or less are returned whole. For example, 152500 gives 150000, and 2000 stays
    // 2000.
    return amount > 2500 ? amount - 2500 : amount;
}

Reply cektagihan(RouteContext& c) {
    if (auto refused = refusedSale(c)) {
        return *refused;
    }
    const QString sku = c.request.fieldValue("buyer_sku_code");
    const QString customerNo = c.request.fieldValue("customer_no");
    const qsizetype at = billAt(c.state, sku, customerNo);
    // An unknown or already paid bill still answers 200, with status Gagal and zero prices. It
    // still uses up an INQ reference, although nothing is stored under it.
    if (at < 0 || c.state.data.ppobBills[at].value("paid").toBool()) {
        return success(QJsonObject{{"ref_id", nextRef(c.state, "INQ")},
                                   {"customer_no", customerNo},
                                   {"customer_name", ""},
                                   {"buyer_sku_code", sku},
                                   {"status", "Gagal"},
                                   {"message", "Tagihan Tidak Ditemukan"},
                                   {"price", 0},
                                   {"selling_price", 0},
                                   {"sn", ""}});
    }
    // The bill is copied and saved under the new reference. The later payment checks SKU, customer
    // number and amount against this snapshot rather than the live bill.
    const QJsonObject bill = c.state.data.ppobBills[at];
    const qint64 amount = wholeOf(bill.value("amount"));
    const QString ref = nextRef(c.state, "INQ");
    c.state.data.ppobInquiries.insert(ref, bill);
    // selling_price is the full bill amount that the payment must repeat exactly; price is that
    // amount less the admin fee.
    return success(QJsonObject{{"ref_id", ref},
                               {"customer_no", customerNo},
                               {"customer_name", bill.value("customer_name")},
                               {"buyer_sku_code", sku},
                               {"status", "Sukses"},
                               {"message", "Inquiry Sukses"},
                               {"price", basePriceOf(amount)},
                               {"selling_price", amount},
                               {"sn", ""}});
}

Reply bayartagihan(RouteContext& c) {
    if (auto refused = refusedSale(c)) {
        return *refused;
    }
    const QString ref = c.request.fieldValue("ref_id");
    const QString sku = c.request.fieldValue("buyer_sku_code");
    const QString customerNo = c.request.fieldValue("customer_no");
    // A paid inquiry pays again only on a permissive server.
    const auto inquiry = c.state.data.ppobInquiries.constFind(ref);
    // The reference must name a stored inquiry for the same SKU and customer number. An unknown
    // reference and any mismatch get the same 400.
    if (inquiry == c.state.data.ppobInquiries.constEnd() ||
        (inquiry->value("paid").toBool() && !c.repeatAccepted) ||
        inquiry->value("buyer_sku_code").toString() != sku ||
        inquiry->value("customer_no").toString() != customerNo) {
        return refusal(400, QStringLiteral("Tagihan Tidak Ditemukan"));
    }
    const qint64 amount = wholeOf(inquiry->value("amount"));
    // The sent selling_price must equal the inquired amount exactly; for example, a bill inquired
    // at 152500 needs 152500, otherwise the answer is 422.
    if (wholeNumber(c.request.fieldValue("selling_price")) != amount) {
        return refusal(422, QStringLiteral("Harga Tidak Sesuai"));
    }
    // The live bill is checked again. If it is gone or was paid through another inquiry, the
    // answer is 200 with status Gagal and nothing is debited.
    const qsizetype at = billAt(c.state, sku, customerNo);
    if (at < 0 || (c.state.data.ppobBills[at].value("paid").toBool() && !c.repeatAccepted)) {
        return success(QJsonObject{{"ref_id", ref},
                                   {"customer_no", customerNo},
                                   {"customer_name", inquiry->value("customer_name")},
                                   {"buyer_sku_code", sku},
                                   {"status", "Gagal"},
                                   {"price", basePriceOf(amount)},
                                   {"selling_price", amount},
                                   {"sn", ""}});
    }
    // The full amount is debited before anything is marked paid, so a short balance leaves both
    // the inquiry and the bill unpaid.
    if (!debit(c.state, c.state.storeOf(c.account), amount)) {
        return refusal(400, QStringLiteral("Saldo Tidak Cukup"));
    }
    // The name is copied out before the hash is written through its non-const operator below; the
    // inquiry iterator is not used after that.
    const QString customerName = inquiry->value("customer_name").toString();
    // Both the inquiry and the bill are marked paid. Neither this reference nor a fresh inquiry
    // for this bill can then pay again unless repeats are accepted.
    c.state.data.ppobInquiries[ref].insert("paid", true);
    c.state.data.ppobBills[at].insert("paid", true);
    // The status is drawn from the customer number after the debit and the paid marks. The serial
    // seed is the current reference counter, which this route does not advance.
    const QString status = statusFor(customerNo);
    return success(QJsonObject{
        {"ref_id", ref},
        {"customer_no", customerNo},
        {"customer_name", customerName},
        {"buyer_sku_code", sku},
        {"status", status},
        {"price", basePriceOf(amount)},
        {"selling_price", amount},
        {"sn", status == QLatin1String("Sukses") ? serialFor(sku, c.state.data.nextPpobRef)
                                                 : QString()}});
}

// Whole-number text is stored as a JSON number. Anything else, such as 12.5 or 1,000, is kept as
// the text sent.
QJsonValue amountOf(const QString& text) {
    const std::optional<qint64> n = wholeNumber(text);
    return n ? QJsonValue(*n) : QJsonValue(text);
}

Reply store(RouteContext& c) {
    // This route answers through failure rather than a non-200 refusal, and one message covers
    // both the token check and the store check.
    if (c.request.fieldValue("trx_token") != c.state.trxToken || !sendsOwnStore(c)) {
        return failure(QStringLiteral("Token Transaksi Tidak Valid"));
    }
    const QString ref = c.request.fieldValue("ref_id");
    // A reference of only spaces counts as missing.
    if (ref.trimmed().isEmpty()) {
        return failure(QStringLiteral("Refid Harus Diisi"));
    }
    const int storeId = c.state.storeOf(c.account);
    // A ref_id already recorded blocks a second record unless repeats are accepted. The scan
    // covers every stored sale, not only this store's.
    for (const QJsonObject& sale : c.state.data.ppobSales) {
        if (sale.value("ref_id").toString() == ref && !c.repeatAccepted) {
            return failure(QStringLiteral("Transaksi Sudah Tercatat"));
        }
    }
    // The seller's name defaults to the store's nama. A cashier account takes the name of the
    // cashier row whose id equals its kasirId, and if several match, the last one wins.
    const Account& account = c.state.data.accounts[c.account];
    QString name = c.state.data.stores.value(storeId).value("nama").toString();
    for (const QJsonObject& cashier : c.state.data.cashiers) {
        if (account.isCashier() && cashier.value("id").toInt() == account.kasirId) {
            name = cashier.value("nama").toString();
        }
    }
    // Ids come from their own counter, so they keep rising even when an accepted repeat adds a
    // second row with the same ref_id.
    const int id = c.state.data.nextTransaksiPpobId++;
    // Amounts pass through amountOf and every other field is stored as the text sent. created_at
    // is UTC with six zero fraction digits.
    c.state.data.ppobSales.append(
        {{"id", id},
         {"id_toko", storeId},
         {"id_kasir", account.kasirId},
         {"nama_kasir", name},
         {"email_kasir", account.email},
         {"ref_id", ref},
         {"customer_no", c.request.fieldValue("customer_no")},
         {"customer_name", c.request.fieldValue("customer_name")},
         {"buyer_sku_code", c.request.fieldValue("buyer_sku_code")},
         {"status", c.request.fieldValue("status")},
         {"price", amountOf(c.request.fieldValue("price"))},
         {"selling_price", amountOf(c.request.fieldValue("selling_price"))},
         {"selling_price_toko", amountOf(c.request.fieldValue("selling_price_toko"))},
         {"jenis_transaksi", c.request.fieldValue("jenis_transaksi")},
         {"serial_number", c.request.fieldValue("serial_number")},
         {"product", c.request.fieldValue("product")},
         {"created_at", QDateTime::currentDateTimeUtc().toString(
                            QStringLiteral("yyyy-MM-ddTHH:mm:ss.000000Z"))}});
    return success(id, QStringLiteral("Transaksi Berhasil Disimpan"));
}

}  // namespace

// The two list routes return every product and margin row as stored, with no store filter. The
// four POST routes are the handlers above.
void addPpobSellRoutes(Routes& routes) {
    routes.get("app/v1/transaksippob/daftarharga/prepaid", [](RouteContext& c) {
        QJsonArray products;
        for (const QJsonObject& p : c.state.data.ppobProducts) {
            products.append(p);
        }
        return success(products);
    });
    routes.get("app/v1/marginppob/list", [](RouteContext& c) {
        QJsonArray margins;
        for (const QJsonObject& m : c.state.data.ppobMargins) {
            margins.append(m);
        }
        return success(margins);
    });
    routes.post("app/v1/transaksippob/topup", topup);
    routes.post("app/v1/transaksippob/cektagihan", cektagihan);
    routes.post("app/v1/transaksippob/bayartagihan", bayartagihan);
    routes.post("app/v1/transaksippob/store", store);
}

}  // namespace localbackend
