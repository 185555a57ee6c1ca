// QRIS sales on the real screens against the local backend: the limits and
// alerts of the "QRIS" choice, the QRIS screen's code, total and posting, and
// what unread records, failed sales and late replies leave behind.

#include <QAccessible>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QPointer>
#include <QPropertyAnimation>
#include <QPushButton>
#include <QTest>

#include "apiservice/api.h"
#include "apiservice/repository.h"
#include "app/my_app.h"
#include "app_test.h"
#include "backend_replies.h"
#include "deletion_held.h"
#include "pages/kasir/pad_lines.h"
#include "pages/kasir/struk.h"
#include "pages/kasir/struk_state.h"
#include "widgets/page_registry.h"
#include "test_support.h"
#include "widgets/alert_dialog.h"
#include "models/format_rupiah.h"
#include "pages/kasir/keranjang/metode_pembayaran.h"
#include "widgets/loading_page.h"
#include "widgets/menu.h"
#include "widgets/navigator.h"
#include "pages/photodetail_page.h"
#include "pages/kasir/qrisstatistransaksi_page.h"
#include "widgets/snackbar.h"
#include "widgets/theme.h"

using namespace TestSupport;
using localbackend::Fault;
using localbackend::LocalBackend;

namespace {

// Path of the store record read, counted by the tests: the choice's "OK" reads it once and the
// QRIS screen reads it again when it opens.
const QString kToko = QStringLiteral("app/v1/toko");
// Path of the cart lines the QRIS screen reads; an empty array here makes "OK" answer "Keranjang
// Kosong".
const QString kLines = QStringLiteral("app/v1/keranjang/showdetail");
// Path of the sale post; every test counts requests to it to prove how many sales were sent.
const QString kQris = QStringLiteral("app/v1/transaksikasir/qrisstore");
// The question shown when the total is within the limits; limits() uses it to tell those rows from
// the refused ones.
const QString kPastikan = QStringLiteral("Pastikan Toko Anda Sudah Memiliki QRIS");

}  // namespace

// Runs against one app opened in initTestCase and signed in as a cashier. Each test starts from a
// reset backend with a filled cart, and cleanup() clears the navigator and waits out every reply,
// so a late reply of one test cannot land in the next.
class TestQris : public AppTest {
    Q_OBJECT
    QStringList kasirIndexes;

    // The head office's record with qris_statis set to `value`, or without it.
    QByteArray tokoWith(const QJsonValue& value, bool present = true) const {
        // Starts from the backend's own head office record, so only qris_statis differs. Removing
        // the key first means present=false leaves it out and present=true replaces it rather than
        // adding a second one.
        QJsonObject toko = backend->store(LocalBackend::kHeadOfficeStoreId);
        toko.remove("qris_statis");
        if (present) {
            toko.insert("qris_statis", value);
        }
        // The result serves as the body of a Fault in storeRecord_data.
        return reply(toko);
    }
    // Null when the top entry is not an alert, so callers can check it with QVERIFY.
    AlertDialog* topAlert() const { return qobject_cast<AlertDialog*>(nav->top()); }
    // Scans every entry, not only the top, so an overlay anywhere in the navigator counts.
    bool loadingShown() const {
        for (QWidget* entry : nav->entries()) {
            if (qobject_cast<LoadingOverlay*>(entry)) {
                return true;
            }
        }
        return false;
    }
    // The QRIS choice over a screen that stays beneath it.
    QWidget* choose(qint64 total) {
        // A plain widget stands beneath the choice; limits and storeRecord check it is still in
        // the navigator after the choice's buttons push over it.
        auto* beneath = new QWidget;
        nav->pushAndRemoveAll(beneath);
        // Discount 250 and tax 100 stay fixed so storeRecord can check they reach the QRIS
        // screen's arguments unchanged; only the total varies.
        MetodePembayaran::Sale sale;
        sale.diskon = 250;
        sale.pajak = 100;
        sale.total = total;
        MetodePembayaran::qris(beneath, sale);
        return beneath;
    }
    // waitForReads=false lets okWaits press "OK" while one read is still held.
    QrisstatistransaksiPage* openScreen(qint64 total, bool waitForReads = true) {
        // The total is also the amount paid, with no change, as the choice hands it over.
        auto* page = qobject_cast<QrisstatistransaksiPage*>(
            Pages::create(QStringLiteral("QrisstatistransaksiPage"), {{"diskon", 0},
                                                                      {"pajak", 0},
                                                                      {"total", total},
                                                                      {"pembayaran", total},
                                                                      {"kembalian", 0},
                                                                      {"status_transaksi", 1},
                                                                      {"jenis_pembayaran", 1}}));
        nav->pushAndRemoveAll(page);
        if (waitForReads) {
            // The waits run in a lambda that returns nothing, because the QTRY macros return from
            // the enclosing function on failure and this function returns a pointer.
            [&] {
                // The screen is settled once the lines have an outcome (read or failed), the store
                // record was asked once, and every reply was taken.
                QTRY_VERIFY(page->lines()->state() != PadLines::State::NotRead);
                QTRY_COMPARE(backend->requestsTo(kToko).size(), 1);
                QTRY_VERIFY(repliesTaken());
            }();
        }
        return page;
    }

private slots:
    void initTestCase() {
        setUpBackend();
        // KasirPage is registered as a bare named widget that records the "index" argument of each
        // one made. Tests read kasirIndexes to learn whether the cashier was opened, how often,
        // and on which tab.
        Pages::registerPage("KasirPage", [this](const Pages::Args& args) {
            kasirIndexes << args.value("index").toString();
            auto* shell = new QWidget;
            shell->setObjectName("KasirPage");
            return shell;
        });
        // The session is cleared before signing in, so the app opens signed in as the cashier and
        // stays open for every test.
        clearSession();
        signIn(Role::Cashier);
        openApp();
    }
    void init() {
        // Every test gets a fresh backend whose cart is filled again, so posts and sales of one
        // test are not seen by the next.
        resetBackend([this] { fillCart({2}); });
        kasirIndexes.clear();
    }
    void cleanup() {
        // Lets any reply a test left held arrive now, while cleanup waits for it, rather than
        // during the next test.
        backend->releaseHeld();
        // Replacing every entry with a blank widget closes this test's screens before their
        // replies are waited on.
        nav->pushAndRemoveAll(new QWidget);
        QTRY_VERIFY(repliesTaken());
        // Waits for the snackbar to go, so lastSnackbarText() in the next test cannot see this
        // test's message.
        QTRY_COMPARE(Snackbar::currentText(nav), QString());
        // Undoes qrisSale's widening to 1400x800.
        app->resize(1000, 720);
    }
    void cleanupTestCase() { closeApp(); }

    void limits_data() {
        QTest::addColumn<qint64>("total");
        QTest::addColumn<QString>("text");
        // Both limits are tried on each side: 10,000,000 and 1 are accepted, while 10,000,001, 0
        // and a negative total are refused.
        QTest::newRow("G 10,000,000") << qint64(10'000'000) << kPastikan;
        QTest::newRow("G 10,000,001")
            << qint64(10'000'001) << "Pembayaran QRIS Maksimal Rp 10.000.000/transaksi";
        QTest::newRow("G 1") << qint64(1) << kPastikan;
        QTest::newRow("G 0") << qint64(0) << "Pembayaran QRIS Minimal Rp 1/transaksi";
        QTest::newRow("G negative") << qint64(-350) << "Pembayaran QRIS Minimal Rp 1/transaksi";
    }
    // Above 10,000,000 and below 1 the choice stops at its alert, whose
    // "Kembali" pushes the cashier over it; in between it asks first.
    void limits() {
        QFETCH(qint64, total);
        QFETCH(QString, text);
        QWidget* beneath = choose(total);
        AlertDialog* alert = topAlert();
        QVERIFY(alert);
        QCOMPARE(alert->kind(), AlertDialog::Kind::Info);
        QCOMPARE(alert->title(), QStringLiteral("Pembayaran QRIS"));
        QCOMPARE(alert->text(), text);
        // The limits are judged on the total alone: no store record is read before the question is
        // answered.
        QCOMPARE(backend->requestsTo(kToko).size(), 0);
        // Within the limits only the question's two buttons are checked; nothing is pressed.
        if (text == kPastikan) {
            QVERIFY(labelled(alert, "Daftar QRIS"));
            QVERIFY(labelled(alert, "OK"));
            return;
        }
        labelled(alert, "Kembali")->click();
        // One cashier is made, on tab "0"; the refused alert and the widget beneath remain under
        // it.
        QCOMPARE(kasirIndexes, QStringList{"0"});
        QCOMPARE(nav->topScreen()->objectName(), QStringLiteral("KasirPage"));
        QVERIFY(nav->contains(alert));
        QVERIFY(nav->contains(beneath));
    }

    // "Daftar QRIS" pushes the brochure over the question, which stays.
    void daftarQris() {
        choose(5000);
        AlertDialog* alert = topAlert();
        labelled(alert, "Daftar QRIS")->click();
        QCOMPARE(nav->topScreen()->objectName(), QStringLiteral("StandingbrosurPage"));
        QVERIFY(nav->contains(alert));
        // QTRY gives the navigator time to finish going back before the question is compared as
        // the top again.
        nav->back();
        QTRY_COMPARE(topAlert(), alert);
    }

    // The question's buttons as drawn: "Daftar QRIS" on the theme's orange and
    // "OK" on its blue, each dark enough for the white label.
    void questionButtonColours() {
        choose(5000);
        AlertDialog* alert = topAlert();
        // Waits until the alert's animation has stopped, so the grab shows the final colours and
        // not a frame of the fade.
        QTRY_VERIFY(alert->findChild<QPropertyAnimation*>() &&
                    alert->findChild<QPropertyAnimation*>()->state() ==
                        QAbstractAnimation::Stopped);
        screenshot(app.get(), "qris-question");
        const QList<QPair<QString, QColor>> buttons = {{"Daftar QRIS", Theme::orange()},
                                                       {"OK", Theme::blue()}};
        for (const auto& [label, colour] : buttons) {
            QPushButton* button = labelled(alert, label);
            QVERIFY2(button, qPrintable(label));
            const QImage image = button->grab().toImage();
            // Beside the label, inside the edge.
            const QColor fill =
                image.pixelColor(int(8 * image.devicePixelRatio()), image.height() / 2);
            // Compares #rrggbb names, so only the red, green and blue values must match.
            QCOMPARE(fill.name(), colour.name());
        }
    }

    void storeRecord_data() {
        QTest::addColumn<Fault>("fault");
        QTest::addColumn<QString>("outcome");  // "upload", "screen" or "failed"
        // An absent key, an empty string, the text "null" and JSON null all count as no picture
        // and lead to the upload alert; a file name opens the screen.
        QTest::newRow("qris_statis absent") << Fault::body(200, tokoWith({}, false)) << "upload";
        QTest::newRow("qris_statis empty") << Fault::body(200, tokoWith("")) << "upload";
        QTest::newRow("qris_statis null text") << Fault::body(200, tokoWith("null")) << "upload";
        QTest::newRow("qris_statis null")
            << Fault::body(200, tokoWith(QJsonValue::Null)) << "upload";
        QTest::newRow("a picture") << Fault::body(200, tokoWith("qris.png")) << "screen";
        QTest::newRow("success false") << Fault::successFalse() << "failed";
        QTest::newRow("server error") << Fault::status(500) << "failed";
    }
    // "OK" of the question reads the store record: without a picture the
    // upload alert, whose buttons push over it; with one the QRIS screen with
    // the total as the amount paid and no change; unreadable, a red message.
    void storeRecord() {
        QFETCH(Fault, fault);
        QFETCH(QString, outcome);
        // The fault is set for the next store read, which is the one the question's "OK" makes.
        backend->failNext(kToko, fault);
        QWidget* beneath = choose(12'500);
        AlertDialog* question = topAlert();
        labelled(question, "OK")->click();
        // The QRIS screen reads the record once more when it opens.
        QTRY_COMPARE(backend->requestsTo(kToko).size(), outcome == "screen" ? 2 : 1);
        QTRY_VERIFY(repliesTaken());
        // Whatever the outcome, the question and the widget beneath stay in the navigator; each
        // outcome goes over them.
        QVERIFY(nav->contains(question));
        QVERIFY(nav->contains(beneath));
        if (outcome == "failed") {
            QCOMPARE(lastSnackbarText(), QStringLiteral("Gagal Menampilkan Data"));
            QCOMPARE(lastSnackbarColor(), QColor(Theme::failure()));
            QCOMPARE(nav->top(), question);
            return;
        }
        if (outcome == "screen") {
            auto* page = qobject_cast<QrisstatistransaksiPage*>(nav->topScreen());
            QVERIFY(page);
            // The screen's arguments carry the choice's discount 250 and tax 100, and the total
            // 12,500 as the amount paid with 0 change.
            const QVariantMap a = page->args();
            QCOMPARE(a.value("diskon").toLongLong(), qint64(250));
            QCOMPARE(a.value("pajak").toLongLong(), qint64(100));
            QCOMPARE(a.value("total").toLongLong(), qint64(12'500));
            QCOMPARE(a.value("pembayaran").toLongLong(), qint64(12'500));
            QCOMPARE(a.value("kembalian").toLongLong(), qint64(0));
            QCOMPARE(a.value("status_transaksi").toLongLong(), qint64(1));
            QCOMPARE(a.value("jenis_pembayaran").toLongLong(), qint64(1));
            return;
        }
        AlertDialog* upload = topAlert();
        QVERIFY(upload && upload != question);
        QCOMPARE(upload->kind(), AlertDialog::Kind::Info);
        QCOMPARE(upload->title(), QStringLiteral("Anda Belum Upload QRIS"));
        QCOMPARE(upload->text(), QStringLiteral("Upload Gambar Qris Anda !"));
        // "Batal" makes the cashier on tab "0" over the upload alert, which stays; popping returns
        // to it.
        labelled(upload, "Batal")->click();
        QCOMPARE(kasirIndexes, QStringList{"0"});
        QVERIFY(nav->contains(upload));
        nav->pop();
        QTRY_COMPARE(topAlert(), upload);
        // The upload alert's "OK" opens QrisstatisPage over both alerts.
        labelled(upload, "OK")->click();
        QCOMPARE(nav->topScreen()->objectName(), QStringLiteral("QrisstatisPage"));
        QVERIFY(nav->contains(upload));
        QVERIFY(nav->contains(question));
    }

    // A second "OK" while the store record is on its way reads nothing more
    // and opens one QRIS screen.
    void okTwice() {
        // The held fault keeps the first store read waiting, so the second "OK" is pressed while
        // it is on its way.
        backend->failNext(kToko, Fault::held());
        choose(5000);
        AlertDialog* question = topAlert();
        labelled(question, "OK")->click();
        QTRY_COMPARE(backend->requestsTo(kToko).size(), 1);
        labelled(question, "OK")->click();
        backend->releaseHeld();
        QTRY_VERIFY(qobject_cast<QrisstatistransaksiPage*>(nav->topScreen()));
        QTRY_VERIFY(repliesTaken());
        // Counts QRIS screens among all entries; a second one would mean the second "OK" opened a
        // screen too.
        int screens = 0;
        for (QWidget* entry : nav->entries()) {
            screens += qobject_cast<QrisstatistransaksiPage*>(entry) != nullptr;
        }
        QCOMPARE(screens, 1);
        // The question's read and the screen's own.
        QCOMPARE(backend->requestsTo(kToko).size(), 2);
    }

    // The screen shows the shop's code and the total; "OK" posts
    // "transaksikasir/qrisstore" with the total paid and no change, the sale
    // is stored as "qris", and the receipt opens; a later "OK" posts nothing.
    void qrisSale() {
        // The cart's ids and its sum, from the cart filled in init().
        const auto [ids, total] = cashierCart();
        QrisstatistransaksiPage* page = openScreen(total);
        QCOMPARE(page->windowTitle(), QStringLiteral("QRIS STATIS"));
        // Expected address: the image base URL, then images/qrisstatis/, the store id and a slash,
        // then the file name in the record's qris_statis.
        const QString address =
            Api::baseurlimage() +
            QStringLiteral("images/qrisstatis/%1/").arg(LocalBackend::kHeadOfficeStoreId) +
            backend->store(LocalBackend::kHeadOfficeStoreId).value("qris_statis").toString();
        QCOMPARE(page->imageAddress(), address);
        QCOMPARE(page->totalText()->text(),
                 QStringLiteral("Total: ") + FormatRupiah().convertIDR(total));
        screenshot(app.get(), "qris_1000");
        app->resize(1400, 800);
        // The menu stands beside the content, which keeps four fifths.
        QTRY_VERIFY(page->totalText()->width() < 1400 * 4 / 5);
        MenuPage* panel = page->findChild<MenuPage*>();
        QVERIFY(panel);
        // Waits for the panel to settle before the wide screenshot.
        QTRY_VERIFY(panel->isSettled());
        screenshot(app.get(), "qris_1400");

        // Clicking the QR image opens the photo view on the same address; going back returns to
        // the screen.
        page->image()->click();
        auto* photo = qobject_cast<PhotodetailPage*>(nav->topScreen());
        QVERIFY(photo);
        QCOMPARE(photo->photo(), address);
        nav->back();
        QTRY_COMPARE(nav->topScreen(), page);

        // The sale count before the post, so the test can prove exactly one sale was added.
        const int before = backend->sales(LocalBackend::kHeadOfficeStoreId).size();
        // QPointer becomes null if the screen is deleted, so checking nav->contains(guard) later
        // holds whether the screen was deleted or only removed.
        QPointer<QrisstatistransaksiPage> guard(page);
        page->ok()->click();
        QTRY_COMPARE(backend->requestsTo(kQris).size(), 1);
        QTRY_VERIFY(qobject_cast<struk*>(nav->topScreen()));
        QVERIFY(!loadingShown());
        // The fields are compared as an ordered list, so both their values and their order in the
        // post must match.
        const QList<QPair<QString, QString>> expected{
            {"id_toko", QString::number(LocalBackend::kHeadOfficeStoreId)},
            {"id_keranjang", ids},
            {"id_kasir", QString::number(LocalBackend::kCashierId)},
            {"subtotal", QString::number(total)},
            {"diskon", "0"},
            {"pajak", "0"},
            {"total", QString::number(total)},
            {"pembayaran", QString::number(total)},
            {"kembalian", "0"},
            {"status_transaksi", "1"},
            {"jenis_pembayaran", "1"}};
        QCOMPARE(fieldsOf(backend->requestsTo(kQris).first()), expected);
        const QList<QJsonObject> sales = backend->sales(LocalBackend::kHeadOfficeStoreId);
        QCOMPARE(sales.size(), before + 1);
        QCOMPARE(sales.last().value("metode_pembayaran").toString(), QStringLiteral("qris"));
        // The receipt carries the id of the sale the backend stored last.
        QCOMPARE(qobject_cast<struk*>(nav->topScreen())->state()->id_transaksi_kasir(),
                 QString::number(sales.last().value("id").toInt()));
        // The receipt took the screen's place; back leads to a fresh cashier's
        // home tab, made only then, and nothing is posted again.
        QVERIFY(!nav->contains(guard));
        // No cashier is made while the receipt shows; it is made only on going back.
        QVERIFY(kasirIndexes.isEmpty());
        nav->back();
        QTRY_COMPARE(nav->topScreen()->objectName(), QStringLiteral("KasirPage"));
        QCOMPARE(kasirIndexes, QStringList{"0"});
        QTRY_VERIFY(repliesTaken());
        QCOMPARE(backend->requestsTo(kQris).size(), 1);
    }

    // "Kembali" pushes the cashier over the screen.
    void kembali() {
        QrisstatistransaksiPage* page = openScreen(cashierCart().second);
        page->kembali()->click();
        QCOMPARE(kasirIndexes, QStringList{"0"});
        QVERIFY(nav->contains(page));
    }

    // Each row breaks one read: the store record refused or failing, the lines refused, or no
    // lines at all.
    void unreadRecords_data() {
        QTest::addColumn<QString>("path");
        QTest::addColumn<Fault>("fault");
        QTest::addColumn<QString>("onOpen");  // the red message on opening, if any
        QTest::addColumn<QString>("onOk");
        QTest::newRow("store record gagal")
            << kToko << Fault::successFalse() << "Gagal Menampilkan Data"
            << "Gagal Menampilkan Data";
        QTest::newRow("store record error")
            << kToko << Fault::status(500) << "Gagal Menampilkan Data"
            << "Gagal Menampilkan Data";
        QTest::newRow("lines gagal") << kLines << Fault::successFalse() << ""
                                     << "Gagal Menampilkan Data";
        QTest::newRow("no lines") << kLines << Fault::body(200, reply(QJsonArray())) << ""
                                  << "Keranjang Kosong";
    }
    // Without its store record or lines the screen posts nothing: "OK"
    // says why in red.
    void unreadRecords() {
        QFETCH(QString, path);
        QFETCH(Fault, fault);
        QFETCH(QString, onOpen);
        QFETCH(QString, onOk);
        backend->failNext(path, fault);
        QrisstatistransaksiPage* page = openScreen(cashierCart().second);
        // Only a failed store record shows a message on opening; the rows about lines expect an
        // empty text until "OK" is pressed.
        QCOMPARE(lastSnackbarText(), onOpen);
        if (path == kToko) {
            // Without a read record the screen has no image address.
            QCOMPARE(page->imageAddress(), QString());
        }
        page->ok()->click();
        QCOMPARE(lastSnackbarText(), onOk);
        QCOMPARE(lastSnackbarColor(), QColor(Theme::failure()));
        QCOMPARE(nav->topScreen(), page);
        // No loading dialog and no post: the screen refuses before sending anything.
        QVERIFY(!loadingShown());
        QCOMPARE(backend->requestsTo(kQris).size(), 0);
    }

    void okWaits_data() {
        QTest::addColumn<QString>("held");
        QTest::newRow("store record") << kToko;
        QTest::newRow("lines") << kLines;
    }
    // "OK" before the store record or the lines arrived posts once both have.
    void okWaits() {
        QFETCH(QString, held);
        // Holds the chosen read; the other read is answered normally.
        backend->failNext(held, Fault::held());
        const auto [ids, total] = cashierCart();
        QrisstatistransaksiPage* page = openScreen(total, false);
        QTRY_COMPARE(backend->requestsTo(held).size(), 1);
        page->ok()->click();
        // Waits for the other read, then checks the total is two, so the press repeated neither
        // read.
        QTRY_COMPARE(backend->requestsTo(held == kToko ? kLines : kToko).size(), 1);
        QTRY_VERIFY(backend->requestsTo(kLines).size() + backend->requestsTo(kToko).size() == 2);
        // A press made before both reads arrived has posted nothing yet.
        QCOMPARE(backend->requestsTo(kQris).size(), 0);
        backend->releaseHeld();
        // Releasing the held read lets the remembered press post exactly once, with the cart's
        // ids.
        QTRY_COMPARE(backend->requestsTo(kQris).size(), 1);
        QCOMPARE(backend->requestsTo(kQris).first().fieldValue("id_keranjang"), ids);
        QTRY_VERIFY(qobject_cast<struk*>(nav->topScreen()));
    }

    void failedSale_data() {
        QTest::addColumn<Fault>("fault");
        QTest::newRow("success false") << Fault::successFalse();
        QTest::newRow("server error") << Fault::status(500);
        QTest::newRow("dropped connection") << Fault::drop();
    }
    // A failed sale: the loading dialog closes, the red snackbar shows, the
    // screen stays and its "OK" posts the same fields again.
    void failedSale() {
        QFETCH(Fault, fault);
        QrisstatistransaksiPage* page = openScreen(cashierCart().second);
        // The fault is set after opening, so the screen's own reads succeed and only the sale
        // fails.
        backend->failNext(kQris, fault);
        page->ok()->click();
        QTRY_COMPARE(backend->requestsTo(kQris).size(), 1);
        QTRY_VERIFY(repliesTaken());
        QTRY_VERIFY(!loadingShown());
        // All three faults give the same message.
        QCOMPARE(lastSnackbarText(), QStringLiteral("Transaksi Gagal, Periksa Koneksi Internet"));
        QCOMPARE(nav->top(), page);
        page->ok()->click();
        QTRY_COMPARE(backend->requestsTo(kQris).size(), 2);
        const QList<localbackend::RecordedRequest> posts = backend->requestsTo(kQris);
        // The second post carries the same fields as the first, so nothing was cleared or altered
        // by the failure.
        QCOMPARE(fieldsOf(posts[1]), fieldsOf(posts[0]));
        QTRY_VERIFY(qobject_cast<struk*>(nav->topScreen()));
    }

    // The cart handed over the figures of an older read: the screen shows and
    // posts its own lines' sum with the percentage taken again of it.
    void cartFiguresOfAnOlderRead() {
        const auto [ids, subtotal] = cashierCart();
        // The arguments carry an older read's figures: discount 2,500 and total 17,500 for a 12.5
        // percent discount. The screen must recompute from its own lines.
        auto* page = qobject_cast<QrisstatistransaksiPage*>(
            Pages::create(QStringLiteral("QrisstatistransaksiPage"), {{"diskon", 2500},
                                                                      {"pajak", 0},
                                                                      {"total", 17500},
                                                                      {"pembayaran", 17500},
                                                                      {"kembalian", 0},
                                                                      {"status_transaksi", 1},
                                                                      {"jenis_pembayaran", 1},
                                                                      {"nilai_diskon", "12.5"},
                                                                      {"jenis_diskon", "persen"}}));
        nav->pushAndRemoveAll(page);
        QTRY_COMPARE(page->lines()->state(), PadLines::State::Read);
        // 12.5 percent as 125/1000 in integer arithmetic, so the discount is rounded down; a
        // subtotal of 30,000 gives a discount of 3,750 and a total of 26,250.
        const qint64 diskon = subtotal * 125 / 1000;
        const qint64 total = subtotal - diskon;
        QCOMPARE(page->total(), total);
        QCOMPARE(page->totalText()->text(),
                 QStringLiteral("Total: ") + FormatRupiah().convertIDR(total));
        QTRY_VERIFY(repliesTaken());
        page->ok()->click();
        QTRY_COMPARE(backend->requestsTo(kQris).size(), 1);
        const localbackend::RecordedRequest sale = backend->requestsTo(kQris).first();
        QCOMPARE(sale.fieldValue("id_keranjang"), ids);
        QCOMPARE(sale.fieldValue("subtotal"), QString::number(subtotal));
        QCOMPARE(sale.fieldValue("diskon"), QString::number(diskon));
        QCOMPARE(sale.fieldValue("total"), QString::number(total));
        QCOMPARE(sale.fieldValue("pembayaran"), QString::number(total));
        QTRY_VERIFY(qobject_cast<struk*>(nav->topScreen()));
    }

    // "OK" is disabled from its press until the outcome is known: presses
    // through the accessibility bus while the sale is held reach nothing; after
    // a refusal it is enabled again.
    void onePaymentPerPress() {
        QrisstatistransaksiPage* page = openScreen(cashierCart().second);
        QPushButton* ok = page->ok();
        // Presses through the button's accessible action, as assistive technology would, without
        // mouse events; a disabled button must ignore it.
        const auto press = [ok] {
            QAccessibleInterface* button = QAccessible::queryAccessibleInterface(ok);
            QVERIFY(button && button->actionInterface());
            button->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        };
        // A refusal first shows that "OK" is enabled again once the outcome is known.
        backend->failNext(kQris, Fault::successFalse());
        press();
        QTRY_COMPARE(backend->requestsTo(kQris).size(), 1);
        QTRY_VERIFY(repliesTaken());
        QTRY_VERIFY(ok->isEnabled());

        // Then a held sale: while it waits, "OK" is disabled, and both an accessible press and a
        // Space key press are ignored, so only two posts are counted.
        backend->failNext(kQris, Fault::held());
        press();
        QTRY_COMPARE(backend->requestsTo(kQris).size(), 2);
        QVERIFY(!ok->isEnabled());
        press();
        QTest::keyClick(ok, Qt::Key_Space);
        backend->releaseHeld();
        QTRY_VERIFY(qobject_cast<struk*>(nav->topScreen()));
        QTRY_VERIFY(repliesTaken());
        QCOMPARE(backend->requestsTo(kQris).size(), 2);
    }

    void replyAfterClose_data() {
        // The rows' names tell the cases apart: false lets the removed screen be deleted, true
        // keeps it existing, removed from the navigator, while its reply arrives.
        QTest::addColumn<bool>("deletionHeld");
        QTest::newRow("screen deleted") << false;
        QTest::newRow("screen removed, not yet deleted") << true;
    }
    // Replies whose screen closed meanwhile open nothing and leave no loading
    // dialog, also while the removed screen still exists: the choice's store
    // record and the QRIS screen's sale.
    void replyAfterClose() {
        QFETCH(bool, deletionHeld);
        // First half: the choice's store read is held after "OK".
        backend->failNext(kToko, Fault::held());
        QWidget* beneath = choose(5000);
        labelled(topAlert(), "OK")->click();
        QTRY_COMPARE(backend->requestsTo(kToko).size(), 1);
        {
            // For the true row, the widget beneath is handed to DeletionHeld; the braces end that
            // hold before the second half starts.
            DeletionHeld held(deletionHeld ? beneath : nullptr);
            auto* other = new QWidget;
            // Everything is replaced first, then the reply is released, so it arrives after its
            // screen has closed.
            nav->pushAndRemoveAll(other);
            backend->releaseHeld();
            QTRY_VERIFY(repliesTaken());
            // Only the new widget remains: the late reply opened neither the QRIS screen nor the
            // upload alert.
            QCOMPARE(nav->entries(), QList<QWidget*>{other});
        }

        // Clears the recorded requests so the sale and read counts of the second half start at
        // zero.
        backend->clearRequests();
        QrisstatistransaksiPage* page = openScreen(cashierCart().second);
        backend->failNext(kQris, Fault::held());
        page->ok()->click();
        QTRY_COMPARE(backend->requestsTo(kQris).size(), 1);
        // The held sale keeps the loading dialog up; the late reply must not leave it behind once
        // the screen is gone.
        QVERIFY(loadingShown());
        DeletionHeld held(deletionHeld ? page : nullptr);
        auto* other = new QWidget;
        nav->pushAndRemoveAll(other);
        backend->releaseHeld();
        QTRY_VERIFY(repliesTaken());
        QCOMPARE(nav->entries(), QList<QWidget*>{other});
    }
};

// QTEST_MAIN builds the application and runs each private slot with its data rows. The moc include
// is needed because this .cpp declares a Q_OBJECT class.
QTEST_MAIN(TestQris)
#include "tst_qris.moc"
