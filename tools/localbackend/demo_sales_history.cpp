// Fourteen months of head-office sales, dated back from the day the backend starts,
// and a month of its PPOB sales: enough for the sales lists to page and search and
// for the period reports to draw every period. The same pseudo-random choices every
// run, so tests can count on the mix.

#include <QDateTime>
#include <QTimeZone>

#include "local_backend.h"

namespace localbackend {

namespace {

// The shop keeps Indonesia's western time.
const QTimeZone& shopZone() {
    // A fixed offset of seven hours from UTC with no seasonal change. Both seeders use it, so
    // "today" is the shop's date, not UTC's.
    static const QTimeZone zone(7 * 3600);
    return zone;
}

QString utcStamp(const QDateTime& at) {
    // Stored in UTC with the fraction fixed at six zeros, so 09:30 shop time is written as 02:30
    // UTC.
    return at.toUTC().toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.000000Z"));
}

// A small linear congruential generator: the demo must come out the same each run.
class Dice {
public:
    // Multiplies and adds, wrapping modulo 2^32 in quint32, and returns the upper bits modulo
    // sides. The result lies in 0 to sides - 1, and sides must be positive.
    int roll(int sides) {
        m_state = m_state * 1103515245u + 12345u;
        return int((m_state >> 16) % quint32(sides));
    }

private:
    // A fixed seed. Every roll shifts all later ones, so adding or removing a roll anywhere
    // changes the whole mix that follows it.
    quint32 m_state = 2026;
};

// A linear search by store and exact name. The pointer refers into state.data.products and stays
// valid only while that list is unchanged. Null when the store lacks the product.
const QJsonObject* productNamed(const State& state, int storeId, const QString& nama) {
    for (const QJsonObject& p : state.data.products) {
        if (p.value("id_toko").toInt() == storeId && p.value("nama").toString() == nama) {
            return &p;
        }
    }
    return nullptr;
}

// What the shop sells most, so the best sellers stand out.
const char* const kStaples[] = {"Beras Pandan Wangi 5 kg", "Minyak Goreng 2 L", "Telur Ayam 1 kg",
                                "Gula Pasir 1 kg", "Mie Instan Goreng"};
// Names the head office's catalog lacks are skipped by addHistorySale, not added.
const char* const kOthers[] = {
    "Kopi Bubuk 200 g",   "Susu UHT Cokelat 200 ml", "Kecap Manis 520 ml", "Air Mineral 600 ml",
    "Teh Botol 350 ml",   "Sabun Mandi Batang",      "Pasta Gigi 190 g",   "Keripik Singkong Pedas",
    "Saus Sambal 340 ml", "Biskuit Kelapa",          "Sampo Botol 340 ml", "Kopi Sachet Susu"};

// The parts of one sale that the caller decides: cashier id, which may be 0, shop-local time,
// method, status and payment kind.
struct HistorySale {
    int kasirId;
    QDateTime at;
    QString metode;
    int status;
    int jenis;
};

// Takes the sale id first, then one staple and zero to two others. A repeated pick is dropped, so
// a sale has one to three distinct products, or fewer if the store lacks some. With none, the sale
// has total 0 and no lines.
void addHistorySale(State& state, Dice& dice, int store, const HistorySale& s) {
    const int id = state.data.nextTransaksiId++;
    QStringList picked;
    picked << QString::fromUtf8(kStaples[dice.roll(std::size(kStaples))]);
    for (int extra = dice.roll(3); extra > 0; --extra) {
        const QString nama = QString::fromUtf8(kOthers[dice.roll(std::size(kOthers))]);
        if (!picked.contains(nama)) {
            picked << nama;
        }
    }
    qint64 total = 0;
    QStringList lineIds;
    for (const QString& nama : picked) {
        const QJsonObject* p = productNamed(state, store, nama);
        if (!p) {
            continue;
        }
        // Quantity 1 to 3 per line. The price is the product's harga_jual at seeding time, so the
        // history follows the catalog seeded before it.
        const int qty = 1 + dice.roll(3);
        const int lineId = state.data.nextSaleLineId++;
        lineIds << QString::number(lineId);
        total += p->value("harga_jual").toInteger() * qty;
        state.data.saleLines.append({{"id", lineId},
                                     {"id_transaksi_kasir", id},
                                     {"id_toko", store},
                                     {"id_barang", p->value("id")},
                                     {"nama", p->value("nama")},
                                     {"harga", p->value("harga_jual")},
                                     {"harga_dasar", p->value("harga_dasar")},
                                     {"photo", p->value("photo")},
                                     {"qty", qty}});
    }
    const bool tunai = s.metode == QLatin1String("tunai");
    const bool edc = s.metode == QLatin1String("edc");
    // Cash sales of kind 1 pay the total rounded up to the next 5000: 23400 pays 25000 and gets
    // 1600 change, while an exact multiple pays itself. Every other sale pays the total.
    const qint64 pembayaran = tunai && s.jenis == 1 ? (total + 4999) / 5000 * 5000 : total;
    const QJsonValue none(QJsonValue::Null);
    // Card sales take a bank round-robin by sale id from the EDC banks, with one fixed name when
    // that list is empty.
    const QString bank = state.data.edcBanks.isEmpty()
                             ? QStringLiteral("Bank Merapi")
                             : state.data.edcBanks.at(id % state.data.edcBanks.size())
                                   .toObject()
                                   .value("nama")
                                   .toString();
    // Card numbers are kept masked: only the last four digits.
    const QString kartu = QStringLiteral("************%1").arg(1000 + (id * 7919) % 9000);
    // The line ids join into id_keranjang as "12, 13, 14". Card fields are null unless the method
    // is "edc". Trace and approval numbers derive from the id, so id 5 always gets trace 000185
    // and approval B35635.
    state.data.sales.append(
        {{"id", id},
         {"id_toko", store},
         {"id_kasir", s.kasirId},
         {"id_keranjang", lineIds.join(QStringLiteral(", "))},
         {"subtotal", total},
         {"diskon", 0},
         {"pajak", 0},
         {"total", total},
         {"pembayaran", pembayaran},
         {"kembalian", pembayaran - total},
         {"metode_pembayaran", s.metode},
         {"status_transaksi", s.status},
         {"jenis_pembayaran", s.jenis},
         {"edc_bank", edc ? QJsonValue(bank) : none},
         {"no_kartu", edc ? QJsonValue(kartu) : none},
         {"trace_no",
          edc ? QJsonValue(QStringLiteral("%1").arg(id * 37 % 1000000, 6, 10, QLatin1Char('0')))
              : none},
         {"approval_code",
          edc ? QJsonValue(QStringLiteral("B%1").arg(id * 7127 % 100000, 5, 10, QLatin1Char('0')))
              : none},
         {"created_at", utcStamp(s.at)}});
}

void seedSalesHistory(State& state, Dice& dice, const QDateTime& shopNow) {
    const int store = LocalBackend::kHeadOfficeStoreId;
    const int kasir = LocalBackend::kCashierId;
    const QDate today = shopNow.date();
    // The first day is the day after the same date 14 months back, and span counts the days from
    // there to today.
    const QDate first = today.addMonths(-14).addDays(1);
    const int span = int(first.daysTo(today));  // days before today
    constexpr int kEarlier = 140;
    constexpr int kToday = 10;
    // Half the sales are cash, three in ten QRIS and two in ten EDC.
    const auto metodeOf = [&dice]() {
        const int r = dice.roll(10);
        return QString::fromLatin1(r < 5 ? "tunai" : r < 8 ? "qris" : "edc");
    };
    // Oldest first, as the table keeps them.
    for (int i = 0; i < kEarlier; ++i) {
        // Spreads the 140 sales evenly from span days ago to yesterday: i = 0 gives span and i =
        // 139 gives 1. With span 425, i = 1 gives 425 - 424/139 = 422.
        const int daysAgo = span - i * (span - 1) / (kEarlier - 1);
        // Times fall between 07:00:00 and 20:59:59 shop time.
        const QTime time(7 + dice.roll(14), dice.roll(60), dice.roll(60));
        // About three sales in five carry the cashier, the rest 0. Sales with i % 11 == 5 get
        // payment kind 0, so they are never rounded as cash.
        HistorySale s{dice.roll(5) < 3 ? kasir : 0,
                      QDateTime(today.addDays(-daysAgo), time, shopZone()), metodeOf(), 1,
                      i % 11 == 5 ? 0 : 1};
        // These fixed positions give exactly one pending and one failed sale, overriding the
        // random method.
        if (i == kEarlier - 8) {
            s.metode = QStringLiteral("qris");
            s.status = 0;  // the one still pending
        } else if (i == kEarlier - 20) {
            s.metode = QStringLiteral("edc");
            s.status = 2;  // the one that failed
        }
        addHistorySale(state, dice, store, s);
    }
    // Today's, spread over the part of the day gone by, so none lies in the future.
    const QDateTime opening(today, QTime(0, 0), shopZone());
    // Seconds since shop midnight. Sale i lands at (i + 1)/11 of that span, so at 11:00 the sales
    // fall hourly from 01:00 to 10:00.
    const qint64 elapsed = opening.secsTo(shopNow);
    for (int i = 0; i < kToday; ++i) {
        const QDateTime at = opening.addSecs(elapsed * (i + 1) / (kToday + 1));
        // Every third sale, starting at i = 1, has cashier 0. All are status 1 and kind 1.
        addHistorySale(state, dice, store, {i % 3 == 1 ? 0 : kasir, at, metodeOf(), 1, 1});
    }
}

struct PpobProduct {
    const char* sku;
    const char* product;
    const char* jenis;
    int price;
    int margin;  // the platform's
    int marginToko;
};

// The selling price is the price plus the platform margin, and the store's price adds marginToko
// on top, so pln20 sells at 20850 and at 22850 in the store.
const PpobProduct kPpobProducts[] = {
    {"pln20", "PLN 20.000", "prabayar", 20350, 500, 2000},
    {"pln50", "PLN 50.000", "prabayar", 50350, 500, 2000},
    {"pln100", "PLN 100.000", "prabayar", 100350, 500, 2000},
    {"tsel10", "Telkomsel 10.000", "prabayar", 10150, 300, 1500},
    {"isat25", "Indosat 25.000", "prabayar", 24900, 300, 1500},
    {"xldata6", "XL Data 6 GB", "prabayar", 44500, 300, 1500},
    {"plnpasca", "pln pascabayar", "pascabayar", 187500, 2500, 2500},
};

const char* const kCustomers[] = {"Sri Wahyuni",   "Bambang Irawan", "Dewi Anggraini",
                                  "Yusuf Hidayat", "Lina Kartika",   "Harun Prasetya"};

// An electricity token: twenty digits in groups of four.
QString electricityToken(Dice& dice) {
    // Five groups of four zero-padded digits joined by hyphens. This spends five rolls, which only
    // successful prepaid PLN sales use.
    QStringList groups;
    for (int g = 0; g < 5; ++g) {
        groups << QStringLiteral("%1").arg(dice.roll(10000), 4, 10, QLatin1Char('0'));
    }
    return groups.join(QLatin1Char('-'));
}

void seedPpobMonth(State& state, Dice& dice, const QDateTime& shopNow) {
    const int store = LocalBackend::kHeadOfficeStoreId;
    const QDate today = shopNow.date();
    constexpr int kSales = 36;
    for (int i = 0; i < kSales; ++i) {
        // Spreads 36 sales from 29 days ago to today: i = 0 gives 29, i = 18 gives 29 - 14 = 15,
        // and i = 35 gives 0.
        const int daysAgo = 29 - i * 29 / (kSales - 1);
        QDateTime at(today.addDays(-daysAgo), QTime(8 + dice.roll(12), dice.roll(60)), shopZone());
        // A time today that is later than now moves to one minute before now per remaining sale,
        // so i = 35 lands a minute before now and none lies in the future.
        if (at > shopNow) {
            at = shopNow.addSecs(-60 * (kSales - i));
        }
        const PpobProduct& p = kPpobProducts[dice.roll(std::size(kPpobProducts))];
        // Indices 9 and 27 are Pending and 17 is Gagal. Only Sukses sales get a serial number.
        const QString status = i == 9 || i == 27 ? QStringLiteral("Pending")
                               : i == 17         ? QStringLiteral("Gagal")
                                                 : QStringLiteral("Sukses");
        const QString sku = QString::fromLatin1(p.sku);
        // "plnpasca" also starts with "pln", so it gets a number in the 5321 range. Being
        // pascabayar, it gets a numeric serial instead of a token.
        const bool pln = sku.startsWith(QLatin1String("pln"));
        const bool pasca = QLatin1String(p.jenis) == QLatin1String("pascabayar");
        QString serial;
        if (status == QLatin1String("Sukses")) {
            serial =
                pln && !pasca
                    ? electricityToken(dice)
                    : QStringLiteral("%1").arg(
                          quint64(4100000000000ull) + quint64(dice.roll(1000000)) * 7919, 0, 10);
        }
        const int id = state.data.nextTransaksiPpobId++;
        const int sellingPrice = p.price + p.margin;
        // id_kasir is 0 for every third sale, from the first. ref_id is "SRV", the UTC date as
        // yyMMdd, and the id padded to five digits, so id 7 ends in "00007".
        state.data.ppobSales.append(
            {{"id", id},
             {"id_toko", store},
             {"id_kasir", i % 3 == 0 ? 0 : LocalBackend::kCashierId},
             {"ref_id", QStringLiteral("SRV%1%2")
                            .arg(at.toUTC().toString(QStringLiteral("yyMMdd")))
                            .arg(id, 5, 10, QLatin1Char('0'))},
             {"customer_no", pln ? QStringLiteral("5321%1").arg(10000000 + dice.roll(89999999))
                                 : QStringLiteral("0812%1").arg(10000000 + dice.roll(89999999))},
             {"customer_name", QString::fromUtf8(kCustomers[dice.roll(std::size(kCustomers))])},
             {"buyer_sku_code", sku},
             {"status", status},
             {"price", p.price},
             {"selling_price", sellingPrice},
             {"selling_price_toko", sellingPrice + p.marginToko},
             {"jenis_transaksi", QString::fromLatin1(p.jenis)},
             {"serial_number", serial},
             {"product", QString::fromUtf8(p.product)},
             {"created_at", utcStamp(at)}});
    }
}

}  // namespace

void seedDemoSalesHistory(State& state) {
    Dice dice;
    // One clock reading and one Dice serve both seeders, so they agree on today, and the PPOB
    // rolls carry on from where the sales history stopped.
    const QDateTime shopNow = QDateTime::currentDateTimeUtc().toTimeZone(shopZone());
    seedSalesHistory(state, dice, shopNow);
    seedPpobMonth(state, dice, shopNow);
}

}  // namespace localbackend
