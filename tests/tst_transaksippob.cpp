// The PPOB sales list and the PPOB receipt on their real screens against the
// local backend: what a card shows for what the backend sends, copying the
// provider reference, a row opening its receipt; the receipt's texts, "Print"
// and "Bagikan" by status, store photo and platform, the web receipt's address
// and page; and the backend's lists. The shop of these tests stands at UTC+7.

#include <QAbstractItemModelTester>
#include <QClipboard>
#include <QGuiApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLabel>
#include <QLineEdit>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QPropertyAnimation>
#include <QPushButton>
#include <QTest>

#include "apiservice/repository.h"
#include "apiservice/session_store.h"
#include "app/my_app.h"
#include "app_test.h"
#include "list_driver.h"
#include "models/ppobdetail_model.h"
#include "models/transaksippob_model.h"
#include "widgets/page_registry.h"
#include "pages/transaksippob/printstrukppob_page.h"
#include "pages/transaksippob/strukppob.h"
#include "pages/transaksippob/transaksippob_page.h"
#include "platform/queued_printer.h"
#include "test_support.h"
#include "widgets/alert_dialog.h"
#include "widgets/bottom_sheet.h"
#include "widgets/navigator.h"
#include "widgets/paged_list.h"
#include "platform/platform_detail.h"
#include "widgets/snackbar.h"
#include "widgets/theme.h"

using namespace TestSupport;
using localbackend::Fault;
using localbackend::LocalBackend;

namespace {

// Drives the PPOB sales list and receipt pages, with the fake opener, share and printer installed
// in init and removed in cleanup. Helpers build one sale record with chosen fields patched or
// removed, wrap it as a list page or a detail envelope, and queue it as the next answer for a
// path, so each test checks what a screen shows or does for exactly that record. The zone is fixed
// and the owner signed in once; each test then starts from a reset backend, and cleanup releases
// held replies, leaves the screens, waits for outstanding replies and restores the store photo and
// the platform. The `_data` slots feed table rows to the slot of the same name.
const QString kList = QStringLiteral("app/v1/transaksippob/list");
const QString kSearch = QStringLiteral("app/v1/transaksippob/listsearch");
const QString kDetail = QStringLiteral("app/v1/transaksippob/detail");
const QString kWeb = QStringLiteral("app/v1/strukweb/ppob");
const QString kToko = QStringLiteral("app/v1/toko");
// The store id the signed-in session sends as id_toko; the requests test checks it arrives as that
// number.
const int kStore = LocalBackend::kHeadOfficeStoreId;

// A field value that leaves the key out (a QJsonObject keeps no undefined value).
const QJsonValue kAbsent(QStringLiteral("<absent>"));

// The row is taken by value, so the caller's object is never changed. Each field either overwrites
// or adds its key, or, when its value equals kAbsent, removes the key. A JSON null is inserted as
// a real null, which lets a test tell "sent as null" from "not sent". A field whose value is the
// marker string itself can therefore never be sent.
QJsonObject patched(QJsonObject row, const QJsonObject& fields) {
    for (auto it = fields.begin(); it != fields.end(); ++it) {
        // Compared by value, so any QJsonValue holding the same marker string counts as absent.
        if (it.value() == kAbsent) {
            row.remove(it.key());
        } else {
            row.insert(it.key(), it.value());
        }
    }
    return row;
}

// One electricity token sale as the backend lists it and details it.
QJsonObject sale(const QJsonObject& fields = {}) {
    // Defaults for one prepaid electricity sale. Fields given by the caller override these. The
    // prices mix types on purpose: price and selling_price are numbers and selling_price_toko is a
    // string. The card's "Harga Beli" line comes from selling_price and "Harga Jual" from
    // selling_price_toko, as the fraction row of cards_data shows. created_at has no zone suffix.
    return patched({{"id", 315},
                    {"id_toko", kStore},
                    {"nama_kasir", "Rina Marlina"},
                    {"email_kasir", "rina@sumberrejeki.id"},
                    {"ref_id", "SRV22051000315"},
                    {"customer_no", "532112345678"},
                    {"customer_name", "Sri Wahyuni"},
                    {"buyer_sku_code", "pln20"},
                    {"status", "Sukses"},
                    {"price", 20350},
                    {"selling_price", 20850},
                    {"selling_price_toko", "22850"},
                    {"jenis_transaksi", "prabayar"},
                    {"serial_number", "1234-5678-9012-3456-7890"},
                    {"product", "PLN 20.000"},
                    {"created_at", "2022-05-10T07:30:00"}},
                   fields);
}

// Wraps one row in the list envelope with current_page and last_page both 1, so the page asks for
// nothing further.
QByteArray pageOf(const QJsonObject& row) {
    const QJsonObject body{
        {"success", true},
        {"data", QJsonObject{{"data", QJsonArray{row}}, {"current_page", 1}, {"last_page", 1}}}};
    return QJsonDocument(body).toJson(QJsonDocument::Compact);
}

// The detail envelope: the record itself is the data value, not a list.
QByteArray detailOf(const QJsonObject& row) {
    return QJsonDocument(QJsonObject{{"success", true}, {"data", row}})
        .toJson(QJsonDocument::Compact);
}

// Splits the model's display text for a row at newlines. copyAndTap relies on this order, reading
// the ID TRX and Refid lines at positions 4 and 7.
QStringList cardLines(PagedListView* list, int row) {
    return list->model()->index(row, 0).data().toString().split(QLatin1Char('\n'));
}

// Keeps the keys in the order the request recorded them, so a comparison with a QStringList checks
// the order and rejects extra or missing keys.
QStringList queryKeys(const localbackend::RecordedRequest& request) {
    QStringList keys;
    for (const auto& [key, value] : request.query) {
        keys << key;
    }
    return keys;
}

// What pressing "Print" or "Bagikan" must lead to: the web receipt handed to the opener, the
// printer screen pushed, an alert for the status or for the missing photo, or one offer to the
// share service.
enum class Outcome { Opened, Pushed, StatusRefused, PhotoRefused, Shared };

}  // namespace

// Needed before QTest::addColumn<Outcome> and QFETCH can store this enum in a data table.
Q_DECLARE_METATYPE(Outcome)

class TestTransaksippob : public AppTest {
    Q_OBJECT
    FakeOpener opener;
    FakeShare share;
    // The printer link lives as long as the printer built on it; cleanup resets the printer first
    // because the printer keeps the link's raw pointer.
    std::unique_ptr<FakePrinterLink> link;
    // Rebuilt in each init and installed as the ThermalPrinter instance, so no queued job carries
    // over between tests.
    std::unique_ptr<QueuedPrinter> printer;

    // The model tester is parented to the model, so it is deleted with the page's model, and
    // QtTest reporting turns any inconsistent model signal into a test failure. pushAndRemoveAll
    // leaves this page as the only screen.
    TransaksippobPage* openList() {
        auto* page = qobject_cast<TransaksippobPage*>(Pages::create("TransaksippobPage"));
        new QAbstractItemModelTester(page->list()->model(),
                                     QAbstractItemModelTester::FailureReportingMode::QtTest,
                                     page->list()->model());
        nav->pushAndRemoveAll(page);
        return page;
    }
    // Returns only after the store was read, exactly one detail request was made and every reply
    // was taken. The QTRY macros sit in a void lambda because they expand to a bare return on
    // failure, which would not compile in a function returning a pointer.
    strukppob* openReceipt(const QString& id) {
        auto* page = qobject_cast<strukppob*>(Pages::create("strukppob", {{"id", id}}));
        nav->pushAndRemoveAll(page);
        [&] {
            QTRY_VERIFY(page->tokoRead());
            // Exactly one detail request at this point is what lets actions expect the count to
            // reach two once the printer screen fetches again.
            QTRY_COMPARE(backend->requestsTo(kDetail).size(), 1);
            QTRY_VERIFY(repliesTaken());
        }();
        return page;
    }
    // The query is appended as given, so callers pass it already percent-encoded.
    QString webAddress(const QString& query) const {
        return backend->rootUrl() + kWeb + "?" + query;
    }
    // A GET as a browser sends it, without a bearer.
    std::pair<int, QString> fetch(const QString& address) {
        QNetworkAccessManager manager;
        QNetworkReply* reply = manager.get(QNetworkRequest(QUrl(address)));
        [&] { QTRY_VERIFY(reply->isFinished()); }();
        const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        const QString body = QString::fromUtf8(reply->readAll());
        delete reply;
        return {status, body};
    }
    // Clearing the session first drops any store id a test wrote, as backendLists does before it
    // calls this.
    void signInAs(Role role) {
        clearSession();
        signIn(role);
    }

private slots:
    // TZ must be set before the backend starts or any code reads the zone. The comparison then
    // proves the zone took effect: 7 × 3600 = 25200 seconds, which the date rows depend on.
    void initTestCase() {
        // Before anything reads the zone: the shop is in Yogyakarta.
        qputenv("TZ", "Asia/Jakarta");
        setUpBackend();
        QCOMPARE(QTimeZone::systemTimeZone().offsetFromUtc(QDateTime::currentDateTimeUtc()),
                 7 * 3600);
        signInAs(Role::Owner);
        openApp();
    }
    // FakeOpener is replaced whole, so its opened and asked lists and canOpen return to their
    // defaults. The share fake is kept and only its offers are cleared. The printer link and
    // printer are made anew each time.
    void init() {
        resetBackend();
        opener = FakeOpener();
        share.offers.clear();
        Opener::setInstance(&opener);
        Share::setInstance(&share);
        link = std::make_unique<FakePrinterLink>();
        printer = std::make_unique<QueuedPrinter>(link.get());
        ThermalPrinter::setInstance(printer.get());
    }
    // Held replies are released first so they can finish. The empty widget then replaces every
    // page, so none is left listening, and the wait lets all replies be taken before the next
    // test. The platform goes back to (true, false), the non-phone setting, and the store photo is
    // restored because actions and logoNameIsOneSegment change it.
    void cleanup() {
        backend->releaseHeld();
        nav->pushAndRemoveAll(new QWidget);
        QTRY_VERIFY(repliesTaken());
        PlatformDetails::instance().overrideForTests(true, false);
        Opener::setInstance(nullptr);
        Share::setInstance(nullptr);
        ThermalPrinter::setInstance(nullptr);
        printer.reset();
        link.reset();
        backend->setStoreField(kStore, "photo", QStringLiteral("toko-7.jpg"));
    }
    void cleanupTestCase() { closeApp(); }

    // ---- The list ----

    // What one card shows for what the backend sent: lines it must hold, and
    // lines (by their start) it must not.
    void cards_data() {
        // The sale's patched fields, the lines that must appear whole, and prefixes no line may
        // start with.
        QTest::addColumn<QJsonObject>("fields");
        QTest::addColumn<QStringList>("shown");
        QTest::addColumn<QStringList>("notShown");
        QTest::newRow("a token sale") << QJsonObject{}
                                      << QStringList{"10/05/2022",
                                                     "Sri Wahyuni",
                                                     "532112345678",
                                                     "prabayar",
                                                     "ID TRX: 315",
                                                     "Nama Kasir: Rina Marlina",
                                                     "Email Kasir: rina@sumberrejeki.id",
                                                     "Refid: SRV22051000315",
                                                     "SKU: pln20",
                                                     "Produk: PLN 20.000",
                                                     "Status: Sukses",
                                                     "SN/TOKEN: 1234-5678-9012-3456-7890",
                                                     "Harga Beli: Rp 20.850,00",
                                                     "Harga Jual: Rp 22.850,00"}
                                      << QStringList{};
        // A missing customer_no shows as the literal text "null", unlike the labelled texts below.
        QTest::newRow("customer_no missing")
            << QJsonObject{{"customer_no", kAbsent}} << QStringList{"null"} << QStringList{};
        // A number in customer_no is shown as its digits.
        QTest::newRow("customer_no as a number")
            << QJsonObject{{"customer_no", 81234567}} << QStringList{"81234567"} << QStringList{};
        // A missing nama_kasir and a null serial_number both leave the label with nothing after
        // it; the notShown prefix guards against "Nama Kasir: null".
        QTest::newRow("texts absent leave their labels alone")
            << QJsonObject{{"nama_kasir", kAbsent}, {"serial_number", QJsonValue::Null}}
            << QStringList{"Nama Kasir: ", "SN/TOKEN: "} << QStringList{"Nama Kasir: null"};
        // "20850.5" is shown raw without currency format, while "22850.00", whose fraction is
        // zero, still formats as "Rp 22.850,00".
        QTest::newRow("a price with a fraction shows as sent")
            << QJsonObject{{"selling_price", "20850.5"}, {"selling_price_toko", "22850.00"}}
            << QStringList{"Harga Beli: 20850.5", "Harga Jual: Rp 22.850,00"} << QStringList{};
        // 06:30 in the shop is 23:30 UTC of the day before: the shop's day shows.
        QTest::newRow("a zoned stamp on the shop's day")
            << QJsonObject{{"created_at", "2022-05-09T23:30:00.000000Z"}}
            << QStringList{"10/05/2022"} << QStringList{"09/05/2022"};
        // A stamp without zone is taken as the shop's own time: 23:30 stays on 10/05. Had it been
        // read as UTC and moved by +7 hours, it would show 11/05.
        QTest::newRow("a stamp without zone keeps its day")
            << QJsonObject{{"created_at", "2022-05-10 23:30:00"}} << QStringList{"10/05/2022"}
            << QStringList{"11/05/2022"};
    }
    void cards() {
        QFETCH(QJsonObject, fields);
        QFETCH(QStringList, shown);
        QFETCH(QStringList, notShown);
        // The next list request is answered with this one-row page instead of the backend's own
        // data.
        backend->failNext(kList, Fault::body(200, pageOf(sale(fields))));
        TransaksippobPage* page = openList();
        // The list loads asynchronously, so the count is awaited rather than read at once.
        QTRY_COMPARE(page->list()->model()->rowCount(), 1);
        const QStringList lines = cardLines(page->list(), 0);
        // Every card has 14 lines, whatever fields are missing.
        QCOMPARE(lines.size(), 14);
        for (const QString& line : shown) {
            QVERIFY2(lines.contains(line), qPrintable(line + " not in " + lines.join(" | ")));
        }
        // Each forbidden prefix is checked against every line.
        for (const QString& start : notShown) {
            for (const QString& line : lines) {
                QVERIFY2(!line.startsWith(start), qPrintable(line));
            }
        }
        // Rows far from the view are estimated from the outline: it follows the card.
        const RowCard card = page->list()->model()->card(0);
        RowCardOutline outline;
        QVERIFY(page->list()->model()->outline(0, outline));
        QCOMPARE(outline.actions, int(card.actions.size()));
        QCOMPARE(outline.lines.size(), card.lines.size());
        for (qsizetype i = 0; i < card.lines.size(); ++i) {
            QCOMPARE(outline.lines[i].style, card.lines[i].style);
            QCOMPARE(outline.lines[i].gapAfter, card.lines[i].gapAfter);
            // Length is compared with QString::size, so it counts UTF-16 units, not bytes.
            QCOMPARE(outline.lines[i].length, card.lines[i].text.size());
        }
    }

    // The list asks with the store id and the page; a search with the text as typed.
    void requests() {
        TransaksippobPage* page = openList();
        QTRY_COMPARE(backend->requestsTo(kList).size(), 1);
        const auto first = backend->requestsTo(kList).first();
        // The list request has exactly these keys in this order, with no search keyword.
        QCOMPARE(queryKeys(first), (QStringList{"id_toko", "page"}));
        QCOMPARE(first.queryValue("id_toko"), QString::number(kStore));
        QCOMPARE(first.queryValue("page"), QStringLiteral("1"));
        // List requests carry the session's bearer token, unlike the browser fetch of the web
        // receipt.
        QVERIFY(first.header("authorization").startsWith("Bearer "));
        auto* field = page->findChild<QLineEdit*>();
        QVERIFY(field);
        QCOMPARE(field->placeholderText(), QStringLiteral("ID TRX/(tgl/bln/tahun:10/05/2022)"));
        // Typing into the field sends a request to the search path rather than the list path.
        field->setText(QStringLiteral("10/05/2022"));
        QTRY_COMPARE(backend->requestsTo(kSearch).size(), 1);
        const auto search = backend->requestsTo(kSearch).first();
        // The keyword comes after id_toko and page, and its value arrives as typed, slashes
        // included.
        QCOMPARE(queryKeys(search), (QStringList{"id_toko", "page", "keyword"}));
        QCOMPARE(search.queryValue("keyword"), QStringLiteral("10/05/2022"));
        // Waits so that no reply arrives after the test ends.
        QTRY_VERIFY(repliesTaken());
    }

    // The list at both widths: with the menu as a panel at 1400.
    void looks() {
        // At each width the list is reopened so it is laid out fresh. More than three rows come
        // from the backend's own seeded sales.
        for (int width : {1000, 1400}) {
            app->resize(width, 720);
            TransaksippobPage* page = openList();
            QTRY_VERIFY(page->list()->model()->rowCount() > 3);
            QTRY_VERIFY(repliesTaken());
            screenshot(app.get(), QStringLiteral("transaksippob_%1").arg(width));
        }
        // Returns the window to 1000 wide for the tests that follow.
        app->resize(1000, 720);
    }

    // A page without rows shows the empty text.
    void emptyList() {
        // A page with an empty data array on its only page.
        const QJsonObject body{
            {"success", true},
            {"data", QJsonObject{{"data", QJsonArray{}}, {"current_page", 1}, {"last_page", 1}}}};
        backend->failNext(kList,
                          Fault::body(200, QJsonDocument(body).toJson(QJsonDocument::Compact)));
        TransaksippobPage* page = openList();
        // Only a visible label with this exact text counts, so a hidden empty-state label would
        // not pass.
        const auto emptyShown = [page] {
            for (QLabel* label : page->findChildren<QLabel*>()) {
                if (label->text() == QStringLiteral("Transaksi PPOB Kosong") &&
                    label->isVisible()) {
                    return true;
                }
            }
            return false;
        };
        QTRY_VERIFY(emptyShown());
        QCOMPARE(page->list()->model()->rowCount(), 0);
    }

    // The copy button takes the provider reference; a tap elsewhere on the row
    // opens that sale's receipt.
    void copyAndTap() {
        // Row 1 is used, so the backend must list at least two sales.
        TransaksippobPage* page = openList();
        PagedListView* list = page->list();
        QTRY_VERIFY(list->model()->rowCount() > 1);
        QTRY_VERIFY(repliesTaken());
        const QStringList lines = cardLines(list, 1);
        // The label prefix is cut off, leaving only the value after "ID TRX: ".
        const QString id = lines.at(4).mid(QStringLiteral("ID TRX: ").size());
        const QString refId = lines.at(7).mid(QStringLiteral("Refid: ").size());
        QVERIFY(!id.isEmpty() && !refId.isEmpty());

        // Cleared first so a value left on the clipboard cannot pass the comparison.
        QGuiApplication::clipboard()->clear();
        QVERIFY(ListDriver::clickAction(list, 1, TransaksippobPage::kCopyRefId));
        QCOMPARE(QGuiApplication::clipboard()->text(), refId);
        QCOMPARE(lastSnackbarText(), QStringLiteral("REF ID Dicopy !"));
        // Copying shows a snackbar but leaves the list on top.
        QCOMPARE(nav->top(), static_cast<QWidget*>(page));

        // The click lands at the centre of row 1's rectangle in viewport coordinates, outside the
        // copy action.
        ListDriver::click(list->listView()->viewport(),
                          list->listView()->visualRect(list->model()->index(1, 0)).center());
        QTRY_VERIFY(qobject_cast<strukppob*>(nav->top()));
        // The receipt opens for the id shown on the tapped card, and its detail request carries
        // the same id.
        QCOMPARE(qobject_cast<strukppob*>(nav->top())->id(), id);
        QTRY_COMPARE(backend->requestsTo(kDetail).size(), 1);
        QCOMPARE(backend->requestsTo(kDetail)[0].queryValue("id_transaksi_ppob"), id);
        QTRY_VERIFY(repliesTaken());
    }

    // The backend's lists: the store's PPOB sales with their sellers, newest
    // first; a search by id or by the shop's day; another store refused.
    void backendLists() {
        // Talks to the backend through Repository directly, without any page.
        Repository repository;
        const qsizetype stored = backend->ppobSales(kStore).size();
        QVERIFY(stored > 10);
        QList<ResultTransaksippobModel> rows;
        // Pages are read until maxpage; when maxpage is 1 the loop stops after the first page.
        for (int page = 1;; ++page) {
            auto r = wait(repository.getlistTransaksippob(page));
            QVERIFY(r.ok());
            rows += r->rows();
            if (page >= r->maxpage) {
                break;
            }
        }
        // Every stored sale of the store arrives exactly once across the pages, judged by count.
        QCOMPARE(rows.size(), stored);
        QSet<QString> sellers;
        for (const auto& r : rows) {
            sellers.insert(r.nama_kasir.value_or("<none>") + " " +
                           r.email_kasir.value_or("<none>"));
        }
        // Exactly two distinct name and email pairs, each with both parts present.
        QCOMPARE(sellers.size(), 2);  // the owner and the cashier
        for (const QString& s : sellers) {
            QVERIFY2(!s.contains("<none>"), qPrintable(s));
        }
        // The day text of the first listed row is used as a search keyword.
        const QString day = rows.first().tanggal;
        auto byDay = wait(repository.getlistTransaksippobsearch(1, day));
        QVERIFY(byDay.ok());
        QVERIFY(!byDay->rows().isEmpty());
        for (const auto& r : byDay->rows()) {
            QCOMPARE(r.tanggal, day);
        }
        // The keyword matches ids and days that hold it; the sale is among them.
        auto byId = wait(repository.getlistTransaksippobsearch(1, rows.first().id));
        QVERIFY(byId.ok());
        bool found = false;
        for (const auto& r : byId->rows()) {
            found = found || r.id == rows.first().id;
        }
        QVERIFY(found);

        auto detail = wait(repository.getStrukppob(rows.first().id));
        QVERIFY(detail.ok());
        // The detail's id_toko comes back as a string, compared with the store number as text.
        QCOMPARE(detail->id_toko, QString::number(kStore));

        // Another store's id_toko: neither its list nor this sale.
        wait(SessionStore::instance().setValue(Keys::idToko,
                                               QString::number(LocalBackend::kBranchStoreId)));
        // With the branch store's id written into the session, both the list and the head-office
        // sale's detail must fail; signing in again restores the session for later tests.
        QVERIFY(!wait(repository.getlistTransaksippob(1)).ok());
        QVERIFY(!wait(repository.getStrukppob(rows.first().id)).ok());
        signInAs(Role::Owner);
    }

    // ---- The receipt ----

    void receiptTexts_data() {
        // The sale's patched fields and the receipt's full text list in order.
        QTest::addColumn<QJsonObject>("fields");
        QTest::addColumn<QStringList>("texts");
        // created_at without a zone gives "10/05/2022 07:30" as written.
        QTest::newRow("a token sale")
            << QJsonObject{} << QStringList{"Tanggal: 10/05/2022 07:30",
                                            "Nama: Sri Wahyuni",
                                            "No Pelanggan: 532112345678",
                                            "Jenis: prabayar",
                                            "Refid: SRV22051000315",
                                            "SKU: pln20",
                                            "Produk: PLN 20.000",
                                            "Status: Sukses",
                                            "SN/Token: 1234-5678-9012-3456-7890",
                                            "Harga Beli: Rp 20.850,00",
                                            "Harga Jual: Rp 22.850,00"};
        // 00:30 UTC is 07:30 at +7, so the stamp reads the same as the zoneless one. An empty
        // serial leaves "SN/Token: " and the status is shown as sent.
        QTest::newRow("no serial, zoned stamp in the shop's time")
            << QJsonObject{{"serial_number", ""},
                           {"created_at", "2022-05-10T00:30:00.000000Z"},
                           {"status", "Pending"}}
            << QStringList{"Tanggal: 10/05/2022 07:30",
                           "Nama: Sri Wahyuni",
                           "No Pelanggan: 532112345678",
                           "Jenis: prabayar",
                           "Refid: SRV22051000315",
                           "SKU: pln20",
                           "Produk: PLN 20.000",
                           "Status: Pending",
                           "SN/Token: ",
                           "Harga Beli: Rp 20.850,00",
                           "Harga Jual: Rp 22.850,00"};
    }
    void receiptTexts() {
        QFETCH(QJsonObject, fields);
        QFETCH(QStringList, texts);
        // The next detail request gets this record instead of the backend's own.
        backend->failNext(kDetail, Fault::body(200, detailOf(sale(fields))));
        strukppob* page = openReceipt("315");
        QTRY_VERIFY(page->detailRead());
        // Compared as a whole list, so order and count must match too.
        QCOMPARE(page->texts(), texts);
        const auto asked = backend->requestsTo(kDetail).first();
        // The detail request sends id_toko first, then the sale id taken from the screen.
        QCOMPARE(queryKeys(asked), (QStringList{"id_toko", "id_transaksi_ppob"}));
        QCOMPARE(asked.queryValue("id_transaksi_ppob"), QStringLiteral("315"));
        // Only the first row checks the logo and takes the screenshot.
        if (QTest::currentDataTag() == QByteArray("a token sale")) {
            QTRY_VERIFY(page->logo()->pixmap().isNull() == false);
            // The paper receipt picture shows behind the texts.
            QTRY_VERIFY2(paperCovered(page).isEmpty(), qPrintable(paperCovered(page).join("; ")));
            screenshot(app.get(), QStringLiteral("strukppob"));
        }
    }

    // The store photo's file name comes from the server: it stays one path
    // segment of the logo's address, whatever it holds.
    void logoNameIsOneSegment() {
        // The photo name holds a path step, a space, "?" and "#". Each is encoded inside one
        // segment: "/" becomes %2F, the space %20, "?" %3F and "#" %23, while the dots stay as
        // they are.
        backend->setStoreField(kStore, "photo", "../qris statis/a?b#c.jpg");
        strukppob* page = openReceipt("315");
        QCOMPARE(page->logoAddress(),
                 backend->rootUrl() + "images/toko/..%2Fqris%20statis%2Fa%3Fb%23c.jpg");
    }

    // Builds 32 rows: two platforms, with and without photo, and for each pair two "Sukses" rows
    // plus three refused statuses for each of the two buttons. A refused status yields
    // StatusRefused even without a photo, so the status is checked before the photo. "Sukses" with
    // "Bagikan" is Shared whether or not there is a photo.
    void actions_data() {
        QTest::addColumn<QJsonValue>("status");
        QTest::addColumn<bool>("photo");
        QTest::addColumn<bool>("phone");
        QTest::addColumn<bool>("print");  // else "Bagikan"
        QTest::addColumn<Outcome>("outcome");
        // Lower-case "sukses" is refused too: the status must match exactly. The absent row
        // removes the status key from the record.
        const QList<std::pair<const char*, QJsonValue>> refused = {
            {"sukses", "sukses"}, {"Pending", "Pending"}, {"absent", kAbsent}};
        for (bool phone : {false, true}) {
            const QString where = phone ? "phone, " : "desktop, ";
            for (bool photo : {true, false}) {
                const QString with = photo ? "photo, " : "no photo, ";
                // For "Sukses" and "Print": no photo gives PhotoRefused; with a photo, a phone
                // gives Pushed and a desktop Opened.
                QTest::newRow(qPrintable(where + with + "Sukses, print"))
                    << QJsonValue("Sukses") << photo << phone << true
                    << (!photo  ? Outcome::PhotoRefused
                        : phone ? Outcome::Pushed
                                : Outcome::Opened);
                QTest::newRow(qPrintable(where + with + "Sukses, bagikan"))
                    << QJsonValue("Sukses") << photo << phone << false << Outcome::Shared;
                for (const auto& [tag, status] : refused) {
                    QTest::newRow(qPrintable(where + with + tag + ", print"))
                        << status << photo << phone << true << Outcome::StatusRefused;
                    QTest::newRow(qPrintable(where + with + tag + ", bagikan"))
                        << status << photo << phone << false << Outcome::StatusRefused;
                }
            }
        }
    }
    // Only a sale the provider calls exactly "Sukses" is printed or shared;
    // printing also needs the store's photo. On a desktop "Print" opens the web
    // receipt, on a phone the printer screen; sharing is the same everywhere.
    void actions() {
        QFETCH(QJsonValue, status);
        QFETCH(bool, photo);
        QFETCH(bool, phone);
        QFETCH(bool, print);
        QFETCH(Outcome, outcome);
        // Sets the platform to phone or not for this row; cleanup puts back the non-phone setting.
        PlatformDetails::instance().overrideForTests(!phone, phone);
        if (!photo) {
            // A null photo on the store makes the print refusal happen.
            backend->setStoreField(kStore, "photo", QJsonValue::Null);
        }
        backend->failNext(kDetail, Fault::body(200, detailOf(sale({{"status", status}}))));
        strukppob* page = openReceipt("315");
        QTRY_VERIFY(page->detailRead());
        // The buttons are found by their text.
        QVERIFY(click(page, print ? QStringLiteral("Print") : QStringLiteral("Bagikan")));
        // The address holds the store number and the sale id 315, both percent-encoded.
        const QString address =
            webAddress(QStringLiteral("id_toko=%1&id_transaksi_ppob=315").arg(kStore));
        // The opener records an address only for Opened; every other row must leave it empty.
        QCOMPARE(opener.opened, outcome == Outcome::Opened ? QStringList{address} : QStringList{});
        QCOMPARE(share.offers.size(), outcome == Outcome::Shared ? 1 : 0);
        if (outcome == Outcome::Shared) {
            QCOMPARE(share.offers.first().text, address);
            QCOMPARE(share.offers.first().subject, QStringLiteral("Struk PPOB - Sorvina"));
        }
        // Only the Pushed row may put the printer screen on top.
        auto* pushed = qobject_cast<PrintstrukppobPage*>(nav->top());
        QCOMPARE(pushed != nullptr, outcome == Outcome::Pushed);
        if (pushed) {
            // The printer screen is pushed above the receipt, which stays beneath it, and it
            // fetches the detail once more, making the second request.
            QCOMPARE(nav->entries(), (QList<QWidget*>{page, pushed}));
            QTRY_COMPARE(backend->requestsTo(kDetail).size(), 2);
            QCOMPARE(backend->requestsTo(kDetail).last().queryValue("id_transaksi_ppob"),
                     QStringLiteral("315"));
        }
        // Refused rows must show exactly one alert; the others none.
        const QList<AlertDialog*> alerts = openAlerts(nav);
        if (outcome == Outcome::StatusRefused || outcome == Outcome::PhotoRefused) {
            QCOMPARE(alerts.size(), 1);
            AlertDialog* alert = alerts.first();
            if (outcome == Outcome::StatusRefused) {
                // The title names the button pressed, while the text is the same for both.
                QCOMPARE(alert->title(), print ? QStringLiteral("Gagal Print Struk")
                                               : QStringLiteral("Gagal Bagikan Struk"));
                QCOMPARE(alert->text(), QStringLiteral("Status Transaksi Belum Sukses"));
                QVERIFY(click(alert, "OK"));
            } else {
                QCOMPARE(alert->title(), QStringLiteral("Print Struk Gagal"));
                QCOMPARE(alert->text(),
                         QStringLiteral("Foto Toko Tidak Boleh Kosong, Update Foto Toko"));
                if (!phone) {
                    // For the picture only: once the alert has slid in.
                    QTRY_VERIFY(alert->findChild<QPropertyAnimation*>() &&
                                alert->findChild<QPropertyAnimation*>()->state() ==
                                    QAbstractAnimation::Stopped);
                    screenshot(app.get(), QStringLiteral("strukppob_photo_alert"));
                }
                // "Update" goes to the home page while the alert stays open beneath; coming back
                // finds it still there, and "Batal" closes it.
                QVERIFY(click(alert, "Update"));
                QTRY_COMPARE(topName(nav), QStringLiteral("HomePage"));
                nav->pop();
                QCOMPARE(openAlerts(nav).size(), 1);  // waits beneath for the way back
                QVERIFY(click(openAlerts(nav).first(), "Batal"));
            }
            // Whatever path closed the alert, the receipt is on top again with no alert open.
            QTRY_VERIFY(openAlerts(nav).isEmpty());
            QTRY_COMPARE(nav->top(), static_cast<QWidget*>(page));
        } else {
            QVERIFY(alerts.isEmpty());
        }
        // Waits for the extra printer-screen fetch and any other reply to finish within this test.
        QTRY_VERIFY(repliesTaken());
    }

    // A detail that cannot be read tells so in red; both actions then refuse.
    void unreadableDetail() {
        // The next detail answer says it did not succeed.
        backend->failNext(kDetail, Fault::successFalse());
        strukppob* page = openReceipt("315");
        // The failure shows as a snackbar in the theme's failure colour, and the texts keep their
        // labels with empty values.
        QTRY_COMPARE(lastSnackbarText(), QStringLiteral("Gagal Menampilkan Data"));
        QCOMPARE(lastSnackbarColor(), Theme::failure());
        QCOMPARE(page->texts().first(), QStringLiteral("Tanggal: "));
        // With no status read, both buttons give the status alert, not the photo one.
        for (const QString& action : {QStringLiteral("Print"), QStringLiteral("Bagikan")}) {
            QVERIFY(click(page, action));
            QCOMPARE(openAlerts(nav).size(), 1);
            QCOMPARE(openAlerts(nav).first()->text(),
                     QStringLiteral("Status Transaksi Belum Sukses"));
            QVERIFY(click(openAlerts(nav).first(), "OK"));
            QTRY_VERIFY(openAlerts(nav).isEmpty());
        }
        // The opener was not even asked, and nothing was shared.
        QVERIFY(opener.asked.isEmpty());
        QVERIFY(share.offers.isEmpty());
    }

    // A detail that arrives after the receipt went changes nothing and tells nothing.
    void replyAfterClose() {
        // Waits for an earlier test's snackbar to clear, so the list of texts checked at the end
        // holds only what this test shows.
        QTRY_COMPARE(Snackbar::currentText(nav), QString());  // an earlier test's
        // The next detail reply is held until released.
        backend->failNext(kDetail, Fault::held());
        // The page is made directly, not through openReceipt, which would wait for the held reply.
        auto* page = qobject_cast<strukppob*>(Pages::create("strukppob", {{"id", "315"}}));
        nav->pushAndRemoveAll(page);
        QTRY_COMPARE(backend->requestsTo(kDetail).size(), 1);
        // QPointer becomes null once the page is destroyed, which the next wait relies on.
        QPointer<strukppob> gone(page);
        nav->pushAndRemoveAll(new QWidget);
        QTRY_VERIFY(!gone);
        // Released only after the page is gone, so the reply reaches no screen.
        backend->releaseHeld();
        QTRY_VERIFY(repliesTaken());
        QCOMPARE(snackbarTexts(), QStringList());
        QVERIFY(openAlerts(nav).isEmpty());
    }

    // The store id comes from the record and the sale id from the screen; each
    // value is percent-encoded, so "+" and "&" stay inside it.
    void addressEncodesEachValue() {
        // The record's id_toko holds "&", "=", "+" and a space, and its id is 999. The address
        // still uses 315, the id the screen was opened with.
        backend->failNext(
            kDetail, Fault::body(200, detailOf(sale({{"id_toko", "7&a=1+2 3"}, {"id", 999}}))));
        strukppob* page = openReceipt("315");
        QTRY_VERIFY(page->detailRead());
        // Each reserved character is encoded: "&" as %26, "=" as %3D, "+" as %2B and the space as
        // %20, so the value stays a single parameter.
        const QString address = webAddress("id_toko=7%26a%3D1%2B2%203&id_transaksi_ppob=315");
        QVERIFY(click(page, "Print"));
        QCOMPARE(opener.opened, QStringList{address});
        QVERIFY(click(page, "Bagikan"));
        QCOMPARE(share.offers.size(), 1);
        QCOMPARE(share.offers.first().text, address);
        // The shared and opened address carries no bearer or token.
        QVERIFY(!address.contains("Bearer") && !address.contains("token"));
    }

    // An address the platform cannot open ends quietly: only the log tells.
    void printRefusedByPlatform() {
        // The opener refuses every address but still records it in asked.
        opener.canOpen = false;
        backend->failNext(kDetail, Fault::body(200, detailOf(sale())));
        strukppob* page = openReceipt("315");
        QTRY_VERIFY(page->detailRead());
        const QString address =
            webAddress(QStringLiteral("id_toko=%1&id_transaksi_ppob=315").arg(kStore));
        // The warning must appear with exactly this text; QTest fails the test if the ignored
        // message never comes.
        QTest::ignoreMessage(QtWarningMsg, qPrintable("Gagal Membuka " + address));
        QVERIFY(click(page, "Print"));
        // The address was asked for but not opened, and the receipt stays on top.
        QCOMPARE(opener.asked, QStringList{address});
        QVERIFY(opener.opened.isEmpty());
        QCOMPARE(nav->top(), static_cast<QWidget*>(page));
    }

    // "Bagikan" on a desktop: the sheet shows the subject and the address.
    void shareSheetOnDesktop() {
        // Without a share service, "Bagikan" on the non-phone platform set by cleanup opens a
        // bottom sheet instead.
        Share::setInstance(nullptr);
        backend->failNext(kDetail, Fault::body(200, detailOf(sale())));
        strukppob* page = openReceipt("315");
        QTRY_VERIFY(page->detailRead());
        QVERIFY(click(page, "Bagikan"));
        auto* sheet = qobject_cast<BottomSheet*>(nav->top());
        QVERIFY(sheet);
        QTRY_VERIFY(sheet->isVisible());
        // The subject label and address field are found by object name.
        auto* subject = sheet->findChild<QLabel*>("shareSubject");
        auto* text = sheet->findChild<QLineEdit*>("shareText");
        QVERIFY(subject && text);
        QCOMPARE(subject->text(), QStringLiteral("Struk PPOB - Sorvina"));
        QCOMPARE(text->text(),
                 webAddress(QStringLiteral("id_toko=%1&id_transaksi_ppob=315").arg(kStore)));
        screenshot(app.get(), "strukppob_share_sheet");
        // "Salin" copies the address shown in the field to the clipboard.
        QVERIFY(click(sheet, "Salin"));
        QCOMPARE(QGuiApplication::clipboard()->text(), text->text());
    }

    // The web receipt is public (a browser sends no bearer) and shows a sale
    // of the store the query names, and nothing of another's.
    void webReceipt() {
        // Uses the backend's own first sale of the store rather than a queued record.
        const QJsonObject own = backend->ppobSales(kStore).first();
        const QString id = QString::number(own.value("id").toInt());
        const auto [status, html] = fetch(
            webAddress(QStringLiteral("id_toko=%1&id_transaksi_ppob=%2").arg(kStore).arg(id)));
        QCOMPARE(status, 200);
        // The page holds the customer name and store name in HTML-escaped form.
        QVERIFY(html.contains(own.value("customer_name").toString().toHtmlEscaped()));
        QVERIFY(html.contains(backend->store(kStore).value("nama").toString().toHtmlEscaped()));
        // The recorded request proves the browser-style fetch sent no authorization header.
        QVERIFY(!backend->requestsTo(kWeb).first().hasHeader("authorization"));
        // Three queries must each give 404 without the customer's name: the same sale under the
        // branch store, no id_toko at all, and an id the store does not have.
        for (const QString& query :
             {QStringLiteral("id_toko=%1&id_transaksi_ppob=%2")
                  .arg(LocalBackend::kBranchStoreId)
                  .arg(id),
              QStringLiteral("id_transaksi_ppob=%1").arg(id),
              QStringLiteral("id_toko=%1&id_transaksi_ppob=999999").arg(kStore)}) {
            const auto [missing, body] = fetch(webAddress(query));
            QCOMPARE(missing, 404);
            QVERIFY(!body.contains(own.value("customer_name").toString().toHtmlEscaped()));
        }
    }
};

// Creates the application object and runs the private slots in declaration order, each wrapped in
// init and cleanup.
QTEST_MAIN(TestTransaksippob)
#include "tst_transaksippob.moc"
