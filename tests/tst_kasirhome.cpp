// The cashier's shell and home tab on the real screens against the local
// backend: the tab a shell opens on, the opening loads, the chips, the search
// and the refresh in every order, paging in each list, the empty shop, the
// cart badge, the grid's columns beside the desktop panel, and the scan button
// of phones.

#include <QAbstractEventDispatcher>
#include <QAbstractItemModelTester>
#include <QApplication>
#include <QJsonDocument>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QToolButton>
#include <algorithm>

#include "app/my_app.h"
#include "app_test.h"
#include "list_driver.h"
#include "pages/kasir/cart_badge.h"
#include "pages/kasir/kasir_page.h"
#include "pages/kasir/kasirhome_page.h"
#include "widgets/page_registry.h"
#include "platform/barcode_scanner.h"
#include "test_support.h"
#include "widgets/alert_dialog.h"
#include "widgets/cell_grid.h"
#include "widgets/desktop_panel_body.h"
#include "widgets/end_drawer.h"
#include "widgets/navigator.h"
#include "widgets/painted_look.h"
#include "widgets/paged_list.h"
#include "platform/platform_detail.h"
#include "widgets/row_photos.h"
#include "widgets/snackbar.h"
#include "widgets/theme.h"

using namespace TestSupport;
using localbackend::Fault;
using localbackend::LocalBackend;
using localbackend::RecordedRequest;

namespace {

// Recorded request paths begin with a slash and these constants do not, so the comparisons below
// strip it with path.mid(1) before matching them.
const QString kList = QStringLiteral("app/v1/barang/list");
const QString kSearch = QStringLiteral("app/v1/barang/listsearch");
const QString kCategory = QStringLiteral("app/v1/barang/listkategori");
const QString kCount = QStringLiteral("app/v1/keranjang/jumlah");
const QString kToko = QStringLiteral("app/v1/toko");
const QString kCategories = QStringLiteral("app/v1/kategori/listselect");

// Builds a compact body of success true whose data is the given value; badge_data passes the
// counts 0 and 3 as JSON numbers.
QByteArray countReply(const QJsonValue& data) {
    return QJsonDocument(QJsonObject{{"success", true}, {"data", data}})
        .toJson(QJsonDocument::Compact);
}

// Every paint of a widget of one window, with the rectangle painted (in the
// window) while one is alive.
class PaintRecord : public QObject {
public:
    // The filter sits on the application, so it sees the paint events of every child widget before
    // they are delivered, not only the window's own; the destructor takes it off again, so a
    // record watches only while it is in scope.
    explicit PaintRecord(QWidget* window) : m_window(window) { qApp->installEventFilter(this); }
    ~PaintRecord() override { qApp->removeEventFilter(this); }
    // Each entry pairs the painted widget with its painted rectangle in window coordinates, so it
    // can be compared directly with the search field's rectangle mapped the same way.
    QList<QPair<QWidget*, QRect>> paints;
    // Counts entries by widget pointer; restsButForTheCaret uses this to count the search field's
    // repaints as the caret blinks.
    int paintsOf(const QWidget* w) const {
        return int(std::count_if(paints.cbegin(), paints.cend(),
                                 [w](const auto& p) { return p.first == w; }));
    }

protected:
    // Returns false in every case, so the paint still reaches its widget; paints of widgets in
    // other top-level windows are skipped by the window() check.
    bool eventFilter(QObject* watched, QEvent* event) override {
        auto* w = qobject_cast<QWidget*>(watched);
        if (event->type() == QEvent::Paint && w && w->window() == m_window) {
            const QRect r = static_cast<QPaintEvent*>(event)->rect();
            // Only the corner is mapped and the size is kept: for example, a 10x20 rectangle at
            // 2,3 in a child placed at 100,50 in the window is recorded as 10x20 at 102,53.
            paints.append({w, QRect(w->mapTo(m_window, r.topLeft()), r.size())});
        }
        return false;
    }

private:
    QWidget* m_window;
};

// The objects of a window's tree with a timer running, but the caret's of `field`.
QStringList timersBeside(QWidget* window, const QLineEdit* field) {
    // The window is prepended because findChildren returns descendants only, and a timer on the
    // window itself must be reported too.
    QStringList running;
    QList<QObject*> all = window->findChildren<QObject*>();
    all.prepend(window);
    for (QObject* o : std::as_const(all)) {
        // The line edit's QWidgetLineControl child owns the blink timer, so only that child of
        // this one field is skipped; a line control of any other field still counts.
        if (o->parent() == field && o->inherits("QWidgetLineControl")) {
            continue;  // the caret's blink
        }
        // Every timer registered for the object on the current thread's dispatcher adds one line
        // naming its class, object name and interval, which becomes the failure message.
        for (const auto& timer : QAbstractEventDispatcher::instance()->registeredTimers(o)) {
            running << QStringLiteral("%1 \"%2\" every %3 ms")
                           .arg(QString::fromLatin1(o->metaObject()->className()), o->objectName())
                           .arg(timer.interval);
        }
    }
    return running;
}

// The colour of the ink of a tab's icon.
QColor inkOf(const QToolButton* button) {
    // Renders the icon at the button's icon size and scans rows top to bottom, left to right,
    // returning the first fully opaque pixel, so half-transparent edge pixels never decide the
    // colour.
    const QImage image = button->icon().pixmap(button->iconSize()).toImage();
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            if (c.alpha() == 255) {
                return c.toRgb();
            }
        }
    }
    // An invalid colour when no pixel is fully opaque.
    return {};
}

}  // namespace

using ScanKind = BarcodeScanner::Scan::Outcome;
// Needed so QTest::addColumn and QFETCH can carry these enum values in data rows.
Q_DECLARE_METATYPE(ScanKind)
Q_DECLARE_METATYPE(TestSupport::Role)

class TestKasirhome : public AppTest {
    Q_OBJECT
    int store = 0;

    // pushAndRemoveAll leaves the shell as the only screen on the stack; the default args open tab
    // "0".
    KasirPage* openShell(const QVariantMap& args = {{"index", "0"}}) {
        auto* shell = qobject_cast<KasirPage*>(Pages::create("KasirPage", args));
        nav->pushAndRemoveAll(shell);
        return shell;
    }

    // The home tab with page 1 of all products shown and the categories in.
    KasirhomePage* openHome() {
        // Returns nullptr when the shell did not open on the home screen, which is why each caller
        // checks the result with QVERIFY.
        KasirPage* shell = openShell();
        auto* home = qobject_cast<KasirhomePage*>(shell->currentScreen());
        if (!home) {
            return nullptr;
        }
        // Parented to the model, so it lives as long as the model and, in QtTest mode, fails the
        // running test on any inconsistent model signal from here on.
        new QAbstractItemModelTester(home->list()->model(),
                                     QAbstractItemModelTester::FailureReportingMode::QtTest,
                                     home->list()->model());
        // QTRY_VERIFY returns from the enclosing function on failure, which only compiles in a
        // void function; the lambda gives it one, so a timeout is recorded and openHome still
        // returns the page.
        [&] {
            QTRY_VERIFY(home->list()->model()->rowCount() > 0);
            QTRY_VERIFY(!home->categoryChips().isEmpty());
        }();
        return home;
    }

    // The last product list asked for: its path and query.
    RecordedRequest lastListRequest() const {
        // Keeps the last request whose path starts with the list prefix, which also matches
        // listsearch and listkategori; a default RecordedRequest comes back when there is none.
        RecordedRequest last;
        for (const RecordedRequest& r : backend->requests()) {
            if (r.path.startsWith(QLatin1String("/app/v1/barang/list"))) {
                last = r;
            }
        }
        return last;
    }

    // Goes through toVariant so a numeric id reads as its digits, e.g. 7 becomes "7", the form the
    // id_kategori query value is compared in.
    QString categoryId(int index) const {
        return backend->categories(store).at(index).value("id").toVariant().toString();
    }

private slots:
    void initTestCase() {
        setUpBackend();
        store = backend->storeIdOf(LocalBackend::kOwnerEmail);
        openApp();
    }
    // The order matters: replies still due must be in before faults and recorded requests are
    // cleared, so a late reply takes no fault of this test and is not counted among its requests.
    void init() {
        // A request of the previous test still queued or on its way would take
        // this test's fault, or be counted among this test's requests.
        QTRY_VERIFY(repliesTaken());
        clearSession();
        signIn(Role::Owner);
        backend->clearFaults();
        backend->clearRequests();
        // Ten rows a page, which openingLoads expects once the held page comes in; the 1000-pixel
        // width stays below the 1100 at which widths() shows the desktop panel.
        backend->setPageSize(10);
        app->resize(1000, 720);
        BarcodeScanner::setInstance(nullptr);
    }
    // Puts back the desktop platform that phoneScan switches away from and releases any request a
    // test held back.
    void cleanup() {
        PlatformDetails::instance().overrideForTests(true, false);
        BarcodeScanner::setInstance(nullptr);
        backend->releaseHeld();
        closeScreens();
    }
    void cleanupTestCase() { closeApp(); }

    // ---- Shell ----

    void shellTabs_data() {
        // The "x" row and the row without an index both land on tab 2 like "2"; tab 1 opens a
        // different page for the owner than for the cashier.
        QTest::addColumn<QVariantMap>("args");
        QTest::addColumn<Role>("role");
        QTest::addColumn<QString>("screen");
        QTest::addColumn<int>("tab");
        QTest::newRow("0") << QVariantMap{{"index", "0"}} << Role::Owner << "KasirhomePage" << 0;
        QTest::newRow("1, owner") << QVariantMap{{"index", "1"}} << Role::Owner
                                  << "TransaksikasirtokoPage" << 1;
        QTest::newRow("1, cashier")
            << QVariantMap{{"index", "1"}} << Role::Cashier << "TransaksikasirPage" << 1;
        QTest::newRow("2") << QVariantMap{{"index", "2"}} << Role::Cashier << "AkunkasirloginPage"
                           << 2;
        QTest::newRow("x") << QVariantMap{{"index", "x"}} << Role::Cashier << "AkunkasirloginPage"
                           << 2;
        QTest::newRow("none") << QVariantMap{} << Role::Owner << "AkunkasirloginPage" << 2;
    }
    void shellTabs() {
        QFETCH(QVariantMap, args);
        QFETCH(Role, role);
        QFETCH(QString, screen);
        QFETCH(int, tab);
        clearSession();
        signIn(role);
        KasirPage* shell = openShell(args);
        QVERIFY(shell->currentScreen());
        QCOMPARE(Pages::nameOf(shell->currentScreen()), screen);
        QCOMPARE(nav->topScreen(), shell);
        const QList<KasirPage::TabItem> tabs{
            KasirPage::TabItem::home, KasirPage::TabItem::transaksi, KasirPage::TabItem::akun};
        const QStringList labels{"Home", "Transaksi Kasir", "Akun"};
        // For each of the three tabs: its accessible name, no text, and icon ink equal to
        // Theme::primary only on the expected tab; for "1, owner" only tab 1 is primary.
        for (int i = 0; i < 3; ++i) {
            QToolButton* button = shell->tabButton(tabs[i]);
            QCOMPARE(button->accessibleName(), labels[i]);
            QVERIFY(button->text().isEmpty());  // icons only
            const QColor ink = inkOf(button);
            QCOMPARE(ink == Theme::primary(), i == tab);
        }
    }

    // Every choice of a tab makes its screen anew, which reads its data again.
    void tabChosenAgainStartsAfresh() {
        KasirPage* shell = openShell();
        // The QPointer turns null once the first home screen is deleted; QTRY_VERIFY waits, since
        // the deletion can happen after the click returns.
        QPointer<QWidget> first = shell->currentScreen();
        QTRY_COMPARE(backend->requestsTo(kList).size(), 1);
        QTest::mouseClick(shell->tabButton(KasirPage::TabItem::akun), Qt::LeftButton);
        QCOMPARE(Pages::nameOf(shell->currentScreen()), QStringLiteral("AkunkasirloginPage"));
        QTRY_VERIFY(!first);
        QTest::mouseClick(shell->tabButton(KasirPage::TabItem::home), Qt::LeftButton);
        auto* home = qobject_cast<KasirhomePage*>(shell->currentScreen());
        QVERIFY(home);
        // The second list request, again for page 1, shows the new home screen loaded its products
        // anew.
        QTRY_COMPARE(backend->requestsTo(kList).size(), 2);
        QCOMPARE(backend->requestsTo(kList).last().queryValue("page"), QStringLiteral("1"));
        QTRY_VERIFY(home->list()->model()->rowCount() > 0);
        QVERIFY(home->isAllProducts());
    }

    // ---- Home ----

    // The five loads start side by side: none waits for the products.
    void openingLoads() {
        // With the product reply held back, the store name, chips and badge request must all come
        // while the grid still has no rows, which is checked before the release.
        backend->failNext(kList, Fault::held());
        KasirPage* shell = openShell();
        auto* home = qobject_cast<KasirhomePage*>(shell->currentScreen());
        QVERIFY(home);
        QTRY_COMPARE(backend->requestsTo(kList).size(), 1);
        QTRY_COMPARE(backend->requestsTo(kToko).size(), 1);
        QTRY_COMPARE(backend->requestsTo(kCategories).size(), 1);
        QTRY_COMPARE(backend->requestsTo(kCount).size(), 1);
        QTRY_COMPARE(home->storeName()->text(), backend->store(store).value("nama").toString());
        const QList<QJsonObject> categories = backend->categories(store);
        QTRY_COMPARE(home->categoryChips().size(), categories.size());
        QCOMPARE(home->categoryChips().at(0)->text(), categories.at(0).value("nama").toString());
        QCOMPARE(home->list()->model()->rowCount(), 0);
        QCOMPARE(backend->requestsTo(kList).at(0).queryValue("page"), QStringLiteral("1"));
        backend->releaseHeld();
        QTRY_COMPARE(home->list()->model()->rowCount(), 10);
        QVERIFY(home->isAllProducts());
        QVERIFY(!home->scanButton());  // a desktop
        QCOMPARE(home->list()->searchField()->placeholderText(),
                 QStringLiteral("Cari Barang / Barcode"));
        // A cell's text is one string of four lines: name, barcode, price as Rupiah with dots for
        // thousands and a comma before two decimals (68000 reads "Rp 68.000,00"), and stock.
        QCOMPARE(home->list()->model()->index(0, 0).data().toString().split('\n'),
                 QStringList({"Beras Pandan Wangi 5 kg",
                              backend->products(store).at(0).value("barcode").toString(),
                              "Rp 68.000,00", "Stok 24"}));
    }

    // The chips, the search field and the refresh in any order: a chip empties
    // the field and shows its list; an emptied field shows the chosen chip's
    // list; a refresh reloads the chosen chip's list or all products, whatever
    // the field holds.
    void chipsSearchRefresh_data() {
        // Steps are words the test body interprets: "chip N" clicks the category chip at index N,
        // "semua" the all-products chip, "type X" types X, "clear" empties the field and "refresh"
        // presses F5 on the list.
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<QString>("path");      // of the list shown at the end
        QTest::addColumn<QString>("category");  // its id_kategori (by index), "" for none
        QTest::addColumn<QString>("keyword");   // the field's text; a search's keyword
        QTest::addColumn<int>("chip");          // the chip shown chosen; -1: "Semua"
        QTest::newRow("chip") << QStringList{"chip 1"} << kCategory << "1"
                              << "" << 1;
        QTest::newRow("search, then chip") << QStringList{"type teh", "chip 1"} << kCategory << "1"
                                           << "" << 1;
        QTest::newRow("chip, then search") << QStringList{"chip 1", "type teh"} << kSearch << ""
                                           << "teh" << 1;
        QTest::newRow("chip, search, emptied")
            << QStringList{"chip 1", "type teh", "clear"} << kCategory << "1"
            << "" << 1;
        QTest::newRow("search, emptied") << QStringList{"type teh", "clear"} << kList << ""
                                         << "" << -1;
        QTest::newRow("chip, search, Semua")
            << QStringList{"chip 1", "type teh", "semua"} << kList << ""
            << "" << -1;
        QTest::newRow("chip, refresh") << QStringList{"chip 2", "refresh"} << kCategory << "2"
                                       << "" << 2;
        // Here the field keeps "teh" after the refresh, yet the list shown is category 2's, so
        // keyword is the field's text only.
        QTest::newRow("chip, search, refresh")
            << QStringList{"chip 2", "type teh", "refresh"} << kCategory << "2"
            << "teh" << 2;
        QTest::newRow("Semua, refresh") << QStringList{"chip 2", "semua", "refresh"} << kList << ""
                                        << "" << -1;
        QTest::newRow("chip, other chip") << QStringList{"chip 0", "chip 3"} << kCategory << "3"
                                          << "" << 3;
    }
    void chipsSearchRefresh() {
        QFETCH(QStringList, steps);
        QFETCH(QString, path);
        QFETCH(QString, category);
        QFETCH(QString, keyword);
        QFETCH(int, chip);
        KasirhomePage* home = openHome();
        QVERIFY(home);
        QLineEdit* field = home->list()->searchField();
        int before = 0;
        for (const QString& step : std::as_const(steps)) {
            // Waiting for all replies before each step makes `before` mark the first request this
            // step causes, so the requests after it belong to this step alone.
            QTRY_VERIFY(repliesTaken());
            before = backend->requests().size();
            if (step.startsWith(QLatin1String("chip "))) {
                // mid(5) drops the five-character prefix "chip " or "type ", so "chip 3" gives
                // index 3 and "type teh" types "teh".
                QTest::mouseClick(home->categoryChips().at(step.mid(5).toInt()), Qt::LeftButton);
            } else if (step == QLatin1String("semua")) {
                QTest::mouseClick(home->semuaChip(), Qt::LeftButton);
            } else if (step.startsWith(QLatin1String("type "))) {
                QTest::keyClicks(field, step.mid(5));
            } else if (step == QLatin1String("clear")) {
                field->clear();
            } else if (step == QLatin1String("refresh")) {
                home->list()->setFocus();
                QTest::keyClick(home->list(), Qt::Key_F5);
            }
            // The step's own product list (a refresh asks for it after its pause),
            // answered and taken.
            const auto listAsked = [&] {
                const QList<RecordedRequest> since = backend->requests().mid(before);
                return std::any_of(since.cbegin(), since.cend(), [](const RecordedRequest& r) {
                    return r.path.startsWith(QLatin1String("/app/v1/barang/list"));
                });
            };
            QTRY_VERIFY(listAsked());
            // The step is settled only when its first page has arrived and every reply is taken,
            // so the next step's `before` is not set while this list is in flight.
            QTRY_VERIFY(!home->list()->controller()->isFirstPending() && repliesTaken());
        }
        QTRY_VERIFY(repliesTaken());
        // The list shown, and the last step asked for its page 1 (and nothing else).
        const QString categoryValue = category.isEmpty() ? QString() : categoryId(category.toInt());
        const ListQuery shown = home->list()->controller()->shown();
        // The keyword counts only when the list shown is a search, so for "chip, search, refresh"
        // the shown query must hold no keyword although the field still reads "teh".
        const QString searched = path == kSearch ? keyword : QString();
        QCOMPARE(shown.keyword, searched);
        // The category is compared only when no search is shown.
        if (searched.isEmpty()) {
            QCOMPARE(shown.category.value_or(QString()), categoryValue);
        }
        QList<RecordedRequest> asked;
        for (const RecordedRequest& r : backend->requests().mid(before)) {
            if (r.path.startsWith(QLatin1String("/app/v1/barang/list"))) {
                asked << r;
            }
        }
        // One step can send several list requests; typing "teh" makes three search requests in
        // phoneScan, so each must match path, page 1 and category, but only one needs the final
        // keyword.
        bool found = false;
        for (const RecordedRequest& r : std::as_const(asked)) {
            QCOMPARE(r.path.mid(1), path);
            QCOMPARE(r.queryValue("page"), QStringLiteral("1"));
            QCOMPARE(r.queryValue("id_kategori"), categoryValue);
            found = found || r.queryValue("keyword") == searched;
        }
        QVERIFY(found);
        QCOMPARE(field->text(), keyword);
        QCOMPARE(home->isAllProducts(), chip < 0);
        // The chosen chip alone is pink.
        QCOMPARE(PaintedLook::fillOf(home->semuaChip()) == Theme::primary(), chip < 0);
        for (int i = 0; i < home->categoryChips().size(); ++i) {
            QCOMPARE(PaintedLook::fillOf(home->categoryChips().at(i)) == Theme::primary(),
                     i == chip);
        }
    }

    // The next page comes from the list shown, with its keyword or category.
    void pagingPerMode_data() {
        QTest::addColumn<QString>("step");
        QTest::addColumn<QString>("path");
        QTest::newRow("all products") << "" << kList;
        QTest::newRow("search") << "type a" << kSearch;
        QTest::newRow("category") << "chip 0" << kCategory;
    }
    void pagingPerMode() {
        QFETCH(QString, step);
        QFETCH(QString, path);
        // Two rows a page makes page 1 short and leaves more than one page, so paging can be seen;
        // the scroll bar is put at its end and a wheel step of -120, one notch toward the end,
        // asks for page 2.
        backend->setPageSize(2);
        KasirhomePage* home = openHome();
        QVERIFY(home);
        if (step.startsWith(QLatin1String("type "))) {
            QTest::keyClicks(home->list()->searchField(), step.mid(5));
        } else if (step.startsWith(QLatin1String("chip "))) {
            QTest::mouseClick(home->categoryChips().at(step.mid(5).toInt()), Qt::LeftButton);
        }
        QTRY_COMPARE(lastListRequest().path.mid(1), path);
        QTRY_VERIFY(!home->list()->controller()->isFirstPending());
        QTRY_COMPARE(home->list()->model()->rowCount(), 2);
        const RecordedRequest first = lastListRequest();
        QVERIFY(home->list()->controller()->maxpage() > 1);
        ListDriver::scrollBarToEnd(home->list());
        ListDriver::wheel(ListDriver::viewport(home->list()), -120);
        // Four rows means page 2 was appended after page 1 rather than put in its place.
        QTRY_COMPARE(home->list()->model()->rowCount(), 4);
        const RecordedRequest next = lastListRequest();
        // The next page repeats the first request's path, keyword and id_kategori and changes only
        // the page.
        QCOMPARE(next.path, first.path);
        QCOMPARE(next.queryValue("page"), QStringLiteral("2"));
        QCOMPARE(next.queryValue("keyword"), first.queryValue("keyword"));
        QCOMPARE(next.queryValue("id_kategori"), first.queryValue("id_kategori"));
    }

    // "Semua" after a category's third page: page 1 of all products.
    void semuaAfterCategoryPage3() {
        backend->setPageSize(2);
        KasirhomePage* home = openHome();
        QVERIFY(home);
        QTest::mouseClick(home->categoryChips().at(0), Qt::LeftButton);
        QTRY_COMPARE(lastListRequest().path.mid(1), kCategory);
        QTRY_VERIFY(!home->list()->controller()->isFirstPending());
        // Each pass loads one more page of the category, so after pages 2 and 3 the grid holds 3 x
        // 2 = 6 rows before "Semua" is pressed.
        for (int page = 2; page <= 3; ++page) {
            ListDriver::scrollBarToEnd(home->list());
            ListDriver::wheel(ListDriver::viewport(home->list()), -120);
            QTRY_COMPARE(home->list()->controller()->page(), page);
        }
        QCOMPARE(home->list()->model()->rowCount(), 6);
        QTest::mouseClick(home->semuaChip(), Qt::LeftButton);
        QTRY_COMPARE(lastListRequest().path.mid(1), kList);
        QCOMPARE(lastListRequest().queryValue("page"), QStringLiteral("1"));
        // "Semua" drops the category's pages: page 1 of all products, two rows, starting again at
        // the first product.
        QTRY_COMPARE(home->list()->model()->rowCount(), 2);
        QCOMPARE(home->list()->controller()->page(), 1);
        QCOMPARE(home->list()->model()->index(0, 0).data().toString().section('\n', 0, 0),
                 QStringLiteral("Beras Pandan Wangi 5 kg"));
    }

    // A shop without products is told so; "OK" opens the product list,
    // "NANTI" leaves the empty grid.
    void emptyShop_data() {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("top");
        QTest::newRow("OK") << "OK"
                            << "BarangPage";
        QTest::newRow("NANTI") << "NANTI"
                               << "KasirPage";
    }
    void emptyShop() {
        QFETCH(QString, button);
        QFETCH(QString, top);
        clearSession();
        // The branch owner's store is the one whose products come back empty here, which is what
        // raises the alert.
        signIn(Role::BranchOwner);
        KasirPage* shell = openShell();
        auto* home = qobject_cast<KasirhomePage*>(shell->currentScreen());
        QTRY_VERIFY(home->emptyAlert());
        AlertDialog* alert = home->emptyAlert();
        QCOMPARE(alert->title(), QStringLiteral("BARANG KOSONG"));
        QCOMPARE(alert->text(), QStringLiteral("Tambah Barang Toko di Menu Barang!"));
        QCOMPARE(alert->kind(), AlertDialog::Kind::None);
        screenshot(app.get(), "kasirhome_barang_kosong");
        // click reports whether the alert had a button with that text to press.
        QVERIFY(click(alert, button));
        QTRY_COMPARE(topName(nav), top);
        QCOMPARE(openAlerts(nav).size(), 0);
        // Either answer leaves the home grid with no rows.
        QCOMPARE(home->list()->model()->rowCount(), 0);
    }

    // A search, or a category, with no rows shows an empty grid and no alert.
    void emptySearchNoAlert() {
        KasirhomePage* home = openHome();
        QVERIFY(home);
        const int handled = home->list()->controller()->repliesHandled();
        QTest::keyClicks(home->list()->searchField(), "zzzz");
        // "zzzz" is four keystrokes and the controller counts one handled reply for each, so
        // handled + 4 means the last keystroke's answer is in before the grid is checked.
        QTRY_COMPARE(home->list()->controller()->repliesHandled(), handled + 4);
        QCOMPARE(home->list()->model()->rowCount(), 0);
        QVERIFY(!home->emptyAlert());
        QCOMPARE(openAlerts(nav).size(), 0);
    }

    // The badge shows numbers only; "0" says the cart is empty, anything else
    // (also before the count came) opens the cart from the right.
    void badge_data() {
        QTest::addColumn<Fault>("fault");
        QTest::addColumn<bool>("held");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<bool>("opens");
        // Only a count of 0 keeps the cart closed; a refusal, a server error or a count not yet in
        // leave the badge blank and still open the cart.
        QTest::newRow("0") << Fault::body(200, countReply(0)) << false << "0" << false;
        QTest::newRow("3") << Fault::body(200, countReply(3)) << false << "3" << true;
        QTest::newRow("gagal") << Fault::successFalse() << false << "" << true;
        QTest::newRow("error") << Fault::status(500) << false << "" << true;
        QTest::newRow("not yet arrived") << Fault::held() << true << "" << true;
    }
    void badge() {
        QFETCH(Fault, fault);
        QFETCH(bool, held);
        QFETCH(QString, shown);
        QFETCH(bool, opens);
        // Set before the shell opens, so the home screen's first count request takes the fault.
        backend->failNext(kCount, fault);
        KasirPage* shell = openShell();
        auto* home = qobject_cast<KasirhomePage*>(shell->currentScreen());
        CartBadge* badge = home->cartBadge();
        QTRY_COMPARE(backend->requestsTo(kCount).size(), 1);
        // A held reply never arrives during the row, so waiting for all replies is skipped for it.
        if (!held) {
            QTRY_VERIFY(repliesTaken());
        }
        QCOMPARE(badge->shownText(), shown);
        QTest::mouseClick(badge, Qt::LeftButton);
        if (opens) {
            // An opened drawer shows the cart page as its panel and no message; it is closed
            // afterwards.
            QVERIFY(badge->drawer() && badge->drawer()->isOpen());
            QCOMPARE(Pages::nameOf(badge->drawer()->panel()), QStringLiteral("KeranjangPage"));
            QCOMPARE(snackbarTexts(), QStringList());
            badge->drawer()->close();
        } else {
            QVERIFY(!badge->drawer());
            QCOMPARE(lastSnackbarText(), QStringLiteral("Keranjang Kosong"));
            QCOMPARE(lastSnackbarColor(), Theme::failure());
        }
    }

    // From 1100 pixels the menu stands beside the grid and the grid has four
    // columns; below, no panel and two.
    void widths_data() {
        QTest::addColumn<int>("width");
        QTest::addColumn<bool>("panel");
        QTest::addColumn<int>("columns");
        QTest::newRow("1099") << 1099 << false << 2;
        QTest::newRow("1100") << 1100 << true << 4;
        QTest::newRow("1400") << 1400 << true << 4;
    }
    void widths() {
        QFETCH(int, width);
        QFETCH(bool, panel);
        QFETCH(int, columns);
        app->resize(width, 800);
        KasirhomePage* home = openHome();
        QVERIFY(home);
        QTRY_COMPARE(bool(home->body()->panel()), panel);
        QTRY_COMPARE(home->grid()->columns(), columns);
        const QSize cell = home->grid()->cellSize();
        // Cells are 3 wide to 4 high within 4 pixels: a 150x200 cell gives 600 - 600 = 0.
        QVERIFY(qAbs(cell.width() * 4 - cell.height() * 3) <= 4);
        const QRect first = home->grid()->visualRect(home->list()->model()->index(0, 0));
        const QRect second = home->grid()->visualRect(home->list()->model()->index(1, 0));
        QCOMPARE(first.topLeft(), QPoint(12, 12));
        // QRect::right() is left + width - 1, so a first cell at left 12 and 150 wide ends at 161
        // and a second at 174 leaves 174 - 161 - 1 = 12 pixels between them.
        QCOMPARE(second.left() - first.right() - 1, 12);
        QTest::mouseClick(home->categoryChips().at(2), Qt::LeftButton);
        QTRY_COMPARE(lastListRequest().path.mid(1), kCategory);
        QTRY_VERIFY(!home->list()->controller()->isFirstPending());
        // The category's list and all its photos are in before the screenshot, so it is taken at
        // rest.
        QTRY_VERIFY(home->photos()->pending().isEmpty());
        screenshot(app.get(), QStringLiteral("kasirhome_%1").arg(width));
    }

    // At rest the home tab runs no timer but the search field's caret, and over
    // several blinks of it nothing is painted outside the search field: not the
    // grid, the chips, the title bar nor the menu beside it.
    void restsButForTheCaret_data() {
        QTest::addColumn<int>("width");
        QTest::newRow("laptop") << 1000;
        QTest::newRow("with the menu panel") << 1400;
    }
    void restsButForTheCaret() {
        QFETCH(int, width);
        app->resize(width, 720);
        // The window must be active for the search field to take focus and its caret to blink; the
        // replies, the photos and the badge's count must all be in before the watch starts.
        app->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(app.get()));
        KasirhomePage* home = openHome();
        QVERIFY(home);
        QLineEdit* search = home->list()->searchField();
        QTRY_COMPARE(QApplication::focusWidget(), search);
        QTRY_VERIFY(repliesTaken());
        QTRY_VERIFY(home->photos()->pending().isEmpty());
        QTRY_VERIFY(home->cartBadge()->shownText() != QString());

        // At rest, four blinks of the caret paint the caret and nothing else. A
        // reply or a photo that came in late (a loaded machine) may still paint
        // once: the watch starts again after it, a few times at most, so that
        // anything painting over and over still fails.
        const QRect field(search->mapTo(app.get(), QPoint(0, 0)), search->size());
        // Gives a description of the first recorded paint that falls outside the search field, or
        // an empty string when every paint lies inside it.
        const auto unrest = [&](const PaintRecord& record) {
            for (const auto& [widget, rect] : std::as_const(record.paints)) {
                if (!field.contains(rect)) {
                    return QStringLiteral("%1 \"%2\" painted at %3,%4 %5x%6")
                        .arg(QString::fromLatin1(widget->metaObject()->className()),
                             widget->objectName())
                        .arg(rect.x())
                        .arg(rect.y())
                        .arg(rect.width())
                        .arg(rect.height());
                }
            }
            return QString();
        };
        QString lastUnrest;
        // At most five watches, each with a fresh record: a watch ends after four repaints of the
        // field or at the first paint outside it; a clean watch stops the loop, while a widget
        // painting over and over spoils all five.
        for (int watch = 0; watch < 5; ++watch) {
            PaintRecord record(app.get());
            QTRY_VERIFY(record.paintsOf(search) >= 4 || !unrest(record).isEmpty());
            lastUnrest = unrest(record);
            if (lastUnrest.isEmpty()) {
                break;
            }
        }
        QVERIFY2(lastUnrest.isEmpty(), qPrintable(lastUnrest));
        // The timers are checked after the paints, once everything has settled, so one still
        // running shows as a named failure.
        const QStringList timers = timersBeside(app.get(), search);
        QVERIFY2(timers.isEmpty(), qPrintable(timers.join(QStringLiteral(", "))));
    }

    // A price past 64 bits shows as Rupiah, a stock past 64 bits the digits the
    // server sent.
    void cellKeepsLongNumbers() {
        // The raw body keeps the numbers exactly: the price is beyond the signed 64-bit maximum
        // 9223372036854775807 and the stock is one below its minimum.
        backend->failNext(
            kList,
            Fault::body(200,
                        R"({"success":true,"data":{"current_page":1,"last_page":1,"data":[{"id":1,)"
                        R"("photo":null,"nama":"Emas","barcode":"0123","harga_dasar":1,)"
                        R"("harga_jual":12345678901234567890,"stok":-9223372036854775809}]}})"));
        KasirhomePage* home = openHome();
        QVERIFY(home);
        QCOMPARE(
            home->list()->model()->index(0, 0).data().toString().split('\n'),
            QStringList({"Emas", "0123", "Rp 12.345.678.901.234.567.890,00",
                         "Stok -9223372036854775809"}));
        screenshot(app.get(), "kasirhome_long_numbers");
    }

    // A tap on a cell opens the product with what the grid holds of it.
    void cellOpensDetail() {
        KasirhomePage* home = openHome();
        QVERIFY(home);
        // Index 1 is the second product, which the checks below expect to be "Minyak Goreng 2 L"
        // at Rp 34.500,00.
        const QRect r = home->grid()->visualRect(home->list()->model()->index(1, 0));
        ListDriver::click(home->grid()->viewport(), r.center());
        QTRY_COMPARE(topName(nav), QStringLiteral("KasirdetailPage"));
        QCOMPARE(nav->topScreen()->findChild<QLabel*>("nama")->text(),
                 QStringLiteral("Minyak Goreng 2 L"));
        QCOMPARE(nav->topScreen()->findChild<QLabel*>("harga")->text(),
                 QStringLiteral("Rp 34.500,00"));
        // A tap in the gap between two cells opens nothing.
        nav->back();
        QTRY_COMPARE(topName(nav), QStringLiteral("KasirPage"));
        // Six pixels left of that cell lies in the 12-pixel gap that widths() measures between
        // neighbouring cells.
        ListDriver::click(home->grid()->viewport(), QPoint(r.left() - 6, r.center().y()));
        QCOMPARE(topName(nav), QStringLiteral("KasirPage"));
    }

    // On a phone the scan button stands above the search field: a code is
    // searched, a failed scan says so and leaves the field, a cancel changes
    // nothing.
    void phoneScan_data() {
        QTest::addColumn<ScanKind>("kind");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("snackbar");
        QTest::newRow("code") << ScanKind::Code << "8991002101234"
                              << "";
        QTest::newRow("cancelled") << ScanKind::Cancelled << "teh"
                                   << "";
        QTest::newRow("failed") << ScanKind::Failed << "teh"
                                << "Scan Barcode Gagal";
    }
    void phoneScan() {
        QFETCH(ScanKind, kind);
        QFETCH(QString, field);
        QFETCH(QString, snackbar);
        // Makes the platform a phone so the home page shows its scan button; cleanup switches back
        // to the desktop.
        PlatformDetails::instance().overrideForTests(false, true);
        FakeScanner scanner;
        scanner.next = {kind, QStringLiteral("8991002101234")};
        // The scanner must be installed before the home page opens, and its next answer is set to
        // the kind under test, with the code 8991002101234.
        BarcodeScanner::setInstance(&scanner);
        KasirhomePage* home = openHome();
        QVERIFY(home && home->scanButton());
        QVERIFY(home->scanButton()->isVisible());
        QTest::keyClicks(home->list()->searchField(), "teh");
        // Typing "teh" sends one search per keystroke; the requests are cleared after the replies
        // so that only what the scan causes is counted.
        QTRY_COMPARE(backend->requestsTo(kSearch).size(), 3);
        QTRY_VERIFY(repliesTaken());
        backend->clearRequests();
        QTest::mouseClick(home->scanButton(), Qt::LeftButton);
        QCOMPARE(scanner.cancelText, QStringLiteral("Cancel"));
        QTRY_COMPARE(home->list()->searchField()->text(), field);
        QTRY_COMPARE(lastSnackbarText(), snackbar);
        // A code replaces the field's text and sends one search for it; a cancel or a failure
        // leaves "teh" and sends nothing.
        if (kind == ScanKind::Code) {
            QTRY_COMPARE(backend->requestsTo(kSearch).size(), 1);
            QCOMPARE(backend->requestsTo(kSearch).at(0).queryValue("keyword"), field);
        } else {
            QTRY_VERIFY(repliesTaken());
            QCOMPARE(backend->requests().size(), 0);
        }
    }
};

// QTEST_MAIN builds the application and runs the private slots in order, each data-driven test
// once per row, with init and cleanup around every run.
QTEST_MAIN(TestKasirhome)
#include "tst_kasirhome.moc"
