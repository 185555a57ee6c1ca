// The sales lists on their real screens: what a card shows for the values a
// backend sends, the requests of both kinds of list, the owner's two tabs paging
// and searching apart, a row opening its receipt, and the local backend's lists.
// The shop of these tests stands at UTC+7.

#include <QAbstractItemModelTester>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLabel>
#include <QLineEdit>
#include <QScopeGuard>
#include <QTabBar>
#include <QTest>

#include "apiservice/repository.h"
#include "apiservice/session_store.h"
#include "app/my_app.h"
#include "app_test.h"
#include "list_driver.h"
#include "models/transaksikasir_model.h"
#include "models/transaksikasirtoko_model.h"
#include "pages/kasir/struk.h"
#include "widgets/page_registry.h"
#include "pages/transaksikasir/transaksikasir_page.h"
#include "pages/transaksikasir/transaksikasirtoko_page.h"
#include "test_support.h"
#include "widgets/navigator.h"
#include "widgets/paged_list.h"
#include "widgets/snackbar.h"

using namespace TestSupport;
using localbackend::Fault;
using localbackend::LocalBackend;

namespace {

// Drives the sales-list screens of both roles against the local backend and checks what they show
// and what they ask for. pageWith builds a one-row list body that failNext serves in place of the
// backend's answer; cards and unreadablePages read how that row appears, while other slots read
// the requests the backend logged, through queryKeys and cardLines. open attaches a
// QAbstractItemModelTester to each list model before pushing the page, and openToko also waits for
// both first pages. init waits out pending replies and clears faults and the log; cleanup closes
// screens and signs the owner back in, so every slot starts as the owner.
const QString kList = QStringLiteral("app/v1/transaksikasir/list");
const QString kSearch = QStringLiteral("app/v1/transaksikasir/listsearch");
const QString kTokoList = QStringLiteral("app/v1/transaksikasirtoko/list");
const QString kTokoSearch = QStringLiteral("app/v1/transaksikasirtoko/listsearch");
const QString kDetail = QStringLiteral("app/v1/transaksikasir/detail");

// A field value that leaves the key out (a QJsonObject keeps no undefined value).
const QJsonValue kAbsent(QStringLiteral("<absent>"));

// A page of one sale with these keys changed.
QByteArray pageWith(const QJsonObject& fields) {
    // The defaults describe a paid cash sale of 68000 against 70000 with 2000 change, stamped
    // 02:00 UTC, which is 09:00 on 10/05/2024 at UTC+7; the four EDC terminal fields are null.
    QJsonObject row{{"id", 812},
                    {"nama_kasir", "Rina Marlina"},
                    {"total", 68000},
                    {"pembayaran", 70000},
                    {"kembalian", 2000},
                    {"metode_pembayaran", "tunai"},
                    {"status_transaksi", "1"},
                    {"jenis_pembayaran", "1"},
                    {"edc_bank", QJsonValue::Null},
                    {"no_kartu", QJsonValue::Null},
                    {"trace_no", QJsonValue::Null},
                    {"approval_code", QJsonValue::Null},
                    {"created_at", "2024-05-10T02:00:00.000000Z"}};
    // Each override either removes its key (value equal to kAbsent) or replaces it; a key missing
    // from the defaults is added.
    for (auto it = fields.begin(); it != fields.end(); ++it) {
        if (it.value() == kAbsent) {
            row.remove(it.key());
        } else {
            row.insert(it.key(), it.value());
        }
    }
    // current_page and last_page are both 1, so the body is a single complete page.
    const QJsonObject body{
        {"success", true},
        {"data", QJsonObject{{"data", QJsonArray{row}}, {"current_page", 1}, {"last_page", 1}}}};
    return QJsonDocument(body).toJson(QJsonDocument::Compact);
}

// Keys in the order request.query holds them, so requests() can compare their order as well as
// their names.
QStringList queryKeys(const localbackend::RecordedRequest& request) {
    QStringList keys;
    for (const auto& [key, value] : request.query) {
        keys << key;
    }
    return keys;
}

// A row's display text is the whole card joined by newlines; after the split, entry 0 is the date,
// entry 1 the seller and entry 2 the ID TRX line, as the cards rows show.
QStringList cardLines(PagedListView* list, int row) {
    return list->model()->index(row, 0).data().toString().split(QLatin1Char('\n'));
}

}  // namespace

// All slots share the app window opened in initTestCase; each slot pushes its own page, and
// cleanup closes it.
class TestTransaksikasir : public AppTest {
    Q_OBJECT

    template <typename Page>
    Page* open() {
        // The page is built directly rather than through Pages::create, so any Page type can be
        // opened without a registry name.
        auto* page = new Page;
        // The template keyword is required because Page is a dependent type; every PagedListView
        // on the page gets a tester of its own.
        for (PagedListView* list : page->template findChildren<PagedListView*>()) {
            // Parented to the model, the tester lives as long as the model does and turns any
            // breach of the model contract into a QtTest failure during the slot.
            new QAbstractItemModelTester(list->model(),
                                         QAbstractItemModelTester::FailureReportingMode::QtTest,
                                         list->model());
        }
        nav->pushAndRemoveAll(page);
        return page;
    }
    // The owner's screen with both first pages answered and taken.
    TransaksikasirtokoPage* openToko() {
        auto* page = open<TransaksikasirtokoPage>();
        // QTRY macros return from the enclosing function on failure, so they run inside a lambda
        // returning void; a failure is still recorded, and openToko then returns the page.
        [&] {
            // Exactly one request to each list path: the store list and the owner's own list are
            // both asked for when the screen opens.
            QTRY_COMPARE(backend->requestsTo(kTokoList).size(), 1);
            QTRY_COMPARE(backend->requestsTo(kList).size(), 1);
            QTRY_VERIFY(page->tokoList()->model()->rowCount() > 0);
            QTRY_VERIFY(page->kasirList()->model()->rowCount() > 0);
            QTRY_VERIFY(repliesTaken());
        }();
        return page;
    }
    // Clearing first makes the sign-in start from an empty session instead of adding to the
    // previous role's values.
    void signInAs(Role role) {
        clearSession();
        signIn(role);
    }

private slots:
    void initTestCase() {
        // Before anything reads the zone: the shop is in Yogyakarta.
        qputenv("TZ", "Asia/Jakarta");
        setUpBackend();
        // Confirms the zone took effect: 7 × 3600 = 25200 seconds ahead of UTC.
        QCOMPARE(QTimeZone::systemTimeZone().offsetFromUtc(QDateTime::currentDateTimeUtc()),
                 7 * 3600);
        // Signed in before the app opens, so the app starts with an owner session.
        signInAs(Role::Owner);
        openApp();
    }
    void init() {
        // A request of the previous test still queued or on its way would take
        // this test's fault, or be counted among this test's requests.
        QTRY_VERIFY(repliesTaken());
        backend->clearFaults();
        backend->clearRequests();
    }
    void cleanup() {
        // Every slot ends as the owner, as initTestCase set up, whatever role the slot switched
        // to.
        closeScreens();
        signInAs(Role::Owner);
    }
    void cleanupTestCase() { closeApp(); }

    // What one card shows for what the backend sent: lines it must hold, and
    // lines (by their start) it must not.
    void cards_data() {
        // Each row gives pageWith's overrides, the exact lines the card must contain, and prefixes
        // no line may start with; terminal holds the four EDC prefixes.
        QTest::addColumn<QJsonObject>("fields");
        QTest::addColumn<QStringList>("shown");
        QTest::addColumn<QStringList>("notShown");
        const QStringList terminal = {"EDC BANK: ", "No Kartu: ", "Trace No: ", "Approval Code: "};
        QTest::newRow("plain cash sale") << QJsonObject{}
                                         << QStringList{"10/05/2024",
                                                        "Rina Marlina",
                                                        "ID TRX: 812",
                                                        "Total Tagihan: Rp 68.000,00",
                                                        "Total Pembayaran: Rp 70.000,00",
                                                        "Kembalian: Rp 2.000,00",
                                                        "Metode Pembayaran: tunai",
                                                        "Jenis Pembayaran: Lunas",
                                                        "Status Transaksi: Sukses"}
                                         << terminal;
        // An edc sale shows all four terminal lines even when the backend sends null, printed as
        // the text null.
        QTest::newRow("edc with null terminal fields")
            << QJsonObject{{"metode_pembayaran", "edc"}}
            << QStringList{"EDC BANK: null", "No Kartu: null", "Trace No: null",
                           "Approval Code: null"}
            << QStringList{};
        QTest::newRow("edc with its terminal fields")
            << QJsonObject{{"metode_pembayaran", "edc"},
                           {"edc_bank", "Bank Samudra"},
                           {"no_kartu", "************0021"},
                           {"trace_no", 4127},
                           {"approval_code", "A73K21"}}
            << QStringList{"EDC BANK: Bank Samudra", "No Kartu: ************0021", "Trace No: 4127",
                           "Approval Code: A73K21"}
            << QStringList{};
        // Only the exact lower-case edc adds terminal lines; capitals or a trailing blank leave
        // the method shown as sent and no terminal lines.
        QTest::newRow("EDC in capitals")
            << QJsonObject{{"metode_pembayaran", "EDC"}, {"edc_bank", "Bank Samudra"}}
            << QStringList{"Metode Pembayaran: EDC"} << terminal;
        QTest::newRow("edc with a trailing blank")
            << QJsonObject{{"metode_pembayaran", "edc "}, {"edc_bank", "Bank Samudra"}}
            << QStringList{"Metode Pembayaran: edc "} << terminal;
        // status_transaksi is read whether sent as text or as a number: 1 gives Sukses, 0 Pending,
        // and 2 or a missing key Gagal.
        QTest::newRow("status 1 as a number")
            << QJsonObject{{"status_transaksi", 1}} << QStringList{"Status Transaksi: Sukses"}
            << QStringList{"Status Transaksi: Gagal"};
        QTest::newRow("status 0") << QJsonObject{{"status_transaksi", "0"}}
                                  << QStringList{"Status Transaksi: Pending"} << QStringList{};
        QTest::newRow("status 2") << QJsonObject{{"status_transaksi", "2"}}
                                  << QStringList{"Status Transaksi: Gagal"} << QStringList{};
        QTest::newRow("status missing") << QJsonObject{{"status_transaksi", kAbsent}}
                                        << QStringList{"Status Transaksi: Gagal"} << QStringList{};
        // jenis_pembayaran 0, as text or as a number, gives Hutang; null or the text null gives
        // Lunas, as the default 1 does.
        QTest::newRow("on store credit")
            << QJsonObject{{"jenis_pembayaran", "0"}} << QStringList{"Jenis Pembayaran: Hutang"}
            << QStringList{};
        QTest::newRow("on store credit, as a number")
            << QJsonObject{{"jenis_pembayaran", 0}} << QStringList{"Jenis Pembayaran: Hutang"}
            << QStringList{};
        QTest::newRow("paid, the text null")
            << QJsonObject{{"jenis_pembayaran", "null"}} << QStringList{"Jenis Pembayaran: Lunas"}
            << QStringList{};
        QTest::newRow("paid, jenis null")
            << QJsonObject{{"jenis_pembayaran", QJsonValue::Null}}
            << QStringList{"Jenis Pembayaran: Lunas"} << QStringList{};
        // Whole amounts are formatted as rupiah with dots for thousands and ,00, so 15000.00
        // becomes Rp 15.000,00, while 15000.5 is shown as raw text.
        QTest::newRow("an amount with a fraction shows as sent")
            << QJsonObject{{"total", "15000.5"}, {"pembayaran", "15000.00"}}
            << QStringList{"Total Tagihan: 15000.5", "Total Pembayaran: Rp 15.000,00"}
            << QStringList{};
        // A missing amount prints as null instead of dropping the line, so the card keeps its nine
        // lines.
        QTest::newRow("an amount missing") << QJsonObject{{"kembalian", kAbsent}}
                                           << QStringList{"Kembalian: null"} << QStringList{};
        // nama_kasir sent as a number is shown as its digits.
        QTest::newRow("nama_kasir as a number")
            << QJsonObject{{"nama_kasir", 42}} << QStringList{"42"} << QStringList{};
        // 06:30 in the shop is 23:30 UTC of the day before: the shop's day shows.
        QTest::newRow("a zoned stamp on the shop's day")
            << QJsonObject{{"created_at", "2022-05-09T23:30:00.000000Z"}}
            << QStringList{"10/05/2022"} << QStringList{"09/05/2022"};
        // An explicit +07:00 offset is already shop time, so 06:30 stays on 10/05/2022.
        QTest::newRow("an offset stamp on the shop's day")
            << QJsonObject{{"created_at", "2022-05-10T06:30:00+07:00"}} << QStringList{"10/05/2022"}
            << QStringList{};
        // Without a zone the stamp is taken as given: 23:30 stays on 10/05, whereas read as UTC it
        // would be 06:30 on the 11th.
        QTest::newRow("a stamp without zone keeps its day")
            << QJsonObject{{"created_at", "2022-05-10 23:30:00"}} << QStringList{"10/05/2022"}
            << QStringList{"11/05/2022"};
    }
    void cards() {
        QFETCH(QJsonObject, fields);
        QFETCH(QStringList, shown);
        QFETCH(QStringList, notShown);
        signInAs(Role::Cashier);
        // The cashier's screen asks kList, so failNext answers its first list request with this
        // body and the page shows only the built sale.
        backend->failNext(kList, Fault::body(200, pageWith(fields)));
        auto* page = open<TransaksikasirPage>();
        QTRY_COMPARE(page->list()->model()->rowCount(), 1);
        const QStringList lines = cardLines(page->list(), 0);
        for (const QString& line : shown) {
            // The failure message names the missing line and shows the whole card joined by bars.
            QVERIFY2(lines.contains(line), qPrintable(line + " not in " + lines.join(" | ")));
        }
        for (const QString& start : notShown) {
            for (const QString& line : lines) {
                QVERIFY2(!line.startsWith(start), qPrintable(line));
            }
        }
        // The detail lines stand in their order; card lines follow them.
        const qsizetype status = lines.indexOf(QRegularExpression("Status Transaksi: .*"));
        // Three header lines (date, seller, ID TRX) come before the details, so Total Tagihan sits
        // at index 3 and Status Transaksi, five lines after it, at index 8.
        QCOMPARE(lines.indexOf(QRegularExpression("Total Tagihan: .*")), 3);
        QCOMPARE(status, 8);
        // Nine lines for a plain card, 13 when edc adds its four terminal lines; the comparison
        // uses the exact text edc, so the EDC and trailing-blank rows expect nine.
        QCOMPARE(lines.size(), fields.value("metode_pembayaran") == QJsonValue("edc") ? 13 : 9);

        // Rows far from the view are estimated from the outline: it follows the card.
        const RowCard card = page->list()->model()->card(0);
        RowCardOutline outline;
        QVERIFY(page->list()->model()->outline(0, outline));
        QCOMPARE(outline.numbered, card.numbered);
        QCOMPARE(outline.actions, int(card.actions.size()));
        QCOMPARE(outline.badges.size(), card.badges.size());
        QCOMPARE(outline.lines.size(), card.lines.size());
        for (qsizetype i = 0; i < card.lines.size(); ++i) {
            QCOMPARE(outline.lines[i].style, card.lines[i].style);
            QCOMPARE(outline.lines[i].gapAfter, card.lines[i].gapAfter);
            QCOMPARE(outline.lines[i].length, card.lines[i].text.size());
        }
    }

    // A page with a row that is no sale is no page: the red failure shows in
    // place of the rows, not the empty text.
    void unreadablePages_data() {
        // Each body answers only the owner's store list; the request of the Kasir tab is not
        // faulted.
        QTest::addColumn<QByteArray>("body");
        QTest::newRow("created_at missing") << pageWith({{"created_at", kAbsent}});
        QTest::newRow("created_at no date") << pageWith({{"created_at", "kemarin"}});
        // created_at must be text holding a date: a number, null, a missing key or free text each
        // make the page unreadable.
        QTest::newRow("created_at a number") << pageWith({{"created_at", 1715306400}});
        QTest::newRow("created_at null") << pageWith({{"created_at", QJsonValue::Null}});
        // A data.data object where an array belongs, or success false, rejects the whole page as
        // well.
        QTest::newRow("rows not a list")
            << QByteArray(R"({"success":true,"data":{"data":{},"current_page":1,"last_page":1}})");
        QTest::newRow("success false") << QByteArray(R"({"success":false,"message":"Gagal"})");
    }
    void unreadablePages() {
        QFETCH(QByteArray, body);
        backend->failNext(kTokoList, Fault::body(200, body));
        auto* page = open<TransaksikasirtokoPage>();
        // The failure text takes the place of the rows: the label shows and no row was added.
        QTRY_COMPARE(page->tokoList()->emptyLabel()->text(),
                     QStringLiteral("Gagal Menampilkan Data"));
        QVERIFY(page->tokoList()->emptyLabel()->isVisibleTo(page));
        QCOMPARE(page->tokoList()->model()->rowCount(), 0);
        // The other tab read its own page.
        QTRY_VERIFY(page->kasirList()->model()->rowCount() > 0);
    }

    // Each list's query keys in their order, with the stored store and account.
    void requests_data() {
        // which selects the repository call in requests(); plain lists send three keys, and
        // searches put keyword between page and id_kasir.
        QTest::addColumn<QString>("path");
        QTest::addColumn<QStringList>("keys");
        QTest::addColumn<int>("which");
        const QStringList plain = {"id_toko", "page", "id_kasir"};
        const QStringList search = {"id_toko", "page", "keyword", "id_kasir"};
        QTest::newRow("cashier list") << kList << plain << 0;
        QTest::newRow("cashier search") << kSearch << search << 1;
        QTest::newRow("store list") << kTokoList << plain << 2;
        QTest::newRow("store search") << kTokoSearch << search << 3;
    }
    void requests() {
        QFETCH(QString, path);
        QFETCH(QStringList, keys);
        QFETCH(int, which);
        // The keyword holds &, +, a space and /, so the encoding check below can see that each one
        // is escaped.
        const QString keyword = QStringLiteral("a&b+c d/10");
        // Each call is awaited and only its success is returned; the request the backend logged is
        // what the slot checks.
        const auto ask = [&](Repository& repository, int page) {
            switch (which) {
                case 0:
                    return wait(repository.getlistTransaksikasir(page)).ok();
                case 1:
                    return wait(repository.getlistTransaksikasirsearch(page, keyword)).ok();
                case 2:
                    return wait(repository.getlistTransaksikasirtoko(page)).ok();
                default:
                    return wait(repository.getlistTransaksikasirtokosearch(page, keyword)).ok();
            }
        };
        // The owner session from init supplies id_toko as the head office store and id_kasir as
        // the stored 0.
        Repository repository;
        // The owner's own account is "0".
        QVERIFY(ask(repository, 2));
        // Exactly one request to this path, because init cleared the log and only this call was
        // made since.
        auto sent = backend->requestsTo(path);
        QCOMPARE(sent.size(), 1);
        QCOMPARE(queryKeys(sent[0]), keys);
        QCOMPARE(sent[0].queryValue("id_toko"), QString::number(LocalBackend::kHeadOfficeStoreId));
        QCOMPARE(sent[0].queryValue("page"), QStringLiteral("2"));
        QCOMPARE(sent[0].queryValue("id_kasir"), QStringLiteral("0"));
        if (keys.contains("keyword")) {
            // One value, nothing of it read as a separator or a space.
            QCOMPARE(sent[0].queryValue("keyword"), keyword);
            // Each reserved character is percent-encoded in the raw query: & as %26, + as %2B, the
            // space as %20 and / as %2F.
            QVERIFY2(sent[0].rawQuery.contains("keyword=a%26b%2Bc%20d%2F10"), sent[0].rawQuery);
        }

        // With no account stored the key still goes, empty.
        wait(SessionStore::instance().remove(Keys::idKasir));
        // The guard restores account 0 when the slot returns, including an early return from a
        // failed comparison below.
        const auto restore = qScopeGuard(
            [] { wait(SessionStore::instance().setValue(Keys::idKasir, QStringLiteral("0"))); });
        backend->clearRequests();
        // The result is ignored; only the request the call sends is checked.
        ask(repository, 1);
        sent = backend->requestsTo(path);
        QCOMPARE(sent.size(), 1);
        QCOMPARE(queryKeys(sent[0]), keys);
        // An empty value compares equal to QString(), whether it comes back null or empty.
        QCOMPARE(sent[0].queryValue("id_kasir"), QString());
    }

    // The owner's screen asks for both lists at opening, the store's first, and
    // each tab searches its own list alone.
    void tabsAreListsOfTheirOwn() {
        // openToko has already waited for one request to each list and for both replies.
        TransaksikasirtokoPage* page = openToko();
        QCOMPARE(page->windowTitle(), QStringLiteral("Transaksi Kasir"));
        QCOMPARE(page->tabBar()->count(), 2);
        QCOMPARE(page->tabBar()->tabText(0), QStringLiteral("Toko"));
        QCOMPARE(page->tabBar()->tabText(1), QStringLiteral("Kasir"));
        QCOMPARE(page->tabBar()->currentIndex(), 0);
        QVERIFY(page->tokoList()->isVisibleTo(page));
        QVERIFY(!page->kasirList()->isVisibleTo(page));
        // Collects every logged path that contains transaksikasir, so any search or detail request
        // made at opening would also show up.
        QStringList asked;
        for (const auto& r : backend->requests()) {
            if (r.path.contains("transaksikasir")) {
                asked << r.path;
            }
        }
        // Both lists ask at once, on connections of their own: in either order.
        asked.sort();
        // Logged paths carry a leading slash, unlike the path constants.
        QStringList expected{"/" + kTokoList, "/" + kList};
        expected.sort();
        QCOMPARE(asked, expected);
        for (PagedListView* list : {page->tokoList(), page->kasirList()}) {
            QCOMPARE(list->searchField()->placeholderText(),
                     QStringLiteral("ID TRX/(tgl/bln/tahun:10/05/2022)"));
        }

        // The store's list holds the cashier's sales too; the owner's own do not.
        const QString cashier = QStringLiteral("Rina Marlina");
        const QString store = QStringLiteral("Toko Sumber Rejeki");
        // More than ten store pages, and fewer for the owner's own list, which holds only part of
        // the store's sales.
        QTRY_VERIFY(page->tokoList()->controller()->maxpage() > 10);
        QVERIFY(page->kasirList()->controller()->maxpage() <
                page->tokoList()->controller()->maxpage());
        // Every card in the owner's own tab shows the store itself as seller, in entry 1 of the
        // card.
        for (int row = 0; row < page->kasirList()->model()->rowCount(); ++row) {
            QCOMPARE(cardLines(page->kasirList(), row).at(1), store);
        }
        QStringList sellers;
        for (int row = 0; row < page->tokoList()->model()->rowCount(); ++row) {
            sellers << cardLines(page->tokoList(), row).at(1);
        }
        // The store tab includes at least one sale by the cashier account.
        QVERIFY(sellers.contains(cashier));

        // The row count is kept to show that a search in the store tab leaves the Kasir tab's rows
        // as they were.
        const int kasirRows = page->kasirList()->model()->rowCount();
        // Typing 3 in the store tab's field must send exactly one store search with keyword 3,
        // with no cashier search and no second cashier list request.
        QTest::keyClicks(page->tokoList()->searchField(), "3");
        QTRY_COMPARE(backend->requestsTo(kTokoSearch).size(), 1);
        QTRY_VERIFY(repliesTaken());
        QCOMPARE(backend->requestsTo(kTokoSearch)[0].queryValue("keyword"), QStringLiteral("3"));
        QCOMPARE(backend->requestsTo(kSearch).size(), 0);
        QCOMPARE(backend->requestsTo(kList).size(), 1);
        QCOMPARE(page->kasirList()->searchField()->text(), QString());
        QCOMPARE(page->kasirList()->model()->rowCount(), kasirRows);
        // shownKeyword is the keyword the displayed rows were searched by, kept apart from the
        // field's text.
        QCOMPARE(page->kasirList()->controller()->shownKeyword(), QString());
        QCOMPARE(page->tokoList()->controller()->shownKeyword(), QStringLiteral("3"));

        // And the other way round.
        QTest::mouseClick(page->tabBar(), Qt::LeftButton, {}, page->tabBar()->tabRect(1).center());
        QTRY_VERIFY(page->kasirList()->isVisibleTo(page));
        QTest::keyClicks(page->kasirList()->searchField(), "1");
        QTRY_COMPARE(backend->requestsTo(kSearch).size(), 1);
        QTRY_VERIFY(repliesTaken());
        // The store tab's single search and single list request stay as they were, and its field
        // and shown keyword keep 3.
        QCOMPARE(backend->requestsTo(kTokoSearch).size(), 1);
        QCOMPARE(backend->requestsTo(kTokoList).size(), 1);
        QCOMPARE(page->tokoList()->searchField()->text(), QStringLiteral("3"));
        QCOMPARE(page->tokoList()->controller()->shownKeyword(), QStringLiteral("3"));
    }

    // Each tab pages on its own: the store's next pages never move the owner's,
    // whose next page is its own page 2.
    void tabsPageApart() {
        TransaksikasirtokoPage* page = openToko();
        PagedListView* toko = page->tokoList();
        PagedListView* kasir = page->kasirList();
        // The page value of each request logged to a path, in the order they were logged.
        const auto pagesAsked = [this](const QString& path) {
            QStringList pages;
            for (const auto& r : backend->requestsTo(path)) {
                pages << r.queryValue("page");
            }
            return pages;
        };
        // Two scrolls to the end ask for pages 2 and 3; waiting for loading to end after each
        // keeps the two requests separate.
        for (int next = 2; next <= 3; ++next) {
            ListDriver::scrollBarToEnd(toko);
            QTRY_COMPARE(toko->controller()->page(), next);
            QTRY_VERIFY(!toko->controller()->isLoading());
        }
        QTRY_VERIFY(repliesTaken());
        QCOMPARE(pagesAsked(kTokoList), (QStringList{"1", "2", "3"}));
        QCOMPARE(pagesAsked(kList), QStringList{"1"});
        QCOMPARE(kasir->controller()->page(), 1);
        // Three pages of ten rows each give 30.
        QCOMPARE(toko->model()->rowCount(), 30);

        const int kasirRows = kasir->model()->rowCount();
        // The Kasir tab's list must be visible before its scroll bar is driven.
        page->tabBar()->setCurrentIndex(1);
        QTRY_VERIFY(kasir->listView()->isVisible());
        ListDriver::scrollBarToEnd(kasir);
        QTRY_COMPARE(kasir->controller()->page(), 2);
        QTRY_VERIFY(repliesTaken());
        QCOMPARE(pagesAsked(kList), (QStringList{"1", "2"}));
        QCOMPARE(pagesAsked(kTokoList), (QStringList{"1", "2", "3"}));
        // Page 2 is appended to the rows the owner's tab already held.
        QVERIFY(kasir->model()->rowCount() > kasirRows);
    }

    // A pull reloads page 1 of the list without its search, whatever the field
    // holds: the text and the keyword stay, so the next page comes from the
    // search again. Searched by the shop's day, as "dd/MM/yyyy".
    void pullReloadsThePlainList_data() {
        QTest::addColumn<int>("tab");  // of the owner's screen; -1: the cashier's screen
        QTest::addColumn<QString>("list");
        QTest::addColumn<QString>("search");
        // Each row pairs the plain list path with the search path of the list being pulled.
        QTest::newRow("owner, Toko") << 0 << kTokoList << kTokoSearch;
        QTest::newRow("owner, Kasir") << 1 << kList << kSearch;
        QTest::newRow("cashier") << -1 << kList << kSearch;
    }
    void pullReloadsThePlainList() {
        QFETCH(int, tab);
        QFETCH(QString, list);
        QFETCH(QString, search);
        // Today's date in the shop's zone, since TZ was set in initTestCase, so the search matches
        // today's demo sales.
        const QString keyword = QDateTime::currentDateTime().toString("dd/MM/yyyy");
        PagedListView* shown = nullptr;
        if (tab < 0) {
            signInAs(Role::Cashier);
            shown = open<TransaksikasirPage>()->list();
        } else {
            TransaksikasirtokoPage* page = openToko();
            page->tabBar()->setCurrentIndex(tab);
            shown = tab == 0 ? page->tokoList() : page->kasirList();
        }
        QTRY_VERIFY(shown->listView()->isVisible());
        QTRY_VERIFY(shown->model()->rowCount() > 0 && repliesTaken());
        // keyClicks types one character at a time, so the QTRY waits until the whole keyword, not
        // a partial one, is the one shown.
        QTest::keyClicks(shown->searchField(), keyword);
        QTRY_COMPARE(shown->controller()->shownKeyword(), keyword);
        // The search's first page must have arrived before the log is cleared, so it cannot be
        // counted with the pull's requests.
        QTRY_VERIFY(!shown->controller()->isFirstPending() && repliesTaken());
        QVERIFY(shown->model()->rowCount() > 0);
        backend->clearRequests();

        // Dragging the viewport down by 150 pixels pulls the list to refresh.
        ListDriver::drag(ListDriver::viewport(shown), 150);
        QTRY_COMPARE(lastSnackbarText(), QStringLiteral("Halaman Disegarkan"));
        QTRY_COMPARE(backend->requestsTo(list).size(), 1);
        QTRY_VERIFY(!shown->controller()->isFirstPending() && repliesTaken());
        const localbackend::RecordedRequest asked = backend->requestsTo(list).first();
        QCOMPARE(queryKeys(asked), (QStringList{"id_toko", "page", "id_kasir"}));
        QCOMPARE(asked.queryValue("page"), QStringLiteral("1"));
        // id_kasir carries the idKasir value stored in the session for the signed-in role.
        QCOMPARE(asked.queryValue("id_kasir"), stored(Keys::idKasir));
        QCOMPARE(backend->requestsTo(search).size(), 0);
        // The pull leaves the field text and the controller's keyword as they were but clears
        // shownKeyword, since the rows now come from the plain list.
        QCOMPARE(shown->searchField()->text(), keyword);
        QCOMPARE(shown->controller()->keyword(), keyword);
        QCOMPARE(shown->controller()->shownKeyword(), QString());
        QCOMPARE(shown->controller()->page(), 1);
        // A maxpage above 1 leaves a next page to scroll to.
        QVERIFY(shown->controller()->maxpage() > 1);

        backend->clearRequests();
        ListDriver::scrollBarToEnd(shown);
        // The next page goes to the search path with page 2 and the kept keyword, not to the plain
        // list that supplied page 1.
        QTRY_COMPARE(backend->requestsTo(search).size(), 1);
        QTRY_VERIFY(!shown->controller()->isLoading() && repliesTaken());
        const localbackend::RecordedRequest next = backend->requestsTo(search).first();
        QCOMPARE(next.queryValue("page"), QStringLiteral("2"));
        QCOMPARE(next.queryValue("keyword"), keyword);
        QCOMPARE(backend->requestsTo(list).size(), 0);
        QCOMPARE(shown->controller()->page(), 2);
    }

    // A tap on a row opens that sale's receipt; back shows the list as it was.
    void rowOpensItsReceipt() {
        signInAs(Role::Cashier);
        auto* page = open<TransaksikasirPage>();
        PagedListView* list = page->list();
        // At least two rows are needed, because row 1 is the one tapped.
        QTRY_VERIFY(list->model()->rowCount() > 1);
        QTRY_VERIFY(repliesTaken());
        // Entry 2 of the card reads ID TRX: followed by the id; mid skips the 8-character prefix
        // and leaves the id.
        const QString id = cardLines(list, 1).at(2).mid(QStringLiteral("ID TRX: ").size());
        QVERIFY(!id.isEmpty());
        ListDriver::click(list->listView()->viewport(),
                          list->listView()->visualRect(list->model()->index(1, 0)).center());
        // The receipt page is pushed on top, and its detail request carries the tapped row's id as
        // id_transaksi_kasir.
        QTRY_VERIFY(qobject_cast<struk*>(nav->top()));
        QTRY_COMPARE(backend->requestsTo(kDetail).size(), 1);
        QCOMPARE(backend->requestsTo(kDetail)[0].queryValue("id_transaksi_kasir"), id);
        QTRY_VERIFY(repliesTaken());
        // Back must return to the same page object with the same row content and no second list
        // request.
        nav->pop();
        QTRY_COMPARE(nav->top(), static_cast<QWidget*>(page));
        QCOMPARE(cardLines(list, 1).at(2), "ID TRX: " + id);
        QCOMPARE(backend->requestsTo(kList).size(), 1);
    }

    // The backend's lists: a cashier's own sales only, the owner's own under
    // "0", the whole store newest first; a search by id or by the shop's day;
    // another store refused.
    void backendLists() {
        Repository repository;
        // Reads every page of a list or search from page 1 and stops once the page number reaches
        // maxpage, so a maxpage of 3 reads pages 1, 2 and 3; any failed page makes the whole read
        // nullopt.
        const auto whole = [&](bool toko, const QString& keyword) {
            QList<ResultTransaksikasirModel> rows;
            for (int page = 1;; ++page) {
                const auto read =
                    [&]() -> std::optional<std::pair<QList<ResultTransaksikasirModel>, int>> {
                    if (toko) {
                        auto r =
                            keyword.isEmpty()
                                ? wait(repository.getlistTransaksikasirtoko(page))
                                : wait(repository.getlistTransaksikasirtokosearch(page, keyword));
                        if (!r.ok()) {
                            return std::nullopt;
                        }
                        return std::make_pair(r->rows(), r->maxpage);
                    }
                    auto r = keyword.isEmpty()
                                 ? wait(repository.getlistTransaksikasir(page))
                                 : wait(repository.getlistTransaksikasirsearch(page, keyword));
                    if (!r.ok()) {
                        return std::nullopt;
                    }
                    return std::make_pair(r->rows(), r->maxpage);
                }();
                if (!read) {
                    // An empty optional instead of the rows read so far, so a partial read never
                    // counts as the whole list.
                    return std::optional<QList<ResultTransaksikasirModel>>();
                }
                rows += read->first;
                // page >= maxpage ends the loop, so a maxpage of 0 or 1 stops after page 1.
                if (page >= read->second) {
                    return std::optional(rows);
                }
            }
        };
        const auto sellers = [](const QList<ResultTransaksikasirModel>& rows) {
            QSet<QString> names;
            for (const auto& r : rows) {
                names.insert(r.nama_kasir.value_or("<none>"));
            }
            return names;
        };
        // The number of sales the backend holds for the head office store; the paged store list
        // must return every one of them.
        const qsizetype stored = backend->sales(LocalBackend::kHeadOfficeStoreId).size();
        QVERIFY(stored >= 150);

        const auto toko = whole(true, {});
        QVERIFY(toko);
        QCOMPARE(toko->size(), stored);
        QCOMPARE(sellers(*toko), (QSet<QString>{"Rina Marlina", "Toko Sumber Rejeki"}));
        // Newest first, by the moment of the sale.
        const QString today = QDateTime::currentDateTime().toString("dd/MM/yyyy");
        QCOMPARE(toko->first().tanggal, today);
        // Counts the store's sales dated today; at least ten must exist.
        int ofToday = 0;
        for (const auto& r : *toko) {
            ofToday += r.tanggal == today;
        }
        QVERIFY2(ofToday >= 10, qPrintable(QString::number(ofToday)));

        const auto own = whole(false, {});
        QVERIFY(own);
        // The owner's own list holds only sales shown under the store's name.
        QCOMPARE(sellers(*own), QSet<QString>{"Toko Sumber Rejeki"});

        // A sale at 23:30 UTC is found under the shop's next day.
        QJsonObject late;
        // Keeps the last sale stamped 23:30 UTC; at +7 that is 06:30 of the next day, so a search
        // by the shop's day must find it under that next day.
        for (const QJsonObject& s : backend->sales(LocalBackend::kHeadOfficeStoreId)) {
            if (s.value("created_at").toString().contains("T23:30:")) {
                late = s;
            }
        }
        QVERIFY(!late.isEmpty());
        // ISODateWithMs parses the trailing Z as UTC, and toLocalTime shifts it by the +7 set in
        // initTestCase.
        const QDateTime at =
            QDateTime::fromString(late.value("created_at").toString(), Qt::ISODateWithMs);
        const auto byDay = whole(true, at.toLocalTime().toString("dd/MM/yyyy"));
        QVERIFY(byDay);
        QVERIFY(!byDay->isEmpty());
        bool found = false;
        for (const auto& r : *byDay) {
            // Every row of a day search carries that day's date.
            QCOMPARE(r.tanggal, at.toLocalTime().toString("dd/MM/yyyy"));
            found = found || r.id == QString::number(late.value("id").toInt());
        }
        QVERIFY(found);
        // A search by id: the first match's id must contain the searched digits.
        const auto byId = whole(true, QString::number(late.value("id").toInt()));
        QVERIFY(byId);
        QVERIFY(!byId->isEmpty());
        QCOMPARE(byId->first().id.contains(QString::number(late.value("id").toInt())), true);

        signInAs(Role::Cashier);
        const auto cashier = whole(false, {});
        QVERIFY(cashier);
        QVERIFY(!cashier->isEmpty());
        QCOMPARE(sellers(*cashier), QSet<QString>{"Rina Marlina"});
        // The cashier's and the owner's sales together make up the store list.
        QCOMPARE(cashier->size() + own->size(), toko->size());

        // A cashier reads no other account's sales, nobody another store's.
        wait(SessionStore::instance().setValue(Keys::idKasir, QStringLiteral("0")));
        QVERIFY(!wait(repository.getlistTransaksikasir(1)).ok());
        signInAs(Role::Owner);
        // With the owner pointed at the branch store, both lists are refused.
        wait(SessionStore::instance().setValue(Keys::idToko,
                                               QString::number(LocalBackend::kBranchStoreId)));
        QVERIFY(!wait(repository.getlistTransaksikasirtoko(1)).ok());
        QVERIFY(!wait(repository.getlistTransaksikasir(1)).ok());
    }

    // The demo the lists and the reports stand on: months of sales by both
    // sellers in every method, and a month of PPOB sales in every outcome with
    // electricity tokens as their serial numbers.
    void demoSales() {
        const int store = LocalBackend::kHeadOfficeStoreId;
        const QDateTime now = QDateTime::currentDateTimeUtc();
        QSet<QString> methods;
        QSet<int> sellers;
        QDateTime oldest = now;
        int onCredit = 0;
        // Collects methods and seller ids and checks every stamp: UTC, no later than now, the
        // oldest between 13 and 15 months back, and more than two sales on credit (jenis 0).
        for (const QJsonObject& s : backend->sales(store)) {
            methods.insert(s.value("metode_pembayaran").toString());
            sellers.insert(s.value("id_kasir").toInt());
            const QDateTime at =
                QDateTime::fromString(s.value("created_at").toString(), Qt::ISODateWithMs);
            QCOMPARE(at.timeSpec(), Qt::UTC);
            QVERIFY(at <= now);
            oldest = std::min(oldest, at);
            onCredit += s.value("jenis_pembayaran").toInt() == 0;
        }
        QCOMPARE(methods, (QSet<QString>{"tunai", "qris", "edc"}));
        QCOMPARE(sellers, (QSet<int>{0, LocalBackend::kCashierId}));
        QVERIFY(oldest < now.addMonths(-13));
        QVERIFY(oldest > now.addMonths(-15));
        QVERIFY(onCredit > 2);

        // A token is five groups of four digits joined by hyphens, for example
        // 1234-5678-9012-3456-7890.
        const QRegularExpression token("^[0-9]{4}(-[0-9]{4}){4}$");
        QSet<QString> outcomes;
        sellers.clear();
        int tokens = 0;
        const auto ppob = backend->ppobSales(store);
        QVERIFY(ppob.size() >= 20);
        for (const QJsonObject& s : ppob) {
            outcomes.insert(s.value("status").toString());
            sellers.insert(s.value("id_kasir").toInt());
            const QDateTime at =
                QDateTime::fromString(s.value("created_at").toString(), Qt::ISODateWithMs);
            // Every PPOB sale lies within the last 32 days.
            QVERIFY(at <= now && at > now.addDays(-32));
            // Only successful prepaid sales whose buyer_sku_code starts with pln must carry a
            // token as serial_number.
            const bool prepaidPln = s.value("buyer_sku_code").toString().startsWith("pln") &&
                                    s.value("jenis_transaksi") == QJsonValue("prabayar");
            if (prepaidPln && s.value("status") == QJsonValue("Sukses")) {
                QVERIFY2(token.match(s.value("serial_number").toString()).hasMatch(),
                         qPrintable(s.value("serial_number").toString()));
                ++tokens;
            }
            // On every PPOB sale the store's selling price must be higher than selling_price.
            QVERIFY(s.value("selling_price_toko").toInteger() >
                    s.value("selling_price").toInteger());
        }
        QCOMPARE(outcomes, (QSet<QString>{"Sukses", "Pending", "Gagal"}));
        QCOMPARE(sellers, (QSet<int>{0, LocalBackend::kCashierId}));
        QVERIFY(tokens > 0);
        // The branch store holds no PPOB sales.
        QVERIFY(backend->ppobSales(LocalBackend::kBranchStoreId).isEmpty());
    }

    // The owner's list with a card sale at two widths, and the cashier's list.
    void looks() {
        // A card sale among the first rows of the store's list.
        QString edcId;
        // Keeps the last successful edc sale in stored order; its id is searched below.
        for (const QJsonObject& s : backend->sales(LocalBackend::kHeadOfficeStoreId)) {
            if (s.value("metode_pembayaran") == QJsonValue("edc") &&
                s.value("status_transaksi").toInt() == 1) {
                edcId = QString::number(s.value("id").toInt());
            }
        }
        QVERIFY(!edcId.isEmpty());
        // Each width opens a fresh owner screen, searches the edc id and takes a screenshot once a
        // card shows an EDC BANK line.
        for (int width : {1000, 1400}) {
            app->resize(width, 720);
            TransaksikasirtokoPage* page = openToko();
            QTest::keyClicks(page->tokoList()->searchField(), edcId);
            // keyClicks sends one search per typed character, so the search count equals the id's
            // length, for example 3 for the id 123.
            QTRY_COMPARE(backend->requestsTo(kTokoSearch).size(), edcId.size());
            QTRY_VERIFY(repliesTaken());
            QTRY_VERIFY(ListDriver::rowTexts(page->tokoList()).join('\n').contains("EDC BANK: "));
            screenshot(app.get(), QStringLiteral("transaksikasirtoko-%1").arg(width));
            // Clears the screen and the log, so the next width's openToko again finds exactly one
            // request to each list.
            nav->pushAndRemoveAll(new QWidget);
            backend->clearRequests();
        }
        // Back to 1000 pixels wide for the cashier screenshot.
        app->resize(1000, 720);
        signInAs(Role::Cashier);
        auto* page = open<TransaksikasirPage>();
        QTRY_VERIFY(page->list()->model()->rowCount() > 0);
        QTRY_VERIFY(repliesTaken());
        screenshot(app.get(), QStringLiteral("transaksikasir-kasir"));
    }
};

// QTEST_MAIN supplies main(), which runs the slots in declaration order and each data slot's rows
// in the order they were added.
QTEST_MAIN(TestTransaksikasir)
#include "tst_transaksikasir.moc"
