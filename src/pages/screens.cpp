// Every screen of the program, each under the name others open it by.
#include "pages/akunkasir/akunkasir_page.h"
#include "pages/akunkasir/akunkasiradd_page.h"
#include "pages/akunkasir/akunkasiredit_page.h"
#include "pages/barang/barang_form_page.h"
#include "pages/barang/barang_page.h"
#include "pages/barang/barangdetail_page.h"
#include "pages/barang/barangimport_page.h"
#include "pages/cabang/cabang_page.h"
#include "pages/daftar/daftartoko_page.h"
#include "pages/diskon/diskon_page.h"
#include "pages/diskon/diskonadd_page.h"
#include "pages/diskon/diskonedit_page.h"
#include "pages/home/akun_page.h"
#include "pages/home/home_page.h"
#include "pages/home/qrisstatis_page.h"
#include "pages/hutang/hutang_page.h"
#include "pages/hutang/hutangadd_page.h"
#include "pages/hutang/hutangdetail_page.h"
#include "pages/hutang/hutangedit_page.h"
#include "pages/hutang/hutangjatuhtempo_page.h"
#include "pages/isisaldoppob/isisaldoppobtransaksi_page.h"
#include "pages/isisaldoppob/pembayaranppob_page.h"
#include "pages/isisaldoppob/produklanggananisisaldopembayaran_page.h"
#include "pages/isisaldoppob/produklanggananisisaldopembayarandetail_page.h"
#include "pages/isisaldoppob/produklanggananisisaldopembayaranmanual_page.h"
#include "pages/isisaldoppob/produklanggananisisaldopembayaranmanualdetail_page.h"
#include "pages/isisaldoppob/produklanggananisisaldopembayaranmanualverifikasi_page.h"
#include "pages/kasbon/kasbon_page.h"
#include "pages/kasbon/kasbonadd_page.h"
#include "pages/kasbon/kasbondetail_page.h"
#include "pages/kasbon/kasbonedit_page.h"
#include "pages/kasbon/kasbonjatuhtempo_page.h"
#include "pages/kasir/akunkasirlogin_page.h"
#include "pages/kasir/edcbank_page.h"
#include "pages/kasir/kasir_page.h"
#include "pages/kasir/kasirdetail_page.h"
#include "pages/kasir/kasirhome_page.h"
#include "pages/kasir/keranjang/keranjang_page.h"
#include "pages/kasir/papannomor_page.h"
#include "pages/kasir/printstruk_page.h"
#include "pages/kasir/qrisstatistransaksi_page.h"
#include "pages/kasir/struk.h"
#include "pages/kasir/till_keys.h"
#include "pages/kategori/kategori_page.h"
#include "pages/kategori/kategoriadd_page.h"
#include "pages/kategori/kategoriedit_page.h"
#include "pages/laporankeuangan/laporankeuangan_page.h"
#include "pages/laporankeuangan/laporankeuangandaftar_page.h"
#include "pages/laporankeuangan/laporankeuanganperiode_page.h"
#include "pages/login/login_page.h"
#include "pages/lupapassword/lupapassword_page.h"
#include "pages/menuutama/menuutama_page.h"
#include "pages/notifikasi/notifikasi_page.h"
#include "pages/pajak/pajak_page.h"
#include "pages/pajak/pajakadd_page.h"
#include "pages/pajak/pajakedit_page.h"
#include "pages/panduan/panduan_page.h"
#include "pages/pelanggan/pelanggan_page.h"
#include "pages/pelanggan/pelangganadd_page.h"
#include "pages/pelanggan/pelanggandetail_page.h"
#include "pages/pelanggan/pelangganedit_page.h"
#include "pages/penambahanstok/penambahanstok_page.h"
#include "pages/pesan/pesan_page.h"
#include "pages/photodetail_page.h"
#include "pages/photodetailpath_page.h"
#include "pages/ppob/cektagihanppob_page.h"
#include "pages/ppob/daftarhargaprepaid_page.h"
#include "pages/ppob/lupapinppob_page.h"
#include "pages/ppob/marginppob_page.h"
#include "pages/ppob/papannomormarginppob_page.h"
#include "pages/ppob/ppob_page.h"
#include "pages/ppob/ppobhome_page.h"
#include "pages/ppob/registrasipinppob_page.h"
#include "pages/ppob/topupppob_page.h"
#include "pages/ppob/verifikasipinppob_page.h"
#include "pages/supplier/supplier_page.h"
#include "pages/supplier/supplieradd_page.h"
#include "pages/supplier/supplierdetail_page.h"
#include "pages/supplier/supplieredit_page.h"
#include "pages/transaksikasir/transaksikasir_page.h"
#include "pages/transaksikasir/transaksikasirtoko_page.h"
#include "pages/transaksippob/printstrukppob_page.h"
#include "pages/transaksippob/strukppob.h"
#include "pages/transaksippob/transaksippob_page.h"
#include "pages/verifikasiemail/verifikasiemail_page.h"
#include "widgets/menu.h"
#include "widgets/page_registry.h"

namespace Pages {

// Fills the page registry: each key maps to a factory that reads named entries from Args and
// builds a new page. Pages::create looks pages up by these same strings, so a key renamed here
// must be renamed at every push site. For example, SupplierPage pushes "SupplierdetailPage" with
// an id_supplier entry.
void registerScreens() {
    // Factories that ignore Args build the page from its default constructor, so any entries a
    // caller passes to these keys are dropped.
    registerPage("MenuPage", [](const Args&) { return new MenuPage; });
    registerPage("HomePage", [](const Args&) { return new HomePage; });
    registerPage("AkunPage", [](const Args&) { return new AkunPage; });
    registerPage("QrisstatisPage", [](const Args&) { return new QrisstatisPage; });
    registerPage("StandingbrosurPage", [](const Args&) { return new StandingbrosurPage; });
    registerPage("MenuutamaPage", [](const Args&) { return new MenuutamaPage; });
    // The store and cashier logins are one LoginPage class, and the key alone fixes the Kind:
    // callers choose the flavour by name, not by an argument.
    registerPage("LogintokoPage", [](const Args&) { return new LoginPage(LoginPage::Kind::Toko); });
    registerPage("LoginkasirPage",
                 [](const Args&) { return new LoginPage(LoginPage::Kind::Kasir); });
    // The forgotten-password page is split the same way: one class, two keys, with the Kind fixed
    // by the key.
    registerPage("LupapasswordtokoPage",
                 [](const Args&) { return new LupapasswordPage(LupapasswordPage::Kind::Toko); });
    registerPage("LupapasswordkasirPage",
                 [](const Args&) { return new LupapasswordPage(LupapasswordPage::Kind::Kasir); });
    registerPage("VerifikasiemailaddPage", [](const Args&) { return new VerifikasiemailaddPage; });
    // This factory, like the others here, passes value(...).toString() straight through and never
    // checks that the key is present. A missing entry therefore reaches the constructor as
    // whatever toString gives for it.
    registerPage("VerifikasiemailverifikasiPage", [](const Args& a) {
        return new VerifikasiemailverifikasiPage(a.value("email").toString());
    });
    registerPage("DaftartokoPage",
                 [](const Args& a) { return new DaftartokoPage(a.value("email").toString()); });
    // CabangPage and PpobPage, like KasirPage further down, take the index entry as text and pass
    // it on unparsed.
    registerPage("CabangPage",
                 [](const Args& a) { return new CabangPage(a.value("index").toString()); });
    registerPage("PpobPage",
                 [](const Args& a) { return new PpobPage(a.value("index").toString()); });
    registerPage("PpobhomePage", [](const Args&) { return new PpobhomePage; });
    registerPage("MarginppobPage", [](const Args&) { return new MarginppobPage; });
    registerPage("PapannomormarginppobPage", [](const Args& a) {
        return new PapannomormarginppobPage(a.value("key").toString());
    });
    // The PPOB PIN flow has separate keys for registering, verifying and recovering a PIN, and
    // none of them reads an argument.
    registerPage("RegistrasipinppobPage", [](const Args&) { return new RegistrasipinppobPage; });
    registerPage("VerifikasipinppobPage", [](const Args&) { return new VerifikasipinppobPage; });
    registerPage("LupapinppobPage", [](const Args&) { return new LupapinppobPage; });
    registerPage("CabanghomePage", [](const Args&) { return new CabanghomePage; });
    registerPage("DaftarcabangPage", [](const Args&) { return new DaftarcabangPage; });
    registerPage("AkunkasirPage", [](const Args&) { return new AkunkasirPage; });
    registerPage("AkunkasiraddPage", [](const Args&) { return new AkunkasiraddPage; });
    // Like every edit key here, this one reads a single id entry, id_kasir, and hands it to the
    // page as text.
    registerPage("AkunkasireditPage", [](const Args& a) {
        return new AkunkasireditPage(a.value("id_kasir").toString());
    });
    registerPage("NotifikasiPage", [](const Args&) { return new NotifikasiPage; });
    registerPage("TransaksikasirPage", [](const Args&) { return new TransaksikasirPage; });
    registerPage("TransaksikasirtokoPage", [](const Args&) { return new TransaksikasirtokoPage; });
    // Three keys read the same photo entry. Which page opens depends only on the key used.
    registerPage("PhotodetailPage",
                 [](const Args& a) { return new PhotodetailPage(a.value("photo").toString()); });
    registerPage("PhotodetailpathPage", [](const Args& a) {
        return new PhotodetailpathPage(a.value("photo").toString());
    });
    registerPage("PesanPage", [](const Args&) { return new PesanPage; });
    registerPage("PesanphotoPage",
                 [](const Args& a) { return new PesanphotoPage(a.value("photo").toString()); });
    registerPage("PanduanPage", [](const Args&) { return new PanduanPage; });
    // The PPOB balance pages pass text entries straight to their constructors: mode for the
    // payment page, tagihan for the subscription payment pages and order_id for their detail
    // pages.
    registerPage("IsisaldoppobtransaksiPage",
                 [](const Args&) { return new IsisaldoppobtransaksiPage; });
    registerPage("PembayaranppobPage",
                 [](const Args& a) { return new PembayaranppobPage(a.value("mode").toString()); });
    registerPage("ProduklanggananisisaldopembayaranPage", [](const Args& a) {
        return new ProduklanggananisisaldopembayaranPage(a.value("tagihan").toString());
    });
    registerPage("ProduklanggananisisaldopembayarandetaiPage", [](const Args& a) {
        return new ProduklanggananisisaldopembayarandetaiPage(a.value("order_id").toString());
    });
    registerPage("ProduklanggananisisaldopembayaranmanualPage", [](const Args& a) {
        return new ProduklanggananisisaldopembayaranmanualPage(a.value("tagihan").toString());
    });
    // The manual-transfer verification needs four entries at once. Each is read on its own, so one
    // missing entry does not stop the other three from passing through.
    registerPage("ProduklanggananisisaldopembayaranmanualverifikasiPage", [](const Args& a) {
        return new ProduklanggananisisaldopembayaranmanualverifikasiPage(
            a.value("tagihan").toString(), a.value("nama_bank").toString(),
            a.value("norek").toString(), a.value("atas_nama").toString());
    });
    registerPage("ProduklanggananisisaldopembayaranmanualdetailPage", [](const Args& a) {
        return new ProduklanggananisisaldopembayaranmanualdetailPage(
            a.value("order_id").toString());
    });
    registerPage("AkunkasirloginPage", [](const Args&) { return new AkunkasirloginPage; });
    registerPage("KategoriPage", [](const Args&) { return new KategoriPage; });
    registerPage("PenambahanstokPage", [](const Args&) { return new PenambahanstokPage; });
    registerPage("BarangPage", [](const Args&) { return new BarangPage; });
    // Adding and editing an item share BarangFormPage: the add key passes kAdd and no id, and the
    // edit key passes kEdit with id_barang.
    registerPage("BarangaddPage",
                 [](const Args&) { return new BarangFormPage(BarangFormPage::kAdd); });
    registerPage("BarangeditPage", [](const Args& a) {
        return new BarangFormPage(BarangFormPage::kEdit, a.value("id_barang").toString());
    });
    registerPage("BarangdetailPage", [](const Args& a) {
        return new BarangdetailPage(a.value("id_barang").toString());
    });
    registerPage("BarangimportPage", [](const Args&) { return new BarangimportPage; });
    registerPage("KategoriaddPage", [](const Args&) { return new KategoriaddPage; });
    // Category, discount and tax each follow a list/add/edit pattern, where only the edit page
    // takes an id entry: id_kategori, id_diskon or id_pajak.
    registerPage("KategorieditPage", [](const Args& a) {
        return new KategorieditPage(a.value("id_kategori").toString());
    });
    // The amounts and the payment type are read with toLongLong, which gives 0 for a missing or
    // non-numeric entry. SaleRule::fromArgs then reads its own part of the same Args, so the
    // caller must put both sets of entries into one map.
    registerPage("EdcbankPage", [](const Args& a) {
        return new EdcbankPage(a.value("diskon").toLongLong(), a.value("pajak").toLongLong(),
                               a.value("total").toLongLong(),
                               a.value("jenis_pembayaran").toLongLong(), SaleRule::fromArgs(a));
    });
    // The three number-pad keys build one PapannomorPage and hand it the whole Args. The Kind
    // (Tunai, Kasbon or Edc) comes only from the key, and the page reads its own entries.
    registerPage("PapannomorPage",
                 [](const Args& a) { return new PapannomorPage(PapannomorPage::Kind::Tunai, a); });
    registerPage("PapannomorkasbonPage",
                 [](const Args& a) { return new PapannomorPage(PapannomorPage::Kind::Kasbon, a); });
    registerPage("PapannomoredcPage",
                 [](const Args& a) { return new PapannomorPage(PapannomorPage::Kind::Edc, a); });
    // The QRIS checkout also receives the full Args rather than named fields.
    registerPage("QrisstatistransaksiPage",
                 [](const Args& a) { return new QrisstatistransaksiPage(a); });
    // The receipt is registered under the lower-case key "struk", the same key TransaksikasirRows
    // pushes. PrintstrukPage below reads the same id_transaksi_kasir entry.
    registerPage("struk",
                 [](const Args& a) { return new struk(a.value("id_transaksi_kasir").toString()); });
    registerPage("TransaksippobPage", [](const Args&) { return new TransaksippobPage; });
    // The PPOB receipt and its print page both read the entry named id.
    registerPage("strukppob",
                 [](const Args& a) { return new strukppob(a.value("id").toString()); });
    registerPage("PrintstrukppobPage",
                 [](const Args& a) { return new PrintstrukppobPage(a.value("id").toString()); });
    registerPage("PrintstrukPage", [](const Args& a) {
        return new PrintstrukPage(a.value("id_transaksi_kasir").toString());
    });
    registerPage("DiskonPage", [](const Args&) { return new DiskonPage; });
    registerPage("DiskonaddPage", [](const Args&) { return new DiskonaddPage; });
    registerPage("DiskoneditPage",
                 [](const Args& a) { return new DiskoneditPage(a.value("id_diskon").toString()); });
    registerPage("PajakPage", [](const Args&) { return new PajakPage; });
    registerPage("PajakaddPage", [](const Args&) { return new PajakaddPage; });
    registerPage("PajakeditPage",
                 [](const Args& a) { return new PajakeditPage(a.value("id_pajak").toString()); });
    registerPage("KeranjangPage", [](const Args&) { return new KeranjangPage; });
    registerPage("LaporankeuanganPage", [](const Args&) { return new LaporankeuanganPage; });
    // The report list pages differ only by Kind, and the period pages also take an id_toko entry.
    registerPage("LaporankeuangankasirdaftarPage", [](const Args&) {
        return new LaporankeuangandaftarPage(LaporankeuangandaftarPage::Kind::Kasir);
    });
    registerPage("LaporankeuanganppobdaftarPage", [](const Args&) {
        return new LaporankeuangandaftarPage(LaporankeuangandaftarPage::Kind::Ppob);
    });
    registerPage("LaporankeuangankasirPage", [](const Args& a) {
        return new LaporankeuanganperiodePage(LaporankeuanganperiodePage::Kind::Kasir,
                                              a.value("id_toko").toString());
    });
    registerPage("LaporankeuanganppobPage", [](const Args& a) {
        return new LaporankeuanganperiodePage(LaporankeuanganperiodePage::Kind::Ppob,
                                              a.value("id_toko").toString());
    });
    // TillKeys::instance() is called before new KasirPage, so whatever TillKeys sets up on first
    // access is in place when the page's constructor runs.
    registerPage("KasirPage", [](const Args& a) {
        TillKeys::instance();  // the till's keys are judged from its first shell on
        return new KasirPage(a.value("index").toString());
    });
    registerPage("KasirhomePage", [](const Args&) { return new KasirhomePage; });
    // The product detail page gets a Product assembled from named entries. Price and stock stay
    // text with no parsing here, and the struct is moved into the page.
    registerPage("KasirdetailPage", [](const Args& a) {
        KasirdetailPage::Product product;
        product.id = a.value("id").toString();
        product.barcode = a.value("barcode").toString();
        product.nama = a.value("nama").toString();
        product.harga_jual = a.value("harga_jual").toString();
        product.stok = a.value("stok").toString();
        // photo is assigned only when the key exists, so a product without one keeps the field's
        // default value instead of receiving a converted empty entry.
        if (a.contains("photo")) {
            product.photo = a.value("photo").toString();
        }
        product.id_toko = a.value("id_toko").toString();
        return new KasirdetailPage(std::move(product));
    });
    registerPage("HutangaddPage", [](const Args&) { return new HutangaddPage; });
    // Hutang and Kasbon each have list, add, edit, detail and due-date keys. Edit and detail read
    // the record's own id, except KasbondetailPage, which is keyed by id_pelanggan.
    registerPage("HutangeditPage",
                 [](const Args& a) { return new HutangeditPage(a.value("id_hutang").toString()); });
    registerPage("HutangjatuhtempoPage", [](const Args&) { return new HutangjatuhtempoPage; });
    registerPage("KasbonaddPage", [](const Args&) { return new KasbonaddPage; });
    registerPage("KasboneditPage",
                 [](const Args& a) { return new KasboneditPage(a.value("id_kasbon").toString()); });
    registerPage("KasbondetailPage", [](const Args& a) {
        return new KasbondetailPage(a.value("id_pelanggan").toString());
    });
    registerPage("KasbonjatuhtempoPage", [](const Args&) { return new KasbonjatuhtempoPage; });
    registerPage("DaftarhargaprepaidPage", [](const Args& a) {
        return new DaftarhargaprepaidPage(a.value("category").toString());
    });
    // The top-up page receives the chosen product's SKU, two selling prices, the product and the
    // category, all as text.
    registerPage("TopupppobPage", [](const Args& a) {
        return new TopupppobPage(a.value("buyer_sku_code").toString(),
                                 a.value("selling_price").toString(),
                                 a.value("selling_price_toko").toString(),
                                 a.value("product").toString(), a.value("category").toString());
    });
    registerPage("CektagihanppobPage", [](const Args& a) {
        return new CektagihanppobPage(a.value("buyer_sku_code").toString());
    });
    // Customers and suppliers follow one pattern: the edit and detail pages both read the same id
    // entry, while add and list take none.
    registerPage("PelangganPage", [](const Args&) { return new PelangganPage; });
    registerPage("PelangganaddPage", [](const Args&) { return new PelangganaddPage; });
    registerPage("PelangganeditPage", [](const Args& a) {
        return new PelangganeditPage(a.value("id_pelanggan").toString());
    });
    registerPage("PelanggandetailPage", [](const Args& a) {
        return new PelanggandetailPage(a.value("id_pelanggan").toString());
    });
    registerPage("SupplierPage", [](const Args&) { return new SupplierPage; });
    registerPage("SupplieraddPage", [](const Args&) { return new SupplieraddPage; });
    registerPage("SuppliereditPage", [](const Args& a) {
        return new SuppliereditPage(a.value("id_supplier").toString());
    });
    registerPage("SupplierdetailPage", [](const Args& a) {
        return new SupplierdetailPage(a.value("id_supplier").toString());
    });
    registerPage("HutangPage", [](const Args&) { return new HutangPage; });
    registerPage("HutangdetailPage", [](const Args& a) {
        return new HutangdetailPage(a.value("id_hutang").toString());
    });
    registerPage("KasbonPage", [](const Args&) { return new KasbonPage; });
}

}  // namespace Pages
