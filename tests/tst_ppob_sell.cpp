// PPOB selling on the real screens against the local backend: the prepaid price
// list (order, prices, search, the reads it needs before a sale), the top-up
// form, the postpaid bill screen, and the one ending of both sales (what is
// recorded and what "Status Pembayaran" says).

#include <QAbstractItemModelTester>
#include <QAccessible>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPointer>
#include <QPushButton>
#include <QTest>

#include "apiservice/session_store.h"
#include "app/my_app.h"
#include "app_test.h"
#include "list_driver.h"
#include "models/topupppob_model.h"
#include "widgets/page_registry.h"
#include "pages/ppob/cektagihanppob_page.h"
#include "pages/ppob/daftarhargaprepaid_page.h"
#include "pages/ppob/ppob_gate.h"
#include "pages/ppob/topupppob_page.h"
#include "test_support.h"
#include "widgets/alert_dialog.h"
#include "widgets/form.h"
#include "widgets/navigator.h"
#include "widgets/paged_list.h"
#include "widgets/snackbar.h"
#include "widgets/theme.h"

using namespace TestSupport;
using localbackend::Fault;
using localbackend::LocalBackend;
using localbackend::RecordedRequest;

namespace {

// Endpoint paths of the local backend. The tests count the requests sent to each path with
// requestsTo and queue a canned reply for the next request with failNext, which is also used to
// serve successful bodies.
const QString kPrices = QStringLiteral("app/v1/transaksippob/daftarharga/prepaid");
const QString kMargins = QStringLiteral("app/v1/marginppob/list");
const QString kToko = QStringLiteral("app/v1/toko");
const QString kTopup = QStringLiteral("app/v1/transaksippob/topup");
const QString kInquiry = QStringLiteral("app/v1/transaksippob/cektagihan");
const QString kPay = QStringLiteral("app/v1/transaksippob/bayartagihan");
const QString kRecord = QStringLiteral("app/v1/transaksippob/store");
// The store whose fields setStore writes and whose balance and PPOB sales the tests read back
// after a sale.
constexpr int kStore = LocalBackend::kHeadOfficeStoreId;

// Wraps data in the success envelope that every canned reply body here uses, so a canned body
// differs from a real one only in its data.
QByteArray json(const QJsonValue& data) {
    return QJsonDocument(QJsonObject{{"success", true}, {"data", data}}).toJson();
}

// Builds one price-list item. The SKU is the name lower-cased with its spaces removed, so "Alfa
// 10.000" gets "alfa10.000". The price may be given as a JSON number or as text, which lets the
// lists mix both forms.
QJsonObject product(const QString& name, const QString& brand, const QJsonValue& price,
                    const QString& category = QStringLiteral("Games")) {
    return {{"product_name", name},
            {"brand", brand},
            {"price", price},
            {"buyer_sku_code", name.toLower().remove(' ')},
            {"category", category}};
}

// A price list with the brands and prices whose order the screen must find.
QByteArray orderedList() {
    // Prices are mixed numbers and text ("5000", "9000"), one brand is spelt in lower case
    // ("delta"), two Alfa items share 9000, and "Other game" carries the category "games", which a
    // "Games" list must not show.
    return json(
        QJsonArray{product("Alfa 10.000", "Alfa", 10000), product("ALFA 5.000", "Alfa", "5000"),
                   product("Zeta 1", "Zeta", 300), product("Alfa 25.000", "Alfa", 25000),
                   product("Beta 5.000", "Beta", 5000), product("Alfa 9.000", "Alfa", 9000),
                   product("delta 7", "delta", 7000), product("Alfa promo 9.000", "Alfa", "9000"),
                   product("Other game", "Alfa", 1, "games")});
}

// A press as a screen reader makes it, through the accessibility bus.
void pressAccessibly(QWidget* button) {
    // QVERIFY inside a void helper returns from this helper only, and the calling test goes on
    // after the failure is recorded.
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(button);
    QVERIFY(face && face->actionInterface());
    // The press goes through the accessible press action rather than a mouse or key event, so the
    // tests can check that a disabled button also refuses this route.
    face->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
}

// Looks the field up by object name, which the screens set to the field's label. The result is
// null when no field has that name.
TextField* field(QWidget* screen, const QString& label) {
    return screen->findChild<TextField*>(label);
}

// Clears the field first so a second fill replaces the text instead of appending to it. Typing key
// by key sends the text through the editor's normal input path.
void fill(TextField* f, const QString& text) {
    f->edit()->clear();
    QTest::keyClicks(f->edit(), text);
}

}  // namespace

// Uses nav, backend and app from AppTest. Each test starts from a reset backend with a funded
// store (init) and ends on a blank screen with no replies outstanding (cleanup).
class TestPpobSell : public AppTest {
    Q_OBJECT

    AlertDialog* topAlert() const { return qobject_cast<AlertDialog*>(nav->top()); }

    // Sets the balance, account status and three store margins, given as text. With these values,
    // a bill of 150000 shows a total of 152500 through the 2500 PLN margin, and a game priced
    // 10000 sells for 12500 through the 2000 game margin. init calls this with 1000000 before
    // every test.
    void setStore(qint64 saldo, const QString& statusAkun = QStringLiteral("1")) {
        backend->setStoreField(kStore, "saldo_ppob", saldo);
        backend->setStoreField(kStore, "status_akun", statusAkun);
        backend->setStoreField(kStore, "margin_ppob_game", "2000");
        backend->setStoreField(kStore, "margin_ppob_pulsa", "1000");
        backend->setStoreField(kStore, "margin_ppob_pln_pascabayar", "2500");
    }

    // The model tester is parented to the model, so it lives exactly as long as the model and
    // reports any breach of the item-model contract as a QtTest failure. pushAndRemoveAll leaves
    // the list as the only screen.
    DaftarhargaprepaidPage* openList(const QString& category) {
        auto* page = new DaftarhargaprepaidPage(category);
        new QAbstractItemModelTester(
            page->model(), QAbstractItemModelTester::FailureReportingMode::QtTest, page->model());
        nav->pushAndRemoveAll(page);
        return page;
    }

    // Taps a row of the price list as a person would.
    void tapRow(DaftarhargaprepaidPage* page, int row) {
        // The view scrolls first and events are then processed so that the layout is up to date.
        // Without this, visualRect of a row outside the viewport gives a point the click would
        // miss.
        QListView* view = page->listView()->listView();
        view->scrollTo(page->model()->index(row, 0));
        QCoreApplication::processEvents();
        ListDriver::click(view->viewport(),
                          view->visualRect(page->model()->index(row, 0)).center());
    }

    // Header rows are skipped because they carry a brand and no product. The -1 result lets tests
    // assert that a product is absent.
    int rowNamed(DaftarhargaprepaidPage* page, const QString& name) {
        for (int i = 0; i < page->model()->rowCount(); ++i) {
            if (!page->model()->isHeader(i) &&
                page->model()->item(i).product.product_name == name) {
                return i;
            }
        }
        return -1;
    }

    // The form is built through the page registry with the same route arguments that navigation
    // passes. The wait sits in a lambda because QTRY_VERIFY returns void on failure and this
    // function returns a pointer. It ends only once the form has read the store record.
    TopupppobPage* openForm(const QString& sku, const QString& price, const QString& product,
                            const QString& category, const QString& sell = QStringLiteral("0")) {
        auto* page = qobject_cast<TopupppobPage*>(
            Pages::create("TopupppobPage", {{"buyer_sku_code", sku},
                                            {"selling_price", price},
                                            {"selling_price_toko", sell},
                                            {"product", product},
                                            {"category", category}}));
        nav->pushAndRemoveAll(page);
        [&] { QTRY_VERIFY(page->storeRead()); }();
        return page;
    }

    // Fills the top-up form of a "Pulsa" product and presses "BAYAR"; the
    // status alert that ends the sale.
    AlertDialog* buyPulsa(const QString& customerNo) {
        // Buy price 10450 and store selling price 11450. The "ending" rows check that these exact
        // strings are recorded.
        TopupppobPage* form = openForm("telkom10", "10450", "TELKOMSEL 10.000", "Pulsa", "11450");
        fill(field(form, "Nomor Pelanggan"), customerNo);
        fill(field(form, "Nama Pelanggan"), "Sari");
        QTest::mouseClick(form->findChild<QPushButton*>("bayar"), Qt::LeftButton);
        AlertDialog* alert = nullptr;
        // The assignment inside the condition keeps the last polled top, so alert holds the status
        // dialog once the wait passes.
        [&] {
            QTRY_VERIFY((alert = topAlert()) &&
                        alert->title() == QStringLiteral("Status Pembayaran"));
        }();
        return alert;
    }

    // The wait is wrapped in a lambda for the same reason as in openForm. It ends once the bill
    // screen has read the store record, since the screen needs the store's margin.
    CektagihanppobPage* openBill(const QString& code) {
        auto* page = new CektagihanppobPage(code);
        nav->pushAndRemoveAll(page);
        [&] { QTRY_VERIFY(page->storeRead()); }();
        return page;
    }

    // Waits until an inquiry has been sent and every reply consumed, then processes events once so
    // any dialog the reply opens is pushed. The result may be null, which billBeyond64Bits and
    // billInquiryFails rely on.
    AlertDialog* inquire(CektagihanppobPage* page, const QString& customerNo) {
        fill(field(page, "Nomor Pelanggan"), customerNo);
        QTest::mouseClick(page->findChild<QPushButton*>("cek tagihan"), Qt::LeftButton);
        [&] { QTRY_VERIFY(backend->requestsTo(kInquiry).size() >= 1 && repliesTaken()); }();
        QCoreApplication::processEvents();
        return topAlert();
    }

private slots:
    // The transaction token is stored before the app opens, so every write sent afterwards carries
    // it. The PPOB gate is marked verified before any test opens a PPOB screen.
    void initTestCase() {
        setUpSignedIn(Role::Owner);
        wait(SessionStore::instance().setValue(Keys::trxToken, backend->trxToken()));
        openApp();
        PpobGate::setVerified(true);
    }
    // Resetting the backend clears queued faults, recorded requests and store fields. setStore
    // then restores the funded store the tests assume.
    void init() {
        resetBackend();
        setStore(1000000);
    }
    // Replacing the stack with a blank widget leaves none of the tested screens on it. Waiting for
    // every reply keeps a late answer from reaching the next test, and waiting for the snackbar to
    // clear keeps lastSnackbarText from reporting a stale message.
    void cleanup() {
        nav->pushAndRemoveAll(new QWidget);
        QTRY_VERIFY(repliesTaken());
        QTRY_COMPARE(Snackbar::currentText(nav), QString());
    }
    void cleanupTestCase() { closeApp(); }

    // Brands in reverse code-unit order, items by price as numbers, equal prices
    // as received; another category's spelling is not listed; prices with both
    // margins.
    void priceListOrderAndPrices() {
        // A 200 body queued through failNext serves as the canned successful list.
        backend->failNext(kPrices, Fault::body(200, orderedList()));
        // Two entries are named "games". The expected buy price 10500 is 10000 plus the "500"
        // entry, so the later margin of 7 is not added.
        backend->failNext(
            kMargins,
            Fault::body(
                200, json(QJsonArray{QJsonObject{{"id", 1}, {"nama", "pulsa"}, {"margin", 9}},
                                     QJsonObject{{"id", 2}, {"nama", "games"}, {"margin", "500"}},
                                     QJsonObject{{"id", 3}, {"nama", "games"}, {"margin", 7}}})));
        DaftarhargaprepaidPage* page = openList("Games");
        QTRY_VERIFY(page->model()->rowCount() > 0);
        QStringList shown;
        for (int i = 0; i < page->model()->rowCount(); ++i) {
            shown << ListDriver::firstLine(page->listView(), i);
        }
        // Brand headers come first, each followed by its items. "delta" (d) sorts before "Zeta"
        // (Z), then "Beta" and "Alfa", in reverse code-unit order. The text price "5000" sorts
        // among the numbers. Numeric 9000 stays ahead of text "9000" because that is the order
        // received. "Other game" is missing because its category is "games".
        QCOMPARE(shown, (QStringList{"delta", "delta 7", "Zeta", "Zeta 1", "Beta", "Beta 5.000",
                                     "Alfa", "ALFA 5.000", "Alfa 9.000", "Alfa promo 9.000",
                                     "Alfa 10.000", "Alfa 25.000"}));
        // Buy price: 10000 plus the platform margin of 500 gives 10.500. Selling price: that plus
        // the store's game margin of 2000 from setStore gives 12.500.
        const QString item =
            ListDriver::rowTexts(page->listView()).at(rowNamed(page, "Alfa 10.000"));
        QCOMPARE(item,
                 QStringLiteral("Alfa 10.000\nHarga Beli: Rp 10.500,00\nHarga Jual: Rp 12.500,00"));
        QCOMPARE(page->windowTitle(), QStringLiteral("Daftar Harga"));
        // The margin list is requested without the store id.
        QVERIFY(!backend->requestsTo(kMargins).at(0).rawQuery.contains("id_toko"));

        // The form gets the prices as whole numbers in text, and buys with them.
        tapRow(page, rowNamed(page, "Alfa 10.000"));
        // A tap on an Alfa game row opens the top-up form titled with the product name.
        QTRY_VERIFY(qobject_cast<TopupppobPage*>(nav->topScreen()));
        QCOMPARE(nav->topScreen()->windowTitle(), QStringLiteral("Topup Alfa 10.000"));
        auto* form = nav->topScreen();
        // This game form asks for a User ID and a customer name, and no Zone ID.
        fill(field(form, "User ID"), "1");
        fill(field(form, "Nama Pelanggan"), "A");
        // Replies to the form's own reads are consumed before the canned top-up answer is queued.
        QTRY_VERIFY(repliesTaken());
        // A successful answer carrying a ref id, so the sale goes on to be recorded.
        backend->failNext(
            kTopup, Fault::body(200, json(QJsonObject{{"ref_id", "R9"}, {"status", "Sukses"}})));
        QTest::mouseClick(form->findChild<QPushButton*>("bayar"), Qt::LeftButton);
        QTRY_COMPARE(backend->requestsTo(kRecord).size(), 1);
        const RecordedRequest rec = backend->requestsTo(kRecord).at(0);
        // The whole-number texts computed by the list travel through the form: 10500 as the buy
        // price to both the top-up and the record, and 12500 as the store's price to the record
        // only.
        QCOMPARE(rec.fieldValue("selling_price"), QStringLiteral("10500"));
        QCOMPARE(rec.fieldValue("selling_price_toko"), QStringLiteral("12500"));
        QCOMPARE(backend->requestsTo(kTopup).at(0).fieldValue("selling_price"),
                 QStringLiteral("10500"));
        screenshot(app.get(), "ppob_price_list_prices");
    }

    // The search is case-blind on the name alone; a pull and clearing it read
    // the list again, and after a pull the field's text still picks the rows.
    void priceListSearch() {
        // The same body is served to the next three price reads: the opening read, the pull, and
        // the read after the search is cleared.
        backend->failNext(kPrices, Fault::body(200, orderedList()), 3);
        DaftarhargaprepaidPage* page = openList("Games");
        QTRY_VERIFY(page->model()->rowCount() > 0);
        QLineEdit* search = page->listView()->searchField();
        // "lfa" matches "Alfa" and "ALFA" regardless of case. "Beta 5.000" is filtered out even
        // though its price matches other rows, because only the name is searched.
        QTest::keyClicks(search, "lfa");
        QTRY_VERIFY(rowNamed(page, "ALFA 5.000") >= 0);
        QCOMPARE(rowNamed(page, "Beta 5.000"), -1);
        // Filtering is local: typing sent no further price request.
        QCOMPARE(backend->requestsTo(kPrices).size(), 1);
        screenshot(app.get(), "ppob_price_list_search");
        // The row count under the filter is remembered so the test can check that the pull keeps
        // the same filtered rows.
        const int matches = page->model()->rowCount();
        page->listView()->controller()->refresh();
        QTRY_COMPARE(backend->requestsTo(kPrices).size(), 2);
        QTRY_VERIFY(repliesTaken());
        QCOMPARE(page->model()->rowCount(), matches);
        QVERIFY(rowNamed(page, "ALFA 5.000") >= 0);
        QCOMPARE(rowNamed(page, "Beta 5.000"), -1);
        QCOMPARE(search->text(), QStringLiteral("lfa"));

        // The text is now "lfazzz", which matches nothing. The list is empty with no spinner and
        // no failure text, which tells it apart from a failed read.
        QTest::keyClicks(search, "zzz");
        QTRY_COMPARE(page->model()->rowCount(), 0);
        QVERIFY(!page->listView()->firstPageSpinner()->isVisible());
        QCOMPARE(page->listView()->emptyLabel()->text(), QString());

        // Clearing the search reads the list again, the third request.
        search->clear();
        QTRY_COMPARE(backend->requestsTo(kPrices).size(), 3);
        QTRY_VERIFY(rowNamed(page, "Beta 5.000") >= 0);
        // The margins and the store record were read once.
        QCOMPARE(backend->requestsTo(kMargins).size(), 1);
        QCOMPARE(backend->requestsTo(kToko).size(), 1);
    }

    // No item shows, nor can be chosen, until the margins have been read; a
    // failed read says so and a pull reads what failed.
    void priceListWaitsForEveryRead() {
        // The margins read is held open. The prices and store reads still go out, but no row
        // appears and the first-page spinner stays.
        backend->failNext(kMargins, Fault::held());
        DaftarhargaprepaidPage* page = openList("Pulsa");
        QTRY_VERIFY(backend->requestsTo(kMargins).size() == 1 &&
                    backend->requestsTo(kPrices).size() == 1);
        QTRY_VERIFY(backend->requestsTo(kToko).size() == 1);
        QCOMPARE(page->model()->rowCount(), 0);
        QVERIFY(page->listView()->firstPageSpinner()->isVisibleTo(page));
        // The queued 500 is not taken by the held read, which is released with a plain reply. The
        // 500 is for the next margins read, made by the second list.
        backend->failNext(kMargins, Fault::status(500));
        backend->releaseHeld();
        QTRY_VERIFY(repliesTaken());
        // Released into a plain reply; now a failed read on the pull.
        QTRY_VERIFY(page->model()->rowCount() > 0);

        // The second list gets the 500 for its margins and shows the failure text with no rows.
        auto* again = openList("Pulsa");
        QTRY_COMPARE(again->listView()->emptyLabel()->text(),
                     QStringLiteral("Gagal Menampilkan Data"));
        QCOMPARE(again->model()->rowCount(), 0);
        // A pull reads the prices again, one request more, and also reads the margins that failed.
        const int prices = backend->requestsTo(kPrices).size();
        again->listView()->controller()->refresh();
        QTRY_VERIFY(again->model()->rowCount() > 0);
        QCOMPARE(backend->requestsTo(kPrices).size(), prices + 1);
        // Pulsa's platform margin (300) is in the price now.
        const int row = rowNamed(again, "TELKOMSEL 10.000");
        QCOMPARE(again->model()->prices(row)->beli, 10150 + 300);
    }

    // The Pulsa item costs 10150 + 300 = 10450. A balance equal to that opens the form, 10449 is
    // refused, and status "2" refuses even with ample funds.
    void priceListTap_data() {
        QTest::addColumn<qint64>("saldo");
        QTest::addColumn<QString>("statusAkun");
        QTest::addColumn<QString>("message");  // empty: the form opens
        QTest::newRow("balance equal") << qint64(10450) << "1"
                                       << "";
        QTest::newRow("one short") << qint64(10449) << "1"
                                   << "Saldo Kurang dari Total Bayar, Isi Saldo Dulu";
        QTest::newRow("inactive store") << qint64(1000000) << "2"
                                        << "Akun Nonaktif!";
    }
    void priceListTap() {
        QFETCH(qint64, saldo);
        QFETCH(QString, statusAkun);
        QFETCH(QString, message);
        // The store is set before the list opens so that its store read sees these values.
        setStore(saldo, statusAkun);
        DaftarhargaprepaidPage* page = openList("Pulsa");
        QTRY_VERIFY(page->model()->rowCount() > 0);
        // TELKOMSEL 10.000: 10150 + 300 platform margin.
        tapRow(page, rowNamed(page, "TELKOMSEL 10.000"));
        // An empty message means the form must open. Otherwise the snackbar shows the message and
        // the list stays on top.
        if (message.isEmpty()) {
            QTRY_VERIFY(qobject_cast<TopupppobPage*>(nav->topScreen()));
        } else {
            QTRY_COMPARE(lastSnackbarText(), message);
            QCOMPARE(nav->topScreen(), page);
        }
    }

    // Prices that are no whole numbers are never sold: the read counts as failed.
    void priceListRefusesUnreadableMargin() {
        // A margin given as the text "2.5" is not a whole number, so the whole margins read counts
        // as failed and no row is shown.
        backend->failNext(kMargins,
                          Fault::body(200, json(QJsonArray{QJsonObject{
                                               {"id", 1}, {"nama", "pulsa"}, {"margin", "2.5"}}})));
        DaftarhargaprepaidPage* page = openList("Pulsa");
        QTRY_COMPARE(page->listView()->emptyLabel()->text(),
                     QStringLiteral("Gagal Menampilkan Data"));
        QCOMPARE(page->model()->rowCount(), 0);
    }

    // A price that does not fit 64 bits with its margins shows no price and
    // cannot be sold, as an unreadable one; the others sell as before. (The
    // sum unchecked aborts the sanitizer build while the list paints.)
    void priceListRefusesAPriceBeyond64Bits() {
        // The price fits a qint64, whose maximum is 9223372036854775807. Adding the 300 Pulsa
        // margin gives 9223372036854775300, which still fits. Adding the store's 1000 pulsa margin
        // as well passes the maximum.
        backend->failNext(
            kPrices, Fault::body(200, json(QJsonArray{
                                          product("Huge", "Alfa", "9223372036854775000", "Pulsa"),
                                          product("Small", "Alfa", 1000, "Pulsa")})));
        DaftarhargaprepaidPage* page = openList("Pulsa");
        QTRY_VERIFY(page->model()->rowCount() > 0);
        const int huge = rowNamed(page, "Huge");
        QVERIFY(huge >= 0);
        // No prices are computed for the huge row, while the small row in the same list still gets
        // them.
        QVERIFY(!page->model()->prices(huge));
        // The row shows only the name, with no buy or sell lines.
        QCOMPARE(ListDriver::rowTexts(page->listView()).at(huge), QStringLiteral("Huge"));
        QVERIFY(page->model()->prices(rowNamed(page, "Small")));
        // Paints the rows at once, the huge one included, so any painting of an unchecked sum
        // happens inside this test.
        page->listView()->listView()->viewport()->repaint();
        // Tapping the unpriced row opens nothing. The list stays on top after the reads settle.
        tapRow(page, huge);
        QTRY_VERIFY(repliesTaken());
        QCOMPARE(nav->topScreen(), page);
        tapRow(page, rowNamed(page, "Small"));
        QTRY_VERIFY(qobject_cast<TopupppobPage*>(nav->topScreen()));
    }

    // "BAYAR" buys once: disabled from its press, also under the status alert
    // that ends the purchase, so presses through the accessibility bus (while
    // the purchase is held, and after it) buy nothing more.
    void onePurchasePerPress() {
        // The top-up reply is held so the button's state can be checked while the purchase is
        // still outstanding.
        TopupppobPage* form = openForm("telkom10", "10450", "TELKOMSEL 10.000", "Pulsa", "11450");
        fill(field(form, "Nomor Pelanggan"), "08123");
        fill(field(form, "Nama Pelanggan"), "Sari");
        QPushButton* bayar = form->bayarButton();
        backend->failNext(kTopup, Fault::held());
        pressAccessibly(bayar);
        QTRY_COMPARE(backend->requestsTo(kTopup).size(), 1);
        // Disabled as soon as the first press sent the request. The second press, made while the
        // request is held, must send nothing.
        QVERIFY(!bayar->isEnabled());
        pressAccessibly(bayar);
        backend->releaseHeld();
        QTRY_VERIFY(topAlert() && topAlert()->title() == QStringLiteral("Status Pembayaran"));
        // Still disabled under the status alert, where an accessible press and a Space key are
        // tried in turn.
        QVERIFY(!bayar->isEnabled());
        pressAccessibly(bayar);
        QTest::keyClick(bayar, Qt::Key_Space);
        QTRY_VERIFY(repliesTaken());
        // Exactly one top-up and one record, whatever number of presses were made.
        QCOMPARE(backend->requestsTo(kTopup).size(), 1);
        QCOMPARE(backend->requestsTo(kRecord).size(), 1);
    }

    // The bill's "BAYAR" is disabled as it is pressed; the payment is made once.
    void oneBillPaymentPerPress() {
        // PGN needs its own store margin, which setStore does not set, for the bill screen to look
        // up bills.
        backend->setStoreField(kStore, "margin_ppob_pgn_pascabayar", "1500");
        CektagihanppobPage* page = openBill("PGN");
        AlertDialog* info = inquire(page, "0110000002");
        QVERIFY(info && info->title() == "Info Tagihan");
        // QPointer because the dialog and its button may be destroyed once the payment starts. If
        // the button is gone, there is nothing left to press a second time.
        QPointer<QPushButton> bayar = info->button("BAYAR");
        backend->failNext(kPay, Fault::held());
        pressAccessibly(bayar);
        QTRY_COMPARE(backend->requestsTo(kPay).size(), 1);
        if (bayar) {
            QVERIFY(!bayar->isEnabled());
            pressAccessibly(bayar);
        }
        backend->releaseHeld();
        QTRY_VERIFY(topAlert() && topAlert()->title() == QStringLiteral("Status Pembayaran"));
        QTRY_VERIFY(repliesTaken());
        QCOMPARE(backend->requestsTo(kPay).size(), 1);
        QCOMPARE(backend->requestsTo(kRecord).size(), 1);
    }

    // A store margin that is no whole number is not taken as 0: nothing is
    // looked up (so nothing paid) and the screen says so in red, until a read
    // of the store record gives a whole number.
    void billMarginNotWhole() {
        // "2500.5" is not whole, so the bill screen's read of the store on opening fails and it
        // shows the failure message in the failure colour.
        backend->setStoreField(kStore, "margin_ppob_pln_pascabayar", "2500.5");
        CektagihanppobPage* page = openBill("PLN");
        QTRY_COMPARE(lastSnackbarText(), QStringLiteral("Gagal Menampilkan Data"));
        QCOMPARE(lastSnackbarColor(), QColor(Theme::failure()));
        const int reads = backend->requestsTo(kToko).size();
        fill(field(page, "Nomor Pelanggan"), "532100000001");
        // Counting snackbars detects a new message even though its text is the same as the
        // previous one.
        const int shown = snackbarsShown();
        // Each press reads the store record again (reads + 1). While the margin is still not
        // whole, it only repeats the failure, with no inquiry and no dialog.
        QTest::mouseClick(page->findChild<QPushButton*>("cek tagihan"), Qt::LeftButton);
        QTRY_COMPARE(backend->requestsTo(kToko).size(), reads + 1);
        QTRY_VERIFY(repliesTaken());
        QTRY_VERIFY(snackbarsShown() > shown);
        QCOMPARE(lastSnackbarText(), QStringLiteral("Gagal Menampilkan Data"));
        QCOMPARE(backend->requestsTo(kInquiry).size(), 0);
        QCOMPARE(nav->top(), page);

        // With a whole margin the next press proceeds: 150000 + 2500 = 152500.
        backend->setStoreField(kStore, "margin_ppob_pln_pascabayar", "2500");
        AlertDialog* info = inquire(page, "532100000001");
        QVERIFY(info && info->title() == "Info Tagihan");
        QCOMPARE(info->text(), QStringLiteral("Nama: Budi Santoso, Tagihan: Rp 150.000,00, "
                                              "Total Bayar: Rp 152.500,00"));
    }

    // A bill whose total with the margin does not fit 64 bits is not offered.
    void billBeyond64Bits() {
        // The bill fits 64 bits, but 9223372036854775000 plus the 2500 PLN margin passes
        // 9223372036854775807.
        backend->failNext(
            kInquiry, Fault::body(200, json(QJsonObject{{"ref_id", "Q1"},
                                                        {"customer_no", "532100000002"},
                                                        {"customer_name", "Budi"},
                                                        {"buyer_sku_code", "PLN"},
                                                        {"status", "Sukses"},
                                                        {"price", 0},
                                                        {"selling_price", "9223372036854775000"},
                                                        {"sn", ""}})));
        CektagihanppobPage* page = openBill("PLN");
        AlertDialog* info = inquire(page, "532100000002");
        // No Info dialog is offered; a failure snackbar is shown and no payment is sent.
        QVERIFY(!info);
        QTRY_COMPARE(lastSnackbarText(), QStringLiteral("Gagal Menampilkan Data"));
        QCOMPARE(nav->top(), page);
        QCOMPARE(backend->requestsTo(kPay).size(), 0);
    }

    // Each row lists the error texts of every field on the form, in child order. The upper-case
    // "MOBILELEGEND - 86" product shows a Zone ID error, the lower-case spelling does not, and a
    // Pulsa product asks for a customer number instead of a User ID.
    void formFields_data() {
        QTest::addColumn<QString>("product");
        QTest::addColumn<QString>("category");
        QTest::addColumn<QStringList>("messages");
        QTest::newRow("game with zone") << "MOBILELEGEND - 86 Diamond"
                                        << "Games"
                                        << QStringList{"User ID Harus Diisi", "Zone ID Harus Diisi",
                                                       "Nama Pelanggan Harus Diisi"};
        QTest::newRow("game spelt small")
            << "mobilelegend Weekly Diamond Pass"
            << "Games" << QStringList{"User ID Harus Diisi", "Nama Pelanggan Harus Diisi"};
        QTest::newRow("credit") << "TELKOMSEL 10.000"
                                << "Pulsa"
                                << QStringList{"Nomor Pelanggan Harus Diisi",
                                               "Nama Pelanggan Harus Diisi"};
    }
    void formFields() {
        QFETCH(QString, product);
        QFETCH(QString, category);
        QFETCH(QStringList, messages);
        TopupppobPage* form = openForm("x", "100", product, category);
        QTest::mouseClick(form->findChild<QPushButton*>("bayar"), Qt::LeftButton);
        QStringList shown;
        // Every field contributes its error text, even an empty one, so an extra or missing field
        // or a changed field order fails the comparison.
        for (TextField* f : form->findChildren<TextField*>()) {
            shown << f->error();
        }
        QCOMPARE(shown, messages);
        screenshot(app.get(), "ppob_topup_" + QString(QTest::currentDataTag()).replace(' ', '_'));
        // A form that fails validation sends no top-up.
        QCOMPARE(backend->requestsTo(kTopup).size(), 0);
    }

    // The user id and the zone id go as one number, with no separator.
    void formSendsUserAndZone() {
        // Buy price 25010 and store price 27010. The balance check below expects only 25010 to be
        // taken.
        TopupppobPage* form =
            openForm("ml86", "25010", "MOBILELEGEND - 86 Diamond", "Games", "27010");
        fill(field(form, "User ID"), "12345");
        fill(field(form, "Zone ID"), "678");
        fill(field(form, "Nama Pelanggan"), "Budi");
        QTest::mouseClick(form->findChild<QPushButton*>("bayar"), Qt::LeftButton);
        QTRY_COMPARE(backend->requestsTo(kTopup).size(), 1);
        const RecordedRequest r = backend->requestsTo(kTopup).at(0);
        // The top-up carries exactly these fields in this order, and no customer name.
        QCOMPARE(fieldNames(r), (QStringList{"trx_token", "id_toko", "buyer_sku_code",
                                             "customer_no", "selling_price"}));
        // "12345" followed by "678" is sent as "12345678".
        QCOMPARE(r.fieldValue("customer_no"), QStringLiteral("12345678"));
        QCOMPARE(r.fieldValue("trx_token"), backend->trxToken());
        QTRY_VERIFY(topAlert() && topAlert()->title() == "Status Pembayaran");
        QCOMPARE(topAlert()->text(), QStringLiteral("Pembayaran Anda Sukses"));
        // The backend took the balance.
        QCOMPARE(backend->store(kStore).value("saldo_ppob").toInteger(), 1000000 - 25010);
    }

    // A buy price of 0 is never bought; "Isi Saldo" depends on who signed in.
    void formBalanceAlert_data() {
        QTest::addColumn<bool>("cashier");
        QTest::newRow("owner") << false;
        QTest::newRow("cashier") << true;
    }
    void formBalanceAlert() {
        QFETCH(bool, cashier);
        // The session's cashier id decides what "Isi Saldo" does: "1" for a cashier, "0" for the
        // owner.
        wait(SessionStore::instance().setValue(Keys::idKasir, cashier ? "1" : "0"));
        // Buy price "0" with a balance of 1000000 still ends in the shortage alert, so nothing is
        // bought.
        TopupppobPage* form = openForm("x", "0", "Gratis", "Pulsa");
        fill(field(form, "Nomor Pelanggan"), "0812");
        fill(field(form, "Nama Pelanggan"), "A");
        QTest::mouseClick(form->findChild<QPushButton*>("bayar"), Qt::LeftButton);
        QTRY_VERIFY(topAlert());
        QCOMPARE(topAlert()->title(), QStringLiteral("Topup Prabayar Gagal"));
        QCOMPARE(topAlert()->text(),
                 QStringLiteral("Saldo Kurang Dari Total Bayar, Isi Saldo Dulu!"));
        // A cashier gets a second alert, while the owner is taken to the top-up screen.
        QTest::mouseClick(topAlert()->button("Isi Saldo"), Qt::LeftButton);
        if (cashier) {
            QTRY_VERIFY(topAlert() && topAlert()->title() == "Anda Login Bukan Sebagai Toko");
            QCOMPARE(topAlert()->text(),
                     QStringLiteral("Anda Login Bukan Sebagai Toko, Keluar dan Login Sebagai Toko "
                                    "Untuk Topup Saldo"));
            screenshot(app.get(), "ppob_bukan_toko");
        } else {
            QTRY_COMPARE(Pages::nameOf(nav->topScreen()),
                         QStringLiteral("IsisaldoppobtransaksiPage"));
        }
        QCOMPARE(backend->requestsTo(kTopup).size(), 0);
        // Restored so later tests record id_kasir "0".
        wait(SessionStore::instance().setValue(Keys::idKasir, "0"));
    }

    // Every ending of a top-up: what is recorded and what the alert says.
    void ending_data() {
        // A default Fault has an empty payload and status 200. ending queues only other faults, so
        // the backend answers by itself.
        QTest::addColumn<Fault>("answer");  // none: the backend's own answer
        QTest::addColumn<QString>("customerNo");
        QTest::addColumn<bool>("recordFails");
        QTest::addColumn<QString>("refId");  // recorded with; empty: nothing recorded
        QTest::addColumn<QString>("text");
        // Builds a 200 top-up answer. An undefined ref leaves the ref_id key out altogether, which
        // the "absent" row uses.
        const auto answer = [](const QJsonValue& ref) {
            QJsonObject data{{"customer_no", "0812"},
                             {"buyer_sku_code", "telkom10"},
                             {"status", "Sukses"},
                             {"price", 10150},
                             {"sn", "S1"}};
            if (!ref.isUndefined()) {
                data.insert("ref_id", ref);
            }
            return Fault::body(200, json(data));
        };
        // Only "R1" counts as a success. An empty ref, a space, "0", the text "null", JSON null
        // and no ref_id at all each end as failed with nothing recorded.
        QTest::newRow("R1") << answer("R1") << "0812" << false << "R1"
                            << "Pembayaran Anda Sukses";
        QTest::newRow("empty") << answer("") << "0812" << false << ""
                               << "Pembayaran Anda Gagal";
        QTest::newRow("space") << answer(" ") << "0812" << false << ""
                               << "Pembayaran Anda Gagal";
        QTest::newRow("zero") << answer("0") << "0812" << false << ""
                              << "Pembayaran Anda Gagal";
        QTest::newRow("null text") << answer("null") << "0812" << false << ""
                                   << "Pembayaran Anda Gagal";
        QTest::newRow("null") << answer(QJsonValue::Null) << "0812" << false << ""
                              << "Pembayaran Anda Gagal";
        QTest::newRow("absent") << answer(QJsonValue::Undefined) << "0812" << false << ""
                                << "Pembayaran Anda Gagal";
        // A 201 and a 422 read as a plain failure. The 500 row's message instead names the product
        // and the customer number.
        QTest::newRow("status 201") << Fault::status(201) << "081234" << false << ""
                                    << "Pembayaran Anda Gagal";
        QTest::newRow("refused") << Fault::status(422) << "081234" << false << ""
                                 << "Pembayaran Anda Gagal";
        // The provider may have taken a payment answered with a 5xx: not called failed.
        QTest::newRow("status 500")
            << Fault::status(500) << "081234" << false << ""
            << "Pembayaran TELKOMSEL 10.000 ke 081234 mungkin sudah tersimpan. Periksa Saldo PPOB "
               "sebelum menyimpan lagi.";
        // These rows take the backend's own answer for their customer numbers. "*" means a record
        // is expected without checking its ref id.
        QTest::newRow("pending") << Fault() << "0812340000" << false << "*"
                                 << "Pembayaran Anda Pending";
        QTest::newRow("provider failed") << Fault() << "0000000000" << false << ""
                                         << "Pembayaran Anda Gagal";
        // The record request is answered with success false. The status stays Sukses and a line
        // with the ref id is appended.
        QTest::newRow("recording fails") << answer("R2") << "0812" << true << "R2"
                                         << "Pembayaran Anda Sukses\nTransaksi Belum Tercatat, "
                                            "Refid: R2";
    }
    void ending() {
        QFETCH(Fault, answer);
        QFETCH(QString, customerNo);
        QFETCH(bool, recordFails);
        QFETCH(QString, refId);
        QFETCH(QString, text);
        // Only a non-default fault (a payload or a status other than 200) is queued for the
        // top-up.
        if (!answer.payload.isEmpty() || answer.statusCode != 200) {
            backend->failNext(kTopup, answer);
        }
        if (recordFails) {
            backend->failNext(kRecord, Fault::successFalse("Gagal"));
        }
        // The store's sale count is taken before buying so that the change can be compared.
        const int sales = backend->ppobSales(kStore).size();
        AlertDialog* alert = buyPulsa(customerNo);
        QCOMPARE(alert->kind(), AlertDialog::Kind::Info);
        QCOMPARE(alert->text(), text);
        QTRY_VERIFY(repliesTaken());
        const QList<RecordedRequest> recorded = backend->requestsTo(kRecord);
        if (refId.isEmpty()) {
            QCOMPARE(recorded.size(), 0);
            QCOMPARE(backend->ppobSales(kStore).size(), sales);
        } else {
            QCOMPARE(recorded.size(), 1);
            const RecordedRequest& r = recorded.at(0);
            // The record carries exactly these fields in this order.
            QCOMPARE(
                fieldNames(r),
                (QStringList{"trx_token", "id_toko", "id_kasir", "ref_id", "customer_no",
                             "customer_name", "buyer_sku_code", "status", "price", "selling_price",
                             "selling_price_toko", "jenis_transaksi", "serial_number", "product"}));
            if (refId != "*") {
                QCOMPARE(r.fieldValue("ref_id"), refId);
            }
            // "0" because the session is the owner's (see the restore in formBalanceAlert).
            QCOMPARE(r.fieldValue("id_kasir"), QStringLiteral("0"));
            QCOMPARE(r.fieldValue("customer_name"), QStringLiteral("Sari"));
            QCOMPARE(r.fieldValue("selling_price"), QStringLiteral("10450"));
            QCOMPARE(r.fieldValue("selling_price_toko"), QStringLiteral("11450"));
            QCOMPARE(r.fieldValue("jenis_transaksi"), QStringLiteral("prabayar"));
            QCOMPARE(r.fieldValue("product"), QStringLiteral("TELKOMSEL 10.000"));
            // One sale more unless recording failed.
            QCOMPARE(backend->ppobSales(kStore).size(), sales + (recordFails ? 0 : 1));
            if (!recordFails) {
                // The recorded status is the third word of the alert text: "Pembayaran Anda
                // Sukses" gives "Sukses", and the pending row gives "Pending".
                QCOMPARE(backend->ppobSales(kStore).last().value("status").toString(),
                         text.section(' ', 2));
            }
        }
        // Screenshots are taken only for the two success rows, after the alert's slide-in has
        // settled.
        if (QTest::currentDataTag() == QLatin1String("R1") ||
            QTest::currentDataTag() == QLatin1String("recording fails")) {
            settle(app.get());  // slid in
            screenshot(app.get(), QStringLiteral("ppob_status_") +
                                      QString(QTest::currentDataTag()).replace(' ', '_'));
        }
        // "OK" opens the PPOB transactions.
        QTest::mouseClick(alert->button("OK"), Qt::LeftButton);
        // The OK button leads to the PPOB transactions screen in every row.
        QTRY_COMPARE(Pages::nameOf(nav->topScreen()), QStringLiteral("PpobPage"));
    }

    void billInfoAndPayment() {
        // The backend's bill for 532100000001 is Budi Santoso's, at 150000.
        CektagihanppobPage* page = openBill("PLN");
        QCOMPARE(page->windowTitle(), QStringLiteral("Cek Tagihan PLN"));
        AlertDialog* info = inquire(page, "532100000001");
        QVERIFY(info);
        QCOMPARE(info->title(), QStringLiteral("Info Tagihan"));
        QCOMPARE(info->text(), QStringLiteral("Nama: Budi Santoso, Tagihan: Rp 150.000,00, "
                                              "Total Bayar: Rp 152.500,00"));
        settle(app.get());
        screenshot(app.get(), "ppob_info_tagihan");
        QTest::mouseClick(info->button("BAYAR"), Qt::LeftButton);
        QTRY_VERIFY(topAlert() && topAlert()->title() == "Status Pembayaran");
        QCOMPARE(topAlert()->text(), QStringLiteral("Pembayaran Anda Sukses"));
        const RecordedRequest pay = backend->requestsTo(kPay).at(0);
        // The payment request carries exactly these fields in this order.
        QCOMPARE(fieldNames(pay), (QStringList{"trx_token", "ref_id", "buyer_sku_code",
                                               "customer_no", "id_toko", "selling_price"}));
        // The payment carries the bill alone (150000). The record holds both the bill and the
        // total with the 2500 margin, 152500.
        QCOMPARE(pay.fieldValue("selling_price"), QStringLiteral("150000"));
        QTRY_COMPARE(backend->requestsTo(kRecord).size(), 1);
        const RecordedRequest rec = backend->requestsTo(kRecord).at(0);
        QCOMPARE(rec.fieldValue("selling_price"), QStringLiteral("150000"));
        QCOMPARE(rec.fieldValue("selling_price_toko"), QStringLiteral("152500"));
        QCOMPARE(rec.fieldValue("jenis_transaksi"), QStringLiteral("pascabayar"));
        QCOMPARE(rec.fieldValue("product"), QStringLiteral("PLN"));
        QCOMPARE(rec.fieldValue("customer_name"), QStringLiteral("Budi Santoso"));
        // The record reuses the ref id sent with the payment.
        QCOMPARE(rec.fieldValue("ref_id"), pay.fieldValue("ref_id"));
        // Only the bill amount leaves the balance: 1000000 − 150000.
        QCOMPARE(backend->store(kStore).value("saldo_ppob").toInteger(), 1000000 - 150000);
    }

    // The balance is compared with the bill amount alone.
    void billBalance_data() {
        QTest::addColumn<qint64>("saldo");
        QTest::addColumn<QString>("amount");  // the inquiry's selling_price; empty: the bill's
        QTest::addColumn<bool>("pays");
        // Sri Lestari owes 312500.
        QTest::newRow("balance 0") << qint64(0) << "" << false;
        // A bill of 0 is refused with a balance of 1000000, as a buy price of 0 is refused in the
        // top-up form.
        QTest::newRow("bill 0") << qint64(1000000) << "0" << false;
        // A balance of 312500 pays a bill of 312500 even though the total with the 2500 margin
        // would be 315000, because only the bill is compared.
        QTest::newRow("equal to the bill") << qint64(312500) << "" << true;
    }
    void billBalance() {
        QFETCH(qint64, saldo);
        QFETCH(QString, amount);
        QFETCH(bool, pays);
        setStore(saldo);
        // Only rows with an amount queue a canned inquiry. The others use the backend's own bill.
        if (!amount.isEmpty()) {
            backend->failNext(kInquiry,
                              Fault::body(200, json(QJsonObject{{"ref_id", "Q1"},
                                                                {"customer_no", "532100000002"},
                                                                {"customer_name", "Budi"},
                                                                {"buyer_sku_code", "PLN"},
                                                                {"status", "Sukses"},
                                                                {"price", 0},
                                                                {"selling_price", amount},
                                                                {"sn", ""}})));
        }
        CektagihanppobPage* page = openBill("PLN");
        AlertDialog* info = inquire(page, "532100000002");
        QVERIFY(info && info->title() == "Info Tagihan");
        QTest::mouseClick(info->button("BAYAR"), Qt::LeftButton);
        if (pays) {
            QTRY_VERIFY(topAlert() && topAlert()->title() == "Status Pembayaran");
            QCOMPARE(backend->requestsTo(kPay).size(), 1);
        } else {
            // Refused before any payment request is sent.
            QTRY_VERIFY(topAlert() && topAlert()->title() == "Pembayaran Pascabayar Gagal");
            QCOMPARE(topAlert()->text(),
                     QStringLiteral("Saldo Kurang Dari Total Bayar, Isi Saldo Dulu!"));
            QCOMPARE(backend->requestsTo(kPay).size(), 0);
        }
    }

    void billInquiryFails_data() {
        QTest::addColumn<QString>("customerNo");
        QTest::addColumn<Fault>("fault");
        QTest::addColumn<QString>("alert");  // empty: the red message
        // A paid bill and an unknown number take the backend's own answer and get a warning
        // dialog. A 500 or a 201 gets the red snackbar instead.
        QTest::newRow("paid bill") << "532100000003" << Fault() << "Gagal";
        QTest::newRow("unknown") << "999" << Fault() << "Gagal";
        QTest::newRow("refused") << "532100000001" << Fault::status(500) << "";
        QTest::newRow("status 201") << "532100000001" << Fault::status(201) << "";
    }
    void billInquiryFails() {
        QFETCH(QString, customerNo);
        QFETCH(Fault, fault);
        QFETCH(QString, alert);
        // The default Fault of the first two rows has status 200 and is not queued.
        if (fault.statusCode != 200) {
            backend->failNext(kInquiry, fault);
        }
        CektagihanppobPage* page = openBill("PLN");
        AlertDialog* shown = inquire(page, customerNo);
        if (alert.isEmpty()) {
            QTRY_COMPARE(lastSnackbarText(), QStringLiteral("Gagal Menampilkan Data"));
            QCOMPARE(nav->top(), page);
            // The customer number the user typed is kept after the failure.
            QCOMPARE(field(page, "Nomor Pelanggan")->text(), customerNo);
        } else {
            QVERIFY(shown);
            QCOMPARE(shown->kind(), AlertDialog::Kind::Warning);
            QCOMPARE(shown->title(), alert);
            QCOMPARE(shown->text(),
                     QStringLiteral("Tagihan Sudah Lunas / Belum Tersedia Sekarang"));
            // TUTUP closes the warning and returns to the bill screen.
            QTest::mouseClick(shown->button("TUTUP"), Qt::LeftButton);
            QTRY_COMPARE(nav->top(), page);
        }
        // No payment in any row.
        QCOMPARE(backend->requestsTo(kPay).size(), 0);
    }

    // A payment the provider still processes is recorded as such.
    void billPendingRecordedPending() {
        CektagihanppobPage* page = openBill("PLN");
        // The backend answers this customer number's payment as pending, and the record must say
        // "Pending" too.
        AlertDialog* info = inquire(page, "532110000000");
        QVERIFY(info && info->title() == "Info Tagihan");
        QTest::mouseClick(info->button("BAYAR"), Qt::LeftButton);
        QTRY_VERIFY(topAlert() && topAlert()->title() == "Status Pembayaran");
        QCOMPARE(topAlert()->text(), QStringLiteral("Pembayaran Anda Pending"));
        QCOMPARE(backend->requestsTo(kRecord).at(0).fieldValue("status"),
                 QStringLiteral("Pending"));
    }

    // "Login Toko" is the one sign-out: the transaction token goes too, and the
    // chooser stands alone.
    void loginTokoSignsOut() {
        // As a cashier with a balance of 0, BAYAR leads to the shortage alert, and "Isi Saldo"
        // then leads to the not-a-store alert.
        wait(SessionStore::instance().setValue(Keys::idKasir, "1"));
        setStore(0);
        CektagihanppobPage* page = openBill("PGN");
        QCOMPARE(page->windowTitle(), QStringLiteral("Cek Tagihan PGN"));
        AlertDialog* info = inquire(page, "0110000001");
        QVERIFY(info);
        QTest::mouseClick(info->button("BAYAR"), Qt::LeftButton);
        QTRY_VERIFY(topAlert() && topAlert()->title() == "Pembayaran Pascabayar Gagal");
        QTest::mouseClick(topAlert()->button("Isi Saldo"), Qt::LeftButton);
        QTRY_VERIFY(topAlert() && topAlert()->title() == "Anda Login Bukan Sebagai Toko");
        QTest::mouseClick(topAlert()->button("Login Toko"), Qt::LeftButton);
        QTRY_COMPARE(Pages::nameOf(nav->topScreen()), QStringLiteral("MenuutamaPage"));
        // The main menu is the only entry left, and the stored transaction token is gone, which
        // stored reports as "<absent>".
        QTRY_COMPARE(nav->entries().size(), qsizetype(1));
        QCOMPARE(stored(Keys::trxToken), QStringLiteral("<absent>"));
        // Sign-in, token and gate are restored for the tests that follow.
        signIn(Role::Owner);
        wait(SessionStore::instance().setValue(Keys::trxToken, backend->trxToken()));
        PpobGate::setVerified(true);
    }

    // The writes read the transaction token when sent: an absent one goes as an
    // empty field, not left out; a 201 to a status-judged read is a refusal.
    void operationsWithoutToken() {
        // The repository is called directly, with no screen, after the token has been removed from
        // the session.
        wait(SessionStore::instance().remove(Keys::trxToken));
        Repository repository;
        const Result<TopupppobModel> topup =
            wait(repository.topupppob("telkom10", "0812", "10450"));
        // The top-up fails, yet it was sent, with trx_token as its first field and an empty value.
        QVERIFY(!topup.ok());
        const RecordedRequest r = backend->requestsTo(kTopup).at(0);
        QCOMPARE(fieldNames(r).first(), QStringLiteral("trx_token"));
        QCOMPARE(r.fieldValue("trx_token"), QString());
        // The request succeeds, but the answer's status reads "gagal". The first three fields keep
        // their order even without a token.
        const Result<ResponseData> recorded =
            wait(repository.addTransaksippob("R5", "0812", "A", "telkom10", "Sukses", "10150",
                                             "10450", "11450", "prabayar", "", "P"));
        QVERIFY(recorded.ok());
        QCOMPARE(recorded->status, QStringLiteral("gagal"));
        QCOMPARE(fieldNames(backend->requestsTo(kRecord).at(0)).mid(0, 3),
                 (QStringList{"trx_token", "id_toko", "id_kasir"}));
        // A 201 answer to the price list is taken as a refusal.
        backend->failNext(kPrices, Fault::status(201));
        QVERIFY(wait(repository.getlisttransaksippobdaftarhargaprepaid("Pulsa")).isGagal());
        // The token is put back for the tests that follow.
        wait(SessionStore::instance().setValue(Keys::trxToken, backend->trxToken()));
    }

    // Screens at two widths.
    void looks_data() {
        QTest::addColumn<QString>("category");
        QTest::addColumn<int>("width");
        // Four rows: Pulsa and Games, each at widths of 1000 and 1400.
        for (const char* c : {"Pulsa", "Games"}) {
            for (int w : {1000, 1400}) {
                QTest::addRow("%s %d", c, w) << QString::fromLatin1(c) << w;
            }
        }
    }
    void looks() {
        QFETCH(QString, category);
        QFETCH(int, width);
        // Only the width varies, with the height fixed at 760. The window is set back to 1000 by
        // 720 afterwards.
        app->resize(width, 760);
        DaftarhargaprepaidPage* page = openList(category);
        QTRY_VERIFY(page->model()->rowCount() > 0);
        settle(app.get());
        screenshot(app.get(), QStringLiteral("ppob_price_list_%1_%2").arg(category).arg(width));
        app->resize(1000, 720);
    }
};

// Runs every private slot as a test. The moc include is needed because the Q_OBJECT class is
// defined in this source file.
QTEST_MAIN(TestPpobSell)
#include "tst_ppob_sell.moc"
