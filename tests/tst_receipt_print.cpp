// The two print screens of a receipt, a sale's and a PPOB sale's, posing as a
// phone, against the local backend, with the real printer queue writing into a
// byte collector that the independent decoder reads back. What both screens
// share (the print question, a logo that cannot be had, the print guard, the
// state codes, printing while disconnected) runs as a row per screen; then each
// screen's own cases: the sale's cashier and sums and its connection, the PPOB
// sale's seller, logo bytes, looks and the way back into the PPOB section.

#include <QBuffer>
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
#include "app_test.h"
#include "backend_replies.h"
#include "escpos_decoder.h"
#include "json_of.h"
#include "models/transaksikasirdetail_model.h"
#include "pages/kasir/kasir_page.h"
#include "pages/kasir/printstruk_page.h"
#include "pages/ppob/ppob_gate.h"
#include "pages/transaksippob/printstrukppob_page.h"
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

// The two screens of the cases they share.
enum class Screen { Sale, Ppob };
// Registered so that Screen can be a QTest data column and be read back with QFETCH in the shared
// cases.
Q_DECLARE_METATYPE(Screen)

namespace {

// The sale's reads.
const QString kLines = QStringLiteral("app/v1/struk/show");
// The sale's header read: serve() queues one reply for it, and guard() makes it fail, answer a
// changed header or hold its reply back.
const QString kHeader = QStringLiteral("app/v1/transaksikasir/detail");
// The cashier's account read: cashierAndSums() expects it only when the header's id_kasir is not
// 0, and then asked with that id as its id_kasir query value.
const QString kAkun = QStringLiteral("app/v1/akunkasir/edit");
// The sale opened by default; it matches ownerSale()'s id and the "ID TRX" line that saleReceipt()
// expects.
const QString kSaleId = QStringLiteral("41");
// The PPOB sale's read.
const QString kDetail = QStringLiteral("app/v1/transaksippob/detail");
// Matches ppobSale()'s id; guard() expects a refreshed PPOB screen to ask for it again as its
// id_transaksi_ppob query value.
const QString kId = QStringLiteral("315");

// The store read, made to fail in guard()'s "store fails" row.
const QString kToko = QStringLiteral("app/v1/toko");
// The store's photo: the tests count requests to it, make it refuse with 404, or serve it a PNG of
// their own.
const QString kPhoto = QStringLiteral("images/toko/toko-7.jpg");
// The store whose name, address, phone and slogan head every expected receipt; a test that changes
// one of these fields puts it back once the screen has read it.
const int kStore = LocalBackend::kHeadOfficeStoreId;
// The first of the two entries of the fake device list, picked by address in connectPrinter();
// kOther is picked by keyboard in connectAndDisconnect().
const PrinterDevice kPrinter{QStringLiteral("RPP02N"), QStringLiteral("66:22:B1:07:3C:9E")};
const PrinterDevice kOther{QStringLiteral("Kassen BT"), QStringLiteral("00:1B:10:73:AA:01")};
// A sentinel: ppobSale() removes a field given this value instead of setting it, so no test can
// set a field to this literal text.
const QJsonValue kAbsent(QStringLiteral("<absent>"));

// A row of a case both screens share, named after its screen.
QTestData& row(Screen screen, const char* name) {
    // Tags the row "sale: …" or "ppob: …" and streams the screen as the first value, so every
    // _data that uses it must add the "screen" column first; further columns follow on the
    // returned row.
    return QTest::addRow("%s: %s", screen == Screen::Sale ? "sale" : "ppob", name) << screen;
}

// A sale by the store's owner, paid in cash, as the backend sends its header.
QJsonObject ownerSale() {
    // id_kasir 0 makes this the owner's sale, whose cashier name comes from the store's name and
    // which needs no account read; the sums agree: 54500 - 2000 + 1650 = 54150 and 55000 - 54150 =
    // 850, and jenis_pembayaran 1 prints "Lunas".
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

QJsonArray saleLines() {
    // The second line sends its price and quantity as text, so the expected "7 x 3500 : 24500"
    // requires the screen to read numbers given as strings.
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

// A PPOB sale as the backend sends it, with `fields` set (kAbsent: removed).
QJsonObject ppobSale(const QJsonObject& fields = {}) {
    // The receipt's "Harga Jual" is expected from selling_price_toko (22850), not from price or
    // selling_price.
    QJsonObject row{{"id", 315},
                    {"id_toko", kStore},
                    {"nama_kasir", "Andi Wijaya"},
                    {"ref_id", "SRV22051000315"},
                    {"customer_no", "532112345678"},
                    {"customer_name", "Sri Wahyuni"},
                    {"buyer_sku_code", "pln20"},
                    {"status", "Sukses"},
                    {"price", 20350},
                    {"selling_price", 20850},
                    {"selling_price_toko", 22850},
                    {"jenis_transaksi", "prabayar"},
                    {"serial_number", "1234-5678-9012-3456-7890"},
                    {"product", "PLN 20.000"},
                    {"created_at", "2022-05-10T07:30:00"}};
    // Each entry either removes its key (kAbsent) or inserts it, replacing the default; with no
    // fields the default sale is returned unchanged.
    for (auto it = fields.begin(); it != fields.end(); ++it) {
        if (it.value() == kAbsent) {
            row.remove(it.key());
        } else {
            row.insert(it.key(), it.value());
        }
    }
    return row;
}

// The expected date text comes from the app's own model, so the sale receipt follows the model's
// format instead of spelling a date out; ppobReceipt() writes its date literally.
QString tanggalOf(const QJsonObject& sale) {
    return TransaksikasirdetailModel::fromJson(JsonOf(sale)).tanggal;
}

// A pair as the paper shows it on one 32-column line.
QString pairLine(const QString& left, const QString& right) {
    // Pads with spaces up to 32 characters: "Kasir: Toko" (11) and "tunai" (5) get 16 spaces
    // between them.
    return left + QString(32 - left.size() - right.size(), QLatin1Char(' ')) + right;
}

QString screenshotDir() {
    // Screenshots go to the directory the environment variable names, otherwise under the temp
    // directory; mkpath creates it so the save calls that follow have a place to write.
    QString dir = qEnvironmentVariable("SORVINA_SCREENSHOT_DIR");
    if (dir.isEmpty()) {
        dir = QDir::tempPath() + QStringLiteral("/sorvina-screenshots");
    }
    QDir().mkpath(dir);
    return dir;
}

// Turns hex text into bytes; logoBytes() writes its expected raster this way.
QByteArray hexBytes(const char* hex) {
    return QByteArray::fromHex(hex);
}

}  // namespace

// Each case gets a fresh fake link and queued printer from init(); the app, navigator and local
// backend come from AppTest. The printer sends its bytes to the link, which keeps them until
// clearBytes(), and printed() decodes whatever it holds.
class TestReceiptPrint : public AppTest {
    Q_OBJECT
    std::unique_ptr<FakePrinterLink> link;
    // Built over link.get() in init(), so cleanup() destroys it before the link it points to.
    std::unique_ptr<QueuedPrinter> printer;

    // The owner's sale with these lines, its receipt with the demo store.
    QStringList saleReceipt(const QString& cashier = QStringLiteral("Toko")) const {
        // 27 texts; other tests read them by index: 7 the cashier with the payment method, 8 the
        // date with "Lunas" or "Hutang", 17 the tax. The default cashier is the first word the
        // owner's sale takes from the demo store's name.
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
    // The receipt of ppobSale() with the demo store, sold by `kasir`.
    QStringList ppobReceipt(const QString& kasir = QStringLiteral("Andi"),
                            const QString& slogan = QStringLiteral("<store>")) const {
        // 25 texts, one per decoded item when printed without the logo; ppobPrintTanpaLogo()
        // expects items 1–4 and 19–22 centred. The slogan "<store>" means the store's own, any
        // other value the one the test put into the store.
        const QJsonObject toko = backend->store(kStore);
        return {"",
                toko.value("nama").toString(),
                toko.value("alamat").toString(),
                "Tlp: " + toko.value("phone").toString(),
                slogan == "<store>" ? toko.value("slogan").toString() : slogan,
                "",
                "ID TRX: 315",
                "Kasir: " + kasir,
                "10/05/2022 07:30",
                "",
                "Nama: Sri Wahyuni",
                "No Pelanggan: 532112345678",
                "Jenis: prabayar",
                "SKU: pln20",
                "Produk: PLN 20.000",
                "Status: Sukses",
                "SN/TOKEN: 1234-5678-9012-3456-7890",
                "Harga Jual: Rp 22.850,00",
                "",
                "Sorvina",
                "Aplikasi Kasir Pilihan Anda",
                "[image 320x96]",
                Api::websiteUrl(),
                "",
                ""};
    }
    QStringList receiptOf(Screen screen) const {
        // The default cashier and slogan, matching what serve(screen) serves.
        return screen == Screen::Sale ? saleReceipt() : ppobReceipt();
    }

    // Queues one reply each for the header and the lines; each is taken by the next request, so
    // one call serves one opening of a sale screen.
    void serve(const QJsonObject& header, const QJsonArray& lines = saleLines()) {
        backend->failNext(kHeader, Fault::body(200, reply(header)));
        backend->failNext(kLines, Fault::body(200, reply(lines)));
    }
    // The screen's sale served as its receipt above shows it.
    void serve(Screen screen) {
        if (screen == Screen::Sale) {
            serve(ownerSale());
        } else {
            // The PPOB screen reads its sale with one detail request; the store and its photo come
            // from the backend as it stands.
            backend->failNext(kDetail, Fault::body(200, reply(ppobSale())));
        }
    }

    PrintstrukPage* openSale(const QString& id = kSaleId) {
        // Created through the page registry by name, with the sale's id as its argument, then
        // pushed; nothing is awaited here.
        auto* page = qobject_cast<PrintstrukPage*>(
            Pages::create(QStringLiteral("PrintstrukPage"), {{"id_transaksi_kasir", id}}));
        nav->push(page);
        return page;
    }
    // Opened with every load answered and taken, listening to the printer.
    PrintstrukPage* openSaleLoaded(const QString& id = kSaleId) {
        PrintstrukPage* page = openSale(id);
        // The QTRY macros return from the enclosing function on failure, which only compiles in a
        // void function; the lambda gives them one, and a failure is still recorded though the
        // page is returned.
        [&] {
            // Waits until the lines and the header were each asked once, the screen listens to the
            // printer and every queued reply was taken, so a test starts from a settled screen.
            QTRY_COMPARE(backend->requestsTo(kLines).size(), 1);
            QTRY_COMPARE(backend->requestsTo(kHeader).size(), 1);
            QTRY_VERIFY(page->listening());
            QTRY_VERIFY(repliesTaken());
        }();
        return page;
    }
    PrintstrukppobPage* openPpob() {
        auto* page = qobject_cast<PrintstrukppobPage*>(
            Pages::create(QStringLiteral("PrintstrukppobPage"), {{"id", kId}}));
        nav->push(page);
        return page;
    }
    // Opened with every load answered and taken, listening to the printer.
    PrintstrukppobPage* openPpobLoaded() {
        PrintstrukppobPage* page = openPpob();
        [&] {
            // Exactly one detail request is expected, so a test that opens the screen twice must
            // clear the backend's requests in between, as connection() does.
            QTRY_COMPARE(backend->requestsTo(kDetail).size(), 1);
            // Unlike openSaleLoaded(), the receipt logo is awaited here, so the PPOB tests can
            // print at once.
            QTRY_VERIFY(page->hasReceiptLogo());
            QTRY_VERIFY(page->listening());
            QTRY_VERIFY(repliesTaken());
        }();
        return page;
    }
    ReceiptPrintScreen* openLoaded(Screen screen) {
        if (screen == Screen::Sale) {
            return openSaleLoaded();
        }
        return openPpobLoaded();
    }

    void connectPrinter(ReceiptPrintScreen* page) {
        // Chooses kPrinter by address, connects, then waits until the screen reports connected and
        // the queue is idle before dropping the bytes sent so far, so a test sees only what its
        // own print sends.
        page->devices()->setValue(kPrinter.address);
        QVERIFY(click(page, QStringLiteral("Connect")));
        QTRY_VERIFY(page->connected());
        QTRY_VERIFY(printer->idle());
        link->clearBytes();
    }
    EscPosDecoder::Decoded printed() {
        // Waits for the queue to drain, then decodes every byte the link has kept since the last
        // clear.
        [&] { QTRY_VERIFY(printer->idle()); }();
        return EscPosDecoder::decode(link->bytes());
    }
    // Null when the top of the stack is not an alert, which the callers check.
    AlertDialog* topAlert() const { return qobject_cast<AlertDialog*>(nav->top()); }
    // For the picture only: once the alert has slid in.
    void screenshotAlert(AlertDialog* alert, const QString& name) {
        // Waits until the alert's slide-in animation has stopped, so the picture never catches it
        // mid-way.
        [&] {
            QTRY_VERIFY(alert->findChild<QPropertyAnimation*>() &&
                        alert->findChild<QPropertyAnimation*>()->state() ==
                            QAbstractAnimation::Stopped);
        }();
        screenshot(app.get(), name);
    }

private slots:
    void initTestCase() {
        // A fixed time zone, so dates made from the backend's timestamps come out the same on
        // every machine.
        qputenv("TZ", "Asia/Jakarta");
        setUpSignedIn(Role::Owner);
        PlatformDetails::instance().overrideForTests(false, true);
        // A phone-sized window, 420 by 800.
        openApp(420, 800);
    }
    void init() {
        // Every case starts with a fresh backend, a fresh link and printer, and an empty stack.
        resetBackend();
        link = std::make_unique<FakePrinterLink>();
        // Two devices, so the screen's device choice offers two entries.
        link->devices = {kPrinter, kOther};
        printer = std::make_unique<QueuedPrinter>(link.get());
        // Installs this queued printer as the one the screens print to and listen to.
        ThermalPrinter::setInstance(printer.get());
        // Replaces the whole stack with a blank widget, so no screen of an earlier case is still
        // open.
        nav->pushAndRemoveAll(new QWidget);
    }
    void cleanup() {
        // Held replies are released first; otherwise repliesTaken() below could never hold after
        // guard()'s held row.
        backend->releaseHeld();
        nav->pushAndRemoveAll(new QWidget);
        QTRY_VERIFY(repliesTaken());
        // The instance is cleared before the printer goes, and the printer goes before the link it
        // was built over.
        ThermalPrinter::setInstance(nullptr);
        printer.reset();
        link.reset();
        // Resets the PIN state that ppobButton() sets.
        PpobGate::setVerified(false);
    }
    void cleanupTestCase() { closeApp(); }

    // Both screens.

    void printWithLogo_data() {
        QTest::addColumn<Screen>("screen");
        row(Screen::Sale, "owner's sale");
        row(Screen::Ppob, "PPOB sale");
    }
    // "Print" asks first; "PRINT" prints a new line and the store's logo
    // (fetched without credentials) before the receipt and closes the alert.
    void printWithLogo() {
        QFETCH(Screen, screen);
        // Replies are queued before opening, so the screen's first reads take them.
        serve(screen);
        ReceiptPrintScreen* page = openLoaded(screen);
        // The store logo is fetched once and without an Authorization header.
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
        QCOMPARE(link->bytes(), QByteArray());  // nothing until "PRINT"
        if (screen == Screen::Sale) {
            // One screenshot for the pair of rows.
            screenshotAlert(info, QStringLiteral("printstruk-info"));
        }
        QVERIFY(click(info, QStringLiteral("PRINT")));
        QTRY_VERIFY(openAlerts(nav).isEmpty());
        const EscPosDecoder::Decoded d = printed();
        QVERIFY2(d.ok(), qPrintable(d.error));
        // A blank line and the 128x128 store logo, then the whole receipt; the item count equals
        // the text count, one item per text.
        QCOMPARE(d.texts(), (QStringList{"", "[image 128x128]"} + receiptOf(screen)));
        QCOMPARE(d.items.size(), 2 + receiptOf(screen).size());
        // Printing leaves the same screen on top.
        QCOMPARE(nav->topScreen(), static_cast<QWidget*>(page));
        if (screen == Screen::Sale) {
            QVERIFY(EscPosDecoder::paint(d).save(screenshotDir() + "/printstruk-logo-paper.png"));
        }

        // "BATAL" closes the question and prints nothing.
        link->clearBytes();
        QVERIFY(click(page, QStringLiteral("Print")));
        QVERIFY(click(topAlert(), QStringLiteral("BATAL")));
        QTRY_VERIFY(openAlerts(nav).isEmpty());
        QCOMPARE(link->bytes(), QByteArray());
    }

    void storeLogoMissing_data() {
        QTest::addColumn<Screen>("screen");
        QTest::addColumn<bool>("noPhoto");
        row(Screen::Sale, "the image host refuses") << false;
        row(Screen::Sale, "the store has no photo") << true;
        row(Screen::Ppob, "the image host refuses") << false;
    }
    // A store logo that cannot be had is left out: the loading goes on (the
    // owner's first word, the receipt logo) and "Print" prints without it.
    void storeLogoMissing() {
        QFETCH(Screen, screen);
        QFETCH(bool, noPhoto);
        // Two ways to have no logo: a store with a null photo is never fetched (0 requests), a
        // refusing host is fetched once and answers 404.
        if (noPhoto) {
            backend->setStoreField(kStore, "photo", QJsonValue::Null);
        } else {
            backend->failNext(kPhoto, Fault::status(404));
        }
        serve(screen);
        ReceiptPrintScreen* page = openLoaded(screen);
        QTRY_VERIFY(page->hasReceiptLogo());
        // The photo is put back once the screen has loaded, so later cases see the demo store as
        // it was.
        backend->setStoreField(kStore, "photo", QStringLiteral("toko-7.jpg"));
        QCOMPARE(backend->requestsTo(kPhoto).size(), noPhoto ? 0 : 1);
        QVERIFY(!page->hasStoreLogo());
        if (screen == Screen::Sale) {
            QVERIFY(qobject_cast<PrintstrukPage*>(page));
            QCOMPARE(qobject_cast<PrintstrukPage*>(page)->cashierName(), QStringLiteral("Toko"));
        }
        connectPrinter(page);
        QVERIFY(click(page, QStringLiteral("Print")));
        QVERIFY(click(topAlert(), QStringLiteral("PRINT")));
        QTRY_VERIFY(openAlerts(nav).isEmpty());
        // Only the leading blank line comes before the receipt; there is no logo item.
        QCOMPARE(printed().texts(), QStringList{""} + receiptOf(screen));
    }

    void disconnectedPrintsNothing_data() {
        QTest::addColumn<Screen>("screen");
        row(Screen::Sale, "owner's sale");
        row(Screen::Ppob, "PPOB sale");
    }
    // With no printer connected neither print sends a byte nor tells anything;
    // "PRINT" still closes its alert.
    void disconnectedPrintsNothing() {
        QFETCH(Screen, screen);
        serve(screen);
        ReceiptPrintScreen* page = openLoaded(screen);
        QTRY_VERIFY(page->hasReceiptLogo());
        QVERIFY(!page->connected());
        QTRY_VERIFY(Snackbar::currentText(page).isEmpty());  // the state it opened with
        // Counted from here, so only snackbars raised by the clicks below count.
        const int shown = snackbarsShown();
        // Both buttons are tried while disconnected.
        QVERIFY(click(page, QStringLiteral("Print Tanpa Logo")));
        QVERIFY(click(page, QStringLiteral("Print")));
        QVERIFY(click(topAlert(), QStringLiteral("PRINT")));
        QTRY_VERIFY(openAlerts(nav).isEmpty());
        QVERIFY(printer->idle());
        QCOMPARE(link->bytes(), QByteArray());
        QCOMPARE(snackbarTexts().mid(shown), QStringList());
        QCOMPARE(nav->topScreen(), static_cast<QWidget*>(page));
    }

    void stateCodes_data() {
        QTest::addColumn<Screen>("screen");
        QTest::addColumn<bool>("before");
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("snackbar");
        QTest::addColumn<bool>("green");
        QTest::addColumn<bool>("after");
        for (const Screen s : {Screen::Sale, Screen::Ppob}) {
            // Columns: connected before, the code reported, the snackbar text (empty: none),
            // success colour or failure colour, connected after. Example: "10 off keeps the flag"
            // starts connected, shows a failure-coloured message and stays connected; 12 shows a
            // success-coloured one and stays disconnected.
            row(s, "0 disconnected") << true << 0 << "Print Disconnect" << false << false;
            row(s, "1 connected") << false << 1 << "Print Connect" << true << true;
            row(s, "10 off keeps the flag")
                << true << 10 << "Bluetooth Mati, Hidupkan Bluetooth" << false << true;
            row(s, "12 on keeps the flag") << false << 12 << "Bluetooth Hidup" << true << false;
            row(s, "-1 error") << true << -1 << "Bluetooth Error" << false << false;
            row(s, "11 passed over") << true << 11 << "" << false << true;
            row(s, "13 passed over") << false << 13 << "" << false << false;
        }
    }
    // Each code's message and its effect on the connected flag and the button.
    void stateCodes() {
        QFETCH(Screen, screen);
        QFETCH(bool, before);
        QFETCH(int, code);
        QFETCH(QString, snackbar);
        QFETCH(bool, green);
        QFETCH(bool, after);
        ReceiptPrintScreen* page = openLoaded(screen);
        // The connected state is made by a report of 1 before the code under test.
        if (before) {
            link->report(1);
        }
        QCOMPARE(page->connected(), before);
        QTRY_VERIFY(Snackbar::currentText(page).isEmpty());
        const int shownBefore = snackbarsShown();
        link->report(code);
        // Exactly one snackbar for a code with a message, none for 11 and 13.
        QCOMPARE(snackbarsShown(), shownBefore + (snackbar.isEmpty() ? 0 : 1));
        if (!snackbar.isEmpty()) {
            QCOMPARE(lastSnackbarText(), snackbar);
            QCOMPARE(lastSnackbarColor(), green ? Theme::success() : Theme::failure());
        }
        QCOMPARE(page->connected(), after);
        // The button's label follows the flag after the code.
        QCOMPARE(page->connectButton()->text(),
                 after ? QStringLiteral("Disconnect") : QStringLiteral("Connect"));
        QVERIFY(page->deviceRow()->isVisible());  // codes never move the row
    }

    void guard_data() {
        QTest::addColumn<Screen>("screen");
        QTest::addColumn<QString>("path");        // the read that fails or answers `body`
        QTest::addColumn<QByteArray>("body");     // empty: a failure
        QTest::addColumn<QJsonObject>("fields");  // of the PPOB sale
        QTest::addColumn<QJsonValue>("storeName");
        // An empty body makes the read fail with status 500.
        const QByteArray none;
        const QJsonValue keep(QStringLiteral("<keep>"));
        // A header whose created_at is the text "null", which counts as no date.
        QJsonObject noDate = ownerSale();
        noDate["created_at"] = "null";
        const auto sale = [](const char* name) -> QTestData& { return row(Screen::Sale, name); };
        sale("header fails") << kHeader << none << QJsonObject() << keep;
        sale("lines fail") << kLines << none << QJsonObject() << keep;
        sale("no lines") << kLines << reply(QJsonArray()) << QJsonObject() << keep;
        sale("store fails") << kToko << none << QJsonObject() << keep;
        sale("cashier's account fails") << kAkun << none << QJsonObject() << keep;
        sale("date null") << kHeader << reply(noDate) << QJsonObject() << keep;
        // An empty path: no read fails; the store's name itself is the text "null" or blank.
        sale("store name null") << QString() << none << QJsonObject() << QJsonValue("null");
        sale("store name blank") << QString() << none << QJsonObject() << QJsonValue(" ");
        // "held": the header is asked for but its reply is held back until cleanup() releases it.
        sale("header not arrived") << kHeader << QByteArray("held") << QJsonObject() << keep;
        // PPOB rows always carry an empty body; `fails` is given only by "detail fails", which
        // answers with success false, the rest serve ppobSale() with their fields.
        const auto ppob = [](const char* name, const QJsonObject& fields,
                             const QJsonValue& storeName = QStringLiteral("<keep>"),
                             const QString& fails = QString()) {
            row(Screen::Ppob, name) << fails << QByteArray() << fields << storeName;
        };
        ppob("date empty", {{"created_at", ""}});
        ppob("date blank", {{"created_at", " "}});
        ppob("date null text", {{"created_at", "null"}});
        ppob("date absent", {{"created_at", kAbsent}});
        ppob("detail fails", {}, keep, kDetail);
        ppob("name empty", {}, QJsonValue(""));
        ppob("name blank", {}, QJsonValue(" "));
        ppob("name null text", {}, QJsonValue("null"));
        ppob("name absent", {}, QJsonValue(QJsonValue::Null));
    }
    // Before everything needed has arrived, or when a read failed or brought no
    // date or store name, both prints refuse with "Gagal Print" and print
    // nothing; "REFRESH" opens a fresh screen for the same sale over this one.
    void guard() {
        QFETCH(Screen, screen);
        QFETCH(QString, path);
        QFETCH(QByteArray, body);
        QFETCH(QJsonObject, fields);
        QFETCH(QJsonValue, storeName);
        // Kept so the name can be restored after the screen has read the changed one.
        const QString storeKept = backend->store(kStore).value("nama").toString();
        if (storeName != QJsonValue(QStringLiteral("<keep>"))) {
            backend->setStoreField(kStore, "nama", storeName);
        }
        ReceiptPrintScreen* page = nullptr;
        if (screen == Screen::Sale) {
            // When the header itself is not under test, a cashier's sale is served, so the account
            // is read and "cashier's account fails" has a read to fail.
            QJsonObject byCashier = ownerSale();
            byCashier["id_kasir"] = LocalBackend::kCashierId;
            if (path != kHeader) {
                backend->failNext(kHeader, Fault::body(200, reply(byCashier)));
            }
            if (path == kHeader && body == "held") {
                backend->failNext(path, Fault::held());
            } else if (!path.isEmpty()) {
                backend->failNext(path,
                                  body.isEmpty() ? Fault::status(500) : Fault::body(200, body));
            }
            page = openSale();
            QTRY_VERIFY(page->listening());
            // A held header is never taken, so only its request is awaited; repliesTaken() would
            // never hold.
            if (body == "held") {
                QTRY_COMPARE(backend->requestsTo(kHeader).size(), 1);
            } else {
                QTRY_COMPARE(backend->requestsTo(kHeader).size(), 1);
                QTRY_VERIFY(repliesTaken());
            }
        } else {
            backend->failNext(kDetail, path == kDetail ? Fault::successFalse()
                                                       : Fault::body(200, reply(ppobSale(fields))));
            page = openPpobLoaded();
        }
        // Restored only after loading, so the screen read the changed name.
        backend->setStoreField(kStore, "nama", storeKept);
        connectPrinter(page);

        // Both print buttons must be refused the same way; "BATAL" closes each refusal.
        for (const QString& button :
             {QStringLiteral("Print Tanpa Logo"), QStringLiteral("Print")}) {
            QVERIFY(click(page, button));
            AlertDialog* alert = topAlert();
            QVERIFY2(alert, qPrintable(button));
            QCOMPARE(alert->title(), QStringLiteral("Gagal Print"));
            QCOMPARE(alert->text(), QStringLiteral("Print Gagal, Refresh Halaman"));
            // One row's refusal is pictured.
            if (button == QStringLiteral("Print") &&
                QTest::currentDataTag() == QByteArray("sale: no lines")) {
                screenshotAlert(alert, QStringLiteral("printstruk-gagal-print"));
            }
            QVERIFY(click(alert, QStringLiteral("BATAL")));
            QTRY_VERIFY(openAlerts(nav).isEmpty());
        }
        // The refusals leave the screen on top and send nothing.
        QCOMPARE(nav->topScreen(), static_cast<QWidget*>(page));
        QVERIFY(printer->idle());
        QCOMPARE(link->bytes(), QByteArray());

        QVERIFY(click(page, QStringLiteral("Print")));
        // "REFRESH" pushes a new screen for the same sale; the refused one stays beneath it.
        QVERIFY(click(topAlert(), QStringLiteral("REFRESH")));
        QTRY_VERIFY(openAlerts(nav).isEmpty());
        auto* fresh = qobject_cast<ReceiptPrintScreen*>(nav->topScreen());
        QVERIFY(fresh && fresh != page);
        QVERIFY(nav->contains(page));
        if (screen == Screen::Sale) {
            QVERIFY(qobject_cast<PrintstrukPage*>(fresh));
            QCOMPARE(qobject_cast<PrintstrukPage*>(fresh)->id_transaksi_kasir(), kSaleId);
        } else {
            QVERIFY(qobject_cast<PrintstrukppobPage*>(fresh));
            // The fresh PPOB screen makes a second detail read for the same id.
            QTRY_COMPARE(backend->requestsTo(kDetail).size(), 2);
            QCOMPARE(backend->requestsTo(kDetail).last().queryValue("id_transaksi_ppob"), kId);
            QTRY_VERIFY(repliesTaken());
        }
    }

    // The sale's screen.

    // "Print Tanpa Logo": the whole receipt at once, the store's texts and the
    // footer centred, the rest at the left, every text in the normal size.
    void printTanpaLogo() {
        // Without the logo the texts equal saleReceipt() alone, with no leading blank line, unlike
        // "Print".
        serve(ownerSale());
        PrintstrukPage* page = openSaleLoaded();
        connectPrinter(page);
        QVERIFY(click(page, QStringLiteral("Print Tanpa Logo")));
        const EscPosDecoder::Decoded d = printed();
        QVERIFY2(d.ok(), qPrintable(d.error));
        QCOMPARE(d.texts(), saleReceipt());
        const QJsonObject toko = backend->store(kStore);
        // Centred: the store's four texts and the footer's texts; the footer picture, the only
        // raster, must be centred too. Every other non-empty line must be at the left; empty lines
        // are not checked.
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
        QVERIFY(EscPosDecoder::paint(d).save(screenshotDir() + "/printstruk-tanpa-logo-paper.png"));
    }

    void cashierAndSums_data() {
        QTest::addColumn<QJsonObject>("header");
        QTest::addColumn<QString>("storeName");  // empty: the demo store's
        QTest::addColumn<QByteArray>("akun");    // the account's reply; empty: the backend's
        QTest::addColumn<QString>("kasir");
        QTest::addColumn<QString>("pajak");
        QTest::addColumn<QString>("jenis");
        // The tax line expected whenever no usable tax was sent.
        const QString zero = QStringLiteral("Pajak : Rp 0,00");
        QJsonObject sale = ownerSale();
        // The demo store's name, whose first word is the expected cashier.
        QTest::newRow("owner, three-word store") << sale << QString() << QByteArray() << "Toko"
                                                 << "Pajak : Rp 1.650,00"
                                                 << "Lunas";
        // A one-word store name is the cashier whole.
        QTest::newRow("owner, one-word store")
            << sale << "Sumberrejeki" << QByteArray() << "Sumberrejeki"
            << "Pajak : Rp 1.650,00"
            << "Lunas";
        // From here the rows are a cashier's sale, named from the account; the edits accumulate on
        // the same object row after row.
        sale["id_kasir"] = LocalBackend::kCashierId;
        // Tax as empty text and jenis_pembayaran 0, which prints "Hutang"; the next row's "2" as
        // text prints "Lunas".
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
        // Two spaces between the words still give the first word, not an empty one.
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
        const QString storeKept = backend->store(kStore).value("nama").toString();
        // Changed only for the one-word row and restored after loading.
        if (!storeName.isEmpty()) {
            backend->setStoreField(kStore, "nama", storeName);
        }
        // The account's reply is replaced only in the rows that give one; otherwise the backend
        // answers with its own account for the cashier.
        if (!akun.isEmpty()) {
            backend->failNext(kAkun, Fault::body(200, akun));
        }
        serve(header);
        PrintstrukPage* page = openSaleLoaded();
        QTRY_VERIFY(page->hasReceiptLogo());
        backend->setStoreField(kStore, "nama", storeKept);
        // The account is read only for a cashier's sale, with the cashier's id.
        const bool byCashier = header.value("id_kasir").toInt() != 0;
        QCOMPARE(backend->requestsTo(kAkun).size(), byCashier ? 1 : 0);
        if (byCashier) {
            QCOMPARE(backend->requestsTo(kAkun).first().queryValue("id_kasir"),
                     QString::number(LocalBackend::kCashierId));
        }
        connectPrinter(page);
        QVERIFY(click(page, QStringLiteral("Print Tanpa Logo")));
        const QStringList texts = printed().texts();
        // Checked by saleReceipt()'s indices: 7 the cashier, 17 the tax, 8 the date with "Lunas"
        // or "Hutang".
        QCOMPARE(texts.size(), saleReceipt().size());
        QCOMPARE(texts.at(7), pairLine("Kasir: " + kasir, "tunai"));
        QTEST(texts.at(17), "pajak");
        QFETCH(QString, jenis);
        QCOMPARE(texts.at(8), pairLine(tanggalOf(header), jenis));
    }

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
        // Takes the first demo sale of the store by this cashier and payment kind that is
        // completed and has at least two cart lines, so the 27-text base applies.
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
        PrintstrukPage* page = openSaleLoaded(id);
        QTRY_VERIFY(page->hasReceiptLogo());
        connectPrinter(page);
        QVERIFY(click(page, QStringLiteral("Print Tanpa Logo")));
        const EscPosDecoder::Decoded d = printed();
        QVERIFY2(d.ok(), qPrintable(d.error));
        const QStringList texts = d.texts();
        // Cart lines are counted from id_keranjang's comma-separated ids; each line beyond two
        // adds its name and its quantity line, so three ids give 29 texts.
        const int lines = int(sale.value("id_keranjang").toString().split(',').size());
        QCOMPARE(texts.size(), 27 + 2 * (lines - 2));
        QCOMPARE(texts.at(6), "ID TRX: " + id);
        QCOMPARE(texts.at(7),
                 pairLine("Kasir: " + cashier, sale.value("metode_pembayaran").toString()));
        QCOMPARE(texts.at(8), pairLine(tanggalOf(sale), right));
        const FormatRupiah rupiah;
        // toInteger() gives 0 for an absent or null tax, so "Rp 0,00" is expected then.
        const qint64 pajak = sale.value("pajak").toInteger();
        QVERIFY(texts.contains("Pajak : " + rupiah.convertIDR(pajak)));
        QVERIFY(texts.contains("Total : " + rupiah.convertIDR(sale.value("total").toInteger())));
    }

    // Two prints one after the other: two whole receipts, in order.
    void twoQuickPrints() {
        serve(ownerSale());
        PrintstrukPage* page = openSaleLoaded();
        QTRY_VERIFY(page->hasReceiptLogo());
        connectPrinter(page);
        QVERIFY(click(page, QStringLiteral("Print Tanpa Logo")));
        // The second print is asked while the first may still be queued; both receipts must arrive
        // whole and in order, 54 texts.
        QVERIFY(click(page, QStringLiteral("Print Tanpa Logo")));
        QCOMPARE(printed().texts(), saleReceipt() + saleReceipt());
    }

    // "Connect" without a choice asks for one; with one it hides the row at
    // once, before the printer answers; "Disconnect" shows it again.
    void connectAndDisconnect() {
        // The link never reports connected after an open, so the screen stays between asking and
        // being connected.
        link->answersConnect = false;
        PrintstrukPage* page = openSaleLoaded();
        QCOMPARE(page->devices()->choices().size(), 2);
        // The entry at index 1 shows kOther's name.
        QCOMPARE(page->devices()->choices().at(1).text, kOther.name);
        QCOMPARE(page->devices()->hint(), QStringLiteral("Pilih Print"));
        QTRY_VERIFY(Snackbar::currentText(page).isEmpty());
        screenshot(app.get(), QStringLiteral("printstruk-disconnected"));

        QVERIFY(click(page, QStringLiteral("Connect")));
        QCOMPARE(lastSnackbarText(), QStringLiteral("Print Belum Dipilih!"));
        QCOMPARE(lastSnackbarColor(), Theme::failure());
        // Without a choice nothing is opened and the row stays.
        QVERIFY(link->opened.isEmpty());
        QVERIFY(page->deviceRow()->isVisible());

        // Chosen as a person does: the list's second entry.
        page->devices()->box()->setFocus();
        // Two Down presses are expected to land on the second device.
        QTest::keyClick(page->devices()->box(), Qt::Key_Down);
        QTest::keyClick(page->devices()->box(), Qt::Key_Down);
        QCOMPARE(page->devices()->value(), kOther.address);
        QVERIFY(click(page, QStringLiteral("Connect")));
        // The row hides at the click while the button still says "Connect", since no answer came.
        QVERIFY(!page->deviceRow()->isVisible());
        QCOMPARE(link->opened, QList<PrinterDevice>{kOther});
        QCOMPARE(page->connectButton()->text(), QStringLiteral("Connect"));

        // No answer: "Connect" tries the same device again.
        QVERIFY(click(page, QStringLiteral("Connect")));
        QCOMPARE(link->opened, (QList<PrinterDevice>{kOther, kOther}));

        // The printer's answer turns the button.
        link->report(1);
        QCOMPARE(page->connectButton()->text(), QStringLiteral("Disconnect"));
        QTRY_VERIFY(Snackbar::currentText(page).isEmpty());
        screenshot(app.get(), QStringLiteral("printstruk-connected"));
        QVERIFY(click(page, QStringLiteral("Disconnect")));
        QCOMPARE(link->closes, 1);
        QVERIFY(page->deviceRow()->isVisible());
        // Awaited, since the button may turn back only after the close is reflected.
        QTRY_COMPARE(page->connectButton()->text(), QStringLiteral("Connect"));
    }

    // A printer already connected at opening: the row is hidden, the button
    // says "Disconnect". A failed device list leaves the screen deaf.
    void openingState() {
        // Reported before opening, so the screen must learn the state at opening, not from a
        // change.
        link->report(1);
        PrintstrukPage* page = openSaleLoaded();
        QVERIFY(page->connected());
        QVERIFY(!page->deviceRow()->isVisible());
        QCOMPARE(page->connectButton()->text(), QStringLiteral("Disconnect"));

        link->listFails = true;
        PrintstrukPage* deaf = openSale();
        // Two header reads: the first screen's and this one's.
        QTRY_COMPARE(backend->requestsTo(kHeader).size(), 2);
        QTRY_VERIFY(repliesTaken());
        QVERIFY(deaf->devices()->choices().isEmpty());
        // A state change after a failed device list is not followed: the screen does not listen
        // and the row stays shown.
        link->report(0);
        QVERIFY(!deaf->listening());
        QVERIFY(deaf->deviceRow()->isVisible());
    }

    // Every open print screen listens until it closes: "Refresh" stacks a
    // fresh screen, both follow a state change and it is said once; the screen
    // beneath says nothing again when it is back on top.
    void stackedScreensSayEachStateOnce() {
        PrintstrukPage* first = openSaleLoaded();
        QVERIFY(click(first, QStringLiteral("Refresh")));
        QPointer<PrintstrukPage> second = qobject_cast<PrintstrukPage*>(nav->topScreen());
        QVERIFY(second && second != first);
        QCOMPARE(second->id_transaksi_kasir(), kSaleId);
        QTRY_VERIFY(second->listening());
        QTRY_VERIFY(repliesTaken());
        QVERIFY(first->listening());

        // Each snackbar asks the recording Delay for its 2 seconds.
        const auto messagesAsked = [] {
            // Counts the 2000 ms delays recorded since startRecording(); each snackbar asks for
            // one.
            return Delay::recorded().count(std::chrono::milliseconds(2000));
        };
        Delay::startRecording();
        link->report(1);
        QVERIFY(second->connected());
        QVERIFY(first->connected());
        // Both screens follow the change, yet the message is said once.
        QCOMPARE(Snackbar::currentText(first), QStringLiteral("Print Connect"));
        QCOMPARE(messagesAsked(), 1);

        // Back closes the second screen; its deletion may still be pending.
        nav->back();
        QCOMPARE(nav->topScreen(), first);
        QCOMPARE(first->connectButton()->text(), QStringLiteral("Disconnect"));
        // A closed screen says nothing, also before its deletion runs.
        link->report(0);
        // Only the first screen speaks, so the count becomes 2.
        QVERIFY(!first->connected());
        QCOMPARE(Snackbar::currentText(first), QStringLiteral("Print Disconnect"));
        QCOMPARE(messagesAsked(), 2);
        QTRY_VERIFY(second.isNull());
        // The first screen alone says code 12's message, making 3.
        link->report(12);
        QCOMPARE(messagesAsked(), 3);
        Delay::stopRecording();

        // An alert over the screen keeps it listening.
        QVERIFY(click(first, QStringLiteral("Print")));
        QVERIFY(topAlert());
        QVERIFY(first->listening());
    }

    void kasirOpensTheCashierHome() {
        PrintstrukPage* page = openSaleLoaded();
        // "Kasir" pushes the cashier screen on its home tab over the receipt screen, which stays
        // in the stack.
        QVERIFY(click(page, QStringLiteral("Kasir")));
        auto* kasir = qobject_cast<KasirPage*>(nav->topScreen());
        QVERIFY(kasir);
        QCOMPARE(kasir->currentTab(), KasirPage::TabItem::home);
        QVERIFY(nav->contains(page));
    }

    // The PPOB sale's screen.

    void ppobPrintTanpaLogo_data() {
        QTest::addColumn<QJsonValue>("nama_kasir");
        QTest::addColumn<QString>("slogan");  // "<store>": the demo store's
        QTest::addColumn<QString>("kasir");
        // Columns: nama_kasir as sent, the slogan, the expected cashier; an empty or absent name
        // prints "Kasir: " with nothing after it.
        QTest::newRow("two words") << QJsonValue("Andi Wijaya") << "<store>"
                                   << "Andi";
        QTest::newRow("one word") << QJsonValue("Andi") << "<store>"
                                  << "Andi";
        QTest::newRow("empty name") << QJsonValue("") << "<store>"
                                    << "";
        QTest::newRow("no name") << kAbsent << "<store>"
                                 << "";
        // With an empty slogan, item 4 is still a line, checked as centred though its text is
        // empty.
        QTest::newRow("empty slogan") << QJsonValue("Andi Wijaya") << ""
                                      << "Andi";
    }

    // "Print Tanpa Logo": the 25 steps at once, the store's texts and the footer
    // centred, the rest at the left; the seller by the first word of the name.
    void ppobPrintTanpaLogo() {
        QFETCH(QJsonValue, nama_kasir);
        QFETCH(QString, slogan);
        QFETCH(QString, kasir);
        // Kept and restored once the screen has read the changed slogan.
        const QString sloganKept = backend->store(kStore).value("slogan").toString();
        if (slogan != "<store>") {
            backend->setStoreField(kStore, "slogan", slogan);
        }
        // Only nama_kasir is overridden; kAbsent removes it.
        backend->failNext(kDetail, Fault::body(200, reply(ppobSale({{"nama_kasir", nama_kasir}}))));
        PrintstrukppobPage* page = openPpobLoaded();
        backend->setStoreField(kStore, "slogan", sloganKept);
        connectPrinter(page);
        QVERIFY(click(page, QStringLiteral("Print Tanpa Logo")));
        const EscPosDecoder::Decoded d = printed();
        QVERIFY2(d.ok(), qPrintable(d.error));
        const QStringList expected = ppobReceipt(kasir, slogan);
        QCOMPARE(d.texts(), expected);
        // 25 items, one per expected text.
        QCOMPARE(d.items.size(), 25);
        const QSet<int> centred{1, 2, 3, 4, 19, 20, 21, 22};
        // Checked by index, since texts repeat; empty lines are skipped except index 4.
        for (int i = 0; i < d.items.size(); ++i) {
            const EscPosDecoder::Item& item = d.items[i];
            if (item.kind == EscPosDecoder::Item::Kind::Raster) {
                QCOMPARE(item.raster.align, 1);
            } else if (!expected[i].isEmpty() || i == 4) {
                QCOMPARE(item.line.align, centred.contains(i) ? 1 : 0);
                QCOMPARE(item.line.widthScale, 1);
                QCOMPARE(item.line.heightScale, 1);
            }
        }
        QCOMPARE(nav->topScreen(), static_cast<QWidget*>(page));
        QCOMPARE(openAlerts(nav).size(), 0);
    }

    // The store's logo goes to the paper byte for byte: a 16 x 2 picture is
    // one raster band two bytes wide and two rows high.
    void logoBytes() {
        // Top row: the first eight dots black; bottom row: only the sixteenth.
        QImage image(16, 2, QImage::Format_RGB32);
        image.fill(Qt::white);
        for (int x = 0; x < 8; ++x) {
            image.setPixel(x, 0, qRgb(0, 0, 0));  // left half of the top row
        }
        image.setPixel(15, 1, qRgb(0, 0, 0));  // the last dot of the bottom row
        QByteArray png;
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        image.save(&buffer, "PNG");
        // This PNG is served as the store photo, once.
        backend->failNext(kPhoto, Fault::body(200, png));
        backend->failNext(kDetail, Fault::body(200, reply(ppobSale())));
        PrintstrukppobPage* page = openPpobLoaded();
        QTRY_VERIFY(page->hasStoreLogo());
        connectPrinter(page);
        QVERIFY(click(page, QStringLiteral("Print")));
        QVERIFY(click(topAlert(), QStringLiteral("PRINT")));
        QTRY_VERIFY(openAlerts(nav).isEmpty());
        QTRY_VERIFY(printer->idle());
        // After the command and the size (two bytes wide, two rows high), each row follows from
        // the picture, the leftmost dot in the high bit: top row ff then 00, bottom row 00 then
        // 01.
        const QByteArray raster = hexBytes(
            "1d763000"
            "0200"
            "0200"
            "ff00"
            "0001");
        // On failure the message shows every collected byte in hex.
        QVERIFY2(link->bytes().contains(raster), link->bytes().toHex().constData());
        // Decoded, the print starts with the blank line and the 16x2 image.
        QCOMPARE(printed().texts().mid(0, 2), (QStringList{"", "[image 16x2]"}));
    }

    // "Connect" without a choice asks for one; a printer connected at opening
    // hides the choice and offers "Disconnect".
    void connection() {
        PrintstrukppobPage* page = openPpobLoaded();
        QCOMPARE(page->devices()->hint(), QStringLiteral("Pilih Print"));
        QTRY_VERIFY(Snackbar::currentText(page).isEmpty());
        screenshot(app.get(), QStringLiteral("printstrukppob-disconnected"));
        QVERIFY(click(page, QStringLiteral("Connect")));
        QCOMPARE(lastSnackbarText(), QStringLiteral("Print Belum Dipilih!"));
        QCOMPARE(lastSnackbarColor(), Theme::failure());
        QVERIFY(link->opened.isEmpty());
        QVERIFY(page->deviceRow()->isVisible());

        link->report(1);
        // The stack is cleared, its replies awaited and the requests forgotten, so
        // openPpobLoaded()'s single detail read holds for the second screen.
        nav->pushAndRemoveAll(new QWidget);
        QTRY_VERIFY(repliesTaken());
        backend->clearRequests();
        PrintstrukppobPage* again = openPpobLoaded();
        // The earlier report of 1 is known at opening.
        QVERIFY(again->connected());
        QVERIFY(!again->deviceRow()->isVisible());
        QCOMPARE(again->connectButton()->text(), QStringLiteral("Disconnect"));
        QTRY_VERIFY(Snackbar::currentText(again).isEmpty());
        screenshot(app.get(), QStringLiteral("printstrukppob-connected"));
        QVERIFY(click(again, QStringLiteral("Disconnect")));
        QCOMPARE(link->closes, 1);
        QVERIFY(again->deviceRow()->isVisible());
    }

    // "Refresh" is an orange pill at least 150 × 40 with 15-pixel white text;
    // the "INFO" question's "BATAL" is blue-grey, the "Gagal Print" one grey.
    void buttonLooks() {
        // The colour drawn at a point; by default beside the label, inside the edge.
        const auto fillAt = [](QPushButton* button, int x = 8, int y = -1) {
            // The grab is in device pixels, so points are scaled by the ratio to hold on high-DPI
            // screens.
            const QImage image = button->grab().toImage();
            const qreal dpr = image.devicePixelRatio();
            // By default the middle row of the button.
            return image.pixelColor(int(x * dpr), int((y < 0 ? button->height() / 2 : y) * dpr))
                .name();
        };
        // A failed detail leaves no date, so both prints are refused.
        backend->failNext(kDetail, Fault::status(500));  // no date: "Gagal Print"
        PrintstrukppobPage* page = openPpobLoaded();
        QPushButton* refresh = buttonIn(page, QStringLiteral("Refresh"));
        QVERIFY(refresh);
        QTRY_VERIFY(refresh->isVisible());
        QVERIFY2(
            refresh->width() >= 150 && refresh->height() >= 40,
            qPrintable(QStringLiteral("%1 x %2").arg(refresh->width()).arg(refresh->height())));
        // Polished so the style's font and palette are applied before they are read.
        refresh->ensurePolished();
        QCOMPARE(refresh->font().pixelSize(), 15);
        QCOMPARE(refresh->palette().color(QPalette::ButtonText), QColor(Qt::white));
        QCOMPARE(fillAt(refresh, 4), Theme::orange().name());
        // Round at its ends: a corner a few pixels in is still outside (seen
        // on the row that holds it; the button's own picture fills its corners).
        const QImage row = refresh->parentWidget()->grab(refresh->geometry()).toImage();
        const qreal dpr = row.devicePixelRatio();
        // Three pixels in from the corner lies outside the round end, while four in at mid-height
        // is orange.
        QVERIFY(row.pixelColor(int(3 * dpr), int(3 * dpr)).name() != Theme::orange().name());
        QCOMPARE(row.pixelColor(int(4 * dpr), int(refresh->height() / 2 * dpr)).name(),
                 Theme::orange().name());

        QVERIFY(click(page, QStringLiteral("Print Tanpa Logo")));
        AlertDialog* refused = topAlert();
        QVERIFY(refused);
        QCOMPARE(refused->title(), QStringLiteral("Gagal Print"));
        // The refusal's "BATAL" is grey; the INFO question's, below, is blue-grey.
        QCOMPARE(fillAt(buttonIn(refused, QStringLiteral("BATAL"))), Theme::grey().name());
        QVERIFY(click(refused, QStringLiteral("BATAL")));
        QTRY_VERIFY(openAlerts(nav).isEmpty());

        // The next detail read is served, so the fresh screen loads fully.
        backend->failNext(kDetail, Fault::body(200, reply(ppobSale())));
        QVERIFY(click(page, QStringLiteral("Refresh")));
        auto* fresh = qobject_cast<PrintstrukppobPage*>(nav->topScreen());
        QVERIFY(fresh && fresh != page);
        QTRY_VERIFY(fresh->listening());
        QTRY_VERIFY(repliesTaken());
        QVERIFY(click(fresh, QStringLiteral("Print")));
        AlertDialog* info = topAlert();
        QVERIFY(info);
        QCOMPARE(info->title(), QStringLiteral("INFO"));
        QCOMPARE(fillAt(buttonIn(info, QStringLiteral("BATAL"))), Theme::blueGrey().name());
        // Waits for the slide-in to end before the picture.
        QTRY_VERIFY(info->findChild<QPropertyAnimation*>() &&
                    info->findChild<QPropertyAnimation*>()->state() == QAbstractAnimation::Stopped);
        screenshot(app.get(), QStringLiteral("printstrukppob-info"));
    }

    void ppobButton_data() {
        QTest::addColumn<bool>("verified");
        QTest::addColumn<QString>("screen");
        // The PIN state and the name of the screen expected on top after "PPOB".
        QTest::newRow("PIN not yet accepted") << false << "VerifikasipinppobPage";
        QTest::newRow("PIN accepted") << true << "PpobPage";
    }

    // "PPOB" leads into the section through its PIN, on the home tab.
    void ppobButton() {
        QFETCH(bool, verified);
        QFETCH(QString, screen);
        // Set before opening; cleanup() resets it.
        PpobGate::setVerified(verified);
        PrintstrukppobPage* page = openPpobLoaded();
        QVERIFY(click(page, QStringLiteral("PPOB")));
        // topName() gives the registered name of the top screen.
        QTRY_COMPARE(topName(nav), screen);
        QVERIFY(nav->contains(page));
    }
};

// Creates the application and runs every private slot, the _data rows first.
QTEST_MAIN(TestReceiptPrint)
#include "tst_receipt_print.moc"
