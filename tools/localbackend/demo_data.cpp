/*
 * Builds the in-memory demo data for the local backend and gathers it into one DemoData through
 * seedDemoData: stores, owner and cashier accounts, cashier records, notifications, message
 * threads, guide topics, terms text and version info. storeRecord gives every store the same full
 * set of fields with zeroed figures, which seedDemoData then overrides per store. Ids come from
 * counters held in DemoData or in local variables, so each seeding step appends in order. Account
 * tokens come from randomToken on every call, and message times are relative to the current date,
 * so these change between runs while the rest repeats.
 */
#include "demo_data.h"

#include <QDateTime>
#include <QTimeZone>

#include "local_backend.h"

namespace localbackend {

// Every store starts with all these keys, and callers change values or remove keys afterwards. The
// photo name is derived from the id, so id 7 would give toko-7.jpg.
QJsonObject storeRecord(int id, const QString& nama, const QString& alamat, const QString& phone,
                        const QString& email, const QString& slogan, int statusToko,
                        int statusAkun) {
    return {
        {"id", id},
        {"nama", nama},
        {"alamat", alamat},
        {"phone", phone},
        {"email", email},
        {"slogan", slogan},
        {"photo", QStringLiteral("toko-%1.jpg").arg(id)},
        {"penyimpanan_photo_produk", 0},
        {"batas_penyimpanan_photo_produk", 100},
        {"status_toko", statusToko},
        {"status_akun", statusAkun},
        {"saldo_ppob", 0},
        {"pin_ppob", ""},
        {"margin_ppob_game", 0},
        {"margin_ppob_pulsa", 0},
        {"margin_ppob_data", 0},
        {"margin_ppob_pln", 0},
        {"margin_ppob_emoney", 0},
        {"margin_ppob_pln_pascabayar", 0},
        {"margin_ppob_pgn_pascabayar", 0},
        {"margin_ppob_bpjs_pascabayar", 0},
        {"margin_ppob_telkom_pascabayar", 0},
        {"qris_statis", QJsonValue::Null},
    };
}

namespace {

// Owner accounts are created with the default kasirId 0, while cashiers pass the id of their
// cashier record.
Account account(const QString& email, const QString& password, int storeId, int kasirId = 0) {
    // Issued per run, so a client can only know it from the login reply.
    return {email, password, randomToken(), storeId, kasirId};
}

// Lets the char-pointer constants be passed directly; they are read as Latin-1.
Account account(const char* email, const char* password, int storeId, int kasirId = 0) {
    return account(QString::fromLatin1(email), QString::fromLatin1(password), storeId, kasirId);
}

QJsonObject cashierRecord(int id, int storeId, const QString& nama, const QString& phone,
                          const QString& email, const QString& alamat) {
    return {{"id", id},       {"id_toko", storeId}, {"nama", nama},
            {"phone", phone}, {"email", email},     {"alamat", alamat}};
}

// Enough cashiers for several pages at the head office, a few at the branch,
// none at the inactive store. The first is the demo cashier.
void seedCashiers(DemoData& data) {
    using B = LocalBackend;
    static const char* const first[] = {"Rina",    "Budi",    "Siti",  "Agus",   "Dewi",  "Joko",
                                        "Ayu",     "Eko",     "Fitri", "Hendra", "Indah", "Wahyu",
                                        "Lestari", "Bambang", "Yuni",  "Rudi",   "Sri",   "Dimas"};
    static const char* const last[] = {"Marlina",   "Santoso",  "Rahayu",    "Setiawan",
                                       "Lestari",   "Prasetyo", "Wulandari", "Saputra",
                                       "Handayani", "Gunawan",  "Permata",   "Nugroho"};
    static const char* const streets[] = {"Jl. Kaliurang",    "Jl. Magelang", "Jl. Godean",
                                          "Jl. Parangtritis", "Jl. Wonosari", "Jl. Solo"};
    // Each cashier gets a record and a matching sign-in that share one id taken from
    // data.nextKasirId, which keeps the two paired.
    const auto add = [&data](int storeId, const QString& nama, const QString& email,
                             const QString& password, const QString& phone, const QString& alamat) {
        const int id = data.nextKasirId++;
        data.cashiers.append(cashierRecord(id, storeId, nama, phone, email, alamat));
        data.accounts.append(account(email, password, storeId, id));
    };
    add(B::kHeadOfficeStoreId, QStringLiteral("Rina Marlina"),
        QString::fromLatin1(B::kCashierEmail), QString::fromLatin1(B::kCashierPassword),
        QStringLiteral("081390112201"),
        QStringLiteral("Jl. Kaliurang Km 6 No. 3, Condongcatur, Depok, Sleman"));
    // Indices 1 to 34 add 34 more head-office cashiers, 35 in all counting the demo one, with
    // emails kasir2 to kasir35. For i = 1: first[1] and last[5] give "Budi Prasetyo", the phone is
    // 0813 + 90112238, and the address is Jl. Magelang Km 3 No. 4.
    for (int i = 1; i < 35; ++i) {
        const QString nama = QStringLiteral("%1 %2").arg(QLatin1String(first[i % 18]),
                                                         QLatin1String(last[(i * 5) % 12]));
        add(B::kHeadOfficeStoreId, nama, QStringLiteral("kasir%1@sorvina.local").arg(i + 1),
            QStringLiteral("kasir12345"), QStringLiteral("0813%1").arg(90112201 + i * 37),
            QStringLiteral("%1 Km %2 No. %3, Sleman")
                .arg(QLatin1String(streets[i % 6]))
                .arg(i % 14 + 2)
                .arg(i * 3 % 40 + 1));
    }
    for (int i = 0; i < 3; ++i) {
        add(B::kBranchStoreId,
            QStringLiteral("%1 %2").arg(QLatin1String(first[(i + 7) % 18]),
                                        QLatin1String(last[(i + 3) % 12])),
            QStringLiteral("kasir.godean%1@sorvina.local").arg(i + 1), QStringLiteral("kasir12345"),
            QStringLiteral("0857%1").arg(22013400 + i * 11),
            QStringLiteral("Jl. Godean Km %1, Sidoarum, Godean, Sleman").arg(i + 6));
    }
}

// created_at takes milliseconds, three literal zeros and Z, giving six fractional digits. No
// conversion is done here, so the caller must pass a time that is already in UTC.
QJsonObject notification(int id, int storeId, const QDateTime& createdUtc, const QString& nama,
                         const QString& deskripsi, const QJsonValue& orderId,
                         const QJsonValue& beritaTransfer, int status) {
    return {{"id", id},
            {"id_toko", storeId},
            {"nama", nama},
            {"deskripsi", deskripsi},
            {"order_id_manual", orderId},
            {"berita_transfer", beritaTransfer},
            {"status", status},
            // As Laravel writes it: UTC with microseconds.
            {"created_at", createdUtc.toString(QStringLiteral("yyyy-MM-dd'T'HH:mm:ss.zzz'000Z'"))}};
}

// Newest first: top-ups by bank transfer (with an order id and a transfer
// reference), notices of sales and stock, and information from the service.
void seedNotifications(DemoData& data) {
    // One id counter spans both stores, so the branch's notifications continue after the head
    // office's 45, taking ids 46 to 51.
    int id = 1;
    // Entries are produced newest first, so the first unread ones are the most recent. The 3 and 1
    // passed below are the same numbers seedDemoData writes into unreadNotifications, so changing
    // one means changing the other.
    const auto seed = [&data, &id](int storeId, int count, int unread) {
        // The newest was made at 06:30 in the shop (UTC+7): 23:30 UTC the day before.
        QDateTime at(QDate(2024, 5, 10), QTime(23, 30), QTimeZone::utc());
        for (int i = 0; i < count; ++i) {
            const int status = i < unread ? 0 : 1;
            QJsonObject n;
            // The kind rotates every five entries, and each kind has its own form of order id and
            // transfer reference. The forms are: TRX and SRV strings; TRX and a single space; "0"
            // and null; null and an empty string; the text "null" and null.
            switch (i % 5) {
                case 0:
                    // The amount cycles with i. For i = 5, 100 + 5 * 50 = 350, shown as "Rp
                    // 350.000".
                    n = notification(
                        id, storeId, at, QStringLiteral("Top Up Saldo PPOB Berhasil"),
                        QStringLiteral("Saldo PPOB sebesar Rp %1.000 sudah masuk ke akun toko "
                                       "Anda.")
                            .arg(100 + (i % 7) * 50),
                        QStringLiteral("TRX-%1").arg(240510000 + i * 7),
                        QStringLiteral("SRV%1").arg(88120 + i), status);
                    break;
                case 1:
                    n = notification(
                        id, storeId, at, QStringLiteral("Menunggu Pembayaran"),
                        QStringLiteral("Segera transfer sesuai nominal agar top up saldo PPOB "
                                       "diproses otomatis."),
                        QStringLiteral("TRX-%1").arg(240510000 + i * 7), QStringLiteral(" "),
                        status);
                    break;
                case 2:
                    n = notification(id, storeId, at, QStringLiteral("Stok Menipis"),
                                     QStringLiteral("Beberapa barang tinggal sedikit. Periksa "
                                                    "daftar barang dan tambahkan stok."),
                                     QStringLiteral("0"), QJsonValue::Null, status);
                    break;
                case 3:
                    n = notification(id, storeId, at, QStringLiteral("Informasi Sorvina"),
                                     QStringLiteral("Fitur laporan keuangan kini dapat diekspor "
                                                    "ke Excel. Coba sekarang dari menu Laporan "
                                                    "Keuangan."),
                                     QJsonValue::Null, QStringLiteral(""), status);
                    break;
                default:
                    n = notification(id, storeId, at, QStringLiteral("Transaksi Hari Ini"),
                                     QStringLiteral("Penjualan kemarin tercatat %1 transaksi. "
                                                    "Terima kasih telah memakai Sorvina.")
                                         .arg(12 + i),
                                     QStringLiteral("null"), QJsonValue::Null, status);
                    break;
            }
            data.notifications.append(n);
            ++id;
            // Each older entry is 9 h 17 min before the previous one, so the head office's 45
            // entries span 44 gaps, about 17 days.
            at = at.addSecs(-(9 * 3600 + 17 * 60));
        }
    };
    seed(LocalBackend::kHeadOfficeStoreId, 45, 3);
    seed(LocalBackend::kBranchStoreId, 6, 1);
}

// A conversation over three days: questions of the store, answers of support, a
// photo, the store's last messages not yet seen and support's last two unread.
QJsonArray demoConversation(int storeId, const QString& storeEmail, int& lastId) {
    const QString support = QString::fromLatin1(LocalBackend::kSupportEmail);
    // Times are local and anchored to today, so the thread always ends on the day the data is
    // seeded. messageRow converts them to UTC.
    const QDate today = QDate::currentDate();
    const auto at = [&](int daysAgo, int hour, int minute) {
        return QDateTime(today.addDays(-daysAgo), QTime(hour, minute));
    };
    struct Line {
        bool fromStore;
        QString pesan;
        QDateTime when;
        bool seenOrRead;
    };
    // Lines are in chronological order, and ids are handed out in this order. The sixth line's
    // text is a .jpg file name built from storeId.
    const Line lines[] = {
        {true, QStringLiteral("Halo admin, bagaimana cara menambah akun kasir baru?"), at(2, 9, 12),
         true},
        {false,
         QStringLiteral("Halo Kak, akun kasir ditambah dari menu Akun Kasir, lalu tekan tombol "
                        "tambah di kanan bawah."),
         at(2, 9, 20), true},
        {true, QStringLiteral("Baik, terima kasih admin."), at(2, 9, 25), true},
        {true, QStringLiteral("Admin, printer struk saya tidak mau tersambung."), at(1, 14, 3),
         true},
        {false,
         QStringLiteral("Nyalakan Bluetooth, lalu pilih printer di menu Print. Panduannya ada di "
                        "https://panduan.sorvina.local/11"),
         at(1, 14, 10), true},
        {true, QStringLiteral("pesan-%1-rak-minuman.jpg").arg(storeId), at(0, 8, 45), true},
        {true, QStringLiteral("Ini foto rak minuman saya. Apakah bisa dipakai untuk foto produk?"),
         at(0, 8, 46), false},
        {false, QStringLiteral("Bisa Kak, foto produk diunggah dari menu Barang / Jasa."),
         at(0, 8, 50), false},
        {false, QStringLiteral("Foto persegi akan tampil paling rapi."), at(0, 8, 51), false},
    };
    QJsonArray rows;
    for (const Line& line : lines) {
        const QString from = line.fromStore ? storeEmail : support;
        const QString to = line.fromStore ? support : storeEmail;
        // status: read by the store; status_admin: seen by support.
        const int status = line.fromStore || line.seenOrRead ? 1 : 0;
        // The seventh line, from the store and not yet seen, gets status 1 and status_admin 0. The
        // last two, from support and unread, get status 0 and status_admin 1, so the head office's
        // thread holds two messages unread by the store.
        const int statusAdmin = !line.fromStore || line.seenOrRead ? 1 : 0;
        rows.append(
            messageRow(++lastId, storeId, from, to, line.pesan, status, statusAdmin, line.when));
    }
    return rows;
}

// Rows are listed in no_menu order, while the ids follow the site's own numbering, so an id and
// its position differ. nama_menu and judul carry the same text.
QJsonArray guideTopics() {
    struct Topic {
        int id;
        int noMenu;
        const char* nama;
    };
    // The guide site numbers its pages in its own order.
    const Topic topics[] = {
        {4, 5, "Login Toko dan Kasir"}, {1, 2, "Menambah Barang dan Kategori"},
        {9, 9, "Transaksi di Kasir"},   {2, 11, "Mencetak Struk"},
        {5, 14, "Kasbon dan Hutang"},   {7, 17, "Laporan Keuangan"},
        {8, 19, "Pulsa, Kuota & PPOB"}, {6, 21, "QRIS Statis"},
    };
    QJsonArray rows;
    for (const Topic& t : topics) {
        const QString nama = QString::fromUtf8(t.nama);
        rows.append(QJsonObject{{"id", t.id},
                                {"no_menu", t.noMenu},
                                {"nama_menu", nama},
                                {"judul", nama},
                                {"isi", QStringLiteral("Baca panduan lengkapnya di situs.")}});
    }
    return rows;
}

}  // namespace

// created_at and updated_at get the same stamp: the time converted to UTC, with milliseconds,
// three zeros and Z. For example, 08:45 local at UTC+7 becomes 01:45:00.000000Z on the same day.
QJsonObject messageRow(int id, int storeId, const QString& from, const QString& to,
                       const QString& pesan, int status, int statusAdmin,
                       const QDateTime& createdAt) {
    const QString time =
        createdAt.toUTC().toString(QStringLiteral("yyyy-MM-dd'T'HH:mm:ss.zzz'000'")) + u'Z';
    return {{"id", id},
            {"id_toko", storeId},
            {"email_pengirim", from},
            {"email_penerima", to},
            {"pesan", pesan},
            {"status", status},
            {"status_admin", statusAdmin},
            {"created_at", time},
            {"updated_at", time}};
}

// Stores are built first, then the owner accounts, cashiers, notifications and messages. The two
// message threads share lastMessageId, so the inactive store's notice takes the next id after the
// head office's nine lines.
DemoData seedDemoData() {
    using B = LocalBackend;
    // Not one of LocalBackend's store ids. It gets a store record and a head office entry below,
    // but this function creates no account for it.
    constexpr int kClosedBranchStoreId = 31;
    DemoData data;

    QJsonObject head = storeRecord(
        B::kHeadOfficeStoreId, QStringLiteral("Toko Sumber Rejeki"),
        QStringLiteral("Jl. Kaliurang Km 5 No. 12, Caturtunggal, Depok, Sleman, DI Yogyakarta"),
        QStringLiteral("081227345610"), QString::fromLatin1(B::kOwnerEmail),
        QStringLiteral("Lengkap, Murah, Terpercaya"), 1, 1);
    // Overrides storeRecord's zeros for the head office only. penyimpanan_photo_produk stays a
    // fractional number, 12.5 against the batas of 100.
    head["penyimpanan_photo_produk"] = 12.5;
    head["saldo_ppob"] = 1250000;
    head["margin_ppob_game"] = 1000;
    head["margin_ppob_pulsa"] = 1500;
    head["margin_ppob_data"] = 1500;
    head["margin_ppob_pln"] = 2000;
    head["margin_ppob_emoney"] = 1000;
    head["margin_ppob_pln_pascabayar"] = 2500;
    head["margin_ppob_pgn_pascabayar"] = 2500;
    head["margin_ppob_bpjs_pascabayar"] = 2500;
    head["margin_ppob_telkom_pascabayar"] = 2500;
    head["qris_statis"] = QStringLiteral("qris-toko-%1.png").arg(B::kHeadOfficeStoreId);
    data.stores.insert(B::kHeadOfficeStoreId, head);

    QJsonObject branch = storeRecord(
        B::kBranchStoreId, QStringLiteral("Toko Sumber Rejeki Cabang Godean"),
        QStringLiteral("Jl. Godean Km 7 No. 3, Sidoarum, Godean, Sleman, DI Yogyakarta"),
        QStringLiteral("081327881204"), QString::fromLatin1(B::kBranchOwnerEmail),
        QStringLiteral("Lengkap, Murah, Terpercaya"), 2, 1);
    branch["penyimpanan_photo_produk"] = 3.25;
    branch["margin_ppob_pulsa"] = 1000;
    branch["margin_ppob_data"] = 1000;
    branch.remove("pin_ppob");  // branches that never set a PIN have none on record
    data.stores.insert(B::kBranchStoreId, branch);

    data.stores.insert(
        B::kInactiveStoreId,
        storeRecord(B::kInactiveStoreId, QStringLiteral("Warung Berkah Jaya"),
                    QStringLiteral("Jl. Pemuda No. 45, Sekayu, Semarang Tengah, Kota Semarang"),
                    QStringLiteral("085640112233"), QString::fromLatin1(B::kInactiveOwnerEmail),
                    QStringLiteral("Berkah untuk Semua"), 1, 2));

    // A second branch of the head office: closed, and without a photo.
    QJsonObject closedBranch = storeRecord(
        kClosedBranchStoreId, QStringLiteral("Toko Sumber Rejeki Cabang Bantul"),
        QStringLiteral("Jl. Parangtritis Km 9, Timbulharjo, Sewon, Bantul, DI Yogyakarta"),
        QStringLiteral("082138770915"), QStringLiteral("bantul@sorvina.local"),
        QStringLiteral("Lengkap, Murah, Terpercaya"), 2, 2);
    closedBranch["photo"] = QJsonValue::Null;
    data.stores.insert(kClosedBranchStoreId, closedBranch);
    // Maps each branch id to its head office id; the head office and the inactive store have no
    // entry.
    data.headOffices = {{B::kBranchStoreId, B::kHeadOfficeStoreId},
                        {kClosedBranchStoreId, B::kHeadOfficeStoreId}};

    data.syaratKetentuan = QStringLiteral(
        "1. Pendaftar adalah pemilik atau pengelola toko yang sah dan bertanggung jawab atas "
        "kebenaran data yang didaftarkan.\n"
        "2. Satu alamat email hanya dapat digunakan untuk satu akun toko.\n"
        "3. Data penjualan, barang dan pelanggan tersimpan di server Sorvina dan hanya dapat "
        "diakses oleh toko yang bersangkutan.\n"
        "4. Saldo PPOB yang sudah diisi tidak dapat ditarik kembali dalam bentuk uang tunai.\n"
        "5. Sorvina dapat menonaktifkan akun yang digunakan untuk transaksi yang melanggar "
        "hukum.\n"
        "6. Ketentuan ini dapat berubah sewaktu-waktu dan diumumkan melalui aplikasi.");

    // The cashiers' sign-ins follow, with their records.
    data.accounts = {
        account(B::kOwnerEmail, B::kOwnerPassword, B::kHeadOfficeStoreId),
        account(B::kBranchOwnerEmail, B::kBranchOwnerPassword, B::kBranchStoreId),
        account(B::kInactiveOwnerEmail, B::kInactiveOwnerPassword, B::kInactiveStoreId),
    };
    const int headId = B::kHeadOfficeStoreId;
    const int branchId = B::kBranchStoreId;
    const int inactiveId = B::kInactiveStoreId;
    // Hand-kept counts. The 3 and 1 match the unread notifications seeded below. The 2 matches the
    // support lines the head office has not read, and the inactive store's 1 matches its single
    // unread notice.
    data.unreadNotifications = {{headId, 3}, {branchId, 1}, {inactiveId, 0}};
    data.unreadMessages = {{headId, 2}, {branchId, 0}, {inactiveId, 1}};
    data.latestVersion = {{"id", 1}, {"nama", "id.sorvina.app"}, {"versi", 12}};
    // Must come after the accounts assignment above, because it appends to data.accounts rather
    // than replacing it.
    seedCashiers(data);
    seedNotifications(data);
    // demoConversation advances data.lastMessageId through its reference, so the row below
    // continues from the last id it used.
    data.messages.insert(B::kHeadOfficeStoreId,
                         demoConversation(B::kHeadOfficeStoreId,
                                          QString::fromLatin1(B::kOwnerEmail), data.lastMessageId));
    // The branch has never written; the inactive store has one unread notice.
    data.messages.insert(B::kBranchStoreId, QJsonArray());
    // Sent by support one day before now, with status 0 and status_admin 1: unread by the store,
    // already seen by support.
    data.messages.insert(
        B::kInactiveStoreId,
        QJsonArray{messageRow(
            ++data.lastMessageId, B::kInactiveStoreId, QString::fromLatin1(B::kSupportEmail),
            QString::fromLatin1(B::kInactiveOwnerEmail),
            QStringLiteral("Akun toko Anda sedang nonaktif. Balas pesan ini untuk "
                           "mengaktifkan kembali."),
            0, 1, QDateTime::currentDateTime().addDays(-1))});
    // The topics are built fresh on each call and stored as a plain array, with nothing shared
    // with other DemoData values.
    data.guideTopics = guideTopics();
    return data;
}

}  // namespace localbackend
