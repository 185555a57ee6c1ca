/*
 * Keeps a process-wide table from screen names to factories, and creates screens from it by name
 * or by route. registerAll fills the table once: placeholder screens first, then the real screens,
 * so a real screen registered under a placeholder's name replaces it. create tags each screen it
 * makes with its name, which nameOf reads back, falling back to the object name for widgets made
 * elsewhere.
 */
#include "pages/page_registry.h"

#include <QHash>
#include <QWidget>

#include "pages/placeholder_page.h"

namespace Pages {
namespace {

// A function-local static, so the table exists on first use whatever order the files are
// initialised in.
QHash<QString, Factory>& table() {
    static QHash<QString, Factory> t;
    return t;
}

// Screens whose areas are built later; each shows its own title and frame meanwhile.
void registerPlaceholders() {
    using Menu = Scaffold::Menu;
    struct Placeholder {
        const char* name;
        const char* title;
        Menu menu;
    };
    const Placeholder screens[] = {
        {"BarangPage", "Barang", Menu::DrawerAndPanel},
        {"KategoriPage", "Kategori", Menu::DrawerAndPanel},
        {"DiskonPage", "Diskon", Menu::DrawerAndPanel},
        {"PajakPage", "Pajak", Menu::DrawerAndPanel},
        {"PenambahanstokPage", "Penambahan Stok", Menu::DrawerAndPanel},
        {"KasirPage", "Kasir", Menu::DrawerAndPanel},
        {"KeranjangPage", "Keranjang", Menu::None},
        {"PelangganPage", "Pelanggan", Menu::DrawerAndPanel},
        {"PelangganaddPage", "Tambah Pelanggan", Menu::None},
        {"PapannomorPage", "Sorvina", Menu::None},
        {"PapannomorkasbonPage", "Sorvina", Menu::None},
        {"PapannomoredcPage", "Sorvina", Menu::None},
        {"QrisstatistransaksiPage", "QRIS STATIS", Menu::DrawerAndPanel},
        {"EdcbankPage", "EDC BANK", Menu::None},
        {"PrintstrukPage", "Print Struk", Menu::DrawerAndPanel},
        {"KasbonPage", "Kasbon", Menu::DrawerAndPanel},
        {"HutangPage", "Hutang", Menu::DrawerAndPanel},
        {"SupplierPage", "Supplier", Menu::DrawerAndPanel},
        {"KasbonjatuhtempoPage", "Kasbon Jatuh Tempo", Menu::DrawerAndPanel},
        {"HutangjatuhtempoPage", "Hutang Jatuh Tempo", Menu::DrawerAndPanel},
        {"TransaksikasirtokoPage", "Transaksi Kasir", Menu::DrawerAndPanel},
        {"TransaksikasirPage", "Transaksi Kasir", Menu::DrawerAndPanel},
        {"LaporankeuanganPage", "Laporan Keuangan", Menu::DrawerAndPanel},
        {"IsisaldoppobtransaksiPage", "Transaksi Topup PPOB", Menu::DrawerAndPanel},
        {"TransaksippobPage", "Transaksi PPOB", Menu::DrawerAndPanel},
        {"VerifikasipinppobPage", "VERIFIKASI PIN PPOB", Menu::None},
        {"RegistrasipinppobPage", "REGISTRASI PIN PPOB", Menu::None},
        {"LupapinppobPage", "PPOB", Menu::DrawerAndPanel},
        {"PpobhomePage", "Pulsa, Kuota & PPOB", Menu::DrawerAndPanel},
        {"MarginppobPage", "Margin PPOB", Menu::DrawerOnly},
        {"PapannomormarginppobPage", "Margin PPOB", Menu::None},
        {"DaftarhargaprepaidPage", "Daftar Harga", Menu::DrawerAndPanel},
        {"TopupppobPage", "Topup PPOB", Menu::None},
        {"CektagihanppobPage", "Cek Tagihan", Menu::None},
        {"strukppob", "Struk PPOB", Menu::DrawerAndPanel},
        {"PrintstrukppobPage", "Print Struk", Menu::DrawerAndPanel},
        {"PelanggandetailPage", "Pelanggan", Menu::None},
        {"PelangganeditPage", "Edit Pelanggan", Menu::DrawerOnly},
        {"SupplieraddPage", "Tambah Supplier", Menu::None},
        {"SuppliereditPage", "Edit Supplier", Menu::DrawerOnly},
        {"SupplierdetailPage", "Supplier", Menu::None},
        {"HutangaddPage", "Tambah Hutang", Menu::None},
        {"HutangeditPage", "Edit Hutang", Menu::DrawerOnly},
        {"HutangdetailPage", "Hutang", Menu::None},
        {"KasbonaddPage", "Tambah Kasbon", Menu::None},
        {"KasboneditPage", "Edit Kasbon", Menu::DrawerOnly},
        {"KasbondetailPage", "Kasbon", Menu::DrawerAndPanel},
    };
    for (const Placeholder& p : screens) {
        // Names are ASCII and read as Latin-1, while titles are read as UTF-8; each factory
        // captures its own copies, because the array ends with this function.
        const QString name = QString::fromLatin1(p.name);
        const QString title = QString::fromUtf8(p.title);
        const Menu menu = p.menu;
        registerPage(name, [name, title, menu](const Args& args) {
            return new PlaceholderPage(name, title, menu, args);
        });
    }
}

}  // namespace

void registerScreens();  // the real screens, in pages/screens.cpp

void registerPage(const QString& name, Factory factory) {
    // insert replaces any factory already under the name, so the last registration wins.
    table().insert(name, std::move(factory));
}

bool has(const QString& name) {
    return table().contains(name);
}

namespace {
const char* const kNameProperty = "screenName";
}

QWidget* create(const QString& name, const Args& args) {
    const auto it = table().constFind(name);
    // An unknown name yields nullptr.
    QWidget* screen = it == table().cend() ? nullptr : (*it)(args);
    if (screen) {
        // The property records the name the screen was created under, which may differ from its
        // object name, as it does for placeholders.
        screen->setProperty(kNameProperty, name);
    }
    return screen;
}

QString nameOf(const QWidget* screen) {
    if (!screen) {
        return {};
    }
    const QVariant name = screen->property(kNameProperty);
    // Screens not made by create have no such property and fall back to their object name.
    return name.isValid() ? name.toString() : screen->objectName();
}

// Maps a route path to a screen name; an unknown route gives an empty string.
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
    // An unknown route returns nullptr here, without looking up an empty name.
    return target.isEmpty() ? nullptr : create(target);
}

void registerAll() {
    // The static flag makes every later call do nothing, so the factories are registered only
    // once.
    static bool done = false;
    if (done) {
        return;
    }
    done = true;
    registerPlaceholders();
    registerScreens();
}

}  // namespace Pages
