// The head office's customers, suppliers, payables (the shop's debts) and store
// credit. Due dates count from today, so the due lists always hold some rows:
// two payables and three store-credit entries are due, one payable and several
// entries are paid. One customer has entries on two pages, one of them made by
// the demo sale on credit.

#include <QDateTime>

#include "local_backend.h"

namespace localbackend {

namespace {

// Used for customers, suppliers and lenders alike. A null keterangan is stored as JSON null, while
// an empty string stays "".
struct Person {
    const char* nama;
    const char* alamat;
    const char* phone;
    const char* keterangan;  // suppliers only
};

// Midnight of the local date `days` from today, formatted by dueDateText. Negative values give
// past dates and 0 gives today, which is how the seeded rows come out already due.
QString dueIn(int days) {
    return dueDateText(QDateTime(QDate::currentDate().addDays(days), QTime(0, 0)));
}

// Customer ids are given from nextPelangganId in array order. seedStoreCredit refers to customers
// by their place in this array, so inserting or reordering rows here changes whose store credit is
// whose.
void seedCustomers(State& state, int store) {
    const Person customers[] = {
        {"Ibu Siti Aminah", "Jl. Melati No. 12, Mlati, Sleman", "081234567801", nullptr},
        {"Bapak Joko Susilo", "Jl. Kenanga No. 5, Depok, Sleman", "081234567802", nullptr},
        {"Ibu Dewi Lestari", "Jl. Anggrek No. 21, Gamping, Sleman", "081234567803", nullptr},
        {"Bapak Budi Santoso", "Jl. Kaliurang Km. 7, Ngaglik, Sleman", "081234567804", nullptr},
        {"Ibu Rina Marlina", "Jl. Magelang Km. 5, Mlati, Sleman", "081234567805", nullptr},
        {"Bapak Ahmad Fauzi", "Jl. Godean Km. 3, Godean, Sleman", "081234567806", nullptr},
        {"Ibu Sri Wahyuni", "Jl. Palagan No. 18, Ngaglik, Sleman", "081234567807", nullptr},
        {"Bapak Eko Prasetyo", "Jl. Wates Km. 4, Gamping, Sleman", "081234567808", nullptr},
        {"Ibu Yuni Astuti", "Jl. Seturan No. 9, Depok, Sleman", "081234567809", nullptr},
        {"Bapak Hadi Purnomo", "Jl. Monjali No. 40, Mlati, Sleman", "081234567810", nullptr},
        {"Ibu Nur Hidayah", "Jl. Affandi No. 3, Depok, Sleman", "081234567811", nullptr},
        {"Bapak Slamet Riyadi", "Jl. Turi No. 22, Sleman", "081234567812", nullptr},
        {"Ibu Endang Sulastri", "Jl. Cangkringan No. 8, Cangkringan, Sleman", "081234567813",
         nullptr},
        {"Bapak Wahyu Hidayat", "Jl. Solo Km. 9, Kalasan, Sleman", "081234567814", nullptr},
        {"Ibu Lina Kurniawati", "Jl. Prambanan No. 14, Prambanan, Sleman", "081234567815", nullptr},
        {"Bapak Agus Setiawan", "Jl. Tajem No. 6, Depok, Sleman", "081234567816", nullptr},
        {"Ibu Fitri Handayani", "Jl. Gejayan No. 27, Depok, Sleman", "081234567817", nullptr},
        {"Bapak Rudi Hartono", "Jl. Kabupaten No. 11, Mlati, Sleman", "081234567818", nullptr},
        {"Ibu Tini Suryani", "Jl. Cebongan No. 2, Mlati, Sleman", "081234567819", nullptr},
        {"Bapak Dedi Kurniawan", "Jl. Moyudan No. 5, Moyudan, Sleman", "081234567820", nullptr},
        {"Ibu Wulan Sari", "Jl. Minggir No. 19, Minggir, Sleman", "081234567821", nullptr},
        {"Bapak Sugeng Raharjo", "Jl. Seyegan No. 7, Seyegan, Sleman", "081234567822", nullptr},
        {"Ibu Ani Rahmawati", "Jl. Berbah No. 13, Berbah, Sleman", "081234567823", nullptr},
        {"Bapak Teguh Wibowo", "Jl. Pakem No. 30, Pakem, Sleman", "081234567824", nullptr},
        {"Ibu Ratna Dewi", "Jl. Tempel No. 4, Tempel, Sleman", "081234567825", nullptr},
        {"Bapak Yusuf Hamdani", "Jl. Ngemplak No. 16, Ngemplak, Sleman", "081234567826", nullptr},
        {"Ibu Maya Anggraini", "Jl. Sleman No. 23, Sleman", "081234567827", nullptr},
        {"Bapak Imam Syafii", "Jl. Candi No. 10, Ngaglik, Sleman", "081234567828", nullptr},
    };
    // Names and addresses are decoded as UTF-8; the phone numbers are plain digits, so Latin-1 is
    // enough for them.
    for (const Person& c : customers) {
        state.data.customers.append({{"id", state.data.nextPelangganId++},
                                     {"id_toko", store},
                                     {"nama", QString::fromUtf8(c.nama)},
                                     {"alamat", QString::fromUtf8(c.alamat)},
                                     {"phone", QString::fromLatin1(c.phone)}});
    }
}

// Supplier ids follow array order. Both a null keterangan (nullptr) and an empty one ("") appear,
// so replies carry both forms.
void seedSuppliers(State& state, int store) {
    const Person suppliers[] = {
        {"UD Tani Makmur", "Jl. Magelang Km. 12, Sleman", "0274868001", "Beras dan gula"},
        {"CV Sumber Pangan", "Jl. Wates Km. 6, Gamping, Sleman", "0274868002", "Minyak goreng"},
        {"PT Indo Sembako", "Jl. Ring Road Utara No. 8, Depok, Sleman", "0274868003",
         "Sembako, kirim tiap Senin"},
        {"Toko Grosir Sejahtera", "Jl. Godean Km. 5, Godean, Sleman", "0274868004", ""},
        {"UD Berkah Jaya", "Jl. Solo Km. 11, Kalasan, Sleman", "0274868005", "Mie instan"},
        {"CV Aneka Minuman", "Jl. Kaliurang Km. 9, Ngaglik, Sleman", "0274868006",
         "Air mineral dan susu"},
        {"PD Sari Roti", "Jl. Palagan No. 33, Ngaglik, Sleman", "0274868007", "Roti tawar"},
        {"UD Telur Barokah", "Jl. Cebongan No. 12, Mlati, Sleman", "0274868008", "Telur ayam"},
        {"CV Bumbu Nusantara", "Jl. Affandi No. 20, Depok, Sleman", "0274868009",
         "Kecap, garam, bumbu"},
        {"PT Sabun Bersih Sentosa", "Jl. Tajem No. 15, Depok, Sleman", "0274868010", nullptr},
        {"UD Beras Merapi", "Jl. Pakem No. 2, Pakem, Sleman", "0274868011", "Beras Pandan Wangi"},
        {"CV Plastik Kemas", "Jl. Berbah No. 6, Berbah, Sleman", "0274868012", "Kantong plastik"},
    };
    for (const Person& s : suppliers) {
        state.data.suppliers.append(
            {{"id", state.data.nextSupplierId++},
             {"id_toko", store},
             {"nama", QString::fromUtf8(s.nama)},
             {"alamat", QString::fromUtf8(s.alamat)},
             {"phone", QString::fromLatin1(s.phone)},
             {"keterangan",
              s.keterangan ? QJsonValue(QString::fromUtf8(s.keterangan)) : QJsonValue::Null}});
    }
}

// dueInDays below 0 puts the due date in the past, and status 2 marks a payable as paid. Of the
// unpaid rows, the ones at -4 and -1 days are the two that are already due; the one at -12 is the
// paid one.
void seedPayables(State& state, int store) {
    struct Payable {
        qint64 nominal;
        Person lender;
        int dueInDays;
        int status;
    };
    const Payable payables[] = {
        {5000000,
         {"Koperasi Karya Bersama", "Jl. Kaliurang Km. 10, Ngaglik, Sleman", "0274882001",
          "Modal tambah stok lebaran"},
         -12,
         2},
        {1500000,
         {"UD Tani Makmur", "Jl. Magelang Km. 12, Sleman", "0274868001",
          "Beras 20 karung, bayar tempo"},
         -4,
         1},
        {750000,
         {"Bapak Hendra Wijaya", "Jl. Monjali No. 7, Mlati, Sleman", "081355500121",
          "Pinjaman renovasi rak"},
         -1,
         1},
        {2500000,
         {"Bank Perkreditan Rakyat Sleman", "Jl. Magelang Km. 10, Sleman", "0274868500",
          "Angsuran ke-3"},
         6,
         1},
        {1200000,
         {"CV Sumber Pangan", "Jl. Wates Km. 6, Gamping, Sleman", "0274868002",
          "Minyak goreng 10 dus"},
         9,
         1},
        {300000,
         {"Ibu Ratna Sari", "Jl. Gejayan No. 4, Depok, Sleman", "081355500122", nullptr},
         15,
         1},
        {4000000,
         {"Koperasi Simpan Pinjam Mekar", "Jl. Solo Km. 8, Kalasan, Sleman", "0274882002",
          "Pinjaman usaha"},
         30,
         1},
        {850000,
         {"PT Indo Sembako", "Jl. Ring Road Utara No. 8, Depok, Sleman", "0274868003",
          "Gula pasir 5 karung"},
         45,
         1},
        {600000,
         {"Bapak Agus Salim", "Jl. Seturan No. 2, Depok, Sleman", "081355500123", ""},
         60,
         1},
    };
    // Rows are appended in array order, so payable ids follow the list and the date spread holds
    // no matter which day the data is seeded.
    for (const Payable& p : payables) {
        state.data.payables.append(
            {{"id", state.data.nextHutangId++},
             {"id_toko", store},
             {"nominal", p.nominal},
             {"pemberi_pinjaman", QString::fromUtf8(p.lender.nama)},
             {"alamat", QString::fromUtf8(p.lender.alamat)},
             {"phone", QString::fromLatin1(p.lender.phone)},
             {"keterangan", p.lender.keterangan ? QJsonValue(QString::fromUtf8(p.lender.keterangan))
                                                : QJsonValue::Null},
             {"tanggal_jatuhtempo", dueIn(p.dueInDays)},
             {"status", p.status}});
    }
}

// `customers` must be this store's customers in id order, holding at least the eight that the
// entries name. Among the unpaid entries, those with dueInDays of 0 or less (-3, 0 and -1) are the
// three that are due. Customer 0 ends up with eleven entries: the old paid one, nine from the
// table and the one from the credit sale.
void seedStoreCredit(State& state, int store, const QList<QJsonObject>& customers) {
    struct Entry {
        int customer;  // place in `customers`
        qint64 nominal;
        const char* keterangan;
        int dueInDays;
        int status;
    };
    // Oldest first; a customer's list shows the newest first.
    const Entry entries[] = {
        {1, 200000, "Belanja bulanan", -10, 2},
        {2, 25000, "Roti dan susu", -15, 2},
        {7, 90000, "Gula dan teh", -30, 2},
        {0, 85000, "Gula dan kopi", -40, 2},
        {0, 120000, "Belanja bulanan", -25, 2},
        {4, 47000, "Sabun dan sampo", -20, 2},
        {0, 64000, "Telur dan mie instan", -3, 1},
        {1, 60000, "Beras 5 kg", 0, 1},
        {2, 35000, "Minyak goreng 1 liter", -1, 1},
        {0, 45000, "Sabun dan deterjen", 5, 1},
        {3, 55000, "Belanja beras dan minyak", 2, 1},
        {1, 40000, "Kopi dan gula", 7, 1},
        {0, 97500, "Minyak goreng 2 liter", 10, 1},
        {2, 80000, "Belanja beras dan minyak", 3, 1},
        {3, 22000, "Mie instan 10 bungkus", 9, 1},
        {4, 68000, "Beras dan telur", 4, 1},
        {0, 30000, "Kecap dan garam", 14, 1},
        {5, 150000, "Belanja hajatan", 6, 1},
        {3, 31000, "Air mineral dan roti", 16, 1},
        {0, 52000, "Susu UHT", 20, 1},
        {5, 43000, "Telur 1 kg dan gula", 12, 1},
        {6, 27500, "Kebutuhan dapur", 8, 1},
        {0, 18000, "Air mineral", 21, 1},
        {0, 76000, "Beras 5 kg", 28, 1},
    };
    // `customer` is a place in `customers` and is turned into that row's id. `sale` becomes
    // id_transaksi_kasir, which is 0 for entries made by hand.
    const auto add = [&](int customer, qint64 nominal, const QString& keterangan,
                         const QString& due, int status, qint64 sale) {
        state.data.storeCredit.append({{"id", state.data.nextKasbonId++},
                                       {"id_toko", store},
                                       {"id_pelanggan", customers[customer].value("id")},
                                       {"id_transaksi_kasir", sale},
                                       {"nominal", nominal},
                                       {"keterangan", keterangan},
                                       {"tanggal_jatuhtempo", due},
                                       {"status", status}});
    };
    // The oldest: paid long ago, found by its day ("10/05/2022").
    add(0, 150000, QStringLiteral("Belanja beras dan minyak"),
        QStringLiteral("2022-05-10 00:00:00"), 2, 0);
    // The table is appended in order after the 2022 entry, so the ids grow from oldest to newest.
    for (const Entry& e : entries) {
        add(e.customer, e.nominal, QString::fromUtf8(e.keterangan), dueIn(e.dueInDays), e.status,
            0);
    }
    // The newest: made by the demo sale on credit, for its total.
    for (const QJsonObject& sale : state.data.sales) {
        // Only the first sale on store credit of this store becomes an entry, and the loop stops
        // there. The entry is for that sale's total, due in 30 days and unpaid. If no such sale
        // exists, no entry is added.
        if (sale.value("id_toko").toInt() == store && sale.value("jenis_pembayaran").toInt() == 0) {
            add(0, sale.value("total").toInteger(), QStringLiteral("Belanja di kasir"), dueIn(30),
                1, sale.value("id").toInteger());
            break;
        }
    }
}

}  // namespace

// The order matters here. Customers are seeded first so they can be picked back out, and store
// credit comes last because it reads both the customers and the demo sales, which must already be
// seeded.
void seedDemoPelanggan(State& state) {
    const int store = LocalBackend::kHeadOfficeStoreId;
    seedCustomers(state, store);
    // Keeps only this store's customers, in their order in the list. Customers of other stores may
    // already be there, and skipping them makes the places line up with the seedCustomers array.
    QList<QJsonObject> customers;
    for (const QJsonObject& c : state.data.customers) {
        if (c.value("id_toko").toInt() == store) {
            customers.append(c);
        }
    }
    // Suppliers and payables depend on nothing else seeded here, so their place between the two
    // steps does not matter.
    seedSuppliers(state, store);
    seedPayables(state, store);
    seedStoreCredit(state, store, customers);
}

}  // namespace localbackend
