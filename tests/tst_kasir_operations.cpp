// The cashier's operations as the backend receives them (paths, keys and form
// fields in order, the cashier id where a cart is named, none where a line or a
// sale id names the record), what they make of the replies, and the local
// backend's carts and sales table behind them.

#include <QSet>
#include <QTest>
#include <QTimeZone>

#include "apiservice/repository.h"
#include "apiservice/session_store.h"
#include "client_test.h"
#include "models/barang_model.h"
#include "models/edcbank_model.h"
#include "models/keranjang_model.h"
#include "models/transaksikasirdetail_model.h"

using localbackend::Fault;
using localbackend::LocalBackend;
using localbackend::RecordedRequest;
using namespace TestSupport;

namespace {

// Wraps one repository call in a named type so a data row can carry it as a QTest column;
// requests() runs it against a fresh Repository without knowing which method it is.
struct Call {
    std::function<void(Repository&)> run;
};

// "key=value" for every query key (GET) or form field (POST), in order.
QStringList sentPairs(const RecordedRequest& r) {
    // Only a method of exactly "GET" reads the query; any other method reads the form fields,
    // decoded from UTF-8. Order is kept as recorded, so the comparisons check field order as well
    // as content.
    QStringList pairs;
    if (r.method == QLatin1String("GET")) {
        for (const auto& [key, value] : r.query) {
            pairs << key + '=' + value;
        }
        return pairs;
    }
    for (const auto& f : r.fields) {
        pairs << f.name + '=' + QString::fromUtf8(f.value);
    }
    return pairs;
}

// Collapses a result to one comparable string: the value itself on success, "gagal" for a refusal,
// "error" for any other failure. For example, a posting reply with data 31 gives "31", and
// success:false gives "gagal".
QString describe(const Result<QString>& r) {
    return r.ok() ? *r : r.isGagal() ? QStringLiteral("gagal") : QStringLiteral("error");
}

// "nama x qty" of each line, in order.
QStringList lines(const Result<QList<KeranjangModel>>& cart) {
    // On failure the list holds only the failure text, so a comparison against expected lines
    // fails and shows the reason. A null name shows as "<null>".
    QStringList out;
    if (!cart.ok()) {
        out << cart.failureText();
        return out;
    }
    for (const KeranjangModel& k : *cart) {
        out << k.nama.value_or("<null>") + " x " + k.qty;
    }
    return out;
}

// Returns the "stok" of the first product whose name matches exactly, or -1 when no product
// matches. A matching product with no "stok" value reads as 0.
qint64 stockOf(const LocalBackend& backend, int store, const QString& nama) {
    for (const QJsonObject& p : backend.products(store)) {
        if (p.value("nama").toString() == nama) {
            return p.value("stok").toInteger();
        }
    }
    return -1;
}

}  // namespace

// Needed so QTest::addColumn<Call> can store Call in a QVariant.
Q_DECLARE_METATYPE(Call)

class TestKasirOperations : public ClientTest {
    Q_OBJECT
    QString store;
    // The stored ids as text, set once in initTestCase. Tests fill placeholders with them and
    // restore the session with them after changing it.
    QString kasir;

    // Tests that change the seeded carts or sales call this to start from a new backend. Clearing
    // the session before signIn leaves no ids from an earlier role behind.
    void freshBackend(Role role) {
        backend = startBackend();
        clearSession();
        signIn(role);
    }

private slots:
    // The offset check is 7 * 3600 = 25200 seconds. If TZ did not take effect, the run stops here
    // instead of failing later on the dates in records().
    void initTestCase() {
        // Before anything reads the zone: the shop is in Yogyakarta (UTC+7).
        qputenv("TZ", "Asia/Jakarta");
        prepareClient();
        QCOMPARE(QTimeZone::systemTimeZone().offsetFromUtc(QDateTime::currentDateTimeUtc()),
                 7 * 3600);
        // store and kasir come from the backend's constants, so they match what signIn as a
        // cashier stores.
        freshBackend(Role::Cashier);
        store = QString::number(LocalBackend::kHeadOfficeStoreId);
        kasir = QString::number(LocalBackend::kCashierId);
    }
    // QTest calls init before every test function.
    void init() { resetBackend(); }
    void cleanupTestCase() { clearSession(); }

    // Each row gives the HTTP method, the path under app/v1/ and the expected pairs in order.
    // <store> and <kasir> are replaced in requests().
    void requests_data() {
        QTest::addColumn<Call>("call");
        QTest::addColumn<QString>("method");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QStringList>("sent");  // <store>, <kasir>: the stored ids
        // Turns each capturing-free lambda into a Call, so every row stores the same column type.
        const auto run = [](auto f) { return Call{f}; };

        // The page argument comes first in the call but last in the query.
        QTest::newRow("products of a category")
            << run([](Repository& r) { wait(r.getlistBarangkategori(2, "5")); }) << "GET"
            << "barang/listkategori" << QStringList{"id_toko=<store>", "id_kategori=5", "page=2"};
        QTest::newRow("add to cart")
            << run([](Repository& r) { wait(r.addKeranjang(15, 3)); }) << "POST"
            << "keranjang/store"
            << QStringList{"id_toko=<store>", "id_kasir=<kasir>", "id_barang=15", "qty=3"};
        QTest::newRow("cart") << run([](Repository& r) { wait(r.getKeranjang()); }) << "GET"
                              << "keranjang/show"
                              << QStringList{"id_toko=<store>", "id_kasir=<kasir>"};
        QTest::newRow("priced cart")
            << run([](Repository& r) { wait(r.getdetailKeranjang()); }) << "GET"
            << "keranjang/showdetail" << QStringList{"id_toko=<store>", "id_kasir=<kasir>"};
        QTest::newRow("cart count")
            << run([](Repository& r) { wait(r.getjumlahKeranjang()); }) << "GET"
            << "keranjang/jumlah" << QStringList{"id_toko=<store>", "id_kasir=<kasir>"};
        QTest::newRow("raise a line: two fields, no store")
            << run([](Repository& r) { wait(r.tambahQty(12)); }) << "POST"
            << "keranjang/tambahqty" << QStringList{"id_keranjang=12", "qty=1"};
        QTest::newRow("lower a line: two fields, no store")
            << run([](Repository& r) { wait(r.kurangiQty(12)); }) << "POST"
            << "keranjang/kurangiqty" << QStringList{"id_keranjang=12", "qty=1"};
        QTest::newRow("banks: no query")
            << run([](Repository& r) { wait(r.getlistedcBank()); }) << "GET"
            << "edcbank/list" << QStringList{};
        // The arguments map in order onto the fields from subtotal to jenis_pembayaran. Cart ids
        // travel as one comma-separated field, and the change is 110000 - 104500 = 5500.
        QTest::newRow("cash posting") << run([](Repository& r) {
            wait(r.addTransaksikasirtunai("12, 13", 100000, 5000, 9500, 104500, 110000, 5500, 1));
        }) << "POST"
                                      << "transaksikasir/tunaistore"
                                      << QStringList{"id_toko=<store>",   "id_keranjang=12, 13",
                                                     "id_kasir=<kasir>",  "subtotal=100000",
                                                     "diskon=5000",       "pajak=9500",
                                                     "total=104500",      "pembayaran=110000",
                                                     "kembalian=5500",    "status_transaksi=1",
                                                     "jenis_pembayaran=1"};
        // With nothing paid, kembalian is 0 - 20000 = -20000 and is sent with its minus sign.
        // jenis_pembayaran is 0 here, against 1 in the other postings.
        QTest::newRow("store-credit posting")
            << run([](Repository& r) {
                   wait(r.addTransaksikasirtunai("4", 20000, 0, 0, 20000, 0, -20000, 0));
               })
            << "POST"
            << "transaksikasir/tunaistore"
            << QStringList{"id_toko=<store>",    "id_keranjang=4",    "id_kasir=<kasir>",
                           "subtotal=20000",     "diskon=0",          "pajak=0",
                           "total=20000",        "pembayaran=0",      "kembalian=-20000",
                           "status_transaksi=1", "jenis_pembayaran=0"};
        // The four card arguments follow jenis_pembayaran, in the order the call takes them.
        QTest::newRow("card posting: card fields last")
            << run([](Repository& r) {
                   wait(r.addTransaksikasiredc("7", 68000, 0, 6800, 74800, 74800, 0, 1,
                                               "Bank Merapi", "5264 2211", "004127", "A73K21"));
               })
            << "POST"
            << "transaksikasir/edcstore"
            << QStringList{"id_toko=<store>",    "id_keranjang=7",     "id_kasir=<kasir>",
                           "subtotal=68000",     "diskon=0",           "pajak=6800",
                           "total=74800",        "pembayaran=74800",   "kembalian=0",
                           "status_transaksi=1", "jenis_pembayaran=1", "edc_bank=Bank Merapi",
                           "no_kartu=5264 2211", "trace_no=004127",    "approval_code=A73K21"};
        // Seven values are passed, yet eight numeric fields are sent, including kembalian=0. The
        // total is 50000 - 1000 = 49000.
        QTest::newRow("QRIS posting: no change")
            << run([](Repository& r) {
                   wait(r.addTransaksikasirqris("7, 8", 50000, 1000, 0, 49000, 49000, 1));
               })
            << "POST"
            << "transaksikasir/qrisstore"
            << QStringList{"id_toko=<store>",    "id_keranjang=7, 8", "id_kasir=<kasir>",
                           "subtotal=50000",     "diskon=1000",       "pajak=0",
                           "total=49000",        "pembayaran=49000",  "kembalian=0",
                           "status_transaksi=1", "jenis_pembayaran=1"};
        // A sale is named by store and sale id only.
        QTest::newRow("sale header: no cashier")
            << run([](Repository& r) { wait(r.getTransaksikasirdetail("31")); }) << "GET"
            << "transaksikasir/detail" << QStringList{"id_toko=<store>", "id_transaksi_kasir=31"};
        QTest::newRow("sale lines: no cashier")
            << run([](Repository& r) { wait(r.getStruk("31")); }) << "GET"
            << "struk/show" << QStringList{"id_toko=<store>", "id_transaksi_kasir=31"};
    }
    // A refused reply ends every call without changing backend state, so only the request itself
    // is checked. Exactly one request must reach the path.
    void requests() {
        QFETCH(Call, call);
        QFETCH(QString, method);
        QFETCH(QString, path);
        QFETCH(QStringList, sent);
        // Every reply refused: only what was sent matters here, and nothing changes.
        backend->failNext("app/v1/" + path, Fault::successFalse());
        Repository repository;
        call.run(repository);
        const auto requests = backend->requestsTo("app/v1/" + path);
        QCOMPARE(requests.size(), 1);
        QCOMPARE(requests[0].method, method);
        // replaceInStrings returns the list, so both placeholders are filled in one chain.
        sent.replaceInStrings("<store>", store).replaceInStrings("<kasir>", kasir);
        QCOMPARE(sentPairs(requests[0]), sent);
        // An empty pair list alone does not prove that nothing was sent; the raw query being empty
        // does.
        if (sent.isEmpty()) {
            QVERIFY(requests[0].rawQuery.isEmpty());
        }
    }

    // With no cashier id stored, the cart still names its key, with an empty value.
    void emptyCashierId() {
        // The id is restored before any check. A failing QCOMPARE returns from the function, and
        // later tests would otherwise run without a cashier id.
        wait(SessionStore::instance().remove(Keys::idKasir));
        Repository repository;
        const auto cart = wait(repository.getKeranjang());
        wait(SessionStore::instance().setValue(Keys::idKasir, kasir));
        const auto requests = backend->requestsTo("app/v1/keranjang/show");
        QCOMPARE(requests.size(), 1);
        QCOMPARE(sentPairs(requests[0]), (QStringList{"id_toko=" + store, "id_kasir="}));
        // The key is sent last, with nothing after the equals sign.
        QVERIFY(requests[0].rawQuery.endsWith("&id_kasir="));
        QVERIFY(cart.isGagal());  // the backend's refusal of a cart it cannot name
    }

    // A posting yields a sale id only for a whole number; anything else opens no receipt.
    void postingReply_data() {
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<QString>("expected");
        QTest::newRow("number") << QByteArray(R"({"success":true,"data":31})") << "31";
        QTest::newRow("digits as text") << QByteArray(R"({"success":true,"data":"31"})") << "31";
        QTest::newRow("a message")
            << QByteArray(R"({"success":true,"data":"Transaksi Berhasil"})") << "error";
        QTest::newRow("an object") << QByteArray(R"({"success":true,"data":{"id":31}})") << "error";
        QTest::newRow("a fraction") << QByteArray(R"({"success":true,"data":31.5})") << "error";
        QTest::newRow("a point") << QByteArray(R"({"success":true,"data":31.0})") << "error";
        QTest::newRow("negative") << QByteArray(R"({"success":true,"data":-3})") << "error";
        QTest::newRow("null") << QByteArray(R"({"success":true,"data":null})") << "error";
        QTest::newRow("refused with an id")
            << QByteArray(R"({"success":false,"data":31})") << "gagal";
    }
    // The same reply is queued for each of the three posting paths, so each posting method is
    // checked against it.
    void postingReply() {
        QFETCH(QByteArray, reply);
        QFETCH(QString, expected);
        Repository repository;
        for (const char* path : {"tunaistore", "edcstore", "qrisstore"}) {
            backend->failNext(QStringLiteral("app/v1/transaksikasir/") + path,
                              Fault::body(200, reply));
        }
        // The argument values do not matter; only the shape of the reply decides the outcome.
        QCOMPARE(describe(wait(repository.addTransaksikasirtunai("1", 1, 0, 0, 1, 1, 0, 1))),
                 expected);
        QCOMPARE(describe(wait(repository.addTransaksikasiredc("1", 1, 0, 0, 1, 1, 0, 1, "B", "1",
                                                               "2", "3"))),
                 expected);
        QCOMPARE(describe(wait(repository.addTransaksikasirqris("1", 1, 0, 0, 1, 1, 1))), expected);
    }

    // Lines and the sale header keep every field as text; the time stamp is shown
    // in the shop's time, so a sale at 06:30 WIB keeps its own day.
    void records_data() {
        // Worked example: 23:30Z plus 7 hours is 06:30 on the next day, 06/03. 02:15Z becomes
        // 09:15 on the same day. A +07:00 stamp is already local, a stamp with no zone is taken as
        // the shop's wall clock, and an unreadable stamp gives an empty tanggal.
        QTest::addColumn<QString>("createdAt");
        QTest::addColumn<QString>("tanggal");
        QTest::newRow("UTC evening") << "2026-03-05T23:30:00.000000Z"
                                     << "06/03/2026 06:30";
        QTest::newRow("UTC morning") << "2026-03-05T02:15:00Z"
                                     << "05/03/2026 09:15";
        QTest::newRow("offset +07:00") << "2026-03-06T00:30:00+07:00"
                                       << "06/03/2026 00:30";
        QTest::newRow("no zone: wall clock") << "2026-03-05 23:30:00"
                                             << "05/03/2026 23:30";
        QTest::newRow("unreadable") << "kemarin"
                                    << "";
    }
    // The header reply mixes numbers, text and null. The expectations show numbers becoming text
    // ("31"), a null tax becoming the text "null", and metode_pembayaran held as an optional.
    void records() {
        QFETCH(QString, createdAt);
        QFETCH(QString, tanggal);
        Repository repository;
        // createdAt is spliced straight into the JSON. The row values hold no quote characters, so
        // the body stays valid.
        backend->failNext("app/v1/transaksikasir/detail",
                          Fault::body(200, R"({"success":true,"data":{"id":31,"id_toko":7,
                              "id_kasir":"1","subtotal":100000,"diskon":0,"pajak":null,
                              "total":100000,"kembalian":0,"metode_pembayaran":"edc",
                              "status_transaksi":1,"jenis_pembayaran":0,
                              "id_keranjang":"12, 13","pembayaran":100000,
                              "created_at":")" +
                                               createdAt.toUtf8() + R"("}})"));
        const auto header = wait(repository.getTransaksikasirdetail("31"));
        QVERIFY(header.ok());
        QCOMPARE(header->id, "31");
        QCOMPARE(header->id_kasir, "1");
        QCOMPARE(header->pajak, "null");
        QCOMPARE(header->metode_pembayaran, std::optional<QString>("edc"));
        QCOMPARE(header->jenis_pembayaran, "0");
        QCOMPARE(header->tanggal, tanggal);

        // harga arrives as text and qty as a number, and both come back as text. A null photo
        // stays empty (nullopt), unlike the header's pajak.
        backend->failNext("app/v1/struk/show", Fault::body(200, R"({"success":true,"data":[
                              {"id":12,"nama":"Teh","harga":"15000","photo":null,"qty":2,
                               "id_toko":7}]})"));
        const auto sold = wait(repository.getStruk("31"));
        QVERIFY(sold.ok());
        QCOMPARE(sold->size(), 1);
        QCOMPARE(sold->at(0).id, "12");
        QCOMPARE(sold->at(0).harga, "15000");
        QCOMPARE(sold->at(0).qty, "2");
        QCOMPARE(sold->at(0).photo, std::nullopt);
    }

    // An empty cart is a cart; a count is data as sent.
    void emptyCartAndCount() {
        Repository repository;
        backend->failNext("app/v1/keranjang/show",
                          Fault::body(200, R"({"success":true,"data":[]})"));
        const auto cart = wait(repository.getKeranjang());
        QVERIFY(cart.ok());
        QVERIFY(cart->isEmpty());
        backend->failNext("app/v1/keranjang/jumlah",
                          Fault::body(200, R"({"success":true,"data":"12"})"));
        QCOMPARE(describe(wait(repository.getjumlahKeranjang())), "12");
    }

    // The demo cashier's cart; adding a product already there raises its line,
    // lowering a line at 1 removes it, the count counts lines, more than the
    // stock is refused.
    void backendCart() {
        freshBackend(Role::Cashier);
        Repository repository;
        QCOMPARE(lines(wait(repository.getKeranjang())),
                 (QStringList{"Beras Pandan Wangi 5 kg x 1", "Minyak Goreng 2 L x 2",
                              "Telur Ayam 1 kg x 1"}));
        QCOMPARE(describe(wait(repository.getjumlahKeranjang())), "3");
        // The test relies on cartLines listing the lines in the same order the cart is shown:
        // Beras, Minyak, Telur.
        const QList<QJsonObject> cart = backend->cartLines(LocalBackend::kHeadOfficeStoreId);
        const qint64 beras = cart[0].value("id_barang").toInteger();
        QVERIFY(wait(repository.addKeranjang(beras, 2)).ok());
        QVERIFY(wait(repository.kurangiQty(cart[2].value("id").toInteger())).ok());
        QVERIFY(wait(repository.tambahQty(cart[1].value("id").toInteger())).ok());
        QCOMPARE(lines(wait(repository.getdetailKeranjang())),
                 (QStringList{"Beras Pandan Wangi 5 kg x 3", "Minyak Goreng 2 L x 3"}));
        QCOMPARE(describe(wait(repository.getjumlahKeranjang())), "2");
        const qint64 stok =
            stockOf(*backend, LocalBackend::kHeadOfficeStoreId, "Beras Pandan Wangi 5 kg");
        QVERIFY(wait(repository.addKeranjang(beras, stok)).isGagal());
        QCOMPARE(describe(wait(repository.getjumlahKeranjang())), "2");

        // Another store's or another account's cart is refused.
        wait(SessionStore::instance().setValue(Keys::idKasir, "2"));
        QVERIFY(wait(repository.getKeranjang()).isGagal());
        QVERIFY(wait(repository.addKeranjang(beras, 1)).isGagal());
        wait(SessionStore::instance().setValue(Keys::idKasir, kasir));
        wait(SessionStore::instance().setValue(Keys::idToko,
                                               QString::number(LocalBackend::kBranchStoreId)));
        QVERIFY(wait(repository.getjumlahKeranjang()).isGagal());
        wait(SessionStore::instance().setValue(Keys::idToko, store));

        // The owner's cart is the owner's own, and starts empty.
        clearSession();
        signIn(Role::Owner);
        QCOMPARE(describe(wait(repository.getjumlahKeranjang())), "0");
        QCOMPARE(lines(wait(repository.getKeranjang())), QStringList());
    }

    // A posting records the sale, takes the sold lines out of the cart, lowers
    // the stock and answers the new id; only the sale's store reads it.
    void backendSale() {
        freshBackend(Role::Cashier);
        Repository repository;
        const int head = LocalBackend::kHeadOfficeStoreId;
        const auto cart = wait(repository.getdetailKeranjang());
        QVERIFY(cart.ok());
        const qint64 minyakBefore = stockOf(*backend, head, "Minyak Goreng 2 L");
        const qsizetype salesBefore = backend->sales(head).size();
        // The first two lines are sold, the third stays.
        const QString ids = cart->at(0).id + ", " + cart->at(1).id;
        const auto id = wait(repository.addTransaksikasiredc(ids, 137000, 0, 0, 137000, 137000, 0,
                                                             1, "Bank Pelita", "4111", "12", "A1"));
        QVERIFY(id.ok());
        QCOMPARE(backend->sales(head).size(), salesBefore + 1);
        QCOMPARE(stockOf(*backend, head, "Minyak Goreng 2 L"), minyakBefore - 2);
        QCOMPARE(lines(wait(repository.getKeranjang())), QStringList{"Telur Ayam 1 kg x 1"});

        // The returned id text names the sale for both the header and its lines.
        const auto header = wait(repository.getTransaksikasirdetail(*id));
        QVERIFY(header.ok());
        QCOMPARE(header->metode_pembayaran, std::optional<QString>("edc"));
        QCOMPARE(header->status_transaksi, "1");
        QCOMPARE(header->id_kasir, kasir);
        QCOMPARE(header->total, "137000");
        QVERIFY(!header->tanggal.isEmpty());
        QCOMPARE(lines(wait(repository.getStruk(*id))),
                 (QStringList{"Beras Pandan Wangi 5 kg x 1", "Minyak Goreng 2 L x 2"}));
        // Sold lines are gone: posting them again is refused.
        QVERIFY(wait(repository.addTransaksikasirtunai(ids, 1, 0, 0, 1, 1, 0, 1)).isGagal());

        // The demo sales: each method once or more, store credit without tax,
        // one pending and one failed.
        QStringList kinds;
        // Each seeded sale is summarised as method/status/jenis, with "/no tax" added when pajak
        // is null. The first six are the demo set and the last is the sale just posted, "edc/1/1".
        for (const QJsonObject& s : backend->sales(head)) {
            kinds << s.value("metode_pembayaran").toString() + '/' +
                         QString::number(s.value("status_transaksi").toInt()) + '/' +
                         QString::number(s.value("jenis_pembayaran").toInt()) +
                         (s.value("pajak").isNull() ? "/no tax" : "");
        }
        // The months of sales history follow them; the posted sale comes last.
        QCOMPARE(kinds.first(6) << kinds.last(),
                 (QStringList{"tunai/1/1", "qris/1/1", "edc/1/1", "tunai/1/0/no tax", "qris/0/1",
                              "edc/2/1", "edc/1/1"}));

        // Another store reads none of it.
        clearSession();
        signIn(Role::BranchOwner);
        QVERIFY(wait(repository.getTransaksikasirdetail(*id)).isGagal());
        QVERIFY(wait(repository.getStruk(*id)).isGagal());
        QVERIFY(wait(repository.getlistedcBank()).ok());
    }

    // A category's page holds only its products, paged like every list; another
    // store's category is refused.
    void backendCategoryPage() {
        // Worked example: with 5 products in the first category, the page size becomes 4, so page
        // 1 holds 4 and page 2 holds 1, and maxpage is 2. Together, the two pages must give
        // exactly the category's ids.
        freshBackend(Role::Cashier);
        Repository repository;
        const int head = LocalBackend::kHeadOfficeStoreId;
        const QList<QJsonObject> categories = backend->categories(head);
        const QString sembako = QString::number(categories[0].value("id").toInt());
        QSet<QString> expected;
        for (const QJsonObject& p : backend->products(head)) {
            // Ids are compared as text built from integers, matching the text ids in the rows.
            if (QString::number(p.value("id_kategori").toInt()) == sembako) {
                expected.insert(QString::number(p.value("id").toInt()));
            }
        }
        QVERIFY(expected.size() > 1);
        backend->setPageSize(int(expected.size()) - 1);
        QSet<QString> seen;
        int maxpage = 0;
        for (int page = 1; page <= 2; ++page) {
            const auto rows = wait(repository.getlistBarangkategori(page, sembako));
            QVERIFY(rows.ok());
            QCOMPARE(rows->page, page);
            maxpage = rows->maxpage;
            for (const ResultBarangModel& r : rows->rows()) {
                seen.insert(r.id);
            }
        }
        // The page size is set back to 10 before the checks that can end the test.
        backend->setPageSize(10);
        QCOMPARE(maxpage, 2);
        QCOMPARE(seen, expected);

        clearSession();
        // The head office's category is refused for the branch owner's store.
        signIn(Role::BranchOwner);
        QVERIFY(wait(repository.getlistBarangkategori(1, sembako)).isGagal());
    }

    void banks() {
        // The seeded banks come back by name, in the backend's order; a null name would show as
        // "<null>".
        freshBackend(Role::Cashier);
        Repository repository;
        const auto banks = wait(repository.getlistedcBank());
        QVERIFY(banks.ok());
        QStringList names;
        for (const EdcbankModel& b : *banks) {
            names << b.nama.value_or("<null>");
        }
        QCOMPARE(names,
                 (QStringList{"Bank Merapi", "Bank Samudra", "Bank Cendana", "Bank Pelita"}));
    }
};

// TestKasirOperations is declared with Q_OBJECT in this .cpp, so the generated moc file must be
// included here.
QTEST_MAIN(TestKasirOperations)
#include "tst_kasir_operations.moc"
