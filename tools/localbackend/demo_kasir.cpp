// The cashier's demo records: the card-terminal banks, the demo cashier's cart
// at the head office (the owner's is empty) and earlier head-office sales, one
// paid by each method, one on store credit without tax, one pending and one failed.

#include <QDateTime>
#include <QTimeZone>

#include "local_backend.h"

namespace localbackend {

namespace {

// Scans every product of every store and returns the first one whose id_toko and nama both match
// exactly, or nullptr if none does. The pointer points into state.data.products, so it stays
// usable only while that list is not appended to or removed from.
const QJsonObject* productNamed(const State& state, int storeId, const char* nama) {
    for (const QJsonObject& p : state.data.products) {
        if (p.value("id_toko").toInt() == storeId &&
            p.value("nama").toString() == QString::fromUtf8(nama)) {
            return &p;
        }
    }
    return nullptr;
}

// A catalogue product named exactly as in the products list, and how many were sold or put in the
// cart.
struct Sold {
    const char* nama;
    int qty;
};

// One seeded sale. kasirId 0 is the owner; daysAgo counts back from today's local date; utcTime is
// the time of day in UTC; status and jenis go out as status_transaksi and jenis_pembayaran; diskon
// is taken off the subtotal and pajak added to it.
struct DemoSale {
    int kasirId;
    int daysAgo;
    QTime utcTime;
    const char* metode;
    int status;
    int jenis;
    int diskon;
    QJsonValue pajak;  // null: none recorded
    std::initializer_list<Sold> lines;
};

// Builds one sale and its lines from the products' current prices. The sale id is taken before the
// lines are looked up, so a sale whose products are all missing is still recorded, with a subtotal
// of 0.
void addSale(State& state, int store, const DemoSale& s) {
    const int id = state.data.nextTransaksiId++;
    qint64 subtotal = 0;
    QStringList lineIds;
    for (const Sold& sold : s.lines) {
        const QJsonObject* p = productNamed(state, store, sold.nama);
        // A name not in this store's catalogue is skipped before a line id is used up, so the line
        // ids stay consecutive.
        if (!p) {
            continue;
        }
        const int lineId = state.data.nextSaleLineId++;
        lineIds << QString::number(lineId);
        // The subtotal is the selling price times quantity, summed: for example 3 × 6,000 plus 1 ×
        // 20,000 gives 38,000.
        subtotal += p->value("harga_jual").toInteger() * sold.qty;
        state.data.saleLines.append({{"id", lineId},
                                     {"id_transaksi_kasir", id},
                                     {"id_toko", store},
                                     {"id_barang", p->value("id")},
                                     {"nama", p->value("nama")},
                                     {"harga", p->value("harga_jual")},
                                     {"harga_dasar", p->value("harga_dasar")},
                                     {"photo", p->value("photo")},
                                     {"qty", sold.qty}});
    }
    // A null pajak reads as 0 through toInteger, so a sale without tax adds nothing. Example:
    // subtotal 50,000, diskon 2,000 and pajak 1,650 give a total of 49,650.
    const qint64 total = subtotal - s.diskon + s.pajak.toInteger();
    // Cash is rounded up to the next 5,000; other methods pay the exact total.
    const bool tunai = QLatin1String(s.metode) == QLatin1String("tunai");
    // Only a paid cash sale rounds up, and a sale on store credit pays the exact total. Example:
    // total 49,650 gives (49,650 + 4,999) / 5,000 = 10 in integer division, so pembayaran is
    // 50,000 and kembalian 350. A total of exactly 50,000 stays 50,000 with kembalian 0.
    const qint64 pembayaran = tunai && s.jenis == 1 ? (total + 4999) / 5000 * 5000 : total;
    const bool edc = QLatin1String(s.metode) == QLatin1String("edc");
    // The day comes from the local date while the time is taken as UTC. A sale at 23:30 UTC four
    // days back therefore falls on the next local day in the shop.
    const QDateTime at(QDate::currentDate().addDays(-s.daysAgo), s.utcTime, Qt::UTC);
    // id_keranjang holds the ids of this sale's lines joined by ", ", for example "7, 8".
    state.data.sales.append(
        {{"id", id},
         {"id_toko", store},
         {"id_kasir", s.kasirId},
         {"id_keranjang", lineIds.join(QStringLiteral(", "))},
         {"subtotal", subtotal},
         {"diskon", s.diskon},
         {"pajak", s.pajak},
         {"total", total},
         {"pembayaran", pembayaran},
         {"kembalian", pembayaran - total},
         {"metode_pembayaran", QString::fromLatin1(s.metode)},
         {"status_transaksi", s.status},
         {"jenis_pembayaran", s.jenis},
         {"edc_bank", edc ? QJsonValue("Bank Samudra") : QJsonValue(QJsonValue::Null)},
         {"no_kartu", edc ? QJsonValue("5264221187340021") : QJsonValue(QJsonValue::Null)},
         {"trace_no", edc ? QJsonValue("004127") : QJsonValue(QJsonValue::Null)},
         {"approval_code", edc ? QJsonValue("A73K21") : QJsonValue(QJsonValue::Null)},
         {"created_at", at.toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.000000Z"))}});
}

}  // namespace

// Product names are looked up in the catalogue, so the products must already be seeded, and any
// name that is missing is silently left out. The banks get ids 1 to 4 in the order listed.
void seedDemoKasir(State& state) {
    int bankId = 1;
    for (const char* nama : {"Bank Merapi", "Bank Samudra", "Bank Cendana", "Bank Pelita"}) {
        state.data.edcBanks.append(QJsonObject{{"id", bankId++}, {"nama", nama}});
    }

    // Only the demo cashier gets cart lines here, which leaves the owner's cart (id_kasir 0)
    // empty.
    const int store = LocalBackend::kHeadOfficeStoreId;
    const int kasir = LocalBackend::kCashierId;
    for (const Sold& s : {Sold{"Beras Pandan Wangi 5 kg", 1}, Sold{"Minyak Goreng 2 L", 2},
                          Sold{"Telur Ayam 1 kg", 1}}) {
        if (const QJsonObject* p = productNamed(state, store, s.nama)) {
            state.data.cartLines.append({{"id", state.data.nextKeranjangId++},
                                         {"id_toko", store},
                                         {"id_kasir", kasir},
                                         {"id_barang", p->value("id")},
                                         {"qty", s.qty}});
        }
    }

    // 23:30 UTC is 06:30 the next morning in the shop's time (UTC+7).
    const DemoSale sales[] = {
        {0,
         4,
         QTime(23, 30),
         "tunai",
         1,
         1,
         0,
         0,
         {{"Gula Pasir 1 kg", 2}, {"Mie Instan Goreng", 5}}},
        {kasir,
         3,
         QTime(3, 15),
         "qris",
         1,
         1,
         2000,
         1650,
         {{"Kopi Bubuk 200 g", 1}, {"Susu UHT Cokelat 200 ml", 3}}},
        {kasir, 3, QTime(7, 40), "edc", 1, 1, 0, 6850, {{"Beras Pandan Wangi 5 kg", 1}}},
        {kasir,
         2,
         QTime(9, 5),
         "tunai",
         1,
         0,
         0,
         QJsonValue(QJsonValue::Null),
         {{"Kecap Manis 520 ml", 2}, {"Garam Dapur 250 g", 3}}},
        {kasir, 1, QTime(4, 50), "qris", 0, 1, 0, 0, {{"Air Mineral 600 ml", 6}}},
        {0, 1, QTime(10, 20), "edc", 2, 1, 0, 0, {{"Sabun Cair 450 ml", 1}}},
    };
    // Sales are appended in array order, which is also oldest first, so their ids grow with their
    // dates. The fourth sale (jenis 0, pajak null) is the one seedDemoPelanggan turns into a
    // store-credit entry, and it finds that sale only if this function has already run.
    for (const DemoSale& s : sales) {
        addSale(state, store, s);
    }
}

}  // namespace localbackend
