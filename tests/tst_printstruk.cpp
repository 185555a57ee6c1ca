// The print screen of a sale's receipt, posing as a phone, against the local
// backend, with the real printer queue writing into a byte collector that the
// independent decoder reads back: the two print sequences, the cashier's name,
// the sums, the print guard, the connection and its state codes.

#include <QComboBox>
#include <QDir>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPointer>
#include <QPropertyAnimation>
#include <QPushButton>
#include <QTest>

#include "apiservice/api.h"
#include "app/my_app.h"
#include "escpos_decoder.h"
#include "json_of.h"
#include "models/transaksikasirdetail_model.h"
#include "pages/kasir/kasir_page.h"
#include "pages/kasir/printstruk_page.h"
#include "widgets/page_registry.h"
#include "platform/delay.h"
#include "platform/queued_printer.h"
#include "test_support.h"
#include "widgets/alert_dialog.h"
#include "widgets/form.h"
#include "models/format_rupiah.h"
#include "widgets/navigator.h"
#include "platform/platform_detail.h"
#include "widgets/snackbar.h"
#include "widgets/theme.h"

using namespace TestSupport;
using localbackend::Fault;
using localbackend::LocalBackend;

namespace {

// Paths the local backend answers or is told to fail. Each opened screen reads the header and the
// lines; the account is read only for a sale by a cashier. The photo path is the store logo's
// image, which the tests count requests to.
const QString kLines = QStringLiteral("app/v1/struk/show");
const QString kHeader = QStringLiteral("app/v1/transaksikasir/detail");
const QString kToko = QStringLiteral("app/v1/toko");
const QString kAkun = QStringLiteral("app/v1/akunkasir/edit");
const QString kPhoto = QStringLiteral("images/toko/toko-7.jpg");
// Every sale, store field and request in these tests uses this one store, so the texts receipt()
// reads from the backend match what the screen loaded.
const int kStore = LocalBackend::kHeadOfficeStoreId;
// Kept as text because it is passed to the page and compared with id_transaksi_kasir(); it matches
// the id 41 of ownerSale and the "ID TRX: 41" line of receipt().
const QString kSaleId = QStringLiteral("41");
// These two are listed by the fake link in init in this order, so kOther is the second choice;
// connectAndDisconnect reaches it with two Down presses and checks it at index 1.
const PrinterDevice kPrinter{QStringLiteral("RPP02N"), QStringLiteral("66:22:B1:07:3C:9E")};
const PrinterDevice kOther{QStringLiteral("Kassen BT"), QStringLiteral("00:1B:10:73:AA:01")};

// Wraps data in the success envelope as compact JSON. Fault::body(200, ...) then serves it in
// place of what the backend would have answered.
QByteArray reply(const QJsonValue& data) {
    return QJsonDocument(QJsonObject{{"success", true}, {"data", data}})
        .toJson(QJsonDocument::Compact);
}

// A sale by the store's owner, paid in cash, as the backend sends its header.
QJsonObject ownerSale() {
    // The sums agree: 54500 - 2000 + 1650 = 54150, and 55000 paid - 54150 = 850 change. id_kasir 0
    // marks the owner, so no account is read, and the two cart ids match the two lines of
    // saleLines.
    return {{"id", 41},
            {"id_toko", kStore},
            {"id_kasir", 0},
            {"id_keranjang", "12, 13"},
            {"subtotal", 54500},
            {"diskon", 2000},
            {"pajak", 1650},
            {"total", 54150},
            {"pembayaran", 55000},
            {"kembalian", 850},
            {"metode_pembayaran", "tunai"},
            {"status_transaksi", 1},
            {"jenis_pembayaran", 1},
            {"created_at", "2026-03-05T23:30:00.000000Z"}};
}

// 2 x 15000 = 30000 and 7 x 3500 = 24500, which add up to the subtotal of 54500. The second line
// sends harga and qty as text, yet receipt() expects "7 x 3500 : 24500", so numbers given as
// strings must print the same.
QJsonArray saleLines() {
    return {QJsonObject{{"id", 12},
                        {"nama", "Gula Pasir 1 kg"},
                        {"harga", 15000},
                        {"photo", QJsonValue::Null},
                        {"qty", 2},
                        {"id_toko", kStore}},
            QJsonObject{{"id", 13},
                        {"nama", "Mie Instan Goreng"},
                        {"harga", "3500"},
                        {"photo", QJsonValue::Null},
                        {"qty", "7"},
                        {"id_toko", kStore}}};
}

// The expected date goes through the same model the screen uses, so no date format is written into
// the tests.
QString tanggalOf(const QJsonObject& sale) {
    return TransaksikasirdetailModel::fromJson(JsonOf(sale)).tanggal;
}

// A pair as the paper shows it on one 32-column line.
QString pairLine(const QString& left, const QString& right) {
    // Example: "Kasir: Toko" (11 chars) and "tunai" (5) get 32 - 11 - 5 = 16 spaces between them.
    return left + QString(32 - left.size() - right.size(), QLatin1Char(' ')) + right;
}

QString screenshotDir() {
    // The environment variable overrides the folder; otherwise a folder under the temp path is
    // used. mkpath runs on each call, so every later save has a folder to write into.
    QString dir = qEnvironmentVariable("SORVINA_SCREENSHOT_DIR");
    if (dir.isEmpty()) {
        dir = QDir::tempPath() + QStringLiteral("/sorvina-screenshots");
    }
    QDir().mkpath(dir);
    return dir;
}

}  // namespace

// backend and app live from initTestCase to cleanupTestCase. link and printer are rebuilt in init
// and dropped in cleanup, so no test sees another's bytes or queue.
class TestPrintstruk : public QObject {
    Q_OBJECT
    std::unique_ptr<LocalBackend> backend;
    std::unique_ptr<MyApp> app;
    Navigator* nav = nullptr;
    std::unique_ptr<FakePrinterLink> link;
    std::unique_ptr<QueuedPrinter> printer;

    // The owner's sale with these lines, its receipt with the demo store.
    QStringList receipt(const QString& cashier = QStringLiteral("Toko")) const {
        // 27 entries, counted from 0: the ID at 6, the cashier pair at 7, the date pair at 8 and
        // the tax at 17, the indices cashierAndSums checks. The store texts are read from the
        // backend at call time. The default cashier is the first word of the demo store's name, as
        // the first cashierAndSums row shows. Two item lines take four entries; demoSales adds 2
        // per extra line.
        const QJsonObject toko = backend->store(kStore);
        return {"",
                toko.value("nama").toString(),
                toko.value("alamat").toString(),
                "Tlp: " + toko.value("phone").toString(),
                toko.value("slogan").toString(),
                "",
                "ID TRX: 41",
                pairLine("Kasir: " + cashier, "tunai"),
                pairLine(tanggalOf(ownerSale()), "Lunas"),
                "",
                "Gula Pasir 1 kg",
                "2 x 15000 : 30000",
                "Mie Instan Goreng",
                "7 x 3500 : 24500",
                "",
                "Subtotal : Rp 54.500,00",
                "Diskon : Rp 2.000,00",
                "Pajak : Rp 1.650,00",
                "Total : Rp 54.150,00",
                "Kembalian : Rp 850,00",
                "",
                "Sorvina",
                "Aplikasi Kasir Pilihan Anda",
                "[image 320x96]",
                Api::websiteUrl(),
                "",
                ""};
    }

    // Queues the next answers to the header and lines reads, so the next opened screen loads this
    // sale whatever the backend holds.
    void serve(const QJsonObject& header, const QJsonArray& lines = saleLines()) {
        backend->failNext(kHeader, Fault::body(200, reply(header)));
        backend->failNext(kLines, Fault::body(200, reply(lines)));
    }

    // Only creates the screen through the registry by name, with the sale id as its argument, and
    // pushes it. Nothing is awaited, so guard can open screens whose loads fail or hang.
    PrintstrukPage* open(const QString& id = kSaleId) {
        auto* page = qobject_cast<PrintstrukPage*>(
            Pages::create(QStringLiteral("PrintstrukPage"), {{"id_transaksi_kasir", id}}));
        nav->push(page);
        return page;
    }
    // Opened with every load answered and taken, listening to the printer.
    PrintstrukPage* openLoaded(const QString& id = kSaleId) {
        // The waits run in a lambda because a failing QTRY macro returns from the enclosing
        // function, and this function returns a pointer.
        PrintstrukPage* page = open(id);
        [&] {
            // Exactly one read of each, which also shows the screen loaded nothing twice.
            QTRY_COMPARE(backend->requestsTo(kLines).size(), 1);
            QTRY_COMPARE(backend->requestsTo(kHeader).size(), 1);
            QTRY_VERIFY(page->listening());
            // Every reply must be taken before the test acts, or a late answer could change the
            // screen after its checks.
            QTRY_VERIFY(repliesTaken());
        }();
        return page;
    }
    void connectPrinter(PrintstrukPage* page) {
        // Chooses kPrinter by its address, as the device box holds addresses as values.
        page->devices()->setValue(kPrinter.address);
        QVERIFY(click(page, QStringLiteral("Connect")));
        QTRY_VERIFY(page->connected());
        // On connect the queue first sends the printer's reset. Waiting until it is written and
        // then clearing the bytes leaves only what the test prints for printed() to decode.
        QTRY_VERIFY(printer->idle());
        link->clearBytes();
    }
    EscPosDecoder::Decoded printed() {
        // Same lambda reason as in openLoaded; this returns the decode of every byte written since
        // the last clear.
        [&] { QTRY_VERIFY(printer->idle()); }();
        return EscPosDecoder::decode(link->bytes());
    }
    // Null when the top of the stack is not an alert; callers check it before use.
    AlertDialog* topAlert() const { return qobject_cast<AlertDialog*>(nav->top()); }
    // For the picture only: once the alert has slid in.
    void screenshotAlert(AlertDialog* alert, const QString& name) {
        // Waits until the alert's slide animation has stopped, so the screenshot does not catch it
        // midway.
        [&] {
            QTRY_VERIFY(alert->findChild<QPropertyAnimation*>() &&
                        alert->findChild<QPropertyAnimation*>()->state() ==
                            QAbstractAnimation::Stopped);
        }();
        screenshot(app.get(), name);
    }

private slots:
    void initTestCase() {
        prepareApplication();
        PlatformDetails::instance().overrideForTests(false, true);
        // One backend, a session signed in as the owner and one 420 by 800 window are shared by
        // every test.
        backend = startBackend();
        clearSession();
        signIn(Role::Owner);
        app = openWindow(420, 800);
        nav = app->navigator();
    }
    void init() {
        // A reply the last test left on its way lands before the record is cleared.
        QTRY_VERIFY_WITH_TIMEOUT(TestSupport::repliesTaken(), 60000);
        // Starts each test with no queued faults and an empty request record, so the counts
        // compared to 1 or 0 belong to this test alone.
        backend->clearFaults();
        backend->clearRequests();
        link = std::make_unique<FakePrinterLink>();
        link->devices = {kPrinter, kOther};
        printer = std::make_unique<QueuedPrinter>(link.get());
        // The screens reach the printer through this instance, so each test's screen talks to this
        // test's fake link.
        ThermalPrinter::setInstance(printer.get());
        // Replacing the stack with a blank widget closes earlier screens, so they stop listening
        // to the printer.
        nav->pushAndRemoveAll(new QWidget);
    }
    void cleanup() {
        // Lets a held reply, as in guard's "header not arrived" row, answer, so repliesTaken can
        // become true.
        backend->releaseHeld();
        nav->pushAndRemoveAll(new QWidget);
        QTRY_VERIFY(repliesTaken());
        // The instance is unset before the printer is destroyed, so nothing can reach it in
        // between.
        ThermalPrinter::setInstance(nullptr);
        printer.reset();
        link.reset();
    }
    void cleanupTestCase() {
        app.reset();
        clearSession();
    }

    // "Print Tanpa Logo": the whole receipt at once, the store's texts and the
    // footer centred, the rest at the left, every text in the normal size.
    void printTanpaLogo() {
        // Alignment code 1 is centred and 0 is left. Empty lines are passed over, since their
        // alignment shows nothing, and the receipt logo's raster must be centred.
        serve(ownerSale());
        PrintstrukPage* page = openLoaded();
        connectPrinter(page);
        QVERIFY(click(page, QStringLiteral("Print Tanpa Logo")));
        const EscPosDecoder::Decoded d = printed();
        QVERIFY2(d.ok(), qPrintable(d.error));
        QCOMPARE(d.texts(), receipt());
        const QJsonObject toko = backend->store(kStore);
        const QStringList centred{toko.value("nama").toString(),
                                  toko.value("alamat").toString(),
                                  "Tlp: " + toko.value("phone").toString(),
                                  toko.value("slogan").toString(),
                                  "Sorvina",
                                  "Aplikasi Kasir Pilihan Anda",
                                  Api::websiteUrl()};
        for (const EscPosDecoder::Item& item : d.items) {
            if (item.kind == EscPosDecoder::Item::Kind::Raster) {
                QCOMPARE(item.raster.align, 1);
            } else if (!item.line.text.isEmpty()) {
                QCOMPARE(item.line.align, centred.contains(item.line.text) ? 1 : 0);
                QCOMPARE(item.line.widthScale, 1);
                QCOMPARE(item.line.heightScale, 1);
            }
        }
        QCOMPARE(nav->topScreen(), page);  // the screen stays
        // The decoded paper is also drawn to an image under screenshotDir for a person to look at.
        QVERIFY(EscPosDecoder::paint(d).save(screenshotDir() + "/printstruk-tanpa-logo-paper.png"));
    }

    // "Print" asks first; "PRINT" prints a new line and the store's logo
    // (fetched without credentials) before the receipt and closes the alert.
    void printWithLogo() {
        // The store logo must be fetched once and without an Authorization header before any
        // print.
        serve(ownerSale());
        PrintstrukPage* page = openLoaded();
        QTRY_VERIFY(page->hasStoreLogo());
        const auto photo = backend->requestsTo(kPhoto);
        QCOMPARE(photo.size(), 1);
        QVERIFY(!photo.first().hasHeader(QStringLiteral("Authorization")));
        connectPrinter(page);

        QVERIFY(click(page, QStringLiteral("Print")));
        AlertDialog* info = topAlert();
        QVERIFY(info);
        QCOMPARE(info->title(), QStringLiteral("INFO"));
        QCOMPARE(info->text(), QStringLiteral("Jika Struk Berantakan, Ubah Background Logo Toko "
                                              "Menjadi Putih / Print Tanpa Logo"));
        // Nothing is sent while the question is open; printing waits for "PRINT".
        QCOMPARE(link->bytes(), QByteArray());  // nothing until "PRINT"
        screenshotAlert(info, QStringLiteral("printstruk-info"));
        QVERIFY(click(info, QStringLiteral("PRINT")));
        QTRY_VERIFY(openAlerts(nav).isEmpty());
        const EscPosDecoder::Decoded d = printed();
        QVERIFY2(d.ok(), qPrintable(d.error));
        // The store logo print adds a new line and the 128x128 image before the same receipt as
        // "Print Tanpa Logo".
        QCOMPARE(d.texts(), (QStringList{"", "[image 128x128]"} + receipt()));
        QCOMPARE(nav->topScreen(), page);
        QVERIFY(EscPosDecoder::paint(d).save(screenshotDir() + "/printstruk-logo-paper.png"));

        // "BATAL" closes the question and prints nothing.
        link->clearBytes();
        // A second round on the same screen: "BATAL" must leave the bytes empty.
        QVERIFY(click(page, QStringLiteral("Print")));
        QVERIFY(click(topAlert(), QStringLiteral("BATAL")));
        QTRY_VERIFY(openAlerts(nav).isEmpty());
        QCOMPARE(link->bytes(), QByteArray());
    }

    // Two ways to have no store logo: the image host answers 404, or the store's photo field is
    // null and no image request is made.
    void storeLogoMissing_data() {
        QTest::addColumn<bool>("noPhoto");
        QTest::newRow("the image host refuses") << false;
        QTest::newRow("the store has no photo") << true;
    }
    // A store logo that cannot be had is left out: the loading goes on (the
    // owner's first word, the receipt logo) and "Print" prints without it.
    void storeLogoMissing() {
        QFETCH(bool, noPhoto);
        if (noPhoto) {
            backend->setStoreField(kStore, "photo", QJsonValue::Null);
        } else {
            backend->failNext(kPhoto, Fault::status(404));
        }
        serve(ownerSale());
        PrintstrukPage* page = openLoaded();
        QTRY_VERIFY(page->hasReceiptLogo());
        // The photo is restored only after loading, so later tests find it. The count below still
        // reflects only the requests this screen made.
        backend->setStoreField(kStore, "photo", QStringLiteral("toko-7.jpg"));
        QCOMPARE(backend->requestsTo(kPhoto).size(), noPhoto ? 0 : 1);
        QVERIFY(!page->hasStoreLogo());
        // The owner's first word still arrives when the logo fails, so the logo's failure does not
        // stop the other loads.
        QCOMPARE(page->cashierName(), QStringLiteral("Toko"));
        connectPrinter(page);
        QVERIFY(click(page, QStringLiteral("Print")));
        QVERIFY(click(topAlert(), QStringLiteral("PRINT")));
        QTRY_VERIFY(openAlerts(nav).isEmpty());
        // Only the leading new line precedes the receipt, with no store image.
        QCOMPARE(printed().texts(), QStringList{""} + receipt());
    }

    // One sale is changed from row to row, so each row keeps the earlier changes: from the third
    // row on it is a cashier's sale. The rows with tax "", "null", null and 0 all print Rp 0,00.
    // jenis_pembayaran 0 prints "Hutang", while 1 and the text "2" print "Lunas".
    void cashierAndSums_data() {
        QTest::addColumn<QJsonObject>("header");
        QTest::addColumn<QString>("storeName");  // empty: the demo store's
        QTest::addColumn<QByteArray>("akun");    // the account's reply; empty: the backend's
        QTest::addColumn<QString>("kasir");
        QTest::addColumn<QString>("pajak");
        QTest::addColumn<QString>("jenis");
        const QString zero = QStringLiteral("Pajak : Rp 0,00");
        QJsonObject sale = ownerSale();
        QTest::newRow("owner, three-word store") << sale << QString() << QByteArray() << "Toko"
                                                 << "Pajak : Rp 1.650,00"
                                                 << "Lunas";
        QTest::newRow("owner, one-word store")
            << sale << "Sumberrejeki" << QByteArray() << "Sumberrejeki"
            << "Pajak : Rp 1.650,00"
            << "Lunas";
        // From here the sale is a cashier's, so the account is read. Rows with an empty akun use
        // the backend's own account.
        sale["id_kasir"] = LocalBackend::kCashierId;
        sale["pajak"] = "";
        sale["jenis_pembayaran"] = 0;
        QTest::newRow("cashier, on credit, tax empty")
            << sale << QString() << QByteArray() << "Rina" << zero << "Hutang";
        sale["pajak"] = "null";
        sale["jenis_pembayaran"] = "2";
        QTest::newRow("tax the text null")
            << sale << QString() << QByteArray() << "Rina" << zero << "Lunas";
        sale["pajak"] = QJsonValue::Null;
        QTest::newRow("tax null") << sale << QString() << QByteArray() << "Rina" << zero << "Lunas";
        sale["pajak"] = 0;
        QTest::newRow("tax 0, cashier named by one word")
            << sale << QString()
            << reply(QJsonObject{{"nama", "Sulastri"},
                                 {"phone", "0812"},
                                 {"email", "s@x.id"},
                                 {"alamat", "Bantul"}})
            << "Sulastri" << zero << "Lunas";
        sale["pajak"] = 250;
        // A name with two blanks between its words still gives only the first word.
        QTest::newRow("a double blank keeps the first word")
            << sale << QString()
            << reply(QJsonObject{{"nama", "Dewi  Lestari"},
                                 {"phone", "0812"},
                                 {"email", "s@x.id"},
                                 {"alamat", "Bantul"}})
            << "Dewi"
            << "Pajak : Rp 250,00"
            << "Lunas";
    }
    // The cashier's first name comes from the store's name for the owner and
    // from the account for a cashier; the tax prints as 0 when none was sent.
    void cashierAndSums() {
        QFETCH(QJsonObject, header);
        QFETCH(QString, storeName);
        QFETCH(QByteArray, akun);
        QFETCH(QString, kasir);
        // The store name is saved and put back once the screen has loaded, so later rows and tests
        // see the demo store again.
        const QString storeKept = backend->store(kStore).value("nama").toString();
        if (!storeName.isEmpty()) {
            backend->setStoreField(kStore, "nama", storeName);
        }
        if (!akun.isEmpty()) {
            backend->failNext(kAkun, Fault::body(200, akun));
        }
        serve(header);
        PrintstrukPage* page = openLoaded();
        QTRY_VERIFY(page->hasReceiptLogo());
        backend->setStoreField(kStore, "nama", storeKept);
        // Only a sale with a nonzero id_kasir reads the account, and that read carries the sale's
        // cashier id as id_kasir.
        const bool byCashier = header.value("id_kasir").toInt() != 0;
        QCOMPARE(backend->requestsTo(kAkun).size(), byCashier ? 1 : 0);
        if (byCashier) {
            QCOMPARE(backend->requestsTo(kAkun).first().queryValue("id_kasir"),
                     QString::number(LocalBackend::kCashierId));
        }
        connectPrinter(page);
        QVERIFY(click(page, QStringLiteral("Print Tanpa Logo")));
        const QStringList texts = printed().texts();
        // Only the size and the cashier, date and tax entries are compared, since the store line
        // may hold this row's changed name.
        QCOMPARE(texts.size(), receipt().size());
        QCOMPARE(texts.at(7), pairLine("Kasir: " + kasir, "tunai"));
        // QTEST compares the entry with the row's "pajak" column.
        QTEST(texts.at(17), "pajak");
        QFETCH(QString, jenis);
        QCOMPARE(texts.at(8), pairLine(tanggalOf(header), jenis));
    }

    // One row per demo sale: the owner's paid sale and a cashier's sale on credit.
    void demoSales_data() {
        QTest::addColumn<int>("kasir");
        QTest::addColumn<int>("jenis");
        QTest::addColumn<QString>("cashier");
        QTest::addColumn<QString>("right");
        QTest::newRow("the owner's paid sale") << 0 << 1 << "Toko"
                                               << "Lunas";
        QTest::newRow("Rina's sale on credit") << LocalBackend::kCashierId << 0 << "Rina"
                                               << "Hutang";
    }
    // The demo sales as the backend holds them print whole: every line with
    // its product, and a tax never recorded as 0.
    void demoSales() {
        QFETCH(int, kasir);
        QFETCH(int, jenis);
        QFETCH(QString, cashier);
        QFETCH(QString, right);
        QJsonObject sale;
        // Takes the first sale of the store with this cashier and payment kind, status 1, and at
        // least two cart ids, so the receipt has two or more item lines.
        for (const QJsonObject& s : backend->sales(kStore)) {
            if (s.value("id_kasir").toInt() == kasir &&
                s.value("jenis_pembayaran").toInt() == jenis &&
                s.value("status_transaksi").toInt() == 1 &&
                s.value("id_keranjang").toString().contains(',')) {
                sale = s;
                break;
            }
        }
        QVERIFY(!sale.isEmpty());
        const QString id = QString::number(sale.value("id").toInt());
        PrintstrukPage* page = openLoaded(id);
        QTRY_VERIFY(page->hasReceiptLogo());
        connectPrinter(page);
        QVERIFY(click(page, QStringLiteral("Print Tanpa Logo")));
        const EscPosDecoder::Decoded d = printed();
        QVERIFY2(d.ok(), qPrintable(d.error));
        const QStringList texts = d.texts();
        const int lines = int(sale.value("id_keranjang").toString().split(',').size());
        // 27 entries for two item lines and 2 for each more. Example: three cart ids give 27 + 2 =
        // 29.
        QCOMPARE(texts.size(), 27 + 2 * (lines - 2));
        QCOMPARE(texts.at(6), "ID TRX: " + id);
        QCOMPARE(texts.at(7),
                 pairLine("Kasir: " + cashier, sale.value("metode_pembayaran").toString()));
        QCOMPARE(texts.at(8), pairLine(tanggalOf(sale), right));
        const FormatRupiah rupiah;
        // toInteger gives 0 for a null or absent tax, so a tax never recorded must print as "Rp
        // 0,00".
        const qint64 pajak = sale.value("pajak").toInteger();
        QVERIFY(texts.contains("Pajak : " + rupiah.convertIDR(pajak)));
        QVERIFY(texts.contains("Total : " + rupiah.convertIDR(sale.value("total").toInteger())));
    }

    // Two prints one after the other: two whole receipts, in order.
    void twoQuickPrints() {
        // The second click comes before the first print is written, so the queue must keep both
        // receipts whole and one after the other.
        serve(ownerSale());
        PrintstrukPage* page = openLoaded();
        QTRY_VERIFY(page->hasReceiptLogo());
        connectPrinter(page);
        QVERIFY(click(page, QStringLiteral("Print Tanpa Logo")));
        QVERIFY(click(page, QStringLiteral("Print Tanpa Logo")));
        QCOMPARE(printed().texts(), receipt() + receipt());
    }

    // With no printer connected neither print sends a byte nor shows anything;
    // "PRINT" still closes its alert.
    void disconnectedPrintsNothing() {
        // No connectPrinter here, and the fresh fake link starts unconnected.
        serve(ownerSale());
        PrintstrukPage* page = openLoaded();
        QTRY_VERIFY(page->hasReceiptLogo());
        QVERIFY(click(page, QStringLiteral("Print Tanpa Logo")));
        QVERIFY(click(page, QStringLiteral("Print")));
        QVERIFY(click(topAlert(), QStringLiteral("PRINT")));
        QTRY_VERIFY(openAlerts(nav).isEmpty());
        // Checked at once: the prints must not have queued anything that could be sent later.
        QVERIFY(printer->idle());
        QCOMPARE(link->bytes(), QByteArray());
        QCOMPARE(nav->topScreen(), page);
    }

    // Columns: the connected flag before, the reported code, the snackbar text (empty for none),
    // whether it is green, and the flag after. 10 and 12 show a message but leave the flag as it
    // was; 11 and 13 show nothing and change nothing.
    void stateCodes_data() {
        QTest::addColumn<bool>("before");
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("snackbar");
        QTest::addColumn<bool>("green");
        QTest::addColumn<bool>("after");
        QTest::newRow("0 disconnected") << true << 0 << "Print Disconnect" << false << false;
        QTest::newRow("1 connected") << false << 1 << "Print Connect" << true << true;
        QTest::newRow("10 off keeps the flag")
            << true << 10 << "Bluetooth Mati, Hidupkan Bluetooth" << false << true;
        QTest::newRow("12 on keeps the flag") << false << 12 << "Bluetooth Hidup" << true << false;
        QTest::newRow("-1 error") << true << -1 << "Bluetooth Error" << false << false;
        QTest::newRow("11 passed over") << true << 11 << "" << false << true;
        QTest::newRow("13 passed over") << false << 13 << "" << false << false;
    }
    // Each code's message and its effect on the connected flag and the button.
    void stateCodes() {
        QFETCH(bool, before);
        QFETCH(int, code);
        QFETCH(QString, snackbar);
        QFETCH(bool, green);
        QFETCH(bool, after);
        PrintstrukPage* page = openLoaded();
        if (before) {
            // Reports connected first when the row needs the flag set; the flag is compared right
            // after, so reports reach the screen at once.
            link->report(1);
        }
        QCOMPARE(page->connected(), before);
        // Waits until no snackbar shows, such as the one from reporting connected, so the count
        // and last text below belong to the code under test.
        QTRY_VERIFY(Snackbar::currentText(page).isEmpty());
        const int shownBefore = snackbarsShown();
        link->report(code);
        // Compared right after the report, with no waiting, so each message is shown at once and
        // at most once.
        QCOMPARE(snackbarsShown(), shownBefore + (snackbar.isEmpty() ? 0 : 1));
        if (!snackbar.isEmpty()) {
            QCOMPARE(lastSnackbarText(), snackbar);
            QCOMPARE(lastSnackbarColor(), green ? Theme::success() : Theme::failure());
        }
        QCOMPARE(page->connected(), after);
        QCOMPARE(page->connectButton()->text(),
                 after ? QStringLiteral("Disconnect") : QStringLiteral("Connect"));
        QVERIFY(page->deviceRow()->isVisible());  // codes never move the row
    }

    // "Connect" without a choice asks for one; with one it hides the row at
    // once, before the printer answers; "Disconnect" shows it again.
    void connectAndDisconnect() {
        // The fake never answers connects, so the test can see the row hide before any answer and
        // a second click try again.
        link->answersConnect = false;
        PrintstrukPage* page = openLoaded();
        // The choices follow the fake link's device list in order, and no choice is made until a
        // person makes one.
        QCOMPARE(page->devices()->choices().size(), 2);
        QCOMPARE(page->devices()->choices().at(1).text, kOther.name);
        QCOMPARE(page->devices()->hint(), QStringLiteral("Pilih Print"));
        QTRY_VERIFY(Snackbar::currentText(page).isEmpty());
        screenshot(app.get(), QStringLiteral("printstruk-disconnected"));

        QVERIFY(click(page, QStringLiteral("Connect")));
        QCOMPARE(lastSnackbarText(), QStringLiteral("Print Belum Dipilih!"));
        QCOMPARE(lastSnackbarColor(), Theme::failure());
        // Without a choice nothing is opened on the link and the row stays.
        QVERIFY(link->opened.isEmpty());
        QVERIFY(page->deviceRow()->isVisible());

        // Chosen as a person does: the list's second entry.
        page->devices()->box()->setFocus();
        // From the box with no choice, two Down presses land on the second entry.
        QTest::keyClick(page->devices()->box(), Qt::Key_Down);
        QTest::keyClick(page->devices()->box(), Qt::Key_Down);
        QCOMPARE(page->devices()->value(), kOther.address);
        QVERIFY(click(page, QStringLiteral("Connect")));
        QVERIFY(!page->deviceRow()->isVisible());
        QCOMPARE(link->opened, QList<PrinterDevice>{kOther});
        // Still "Connect": the button waits for the printer's connected code, not the click.
        QCOMPARE(page->connectButton()->text(), QStringLiteral("Connect"));

        // No answer: "Connect" tries the same device again.
        QVERIFY(click(page, QStringLiteral("Connect")));
        QCOMPARE(link->opened, (QList<PrinterDevice>{kOther, kOther}));

        link->report(1);
        QCOMPARE(page->connectButton()->text(), QStringLiteral("Disconnect"));
        QTRY_VERIFY(Snackbar::currentText(page).isEmpty());
        screenshot(app.get(), QStringLiteral("printstruk-connected"));
        QVERIFY(click(page, QStringLiteral("Disconnect")));
        // "Disconnect" closes the link once and shows the row at once; the button text follows
        // later, hence the QTRY.
        QCOMPARE(link->closes, 1);
        QVERIFY(page->deviceRow()->isVisible());
        QTRY_COMPARE(page->connectButton()->text(), QStringLiteral("Connect"));
    }

    // A printer already connected at opening: the row is hidden, the button
    // says "Disconnect". A failed device list leaves the screen deaf.
    void openingState() {
        // Reported before the screen opens, so the screen must take the current state at opening.
        link->report(1);
        PrintstrukPage* page = openLoaded();
        QVERIFY(page->connected());
        QVERIFY(!page->deviceRow()->isVisible());
        QCOMPARE(page->connectButton()->text(), QStringLiteral("Disconnect"));

        // The second screen is opened over the first with a device list that fails. Its header
        // read is the second one of this test.
        link->listFails = true;
        PrintstrukPage* deaf = open();
        QTRY_COMPARE(backend->requestsTo(kHeader).size(), 2);
        QTRY_VERIFY(repliesTaken());
        QVERIFY(deaf->devices()->choices().isEmpty());
        // The screen whose list failed is not listening, so this report leaves its row visible.
        link->report(0);
        QVERIFY(!deaf->listening());
        QVERIFY(deaf->deviceRow()->isVisible());
    }

    // An empty body means a 500 status, the text "held" means a reply that never comes, and an
    // empty path sets no fault. The two store name rows instead set the name to the text "null" or
    // a blank.
    void guard_data() {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QByteArray>("body");  // empty: a failure status
        QTest::addColumn<QString>("storeName");
        const QByteArray none;
        // The text "null" as the date, not a JSON null.
        QJsonObject noDate = ownerSale();
        noDate["created_at"] = "null";
        QTest::newRow("header fails") << kHeader << none << QString();
        QTest::newRow("lines fail") << kLines << none << QString();
        QTest::newRow("no lines") << kLines << reply(QJsonArray()) << QString();
        QTest::newRow("store fails") << kToko << none << QString();
        QTest::newRow("cashier's account fails") << kAkun << none << QString();
        QTest::newRow("date null") << kHeader << reply(noDate) << QString();
        QTest::newRow("store name null") << QString() << none << "null";
        QTest::newRow("store name blank") << QString() << none << " ";
        QTest::newRow("header not arrived") << kHeader << QByteArray("held") << QString();
    }
    // Before everything needed has arrived, or when a read failed, both prints
    // refuse with "Gagal Print" and print nothing; "REFRESH" opens a fresh
    // screen for the same sale over this one.
    void guard() {
        QFETCH(QString, path);
        QFETCH(QByteArray, body);
        QFETCH(QString, storeName);
        const QString storeKept = backend->store(kStore).value("nama").toString();
        if (!storeName.isEmpty()) {
            backend->setStoreField(kStore, "nama", storeName);
        }
        QJsonObject byCashier = ownerSale();
        byCashier["id_kasir"] = LocalBackend::kCashierId;
        // Unless the header itself is faulted, it is a cashier's sale, so the account is read and
        // the account row has a read to fail.
        if (path != kHeader) {
            backend->failNext(kHeader, Fault::body(200, reply(byCashier)));
        }
        // The header reply is held back, so the screen never gets it during the test.
        if (path == kHeader && body == "held") {
            backend->failNext(path, Fault::held());
        } else if (!path.isEmpty()) {
            backend->failNext(path, body.isEmpty() ? Fault::status(500) : Fault::body(200, body));
        }
        // Plain open, not openLoaded: loads may fail, so only listening and the header request are
        // awaited.
        PrintstrukPage* page = open();
        QTRY_VERIFY(page->listening());
        // With a held reply repliesTaken would not become true, so only the request is awaited.
        if (body == "held") {
            QTRY_COMPARE(backend->requestsTo(kHeader).size(), 1);
        } else {
            QTRY_COMPARE(backend->requestsTo(kHeader).size(), 1);
            QTRY_VERIFY(repliesTaken());
        }
        // The name goes back after the load, so only this screen read the changed value.
        backend->setStoreField(kStore, "nama", storeKept);
        connectPrinter(page);

        for (const QString& button :
             {QStringLiteral("Print Tanpa Logo"), QStringLiteral("Print")}) {
            QVERIFY(click(page, button));
            AlertDialog* alert = topAlert();
            QVERIFY2(alert, qPrintable(button));
            QCOMPARE(alert->title(), QStringLiteral("Gagal Print"));
            QCOMPARE(alert->text(), QStringLiteral("Print Gagal, Refresh Halaman"));
            // Only one row's alert is kept as a picture.
            if (button == QStringLiteral("Print") &&
                QTest::currentDataTag() == QByteArray("no lines")) {
                screenshotAlert(alert, QStringLiteral("printstruk-gagal-print"));
            }
            QVERIFY(click(alert, QStringLiteral("BATAL")));
            QTRY_VERIFY(openAlerts(nav).isEmpty());
        }
        QCOMPARE(nav->topScreen(), page);
        QVERIFY(printer->idle());
        QCOMPARE(link->bytes(), QByteArray());

        // "REFRESH" opens a new screen for the same sale on top; the old one stays on the stack.
        QVERIFY(click(page, QStringLiteral("Print")));
        QVERIFY(click(topAlert(), QStringLiteral("REFRESH")));
        QTRY_VERIFY(openAlerts(nav).isEmpty());
        auto* fresh = qobject_cast<PrintstrukPage*>(nav->topScreen());
        QVERIFY(fresh && fresh != page);
        QCOMPARE(fresh->id_transaksi_kasir(), kSaleId);
        QVERIFY(nav->contains(page));
    }

    // Every open print screen listens until it closes: "Refresh" stacks a
    // fresh screen, both follow a state change and it is said once; the screen
    // beneath says nothing again when it is back on top.
    void stackedScreensSayEachStateOnce() {
        // "Refresh" stacks a second screen for the same sale, and both listen at the same time.
        PrintstrukPage* first = openLoaded();
        QVERIFY(click(first, QStringLiteral("Refresh")));
        QPointer<PrintstrukPage> second = qobject_cast<PrintstrukPage*>(nav->topScreen());
        QVERIFY(second && second != first);
        QCOMPARE(second->id_transaksi_kasir(), kSaleId);
        QTRY_VERIFY(second->listening());
        QTRY_VERIFY(repliesTaken());
        QVERIFY(first->listening());

        // Each snackbar asks the recording Delay for its 2 seconds.
        const auto messagesAsked = [] {
            return Delay::recorded().count(std::chrono::milliseconds(2000));
        };
        Delay::startRecording();
        // Both screens take the state, yet only one message is asked for.
        link->report(1);
        QVERIFY(second->connected());
        QVERIFY(first->connected());
        QCOMPARE(Snackbar::currentText(first), QStringLiteral("Print Connect"));
        QCOMPARE(messagesAsked(), 1);

        // back closes the second screen; its deletion may run later.
        nav->back();
        QCOMPARE(nav->topScreen(), first);
        QCOMPARE(first->connectButton()->text(), QStringLiteral("Disconnect"));
        // A closed screen says nothing, also before its deletion runs.
        link->report(0);
        QVERIFY(!first->connected());
        QCOMPARE(Snackbar::currentText(first), QStringLiteral("Print Disconnect"));
        QCOMPARE(messagesAsked(), 2);
        // QPointer turns null once the deletion has run.
        QTRY_VERIFY(second.isNull());
        // With one screen left, "Bluetooth Hidup" adds just one more message.
        link->report(12);
        QCOMPARE(messagesAsked(), 3);
        Delay::stopRecording();

        // An alert over the screen keeps it listening.
        QVERIFY(click(first, QStringLiteral("Print")));
        QVERIFY(topAlert());
        QVERIFY(first->listening());
    }

    // "Kasir" pushes the cashier home on its home tab and leaves the print screen on the stack
    // beneath.
    void kasirOpensTheCashierHome() {
        PrintstrukPage* page = openLoaded();
        QVERIFY(click(page, QStringLiteral("Kasir")));
        auto* kasir = qobject_cast<KasirPage*>(nav->topScreen());
        QVERIFY(kasir);
        QCOMPARE(kasir->currentTab(), KasirPage::TabItem::home);
        QVERIFY(nav->contains(page));
    }
};

// QTEST_MAIN builds the application and runs every slot above, and the moc include supplies
// Q_OBJECT's code for this class.
QTEST_MAIN(TestPrintstruk)
#include "tst_printstruk.moc"
