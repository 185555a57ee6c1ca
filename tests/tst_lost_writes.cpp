// Every create the program posts, against a backend that stores the record and
// then closes the connection before any byte of its reply (where an HTTP client
// may repeat the request unasked), taking a repeat as a permissive server would:
// the record is stored once, and the screen ends on the fresh list holding it,
// or, when the list that would tell cannot be read, on a message saying that
// the record may have been saved and where to look; the form's "Simpan" then
// looks again before it posts. The lookups hold whatever order the server lists
// in (its newest records first or its oldest) and however many pages match,
// and whether it keeps a text as sent or trimmed. A sale on store credit whose
// reply was lost beside an equal sale keeps its entry, and where its sale
// cannot be told the cashier is shown the customer and the amount and records
// the entry once. The pads never call a sale whose outcome is unknown failed,
// and never call one that never reached the server unknown.

#include <QApplication>
#include <QJsonObject>
#include <QLineEdit>
#include <QNetworkAccessManager>
#include <QNetworkProxy>
#include <QPointer>
#include <QPushButton>
#include <QScopeGuard>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include "apiservice/http_client.h"
#include "apiservice/list_lookup.h"
#include "apiservice/repository.h"
#include "apiservice/session_store.h"
#include "app/my_app.h"
#include "fakes.h"
#include "key_pace.h"
#include "list_driver.h"
#include "models/format_rupiah.h"
#include "pages/akunkasir/akunkasiradd_page.h"
#include "pages/barang/barang_form_page.h"
#include "pages/diskon/diskonpajak_form.h"
#include "pages/hutang/hutangadd_page.h"
#include "pages/kasbon/kasbonadd_page.h"
#include "pages/kasir/cart_addition.h"
#include "pages/kasir/kasbon_entry_alert.h"
#include "pages/kasir/kasir_page.h"
#include "pages/kasir/kasirdetail_page.h"
#include "pages/kasir/kasirhome_page.h"
#include "pages/kasir/papannomor_page.h"
#include "pages/kategori/kategoriadd_page.h"
#include "pages/penambahanstok/penambahanstok_page.h"
#include "pages/ppob/pin_row.h"
#include "pages/ppob/registrasipinppob_page.h"
#include "pages/record_form_page.h"
#include "platform/file_picker.h"
#include "sale_test.h"
#include "test_support.h"
#include "widgets/alert_dialog.h"
#include "widgets/bottom_sheet.h"
#include "widgets/form.h"
#include "widgets/navigator.h"
#include "widgets/page_registry.h"
#include "widgets/paged_list.h"

using namespace TestSupport;
using localbackend::Fault;
using localbackend::LocalBackend;
using ListOrder = LocalBackend::ListOrder;
using Records = LocalBackend::Records;

namespace {

constexpr int kStore = LocalBackend::kHeadOfficeStoreId;
// Records holding what a create sends, made before it: more than one page.
constexpr int kMatching = 12;
constexpr int kPageSize = 10;

QString api(const QString& path) {
    return QStringLiteral("app/v1/") + path;
}

// Every create the program posts.
enum class Create {
    Kategori,
    Barang,
    BarangPhoto,
    Stok,
    Pelanggan,
    Supplier,
    Hutang,
    Kasbon,
    Diskon,
    Pajak,
    AkunKasir,
};

struct Road {
    QString form;    // the add screen (the stock list, whose dialog posts)
    QString list;    // where a save ends
    QString post;    // what it posts
    QString lookup;  // what tells whether its record is there
    QString what;    // the record, as the unknown outcome names it
    QString where;   // the list it names
};

Road roadOf(Create c) {
    switch (c) {
        case Create::Kategori:
            return {"KategoriaddPage",          "KategoriPage", api("kategori/store"),
                    api("kategori/listsearch"), "Kategori",     "Kategori"};
        case Create::Barang:
        case Create::BarangPhoto:
            return {"BarangaddPage",          "BarangPage", api("barang/store"),
                    api("barang/listsearch"), "Barang",     "Barang"};
        case Create::Stok:
            return {"PenambahanstokPage", "PenambahanstokPage", api("penambahanstok/store"),
                    api("barang/detail"), "Penambahan Stok",    "Barang"};
        case Create::Pelanggan:
            return {"PelangganaddPage",          "PelangganPage", api("pelanggan/store"),
                    api("pelanggan/listsearch"), "Pelanggan",     "Pelanggan"};
        case Create::Supplier:
            return {"SupplieraddPage",          "SupplierPage", api("supplier/store"),
                    api("supplier/listsearch"), "Supplier",     "Supplier"};
        case Create::Hutang:
            return {"HutangaddPage",          "HutangPage", api("hutang/store"),
                    api("hutang/listsearch"), "Hutang",     "Hutang"};
        case Create::Kasbon:
            return {"KasbonaddPage",      "KasbonPage", api("kasbon/store"),
                    api("kasbon/detail"), "Kasbon",     "Kasbon"};
        case Create::Diskon:
            return {"DiskonaddPage",          "DiskonPage", api("diskon/store"),
                    api("diskon/listsearch"), "Diskon",     "Diskon"};
        case Create::Pajak:
            return {"PajakaddPage",          "PajakPage", api("pajak/store"),
                    api("pajak/listsearch"), "Pajak",     "Pajak"};
        case Create::AkunKasir:
            return {"AkunkasiraddPage",          "AkunkasirPage", api("akunkasir/store"),
                    api("akunkasir/listsearch"), "Akun Kasir",    "Akun Kasir"};
    }
    return {};
}

const QString kSales = api("transaksikasir/list");
const QString kLines = api("keranjang/showdetail");
const QString kTunai = api("transaksikasir/tunaistore");
const QString kEdc = api("transaksikasir/edcstore");
const QString kQris = api("transaksikasir/qrisstore");
const QString kKasbon = api("kasbon/store");
const QString kEntries = api("kasbon/detail");
const QString kCartAdd = api("keranjang/store");
const QString kPin = api("toko/updatepinppob");
const QString kGagal = QStringLiteral("Transaksi Gagal, Periksa Koneksi Internet");
const QString kUnknownSale = QStringLiteral(
    "Status Transaksi Belum Diketahui, Periksa Daftar Transaksi Sebelum Membayar Lagi");
const QString kUnknownTitle = QStringLiteral("Status Penyimpanan Belum Diketahui");

// Where a request that never reaches the server goes.
enum class Dead { Refused, Unreachable };
// The roads such a request is tried on.
enum class Sent { Sale, Create, Entry };

}  // namespace

Q_DECLARE_METATYPE(Create)
Q_DECLARE_METATYPE(ListOrder)
Q_DECLARE_METATYPE(Dead)
Q_DECLARE_METATYPE(Sent)

class TestLostWrites : public SaleTest {
    Q_OBJECT
    FakePicker picker;
    QTemporaryDir files;
    int m_round = 0;
    QString m_name;      // the record's own name this round
    QString m_stokId;    // the product whose stock is added to
    SaleTest::Customer m_customer;  // the store-credit customer of the pads
    SaleTest::Customer m_owing;     // this round's customer of a hand-made entry
    ListOrder m_order = ListOrder::AsServed;

    // Each test's sales are of a product of its own at a price of its own, so
    // a sale is never taken for another test's.
    void fillCart() {
        const QString nama = QStringLiteral("Jualan %1").arg(m_round);
        QJsonValue product;
        for (const QJsonObject& p : backend->products(kStore)) {
            if (p.value("nama").toString() == nama) {
                product = p.value("id");
            }
        }
        if (product.isNull()) {
            backend->addRecords(
                Records::Products,
                {{"id_toko", kStore},
                 {"id_kategori", backend->categories(kStore).first().value("id")},
                 {"nama", nama},
                 {"photo", QJsonValue::Null},
                 {"barcode", QStringLiteral("7770%1").arg(m_round, 5, 10, QChar('0'))},
                 {"harga_dasar", 10000},
                 {"harga_jual", 20000 + 7 * m_round},
                 {"stok", 50},
                 {"letak_rak", ""},
                 {"berat", QJsonValue::Null},
                 {"satuan", ""}},
                1);
            product = backend->products(kStore).last().value("id");
        }
        fillOwnerCart(1, product);
    }
    std::function<void()> payCredit(const std::function<void()>& arm) {
        return pay(Pad::Credit, arm, m_customer);
    }

    void setOrder(ListOrder order) {
        m_order = order;
        backend->setListOrder(order);
    }

    // The product the stock list shows first, in the order the backend lists.
    QJsonObject firstListedProduct() const {
        const QList<QJsonObject> products = backend->products(kStore);
        return m_order == ListOrder::NewestFirst ? products.last() : products.first();
    }

    // How many records of the kind the backend holds (the units in stock).
    qint64 stored(Create c) const {
        switch (c) {
            case Create::Kategori:
                return backend->categories(kStore).size();
            case Create::Barang:
            case Create::BarangPhoto:
                return backend->products(kStore).size();
            case Create::Stok:
                for (const QJsonObject& p : backend->products(kStore)) {
                    if (p.value("id").toVariant().toString() == m_stokId) {
                        return p.value("stok").toInteger();
                    }
                }
                return -1;
            case Create::Pelanggan:
                return backend->customers(kStore).size();
            case Create::Supplier:
                return backend->suppliers(kStore).size();
            case Create::Hutang:
                return backend->payables(kStore).size();
            case Create::Kasbon:
                return backend->storeCredit(kStore).size();
            case Create::Diskon:
                return backend->adjustments("diskon", kStore).size();
            case Create::Pajak:
                return backend->adjustments("pajak", kStore).size();
            case Create::AkunKasir:
                return backend->cashiers(kStore).size();
        }
        return -1;
    }
    // What one save adds to stored().
    static qint64 added(Create c) { return c == Create::Stok ? 3 : 1; }

    QString barcode() const { return QStringLiteral("8997771%1").arg(m_round, 5, 10, QChar('0')); }

    // Records the search of the create finds, made before it: `kMatching`
    // holding what the form sends (for a product, whose barcode is its own,
    // holding its barcode within theirs). Yields how many pages the search
    // reads before the post.
    int seedMatching(Create c) {
        const QJsonObject base{{"id_toko", kStore}};
        const auto with = [&](QJsonObject fields) {
            for (auto it = base.begin(); it != base.end(); ++it) {
                fields.insert(it.key(), it.value());
            }
            return fields;
        };
        switch (c) {
            case Create::Kategori:
                backend->addRecords(Records::Categories, with({{"nama", m_name}}), kMatching);
                break;
            case Create::Barang:
            case Create::BarangPhoto:
                for (int i = 1; i <= kMatching; ++i) {
                    backend->addRecords(
                        Records::Products,
                        with({{"id_kategori", backend->categories(kStore).first().value("id")},
                              {"nama", m_name},
                              {"photo", QJsonValue::Null},
                              {"barcode", barcode() + QString::number(i)},
                              {"harga_dasar", 9000},
                              {"harga_jual", 12000},
                              {"stok", 12},
                              {"letak_rak", ""},
                              {"berat", QJsonValue::Null},
                              {"satuan", ""}}),
                        1);
                }
                break;
            case Create::Stok:
                return 1;  // the product's own record
            case Create::Pelanggan:
            case Create::Supplier: {
                QJsonObject row = with({{"nama", m_name},
                                        {"alamat", "Jl. Mawar 3"},
                                        {"phone", QStringLiteral("0812555%1").arg(m_round)}});
                if (c == Create::Supplier) {
                    row.insert("keterangan", "Kiriman Senin");
                }
                backend->addRecords(c == Create::Supplier ? Records::Suppliers : Records::Customers,
                                    row, kMatching);
                break;
            }
            case Create::Hutang:
                backend->addRecords(Records::Payables,
                                    with({{"nominal", 125000},
                                          {"pemberi_pinjaman", m_name},
                                          {"alamat", "Jl. Melati 9"},
                                          {"phone", "0813444"},
                                          {"keterangan", "Nota 17"},
                                          {"tanggal_jatuhtempo", "2022-05-20 00:00:00"},
                                          {"status", 1}}),
                                    kMatching);
                break;
            case Create::Kasbon:
                backend->addRecords(Records::StoreCredit,
                                    with({{"id_pelanggan", m_owing.id},
                                          {"id_transaksi_kasir", 0},
                                          {"nominal", 45000},
                                          {"keterangan", m_name},
                                          {"tanggal_jatuhtempo", "2022-05-20 00:00:00"},
                                          {"status", 1}}),
                                    kMatching);
                break;
            case Create::Diskon:
            case Create::Pajak: {
                const QString word = c == Create::Diskon ? "diskon" : "pajak";
                backend->addRecords(
                    c == Create::Diskon ? Records::Discounts : Records::Taxes,
                    with({{"nama", m_name}, {word, 5}, {"jenis_" + word, "persen"}}), kMatching);
                break;
            }
            case Create::AkunKasir:
                backend->addRecords(
                    Records::Cashiers,
                    with({{"nama", m_name},
                          {"phone", "0815222"},
                          {"email", QStringLiteral("lama%1@sorvina.local").arg(m_round)},
                          {"alamat", "Jl. Kenanga 1"}}),
                    kMatching);
                break;
        }
        return (kMatching + kPageSize - 1) / kPageSize;
    }

    // A text of the record's row in its list.
    QString mark(Create c) const {
        switch (c) {
            case Create::Stok:
                for (const QJsonObject& p : backend->products(kStore)) {
                    if (p.value("id").toVariant().toString() == m_stokId) {
                        return p.value("nama").toString();
                    }
                }
                return QString();
            case Create::Kasbon:
                return m_owing.nama;
            default:
                return m_name;
        }
    }

    // Whether the list on top shows a row holding `text`; if not yet, it is
    // scrolled to its end (the record may stand on a later page), so a next
    // call sees the next page.
    bool listHolds(const QString& text) const {
        QWidget* top = nav->topScreen();
        auto* list = top ? top->findChild<PagedListView*>() : nullptr;
        if (!list) {
            return false;
        }
        for (int row = 0; row < list->model()->rowCount(); ++row) {
            if (list->model()->index(row, 0).data().toString().contains(text)) {
                return true;
            }
        }
        ListDriver::scrollBarToEnd(list);
        return false;
    }

    QString pngFile() {
        QImage image(60, 40, QImage::Format_RGB32);
        image.fill(QColor(0x26, 0x8b, 0xd2));
        const QString path = files.filePath(QStringLiteral("foto.png"));
        image.save(path, "PNG");
        return path;
    }

    // Opens the create's form (for stock, the first product's dialog) and fills
    // it; yields the button that saves.
    QPushButton* openFilled(Create c) {
        const Road road = roadOf(c);
        if (c == Create::Stok) {
            auto* page = qobject_cast<PenambahanstokPage*>(nav->topScreen());
            if (!page) {
                page = qobject_cast<PenambahanstokPage*>(Pages::create(road.form));
                nav->pushAndRemoveAll(page);
            }
            [&] { QTRY_VERIFY(page->list()->model()->rowCount() > 0); }();
            m_stokId = firstListedProduct().value("id").toVariant().toString();
            QListView* view = page->list()->listView();
            const QRect r = view->visualRect(view->model()->index(0, 0));
            ListDriver::click(view->viewport(), r.center());
            [&] { QTRY_VERIFY(page->dialog() && page->dialog()->isOpen()); }();
            type(page->jumlahField(), "3");
            return page->dialog()->button("Simpan");
        }
        QWidget* screen = Pages::create(road.form);
        nav->pushAndRemoveAll(Pages::create(road.list));
        nav->push(screen);
        switch (c) {
            case Create::Kategori: {
                auto* form = qobject_cast<KategoriaddPage*>(screen);
                type(form->nama(), m_name);
                return form->simpan();
            }
            case Create::Barang:
            case Create::BarangPhoto: {
                auto* form = qobject_cast<BarangFormPage*>(screen);
                [&] { QTRY_VERIFY(!form->kategori()->value().isEmpty()); }();
                type(form->nama(), m_name);
                type(form->stok(), "12");
                type(form->barcode(), barcode());
                type(form->hargaDasar(), "9000");
                type(form->hargaJual(), "12000");
                if (c == Create::BarangPhoto) {
                    picker.next = pngFile();
                    QTest::mouseClick(form->cameraButton(), Qt::LeftButton);
                    click(form->sheet(), "Gallery");
                    [&] { QTRY_VERIFY(form->photo()); }();
                    [&] { QTRY_COMPARE(nav->top(), screen); }();
                }
                return form->simpan();
            }
            case Create::Pelanggan:
            case Create::Supplier: {
                auto* form = qobject_cast<RecordFormPage*>(screen);
                const QList<TextField*> fields = form->fields();
                type(fields[0], m_name);
                type(fields[1], "Jl. Mawar 3");
                type(fields[2], QStringLiteral("0812555%1").arg(m_round));
                if (fields.size() > 3) {
                    type(fields[3], "Kiriman Senin");
                }
                return form->simpan();
            }
            case Create::Hutang: {
                auto* form = qobject_cast<HutangaddPage*>(screen);
                type(form->nominal(), "125000");
                type(form->pemberiPinjaman(), m_name);
                type(form->alamat(), "Jl. Melati 9");
                type(form->phone(), "0813444");
                type(form->keterangan(), "Nota 17");
                return form->simpan();
            }
            case Create::Kasbon: {
                auto* form = qobject_cast<KasbonaddPage*>(screen);
                [&] { QTRY_VERIFY(form->loaded()); }();
                type(form->nominal(), "45000");
                form->pelanggan()->setValue(QString::number(m_owing.id));
                type(form->keterangan(), m_name);
                return form->simpan();
            }
            case Create::Diskon:
            case Create::Pajak: {
                auto* form = qobject_cast<DiskonPajakForm*>(screen);
                type(form->nama(), m_name);
                type(form->amount(), "5");
                return form->simpan();
            }
            case Create::AkunKasir: {
                auto* form = qobject_cast<AkunkasiraddPage*>(screen);
                type(form->nama(), m_name);
                type(form->phone(), "0815222");
                type(form->email(), QStringLiteral("hilang%1@sorvina.local").arg(m_round));
                type(form->alamat(), "Jl. Kenanga 1");
                type(form->password(), "rahasia123");
                type(form->konfirmasi(), "rahasia123");
                return form->simpan();
            }
            case Create::Stok:
                break;
        }
        return nullptr;
    }

    // From now on requests go through a proxy that refuses them, or that
    // cannot be found: they end as a request to such a server does (the
    // connection refused, the host not found), none of them written. Those
    // already on their way keep their connections.
    void divert(Dead dead) {
        QNetworkProxy proxy(QNetworkProxy::HttpProxy, "sorvina-tak-terjangkau.invalid", 3128);
        if (dead == Dead::Refused) {
            QTcpServer closed;  // a port nothing listens on any more
            QVERIFY(closed.listen(QHostAddress::LocalHost));
            proxy = QNetworkProxy(QNetworkProxy::HttpProxy, "127.0.0.1", closed.serverPort());
        }
        Http::manager().setProxy(proxy);
    }
    static void undivert() { Http::manager().setProxy(QNetworkProxy()); }

    // A product of the owner's grid with room in stock, as the grid hands it
    // to its detail.
    KasirdetailPage* openDetail(const QJsonObject& p) {
        const Pages::Args args{{"id", p.value("id").toVariant().toString()},
                               {"barcode", p.value("barcode").toString()},
                               {"nama", p.value("nama").toString()},
                               {"harga_jual", p.value("harga_jual").toVariant().toString()},
                               {"stok", p.value("stok").toVariant().toString()},
                               {"id_toko", QString::number(kStore)}};
        nav->pushAndRemoveAll(Pages::create("KasirPage", {{"index", "0"}}));
        auto* page = qobject_cast<KasirdetailPage*>(Pages::create("KasirdetailPage", args));
        nav->push(page);
        return page;
    }
    // The quantity of product `id` in the owner's cart.
    qint64 inCart(const QJsonValue& id) const {
        for (const QJsonObject& line : backend->cartLines(kStore)) {
            if (line.value("id_kasir").toInt() == 0 && line.value("id_barang") == id) {
                return line.value("qty").toInteger();
            }
        }
        return 0;
    }

private slots:
    void initTestCase() {
        setUpBackend();
        QVERIFY(files.isValid());
        clearSession();
        signIn(Role::Owner);
        wait(SessionStore::instance().setValue(Keys::trxToken, backend->trxToken()));
        openApp();
        FilePicker::setInstance(&picker);
        backend->setPageSize(kPageSize);
        const QJsonObject customer = backend->customers(kStore).value(0);
        m_customer = {customer.value("id").toInteger(), customer.value("nama").toString()};
        QVERIFY(!m_customer.nama.isEmpty());
    }
    void init() {
        ++m_round;
        m_name = QStringLiteral("Hilang %1").arg(m_round);
        m_order = ListOrder::AsServed;
        resetBackend();
    }
    void cleanup() {
        backend->releaseHeld();
        closeScreens();
        QTRY_VERIFY(repliesTaken());
    }
    void cleanupTestCase() {
        FilePicker::setInstance(nullptr);
        closeApp();
        clearSession();
    }

    // Every create in both orders a server may list in, with more than a page
    // of records holding what it sends made before it. `unread`: the list that
    // tells cannot be read once the answer is lost, so the form says what to
    // look at, and its next press looks again first.
    void lostCreate_data() {
        QTest::addColumn<Create>("create");
        QTest::addColumn<ListOrder>("order");
        QTest::addColumn<bool>("unread");
        const QList<QPair<const char*, Create>> creates = {
            {"category", Create::Kategori},
            {"product", Create::Barang},
            {"product, photo", Create::BarangPhoto},
            {"stock addition", Create::Stok},
            {"customer", Create::Pelanggan},
            {"supplier", Create::Supplier},
            {"payable", Create::Hutang},
            {"store credit", Create::Kasbon},
            {"discount", Create::Diskon},
            {"tax", Create::Pajak},
            {"cashier account", Create::AkunKasir},
        };
        const QList<QPair<const char*, ListOrder>> orders = {
            {"newest first", ListOrder::NewestFirst}, {"oldest first", ListOrder::OldestFirst}};
        for (const auto& [name, create] : creates) {
            for (const auto& [orderName, order] : orders) {
                QTest::addRow("%s, %s", name, orderName) << create << order << false;
                QTest::addRow("%s, %s, list unread", name, orderName) << create << order << true;
            }
        }
    }
    void lostCreate() {
        QFETCH(Create, create);
        QFETCH(ListOrder, order);
        QFETCH(bool, unread);
        const Road road = roadOf(create);
        setOrder(order);
        if (create == Create::Kasbon) {
            backend->addRecords(Records::Customers,
                                {{"id_toko", kStore},
                                 {"nama", QStringLiteral("Pelanggan %1").arg(m_name)},
                                 {"alamat", "Jl. Dahlia 2"},
                                 {"phone", "0817000"}},
                                1);
            const QJsonObject owing = backend->customers(kStore).last();
            m_owing = {owing.value("id").toInteger(), owing.value("nama").toString()};
        }
        const int pagesBefore = seedMatching(create);
        QPointer<QPushButton> simpan = openFilled(create);
        QVERIFY(simpan);
        const qint64 before = stored(create);
        backend->failNext(road.post, Fault::dropAfterRoute(Fault::Repeat::Accepted));
        if (unread) {
            // Read before the post, every page of it; unread after it.
            backend->failNext(road.lookup, Fault::status(200), pagesBefore);
            backend->failNext(road.lookup, Fault::status(500));
        }
        QTest::mouseClick(simpan, Qt::LeftButton);

        if (unread) {
            QTRY_VERIFY(topAlert());
            QCOMPARE(topAlert()->title(), kUnknownTitle);
            QCOMPARE(topAlert()->text(),
                     QStringLiteral("%1 Mungkin Sudah Tersimpan, Periksa Daftar %2 Sebelum "
                                    "Menyimpan Lagi")
                         .arg(road.what, road.where));
            if (create == Create::Hutang && order == ListOrder::OldestFirst) {
                screenshotAlert("lost_create_unknown");
            }
            QTRY_VERIFY(repliesTaken());
            QCOMPARE(stored(create), before + added(create));
            QVERIFY(!snackbarTexts().contains(QStringLiteral("Gagal Menyimpan Data")));
            QTest::mouseClick(topAlert()->button("OK"), Qt::LeftButton);
            QTRY_VERIFY(!topAlert());
            // Pressed again, it looks first and finds the record made.
            if (create == Create::Stok) {
                simpan = openFilled(create);
            }
            QVERIFY(simpan && simpan->isEnabled());
            QTest::mouseClick(simpan, Qt::LeftButton);
        }
        QTRY_COMPARE(Pages::nameOf(nav->topScreen()), road.list);
        QTRY_VERIFY(listHolds(mark(create)));
        QTRY_COMPARE(lastSnackbarText(), QStringLiteral("Berhasil Menyimpan Data"));
        if (create == Create::Pelanggan && !unread && order == ListOrder::OldestFirst) {
            QTRY_VERIFY(repliesTaken());
            screenshot(app.get(), "lost_create_list");
        }
        // Nothing is left to post it again: the form went with its list.
        QVERIFY(create == Create::Stok || !simpan);
        QVERIFY(create == Create::Stok || !nav->lastNamed(road.form));
        QTRY_VERIFY(repliesTaken());
        QCOMPARE(stored(create), before + added(create));
        QCOMPARE(backend->requestsTo(road.post).size(), 1);
    }

    // A create whose search holds more pages than are read to settle it: a
    // lost answer cannot be told from the records made before, so it is said
    // to be unknown and where to look, never "Gagal".
    void searchTooLongIsUnknown() {
        backend->setPageSize(1);
        const auto restore = qScopeGuard([this] { backend->setPageSize(kPageSize); });
        backend->addRecords(Records::Categories, {{"id_toko", kStore}, {"nama", m_name}},
                            ListLookup::kSearchPages + 1);
        const Road road = roadOf(Create::Kategori);
        QPointer<QPushButton> simpan = openFilled(Create::Kategori);
        const qint64 before = stored(Create::Kategori);
        backend->failNext(road.post, Fault::dropAfterRoute(Fault::Repeat::Accepted));
        QTest::mouseClick(simpan, Qt::LeftButton);
        QTRY_VERIFY(topAlert());
        QCOMPARE(topAlert()->title(), kUnknownTitle);
        QCOMPARE(topAlert()->text(), QStringLiteral("Kategori Mungkin Sudah Tersimpan, Periksa "
                                                    "Daftar Kategori Sebelum Menyimpan Lagi"));
        QTRY_VERIFY(repliesTaken());
        QVERIFY(!snackbarTexts().contains(QStringLiteral("Gagal Menyimpan Data")));
        QCOMPARE(stored(Create::Kategori), before + 1);
        QCOMPARE(backend->requestsTo(road.post).size(), 1);
    }

    // A create whose connection is cut before the backend took it: looked for,
    // not found, so it is a failure, and "Simpan" posts it.
    void cutBeforeCreateRepeats() {
        const Road road = roadOf(Create::Pelanggan);
        QPointer<QPushButton> simpan = openFilled(Create::Pelanggan);
        const qint64 before = stored(Create::Pelanggan);
        backend->failNext(road.post, Fault::drop());
        QTest::mouseClick(simpan, Qt::LeftButton);
        QTRY_COMPARE(lastSnackbarText(), QStringLiteral("Gagal Menyimpan Data"));
        QTRY_VERIFY(repliesTaken());
        QCOMPARE(backend->requestsTo(road.lookup).size(), 2);
        QCOMPARE(stored(Create::Pelanggan), before);
        QVERIFY(simpan && simpan->isEnabled());
        QTest::mouseClick(simpan, Qt::LeftButton);
        QTRY_COMPARE(Pages::nameOf(nav->topScreen()), road.list);
        QTRY_VERIFY(repliesTaken());
        QCOMPARE(stored(Create::Pelanggan), before + 1);
        QCOMPARE(backend->requestsTo(road.post).size(), 2);
    }

    // A name typed with blanks the server does not keep (at its end, doubled
    // inside), against a server that stores texts trimmed: the record made is
    // recognised, and nothing is posted twice.
    void trimmedByServer_data() {
        QTest::addColumn<Create>("create");
        QTest::addColumn<QString>("typed");
        QTest::newRow("customer, a blank at its end") << Create::Pelanggan << "Uji Hilang %1 ";
        QTest::newRow("supplier, a blank at its end") << Create::Supplier << "Uji Hilang %1 ";
        QTest::newRow("customer, blanks doubled inside") << Create::Pelanggan << "Uji  Hilang %1";
    }
    void trimmedByServer() {
        QFETCH(Create, create);
        QFETCH(QString, typed);
        backend->setTrimsTexts(true);
        m_name = typed.arg(m_round);
        const Road road = roadOf(create);
        QPointer<QPushButton> simpan = openFilled(create);
        const qint64 before = stored(create);
        backend->failNext(road.post, Fault::dropAfterRoute(Fault::Repeat::Accepted));
        QTest::mouseClick(simpan, Qt::LeftButton);
        QTRY_COMPARE(Pages::nameOf(nav->topScreen()), road.list);
        QTRY_COMPARE(lastSnackbarText(), QStringLiteral("Berhasil Menyimpan Data"));
        QTRY_VERIFY(listHolds(m_name.simplified()));
        QTRY_VERIFY(repliesTaken());
        QVERIFY(!snackbarTexts().contains(QStringLiteral("Gagal Menyimpan Data")));
        QCOMPARE(stored(create), before + 1);
        QCOMPARE(backend->requestsTo(road.post).size(), 1);
        // The server kept the name its own way.
        const QList<QJsonObject> kept =
            create == Create::Supplier ? backend->suppliers(kStore) : backend->customers(kStore);
        QCOMPARE(kept.last().value("nama").toString(), m_name.simplified());
    }

    // A stock addition whose answer was lost while a sale at another till took
    // one of the product: the stock moved by neither the amount added nor
    // nothing, so it cannot tell, and says so (never "Berhasil", never "Gagal").
    void stockBesideSale_data() {
        QTest::addColumn<bool>("made");
        QTest::newRow("the addition made") << true;
        QTest::newRow("the addition not made") << false;
    }
    void stockBesideSale() {
        QFETCH(bool, made);
        const Road road = roadOf(Create::Stok);
        QPointer<QPushButton> simpan = openFilled(Create::Stok);
        const qint64 before = stored(Create::Stok);
        backend->failNext(road.post,
                          made ? Fault::dropAfterRoute(Fault::Repeat::Accepted) : Fault::drop());
        // The stock read before the post; the one after it waits for the sale.
        backend->failNext(road.lookup, Fault::status(200));
        backend->failNext(road.lookup, Fault::held());
        QTest::mouseClick(simpan, Qt::LeftButton);
        QTRY_COMPARE(backend->requestsTo(road.lookup).size(), 2);
        // Another till sells one of it meanwhile.
        Repository repository;
        QVERIFY(wait(repository.addKeranjang(m_stokId.toLongLong(), 1)).ok());
        const auto [lines, total] = cartOf(0);
        QVERIFY(
            wait(repository.addTransaksikasirtunai(lines, total, 0, 0, total, total, 0, 1)).ok());
        backend->releaseHeld();
        QTRY_VERIFY(topAlert());
        QCOMPARE(topAlert()->title(), kUnknownTitle);
        QCOMPARE(topAlert()->text(),
                 QStringLiteral("Penambahan Stok Mungkin Sudah Tersimpan, "
                                "Periksa Daftar Barang Sebelum Menyimpan Lagi"));
        QTRY_VERIFY(repliesTaken());
        QCOMPARE(stored(Create::Stok), before + (made ? 3 : 0) - 1);
        QVERIFY(!snackbarTexts().contains(QStringLiteral("Berhasil Menyimpan Data")));
        QVERIFY(!snackbarTexts().contains(QStringLiteral("Gagal Menyimpan Data")));
        QCOMPARE(backend->requestsTo(road.post).size(), 1);
    }

    // An update, a delete or the PPOB PIN may be repeated, but a lost answer
    // is not a failure: it says the outcome is not known.
    void lostUpdateIsNotFailed_data() {
        QTest::addColumn<QString>("what");
        QTest::newRow("update") << "update";
        QTest::newRow("delete") << "delete";
        QTest::newRow("PPOB PIN") << "pin";
    }
    void lostUpdateIsNotFailed() {
        QFETCH(QString, what);
        const QString id = QString::number(backend->categories(kStore).last().value("id").toInt());
        if (what == "delete") {
            backend->failNext(api("kategori/destroy"),
                              Fault::dropAfterRoute(Fault::Repeat::Accepted));
            auto* list = Pages::create("KategoriPage");
            nav->pushAndRemoveAll(list);
            auto* view = list->findChild<PagedListView*>();
            QTRY_VERIFY(view->model()->rowCount() > 0);
            QVERIFY(ListDriver::clickAction(view, 0, "Hapus"));
            QTRY_VERIFY(topAlert());
            QTest::mouseClick(topAlert()->button("Hapus"), Qt::LeftButton);
            QTRY_COMPARE(lastSnackbarText(),
                         QStringLiteral("Data Belum Pasti Terhapus, Periksa Koneksi Internet"));
        } else if (what == "update") {
            backend->failNext(api("kategori/update"),
                              Fault::dropAfterRoute(Fault::Repeat::Accepted));
            auto* form = Pages::create("KategorieditPage", {{"id_kategori", id}});
            nav->pushAndRemoveAll(form);
            auto* nama = form->findChild<TextField*>();
            QTRY_VERIFY(!nama->text().isEmpty());
            type(nama, m_name);
            QTest::mouseClick(labelled(form, "Simpan"), Qt::LeftButton);
            QTRY_COMPARE(lastSnackbarText(),
                         QStringLiteral("Data Belum Pasti Tersimpan, Periksa Koneksi Internet"));
        } else {
            backend->setPpobPin(kStore, QString());
            backend->failNext(kPin, Fault::dropAfterRoute(Fault::Repeat::Accepted));
            auto* page =
                qobject_cast<RegistrasipinppobPage*>(Pages::create("RegistrasipinppobPage"));
            nav->pushAndRemoveAll(page);
            for (int i = 0; i < 6; ++i) {
                QLineEdit* box = page->pinRow()->box(i)->edit();
                box->setFocus();
                QTest::keyClicks(box, QString::number(i + 4));
            }
            QTest::mouseClick(page->buatButton(), Qt::LeftButton);
            QTRY_COMPARE(lastSnackbarText(),
                         QStringLiteral("Data Belum Pasti Tersimpan, Periksa Koneksi Internet"));
            QTRY_VERIFY(repliesTaken());
            QCOMPARE(backend->ppobPin(kStore), QStringLiteral("456789"));
            // The digits stay for another press; the screen stays.
            QCOMPARE(page->pinRow()->pin(), QStringLiteral("456789"));
            QCOMPARE(nav->topScreen(), page);
            QCOMPARE(backend->requestsTo(kPin).size(), 1);
            backend->setPpobPin(kStore, QString());
        }
        QTRY_VERIFY(repliesTaken());
        for (const QString& text : snackbarTexts()) {
            QVERIFY2(!text.startsWith("Gagal"), qPrintable(text));
        }
    }

    // A product bought ("Beli") or scanned whose addition to the cart lost its
    // answer: the cart tells it was added, and it is added once. `unread`: the
    // cart cannot be read after the loss, so it says so, and the next "Beli"
    // looks at the cart before it adds anything.
    void lostCartAddition_data() {
        QTest::addColumn<bool>("scan");
        QTest::addColumn<bool>("unread");
        QTest::newRow("Beli") << false << false;
        QTest::newRow("Beli, cart unread") << false << true;
        QTest::newRow("a scan") << true << false;
    }
    void lostCartAddition() {
        QFETCH(bool, scan);
        QFETCH(bool, unread);
        // A product not in the cart yet, with room in stock, whose code no
        // other product holds.
        QJsonObject product;
        const QList<QJsonObject> products = backend->products(kStore);
        for (const QJsonObject& p : products) {
            const QString code = p.value("barcode").toString();
            const auto holding = std::count_if(products.cbegin(), products.cend(), [&](auto& o) {
                return o.value("barcode").toString().contains(code) ||
                       o.value("nama").toString().contains(code);
            });
            if (p.value("stok").toInteger() > 5 && inCart(p.value("id")) == 0 && !code.isEmpty() &&
                holding == 1) {
                product = p;
                break;
            }
        }
        QVERIFY(!product.isEmpty());
        backend->failNext(kCartAdd, Fault::dropAfterRoute(Fault::Repeat::Accepted));
        if (scan) {
            auto* shell = qobject_cast<KasirPage*>(Pages::create("KasirPage", {{"index", "0"}}));
            nav->pushAndRemoveAll(shell);
            auto* home = qobject_cast<KasirhomePage*>(shell->currentScreen());
            QVERIFY(home);
            app->activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(app.get()));
            QTRY_COMPARE(QApplication::focusWidget(),
                         static_cast<QWidget*>(home->list()->searchField()));
            KeyPace::scan(app->windowHandle(), product.value("barcode").toString());
            QTRY_COMPARE(lastSnackbarText(), product.value("nama").toString() +
                                                 QStringLiteral(" Berhasil Ditambahkan Keranjang"));
        } else {
            KasirdetailPage* page = openDetail(product);
            QTest::mouseClick(page->plusButton(), Qt::LeftButton);
            if (unread) {
                // Read before the addition, unread after it.
                backend->failNext(kLines, Fault::status(200));
                backend->failNext(kLines, Fault::status(500));
            }
            QTest::mouseClick(page->beliButton(), Qt::LeftButton);
            if (unread) {
                QTRY_COMPARE(lastSnackbarText(), CartAddition::kUnknownText);
                QTRY_VERIFY(repliesTaken());
                QCOMPARE(nav->topScreen(), page);
                QCOMPARE(inCart(product.value("id")), 2);
                QTRY_VERIFY(page->beliButton()->isEnabled());
                QTest::mouseClick(page->beliButton(), Qt::LeftButton);
            }
            QTRY_COMPARE(lastSnackbarText(), QStringLiteral("Berhasil Ditambahkan Keranjang"));
            QTRY_COMPARE(Pages::nameOf(nav->topScreen()), QStringLiteral("KasirPage"));
        }
        QTRY_VERIFY(repliesTaken());
        QVERIFY(!snackbarTexts().contains(QStringLiteral("Gagal Ditambahkan Keranjang")));
        QCOMPARE(inCart(product.value("id")), scan ? 1 : 2);
        QCOMPARE(backend->requestsTo(kCartAdd).size(), 1);
        // The cart is left as the next test expects it: empty.
        Repository repository;
        for (const QJsonObject& line : backend->cartLines(kStore)) {
            if (line.value("id_kasir").toInt() == 0) {
                for (qint64 n = line.value("qty").toInteger(); n > 0; --n) {
                    QVERIFY(wait(repository.kurangiQty(line.value("id").toInteger())).ok());
                }
            }
        }
    }

    // A sale on store credit whose answer was lost. `equalAbove`: the sales
    // list already holds an equal credit sale of this account (same total,
    // payment and change): the sale posted is the one not listed before the
    // post, in whichever order the list comes, and its entry is stored with
    // it. `listUnread`: the sales list cannot be read before or after, so the
    // sale cannot be named: the alert over the sales list names the customer
    // and the amount and records the entry once.
    void lostCreditSale_data() {
        QTest::addColumn<bool>("equalAbove");
        QTest::addColumn<ListOrder>("order");
        QTest::newRow("an equal sale listed, newest first") << true << ListOrder::NewestFirst;
        QTest::newRow("an equal sale listed, oldest first") << true << ListOrder::OldestFirst;
        QTest::newRow("sales list unread") << false << ListOrder::AsServed;
    }
    void lostCreditSale() {
        QFETCH(bool, equalAbove);
        QFETCH(ListOrder, order);
        setOrder(order);
        const int entries = backend->storeCredit(kStore).size();
        const int sales = backend->sales(kStore).size();
        fillCart();
        if (equalAbove) {
            payCredit({});
            endsOnNewestReceipt();
            QTRY_VERIFY(repliesTaken());
            QCOMPARE(backend->storeCredit(kStore).size(), entries + 1);
            fillCart();
        }
        const int postsBefore = backend->requestsTo(kTunai).size();
        const int entryPostsBefore = backend->requestsTo(kKasbon).size();
        const qint64 total = cartOf(0).second;
        payCredit([this, equalAbove] {
            backend->failNext(kTunai, Fault::dropAfterRoute(Fault::Repeat::Accepted));
            if (!equalAbove) {
                backend->failNext(kSales, Fault::status(500), 2);
            }
        });
        const int made = equalAbove ? 2 : 1;
        if (equalAbove) {
            endsOnNewestReceipt();
            QTRY_VERIFY(repliesTaken());
            QCOMPARE(backend->storeCredit(kStore).size(), entries + made);
            QCOMPARE(backend->storeCredit(kStore).last().value("id_transaksi_kasir"),
                     backend->sales(kStore).last().value("id"));
        } else {
            QTRY_VERIFY(topAlert() &&
                        topAlert()->title() == QStringLiteral("Kasbon Belum Tercatat"));
            QVERIFY(qobject_cast<KasirPage*>(nav->topScreen()));
            QCOMPARE(qobject_cast<KasirPage*>(nav->topScreen())->currentTab(),
                     KasirPage::TabItem::transaksi);
            QVERIFY(topAlert()->text().contains(m_customer.nama));
            QVERIFY(topAlert()->text().contains(FormatRupiah().convertIDR(total)));
            QTRY_VERIFY(repliesTaken());
            screenshotAlert("lost_credit_sale_entry");
            // Nothing was posted for it yet.
            QCOMPARE(backend->storeCredit(kStore).size(), entries);
            QPushButton* catat = topAlert()->button("Catat Kasbon");
            QVERIFY(catat);
            QTest::mouseClick(catat, Qt::LeftButton);
            QTRY_VERIFY(!topAlert());
            QTRY_COMPARE(lastSnackbarText(), QStringLiteral("Berhasil Menyimpan Data"));
            QTRY_VERIFY(repliesTaken());
            QCOMPARE(backend->storeCredit(kStore).size(), entries + 1);
            const QJsonObject entry = backend->storeCredit(kStore).last();
            QCOMPARE(entry.value("nominal").toVariant().toLongLong(), total);
            QCOMPARE(entry.value("id_pelanggan").toInteger(), m_customer.id);
        }
        QCOMPARE(backend->sales(kStore).size(), sales + made);
        QCOMPARE(backend->requestsTo(kTunai).size(), postsBefore + 1);
        QCOMPARE(backend->requestsTo(kKasbon).size(), entryPostsBefore + 1);
    }

    // The entry of a sale on store credit whose answer was lost, for a
    // customer with more than a page of older entries, in both orders: the
    // entries tell it was stored, and the customer owes it once.
    void lostCreditEntry_data() {
        QTest::addColumn<ListOrder>("order");
        QTest::newRow("newest first") << ListOrder::NewestFirst;
        QTest::newRow("oldest first") << ListOrder::OldestFirst;
    }
    void lostCreditEntry() {
        QFETCH(ListOrder, order);
        setOrder(order);
        backend->addRecords(Records::StoreCredit,
                            {{"id_toko", kStore},
                             {"id_pelanggan", m_customer.id},
                             {"id_transaksi_kasir", 0},
                             {"nominal", 15000},
                             {"keterangan", "Belanja lama"},
                             {"tanggal_jatuhtempo", "2022-05-20 00:00:00"},
                             {"status", 1}},
                            kMatching);
        fillCart();
        const int entries = backend->storeCredit(kStore).size();
        const int entryPosts = backend->requestsTo(kKasbon).size();
        payCredit(
            [this] { backend->failNext(kKasbon, Fault::dropAfterRoute(Fault::Repeat::Accepted)); });
        endsOnNewestReceipt();
        QTRY_VERIFY(repliesTaken());
        QVERIFY(!snackbarTexts().contains(QStringLiteral("Gagal Menyimpan Data")));
        QCOMPARE(backend->storeCredit(kStore).size(), entries + 1);
        QCOMPARE(backend->storeCredit(kStore).last().value("id_transaksi_kasir"),
                 backend->sales(kStore).last().value("id"));
        QCOMPARE(backend->requestsTo(kKasbon).size(), entryPosts + 1);
    }

    // The entry of a sale that could not be named, recorded from its alert:
    // "Tutup" waits while the entry is on its way, and its outcome is said.
    void entryAlertWaits_data() {
        QTest::addColumn<bool>("refused");
        QTest::newRow("stored") << false;
        QTest::newRow("refused") << true;
    }
    void entryAlertWaits() {
        QFETCH(bool, refused);
        const int entries = backend->storeCredit(kStore).size();
        nav->pushAndRemoveAll(Pages::create("KasirPage", {{"index", "1"}}));
        KasbonEntryAlert::show(nav->topScreen(), {45000, m_customer.id, m_customer.nama,
                                                  "Bayar Jumat", QDate(2022, 5, 20).startOfDay()});
        QTRY_VERIFY(topAlert());
        QPointer<AlertDialog> alert = topAlert();
        backend->failNext(kKasbon,
                          refused ? Fault::heldBody(200, R"({"success":false})") : Fault::held());
        QTest::mouseClick(alert->button("Catat Kasbon"), Qt::LeftButton);
        QTRY_COMPARE(backend->requestsTo(kKasbon).size(), 1);
        QVERIFY(!alert->button("Tutup")->isEnabled());
        QTest::mouseClick(alert->button("Tutup"), Qt::LeftButton);
        QCOMPARE(topAlert(), alert.data());
        screenshotAlert("entry_alert_waits");
        backend->releaseHeld();
        if (refused) {
            QTRY_COMPARE(lastSnackbarText(), QStringLiteral("Gagal Menyimpan Data"));
            QCOMPARE(topAlert(), alert.data());
            QVERIFY(alert->button("Catat Kasbon")->isEnabled());
            QVERIFY(alert->button("Tutup")->isEnabled());
        } else {
            QTRY_COMPARE(lastSnackbarText(), QStringLiteral("Berhasil Menyimpan Data"));
            QTRY_VERIFY(!alert);
        }
        QTRY_VERIFY(repliesTaken());
        QCOMPARE(backend->storeCredit(kStore).size(), entries + (refused ? 0 : 1));
    }

    // A sale whose answer was lost and whose cart cannot be read again: every
    // pad says the outcome is unknown and where to look, never that it failed,
    // and posts nothing by itself; its next press looks before it posts, and
    // names the sale made in whichever order the sales list comes.
    void padsSayUnknown_data() {
        QTest::addColumn<Pad>("pad");
        QTest::addColumn<QString>("path");
        QTest::addColumn<ListOrder>("order");
        const QList<QPair<const char*, ListOrder>> orders = {
            {"newest first", ListOrder::NewestFirst}, {"oldest first", ListOrder::OldestFirst}};
        for (const auto& [orderName, order] : orders) {
            QTest::addRow("cash, %s", orderName) << Pad::Cash << kTunai << order;
            QTest::addRow("card, %s", orderName) << Pad::Card << kEdc << order;
            QTest::addRow("QRIS, %s", orderName) << Pad::Qris << kQris << order;
            QTest::addRow("store credit, %s", orderName) << Pad::Credit << kTunai << order;
        }
    }
    void padsSayUnknown() {
        QFETCH(Pad, pad);
        QFETCH(QString, path);
        QFETCH(ListOrder, order);
        setOrder(order);
        fillCart();
        const int sales = backend->sales(kStore).size();
        const int entries = backend->storeCredit(kStore).size();
        const std::function<void()> again = pay(
            pad,
            [this, path] {
                backend->failNext(path, Fault::dropAfterRoute(Fault::Repeat::Accepted));
                backend->failNext(kLines, Fault::status(500));
            },
            m_customer);
        QTRY_COMPARE(lastSnackbarText(), kUnknownSale);
        QVERIFY(!snackbarTexts().contains(kGagal));
        QTRY_VERIFY(repliesTaken());
        if (pad == Pad::Cash && order == ListOrder::NewestFirst) {
            screenshot(app.get(), "lost_sale_unknown");
        }
        QCOMPARE(backend->sales(kStore).size(), sales + 1);
        QCOMPARE(backend->requestsTo(path).size(), 1);
        again();
        endsOnNewestReceipt();
        QTRY_VERIFY(repliesTaken());
        QCOMPARE(backend->sales(kStore).size(), sales + 1);
        QCOMPARE(backend->requestsTo(path).size(), 1);
        QCOMPARE(backend->storeCredit(kStore).size(), entries + (pad == Pad::Credit ? 1 : 0));
    }

    // A write that never reached the server (the connection refused, the
    // address not found) failed: it says so, as a failure that may be tried
    // again, never that its outcome is unknown, and looks for nothing.
    void neverReached_data() {
        QTest::addColumn<Sent>("road");
        QTest::addColumn<Dead>("dead");
        const QList<QPair<const char*, Dead>> deads = {{"refused", Dead::Refused},
                                                       {"unreachable", Dead::Unreachable}};
        for (const auto& [deadName, dead] : deads) {
            QTest::addRow("cash sale, %s", deadName) << Sent::Sale << dead;
            QTest::addRow("customer, %s", deadName) << Sent::Create << dead;
            QTest::addRow("store-credit entry, %s", deadName) << Sent::Entry << dead;
        }
    }
    void neverReached() {
        QFETCH(Sent, road);
        QFETCH(Dead, dead);
        const auto restore = qScopeGuard([] { undivert(); });
        const QString message =
            road == Sent::Sale ? kGagal : QStringLiteral("Gagal Menyimpan Data");
        const Road customer = roadOf(Create::Pelanggan);
        std::function<void()> again;
        int before = 0;
        switch (road) {
            case Sent::Sale:
                fillCart();
                before = backend->sales(kStore).size();
                again = pay(Pad::Cash, [this, dead] { divert(dead); });
                break;
            case Sent::Create: {
                QPointer<QPushButton> simpan = openFilled(Create::Pelanggan);
                before = backend->customers(kStore).size();
                // Looked for at the backend before the post, then posted elsewhere.
                backend->failNext(customer.lookup, Fault::held());
                QTest::mouseClick(simpan, Qt::LeftButton);
                QTRY_COMPARE(backend->requestsTo(customer.lookup).size(), 1);
                divert(dead);
                backend->releaseHeld();
                again = [simpan] {
                    QVERIFY(simpan);
                    QTRY_VERIFY(simpan->isEnabled());
                    QTest::mouseClick(simpan, Qt::LeftButton);
                };
                break;
            }
            case Sent::Entry: {
                before = backend->storeCredit(kStore).size();
                nav->pushAndRemoveAll(Pages::create("KasirPage", {{"index", "1"}}));
                KasbonEntryAlert::show(nav->topScreen(),
                                       {45000, m_customer.id, m_customer.nama, "Bayar Jumat",
                                        QDate(2022, 5, 20).startOfDay()});
                QTRY_VERIFY(topAlert());
                QPointer<AlertDialog> alert = topAlert();
                divert(dead);
                QTest::mouseClick(alert->button("Catat Kasbon"), Qt::LeftButton);
                again = [this, alert] {
                    QVERIFY(alert);
                    QCOMPARE(topAlert(), alert.data());
                    QVERIFY(alert->button("Catat Kasbon")->isEnabled());
                    QTest::mouseClick(alert->button("Catat Kasbon"), Qt::LeftButton);
                };
                break;
            }
        }
        QTRY_COMPARE(lastSnackbarText(), message);
        if (dead == Dead::Unreachable && road == Sent::Sale) {
            // While the failure is said.
            screenshot(app.get(), "never_reached_sale");
        }
        QTRY_VERIFY(repliesTaken());
        for (const QString& text : snackbarTexts()) {
            QVERIFY2(!text.contains("Belum"), qPrintable(text));
        }
        if (road != Sent::Entry) {
            QVERIFY(!topAlert() || topAlert()->title() == QStringLiteral("KEMBALIAN"));
        }
        // Nothing reached the backend, and nothing was looked for after it.
        QVERIFY(backend->requestsTo(kTunai).isEmpty());
        QVERIFY(backend->requestsTo(customer.post).isEmpty());
        QVERIFY(backend->requestsTo(kKasbon).isEmpty());
        QCOMPARE(backend->requestsTo(kLines).size(), road == Sent::Sale ? 1 : 0);
        QCOMPARE(backend->requestsTo(customer.lookup).size(), road == Sent::Create ? 1 : 0);
        // Tried again once the way is open, it is made.
        undivert();
        again();
        switch (road) {
            case Sent::Sale:
                endsOnNewestReceipt();
                QCOMPARE(backend->sales(kStore).size(), before + 1);
                break;
            case Sent::Create:
                QTRY_COMPARE(Pages::nameOf(nav->topScreen()), customer.list);
                QTRY_VERIFY(repliesTaken());
                QCOMPARE(backend->customers(kStore).size(), before + 1);
                break;
            case Sent::Entry:
                QTRY_COMPARE(lastSnackbarText(), QStringLiteral("Berhasil Menyimpan Data"));
                QTRY_VERIFY(repliesTaken());
                QCOMPARE(backend->storeCredit(kStore).size(), before + 1);
                break;
        }
    }
};

QTEST_MAIN(TestLostWrites)
#include "tst_lost_writes.moc"
