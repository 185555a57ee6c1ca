// The paged list on a real screen (the cashier accounts) against the local
// backend: opening, paging at the end in every way a person scrolls, refresh,
// search routing, replies that overlap, and loads that fail. A model tester
// watches the rows throughout.

#include <QAbstractItemModelTester>
#include <QApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPaintEngine>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QScopeGuard>
#include <QScrollBar>
#include <QSemaphore>
#include <QSet>
#include <QTest>
#include <QThread>
#include <QTimer>
#include <QToolButton>
#include <algorithm>
#include <atomic>
#include <memory>
#include <thread>

#include "app/my_app.h"
#include "app_test.h"
#include "backend_replies.h"
#include "list_driver.h"
#include "models/akunkasir_model.h"
#include "pages/akunkasir/akunkasir_page.h"
#include "pages/akunkasir/akunkasiredit_page.h"
#include "platform/delay.h"
#include "platform/page_memory.h"
#include "test_support.h"
#include "widgets/navigator.h"
#include "widgets/page_registry.h"
#include "widgets/paged_list.h"
#include "widgets/snackbar.h"
#include "widgets/theme.h"

using namespace TestSupport;
using localbackend::Fault;
using localbackend::LocalBackend;
using localbackend::RecordedRequest;

namespace {

const QString kList = QStringLiteral("app/v1/akunkasir/list");
// What the releasing thread is given, destroyed: a condition, waited for as any other.
constexpr int kReleaseWaitMs = TestSupport::kWaitMs;
const QString kSearch = QStringLiteral("app/v1/akunkasir/listsearch");

QStringList keysOf(const RecordedRequest& r) {
    QStringList keys;
    for (const auto& [k, v] : r.query) {
        keys << k;
    }
    return keys;
}

// Every row shows the keyword somewhere in its texts.
bool allRowsMatch(PagedListView* list, const QString& keyword) {
    const QStringList rows = ListDriver::rowTexts(list);
    for (const QString& row : rows) {
        if (!row.contains(keyword, Qt::CaseInsensitive)) {
            return false;
        }
    }
    return !rows.isEmpty();
}

// A paint device that keeps the texts painted on it, in order.
class TextCapture : public QPaintDevice {
    struct Engine : QPaintEngine {
        QStringList texts;
        Engine() : QPaintEngine(AllFeatures) {}
        bool begin(QPaintDevice*) override { return true; }
        bool end() override { return true; }
        void updateState(const QPaintEngineState&) override {}
        void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override {}
        void drawTextItem(const QPointF&, const QTextItem& item) override { texts << item.text(); }
        void drawPath(const QPainterPath&) override {}
        void drawPolygon(const QPointF*, int, PolygonDrawMode) override {}
        Type type() const override { return User; }
    };

public:
    QStringList texts() const { return m_engine.texts; }
    QPaintEngine* paintEngine() const override { return &m_engine; }

protected:
    int metric(PaintDeviceMetric metric) const override {
        switch (metric) {
            case PdmWidth:
            case PdmHeight:
                return 2000;
            case PdmDpiX:
            case PdmDpiY:
            case PdmPhysicalDpiX:
            case PdmPhysicalDpiY:
                return 96;
            case PdmDepth:
                return 32;
            case PdmDevicePixelRatio:
                return 1;
            case PdmDevicePixelRatioScaled:
                return int(devicePixelRatioFScale());
            default:
                return QPaintDevice::metric(metric);
        }
    }

private:
    mutable Engine m_engine;
};

// The texts a list paints for one row.
QStringList paintedTexts(PagedListView* list, int row) {
    QListView* view = list->listView();
    const QModelIndex index = list->model()->index(row, 0);
    QStyleOptionViewItem option;
    option.initFrom(view->viewport());
    option.rect = QRect(QPoint(0, 0), view->itemDelegate()->sizeHint(option, index));
    option.rect.setWidth(view->viewport()->width());
    TextCapture capture;
    QPainter painter(&capture);
    view->itemDelegate()->paint(&painter, option, index);
    painter.end();
    return capture.texts();
}

// A row that counts its copies freed.
// A row that counts where it was destroyed: on the GUI thread or another.
struct CountedRow {
    static inline std::atomic<int> freedHere{0};
    static inline std::atomic<int> freedElsewhere{0};
    static inline Qt::HANDLE gui = nullptr;
    QString text = QStringLiteral("Kasir");
    bool counted = true;  // a row moved elsewhere is counted there
    CountedRow() = default;
    CountedRow(const CountedRow&) = default;
    CountedRow(CountedRow&& other) noexcept
        : text(std::move(other.text)), counted(std::exchange(other.counted, false)) {}
    CountedRow& operator=(const CountedRow&) = default;
    ~CountedRow() {
        if (counted) {
            ++(QThread::currentThreadId() == gui ? freedHere : freedElsewhere);
        }
    }
    static void reset() {
        gui = QThread::currentThreadId();
        freedHere = 0;
        freedElsewhere = 0;
    }
};

// A row of texts alone, as the long lists' records are: its texts go in one
// step per text block.
struct TextsRow {
    QString id;
    std::optional<QString> nama;
    QString note;
    static constexpr auto textMembers() {
        return std::tuple(&TextsRow::id, &TextsRow::nama, &TextsRow::note);
    }
};
// Rows that would skip a destructor were their texts let go in one step: a
// member not named (a number, a text), or one named twice in its place.
struct TextsAndANumber {
    QString id;
    qint64 count = 0;
    static constexpr auto textMembers() { return std::tuple(&TextsAndANumber::id); }
};
struct ATextNotNamed {
    QString id;
    QString nama;
    static constexpr auto textMembers() { return std::tuple(&ATextNotNamed::id); }
};
struct ATextNamedTwice {
    QString id;
    QString nama;
    static constexpr auto textMembers() {
        return std::tuple(&ATextNamedTwice::id, &ATextNamedTwice::id);
    }
};
static_assert(PageMemory::textMembersCoverRow<TextsRow>());
static_assert(PageMemory::textMembersCoverRow<ResultAkunkasirModel>());
static_assert(!PageMemory::textMembersCoverRow<TextsAndANumber>());
static_assert(!PageMemory::textMembersCoverRow<ATextNotNamed>());
static_assert(!PageMemory::textMembersCoverRow<ATextNamedTwice>());

}  // namespace

class TestPagedList : public AppTest {
    Q_OBJECT
    AkunkasirPage* page = nullptr;
    PagedListView* list = nullptr;

    // Opens the screen; the model tester lives as long as the rows.
    void open() {
        page = new AkunkasirPage;
        list = page->list();
        new QAbstractItemModelTester(
            list->model(), QAbstractItemModelTester::FailureReportingMode::QtTest, list->model());
        nav->pushAndRemoveAll(page);
    }
    void openWithRows(int rows) {
        open();
        QTRY_COMPARE(list->model()->rowCount(), rows);
    }
    int rowCount() const { return list->model()->rowCount(); }
    bool stripShows() const { return list->loadingStrip()->isVisibleTo(list); }
    bool emptyShows() const { return list->emptyLabel()->isVisibleTo(list); }
    bool spinnerShows() const { return list->firstPageSpinner()->isVisibleTo(list); }

private slots:
    void initTestCase() {
        setUpSignedIn(Role::Owner);
        openApp();
    }
    void init() {
        resetBackend([this] { backend->setPageSize(10); });
    }
    void cleanup() {
        nav->pushAndRemoveAll(new QWidget);
        page = nullptr;
        list = nullptr;
        // A snackbar of this test must not pass for one of the next.
        QTRY_COMPARE(Snackbar::currentText(nav), QString());
    }
    void cleanupTestCase() { closeApp(); }

    // Page 1 of the plain list; a spinner, not the empty text, until it arrives.
    void opening() {
        backend->failNext(kList, Fault::held());
        open();
        QVERIFY(spinnerShows());
        QVERIFY(!emptyShows());
        QVERIFY(!stripShows());
        screenshot(app.get(), QStringLiteral("paged_list_loading"));
        QCOMPARE(list->searchField()->placeholderText(), QStringLiteral("Cari Kasir"));
        QTRY_COMPARE(backend->requestsTo(kList).size(), 1);
        backend->releaseHeld();
        QTRY_COMPARE(rowCount(), 10);
        QVERIFY(!emptyShows());
        QVERIFY(!spinnerShows());
        QVERIFY(!stripShows());
        const auto requests = backend->requestsTo(kList);
        QCOMPARE(requests.size(), 1);
        QCOMPARE(keysOf(requests[0]), QStringList({"id_toko", "page"}));
        QCOMPARE(requests[0].queryValue("id_toko"),
                 QString::number(LocalBackend::kHeadOfficeStoreId));
        QCOMPARE(requests[0].queryValue("page"), QStringLiteral("1"));
        QCOMPARE(list->controller()->page(), 1);
        QCOMPARE(list->controller()->maxpage(), 4);
        // Newest account first, as the backend sends them.
        const QList<QJsonObject> seeded = backend->cashiers(LocalBackend::kHeadOfficeStoreId);
        QCOMPARE(ListDriver::firstLine(list, 0), seeded.last().value("nama").toString());
    }

    // At the end: the strip, a 2-second wait, page + 1 appended; nothing while a
    // page loads, nothing past maxpage. Rows stay painted, not widgets.
    void pagingAtTheEnd() {
        openWithRows(10);
        const int widgetsAtTen = int(list->listView()->findChildren<QWidget*>().size());
        backend->clearRequests();
        ListDriver::scrollBarToEnd(list);
        QVERIFY(stripShows());
        QVERIFY(list->controller()->isLoading());
        QCOMPARE(backend->requestsTo(kList).size(), 0);  // not at once: after the wait
        ListDriver::scrollBarToEnd(list);
        ListDriver::wheel(ListDriver::viewport(list), -120);
        QTRY_COMPARE(rowCount(), 20);
        QVERIFY(!stripShows());
        auto requests = backend->requestsTo(kList);
        QCOMPARE(requests.size(), 1);
        QCOMPARE(requests[0].queryValue("page"), QStringLiteral("2"));
        QCOMPARE(list->controller()->page(), 2);
        QCOMPARE(list->controller()->maxpage(), 4);
        // Appended after the first page, in the server's order.
        const QList<QJsonObject> seeded = backend->cashiers(LocalBackend::kHeadOfficeStoreId);
        QCOMPARE(ListDriver::firstLine(list, 10),
                 seeded[seeded.size() - 11].value("nama").toString());

        ListDriver::scrollBarToEnd(list);
        QTRY_COMPARE(rowCount(), 30);
        ListDriver::scrollBarToEnd(list);
        QTRY_COMPARE(rowCount(), 35);
        QCOMPARE(list->controller()->page(), 4);
        backend->clearRequests();
        ListDriver::scrollBarToEnd(list);
        ListDriver::wheel(ListDriver::viewport(list), -120);
        QCoreApplication::processEvents();          // the end checks queued by the scrolls
        QVERIFY(!list->controller()->isLoading());  // a next page would be loading now
        QCOMPARE(backend->requestsTo(kList).size(), 0);
        QCOMPARE(int(list->listView()->findChildren<QWidget*>().size()), widgetsAtTen);
    }

    // The circle counts rows across every loaded page, not within each.
    void rowsAreNumberedAcrossPages() {
        openWithRows(10);
        ListDriver::scrollBarToEnd(list);
        QTRY_COMPARE(rowCount(), 20);
        for (int row : {0, 9, 10, 19}) {
            const QStringList texts = paintedTexts(list, row);
            QVERIFY2(!texts.isEmpty(), qPrintable(QString::number(row)));
            QCOMPARE(texts.first(), QString::number(row + 1));
        }
    }

    // A list shorter than the window is at its end from the start: scrolling
    // toward the end pages; pulling at the top does not.
    void shortListPages_data() {
        QTest::addColumn<QString>("how");
        QTest::newRow("wheel down") << "wheel";
        QTest::newRow("drag up") << "drag";
        QTest::newRow("keys") << "keys";
    }
    void shortListPages() {
        QFETCH(QString, how);
        backend->setPageSize(2);
        openWithRows(2);
        // Laid out, and past the pause a next page would wait after that: no
        // scroll yet, no page.
        settle(app.get());
        QCOMPARE(list->listView()->verticalScrollBar()->maximum(), 0);
        waitPast(2 * Delay::scaled(std::chrono::milliseconds(2000)));
        QVERIFY(!stripShows());
        QCOMPARE(backend->requestsTo(kList).size(), 1);
        QCOMPARE(rowCount(), 2);
        backend->failNext(kList, Fault::held());  // the strip stays until page 2 comes
        if (how == "wheel") {
            ListDriver::wheel(ListDriver::viewport(list), -120);
        } else if (how == "drag") {
            ListDriver::drag(ListDriver::viewport(list), -120);
        } else {
            list->listView()->setFocus();
            QTest::keyClick(list->listView(), Qt::Key_End);
        }
        QTRY_VERIFY(stripShows());
        QTRY_COMPARE(backend->requestsTo(kList).size(), 2);
        backend->releaseHeld();
        QTRY_COMPARE(rowCount(), 4);
        QCOMPARE(backend->requestsTo(kList).last().queryValue("page"), QStringLiteral("2"));
    }

    // The keys reach every row. Down, PageDown and End make the last row
    // current, shown whole above the floating button, and there, as a scroll to
    // the end does, ask for the next page after the 2-second wait. The current
    // row never stands under the button.
    void keysReachEveryRow_data() {
        QTest::addColumn<QString>("screen");
        QTest::addColumn<QString>("endpoint");
        QTest::addColumn<int>("key");
        QTest::addColumn<QSize>("window");
        const QList<std::pair<const char*, const char*>> screens{
            {"BarangPage", "app/v1/barang/list"},
            {"IsisaldoppobtransaksiPage", "app/v1/transaksiisisaldoppobmanual/list"}};
        const QList<std::pair<const char*, Qt::Key>> keys{
            {"End", Qt::Key_End}, {"PageDown", Qt::Key_PageDown}, {"Down", Qt::Key_Down}};
        for (const auto& [screen, endpoint] : screens) {
            for (const auto& [name, key] : keys) {
                for (const QSize window : {QSize(1000, 700), QSize(1920, 1080)}) {
                    QTest::addRow("%s, %s, %dx%d", screen, name, window.width(), window.height())
                        << screen << endpoint << int(key) << window;
                }
            }
        }
    }
    void keysReachEveryRow() {
        QFETCH(QString, screen);
        QFETCH(QString, endpoint);
        QFETCH(int, key);
        QFETCH(QSize, window);
        app->resize(window);
        const auto restore = qScopeGuard([this] { app->resize(1000, 720); });
        app->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(app.get()));
        QWidget* shown = Pages::create(screen);
        nav->pushAndRemoveAll(shown);
        // The list in view (the top-up history shows one of its two tabs).
        PagedListView* rows = nullptr;
        for (PagedListView* l : shown->findChildren<PagedListView*>()) {
            if (l->isVisibleTo(shown)) {
                rows = l;
            }
        }
        QVERIFY(rows);
        QTRY_COMPARE(rows->model()->rowCount(), 10);
        QTRY_VERIFY(repliesTaken());
        QVERIFY(rows->controller()->maxpage() >= 2);
        QVERIFY(rows->addButton());
        QListView* view = rows->listView();
        const auto underButton = [&] {
            const QRect button(view->viewport()->mapFrom(rows->addButton()->parentWidget(),
                                                         rows->addButton()->geometry().topLeft()),
                               rows->addButton()->size());
            return view->visualRect(view->currentIndex()).intersects(button);
        };
        // What the list showed and waited for, taken as it goes: the shortened
        // wait may be over before a busy machine looks.
        QList<qsizetype> asked;  // requests for page 2 when the strip showed
        QObject watching;
        connect(rows->controller(), &PagedListController::loadingChanged, &watching, [&](bool on) {
            if (on) {
                asked << backend->requestsTo(endpoint).size();
            }
        });
        backend->clearRequests();
        Delay::startRecording();
        const auto stop = qScopeGuard([] { Delay::stopRecording(); });
        view->setFocus(Qt::TabFocusReason);
        QTRY_VERIFY(view->currentIndex().isValid());
        for (int i = 0; i < 12 && asked.isEmpty(); ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key(key));
            QCoreApplication::processEvents();  // the end check the key queued
            QVERIFY2(
                !underButton(),
                qPrintable(
                    QStringLiteral("row %1 under the button").arg(view->currentIndex().row())));
        }
        QCOMPARE(asked, QList<qsizetype>{0});  // not at once: after the wait
        QCOMPARE(view->currentIndex().row(), 9);
        QVERIFY(Delay::recorded().contains(std::chrono::milliseconds(2000)));
        QTRY_VERIFY(rows->model()->rowCount() > 10);
        QCOMPARE(backend->requestsTo(endpoint).size(), 1);
        QCOMPARE(backend->requestsTo(endpoint).first().queryValue("page"), QStringLiteral("2"));
        // The strip came and went: the current row is still clear of the button,
        // and Down goes on into the rows of page 2.
        QVERIFY(!underButton());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
        QCOMPARE(view->currentIndex().row(), 10);
        QVERIFY(!underButton());
        screenshot(app.get(),
                   QStringLiteral("paged_list_keys_%1_%2").arg(screen).arg(window.width()));
    }

    // maxpage 0 or 1: never a next page.
    void noNextPageWithoutMorePages_data() {
        QTest::addColumn<int>("maxpage");
        QTest::newRow("0") << 0;
        QTest::newRow("1") << 1;
    }
    void noNextPageWithoutMorePages() {
        QFETCH(int, maxpage);
        backend->failNext(
            kList,
            Fault::body(200, QStringLiteral(R"({"success":true,"data":{"data":[{"id":7,"id_toko":1,
                "nama":"Satu","phone":"1","email":"a@b.c","alamat":"x"}],"current_page":1,
                "last_page":%1}})")
                                 .arg(maxpage)
                                 .toUtf8()));
        openWithRows(1);
        backend->clearRequests();
        ListDriver::wheel(ListDriver::viewport(list), -120);
        ListDriver::drag(ListDriver::viewport(list), -120);
        QVERIFY(!stripShows());
        // Past the pause before a next page, and every reply asked for taken.
        waitPast(2 * Delay::scaled(std::chrono::milliseconds(2000)));
        QCOMPARE(backend->requestsTo(kList).size(), 0);
    }

    // Pulled down at the top (wheel, drag) or F5: a second's wait, then page 1
    // of the plain list whatever the field holds, and "Halaman Disegarkan" at
    // once. The text and the keyword stay: the next page is the search's.
    void refresh_data() {
        QTest::addColumn<QString>("how");
        QTest::addColumn<QString>("keyword");
        for (const char* how : {"wheel", "drag", "F5"}) {
            QTest::addRow("%s, plain list", how) << how << "";
            QTest::addRow("%s, search", how) << how << "Lestari";
        }
    }
    void refresh() {
        QFETCH(QString, how);
        QFETCH(QString, keyword);
        openWithRows(10);
        if (!keyword.isEmpty()) {
            list->searchField()->setText(keyword);
            QTRY_VERIFY(allRowsMatch(list, keyword));
        } else {
            ListDriver::scrollBarToEnd(list);
            QTRY_COMPARE(rowCount(), 20);
            list->listView()->verticalScrollBar()->setValue(0);
        }
        backend->clearRequests();
        QCOMPARE(snackbarTexts(), QStringList());
        // The pause is shortened in tests and may be over before a busy machine
        // looks: what the list showed and asked for is taken as it goes.
        struct Seen {
            bool spinner = false;
            qsizetype requests = -1;
        };
        QList<std::pair<bool, Seen>> turns;
        QObject watching;  // ends the connection with this test
        connect(list->controller(), &PagedListController::refreshingChanged, &watching,
                [&](bool on) {
                    turns.append(
                        {on, {list->pullSpinner()->isVisibleTo(list), backend->requests().size()}});
                });
        Delay::startRecording();
        const auto stop = qScopeGuard([] { Delay::stopRecording(); });
        if (how == "wheel") {
            ListDriver::wheel(ListDriver::viewport(list), 120, false);
            QVERIFY(!list->controller()->isRefreshing());  // one notch is a scroll
            ListDriver::wheel(ListDriver::viewport(list), 120);
        } else if (how == "drag") {
            ListDriver::drag(ListDriver::viewport(list), 150);
        } else {
            app->activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(app.get()));
            QTest::keyClick(list->listView(), Qt::Key_F5);
        }
        QTRY_COMPARE(turns.size(), 2);
        QVERIFY(turns[0].first && turns[0].second.spinner);
        // A second's wait, and nothing asked during it.
        QVERIFY(!turns[1].first);
        QCOMPARE(turns[1].second.requests, 0);
        QCOMPARE(Delay::recorded().value(0), std::chrono::milliseconds(1000));
        QTRY_COMPARE(lastSnackbarText(), QStringLiteral("Halaman Disegarkan"));
        QCOMPARE(lastSnackbarColor(), Theme::success());
        QVERIFY(!list->pullSpinner()->isVisibleTo(list));
        QTRY_COMPARE(backend->requestsTo(kList).size(), 1);
        const RecordedRequest r = backend->requestsTo(kList).first();
        QCOMPARE(keysOf(r), QStringList({"id_toko", "page"}));
        QCOMPARE(r.queryValue("page"), QStringLiteral("1"));
        QTRY_VERIFY(!list->controller()->isFirstPending() && repliesTaken());
        QCOMPARE(backend->requests().size(), 1);
        QCOMPARE(rowCount(), 10);
        const QList<QJsonObject> seeded = backend->cashiers(LocalBackend::kHeadOfficeStoreId);
        QCOMPARE(ListDriver::firstLine(list, 0), seeded.last().value("nama").toString());
        QCOMPARE(list->controller()->shownKeyword(), QString());
        QCOMPARE(list->searchField()->text(), keyword);
        QCOMPARE(list->controller()->keyword(), keyword);

        // Page 2 of the search while the field holds text, else of the plain list.
        backend->clearRequests();
        ListDriver::scrollBarToEnd(list);
        QTRY_COMPARE(backend->requests().size(), 1);
        QTRY_VERIFY(!list->controller()->isLoading() && repliesTaken());
        const RecordedRequest next = backend->requests().first();
        QCOMPARE(next.path.mid(1), keyword.isEmpty() ? kList : kSearch);
        QCOMPARE(next.queryValue("page"), QStringLiteral("2"));
        QCOMPARE(next.queryValue("keyword"), keyword);
        QCOMPARE(list->controller()->page(), 2);
    }

    // An empty list can be pulled too: its text stands where the rows would.
    void emptyListRefreshes() {
        backend->failNext(kList, Fault::successFalse());
        open();
        QTRY_COMPARE(lastSnackbarText(), QStringLiteral("Gagal Menampilkan Data"));
        QVERIFY(emptyShows());
        ListDriver::drag(list->emptyLabel(), 150);
        QTRY_COMPARE(rowCount(), 10);
    }

    // Each keystroke asks at once; the keyword travels encoded; "" goes back to
    // the plain list; a search that finds nothing shows the empty text.
    void searchRouting() {
        openWithRows(10);
        backend->clearRequests();
        list->searchField()->setFocus();
        QTest::keyClicks(list->searchField(), "a & b");
        QTRY_COMPARE(backend->requestsTo(kSearch).size(), 5);
        const auto requests = backend->requestsTo(kSearch);
        QStringList keywords;
        for (const RecordedRequest& r : requests) {
            keywords << r.queryValue("keyword");
            QCOMPARE(keysOf(r), QStringList({"id_toko", "page", "keyword"}));
            QCOMPARE(r.queryValue("page"), QStringLiteral("1"));
        }
        // Requests travel on separate connections and may arrive in another order.
        keywords.sort();
        QCOMPARE(keywords, QStringList({"a", "a ", "a &", "a & ", "a & b"}));
        bool encoded = false;
        for (const RecordedRequest& r : requests) {
            encoded = encoded || r.rawQuery.endsWith("keyword=a%20%26%20b");
        }
        QVERIFY(encoded);
        QCOMPARE(backend->requestsTo(kList).size(), 0);
        QTRY_VERIFY(emptyShows());  // nobody is called "a & b"
        screenshot(app.get(), "akunkasir_empty_search");

        backend->clearRequests();
        list->searchField()->clear();
        QTRY_COMPARE(rowCount(), 10);
        QCOMPARE(backend->requestsTo(kList).size(), 1);
        QCOMPARE(backend->requestsTo(kList).first().queryValue("page"), QStringLiteral("1"));
        QCOMPARE(list->controller()->shownKeyword(), QString());

        // Paging in a search asks the search for its next page.
        backend->setPageSize(2);
        list->searchField()->setText("Lestari");
        QTRY_COMPARE(rowCount(), 2);
        backend->clearRequests();
        ListDriver::scrollBarToEnd(list);
        ListDriver::wheel(ListDriver::viewport(list), -120);
        QTRY_COMPARE(rowCount(), 4);
        QVERIFY(allRowsMatch(list, "Lestari"));
        QCOMPARE(backend->requestsTo(kSearch).size(), 1);
        QCOMPARE(backend->requestsTo(kSearch).first().queryValue("page"), QStringLiteral("2"));
        QCOMPARE(backend->requestsTo(kList).size(), 0);
    }

    // Typing faster than the backend answers: only the newest page 1 counts,
    // whatever order the replies come in.
    void overlappingFirstPages() {
        openWithRows(10);
        const int handled = list->controller()->repliesHandled();
        backend->failNext(kSearch, Fault::held());
        list->searchField()->setText("Rina");
        QTRY_COMPARE(backend->requestsTo(kSearch).size(), 1);  // the held one
        list->searchField()->setText("Budi");
        QTRY_VERIFY(allRowsMatch(list, "Budi"));
        QTRY_COMPARE(backend->requestsTo(kSearch).size(), 2);
        backend->releaseHeld();
        // The held reply for "Rina" has been taken too.
        QTRY_COMPARE(list->controller()->repliesHandled(), handled + 2);
        QVERIFY(allRowsMatch(list, "Budi"));
        QCOMPARE(list->controller()->shownKeyword(), QStringLiteral("Budi"));
    }

    // A next page on its way when another list is shown is not appended to it,
    // and the new list can page at once.
    void nextPageBelongsToItsList() {
        openWithRows(10);
        const int handled = list->controller()->repliesHandled();
        backend->failNext(kList, Fault::held());
        ListDriver::scrollBarToEnd(list);
        QTRY_COMPARE(backend->requestsTo(kList).size(), 2);  // page 2 is on its way
        list->searchField()->setText("Lestari");
        QTRY_VERIFY(allRowsMatch(list, "Lestari"));
        QVERIFY(!list->controller()->isLoading());
        QVERIFY(!stripShows());
        const int searchRows = rowCount();
        backend->releaseHeld();
        // The search's page 1, then page 2 of the plain list.
        QTRY_COMPARE(list->controller()->repliesHandled(), handled + 2);
        QCOMPARE(rowCount(), searchRows);
        QVERIFY(allRowsMatch(list, "Lestari"));
        QCOMPARE(list->controller()->page(), 1);
    }

    // A refresh while a next page is on its way: the fresh page 1 stands alone,
    // and paging goes on from it.
    void refreshWhileANextPageLoads() {
        openWithRows(10);
        ListDriver::scrollBarToEnd(list);
        QTRY_COMPARE(rowCount(), 20);
        const int handled = list->controller()->repliesHandled();
        backend->failNext(kList, Fault::held());
        ListDriver::scrollBarToEnd(list);
        QTRY_COMPARE(backend->requestsTo(kList).size(), 3);  // page 3 is on its way
        list->listView()->verticalScrollBar()->setValue(0);
        ListDriver::wheel(ListDriver::viewport(list), 240);
        QTRY_COMPARE(backend->requestsTo(kList).size(), 4);
        QCOMPARE(backend->requestsTo(kList).last().queryValue("page"), QStringLiteral("1"));
        QTRY_COMPARE(rowCount(), 10);
        QVERIFY(!list->controller()->isLoading());
        backend->releaseHeld();
        // The fresh page 1, then page 3.
        QTRY_COMPARE(list->controller()->repliesHandled(), handled + 2);
        QCOMPARE(rowCount(), 10);
        QCOMPARE(list->controller()->page(), 1);
        ListDriver::scrollBarToEnd(list);
        QTRY_COMPARE(rowCount(), 20);
        QCOMPARE(backend->requestsTo(kList).last().queryValue("page"), QStringLiteral("2"));
    }

    // Replies that arrive after their screen closed touch nothing of it.
    void closedWhileLoading() {
        openWithRows(10);
        backend->failNext(kList, Fault::held());
        backend->failNext(kSearch, Fault::held());
        ListDriver::scrollBarToEnd(list);
        QTRY_COMPARE(backend->requestsTo(kList).size(), 2);
        list->searchField()->setText("Budi");
        ListDriver::wheel(ListDriver::viewport(list), 120, false);
        ListDriver::wheel(ListDriver::viewport(list), 120);  // a refresh waiting
        nav->pushAndRemoveAll(new QWidget);
        page = nullptr;
        list = nullptr;
        QTRY_COMPARE(backend->requestsTo(kSearch).size(), 1);
        backend->releaseHeld();
        // Page 2 and the search's page 1 have both been taken.
        QTRY_VERIFY(repliesTaken());
        QCOMPARE(snackbarTexts(), QStringList());
    }

    // A name of any length takes at most three lines of its row, and the row's
    // texts are laid out from their first few thousand characters only.
    void longNamesAreCut() {
        const auto nameRow = [](int id, const QString& nama, const QString& alamat) {
            return QJsonObject{{"id", id}, {"nama", nama}, {"alamat", alamat}};
        };
        const QString huge = QStringLiteral("Budi Santoso ").repeated(400000);  // 5 MB
        const QString longer = QStringLiteral("Budi Santoso ").repeated(60);
        const QJsonArray rows{
            nameRow(1, huge, "Jl. Merdeka"),     nameRow(2, longer, "Jl. Merdeka"),
            nameRow(3, "Budi", "Jl. Merdeka"),   nameRow(4, "Budi", huge),
            nameRow(5, "Budi", huge.left(5000)), nameRow(6, "Budi", "Jl. Merdeka")};
        const QJsonObject page{{"data", rows}, {"current_page", 1}, {"last_page", 1}};
        backend->failNext(
            kList, Fault::body(200, QJsonDocument(QJsonObject{{"success", true}, {"data", page}})
                                        .toJson(QJsonDocument::Compact)));
        // Ten megabytes to send and read under the sanitizers on a busy machine:
        // the request's deadline is the real minute here, not the tests' tenth.
        Delay::setScale(1.0);
        const auto shortWaits = qScopeGuard([] { Delay::setScale(0.1); });
        open();
        QTRY_COMPARE(rowCount(), 6);
        QListView* view = list->listView();
        const auto height = [&](int row) {
            return view->visualRect(list->model()->index(row, 0)).height();
        };
        QCOMPARE(height(0), height(1));
        QVERIFY(height(1) > height(2));
        QVERIFY(height(1) < height(2) + 4 * view->fontMetrics().height() + 40);
        // A 5 MB address is laid out as its first characters are.
        QCOMPARE(height(3), height(4));
        view->scrollTo(list->model()->index(0, 0));
        screenshot(app.get(), QStringLiteral("paged_list_long_names"));
    }

    // A list's rows are kept a page to a block of its own, and the rows a list
    // lets go (closed, or replaced by a new page 1) are destroyed on the
    // releasing thread, never one by one in the GUI thread's event that let
    // them go, and their blocks go back whole, as many as were made.
    void rowsGoBackInWholeBlocks_data() {
        QTest::addColumn<int>("pages");
        QTest::addColumn<int>("rowsPerPage");
        QTest::addColumn<bool>("closed");  // else replaced by a page 1
        QTest::newRow("one page, closed") << 1 << 20 << true;
        QTest::newRow("100 pages, closed") << 100 << 1000 << true;
        QTest::newRow("100 pages, replaced by page 1") << 100 << 1000 << false;
        QTest::newRow("pages of one row, closed") << 30 << 1 << true;
    }
    void rowsGoBackInWholeBlocks() {
        QFETCH(int, pages);
        QFETCH(int, rowsPerPage);
        QFETCH(bool, closed);
        QVERIFY(PageMemory::waitUntilReleased(kReleaseWaitMs));
        const PageMemory::Counts before = PageMemory::counts();
        auto* model = new PagedRowsModel<CountedRow>([](const CountedRow&) { return RowCard(); });
        for (int p = 0; p < pages; ++p) {
            model->append(QList<CountedRow>(rowsPerPage));
        }
        QCOMPARE(model->rowCount(), pages * rowsPerPage);
        QCOMPARE(PageMemory::counts().blocks - before.blocks, pages);  // one a page
        CountedRow::reset();
        if (closed) {
            delete model;  // as a closed screen's children go
        } else {
            model->replace(QList<CountedRow>(3));
            QCOMPARE(model->rowCount(), 3);
        }
        QCOMPARE(CountedRow::freedHere.load(), 0);
        QVERIFY(PageMemory::waitUntilReleased(kReleaseWaitMs));
        QCOMPARE(CountedRow::freedElsewhere.load(), pages * rowsPerPage);
        QCOMPARE(CountedRow::freedHere.load(), 0);
        const PageMemory::Counts after = PageMemory::counts();
        QCOMPARE(after.blocksGivenBack - before.blocksGivenBack, pages);
        if (!closed) {
            QCOMPARE(model->at(2).text, QStringLiteral("Kasir"));  // the new page stands
            delete model;
        }
    }

    // A list closed as a person closes it: its rows, their texts and the
    // view's measures of them go back whole, every block the list made, and
    // the closing event destroyed none of them.
    void closedListGivesBackEveryBlock_data() {
        QTest::addColumn<int>("rows");
        QTest::newRow("a page of 10") << 10;
        QTest::newRow("five pages of 1,000") << 5000;
        QTest::newRow("a row more than a measures' block") << 4097;
    }
    void closedListGivesBackEveryBlock() {
        QFETCH(int, rows);
        QVERIFY(PageMemory::waitUntilReleased(kReleaseWaitMs));
        const PageMemory::Counts before = PageMemory::counts();
        constexpr int kPage = 1000;
        const int pages = (rows + kPage - 1) / kPage;
        for (int p = 1; p <= pages; ++p) {
            QJsonArray data;
            for (int i = (p - 1) * kPage; i < std::min(rows, p * kPage); ++i) {
                data.append(
                    QJsonObject{{"id", i + 1},
                                {"nama", QStringLiteral("Kasir %1").arg(i + 1)},
                                {"email", QStringLiteral("kasir%1@sorvina.local").arg(i + 1)}});
            }
            backend->failNext(kList, Fault::body(200, reply(QJsonObject{{"data", data},
                                                                        {"current_page", p},
                                                                        {"last_page", pages}})));
        }
        openWithRows(std::min(rows, kPage));
        while (rowCount() < rows) {
            const int shown = rowCount();
            ListDriver::scrollBarToEnd(list);
            QTRY_VERIFY(rowCount() > shown);
        }
        QCOMPARE(rowCount(), rows);
        // A name copied out of a row (a screen opened from it) outlives the list.
        auto* model = dynamic_cast<PagedRowsModel<ResultAkunkasirModel>*>(list->model());
        QVERIFY(model);
        QString kept = model->at(rows - 1).nama.value_or(QString());
        QCOMPARE(kept, QStringLiteral("Kasir %1").arg(rows));
        const PageMemory::Counts open = PageMemory::counts();
        QVERIFY(open.blocks - before.blocks >= pages);
        QVERIFY(open.textBlocks - before.textBlocks >= pages);
        QPointer<PagedListView> closed = list;
        nav->pushAndRemoveAll(new QWidget);
        page = nullptr;
        list = nullptr;
        QTRY_VERIFY(!closed);
        QVERIFY(PageMemory::waitUntilReleased(kReleaseWaitMs));
        // Every block back but the text block the copy refers to, which stays.
        const PageMemory::Counts after = PageMemory::counts();
        QCOMPARE(after.textBlocks - before.textBlocks -
                     (after.textBlocksGivenBack - before.textBlocksGivenBack),
                 1);
        QCOMPARE(after.blocksGivenBack - before.blocksGivenBack, after.blocks - before.blocks - 1);
        QCOMPARE(kept, QStringLiteral("Kasir %1").arg(rows));
        kept = QString();
        QVERIFY(PageMemory::waitUntilReleased(kReleaseWaitMs));
        const PageMemory::Counts gone = PageMemory::counts();
        QCOMPARE(gone.blocksGivenBack - before.blocksGivenBack, gone.blocks - before.blocks);
    }

    // Rows of texts alone let their texts go a block at a time, counted as the
    // rows came; rows whose texts lie under more headers than a page counts
    // (texts of the heap's, one a row) are counted again as they go. Either
    // way every reference goes, once: texts copied out outlive the list, a
    // text of the heap's kept outside is left with its own reference alone, and
    // the text blocks go back once the copies go. A count too high gives a
    // block or a text back under a copy (a use after free under the address
    // sanitizer); too low keeps them.
    void rowTextsGoInOneStep_data() {
        QTest::addColumn<int>("pages");
        QTest::addColumn<int>("rowsPerPage");
        QTest::addColumn<bool>("heapTextEachRow");  // else one heap text all rows share
        QTest::addColumn<bool>("closed");           // else replaced by a page 1
        QTest::newRow("a page of 3, closed") << 1 << 3 << false << true;
        QTest::newRow("20 pages of 1,000, closed") << 20 << 1000 << false << true;
        QTest::newRow("20 pages of 1,000, replaced") << 20 << 1000 << false << false;
        QTest::newRow("a heap text each row, closed") << 3 << 1000 << true << true;
        QTest::newRow("a heap text each row, replaced") << 3 << 1000 << true << false;
    }
    void rowTextsGoInOneStep() {
        QFETCH(int, pages);
        QFETCH(int, rowsPerPage);
        QFETCH(bool, heapTextEachRow);
        QFETCH(bool, closed);
        QVERIFY(PageMemory::waitUntilReleased(kReleaseWaitMs));
        const PageMemory::Counts before = PageMemory::counts();
        const auto blockOf = [](const QString& text) {
            return static_cast<const void*>(const_cast<QString&>(text).data_ptr().d_ptr());
        };
        const auto pageText = [](PageMemory::Texts& texts, const QString& text) {
            return texts.make(text.size(), [&](QChar* out) {
                std::copy(text.cbegin(), text.cend(), out);
                return out + text.size();
            });
        };
        // How many refer to a text of the heap's.
        const auto refs = [](const QString& text) {
            return const_cast<QString&>(text).data_ptr().d_ptr()->ref_.loadRelaxed();
        };
        const QString shared = QStringLiteral("Catatan ") + QString::number(pages);  // the heap's
        auto model =
            std::make_unique<PagedRowsModel<TextsRow>>([](const TextsRow&) { return RowCard(); });
        for (int p = 0; p < pages; ++p) {
            PageMemory::Texts texts;  // as a page's reader makes its texts
            QList<TextsRow> rows;
            for (int i = 0; i < rowsPerPage; ++i) {
                const int n = p * rowsPerPage + i;
                TextsRow row;
                row.id = pageText(texts, QString::number(n));
                if (n % 3 != 0) {
                    row.nama = pageText(texts, QStringLiteral("Kasir %1").arg(n));
                }
                row.note =
                    heapTextEachRow ? QStringLiteral("Catatan ") + QString::number(n) : shared;
                rows.append(std::move(row));
            }
            model->append(std::move(rows));
        }
        const int last = pages * rowsPerPage - 1;
        QCOMPARE(model->rowCount(), last + 1);
        QCOMPARE(refs(shared), heapTextEachRow ? 1 : 1 + last + 1);
        // Copies out of the first row and the last, as a screen opened from them keeps them.
        QString firstId = model->at(0).id;
        QString lastNama = model->at(last).nama.value_or(QStringLiteral("-"));
        QString lastNote = model->at(last).note;
        const QString lastNamaWas =
            last % 3 != 0 ? QStringLiteral("Kasir %1").arg(last) : QStringLiteral("-");
        QSet<const void*> keptBlocks{blockOf(firstId)};
        if (last % 3 != 0) {
            keptBlocks.insert(blockOf(lastNama));
        }
        const PageMemory::Counts open = PageMemory::counts();
        QVERIFY(open.textBlocks - before.textBlocks >= pages);

        if (closed) {
            model.reset();
        } else {
            model->replace(QList<TextsRow>{TextsRow{QStringLiteral("baru"), std::nullopt, shared}});
        }
        QVERIFY(PageMemory::waitUntilReleased(kReleaseWaitMs));
        QCOMPARE(firstId, QStringLiteral("0"));
        QCOMPARE(lastNama, lastNamaWas);
        QCOMPARE(lastNote, heapTextEachRow ? QStringLiteral("Catatan %1").arg(last) : shared);
        // The heap's texts keep what refers to them outside the rows, exactly:
        // here, and the row of a replaced list's new page.
        if (heapTextEachRow) {
            QCOMPARE(refs(lastNote), 1);
            QCOMPARE(refs(shared), closed ? 1 : 2);
        } else {
            QCOMPARE(refs(shared), closed ? 2 : 3);
        }
        // The text blocks the copies refer to stand; every other went back.
        const PageMemory::Counts gone = PageMemory::counts();
        QCOMPARE(gone.textBlocks - gone.textBlocksGivenBack -
                     (before.textBlocks - before.textBlocksGivenBack),
                 keptBlocks.size());
        firstId += QStringLiteral("-0");  // a change copies it out of its block
        QCOMPARE(firstId, QStringLiteral("0-0"));
        firstId = QString();
        lastNama = QString();
        lastNote = QString();
        model.reset();
        QVERIFY(PageMemory::waitUntilReleased(kReleaseWaitMs));
        const PageMemory::Counts after = PageMemory::counts();
        QCOMPARE(after.textBlocksGivenBack - before.textBlocksGivenBack,
                 after.textBlocks - before.textBlocks);
        QCOMPARE(after.blocksGivenBack - before.blocksGivenBack, after.blocks - before.blocks);
        QCOMPARE(refs(shared), 1);
    }

    // Texts that left the list while it was open (the id the edit pencil hands
    // its form, copies held on another thread) stay whole after the list went
    // from under them: their block stays until the last of them goes, a change
    // to one is made in a copy of its own and leaves its neighbours in the
    // block as they were, and one let go on another thread while the list's
    // rows are destroyed is counted once. Under the address sanitizer a block
    // given back too soon is a use after free.
    void textsThatLeftTheListOutliveIt() {
        QVERIFY(PageMemory::waitUntilReleased(kReleaseWaitMs));
        const PageMemory::Counts before = PageMemory::counts();
        openWithRows(10);
        auto* model = dynamic_cast<PagedRowsModel<ResultAkunkasirModel>*>(list->model());
        QVERIFY(model);
        const auto blockOf = [](const QString& text) {
            return static_cast<const void*>(const_cast<QString&>(text).data_ptr().d_ptr());
        };
        const auto own = [](const QString& text) { return QString(text.constData(), text.size()); };
        const void* block = blockOf(model->at(1).id);
        QVERIFY(block);

        // As a person opens a row's form.
        QVERIFY(ListDriver::clickAction(list, 1, RowAction::kEdit));
        QPointer<AkunkasireditPage> form = qobject_cast<AkunkasireditPage*>(nav->topScreen());
        QVERIFY(form);
        const QString id = own(model->at(1).id);
        QCOMPARE(form->idKasir(), id);
        QCOMPARE(blockOf(form->idKasir()), block);  // shared, not copied
        QTRY_VERIFY(!form->nama()->text().isEmpty());

        // Neighbours in one block: a row's name and the texts after it.
        QString name = *model->at(3).nama;
        QString email = *model->at(3).email;
        QCOMPARE(blockOf(name), block);
        QCOMPARE(blockOf(email), block);
        const QString nameWas = own(name);
        const QString emailWas = own(email);

        // Held on another thread, changed and let go there as the list goes.
        QSemaphore go;
        QSemaphore done;
        QString farResult;
        std::thread far([&go, &done, &farResult, copy = QString(*model->at(2).nama),
                         copies = QStringList{model->at(4).id, *model->at(5).nama}]() mutable {
            go.acquire();
            copy += QStringLiteral(" (cabang)");
            farResult = copy + copies.join(QLatin1Char('|'));
            copy = QString();
            copies.clear();
            done.release();
        });
        // A check that fails on the way still lets the thread end.
        const auto endFar = qScopeGuard([&] {
            if (far.joinable()) {
                go.release();
                far.join();
            }
        });
        const QString farExpected = own(*model->at(2).nama) + QStringLiteral(" (cabang)") +
                                    model->at(4).id + QLatin1Char('|') + *model->at(5).nama;

        QPointer<PagedListView> closed = list;
        nav->remove(page);
        page = nullptr;
        list = nullptr;
        go.release();
        QTRY_VERIFY(!closed);
        QVERIFY(done.tryAcquire(1, kReleaseWaitMs));
        far.join();
        QCOMPARE(farResult, farExpected);
        QVERIFY(PageMemory::waitUntilReleased(kReleaseWaitMs));
        QCOMPARE(nav->topScreen(), form.data());

        // The block stands while texts refer to it.
        const PageMemory::Counts closedCounts = PageMemory::counts();
        QCOMPARE(closedCounts.textBlocks - closedCounts.textBlocksGivenBack,
                 before.textBlocks - before.textBlocksGivenBack + 1);
        QCOMPARE(form->idKasir(), id);
        QCOMPARE(name, nameWas);
        name += QStringLiteral(" Baru");
        QVERIFY(blockOf(name) != block);
        QCOMPARE(name, nameWas + QStringLiteral(" Baru"));
        QCOMPARE(email, emailWas);
        QCOMPARE(blockOf(email), block);

        // The form saves the row it was opened from, the list long gone.
        const QString kUpdate = QStringLiteral("app/v1/akunkasir/update");
        form->nama()->edit()->setText(QStringLiteral("Nama Baru"));
        QTest::mouseClick(form->simpan(), Qt::LeftButton);
        QTRY_COMPARE(backend->requestsTo(kUpdate).size(), 1);
        QCOMPARE(backend->requestsTo(kUpdate).first().fieldValue("id_kasir"), id);
        QTRY_VERIFY(qobject_cast<AkunkasirPage*>(nav->topScreen()));
        auto* freshList = qobject_cast<AkunkasirPage*>(nav->topScreen())->list();
        QTRY_COMPARE(freshList->model()->rowCount(), 10);

        // The last text gone (the form's, and the fresh list's that the save
        // opened), its block goes too.
        QPointer<QWidget> fresh = freshList;
        nav->pushAndRemoveAll(new QWidget);
        QTRY_VERIFY(!form && !fresh);
        name = QString();
        email = QString();
        QVERIFY(PageMemory::waitUntilReleased(kReleaseWaitMs));
        const PageMemory::Counts gone = PageMemory::counts();
        QCOMPARE(gone.textBlocksGivenBack - before.textBlocksGivenBack,
                 gone.textBlocks - before.textBlocks);
    }

    // A failed next page ends the loading and says so, appends nothing; the list
    // pages again.
    void failedNextPage_data() {
        QTest::addColumn<Fault>("fault");
        QTest::newRow("success false") << Fault::successFalse();
        QTest::newRow("status 500") << Fault::status(500);
        QTest::newRow("not json") << Fault::malformed();
        QTest::newRow("connection dropped") << Fault::drop();
        QTest::newRow("rows that are no rows")
            << Fault::body(200, R"({"success":true,"data":{"data":[1,2],"current_page":2,
                                   "last_page":4}})");
        // A backend that answers every page with page 1 would repeat rows.
        QTest::newRow("page 1 again")
            << Fault::body(200, R"({"success":true,"data":{"data":[{"id":91,"nama":"Ulang"}],
                                   "current_page":1,"last_page":4}})");
        QTest::newRow("a page further on")
            << Fault::body(200, R"({"success":true,"data":{"data":[{"id":93,"nama":"Lompat"}],
                                   "current_page":3,"last_page":4}})");
    }
    void failedNextPage() {
        QFETCH(Fault, fault);
        openWithRows(10);
        backend->failNext(kList, fault);
        ListDriver::scrollBarToEnd(list);
        QTRY_COMPARE(lastSnackbarText(), QStringLiteral("Gagal Menampilkan Data"));
        QCOMPARE(lastSnackbarColor(), Theme::failure());
        QVERIFY(!list->controller()->isLoading());
        QVERIFY(!stripShows());
        QCOMPARE(rowCount(), 10);
        QCOMPARE(list->controller()->page(), 1);
        ListDriver::scrollBarToEnd(list);
        QTRY_COMPARE(rowCount(), 20);
    }

    // A failed page 1 (opening or search) keeps the rows shown.
    void failedFirstPage_data() {
        QTest::addColumn<Fault>("fault");
        QTest::newRow("success false") << Fault::successFalse();
        QTest::newRow("status 500") << Fault::status(500);
        QTest::newRow("not json") << Fault::malformed();
        QTest::newRow("no page numbers")
            << Fault::body(200, R"({"success":true,"data":{"data":[]}})");
    }
    void failedFirstPage() {
        QFETCH(Fault, fault);
        backend->failNext(kList, fault);
        open();
        QTRY_COMPARE(lastSnackbarText(), QStringLiteral("Gagal Menampilkan Data"));
        // The failure stands where the rows would, not "Akun Kasir Kosong".
        QVERIFY(emptyShows());
        QVERIFY(!spinnerShows());
        QCOMPARE(list->emptyLabel()->text(), QStringLiteral("Gagal Menampilkan Data"));
        QCOMPARE(list->controller()->maxpage(), 0);
        if (QByteArray(QTest::currentDataTag()) == "status 500") {
            screenshot(app.get(), QStringLiteral("paged_list_failed"));
        }

        list->searchField()->setText("x");  // any text: the search
        list->searchField()->setText("");   // back: page 1 of the plain list
        QTRY_COMPARE(rowCount(), 10);
        const QStringList before = ListDriver::rowTexts(list);
        backend->failNext(kSearch, fault);
        list->searchField()->setText("Budi");
        QTRY_COMPARE(backend->requestsTo(kSearch).size(), 2);
        // The failure shows once the reply has been taken.
        QTRY_COMPARE(lastSnackbarText(), QStringLiteral("Gagal Menampilkan Data"));
        QCOMPARE(ListDriver::rowTexts(list), before);
        QCOMPARE(list->controller()->maxpage(), 4);
    }
};

QTEST_MAIN(TestPagedList)
#include "tst_paged_list.moc"
