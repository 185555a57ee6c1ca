#pragma once

#include <qcoro/qcorotask.h>
#include <QDateTime>
#include <QString>

#include "apiservice/api_request.h"
#include "apiservice/result.h"

// The records are only named here: a screen includes those it reads, so a
// change to one record rebuilds the screens that read it, not every screen.
struct AkunbankModel;
struct AkunkasirModel;
struct AkunkasireditModel;
struct AuthModel;
struct BarangModel;
struct BarangdetailModel;
struct BarangeditModel;
struct CabangModel;
struct CektagihanppobModel;
struct CompanyModel;
struct DiskonModel;
struct DiskonaktifModel;
struct DiskoneditModel;
struct EdcbankModel;
struct HutangModel;
struct HutangdetailModel;
struct HutangeditModel;
struct KasbonModel;
struct KasboneditModel;
struct KategoriModel;
struct KategoriModelSelect;
struct KategorieditModel;
struct KeranjangModel;
struct LaporankeuangandaftarModel;
struct LaporankeuangankasirModel;
struct LaporankeuangankasirjumlahModel;
struct LaporankeuanganppobModel;
struct LaporankeuanganppobjumlahModel;
struct MarginppobModel;
struct NotifikasiModel;
struct PajakModel;
struct PajakaktifModel;
struct PajakeditModel;
struct PanduanModel;
struct PelangganModel;
struct PelangganModelSelect;
struct PelanggandetailModel;
struct PelangganeditModel;
struct PembayaranlanggananmanualModel;
struct PembayaranlanggananmidtransModel;
struct PembayaranmidtransModel;
struct PembayaranotomatisModel;
struct PembayaranppobModel;
struct PesanModel;
struct PpobdetailModel;
struct SupplierModel;
struct SupplierdetailModel;
struct SuppliereditModel;
struct SyaratketentuanModel;
struct TokoModel;
struct TopupppobModel;
struct TransaksiisisaldoppobModel;
struct TransaksiisisaldoppobmanualModel;
struct TransaksikasirModel;
struct TransaksikasirdetailModel;
struct TransaksikasirtokoModel;
struct TransaksippobModel;
struct TransaksippobdaftarhargaModel;
struct VersiModel;

// The REST client of one screen: one asynchronous operation per endpoint. Each
// screen makes its own and keeps it while it is open. Operations hold no
// reference to the Repository once started, so a screen may close while its
// requests run; the screen must then not touch itself when a result arrives.
//
// The operations of each area live in a file of their own (repository_<area>.cpp).
class Repository {
public:
    Repository();

    // Sign-in and tokens
    QCoro::Task<Result<AuthModel>> logintoko(QString email, QString password);
    QCoro::Task<Result<AuthModel>> loginkasir(QString email, QString password);
    QCoro::Task<Result<AuthModel>> getToken(QString password);
    // A refusal (401/403) ends the session (ApiClient::endSession) and yields
    // ErrorText::sessionEnded().
    QCoro::Task<Result<AuthModel>> refreshToken();
    QCoro::Task<WriteResult> setToken(QString tokenType, QString accessToken, QString refreshToken);

    // Store
    QCoro::Task<Result<TokoModel>> getToko();

    QCoro::Task<WriteResult> updateToko(QString nama, QString alamat, QString phone,
                                        QString slogan);
    QCoro::Task<WriteResult> updatephotoToko(QString photoPath);
    QCoro::Task<WriteResult> updateQrisstatis(QString photoPath);

    // Dashboard start checks
    QCoro::Task<Result<VersiModel>> getVersi(QString packageName);
    QCoro::Task<Result<QString>> getTrxToken();  // the encrypted token as sent
    QCoro::Task<WriteResult> updatetokenNotifikasi(QString pushToken);
    QCoro::Task<WriteResult> updatetokenkasirNotifikasi(QString pushToken);

    // Due counts of store credit and payables: data as sent
    QCoro::Task<Result<QString>> getjumlahjatuhtempoKasbon();
    QCoro::Task<Result<QString>> getjumlahjatuhtempoHutang();

    // Unread counts: data as sent
    QCoro::Task<Result<QString>> getjumlahNotifikasi();
    QCoro::Task<Result<QString>> getjumlahPesan();

    // Registration, e-mail verification and forgotten passwords: no sign-in state.
    // A refusal carries the server's message (as a ResponseData "gagal" where the
    // operation yields one); anything else that is not a success (no reply, an
    // error status, a reply that is not the envelope, a file that cannot be
    // read) is an error text.
    QCoro::Task<Result<ResponseDataVerifikasiEmail>> verifikasiemailadd(QString email);
    QCoro::Task<Result<ResponseDataVerifikasiEmail>> verifikasiemailverifikasi(QString email,
                                                                               QString pin);
    QCoro::Task<Result<ResponseData>> addToko(QString photo, QString nama, QString alamat,
                                              QString phone, QString email, QString slogan,
                                              QString password);
    QCoro::Task<Result<SyaratketentuanModel>> getSyaratketentuan();
    QCoro::Task<Result<ResponseData>> resetpasswordToko(QString email);
    QCoro::Task<Result<ResponseData>> resetpasswordKasir(QString email);

    // Branches
    QCoro::Task<Result<QList<CabangModel>>> getlistCabang();
    // Only validates a new branch's data; nothing is created.
    QCoro::Task<Result<ResponseData>> addCabang(QString nama, QString alamat, QString phone,
                                                QString email, QString slogan, QString password);
    // Cashier accounts
    QCoro::Task<Result<AkunkasirModel>> getlistAkunkasir(int page);
    QCoro::Task<Result<AkunkasirModel>> getlistAkunkasirsearch(int page, QString keyword);
    // "sukses" or "gagal" with the server's message in both cases; only a
    // transport failure is an error.
    QCoro::Task<Result<ResponseData>> addAkunkasir(QString nama, QString phone, QString email,
                                                   QString alamat, QString password);
    QCoro::Task<Result<AkunkasireditModel>> editAkunkasir(QString id_kasir);
    // The e-mail address cannot be changed and is not sent.
    QCoro::Task<WriteResult> updateAkunkasir(QString id_kasir, QString nama, QString phone,
                                             QString alamat);
    QCoro::Task<WriteResult> deletedAkunkasir(QString id_kasir);

    // Notifications
    QCoro::Task<Result<NotifikasiModel>> getlistNotifikasi(int page);
    QCoro::Task<Result<NotifikasiModel>> getlistNotifikasisearch(int page, QString keyword);
    // Tells the backend the store has opened its notifications; judged by status 200.
    QCoro::Task<WriteResult> updateNotifikasi();
    // Support chat: the store's conversation, named by the stored id_toko alone
    QCoro::Task<Result<QList<PesanModel>>> getlistPesan();
    QCoro::Task<WriteResult> addPesan(QString pesan);
    // A refusal carries the server's message.
    QCoro::Task<WriteResult> addphotoPesan(QString photoPath);
    QCoro::Task<WriteResult> updatePesan();
    QCoro::Task<WriteResult> deletePesan();

    // Products. The barcode travels as the text typed or scanned ("000123" keeps
    // its zeros; a code with letters is a code). A refused product write or import
    // yields the server's message as sent. Reads and writes of one product by its
    // id send no store id; an update never changes the barcode.
    QCoro::Task<Result<BarangModel>> getlistBarang(int page);
    QCoro::Task<Result<BarangModel>> getlistBarangsearch(int page, QString keyword);
    QCoro::Task<Result<BarangdetailModel>> detailBarang(qint64 id_barang);
    QCoro::Task<Result<BarangeditModel>> editBarang(qint64 id_barang);
    QCoro::Task<MessageWriteResult> addBarang(QString nama, qint64 stok, QString barcode,
                                              qint64 harga_dasar, qint64 harga_jual,
                                              qint64 id_kategori, QString letak_rak, qint64 berat,
                                              QString satuan);
    QCoro::Task<MessageWriteResult> addphotoBarang(QString photoPath, QString nama, qint64 stok,
                                                   QString barcode, qint64 harga_dasar,
                                                   qint64 harga_jual, qint64 id_kategori,
                                                   QString letak_rak, qint64 berat, QString satuan);
    QCoro::Task<MessageWriteResult> updateBarang(qint64 id_barang, QString nama, qint64 stok,
                                                 qint64 harga_dasar, qint64 harga_jual,
                                                 qint64 id_kategori, QString letak_rak,
                                                 qint64 berat, QString satuan);
    QCoro::Task<MessageWriteResult> updatephotoBarang(qint64 id_barang, QString photoPath,
                                                      QString nama, qint64 stok, qint64 harga_dasar,
                                                      qint64 harga_jual, qint64 id_kategori,
                                                      QString letak_rak, qint64 berat,
                                                      QString satuan);
    QCoro::Task<WriteResult> deletedBarang(QString id_barang);
    QCoro::Task<WriteResult> penambahanStok(qint64 id_barang, qint64 stok);
    // The spreadsheet read from `path`, or given as bytes; sent under `fileName`.
    QCoro::Task<MessageWriteResult> importBarang(qint64 id_kategori, QString path,
                                                 QString fileName);
    QCoro::Task<MessageWriteResult> importBarangWeb(qint64 id_kategori, QByteArray content,
                                                    QString fileName);

    // Categories. The choice list is every category of the store, unpaged.
    QCoro::Task<Result<KategoriModel>> getlistKategori(int page);
    QCoro::Task<Result<KategoriModel>> getlistKategorisearch(int page, QString keyword);
    QCoro::Task<Result<QList<KategoriModelSelect>>> getlistKategoriselect();
    QCoro::Task<WriteResult> addKategori(QString nama);  // the name as typed, not trimmed
    QCoro::Task<Result<KategorieditModel>> editKategori(qint64 id_kategori);
    QCoro::Task<WriteResult> updateKategori(QString id_kategori, QString nama);
    QCoro::Task<WriteResult> deletedKategori(QString id_kategori);

    // Cashier. A cart belongs to the signed-in store and cashier (the stored
    // id_toko and id_kasir, "0" for the owner). Counts are data as sent; a
    // posting yields the new sale's id only when data is a whole number.
    QCoro::Task<Result<BarangModel>> getlistBarangkategori(int page, QString id_kategori);
    QCoro::Task<WriteResult> addKeranjang(qint64 id_barang, qint64 qty);
    QCoro::Task<Result<QList<KeranjangModel>>> getKeranjang();
    QCoro::Task<Result<QList<KeranjangModel>>> getdetailKeranjang();
    QCoro::Task<Result<QString>> getjumlahKeranjang();
    QCoro::Task<WriteResult> tambahQty(qint64 id_keranjang);
    QCoro::Task<WriteResult> kurangiQty(qint64 id_keranjang);
    QCoro::Task<Result<QList<EdcbankModel>>> getlistedcBank();
    // id_keranjang: the sold lines' ids joined by ", ". Every posting records
    // status_transaksi 1; QRIS records no change.
    QCoro::Task<Result<QString>> addTransaksikasirtunai(QString id_keranjang, qint64 subtotal,
                                                        qint64 diskon, qint64 pajak, qint64 total,
                                                        qint64 pembayaran, qint64 kembalian,
                                                        qint64 jenis_pembayaran);
    QCoro::Task<Result<QString>> addTransaksikasiredc(QString id_keranjang, qint64 subtotal,
                                                      qint64 diskon, qint64 pajak, qint64 total,
                                                      qint64 pembayaran, qint64 kembalian,
                                                      qint64 jenis_pembayaran, QString edc_bank,
                                                      QString no_kartu, QString trace_no,
                                                      QString approval_code);
    QCoro::Task<Result<QString>> addTransaksikasirqris(QString id_keranjang, qint64 subtotal,
                                                       qint64 diskon, qint64 pajak, qint64 total,
                                                       qint64 pembayaran, qint64 jenis_pembayaran);
    QCoro::Task<Result<TransaksikasirdetailModel>> getTransaksikasirdetail(
        QString id_transaksi_kasir);
    QCoro::Task<Result<QList<KeranjangModel>>> getStruk(QString id_transaksi_kasir);

    // Sales lists, a page at a time: one account's (the stored id_kasir, "0" the
    // owner's own; sent empty when none is stored) and the whole store's. The
    // keyword goes exactly as typed, as one value.
    QCoro::Task<Result<TransaksikasirModel>> getlistTransaksikasir(int page);
    QCoro::Task<Result<TransaksikasirModel>> getlistTransaksikasirsearch(int page, QString keyword);
    QCoro::Task<Result<TransaksikasirtokoModel>> getlistTransaksikasirtoko(int page);
    QCoro::Task<Result<TransaksikasirtokoModel>> getlistTransaksikasirtokosearch(int page,
                                                                                 QString keyword);

    // The store's PPOB sales, a page at a time; the keyword goes as typed.
    QCoro::Task<Result<TransaksippobModel>> getlistTransaksippob(int page);
    QCoro::Task<Result<TransaksippobModel>> getlistTransaksippobsearch(int page, QString keyword);
    // One PPOB sale of the store, for its receipt and its print-out.
    QCoro::Task<Result<PpobdetailModel>> getStrukppob(QString id);

    // Customers: the store's whole choice list, unpaged.
    QCoro::Task<Result<QList<PelangganModelSelect>>> getlistPelangganselect();

    // Customers, suppliers, payables and store credit. Lists, searches, counts
    // and stores carry the store id; reads of one record, updates and deletes
    // name the record by its id alone. Ids and texts go as handed over, amounts
    // and states as digits, due dates as DateText::sendText writes them. A
    // record whose due date is no date is unexpected data.
    QCoro::Task<Result<PelangganModel>> getlistPelanggan(int page);
    QCoro::Task<Result<PelangganModel>> getlistPelanggansearch(int page, QString keyword);
    QCoro::Task<Result<PelanggandetailModel>> detailPelanggan(QString id_pelanggan);
    QCoro::Task<Result<PelangganeditModel>> editPelanggan(QString id_pelanggan);
    QCoro::Task<WriteResult> addPelanggan(QString nama, QString alamat, QString phone);
    QCoro::Task<WriteResult> updatePelanggan(QString id_pelanggan, QString nama, QString alamat,
                                             QString phone);
    QCoro::Task<WriteResult> deletedPelanggan(QString id_pelanggan);

    QCoro::Task<Result<SupplierModel>> getlistSupplier(int page);
    QCoro::Task<Result<SupplierModel>> getlistSuppliersearch(int page, QString keyword);
    QCoro::Task<Result<SupplierdetailModel>> getdetailSupplier(QString id_supplier);
    QCoro::Task<Result<SuppliereditModel>> editSupplier(QString id_supplier);
    QCoro::Task<WriteResult> addSupplier(QString nama, QString alamat, QString phone,
                                         QString keterangan);
    QCoro::Task<WriteResult> updateSupplier(QString id_supplier, QString nama, QString alamat,
                                            QString phone, QString keterangan);
    QCoro::Task<WriteResult> deletedSupplier(QString id_supplier);

    QCoro::Task<Result<HutangModel>> getlistHutang(int page);
    QCoro::Task<Result<HutangModel>> getlistHutangsearch(int page, QString keyword);
    QCoro::Task<Result<HutangModel>> getlistHutangjatuhtempo(int page);
    QCoro::Task<Result<HutangModel>> getlistHutangjatuhtemposearch(int page, QString keyword);
    QCoro::Task<Result<HutangdetailModel>> getdetailHutang(QString id_hutang);
    QCoro::Task<Result<HutangeditModel>> editHutang(QString id_hutang);
    // Stored as not paid (status 1).
    QCoro::Task<WriteResult> addHutang(qint64 nominal, QString pemberi_pinjaman, QString alamat,
                                       QString phone, QString keterangan,
                                       QDateTime tanggal_jatuhtempo);
    QCoro::Task<WriteResult> updateHutang(qint64 id_hutang, qint64 nominal,
                                          QString pemberi_pinjaman, QString alamat, QString phone,
                                          QString keterangan, QDateTime tanggal_jatuhtempo,
                                          int status);
    QCoro::Task<WriteResult> deletedHutang(QString id_hutang);

    QCoro::Task<Result<KasbonModel>> getlistKasbon(int page);
    QCoro::Task<Result<KasbonModel>> getlistKasbonsearch(int page, QString keyword);
    QCoro::Task<Result<KasbonModel>> getlistKasbonjatuhtempo(int page);
    QCoro::Task<Result<KasbonModel>> getlistKasbonjatuhtemposearch(int page, QString keyword);
    // One customer's entries.
    QCoro::Task<Result<KasbonModel>> getlistdetailKasbon(QString id_pelanggan, int page);
    QCoro::Task<Result<KasbonModel>> getlistdetailKasbonsearch(QString id_pelanggan, int page,
                                                               QString keyword);
    QCoro::Task<Result<KasboneditModel>> editKasbon(QString id_kasbon);
    // Stored as not paid (status 1). The store-credit form passes the sale id 0;
    // a sale on credit passes its new sale's id, which reopens its receipt later.
    QCoro::Task<WriteResult> addKasbon(qint64 nominal, qint64 id_pelanggan,
                                       qint64 id_transaksi_kasir, QString keterangan,
                                       QDateTime tanggal_jatuhtempo);
    QCoro::Task<WriteResult> updateKasbon(QString id_kasbon, qint64 nominal, qint64 id_pelanggan,
                                          QString keterangan, QDateTime tanggal_jatuhtempo,
                                          int status);
    QCoro::Task<WriteResult> deletedKasbon(QString id_kasbon);
    // Discounts and taxes: one design on two sides (adjustment_operations.h). The
    // amount and kind go exactly as typed and chosen. The add yields "sukses" or
    // "gagal" with the server's message; only a transport failure is an error.
    // The active read yields an empty optional when none is active; setting the
    // active one leaves id_toko out when none is stored. Requests naming one
    // record by its id carry no store id.
    QCoro::Task<Result<DiskonModel>> getlistDiskon(int page);
    QCoro::Task<Result<DiskonModel>> getlistDiskonsearch(int page, QString keyword);
    QCoro::Task<Result<ResponseData>> addDiskon(QString nama, QString diskon, QString jenis_diskon);
    QCoro::Task<Result<DiskoneditModel>> editDiskon(QString id_diskon);
    QCoro::Task<WriteResult> updateDiskon(QString id_diskon, QString nama, QString diskon,
                                          QString jenis_diskon);
    QCoro::Task<WriteResult> deletedDiskon(QString id_diskon);
    QCoro::Task<Result<std::optional<DiskonaktifModel>>> getDiskonaktif();
    QCoro::Task<WriteResult> diskonAktif(QString id_diskon);

    QCoro::Task<Result<PajakModel>> getlistPajak(int page);
    QCoro::Task<Result<PajakModel>> getlistPajaksearch(int page, QString keyword);
    QCoro::Task<Result<ResponseData>> addPajak(QString nama, QString pajak, QString jenis_pajak);
    QCoro::Task<Result<PajakeditModel>> editPajak(QString id_pajak);
    QCoro::Task<WriteResult> updatePajak(QString id_pajak, QString nama, QString pajak,
                                         QString jenis_pajak);
    QCoro::Task<WriteResult> deletedPajak(QString id_pajak);
    QCoro::Task<Result<std::optional<PajakaktifModel>>> getPajakaktif();
    QCoro::Task<WriteResult> pajakAktif(QString id_pajak);

    // PPOB balance top-ups. The history's lists carry the store id; the switch,
    // the amounts, the channels, the company record and the bank accounts carry
    // none. A new top-up (gateway bill or bank-transfer proof) yields its order
    // id: a non-empty text or a number's digits; any other data is unexpected.
    QCoro::Task<Result<TransaksiisisaldoppobModel>> getlistisisaldoppobtransaksi(int page);
    QCoro::Task<Result<TransaksiisisaldoppobModel>> getlistisisaldoppobtransaksisearch(
        int page, QString keyword);
    QCoro::Task<Result<TransaksiisisaldoppobmanualModel>> getlistisisaldoppobmanualtransaksi(
        int page);
    QCoro::Task<Result<TransaksiisisaldoppobmanualModel>> getlistisisaldoppobmanualtransaksisearch(
        int page, QString keyword);
    QCoro::Task<Result<PembayaranotomatisModel>> getPembayaranotomatis();
    QCoro::Task<Result<QList<PembayaranppobModel>>> getlistpembayaranPpob();
    QCoro::Task<Result<QList<PembayaranmidtransModel>>> getlistpembayaranMidtrans();
    QCoro::Task<Result<QString>> pembayaranisisaldoMidtrans(QString nama_pembayaran, QString total,
                                                            QString biaya_admin);
    QCoro::Task<Result<PembayaranlanggananmidtransModel>> pembayaranlangganandetailMidtrans(
        QString order_id);
    QCoro::Task<Result<CompanyModel>> getlistCompany();
    QCoro::Task<Result<QList<AkunbankModel>>> getlistakunbank();
    // Whether another manual top-up may open: "gagal" when the backend refuses.
    QCoro::Task<Result<QString>> cekpembayaranisisaldo();
    // The proof picture goes last, read from its path, under its own file name.
    QCoro::Task<Result<QString>> pembayaranisisaldoManual(QString photo, QString berita_transfer,
                                                          QString nama_pembayaran, QString tagihan);
    QCoro::Task<Result<PembayaranlanggananmanualModel>> pembayaranlangganandetailManual(
        QString order_id);

    // Guide topics (no store id)
    QCoro::Task<Result<QList<PanduanModel>>> getlistpanduan();

    // Financial reports of the store `id_toko` (the chosen one, maybe a branch)
    // for `periode` "hari", "bulan", "tahun" or "semua": the rows of the chart
    // and the period's sums come from one address.
    QCoro::Task<Result<QList<LaporankeuangankasirModel>>> getlistLaporankeuangankasir(
        QString periode, QString id_toko);
    QCoro::Task<Result<QList<LaporankeuangankasirjumlahModel>>> getlistjumlahLaporankeuangankasir(
        QString periode, QString id_toko);
    QCoro::Task<Result<QList<LaporankeuanganppobModel>>> getlistLaporankeuanganppob(
        QString periode, QString id_toko);
    QCoro::Task<Result<QList<LaporankeuanganppobjumlahModel>>> getlistjumlahLaporankeuanganppob(
        QString periode, QString id_toko);
    // The further stores the signed-in head office may report on.
    QCoro::Task<Result<QList<LaporankeuangandaftarModel>>> getlistLaporankeuangandaftar();
    // PPOB PIN and store margins. The PIN goes as typed and is kept nowhere.
    QCoro::Task<WriteResult> updatepinPpob(QString pin_ppob);
    QCoro::Task<WriteResult> verifikasipinPpob(QString pin_ppob);
    // The e-mail alone, no store id; a refused token is not refreshed.
    QCoro::Task<Result<ResponseData>> resetpinppobToko(QString email);
    // `jumlah` exactly as typed (leading zeros kept).
    QCoro::Task<WriteResult> updatemarginPPOB(QString margin_ppob, QString jumlah);

    // PPOB selling. The price list, the bill inquiry and payment and the top-up
    // are judged by status 200 alone (a 201 is "gagal"); the writes read trx_token,
    // id_toko and id_kasir when sent (an absent one goes empty). Amounts are whole
    // Rupiah as decimal text. The price list keeps the products whose "category"
    // is exactly the one asked for; the platform margins carry no store id; the
    // recording yields a ResponseData whether the backend took it or not.
    QCoro::Task<Result<QList<TransaksippobdaftarhargaModel>>>
    getlisttransaksippobdaftarhargaprepaid(QString category);
    QCoro::Task<Result<QList<MarginppobModel>>> getlistMarginppob();
    QCoro::Task<Result<CektagihanppobModel>> cektagihanppob(QString buyer_sku_code,
                                                            QString customer_no);
    QCoro::Task<Result<CektagihanppobModel>> bayartagihanppob(QString ref_id,
                                                              QString buyer_sku_code,
                                                              QString customer_no,
                                                              QString selling_price);
    QCoro::Task<Result<TopupppobModel>> topupppob(QString buyer_sku_code, QString customer_no,
                                                  QString selling_price);
    QCoro::Task<Result<ResponseData>> addTransaksippob(
        QString ref_id, QString customer_no, QString customer_name, QString buyer_sku_code,
        QString status, QString price, QString selling_price, QString selling_price_toko,
        QString jenis_transaksi, QString serial_number, QString product);

protected:
    ApiRequest get(QString path) const { return ApiRequest::get(m_baseurl, std::move(path)); }
    ApiRequest post(QString path) const { return ApiRequest::post(m_baseurl, std::move(path)); }
    ApiRequest tokenPost(QString path) const {
        return ApiRequest::post(m_baseurltoken, std::move(path));
    }

private:
    template <typename Side>
    friend struct AdjustmentOperations;

    QString m_baseurl;
    QString m_baseurltoken;
};
