// The print screen of a PPOB sale, posing as a phone, against the local
// backend, with the real printer queue writing into a byte collector that the
// independent decoder reads back: the two print sequences, the seller's first
// name, the print guard, the connection and its state codes, and the way back
// into the PPOB section.

#include <QBuffer>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPropertyAnimation>
#include <QPushButton>
#include <QTest>

#include "apiservice/api.h"
#include "app/my_app.h"
#include "escpos_decoder.h"
#include "widgets/page_registry.h"
#include "pages/ppob/ppob_gate.h"
#include "pages/transaksippob/printstrukppob_page.h"
#include "platform/queued_printer.h"
#include "test_support.h"
#include "widgets/alert_dialog.h"
#include "widgets/form.h"
#include "widgets/navigator.h"
#include "platform/platform_detail.h"
#include "widgets/snackbar.h"
#include "widgets/theme.h"

using namespace TestSupport;
using localbackend::Fault;
using localbackend::LocalBackend;

namespace {

const QString kDetail = QStringLiteral("app/v1/transaksippob/detail");
const QString kToko = QStringLiteral("app/v1/toko");
const QString kPhoto = QStringLiteral("images/toko/toko-7.jpg");
const int kStore = LocalBackend::kHeadOfficeStoreId;
const QString kId = QStringLiteral("315");
const PrinterDevice kPrinter{QStringLiteral("RPP02N"), QStringLiteral("66:22:B1:07:3C:9E")};
// A sentinel for sale()'s overrides: a field set to this value is removed from the row instead of
// stored, so a row can lack a key altogether, which differs from an empty string or a JSON null.
const QJsonValue kAbsent(QStringLiteral("<absent>"));

// Builds the detail record of sale 315 and applies `fields` over it. An empty `fields` gives the
// record that receipt() describes, for example "Harga Jual: Rp 22.850,00" taken from
// selling_price_toko and not from price or selling_price.
QJsonObject sale(const QJsonObject& fields = {}) {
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
    // Each override either drops its key or replaces the value. For example, {"nama_kasir",
    // kAbsent} removes the seller, while {"created_at", ""} keeps the key with an empty text.
    for (auto it = fields.begin(); it != fields.end(); ++it) {
        if (it.value() == kAbsent) {
            row.remove(it.key());
        } else {
            row.insert(it.key(), it.value());
        }
    }
    return row;
}

// Wraps `data` in the {"success": true, "data": ...} envelope as compact JSON, to serve as the
// body that Fault::body hands back for one request.
QByteArray reply(const QJsonValue& data) {
    return QJsonDocument(QJsonObject{{"success", true}, {"data", data}})
        .toJson(QJsonDocument::Compact);
}

// Turns hex text into raw bytes so an expected printer sequence can be written as readable pairs.
QByteArray hexBytes(const char* hex) {
    return QByteArray::fromHex(hex);
}

}  // namespace

class TestPrintstrukppob : public QObject {
    Q_OBJECT
    std::unique_ptr<LocalBackend> backend;
    // The window stays open for the whole run. Each test only swaps the screens on its navigator.
    std::unique_ptr<MyApp> app;
    // The navigator belongs to `app` and is never deleted here.
    Navigator* nav = nullptr;
    // The fake link collects every byte sent to the printer and reports state codes. init()
    // creates a fresh one for each test, so no bytes or connection state carry over.
    std::unique_ptr<FakePrinterLink> link;
    // The real queue writes into `link`, so it must be destroyed first. cleanup() resets it before
    // `link`, and the reverse declaration order does the same at teardown.
    std::unique_ptr<QueuedPrinter> printer;

    // The receipt of sale() with the demo store, sold by `kasir`.
    QStringList receipt(const QString& kasir = QStringLiteral("Andi"),
                        const QString& slogan = QStringLiteral("<store>")) const {
        // The store's fields are read from the backend when this is called, so any change made to
        // them for a load must be undone before the call. The slogan is passed in separately for
        // that reason. The list holds 25 lines, one for each step of a print without the logo.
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

    // Creates the page through the registry by name with the sale's id and pushes it. It returns
    // at once, before any reply arrives.
    PrintstrukppobPage* open() {
        auto* page = qobject_cast<PrintstrukppobPage*>(
            Pages::create(QStringLiteral("PrintstrukppobPage"), {{"id", kId}}));
        nav->push(page);
        return page;
    }
    // Opened with every load answered and taken, listening to the printer.
    PrintstrukppobPage* openLoaded() {
        // Waits until exactly one detail request has gone out, the receipt logo is ready, the page
        // listens to the printer and no reply is still on its way.
        PrintstrukppobPage* page = open();
        // The QTRY macros return on failure. Inside a void lambda that return only leaves the
        // lambda, so the failure is still recorded while openLoaded can return the page.
        [&] {
            QTRY_COMPARE(backend->requestsTo(kDetail).size(), 1);
            QTRY_VERIFY(page->hasReceiptLogo());
            QTRY_VERIFY(page->listening());
            QTRY_VERIFY(repliesTaken());
        }();
        return page;
    }
    // This needs `link` to list kPrinter, which init() arranges. The bytes of the connection
    // itself are cleared, so a later decode sees only the print.
    void connectPrinter(PrintstrukppobPage* page) {
        page->devices()->setValue(kPrinter.address);
        QVERIFY(click(page, QStringLiteral("Connect")));
        QTRY_VERIFY(page->connected());
        QTRY_VERIFY(printer->idle());
        link->clearBytes();
    }
    // Waits for the queue to drain, then decodes everything the link has collected since the last
    // clear.
    EscPosDecoder::Decoded printed() {
        [&] { QTRY_VERIFY(printer->idle()); }();
        return EscPosDecoder::decode(link->bytes());
    }
    // Returns null when the top screen is not an alert, because qobject_cast yields null for other
    // widgets.
    AlertDialog* topAlert() const { return qobject_cast<AlertDialog*>(nav->top()); }

private slots:
    void initTestCase() {
        // TZ is set before the application starts, so "10/05/2022 07:30" on the receipt does not
        // depend on the machine's own zone.
        qputenv("TZ", "Asia/Jakarta");
        prepareApplication();
        PlatformDetails::instance().overrideForTests(false, true);
        backend = startBackend();
        clearSession();
        signIn(Role::Owner);
        app = openWindow(420, 800);
        nav = app->navigator();
    }
    // The order matters: late replies must land before faults and the request log are cleared, or
    // they would count towards the next test.
    void init() {
        // A reply the last test left on its way lands before the record is cleared.
        QTRY_VERIFY_WITH_TIMEOUT(TestSupport::repliesTaken(), 60000);
        backend->clearFaults();
        backend->clearRequests();
        link = std::make_unique<FakePrinterLink>();
        link->devices = {kPrinter};
        printer = std::make_unique<QueuedPrinter>(link.get());
        // Prints from the page go to whatever instance is set here, so each test's queue and link
        // receive them.
        ThermalPrinter::setInstance(printer.get());
        nav->pushAndRemoveAll(new QWidget);
    }
    // Held replies are released first so they can arrive and be taken. The global instance is
    // cleared before the queue is destroyed so that nothing keeps a pointer to it. The PPOB gate
    // is reset because ppobButton changes it.
    void cleanup() {
        backend->releaseHeld();
        nav->pushAndRemoveAll(new QWidget);
        QTRY_VERIFY(repliesTaken());
        ThermalPrinter::setInstance(nullptr);
        printer.reset();
        link.reset();
        PpobGate::setVerified(false);
    }
    void cleanupTestCase() {
        // The window goes before the session is cleared.
        app.reset();
        clearSession();
    }

    // The seller is a QJsonValue so that kAbsent can remove the key. `kasir` is the expected first
    // word, and it is empty when the name is empty or missing.
    void printTanpaLogo_data() {
        QTest::addColumn<QJsonValue>("nama_kasir");
        QTest::addColumn<QString>("slogan");  // "<store>": the demo store's
        QTest::addColumn<QString>("kasir");
        QTest::newRow("two words") << QJsonValue("Andi Wijaya") << "<store>"
                                   << "Andi";
        QTest::newRow("one word") << QJsonValue("Andi") << "<store>"
                                  << "Andi";
        QTest::newRow("empty name") << QJsonValue("") << "<store>"
                                    << "";
        QTest::newRow("no name") << kAbsent << "<store>"
                                 << "";
        // With an empty store slogan, its receipt line stays as an empty, centred line.
        QTest::newRow("empty slogan") << QJsonValue("Andi Wijaya") << ""
                                      << "Andi";
    }
    // "Print Tanpa Logo": the 25 steps at once, the store's texts and the footer
    // centred, the rest at the left; the seller by the first word of the name.
    void printTanpaLogo() {
        QFETCH(QJsonValue, nama_kasir);
        QFETCH(QString, slogan);
        QFETCH(QString, kasir);
        // The slogan is changed only while the page loads and is restored right after. The print
        // can then only show the changed slogan if the page kept what it loaded.
        const QString sloganKept = backend->store(kStore).value("slogan").toString();
        if (slogan != "<store>") {
            backend->setStoreField(kStore, "slogan", slogan);
        }
        // Only nama_kasir differs from the default sale. A value of kAbsent drops it.
        backend->failNext(kDetail, Fault::body(200, reply(sale({{"nama_kasir", nama_kasir}}))));
        PrintstrukppobPage* page = openLoaded();
        backend->setStoreField(kStore, "slogan", sloganKept);
        connectPrinter(page);
        QVERIFY(click(page, QStringLiteral("Print Tanpa Logo")));
        const EscPosDecoder::Decoded d = printed();
        QVERIFY2(d.ok(), qPrintable(d.error));
        const QStringList expected = receipt(kasir, slogan);
        QCOMPARE(d.texts(), expected);
        QCOMPARE(d.items.size(), 25);
        // Indexes 1 to 4 are the store's name, address, phone and slogan. Indexes 19 to 22 are the
        // footer lines and the footer image.
        const QSet<int> centred{1, 2, 3, 4, 19, 20, 21, 22};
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
        // Printing leaves the page on top with no dialog open.
        QCOMPARE(nav->topScreen(), static_cast<QWidget*>(page));
        QCOMPARE(openAlerts(nav).size(), 0);
    }

    // "Print" asks first; "PRINT" prints a new line and the store's logo
    // (fetched without credentials) before the 25 steps and closes its alert.
    void printWithLogo() {
        backend->failNext(kDetail, Fault::body(200, reply(sale())));
        PrintstrukppobPage* page = openLoaded();
        QTRY_VERIFY(page->hasStoreLogo());
        const auto photo = backend->requestsTo(kPhoto);
        QCOMPARE(photo.size(), 1);
        // The photo is fetched once and without an Authorization header.
        QVERIFY(!photo.first().hasHeader(QStringLiteral("Authorization")));
        connectPrinter(page);

        QVERIFY(click(page, QStringLiteral("Print")));
        AlertDialog* info = topAlert();
        QVERIFY(info);
        QCOMPARE(info->title(), QStringLiteral("INFO"));
        // "Print" only opens the question. Nothing reaches the printer until "PRINT" is chosen.
        QCOMPARE(link->bytes(), QByteArray());  // nothing until "PRINT"
        QVERIFY(click(info, QStringLiteral("PRINT")));
        QTRY_VERIFY(openAlerts(nav).isEmpty());
        const EscPosDecoder::Decoded d = printed();
        QVERIFY2(d.ok(), qPrintable(d.error));
        // With the logo, a blank line and the 128 x 128 image come before the 25 lines, which
        // makes 27 items.
        QCOMPARE(d.texts(), (QStringList{"", "[image 128x128]"} + receipt()));
        QCOMPARE(d.items.size(), 27);
        QCOMPARE(nav->topScreen(), static_cast<QWidget*>(page));
    }

    // A logo the image host refuses is left out; the other steps print.
    void storeLogoUnreadable() {
        // The photo's failure is queued before the detail so that it is in place when the page
        // asks for the photo.
        backend->failNext(kPhoto, Fault::status(404));
        backend->failNext(kDetail, Fault::body(200, reply(sale())));
        PrintstrukppobPage* page = openLoaded();
        QCOMPARE(backend->requestsTo(kPhoto).size(), 1);
        QVERIFY(!page->hasStoreLogo());
        connectPrinter(page);
        QVERIFY(click(page, QStringLiteral("Print")));
        QVERIFY(click(topAlert(), QStringLiteral("PRINT")));
        QTRY_VERIFY(openAlerts(nav).isEmpty());
        // The blank line before the logo still prints, but no image item follows it.
        QCOMPARE(printed().texts(), QStringList{""} + receipt());
    }

    // The store's logo goes to the paper byte for byte: a 16 x 2 picture is
    // one raster band two bytes wide and two rows high.
    void logoBytes() {
        // A 16 x 2 picture small enough that its raster can be written out by hand in the bytes
        // below.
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
        // The photo request is answered with this PNG instead of the store's own picture.
        backend->failNext(kPhoto, Fault::body(200, png));
        backend->failNext(kDetail, Fault::body(200, reply(sale())));
        PrintstrukppobPage* page = openLoaded();
        QTRY_VERIFY(page->hasStoreLogo());
        connectPrinter(page);
        QVERIFY(click(page, QStringLiteral("Print")));
        QVERIFY(click(topAlert(), QStringLiteral("PRINT")));
        QTRY_VERIFY(openAlerts(nav).isEmpty());
        QTRY_VERIFY(printer->idle());
        const QByteArray raster = hexBytes(
            "1d763000"
            "0200"
            "0200"
            "ff00"
            "0001");
        // The raster is searched for anywhere in the output because the text steps come before and
        // after it. On failure, all the bytes are shown in hex.
        QVERIFY2(link->bytes().contains(raster), link->bytes().toHex().constData());
        // The decoder reads the picture back at 16 x 2, after the leading blank line.
        QCOMPARE(printed().texts().mid(0, 2), (QStringList{"", "[image 16x2]"}));
    }

    void guard_data() {
        // These are overrides for sale(). A store name of "<keep>" leaves the store as it is.
        // `detailFails` makes the detail answer with success false.
        QTest::addColumn<QJsonObject>("fields");  // of the sale
        QTest::addColumn<QJsonValue>("storeName");
        QTest::addColumn<bool>("detailFails");
        QJsonValue keep(QStringLiteral("<keep>"));
        QTest::newRow("date empty") << QJsonObject{{"created_at", ""}} << keep << false;
        QTest::newRow("date blank") << QJsonObject{{"created_at", " "}} << keep << false;
        // The literal text "null" counts as no date, just like an empty, blank or missing one.
        QTest::newRow("date null text") << QJsonObject{{"created_at", "null"}} << keep << false;
        QTest::newRow("date absent") << QJsonObject{{"created_at", kAbsent}} << keep << false;
        QTest::newRow("detail fails") << QJsonObject{} << keep << true;
        QTest::newRow("name empty") << QJsonObject{} << QJsonValue("") << false;
        QTest::newRow("name blank") << QJsonObject{} << QJsonValue(" ") << false;
        QTest::newRow("name null text") << QJsonObject{} << QJsonValue("null") << false;
        // A JSON null name is stored in the store as it is, unlike kAbsent in the sale.
        QTest::newRow("name absent") << QJsonObject{} << QJsonValue(QJsonValue::Null) << false;
    }
    // Without a date or a store name both prints refuse with "Gagal Print" and
    // print nothing; "REFRESH" opens a fresh screen for the same sale.
    void guard() {
        QFETCH(QJsonObject, fields);
        QFETCH(QJsonValue, storeName);
        QFETCH(bool, detailFails);
        // The store name is changed only for the load and restored right after, so the refusal
        // rests on what the page loaded.
        const QString kept = backend->store(kStore).value("nama").toString();
        if (storeName != QJsonValue(QStringLiteral("<keep>"))) {
            backend->setStoreField(kStore, "nama", storeName);
        }
        backend->failNext(
            kDetail, detailFails ? Fault::successFalse() : Fault::body(200, reply(sale(fields))));
        PrintstrukppobPage* page = openLoaded();
        backend->setStoreField(kStore, "nama", kept);
        connectPrinter(page);
        // Both buttons refuse in the same way, and each refusal is closed with "BATAL" before the
        // next click.
        for (const QString& button :
             {QStringLiteral("Print Tanpa Logo"), QStringLiteral("Print")}) {
            QVERIFY(click(page, button));
            AlertDialog* alert = topAlert();
            QVERIFY2(alert, qPrintable(button));
            QCOMPARE(alert->title(), QStringLiteral("Gagal Print"));
            QCOMPARE(alert->text(), QStringLiteral("Print Gagal, Refresh Halaman"));
            QVERIFY(click(alert, QStringLiteral("BATAL")));
            QTRY_VERIFY(openAlerts(nav).isEmpty());
        }
        // After both refusals the queue is idle and no byte was sent.
        QVERIFY(printer->idle());
        QCOMPARE(link->bytes(), QByteArray());
        // The refusal also offers "REFRESH", which replaces the page with a new page for the same
        // sale.
        QVERIFY(click(page, QStringLiteral("Print")));
        QVERIFY(click(topAlert(), QStringLiteral("REFRESH")));
        QTRY_VERIFY(openAlerts(nav).isEmpty());
        auto* fresh = qobject_cast<PrintstrukppobPage*>(nav->topScreen());
        QVERIFY(fresh && fresh != page);
        // The new page's own load is the second detail request, and it carries the same id as
        // id_transaksi_ppob.
        QTRY_COMPARE(backend->requestsTo(kDetail).size(), 2);
        QCOMPARE(backend->requestsTo(kDetail).last().queryValue("id_transaksi_ppob"), kId);
        QTRY_VERIFY(repliesTaken());
    }

    // While no printer is connected both prints send nothing and tell nothing;
    // the "INFO" question still closes.
    void disconnectedPrintsNothing() {
        backend->failNext(kDetail, Fault::body(200, reply(sale())));
        PrintstrukppobPage* page = openLoaded();
        QVERIFY(!page->connected());
        // The snackbar shown at opening must clear first. The count then marks where new messages
        // begin.
        QTRY_VERIFY(Snackbar::currentText(page).isEmpty());  // the state it opened with
        const int shown = snackbarsShown();
        QVERIFY(click(page, QStringLiteral("Print Tanpa Logo")));
        QVERIFY(click(page, QStringLiteral("Print")));
        // Even when nothing prints, "PRINT" still closes the question.
        QVERIFY(click(topAlert(), QStringLiteral("PRINT")));
        QTRY_VERIFY(openAlerts(nav).isEmpty());
        QTRY_VERIFY(printer->idle());
        QCOMPARE(link->bytes(), QByteArray());
        // No snackbar was added by either print.
        QCOMPARE(snackbarTexts().mid(shown), QStringList());
        QCOMPARE(nav->topScreen(), static_cast<QWidget*>(page));
    }

    // `before` and `after` are the connected flag around the code, and `green` picks the success
    // colour. Codes 10 and 12 show a message but leave the flag as it was. Code 11 shows nothing
    // and changes nothing.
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
    }
    void stateCodes() {
        QFETCH(bool, before);
        QFETCH(int, code);
        QFETCH(QString, snackbar);
        QFETCH(bool, green);
        QFETCH(bool, after);
        PrintstrukppobPage* page = openLoaded();
        // Code 1 brings the page to connected before the code under check is reported.
        if (before) {
            link->report(1);
        }
        QCOMPARE(page->connected(), before);
        QTRY_VERIFY(Snackbar::currentText(page).isEmpty());
        const int shownBefore = snackbarsShown();
        link->report(code);
        // Exactly one snackbar appears for each code that has a message, and none for code 11.
        QCOMPARE(snackbarsShown(), shownBefore + (snackbar.isEmpty() ? 0 : 1));
        if (!snackbar.isEmpty()) {
            QCOMPARE(lastSnackbarText(), snackbar);
            QCOMPARE(lastSnackbarColor(), green ? Theme::success() : Theme::failure());
        }
        QCOMPARE(page->connected(), after);
        // The button's label follows the flag: "Disconnect" while connected, "Connect" otherwise.
        QCOMPARE(page->connectButton()->text(),
                 after ? QStringLiteral("Disconnect") : QStringLiteral("Connect"));
    }

    // "Connect" without a choice asks for one; a printer connected at opening
    // hides the choice and offers "Disconnect".
    void connection() {
        PrintstrukppobPage* page = openLoaded();
        QCOMPARE(page->devices()->hint(), QStringLiteral("Pilih Print"));
        QTRY_VERIFY(Snackbar::currentText(page).isEmpty());
        screenshot(app.get(), QStringLiteral("printstrukppob-disconnected"));
        QVERIFY(click(page, QStringLiteral("Connect")));
        QCOMPARE(lastSnackbarText(), QStringLiteral("Print Belum Dipilih!"));
        QCOMPARE(lastSnackbarColor(), Theme::failure());
        // Without a chosen device, the link is never asked to open.
        QVERIFY(link->opened.isEmpty());
        QVERIFY(page->deviceRow()->isVisible());

        // The link is connected while the first page is still shown. Opening a second page then
        // proves that the page reads the connection state when it opens.
        link->report(1);
        nav->pushAndRemoveAll(new QWidget);
        QTRY_VERIFY(repliesTaken());
        // The request log is cleared so that openLoaded's count of exactly one detail request
        // holds for the second page.
        backend->clearRequests();
        PrintstrukppobPage* again = openLoaded();
        QVERIFY(again->connected());
        QVERIFY(!again->deviceRow()->isVisible());
        QCOMPARE(again->connectButton()->text(), QStringLiteral("Disconnect"));
        QTRY_VERIFY(Snackbar::currentText(again).isEmpty());
        screenshot(app.get(), QStringLiteral("printstrukppob-connected"));
        QVERIFY(click(again, QStringLiteral("Disconnect")));
        // "Disconnect" closes the link once and brings back the choice of device.
        QCOMPARE(link->closes, 1);
        QVERIFY(again->deviceRow()->isVisible());
    }

    // "Refresh" is an orange pill at least 150 × 40 with 15-pixel white text;
    // the "INFO" question's "BATAL" is blue-grey, the "Gagal Print" one grey.
    void buttonLooks() {
        // The colour drawn at a point; by default beside the label, inside the edge.
        const auto fillAt = [](QPushButton* button, int x = 8, int y = -1) {
            // The grab is scaled by the device pixel ratio, so the logical coordinates are
            // multiplied by it. The colour is compared by its #rrggbb name.
            const QImage image = button->grab().toImage();
            const qreal dpr = image.devicePixelRatio();
            return image.pixelColor(int(x * dpr), int((y < 0 ? button->height() / 2 : y) * dpr))
                .name();
        };
        // A status of 500 leaves the page without a date, so every print is refused with "Gagal
        // Print".
        backend->failNext(kDetail, Fault::status(500));  // no date: "Gagal Print"
        PrintstrukppobPage* page = openLoaded();
        QPushButton* refresh = buttonIn(page, QStringLiteral("Refresh"));
        QVERIFY(refresh);
        QTRY_VERIFY(refresh->isVisible());
        QVERIFY2(
            refresh->width() >= 150 && refresh->height() >= 40,
            qPrintable(QStringLiteral("%1 x %2").arg(refresh->width()).arg(refresh->height())));
        // The button is polished first so that its style has set the font and palette before they
        // are read.
        refresh->ensurePolished();
        QCOMPARE(refresh->font().pixelSize(), 15);
        QCOMPARE(refresh->palette().color(QPalette::ButtonText), QColor(Qt::white));
        QCOMPARE(fillAt(refresh, 4), Theme::orange().name());
        // Round at its ends: a corner a few pixels in is still outside (seen
        // on the row that holds it; the button's own picture fills its corners).
        const QImage row = refresh->parentWidget()->grab(refresh->geometry()).toImage();
        const qreal dpr = row.devicePixelRatio();
        // At (3, 3) the rounded corner leaves the row's background. Four pixels in, at mid height,
        // the button is already orange.
        QVERIFY(row.pixelColor(int(3 * dpr), int(3 * dpr)).name() != Theme::orange().name());
        QCOMPARE(row.pixelColor(int(4 * dpr), int(refresh->height() / 2 * dpr)).name(),
                 Theme::orange().name());

        QVERIFY(click(page, QStringLiteral("Print Tanpa Logo")));
        AlertDialog* refused = topAlert();
        QVERIFY(refused);
        QCOMPARE(refused->title(), QStringLiteral("Gagal Print"));
        // The refusal's "BATAL" is grey, unlike the blue-grey one in the "INFO" question below.
        QCOMPARE(fillAt(buttonIn(refused, QStringLiteral("BATAL"))), Theme::grey().name());
        QVERIFY(click(refused, QStringLiteral("BATAL")));
        QTRY_VERIFY(openAlerts(nav).isEmpty());

        // A good detail is queued for the page that "Refresh" creates, so its "Print" asks the
        // "INFO" question instead of refusing.
        backend->failNext(kDetail, Fault::body(200, reply(sale())));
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
        // The screenshot waits until the dialog's animation has stopped, so it shows the settled
        // dialog.
        QTRY_VERIFY(info->findChild<QPropertyAnimation*>() &&
                    info->findChild<QPropertyAnimation*>()->state() == QAbstractAnimation::Stopped);
        screenshot(app.get(), QStringLiteral("printstrukppob-info"));
    }

    void ppobButton_data() {
        QTest::addColumn<bool>("verified");
        QTest::addColumn<QString>("screen");
        QTest::newRow("PIN not yet accepted") << false << "VerifikasipinppobPage";
        QTest::newRow("PIN accepted") << true << "PpobPage";
    }
    // "PPOB" leads into the section through its PIN, on the home tab.
    void ppobButton() {
        QFETCH(bool, verified);
        QFETCH(QString, screen);
        // The gate is set before the page opens, so the "PPOB" button sees the chosen state.
        PpobGate::setVerified(verified);
        PrintstrukppobPage* page = openLoaded();
        QVERIFY(click(page, QStringLiteral("PPOB")));
        QTRY_COMPARE(topName(nav), screen);
        // The print page stays in the stack under the screen it opened.
        QVERIFY(nav->contains(page));
    }
};

// The test main: QTEST_MAIN creates a QApplication here, since the widgets module is in use, and
// runs every private slot in order.
QTEST_MAIN(TestPrintstrukppob)
#include "tst_printstrukppob.moc"
