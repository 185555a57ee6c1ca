#pragma once
// The records the local backend starts with: stores, their owners and cashiers.

#include <QDateTime>
#include <QHash>
#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QMap>
#include <QString>

namespace localbackend {

struct Account {
    QString email;
    QString password;       // what a person types at sign-in
    QString oauthPassword;  // what the login reply hands out for the token endpoint
    int storeId = 0;
    int kasirId = 0;  // 0 for store owners
    // A deleted cashier. Accounts are never taken out of the list: tokens name
    // them by their place in it.
    bool removed = false;
    bool isCashier() const { return kasirId != 0; }
};

struct DemoData {
    QList<Account> accounts;
    QMap<int, QJsonObject> stores;  // by store id
    QMap<int, int> headOffices;     // branch store id -> its head office's store id
    QString syaratKetentuan;        // the service's terms and conditions
    // Unread counts by store id, until the notification and message lists exist.
    QMap<int, int> unreadNotifications;
    QMap<int, int> unreadMessages;
    // Due counts set by LocalBackend::setDueCounts, by store id: they stand in
    // for the counts of the due rows until the store's entry is removed.
    QMap<int, int> dueKasbon;
    QMap<int, int> dueHutang;
    // The latest published version of the program on phones.
    QJsonObject latestVersion;
    // Cashier account records (id, id_toko, nama, phone, email, alamat), in the
    // order they were made; the sign-in of each is in accounts.
    QList<QJsonObject> cashiers;
    int nextKasirId = 1;
    // Notifications of every store, newest first (id, id_toko, nama, deskripsi,
    // order_id_manual, berita_transfer, status, created_at in UTC).
    QList<QJsonObject> notifications;
    // The support chat of each store, oldest first, as "pesan/list" sends it.
    QMap<int, QJsonArray> messages;
    int lastMessageId = 0;
    QJsonArray guideTopics;  // as "panduan/list" sends them
    // The catalogue: categories (id, id_toko, nama) and products (id, id_toko,
    // id_kategori, nama, photo, barcode as text, harga_dasar, harga_jual, stok,
    // letak_rak, berat, satuan), each newest last.
    QList<QJsonObject> categories;
    QList<QJsonObject> products;
    int nextKategoriId = 1;
    int nextBarangId = 1;
    // The card-terminal banks (id, nama), one list for every store.
    QJsonArray edcBanks;
    // Cart lines of every store and account (id, id_toko, id_kasir, id_barang,
    // qty), oldest first; the owner's id_kasir is 0.
    QList<QJsonObject> cartLines;
    int nextKeranjangId = 1;
    // The one sales table, oldest first: id, id_toko, id_kasir, id_keranjang,
    // subtotal, diskon, pajak (null on some), total, pembayaran, kembalian,
    // metode_pembayaran ("tunai", "qris" or "edc"), status_transaksi (0 pending,
    // 1 success, 2 failed), jenis_pembayaran (1 paid, 0 store credit), the card
    // fields edc_bank, no_kartu, trace_no, approval_code (null but on "edc"),
    // created_at in UTC.
    QList<QJsonObject> sales;
    // The lines of each sale as sold (id, id_transaksi_kasir, id_toko, id_barang,
    // nama, harga, harga_dasar (the cost price then), photo, qty).
    QList<QJsonObject> saleLines;
    int nextTransaksiId = 1;
    int nextSaleLineId = 1;
    // The PPOB sales table, oldest first: id, id_toko, id_kasir (0 the owner), ref_id,
    // customer_no, customer_name, buyer_sku_code, status ("Sukses", "Pending",
    // "Gagal"), price, selling_price and selling_price_toko (whole Rupiah as JSON
    // numbers), jenis_transaksi ("prabayar", "pascabayar"), serial_number (the
    // electricity token of a PLN top-up; empty until the sale succeeds), product,
    // created_at in UTC.
    QList<QJsonObject> ppobSales;
    int nextTransaksiPpobId = 1;
    // PPOB balance top-ups of every store, oldest first: through the payment
    // gateway (order_id, transaksi_id, nama_pembayaran, nama_produk, tagihan,
    // status_transaksi, tanggal_pembayaran and created_at in UTC, tipe_pembayaran,
    // kode_pembayaran, kunci_pembayaran) and by bank transfer (the same without
    // the gateway's ids and codes, with berita_transfer and bukti_pembayaran).
    QList<QJsonObject> topupsGateway;
    QList<QJsonObject> topupsManual;
    int nextTopupId = 1;
    QString gatewayStatus = QStringLiteral("1");  // "pembayaranotomatis"
    // The prepaid products the PPOB price list offers (buyer_sku_code,
    // product_name, category, brand, price as a JSON number), the platform's
    // margin per prepaid category (id, nama, margin), the postpaid bills customers
    // owe (buyer_sku_code, customer_no, customer_name, amount, paid) and the
    // inquiries answered and not paid yet, by their ref_id.
    QList<QJsonObject> ppobProducts;
    QList<QJsonObject> ppobMargins;
    QList<QJsonObject> ppobBills;
    QHash<QString, QJsonObject> ppobInquiries;
    int nextPpobRef = 1;
    // Customers of every store (id, id_toko, nama, alamat, phone), oldest first.
    QList<QJsonObject> customers;
    int nextPelangganId = 1;
    // Suppliers of every store (id, id_toko, nama, alamat, phone, keterangan),
    // oldest first.
    QList<QJsonObject> suppliers;
    int nextSupplierId = 1;
    // Payables of every store (id, id_toko, nominal, pemberi_pinjaman, alamat,
    // phone, keterangan, tanggal_jatuhtempo "yyyy-MM-dd HH:mm:ss", status 1 not
    // paid or 2 paid), oldest first.
    QList<QJsonObject> payables;
    int nextHutangId = 1;
    // Store-credit entries of every store (id, id_toko, id_pelanggan,
    // id_transaksi_kasir (0: entered by hand), nominal, keterangan,
    // tanggal_jatuhtempo, status), oldest first; replies add the customer's name.
    QList<QJsonObject> storeCredit;
    int nextKasbonId = 1;
    // Discounts and taxes alike: rows (id, id_toko, nama, the amount under the
    // side's word "diskon" or "pajak", and "jenis_" + the word), newest last, and
    // the id of each store's active one (no entry: none active).
    struct Adjustments {
        QList<QJsonObject> rows;
        QMap<int, int> active;  // store id -> row id
        int nextId = 1;
    };
    Adjustments discounts;
    Adjustments taxes;
};

DemoData seedDemoData();

// A store as the backend keeps it: no PPOB balance, margins or QRIS image yet.
QJsonObject storeRecord(int id, const QString& nama, const QString& alamat, const QString& phone,
                        const QString& email, const QString& slogan, int statusToko,
                        int statusAkun);
// A chat message row. `createdAt` is written in UTC with microseconds, as the service does.
QJsonObject messageRow(int id, int storeId, const QString& from, const QString& to,
                       const QString& pesan, int status, int statusAdmin,
                       const QDateTime& createdAt);

}  // namespace localbackend
