#include "demo_data.h"

#include "local_backend.h"

namespace localbackend {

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

Account account(const char* email, const char* password, int storeId, int kasirId = 0) {
    // Issued per run, so a client can only know it from the login reply.
    return {QString::fromLatin1(email), QString::fromLatin1(password), randomToken(), storeId,
            kasirId};
}

}  // namespace

DemoData seedDemoData() {
    using B = LocalBackend;
    constexpr int kClosedBranchStoreId = 4;
    DemoData data;

    QJsonObject head = storeRecord(
        B::kHeadOfficeStoreId, QStringLiteral("Toko Sumber Rejeki"),
        QStringLiteral("Jl. Kaliurang Km 5 No. 12, Caturtunggal, Depok, Sleman, DI Yogyakarta"),
        QStringLiteral("081227345610"), QString::fromLatin1(B::kOwnerEmail),
        QStringLiteral("Lengkap, Murah, Terpercaya"), 1, 1);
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
    head["qris_statis"] = QStringLiteral("qris-toko-1.png");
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

    data.accounts = {
        account(B::kOwnerEmail, B::kOwnerPassword, B::kHeadOfficeStoreId),
        account(B::kCashierEmail, B::kCashierPassword, B::kHeadOfficeStoreId, B::kCashierId),
        account(B::kBranchOwnerEmail, B::kBranchOwnerPassword, B::kBranchStoreId),
        account(B::kInactiveOwnerEmail, B::kInactiveOwnerPassword, B::kInactiveStoreId),
    };
    data.unreadNotifications = {{1, 3}, {2, 1}, {3, 0}};
    data.unreadMessages = {{1, 2}, {2, 0}, {3, 1}};
    data.dueKasbon = {{1, 2}, {2, 0}, {3, 0}};
    data.dueHutang = {{1, 1}, {2, 0}, {3, 0}};
    data.latestVersion = {{"id", 1}, {"nama", "id.sorvina.app"}, {"versi", 12}};
    return data;
}

}  // namespace localbackend
