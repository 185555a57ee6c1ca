#include "pages/page_registry.h"

#include <QHash>

#include "pages/placeholder_page.h"

namespace Pages {
namespace {

QHash<QString, Factory>& table() {
    static QHash<QString, Factory> t;
    return t;
}

// Screens whose areas are built later; each shows its own title meanwhile.
void registerPlaceholders() {
    const QList<QPair<QString, QString>> screens = {
        {"HomePage", "Sorvina"},
        {"AkunPage", "Edit Akun"},
        {"AkunkasirPage", "Akun Kasir"},
        {"CabangPage", "Cabang"},
        {"PanduanPage", "Panduan"},
        {"LupapasswordtokoPage", "Lupa Password Toko"},
        {"LupapasswordkasirPage", "Lupa Password Kasir"},
        {"VerifikasiemailaddPage", "Verifikasi Email"},
        {"PesanPage", "Pesan"},
        {"NotifikasiPage", "Notifikasi"},
        {"MenuPage", "Menu"},
        {"BarangPage", "Barang"},
        {"KategoriPage", "Kategori"},
        {"DiskonPage", "Diskon"},
        {"PajakPage", "Pajak"},
        {"PenambahanstokPage", "Penambahan Stok"},
        {"KasirPage", "Kasir"},
        {"PelangganPage", "Pelanggan"},
        {"KasbonPage", "Kasbon"},
        {"HutangPage", "Hutang"},
        {"SupplierPage", "Supplier"},
        {"KasbonjatuhtempoPage", "Kasbon Jatuh Tempo"},
        {"HutangjatuhtempoPage", "Hutang Jatuh Tempo"},
        {"TransaksikasirtokoPage", "Transaksi Kasir"},
        {"TransaksikasirPage", "Transaksi Kasir"},
        {"LaporankeuanganPage", "Laporan Keuangan"},
        {"IsisaldoppobtransaksiPage", "Transaksi Topup PPOB"},
        {"TransaksippobPage", "Transaksi PPOB"},
        {"VerifikasipinppobPage", "VERIFIKASI PIN PPOB"},
        {"RegistrasipinppobPage", "REGISTRASI PIN PPOB"},
    };
    for (const auto& [name, title] : screens) {
        registerPage(name, [name, title](const Args& args) {
            return new PlaceholderPage(name, title, args);
        });
    }
}

}  // namespace

void registerScreens();  // the real screens, in pages/screens.cpp

void registerPage(const QString& name, Factory factory) {
    table().insert(name, std::move(factory));
}

bool has(const QString& name) {
    return table().contains(name);
}

QWidget* create(const QString& name, const Args& args) {
    const auto it = table().constFind(name);
    return it == table().cend() ? nullptr : (*it)(args);
}

QString routeTarget(const QString& route) {
    static const QHash<QString, QString> routes = {
        {"/isisaldoppob", "IsisaldoppobtransaksiPage"},
        {"/pesan", "PesanPage"},
        {"/notifikasi", "NotifikasiPage"},
        {"/home", "HomePage"},
        {"/transaksippob", "TransaksippobPage"},
    };
    return routes.value(route);
}

QWidget* createRoute(const QString& route) {
    const QString target = routeTarget(route);
    return target.isEmpty() ? nullptr : create(target);
}

void registerAll() {
    static bool done = false;
    if (done) {
        return;
    }
    done = true;
    registerPlaceholders();
    registerScreens();
}

}  // namespace Pages
