// The guide on the real screen: the topics as the backend lists them, each
// opening its page of the guide site, and what a refused address leaves behind.

#include <QAbstractButton>
#include <QAbstractItemModelTester>
#include <QListView>
#include <QTest>

#include "apiservice/api.h"
#include "app/my_app.h"
#include "app_test.h"
#include "widgets/page_registry.h"
#include "pages/panduan/panduan_page.h"
#include "platform/opener.h"
#include "test_support.h"
#include "widgets/navigator.h"

using namespace TestSupport;
using localbackend::Fault;
using localbackend::LocalBackend;

namespace {

// Drives the guide screen through the app's navigator against a local backend, with a fake opener
// installed so each case can read which addresses were asked for and which were opened.
// initTestCase sets the guide site's base and installs the opener before the app is opened. init
// then resets the backend to a signed-in cashier and empties the opener before every case. Each
// case pushes a fresh guide over a home page with openGuide and clicks rows through tapRow. kList
// is the list's path, used both to count its reads and to fault its next reply.
const QString kList = QStringLiteral("app/v1/panduan/list");

}  // namespace

class TestPanduan : public AppTest {
    Q_OBJECT
    FakeOpener opener;

    // Clearing the stack down to a home page first means nav->top() is the new guide right after
    // this call, whatever the previous case left open.
    PanduanPage* openGuide() {
        nav->pushAndRemoveAll(Pages::create("HomePage"));
        auto* guide = qobject_cast<PanduanPage*>(Pages::create("PanduanPage"));
        nav->push(guide);
        return guide;
    }
    // For a row that does not exist the index is invalid and its rect empty, so the click lands
    // near the viewport's origin; the empty-list case relies on that to show a click opens
    // nothing.
    void tapRow(PanduanPage* guide, int row) {
        const QRect r = guide->list()->visualRect(guide->model()->index(row, 0));
        QTest::mouseClick(guide->list()->viewport(), Qt::LeftButton, {}, r.center());
    }

private slots:
    void initTestCase() {
        setUpBackend();
        // No due alerts over the screens under test.
        backend->setDueCounts(LocalBackend::kHeadOfficeStoreId, 0, 0);
        // The base ends in a slash; the expected addresses are this base with the topic's number
        // appended as the last segment.
        Api::overrideSetting("SORVINA_GUIDE_URL", "https://panduan.sorvina.local/");
        Opener::setInstance(&opener);
        openApp();
        // The splash replaces itself once it has read the keychain; a late timer of a
        // removed splash would still push its screen over a test's screens.
        QTRY_VERIFY(nav->top()->objectName() != QLatin1String("SplashScreen"));
    }
    void init() {
        resetBackend([] {
            clearSession();
            signIn(Role::Cashier);
        });
        // A fresh FakeOpener clears asked and opened and puts canOpen back to its default, which
        // refusedAddressIsLoggedOnly turns off.
        opener = FakeOpener();
    }
    void cleanupTestCase() {
        // The app goes first, so nothing in it can still reach the opener once the instance is
        // unset.
        app.reset();
        Opener::setInstance(nullptr);
        clearSession();
    }

    // The circles count the list's positions; the taps open the topics' own pages.
    void topicsOpenTheirPages() {
        app->resize(1280, 800);
        PanduanPage* guide = openGuide();
        QAbstractItemModelTester tester(guide->model(),
                                        QAbstractItemModelTester::FailureReportingMode::QtTest);
        // QTRY waits for the asynchronous list reply while the tester checks the model's signals
        // as the rows arrive.
        QTRY_COMPARE(guide->model()->rowCount(), 8);
        QStringList numbers;
        QStringList titles;
        for (int r = 0; r < 3; ++r) {
            numbers << guide->model()->index(r, 0).data(PanduanListModel::NumberRole).toString();
            titles << guide->model()->index(r, 0).data().toString();
        }
        QCOMPARE(numbers, (QStringList{"1", "2", "3"}));
        QCOMPARE(titles, (QStringList{"Login Toko dan Kasir", "Menambah Barang dan Kategori",
                                      "Transaksi di Kasir"}));
        screenshot(app.get(), "panduan");
        for (int r = 0; r < 3; ++r) {
            tapRow(guide, r);
        }
        // Rows 0, 1 and 2 open pages 5, 2 and 9, so the page comes from each topic's own number,
        // not from its position or the circle's number.
        const QStringList pages{"https://panduan.sorvina.local/5",
                                "https://panduan.sorvina.local/2",
                                "https://panduan.sorvina.local/9"};
        QCOMPARE(opener.asked, pages);
        QCOMPARE(opener.opened, pages);
        QCOMPARE(nav->top(), guide);

        // The list carries the bearer but no store.
        const auto reads = backend->requestsTo(kList);
        QCOMPARE(int(reads.size()), 1);
        QVERIFY(reads[0].header("authorization").startsWith("Bearer "));
        // An empty query means no store id goes with the list read.
        QVERIFY(reads[0].query.isEmpty());
    }

    void refusedAddressIsLoggedOnly() {
        opener.canOpen = false;
        PanduanPage* guide = openGuide();
        QTRY_COMPARE(guide->model()->rowCount(), 8);
        // ignoreMessage both hides this warning and requires it: the case fails if the exact text
        // is never printed.
        QTest::ignoreMessage(QtWarningMsg, "Gagal Membuka https://panduan.sorvina.local/5");
        tapRow(guide, 0);
        QVERIFY(opener.opened.isEmpty());
        QCOMPARE(nav->top(), guide);
    }

    // A page number is one path segment of the guide site, whatever it holds.
    void pageNumberStaysOnTheGuideSite() {
        // Only the next list reply is replaced. The first number carries query and fragment
        // characters, the second climbs the path, the third is missing, and the expected addresses
        // show each one percent-encoded into a single segment, the missing one as "null".
        backend->failNext(kList,
                          Fault::body(200, R"({"success":true,"data":[)"
                                           R"({"id":1,"no_menu":"7?x=1#y","nama_menu":"Aneh"},)"
                                           R"({"id":2,"no_menu":"../../admin","nama_menu":"Naik"},)"
                                           R"({"id":3,"nama_menu":"Tanpa nomor"}]})"));
        PanduanPage* guide = openGuide();
        QTRY_COMPARE(guide->model()->rowCount(), 3);
        for (int r = 0; r < 3; ++r) {
            tapRow(guide, r);
        }
        QCOMPARE(opener.opened, (QStringList{"https://panduan.sorvina.local/7%3Fx%3D1%23y",
                                             "https://panduan.sorvina.local/..%2F..%2Fadmin",
                                             "https://panduan.sorvina.local/null"}));
    }

    void unreadableListShowsNoCard_data() {
        QTest::addColumn<Fault>("fault");
        QTest::newRow("empty") << Fault::body(200, R"({"success":true,"data":[]})");
        QTest::newRow("gagal") << Fault::successFalse();
        QTest::newRow("server error") << Fault::status(500);
        QTest::newRow("not a list") << Fault::body(200, R"({"success":true,"data":{}})");
    }
    void unreadableListShowsNoCard() {
        QFETCH(Fault, fault);
        backend->failNext(kList, fault);
        PanduanPage* guide = openGuide();
        // Waiting on listAnswered rather than the row count lets the checks below run only after a
        // failed or empty reply was handled.
        QTRY_VERIFY(guide->listAnswered());
        QCOMPARE(int(backend->requestsTo(kList).size()), 1);
        QCOMPARE(guide->model()->rowCount(), 0);
        // An empty asked list shows the click reached no item, so the opener was never consulted.
        tapRow(guide, 0);
        QVERIFY(opener.asked.isEmpty());
    }

    void openedFromTheMenu() {
        app->resize(1280, 800);
        nav->pushAndRemoveAll(Pages::create("HomePage"));
        auto* home = nav->top();
        QTRY_VERIFY(home->findChild<QWidget*>("desktopMenuPanel"));
        auto* menu = home->findChild<QWidget*>("desktopMenuPanel");
        QWidget* entry = nullptr;
        // If several buttons contain the word, the last one found is clicked.
        for (auto* b : menu->findChildren<QAbstractButton*>()) {
            if (b->text().contains("Panduan")) {
                entry = b;
            }
        }
        QVERIFY(entry);
        QTest::mouseClick(entry, Qt::LeftButton);
        QVERIFY(qobject_cast<PanduanPage*>(nav->top()));
    }
};

QTEST_MAIN(TestPanduan)
#include "tst_panduan.moc"
