// Topping up the PPOB balance on the real screens against the local backend:
// the history's two tabs, the amounts, the gateway's channels with their fees
// and its bills, and the road of a bank transfer with its proof picture. The
// shop of these tests stands at UTC+7.

#include <QAbstractItemModelTester>
#include <QAccessible>
#include <QClipboard>
#include <QGuiApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QScopeGuard>
#include <QScrollBar>
#include <QTabBar>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include "apiservice/api.h"
#include "apiservice/repository.h"
#include "apiservice/session_store.h"
#include "app/my_app.h"
#include "app_test.h"
#include "list_driver.h"
#include "models/pembayaranlanggananmanual_model.h"
#include "pages/isisaldoppob/berita_transfer.h"
#include "pages/isisaldoppob/isisaldoppobtransaksi_page.h"
#include "pages/isisaldoppob/pembayaranppob_page.h"
#include "pages/isisaldoppob/produklanggananisisaldopembayaran_page.h"
#include "pages/isisaldoppob/produklanggananisisaldopembayarandetail_page.h"
#include "pages/isisaldoppob/produklanggananisisaldopembayaranmanual_page.h"
#include "pages/isisaldoppob/produklanggananisisaldopembayaranmanualdetail_page.h"
#include "pages/isisaldoppob/produklanggananisisaldopembayaranmanualverifikasi_page.h"
#include "pages/isisaldoppob/topup_badges.h"
#include "widgets/page_registry.h"
#include "test_support.h"
#include "widgets/alert_dialog.h"
#include "widgets/bottom_sheet.h"
#include "widgets/image_loader.h"
#include "widgets/navigator.h"
#include "widgets/painted_look.h"
#include "widgets/paged_list.h"
#include "platform/platform_detail.h"
#include "widgets/row_card.h"
#include "widgets/row_card_list.h"
#include "widgets/row_card_view.h"
#include "widgets/snackbar.h"
#include "widgets/theme.h"

using namespace TestSupport;
using localbackend::Fault;
using localbackend::LocalBackend;

namespace {

// The backend paths these tests count and read requests from, and whose next answer failNext
// replaces. The manual and gateway histories each have a list path and a search path.
const QString kManualList = QStringLiteral("app/v1/transaksiisisaldoppobmanual/list");
const QString kManualSearch = QStringLiteral("app/v1/transaksiisisaldoppobmanual/listsearch");
const QString kGatewayList = QStringLiteral("app/v1/transaksiisisaldoppob/list");
const QString kGatewaySearch = QStringLiteral("app/v1/transaksiisisaldoppob/listsearch");
// The path the gateway tab's add button asks before opening the amounts; setGatewayStatus sets
// what it answers.
const QString kSwitch = QStringLiteral("app/v1/pembayaranotomatis");
const QString kAmounts = QStringLiteral("app/v1/pembayaranppob/list");
const QString kChannels = QStringLiteral("app/v1/transaksimidtrans/pembayaran");
const QString kCreate = QStringLiteral("app/v1/transaksimidtrans/pembayaranisisaldo");
const QString kBill = QStringLiteral("app/v1/transaksimidtrans/pembayaranlangganandetail");
const QString kCompany = QStringLiteral("app/v1/company");
const QString kBanks = QStringLiteral("app/v1/akunbank/list");
// Asked when a bank account row is tapped; only a refusal keeps the accounts screen, as gate_data
// shows.
const QString kGate = QStringLiteral("app/v1/transaksimanual/cekpembayaranisisaldo");
const QString kUpload = QStringLiteral("app/v1/transaksimanual/pembayaranisisaldo");
const QString kManualDetail = QStringLiteral("app/v1/transaksimanual/pembayaranlangganandetail");

// Wraps data in the success envelope as compact JSON, the shape of every canned answer in this
// file.
QByteArray envelope(const QJsonValue& data) {
    return QJsonDocument(QJsonObject{{"success", true}, {"data", data}})
        .toJson(QJsonDocument::Compact);
}

// A page of one top-up with these keys changed.
QByteArray pageWith(const QJsonObject& fields) {
    // A settled top-up row as both history lists return it. fields replaces or adds keys, so each
    // case states only what differs. The default amount "54000.00" and the 02:00 UTC payment time
    // give the default expected lines in historyRows_data.
    QJsonObject row{{"id", 31},
                    {"id_toko", 7},
                    {"order_id", "ORD-20240510-0031"},
                    {"transaksi_id", "a3f1-31"},
                    {"nama_pembayaran", "BCA VA"},
                    {"nama_produk", "Isi Saldo PPOB"},
                    {"tagihan", "54000.00"},
                    {"status_transaksi", "settlement"},
                    {"tanggal_pembayaran", "2024-05-10T02:00:00.000000Z"},
                    {"tipe_pembayaran", "bank_transfer"}};
    // QJsonObject::insert replaces an existing key, so a field given as null or as a number takes
    // the place of the default string.
    for (auto it = fields.begin(); it != fields.end(); ++it) {
        row.insert(it.key(), it.value());
    }
    // One row on page 1 of 1, so the list asks for no next page.
    return envelope(QJsonObject{{"data", QJsonArray{row}}, {"current_page", 1}, {"last_page", 1}});
}

// A pending gateway bill for the detail screen. kunci_pembayaran starts as null, so the key badge
// stays hidden unless a case sets a key.
QByteArray billWith(const QJsonObject& fields) {
    QJsonObject bill{{"id", 5},
                     {"kunci_pembayaran", QJsonValue::Null},
                     {"kode_pembayaran", "8808000123"},
                     {"nama_pembayaran", "BCA VA"},
                     {"tagihan", "10700.0"},
                     {"status_transaksi", "pending"},
                     {"created_at", "2024-05-10T02:00:00.000000Z"},
                     {"nama_produk", "Isi Saldo PPOB"},
                     {"nama", "Toko Maju"},
                     {"alamat", "Jl. Kaliurang 5"},
                     {"phone", "0274123"},
                     {"email", "maju@toko.local"}};
    // Same override rule as pageWith: a given key replaces the default one.
    for (auto it = fields.begin(); it != fields.end(); ++it) {
        bill.insert(it.key(), it.value());
    }
    return envelope(bill);
}

// The query parameter names in the order the recorded request holds them, so a comparison checks
// both the names and their order.
QStringList queryKeys(const localbackend::RecordedRequest& request) {
    QStringList keys;
    for (const auto& [key, value] : request.query) {
        keys << key;
    }
    return keys;
}

// A card's display text split at newlines, one entry per line on the card, so rows are compared
// line by line.
QStringList cardLines(const QAbstractItemModel* model, int row) {
    return model->index(row, 0).data().toString().split(QLatin1Char('\n'));
}

}  // namespace

// The app is opened once in initTestCase and shared by every test. init resets the backend before
// each test and cleanup closes its screens after it, so each test starts from the signed-in owner
// unless it changes the session itself.
class TestIsisaldoppob : public AppTest {
    Q_OBJECT
    FakeOpener opener;
    // Returns next as the chosen file and counts picks; init clears next and the count, so a pick
    // the test did not set up gets no file.
    FakePicker picker;
    // Holds the PNG files pngFile writes; removed with the test object.
    QTemporaryDir files;

    // Writes a 120×80 image filled with one colour as PNG and returns its path. Tests later read
    // the first pixel of the picture shown or served and compare it with this colour to tell which
    // file came back.
    QString pngFile(const QString& name, const QColor& color = QColor(0x26, 0x8b, 0xd2)) {
        QImage image(120, 80, QImage::Format_RGB32);
        image.fill(color);
        const QString path = files.filePath(name);
        image.save(path, "PNG");
        return path;
    }

    // The navigator's top screen as Page, or null when a screen of another kind is on top.
    template <typename Page>
    Page* top() {
        return qobject_cast<Page*>(nav->top());
    }
    // The history with both first pages answered and taken.
    IsisaldoppobtransaksiPage* openHistory() {
        // Each paged list gets a QAbstractItemModelTester parented to its model, so any
        // inconsistent model signal during the test fails it at once.
        auto* page = new IsisaldoppobtransaksiPage;
        for (PagedListView* list : page->findChildren<PagedListView*>()) {
            new QAbstractItemModelTester(list->model(),
                                         QAbstractItemModelTester::FailureReportingMode::QtTest,
                                         list->model());
        }
        // pushAndRemoveAll drops earlier screens, so the history is the only entry.
        nav->pushAndRemoveAll(page);
        // The QTRY macros return from the function they are in when they fail; inside the lambda
        // they can, while this helper returns a pointer.
        [&] {
            QTRY_COMPARE(backend->requestsTo(kGatewayList).size(), 1);
            QTRY_COMPARE(backend->requestsTo(kManualList).size(), 1);
            // After both first pages are requested, waits for repliesTaken, so later request
            // counts do not change under the test.
            QTRY_VERIFY(repliesTaken());
        }();
        return page;
    }
    PagedListView* tab(IsisaldoppobtransaksiPage* page, int index) {
        // Index 0 is the manual tab and 1 the gateway tab. The tab bar is switched before the list
        // is returned, as a person would reach it.
        page->tabBar()->setCurrentIndex(index);
        return index == 0 ? page->manualList() : page->otomatisList();
    }
    // The channel screen for an amount, its list answered.
    ProduklanggananisisaldopembayaranPage* openChannels(const QString& tagihan) {
        auto* page = new ProduklanggananisisaldopembayaranPage(tagihan);
        // A blank widget goes below the page, so the page is not the navigator's only entry and
        // going back from it has somewhere to go.
        nav->pushAndRemoveAll(new QWidget);
        nav->push(page);
        // answered is polled until the channel list's reply has been handled.
        [&] { QTRY_VERIFY(page->answered()); }();
        return page;
    }
    void tapRow(RowCardList* list, int row) {
        QListView* view = list->view();
        // The row is scrolled into view and events processed before the click; otherwise
        // visualRect of an off-screen row would not lie inside the viewport.
        view->scrollTo(view->model()->index(row, 0));
        QCoreApplication::processEvents();
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {},
                          view->visualRect(view->model()->index(row, 0)).center());
    }
    ProduklanggananisisaldopembayaranmanualverifikasiPage* openConfirmation() {
        // Fixed amount and account number; the confirmation and upload tests expect exactly these
        // values to be copied and sent.
        auto* page = new ProduklanggananisisaldopembayaranmanualverifikasiPage(
            "50000", "BCA", "1234567890", "PT Sorvina Digital Indonesia");
        nav->pushAndRemoveAll(new QWidget);
        nav->push(page);
        return page;
    }
    // Chooses a picture through the sheet's only desktop entry.
    void chooseProof(ProduklanggananisisaldopembayaranmanualverifikasiPage* page,
                     const QString& path) {
        // Clicking the proof picture opens the sheet of picture sources, which must then be on
        // top.
        QTest::mouseClick(page->proof(), Qt::LeftButton);
        auto* sheet = qobject_cast<BottomSheet*>(nav->top());
        QVERIFY(sheet);
        // picker.next is set before the entry is clicked, so the picker returns this path.
        picker.next = path;
        QVERIFY(click(sheet, "Gallery"));
        // Waits for the photo and for the page to be back on top, so the sheet is closed before
        // the caller goes on.
        QTRY_COMPARE(page->photo(), path);
        QTRY_COMPARE(nav->top(), page);
    }

private slots:
    void initTestCase() {
        // TZ is set before the backend and the app start, so local times are at UTC+7 as the
        // expected date and time strings assume.
        qputenv("TZ", "Asia/Jakarta");
        setUpBackend();
        QVERIFY(files.isValid());
        clearSession();
        // The owner's session, which cleanup restores whenever a test has left a cashier signed
        // in.
        signIn(Role::Owner);
        openApp();
        // Opener and FilePicker use process-wide instances; cleanupTestCase sets them back to null
        // before these members go away.
        Opener::setInstance(&opener);
        FilePicker::setInstance(&picker);
    }
    void init() {
        resetBackend();
        // Gateway status "1" is the default for every test, so the gateway tab's button opens the
        // amounts unless a test sets another status.
        backend->setGatewayStatus("1");
        opener = FakeOpener();
        picker.next.reset();
        picker.picks = 0;
        // Each test starts as a desktop; paymentElement overrides the same two flags as (!phone,
        // phone).
        PlatformDetails::instance().overrideForTests(true, false);
    }
    void cleanup() {
        // An empty clock hands BeritaTransfer back its default time source, so a fixed time set by
        // one test does not reach the next.
        BeritaTransfer::setClock({});
        closeScreens();
        // A cashier session leaves an id_kasir other than "0"; the owner session is then restored
        // for the next test.
        if (stored("id_kasir") != "0") {
            clearSession();
            signIn(Role::Owner);
        }
    }
    void cleanupTestCase() {
        Opener::setInstance(nullptr);
        FilePicker::setInstance(nullptr);
        // nav is cleared before the app is destroyed, and the app before the backend.
        nav = nullptr;
        app.reset();
        backend.reset();
    }

    // ---- History ----

    // Both tabs show the one row: the date in the shop's time, the status (a paid
    // bill as "sukses/settlement"), the order id, the amount cut to whole Rupiah,
    // the channel or bank and the product.
    void historyRows_data() {
        QTest::addColumn<int>("tabIndex");
        QTest::addColumn<QJsonObject>("fields");
        QTest::addColumn<QStringList>("lines");
        // The expected card lines: 02:00 UTC shows as 09:00 at UTC+7, and "54000.00" as Rp
        // 54.000,00, with dots grouping thousands and a comma before the cents.
        const QStringList settled{"10/05/2024 - 09:00:00",
                                  "sukses/settlement",
                                  "Order ID: ORD-20240510-0031",
                                  "Tagihan: Rp 54.000,00",
                                  "BCA VA",
                                  "Nama Produk: Isi Saldo PPOB"};
        // Every case is added once for each tab, since both lists must render a row the same way.
        for (int t = 0; t < 2; ++t) {
            const char* tabName = t == 0 ? "manual" : "otomatis";
            QTest::addRow("%s settled", tabName) << t << QJsonObject() << settled;
            QStringList pending = settled;
            // Only a settled status gets the "sukses/" prefix; a pending one shows as sent.
            pending[1] = "pending";
            QTest::addRow("%s pending", tabName)
                << t << QJsonObject{{"status_transaksi", "pending"}} << pending;
            QStringList fraction = settled;
            // "10700.9" is cut, not rounded: it shows as 10.700,00 rather than 10.701,00.
            fraction[3] = "Tagihan: Rp 10.700,00";
            QTest::addRow("%s fraction cut", tabName)
                << t << QJsonObject{{"tagihan", "10700.9"}} << fraction;
            QStringList number = settled;
            number[3] = "Tagihan: Rp 100.000,00";
            // The amount comes as a JSON number instead of a string and must show the same way.
            QTest::addRow("%s amount as a number", tabName)
                << t << QJsonObject{{"tagihan", 100000}} << number;
            QStringList wall = settled;
            // A time with no zone is taken as the shop's own wall time and shown unchanged, so
            // 23:59:58 is not moved to the next day.
            wall[0] = "10/05/2024 - 23:59:58";
            QTest::addRow("%s date without zone", tabName)
                << t << QJsonObject{{"tanggal_pembayaran", "2024-05-10 23:59:58"}} << wall;
        }
    }
    void historyRows() {
        QFETCH(int, tabIndex);
        QFETCH(QJsonObject, fields);
        QFETCH(QStringList, lines);
        // failNext replaces only the next answer from that one path; the other tab gets the
        // backend's own rows.
        backend->failNext(tabIndex == 0 ? kManualList : kGatewayList,
                          Fault::body(200, pageWith(fields)));
        IsisaldoppobtransaksiPage* page = openHistory();
        PagedListView* list = tab(page, tabIndex);
        QTRY_COMPARE(list->model()->rowCount(), 1);
        QCOMPARE(cardLines(list->model(), 0), lines);
    }

    // Lists carry the store id and the page; a search the text as typed. A page
    // whose date is no date is no page: the tab keeps its empty text.
    void historyRequests() {
        // A payment date of "kemarin" makes the gateway page unusable: its tab shows no rows,
        // while the manual tab still fills.
        backend->failNext(kGatewayList,
                          Fault::body(200, pageWith({{"tanggal_pembayaran", "kemarin"}})));
        IsisaldoppobtransaksiPage* page = openHistory();
        // The first manual list request carries exactly id_toko and page, in that order.
        QCOMPARE(queryKeys(backend->requestsTo(kManualList).first()),
                 QStringList({"id_toko", "page"}));
        // 7 is the store of the signed-in owner.
        QCOMPARE(backend->requestsTo(kGatewayList).first().queryValue("id_toko"), "7");
        QCOMPARE(page->otomatisList()->model()->rowCount(), 0);
        QTRY_VERIFY(page->manualList()->model()->rowCount() > 0);
        QCOMPARE(page->manualList()->searchField()->placeholderText(),
                 "tgl/bln/tahun:10/05/2022/(ORDER ID)");

        PagedListView* manual = tab(page, 0);
        // The leading space is kept: the keyword below must be sent exactly as typed.
        manual->searchField()->setText(" 10/05/2022");
        // Only the manual tab's search field changed, so only the manual search path is asked and
        // the gateway search path stays unused.
        QTRY_COMPARE(backend->requestsTo(kManualSearch).size(), 1);
        const auto search = backend->requestsTo(kManualSearch).first();
        QCOMPARE(queryKeys(search), QStringList({"id_toko", "page", "keyword"}));
        QCOMPARE(search.queryValue("keyword"), " 10/05/2022");
        QCOMPARE(backend->requestsTo(kGatewaySearch).size(), 0);
        screenshot(app.get(), "isisaldoppob_search");
    }

    // The copy button puts the row's order id on the clipboard and says so plainly;
    // a row tap opens the detail of its kind with the order id.
    void rowActions_data() {
        QTest::addColumn<int>("tabIndex");
        QTest::addColumn<QString>("detail");
        QTest::addColumn<QString>("detailPath");
        // For each tab, the class name of the detail screen a row tap opens and the path that
        // detail asks first.
        QTest::newRow("manual") << 0 << "ProduklanggananisisaldopembayaranmanualdetailPage"
                                << kManualDetail;
        QTest::newRow("otomatis") << 1 << "ProduklanggananisisaldopembayarandetaiPage" << kBill;
    }
    void rowActions() {
        QFETCH(int, tabIndex);
        QFETCH(QString, detail);
        QFETCH(QString, detailPath);
        backend->failNext(tabIndex == 0 ? kManualList : kGatewayList,
                          Fault::body(200, pageWith({{"order_id", "ORD-77 / x"}})));
        IsisaldoppobtransaksiPage* page = openHistory();
        PagedListView* list = tab(page, tabIndex);
        QTRY_COMPARE(list->model()->rowCount(), 1);
        // Cleared first, so the comparison below can only pass because of the copy action.
        QGuiApplication::clipboard()->clear();
        QVERIFY(ListDriver::clickAction(list, 0, "Copy Order ID"));
        QTRY_COMPARE(QGuiApplication::clipboard()->text(), "ORD-77 / x");
        QCOMPARE(lastSnackbarText(), "Order ID Dicopy !");
        QCOMPARE(lastSnackbarColor(), Theme::plainSnackbar());

        const QRect row = list->listView()->visualRect(list->model()->index(0, 0));
        // The click lands inside the row, at a point offset from its top-left corner, and must
        // open the detail.
        ListDriver::click(list->listView()->viewport(), row.topLeft() + QPoint(60, 20));
        QTRY_COMPARE(topName(nav), detail);
        QTRY_COMPARE(backend->requestsTo(detailPath).size(), 1);
        // The detail request carries the order id as a form field.
        QCOMPARE(backend->requestsTo(detailPath).first().fieldValue("order_id"), "ORD-77 / x");
    }

    // The floating button: blue with "manual" on "Manual", pink on "Otomatis",
    // where it opens the amounts only while the gateway is switched on.
    void floatingButton_data() {
        QTest::addColumn<int>("tabIndex");
        QTest::addColumn<QString>("status");  // "" with a failing switch
        QTest::addColumn<QString>("mode");    // of the amounts opened; "" none
        QTest::addColumn<QString>("snackbar");
        QTest::addColumn<int>("switchRequests");
        // The manual tab opens the amounts without asking the switch at all, hence 0 switch
        // requests.
        QTest::newRow("manual") << 0 << "0"
                                << "manual"
                                << "" << 0;
        QTest::newRow("otomatis on") << 1 << "1"
                                     << "otomatis"
                                     << "" << 1;
        QTest::newRow("otomatis off")
            << 1 << "0"
            << ""
            << "Pembayaran Otomatis Nonaktif, Gunakan Pembayaran Manual" << 1;
        // "1.0" does not count as on: only the exact text "1" opens the amounts.
        QTest::newRow("otomatis 1.0")
            << 1 << "1.0"
            << ""
            << "Pembayaran Otomatis Nonaktif, Gunakan Pembayaran Manual" << 1;
        // An empty status stands for a refused switch: nothing opens and the snackbar text stays
        // empty.
        QTest::newRow("switch refused") << 1 << ""
                                        << ""
                                        << "" << 1;
    }
    void floatingButton() {
        QFETCH(int, tabIndex);
        QFETCH(QString, status);
        QFETCH(QString, mode);
        QFETCH(QString, snackbar);
        QFETCH(int, switchRequests);
        if (status.isEmpty()) {
            backend->failNext(kSwitch, Fault::successFalse());
        } else {
            backend->setGatewayStatus(status);
        }
        IsisaldoppobtransaksiPage* page = openHistory();
        PagedListView* list = tab(page, tabIndex);
        QToolButton* button = list->addButton();
        QVERIFY(button);
        // The button's fill differs by tab: Theme::blue on the manual tab, Theme::primary on the
        // gateway tab.
        QCOMPARE(PaintedLook::fillOf(button), tabIndex == 0 ? Theme::blue() : Theme::primary());
        QTest::mouseClick(button, Qt::LeftButton);
        QTRY_COMPARE(backend->requestsTo(kSwitch).size(), switchRequests);
        if (!mode.isEmpty()) {
            QTRY_COMPARE(topName(nav), "PembayaranppobPage");
            QTRY_COMPARE(backend->requestsTo(kAmounts).size(), 1);
            QCOMPARE(top<PembayaranppobPage>()->mode(), mode);
        } else {
            // When nothing opens, the test waits for the switch's reply to be handled before it
            // reads the snackbar.
            QTRY_VERIFY(repliesTaken());
            QTRY_COMPARE(lastSnackbarText(), snackbar);
            QCOMPARE(nav->top(), page);
        }
    }

    // Presses while the gateway check runs are ignored: one check, one screen.
    void floatingButtonWhileChecking() {
        IsisaldoppobtransaksiPage* page = openHistory();
        // held keeps the switch's reply back until releaseHeld, so the check is still running when
        // the button is pressed again.
        backend->failNext(kSwitch, Fault::held());
        PagedListView* list = tab(page, 1);
        QTest::mouseClick(list->addButton(), Qt::LeftButton);
        QTRY_COMPARE(backend->requestsTo(kSwitch).size(), 1);
        // Two more presses while the reply is held must not send another check or open another
        // screen.
        QTest::mouseClick(list->addButton(), Qt::LeftButton);
        QTest::mouseClick(list->addButton(), Qt::LeftButton);
        backend->releaseHeld();
        QTRY_COMPARE(topName(nav), "PembayaranppobPage");
        QTRY_VERIFY(repliesTaken());
        QCOMPARE(backend->requestsTo(kSwitch).size(), 1);
        // Two entries: the history and the one amounts screen.
        QCOMPARE(nav->entries().size(), 2);
    }

    // A cashier reaches the history through the route, but a top-up is the
    // owner's: the button asks nothing and opens nothing.
    void floatingButtonCashier() {
        clearSession();
        signIn(Role::Cashier);
        IsisaldoppobtransaksiPage* page = openHistory();
        for (int t = 0; t < 2; ++t) {
            // Each tab's button shows the same alert, and the history is pushed afresh after each
            // tab so the alert is gone before the next press; page is reassigned to the new
            // screen.
            QTest::mouseClick(tab(page, t)->addButton(), Qt::LeftButton);
            QTRY_COMPARE(openAlerts(nav).size(), 1);
            QCOMPARE(openAlerts(nav).first()->title(), "Anda Login Bukan Sebagai Toko");
            nav->pushAndRemoveAll(page = new IsisaldoppobtransaksiPage);
        }
        // Neither the switch nor the amounts were asked for on either tab.
        QTRY_VERIFY(repliesTaken());
        QCOMPARE(backend->requestsTo(kSwitch).size(), 0);
        QCOMPARE(backend->requestsTo(kAmounts).size(), 0);
    }

    // ---- Amounts ----

    // Only exactly "manual" leads to the banks; the amount goes on as received.
    void amounts_data() {
        QTest::addColumn<QString>("mode");
        QTest::addColumn<QString>("next");
        // The mode is compared case-sensitively: "Manual", an empty mode and "otomatis" all lead
        // to the channels.
        QTest::newRow("manual") << "manual"
                                << "ProduklanggananisisaldopembayaranmanualPage";
        QTest::newRow("Manual") << "Manual"
                                << "ProduklanggananisisaldopembayaranPage";
        QTest::newRow("empty") << ""
                               << "ProduklanggananisisaldopembayaranPage";
        QTest::newRow("otomatis") << "otomatis"
                                  << "ProduklanggananisisaldopembayaranPage";
    }
    void amounts() {
        QFETCH(QString, mode);
        QFETCH(QString, next);
        // Three amounts, the second a JSON number, so a numeric harga must show as Rp 100.000,00
        // like a string would.
        backend->failNext(
            kAmounts,
            Fault::body(200, envelope(QJsonArray{QJsonObject{{"id", 1}, {"harga", "50000"}},
                                                 QJsonObject{{"id", 2}, {"harga", 100000}},
                                                 QJsonObject{{"id", 3}, {"harga", "250000"}}})));
        auto* page = new PembayaranppobPage(mode);
        nav->pushAndRemoveAll(new QWidget);
        nav->push(page);
        QTRY_COMPARE(page->amounts().size(), 3);
        // The amounts request carries no query at all.
        QVERIFY(queryKeys(backend->requestsTo(kAmounts).first()).isEmpty());
        QCOMPARE(cardLines(page->list()->view()->model(), 1), QStringList{"Rp 100.000,00"});
        if (mode == "manual") {
            screenshot(app.get(), "isisaldoppob_amounts");
        }
        tapRow(page->list(), 1);
        QTRY_COMPARE(topName(nav), next);
        // The bank list is asked for a manual mode and the channel list for any other.
        const QString path = next.contains("manual") ? kBanks : kChannels;
        QTRY_COMPARE(backend->requestsTo(path).size(), 1);
        if (next.contains("manual")) {
            auto* banks = top<ProduklanggananisisaldopembayaranmanualPage>();
            QTRY_VERIFY(banks->accountCount() > 0);
            // Requests are cleared so that only what follows the account tap is recorded.
            backend->clearRequests();
            tapRow(banks->list(), 0);
            QTRY_COMPARE(topName(nav), "ProduklanggananisisaldopembayaranmanualverifikasiPage");
            // The amount reaches the confirmation as the raw text 100000, without currency
            // formatting.
            QCOMPARE(top<ProduklanggananisisaldopembayaranmanualverifikasiPage>()
                         ->badge("tagihan")
                         ->text(),
                     "Tagihan: 100000");
        } else {
            auto* channels = top<ProduklanggananisisaldopembayaranPage>();
            QTRY_VERIFY(channels->channelCount() > 0);
            // BCA VA's fixed 4000 on the amount handed over.
            const QStringList lines = cardLines(channels->list()->view()->model(), 3);
            QCOMPARE(lines.value(2), "Total: Rp 104.000,00");
        }
    }

    // ---- Channels and bills ----

    // Fee and total as each card shows them and as the bill is created with;
    // a percentage is taken exactly and cut toward zero.
    void fees_data() {
        QTest::addColumn<QString>("tagihan");
        QTest::addColumn<QString>("jenis");
        QTest::addColumn<QJsonValue>("biaya");
        QTest::addColumn<QString>("admin");
        QTest::addColumn<QString>("total");
        QTest::addColumn<QString>("biayaSent");
        QTest::addColumn<QString>("totalSent");
        // A flat fee is added as given; the card shows formatted values, and the bill is created
        // with whole numbers, 4000 and 54000.
        QTest::newRow("nominal") << "50000"
                                 << "nominal" << QJsonValue("4000") << "Admin: Rp 4.000,00"
                                 << "Total: Rp 54.000,00"
                                 << "4000"
                                 << "54000";
        // A leading zero still reads as 4000.
        QTest::newRow("nominal 04000") << "50000"
                                       << "nominal" << QJsonValue("04000") << "Admin: Rp 4.000,00"
                                       << "Total: Rp 54.000,00"
                                       << "4000"
                                       << "54000";
        // A percentage is taken of the amount and both values are sent with ".0": 2% of 10000 is
        // 200 and the total 10200.
        QTest::newRow("2 percent") << "10000"
                                   << "persen" << QJsonValue("2") << "Admin: Rp 200,00"
                                   << "Total: Rp 10.200,00"
                                   << "200.0"
                                   << "10200.0";
        // A numeric 2.9 is cut to 2 before it is applied: the fee is 200, not 290.
        QTest::newRow("2.9 percent cut to 2") << "10000"
                                              << "persen" << QJsonValue(2.9) << "Admin: Rp 200,00"
                                              << "Total: Rp 10.200,00"
                                              << "200.0"
                                              << "10200.0";
        // 0.7 is cut to 0, so the fee is 0 and the total equals the amount.
        QTest::newRow("0.7 percent") << "10000"
                                     << "persen" << QJsonValue("0.7") << "Admin: Rp 0,00"
                                     << "Total: Rp 10.000,00"
                                     << "0.0"
                                     << "10000.0";
        QTest::newRow("7 percent exact") << "10000"
                                         << "persen" << QJsonValue("7") << "Admin: Rp 700,00"
                                         << "Total: Rp 10.700,00"
                                         << "700.0"
                                         << "10700.0";
        // 7% of 10001 is 700.07, cut to 700, so the total is 10701.
        QTest::newRow("7 percent of 10001") << "10001"
                                            << "persen" << QJsonValue("7") << "Admin: Rp 700,00"
                                            << "Total: Rp 10.701,00"
                                            << "700.0"
                                            << "10701.0";
        // Only lower-case "nominal" means a flat fee; "Nominal" is read as a percentage: 3% of
        // 10000 is 300.
        QTest::newRow("Nominal is a percentage")
            << "10000"
            << "Nominal" << QJsonValue("3") << "Admin: Rp 300,00"
            << "Total: Rp 10.300,00"
            << "300.0"
            << "10300.0";
        // With no jenis key the fee 5 is also a percentage: 500 on 10000.
        QTest::newRow("no jenis") << "10000"
                                  << "" << QJsonValue(5) << "Admin: Rp 500,00"
                                  << "Total: Rp 10.500,00"
                                  << "500.0"
                                  << "10500.0";
    }
    void fees() {
        QFETCH(QString, tagihan);
        QFETCH(QString, jenis);
        QFETCH(QJsonValue, biaya);
        QFETCH(QString, admin);
        QFETCH(QString, total);
        QFETCH(QString, biayaSent);
        QFETCH(QString, totalSent);
        QJsonObject channel{
            {"id", 4}, {"nama", "BCA VA"}, {"biaya_transfer", biaya}, {"icon", "x"}};
        // jenis is left out of the channel entirely when empty, rather than sent as an empty
        // string.
        if (!jenis.isEmpty()) {
            channel.insert("jenis", jenis);
        }
        backend->failNext(kChannels, Fault::body(200, envelope(QJsonArray{channel})));
        auto* page = openChannels(tagihan);
        QCOMPARE(page->channelCount(), 1);
        QCOMPARE(cardLines(page->list()->view()->model(), 0),
                 QStringList({"BCA VA", admin, total}));
        tapRow(page->list(), 0);
        QTRY_COMPARE(backend->requestsTo(kCreate).size(), 1);
        const auto create = backend->requestsTo(kCreate).first();
        // The creation sends exactly these four fields, in this order, with the store id 7.
        QCOMPARE(fieldNames(create),
                 QStringList({"id_toko", "nama_pembayaran", "total", "biaya_admin"}));
        QCOMPARE(create.fieldValue("id_toko"), "7");
        QCOMPARE(create.fieldValue("nama_pembayaran"), "BCA VA");
        QCOMPARE(create.fieldValue("biaya_admin"), biayaSent);
        QCOMPARE(create.fieldValue("total"), totalSent);
        QTRY_COMPARE(topName(nav), "ProduklanggananisisaldopembayarandetaiPage");
    }

    // What a bill's creation answers decides: only a non-empty text or a number
    // is an order id; anything else goes back to the amounts.
    void billCreation_data() {
        QTest::addColumn<Fault>("fault");
        QTest::addColumn<QString>("orderId");  // "" when it fails
        // A text order id is used as it is; the number 12 is passed on as "12".
        QTest::newRow("order id") << Fault::body(200, envelope("ORD-9")) << "ORD-9";
        QTest::newRow("number") << Fault::body(200, envelope(12)) << "12";
        // null, empty text, success false, HTTP 500 and a dropped connection all count as failure
        // and go back to the amounts.
        QTest::newRow("null") << Fault::body(200, envelope(QJsonValue::Null)) << "";
        QTest::newRow("empty text") << Fault::body(200, envelope("")) << "";
        QTest::newRow("success false") << Fault::successFalse() << "";
        QTest::newRow("500") << Fault::status(500) << "";
        QTest::newRow("dropped") << Fault::drop() << "";
    }
    void billCreation() {
        QFETCH(Fault, fault);
        QFETCH(QString, orderId);
        // Reached the way a person does, amounts and then channels, so a failure can be seen
        // returning to the amounts screen.
        auto* amounts = new PembayaranppobPage("otomatis");
        nav->pushAndRemoveAll(amounts);
        QTRY_VERIFY(!amounts->amounts().isEmpty());
        tapRow(amounts->list(), 0);
        QTRY_COMPARE(topName(nav), "ProduklanggananisisaldopembayaranPage");
        auto* channels = top<ProduklanggananisisaldopembayaranPage>();
        QTRY_VERIFY(channels->channelCount() > 0);
        backend->failNext(kCreate, fault);
        // The message is read from the record: on a busy machine it may be gone
        // before the screen it came with is seen.
        const qsizetype recordStart = snackbarRecord().size();
        tapRow(channels->list(), 3);
        QTRY_COMPARE(backend->requestsTo(kCreate).size(), 1);
        QTRY_VERIFY(repliesTaken());
        const auto said = [&] {
            QStringList texts;
            for (const Snackbar::Shown& shown : snackbarRecord().mid(recordStart)) {
                texts << shown.text;
            }
            return texts;
        };
        if (orderId.isEmpty()) {
            // On failure the channels screen is gone, the amounts are on top, and no bill detail
            // is asked for.
            QTRY_COMPARE(nav->top(), amounts);
            QTRY_COMPARE(said(), QStringList{"Gagal Membuat Tagihan"});
            QCOMPARE(backend->requestsTo(kBill).size(), 0);
        } else {
            QTRY_COMPARE(topName(nav), "ProduklanggananisisaldopembayarandetaiPage");
            QCOMPARE(said(), QStringList{"Berhasil Membuat Tagihan"});
            // On success the detail asks the bill with id_toko and the order id only.
            QTRY_COMPARE(backend->requestsTo(kBill).size(), 1);
            QCOMPARE(backend->requestsTo(kBill).first().fieldValue("order_id"), orderId);
            QCOMPARE(fieldNames(backend->requestsTo(kBill).first()),
                     QStringList({"id_toko", "order_id"}));
            // Going back from the detail shows the channels screen, which stayed below it.
            nav->back();
            QCOMPARE(nav->top(), channels);
        }
    }

    // One bill per tap: while a bill is being made the channels take no tap
    // and no key; once its outcome is known they take them again.
    void oneBillPerTap() {
        auto* page = openChannels("100000");
        QVERIFY(page->channelCount() > 1);
        // The creation's reply is held, so the list stays in the state it has while a bill is
        // being made.
        backend->failNext(kCreate, Fault::held());
        tapRow(page->list(), 1);
        QTRY_COMPARE(backend->requestsTo(kCreate).size(), 1);
        // The list is disabled as soon as the creation is sent.
        QVERIFY(!page->list()->isEnabled());
        // A tap on another row and Return on a third must both be ignored while the list is
        // disabled.
        tapRow(page->list(), 2);
        QListView* view = page->list()->view();
        view->setCurrentIndex(view->model()->index(2, 0));
        QTest::keyClick(view, Qt::Key_Return);
        backend->releaseHeld();
        QTRY_COMPARE(topName(nav), "ProduklanggananisisaldopembayarandetaiPage");
        QTRY_VERIFY(repliesTaken());
        // Still exactly one creation after the held reply arrived.
        QCOMPARE(backend->requestsTo(kCreate).size(), 1);
        nav->back();
        QTRY_COMPARE(nav->top(), page);
        // Once the detail is left, the channels take taps again.
        QVERIFY(page->list()->isEnabled());
    }

    // The whole gateway road on the local backend: a QRIS bill shows its QR
    // picture from the image host; tapping it copies the code.
    void qrisBill() {
        auto* page = openChannels("100000");
        // Row 0 of the backend's channels is the QR channel, shown by its long title.
        QCOMPARE(cardLines(page->list()->view()->model(), 0).first(),
                 "QRIS (Semua Bank & E-Wallet yang Support QRIS)");
        screenshot(app.get(), "isisaldoppob_channels");
        tapRow(page->list(), 0);
        QTRY_COMPARE(topName(nav), "ProduklanggananisisaldopembayarandetaiPage");
        // The bill is created with the channel's short name, not the card's long title.
        QCOMPARE(backend->requestsTo(kCreate).first().fieldValue("nama_pembayaran"), "QRIS");
        auto* detail = top<ProduklanggananisisaldopembayarandetaiPage>();
        QTRY_VERIFY(detail->detailAnswered());
        // The QR picture loads from the image host; while it shows, the code badge stays hidden.
        QTRY_VERIFY(!detail->qrPicture()->image().isNull());
        QVERIFY(detail->qrPicture()->isVisible());
        QVERIFY(!detail->badge("kode")->isVisible());
        QCOMPARE(detail->badge("status")->text(), "STATUS TRANSAKSI: pending");
        // Waits for the creation's snackbar to go so the screenshot shows no message.
        QTRY_VERIFY(Snackbar::currentText(nav).isEmpty());
        screenshot(app.get(), "isisaldoppob_gateway_detail");
        QTest::mouseClick(detail->qrPicture(), Qt::LeftButton);
        QTRY_COMPARE(lastSnackbarText(), "Kode Bayar Dicopy !");
        // The copied code is the picture's address under the backend's image folder.
        QVERIFY(QGuiApplication::clipboard()->text().startsWith(backend->rootUrl() +
                                                                "images/midtrans/"));
    }

    // The payment element follows the channel's name; a phone opens a web link
    // only, a desktop only says to use a phone.
    void paymentElement_data() {
        QTest::addColumn<QString>("nama");
        QTest::addColumn<QString>("kode");
        QTest::addColumn<bool>("phone");
        QTest::addColumn<bool>("picture");       // the QR picture shows
        // requested is whether the picture was asked for, apart from whether the picture widget
        // shows.
        QTest::addColumn<bool>("requested");     // and was asked for
        QTest::addColumn<QString>("badgeText");  // otherwise the badge
        QTest::addColumn<QString>("snackbar");   // after a tap
        QTest::addColumn<QString>("opened");     // after a tap
        QTest::addColumn<QString>("clipboard");  // after a tap
        const QString img = "http://127.0.0.1:1/images/qr.png";
        QTest::newRow("QRIS") << "QRIS" << img << false << true << true << ""
                              << "Kode Bayar Dicopy !"
                              << "" << img;
        // A code that is a file address shows the picture widget but is never requested; a tap
        // still copies the code.
        QTest::newRow("GOPAY file address") << "GOPAY"
                                            << "file:///etc/passwd" << false << true << false << ""
                                            << "Kode Bayar Dicopy !"
                                            << ""
                                            << "file:///etc/passwd";
        // The wallet link on a desktop is neither opened nor copied; a snackbar says to use a
        // phone.
        QTest::newRow("shopee desktop")
            << "SHOPEE PAY"
            << "https://pay.example/x" << false << false << false << "KODE BAYAR: Shopee Pay Link"
            << "Pembayaran Shopee Harus Dibuka dengan Handphone !"
            << ""
            << "";
        // On a phone a web link is opened and not copied, with no snackbar.
        QTest::newRow("shopee phone")
            << "SHOPEE PAY"
            << "https://pay.example/x" << true << false << false << "KODE BAYAR: Shopee Pay Link"
            << ""
            << "https://pay.example/x"
            << "";
        // On a phone a file link is neither opened nor copied, and nothing is said.
        QTest::newRow("shopee phone file link")
            << "SHOPEE PAY"
            << "file:///sdcard/x" << true << false << false << "KODE BAYAR: Shopee Pay Link"
            << ""
            << ""
            << "";
        // A virtual account number shows in the code badge and a tap copies it.
        QTest::newRow("virtual account")
            << "BCA VA"
            << "8808000123" << false << false << false << "KODE BAYAR: 8808000123"
            << "Kode Bayar Dicopy !"
            << ""
            << "8808000123";
        // The match on the channel name is case-sensitive: lower-case "qris" gets the badge, not
        // the picture.
        QTest::newRow("qris lower case") << "qris"
                                         << "ABC" << false << false << false << "KODE BAYAR: ABC"
                                         << "Kode Bayar Dicopy !"
                                         << ""
                                         << "ABC";
    }
    void paymentElement() {
        QFETCH(QString, nama);
        QFETCH(QString, kode);
        QFETCH(bool, phone);
        QFETCH(bool, picture);
        QFETCH(bool, requested);
        QFETCH(QString, badgeText);
        QFETCH(QString, snackbar);
        QFETCH(QString, opened);
        QFETCH(QString, clipboard);
        // The two flags make the platform a desktop or a phone for this row.
        PlatformDetails::instance().overrideForTests(!phone, phone);
        backend->failNext(
            kBill,
            Fault::body(200, billWith({{"nama_pembayaran", nama}, {"kode_pembayaran", kode}})));
        auto* detail = new ProduklanggananisisaldopembayarandetaiPage("ORD-1");
        nav->pushAndRemoveAll(detail);
        QTRY_VERIFY(detail->detailAnswered());
        QCOMPARE(detail->qrPicture()->isVisible(), picture);
        QCOMPARE(detail->qrPicture()->requested(), requested);
        if (!picture) {
            QCOMPARE(detail->badge("kode")->text(), badgeText);
        }
        // The clipboard is primed with "-", so a row that copies nothing leaves it as it was.
        QGuiApplication::clipboard()->setText("-");
        // The tap goes to the picture when it shows, otherwise to the code badge.
        QWidget* target = picture ? static_cast<QWidget*>(detail->qrPicture())
                                  : static_cast<QWidget*>(detail->badge("kode"));
        QTest::mouseClick(target, Qt::LeftButton);
        QCoreApplication::processEvents();
        QTRY_COMPARE(lastSnackbarText(), snackbar);
        QCOMPARE(opener.opened.value(0), opened);
        QCOMPARE(QGuiApplication::clipboard()->text(), clipboard.isEmpty() ? "-" : clipboard);
    }

    // The key badge only for a key that is set; contacts only when present; the
    // status in the one colour rule of both detail screens.
    void billBadges_data() {
        QTest::addColumn<QJsonObject>("fields");
        QTest::addColumn<bool>("key");
        QTest::addColumn<bool>("nameBadge");
        QTest::addColumn<QColor>("statusColor");
        // settlement shows green; pending, the billWith default, orange; expire and failure
        // Theme::failure; "Pending" with a capital is not pending and shows green.
        QTest::newRow("settled, key")
            << QJsonObject{{"kunci_pembayaran", "70012"}, {"status_transaksi", "settlement"}}
            << true << true << Theme::green();
        // An empty key and the text "null" both hide the key badge, like a null key.
        QTest::newRow("key empty")
            << QJsonObject{{"kunci_pembayaran", ""}} << false << true << Theme::orange();
        QTest::newRow("key null text")
            << QJsonObject{{"kunci_pembayaran", "null"}} << false << true << Theme::orange();
        // A null or empty nama hides the name badge.
        QTest::newRow("expire, no name")
            << QJsonObject{{"status_transaksi", "expire"}, {"nama", QJsonValue::Null}} << false
            << false << Theme::failure();
        QTest::newRow("failure") << QJsonObject{{"status_transaksi", "failure"}, {"nama", ""}}
                                 << false << false << Theme::failure();
        QTest::newRow("Pending") << QJsonObject{{"status_transaksi", "Pending"}} << false << true
                                 << Theme::green();
    }
    void billBadges() {
        QFETCH(QJsonObject, fields);
        QFETCH(bool, key);
        QFETCH(bool, nameBadge);
        QFETCH(QColor, statusColor);
        backend->failNext(kBill, Fault::body(200, billWith(fields)));
        auto* detail = new ProduklanggananisisaldopembayarandetaiPage("ORD-1");
        nav->pushAndRemoveAll(detail);
        // Before the bill: a green status with its label alone.
        QCOMPARE(detail->badge("status")->text(), "STATUS TRANSAKSI: ");
        QCOMPARE(detail->badge("status")->color(), Theme::green());
        QTRY_VERIFY(detail->detailAnswered());
        QCOMPARE(detail->badge("kunci")->isVisible(), key);
        QCOMPARE(detail->badge("nama")->isVisible(), nameBadge);
        QCOMPARE(detail->badge("status")->color(), statusColor);
        // "10700.0" shows as Rp 10.700,00, and 02:00 UTC is still the same day at UTC+7.
        QCOMPARE(detail->badge("jumlah")->text(), "JUMLAH: Rp 10.700,00");
        QCOMPARE(detail->badge("tanggal")->text(), "10/05/2024");
        if (key) {
            // The key badge copies the key itself.
            QTest::mouseClick(detail->badge("kunci"), Qt::LeftButton);
            QTRY_COMPARE(lastSnackbarText(), "Kunci Bayar Dicopy !");
            QCOMPARE(QGuiApplication::clipboard()->text(), "70012");
        }
    }

    // The instructions open only a web address; anything else is logged.
    void instructions_data() {
        QTest::addColumn<QString>("address");
        QTest::addColumn<bool>("opens");
        // Only an https address with a host is opened; empty, file and hostless addresses open
        // nothing and log the warning below.
        QTest::newRow("https") << "https://sorvina.local/cara-bayar" << true;
        QTest::newRow("empty") << "" << false;
        QTest::newRow("file") << "file:///etc/hosts" << false;
        QTest::newRow("no host") << "https:///x" << false;
    }
    void instructions() {
        QFETCH(QString, address);
        QFETCH(bool, opens);
        // The gateway detail and the bank confirmation both read the company's instruction
        // addresses, so each case runs on both screens with the same address in both fields.
        for (int screen = 0; screen < 2; ++screen) {
            opener = FakeOpener();
            backend->failNext(
                kCompany,
                Fault::body(200, envelope(QJsonObject{{"id", 1},
                                                      {"cara_pembayaran", address},
                                                      {"cara_pembayaran_manual", address}})));
            QPushButton* link = nullptr;
            if (screen == 0) {
                auto* detail = new ProduklanggananisisaldopembayarandetaiPage("ORD-1");
                nav->pushAndRemoveAll(detail);
                QTRY_VERIFY(detail->companyAnswered());
                link = detail->instructions();
            } else {
                auto* page = openConfirmation();
                QTRY_VERIFY(page->companyAnswered());
                link = page->instructions();
            }
            if (!opens) {
                // ignoreMessage expects the warning: if it is not printed, QtTest fails the test.
                QTest::ignoreMessage(QtWarningMsg, qPrintable("Could not launch " + address));
            }
            QTest::mouseClick(link, Qt::LeftButton);
            QCOMPARE(opener.opened, opens ? QStringList{address} : QStringList());
        }
    }

    // ---- Bank transfer ----

    // The accounts carry no store id; the gate blocks only on its refusal.
    void gate_data() {
        QTest::addColumn<Fault>("fault");
        QTest::addColumn<bool>("opens");
        // Only success false blocks; a plain 200, a 200 with other data and a dropped connection
        // all open the confirmation.
        QTest::newRow("allowed") << Fault::status(200) << true;
        QTest::newRow("gagal") << Fault::successFalse() << false;
        QTest::newRow("other data") << Fault::body(200, envelope(QJsonArray{1})) << true;
        QTest::newRow("dropped") << Fault::drop() << true;
    }
    void gate() {
        QFETCH(Fault, fault);
        QFETCH(bool, opens);
        auto* banks = new ProduklanggananisisaldopembayaranmanualPage("50000");
        nav->pushAndRemoveAll(new QWidget);
        nav->push(banks);
        // The backend holds three accounts, and the accounts request carries no query.
        QTRY_COMPARE(banks->accountCount(), 3);
        QVERIFY(queryKeys(backend->requestsTo(kBanks).first()).isEmpty());
        backend->failNext(kGate, fault);
        // Row 1 is the account whose bank, number and holder the badges below must show.
        tapRow(banks->list(), 1);
        QTRY_COMPARE(backend->requestsTo(kGate).size(), 1);
        // The gate asks with id_toko alone.
        QCOMPARE(fieldNames(backend->requestsTo(kGate).first()), QStringList{"id_toko"});
        QTRY_VERIFY(repliesTaken());
        if (opens) {
            QTRY_COMPARE(topName(nav), "ProduklanggananisisaldopembayaranmanualverifikasiPage");
            auto* page = top<ProduklanggananisisaldopembayaranmanualverifikasiPage>();
            QCOMPARE(page->badge("bank")->text(), "Bank: BNI");
            QCOMPARE(page->badge("norek")->text(), "Nomor Rekening: 0987654321");
            QCOMPARE(page->badge("atas_nama")->text(), "Atas Nama: PT Sorvina Digital Indonesia");
        } else {
            QTRY_COMPARE(lastSnackbarText(),
                         "Anda Memiliki 2 Tagihan Pending, Silahkan Lakukan Pembayaran Dahulu!");
            QCOMPARE(nav->top(), banks);
        }
    }

    // The reference: store id, second, day, month and year, no leading zeros.
    void reference_data() {
        QTest::addColumn<QString>("store");
        QTest::addColumn<QDateTime>("at");
        QTest::addColumn<QString>("reference");
        // UTC+7 as a fixed offset, the shop's time for every reference below.
        const QTimeZone wib(7 * 3600);
        // Store, second, day, month and year are joined with no padding: 12, 7, 3, 3 and the
        // four-digit year make nine digits.
        QTest::newRow("nine digits")
            << "12" << QDateTime(QDate(2022, 3, 3), QTime(9, 5, 7), wib) << "127332022";
        // Second 45, day 28 and month 11 are two digits each, giving twelve digits.
        QTest::newRow("twelve digits")
            << "12" << QDateTime(QDate(2022, 11, 28), QTime(11, 30, 45), wib)
            << "1245281120"
               "22";
        // Second 0 is written as a single 0.
        QTest::newRow("second zero")
            << "7" << QDateTime(QDate(2022, 12, 31), QTime(23, 0, 0), wib) << "7031122022";
        // With no separators, second 1 with day 12 and second 11 with day 2 both join to "121125",
        // so both rows expect the same reference.
        QTest::newRow("collides a") << "12" << QDateTime(QDate(2022, 5, 12), QTime(8, 0, 1), wib)
                                    << "12112"
                                       "52022";
        QTest::newRow("collides b") << "12" << QDateTime(QDate(2022, 5, 2), QTime(8, 0, 11), wib)
                                    << "12112"
                                       "52022";
    }
    void reference() {
        QFETCH(QString, store);
        QFETCH(QDateTime, at);
        QFETCH(QString, reference);
        // compose depends only on the store and the time given, so it is checked without a screen.
        QCOMPARE(BeritaTransfer::compose(store, at), reference);
    }

    // On the screen: the reference of the signed-in store at the clock's time,
    // made once; the copy rows; no request without a picture.
    void confirmation() {
        // The clock reads at through a reference, so moving at later changes what the clock
        // returns.
        QDateTime at(QDate(2022, 12, 31), QTime(23, 0, 0), QTimeZone(7 * 3600));
        BeritaTransfer::setClock([&at] { return at; });
        auto* page = openConfirmation();
        // Store 7, second 0, day 31, month 12 and the year; the reference is made when the screen
        // is built.
        QCOMPARE(page->beritaTransfer(), "7031122022");
        at = at.addSecs(17);  // later presses send what the screen showed
        struct Copy {
            const char* badge;
            const char* text;
            const char* snackbar;
        };
        for (const Copy& c : {Copy{"tagihan", "50000", "Tagihan Dicopy !"},
                              Copy{"norek", "1234567890", "Nomor Rekening Dicopy !"},
                              Copy{"berita_transfer", "7031122022", "Berita Transfer Dicopy !"}}) {
            QTest::mouseClick(page->badge(c.badge), Qt::LeftButton);
            QTRY_COMPARE(QGuiApplication::clipboard()->text(), QString(c.text));
            QCOMPARE(lastSnackbarText(), QString(c.snackbar));
        }
        // The badge still shows the first reference after the clock moved on.
        QCOMPARE(page->badge("berita_transfer")->text(), "Berita Transfer: 7031122022");

        // With no picture chosen the press only warns; nothing is uploaded.
        QTest::mouseClick(page->verifikasi(), Qt::LeftButton);
        QTRY_COMPARE(lastSnackbarText(), "Bukti Pembayaran Harus Ada!");
        QCOMPARE(backend->requestsTo(kUpload).size(), 0);

        // A desktop's sheet: "Gallery" alone, pictures only; a cancel keeps it.
        QTest::mouseClick(page->proof(), Qt::LeftButton);
        auto* sheet = qobject_cast<BottomSheet*>(nav->top());
        QVERIFY(sheet);
        QStringList entries;
        // The sheet's buttons are its entries; a desktop has exactly one.
        for (auto* b : sheet->findChildren<QPushButton*>()) {
            entries << b->text();
        }
        QCOMPARE(entries, QStringList{"Gallery"});
        QVERIFY(click(sheet, "Gallery"));
        // picker.next was cleared in init, so this pick returns no file and the sheet stays on
        // top.
        QTRY_COMPARE(picker.picks, 1);
        // Only jpg and png files are offered.
        QCOMPARE(picker.extensions, QStringList({"jpg", "png"}));
        QCoreApplication::processEvents();
        QCOMPARE(nav->top(), sheet);
        // The sheet is closed by hand before a picture is chosen for real.
        nav->back();
        // A file name with a space checks that the name is kept as it is.
        chooseProof(page, pngFile("bukti transfer.png"));
        QTRY_VERIFY(!page->proof()->image().isNull());
        QTRY_VERIFY(Snackbar::currentText(nav).isEmpty());
        screenshot(app.get(), "isisaldoppob_confirmation");
    }

    // The upload: its fields in order, the picture last under its own name and
    // bytes; a refusal or a lost connection keeps the screen, and a second try
    // sends the same reference; success opens the new top-up.
    // "Verifikasi Pembayaran" asks once per press: disabled while its request
    // runs (a press through the accessibility bus reaches nothing), enabled
    // again after a refusal, and for good once the verification was asked for.
    void oneVerificationPerPress() {
        auto* page = openConfirmation();
        chooseProof(page, pngFile("bukti.png"));
        // Presses through the button's accessible press action instead of a mouse click.
        const auto press = [page] {
            QAccessibleInterface* button =
                QAccessible::queryAccessibleInterface(page->verifikasi());
            QVERIFY(button && button->actionInterface());
            button->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        };
        // First press refused: one upload, and the button is enabled again.
        backend->failNext(kUpload, Fault::successFalse());
        press();
        QTRY_COMPARE(backend->requestsTo(kUpload).size(), 1);
        QTRY_VERIFY(repliesTaken());
        QTRY_VERIFY(page->verifikasi()->isEnabled());

        // Second press held: the button is disabled while it waits, and the third press sends
        // nothing.
        backend->failNext(kUpload, Fault::held());
        press();
        QTRY_COMPARE(backend->requestsTo(kUpload).size(), 2);
        QVERIFY(!page->verifikasi()->isEnabled());
        press();
        backend->releaseHeld();
        QTRY_COMPARE(topName(nav), "ProduklanggananisisaldopembayaranmanualdetailPage");
        QTRY_VERIFY(repliesTaken());
        QCOMPARE(backend->requestsTo(kUpload).size(), 2);
        // After success the button stays disabled, on the confirmation now below the detail.
        QVERIFY(!page->verifikasi()->isEnabled());
    }

    void upload_data() {
        QTest::addColumn<Fault>("fault");
        QTest::addColumn<bool>("succeeds");
        QTest::newRow("gagal") << Fault::successFalse() << false;
        QTest::newRow("dropped") << Fault::drop() << false;
        // A 200 whose data is null carries no order id and fails like a refusal.
        QTest::newRow("no order id") << Fault::body(200, envelope(QJsonValue::Null)) << false;
        QTest::newRow("order id") << Fault::status(200) << true;
    }
    void upload() {
        QFETCH(Fault, fault);
        QFETCH(bool, succeeds);
        // This fixed time gives the reference 77332022: store 7, second 7, day 3, month 3 and the
        // year.
        const QDateTime at(QDate(2022, 3, 3), QTime(9, 5, 7), QTimeZone(7 * 3600));
        BeritaTransfer::setClock([at] { return at; });
        auto* page = openConfirmation();
        const QString path = pngFile("struk bca.png", QColor(0x2a, 0xa1, 0x98));
        chooseProof(page, path);
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray bytes = file.readAll();
        backend->failNext(kUpload, fault);
        QTest::mouseClick(page->verifikasi(), Qt::LeftButton);
        QTRY_COMPARE(backend->requestsTo(kUpload).size(), 1);
        const auto sent = backend->requestsTo(kUpload).first();
        // The upload's fields in this order, the proof last.
        QCOMPARE(fieldNames(sent), QStringList({"id_toko", "berita_transfer", "nama_pembayaran",
                                                "tagihan", "bukti_pembayaran"}));
        QCOMPARE(sent.fieldValue("id_toko"), "7");
        QCOMPARE(sent.fieldValue("berita_transfer"),
                 "773"
                 "32022");
        QCOMPARE(sent.fieldValue("nama_pembayaran"), "BCA");
        QCOMPARE(sent.fieldValue("tagihan"), "50000");
        // The proof is a file part carrying the file's own name, the type application/octet-stream
        // and exactly the file's bytes.
        const localbackend::RecordedField& proof = sent.fields.last();
        QVERIFY(proof.isFile);
        QCOMPARE(proof.filename, "struk bca.png");
        QCOMPARE(proof.contentType, "application/octet-stream");
        QCOMPARE(proof.value, bytes);
        QTRY_VERIFY(repliesTaken());
        // On failure the screen stays; the second press is answered normally and must send the
        // same reference as the first.
        if (!succeeds) {
            QTRY_COMPARE(lastSnackbarText(), "Gagal Meminta Verifikasi");
            QCOMPARE(nav->top(), page);
            QTest::mouseClick(page->verifikasi(), Qt::LeftButton);
            QTRY_COMPARE(backend->requestsTo(kUpload).size(), 2);
            QCOMPARE(backend->requestsTo(kUpload).last().fieldValue("berita_transfer"), "77332022");
        }
        // Both paths end on the manual detail of the new top-up.
        QTRY_COMPARE(topName(nav), "ProduklanggananisisaldopembayaranmanualdetailPage");
        QTRY_COMPARE(lastSnackbarText(), "Berhasil Meminta Verifikasi");
        auto* detail = top<ProduklanggananisisaldopembayaranmanualdetailPage>();
        QTRY_VERIFY(detail->answered());
        QCOMPARE(detail->badge("berita_transfer")->text(), "Berita Transfer: 77332022");
        // A new transfer is pending and shows orange.
        QCOMPARE(detail->badge("status")->color(), Theme::orange());
        QTRY_VERIFY(!detail->proof()->image().isNull());
        // The picture the backend keeps is the one sent.
        QVERIFY(
            detail->proofAddress().startsWith(Api::baseurlimage() + "images/pembayaranmanual/7/"));
        // The first pixel has the colour pngFile wrote, so the served picture is the one uploaded.
        QCOMPARE(detail->proof()->image().pixelColor(0, 0), QColor(0x2a, 0xa1, 0x98));
        QTRY_VERIFY(Snackbar::currentText(nav).isEmpty());
        screenshot(app.get(), "isisaldoppob_manual_detail");
    }

    // The proof's address is the signed-in store's folder with each part
    // encoded; no picture is asked for while there is none. Amounts cut.
    void manualDetail_data() {
        QTest::addColumn<QJsonObject>("fields");
        QTest::addColumn<QString>("address");  // "" when nothing is requested
        QTest::addColumn<QString>("jumlah");
        QTest::addColumn<QColor>("color");
        // The id_toko 99 in the reply is not used: the address takes the signed-in store 7, and
        // the space and # in the name are percent-encoded.
        QTest::newRow("picture") << QJsonObject{{"bukti_pembayaran", "bukti 1#.png"},
                                                {"id_toko", 99}}
                                 << "images/pembayaranmanual/7/bukti%201%23.png"
                                 << "JUMLAH: Rp 50.000,00" << Theme::orange();
        // An empty proof name requests no picture, and a tap on it opens nothing.
        QTest::newRow("no picture")
            << QJsonObject{{"bukti_pembayaran", ""}, {"status_transaksi", "settlement"}} << ""
            << "JUMLAH: Rp 50.000,00" << Theme::green();
        // "50000.75" is cut to Rp 50.000,00; failure shows Theme::failure.
        QTest::newRow("fraction, failure") << QJsonObject{{"bukti_pembayaran", QJsonValue::Null},
                                                          {"tagihan", "50000.75"},
                                                          {"status_transaksi", "failure"}}
                                           << ""
                                           << "JUMLAH: Rp 50.000,00" << Theme::failure();
    }
    void manualDetail() {
        QFETCH(QJsonObject, fields);
        QFETCH(QString, address);
        QFETCH(QString, jumlah);
        QFETCH(QColor, color);
        // The base row; 18:00 UTC is already the next day at UTC+7, so the tanggal badge shows the
        // day after the UTC date.
        QJsonObject row{{"id", 3},
                        {"bukti_pembayaran", "x.png"},
                        {"berita_transfer", "7123"},
                        {"nama_pembayaran", "BCA"},
                        {"tagihan", 50000},
                        {"status_transaksi", "pending"},
                        {"created_at", "2024-05-10T18:00:00.000000Z"},
                        {"nama_produk", "Isi Saldo PPOB"}};
        for (auto it = fields.begin(); it != fields.end(); ++it) {
            row.insert(it.key(), it.value());
        }
        backend->failNext(kManualDetail, Fault::body(200, envelope(row)));
        auto* detail = new ProduklanggananisisaldopembayaranmanualdetailPage("ORD-3");
        nav->pushAndRemoveAll(detail);
        QTRY_VERIFY(detail->answered());
        QCOMPARE(detail->badge("tanggal")->text(), "11/05/2024");
        QCOMPARE(detail->badge("jumlah")->text(), jumlah);
        QCOMPARE(detail->badge("status")->color(), color);
        QCOMPARE(detail->proof()->requested(), !address.isEmpty());
        if (!address.isEmpty()) {
            QCOMPARE(detail->proof()->address(), Api::baseurlimage() + address);
            QTest::mouseClick(detail->proof(), Qt::LeftButton);
            // A tap on a shown proof opens the photo detail screen.
            QTRY_COMPARE(topName(nav), "PhotodetailPage");
        } else {
            QTest::mouseClick(detail->proof(), Qt::LeftButton);
            QCOMPARE(nav->top(), detail);
        }
    }

    // The paper receipt picture shows behind the gateway's bill, the transfer's
    // confirmation and the transfer's detail, at both widths.
    void paperBehindTheDetails_data() {
        QTest::addColumn<QString>("screen");
        QTest::addColumn<int>("width");
        for (const int width : {1000, 1400}) {
            for (const char* screen : {"gateway detail", "confirmation", "manual detail"}) {
                QTest::addRow("%s %d", screen, width) << QString::fromLatin1(screen) << width;
            }
        }
    }
    void paperBehindTheDetails() {
        QFETCH(QString, screen);
        QFETCH(int, width);
        // The scope guard puts the width back to 1000 even when a check fails and the test returns
        // early.
        app->resize(width, 720);
        const auto resetWidth = qScopeGuard([this] { app->resize(1000, 720); });
        QWidget* page = nullptr;
        if (screen == QLatin1String("gateway detail")) {
            backend->failNext(kBill, Fault::body(200, billWith({})));
            auto* detail = new ProduklanggananisisaldopembayarandetaiPage("ORD-1");
            nav->pushAndRemoveAll(detail);
            QTRY_VERIFY(detail->detailAnswered());
            page = detail;
        } else if (screen == QLatin1String("confirmation")) {
            page = openConfirmation();
        } else {
            backend->failNext(
                kManualDetail,
                Fault::body(200, envelope(QJsonObject{{"id", 3},
                                                      {"bukti_pembayaran", ""},
                                                      {"berita_transfer", "7123"},
                                                      {"nama_pembayaran", "BCA"},
                                                      {"tagihan", 50000},
                                                      {"status_transaksi", "pending"},
                                                      {"created_at", "2024-05-10T18:00:00.000000Z"},
                                                      {"nama_produk", "Isi Saldo PPOB"}})));
            auto* detail = new ProduklanggananisisaldopembayaranmanualdetailPage("ORD-3");
            nav->pushAndRemoveAll(detail);
            QTRY_VERIFY(detail->answered());
            page = detail;
        }
        QTRY_COMPARE(app->width(), width);
        QTRY_VERIFY(page->isVisible());
        // paperCovered returns what it finds covering the paper picture; the failure message lists
        // it.
        QTRY_VERIFY2(paperCovered(page).isEmpty(), qPrintable(paperCovered(page).join("; ")));
        screenshot(
            app.get(),
            QStringLiteral("isisaldoppob_paper_%1_%2").arg(screen.replace(' ', '_')).arg(width));
    }

    // ---- The local backend ----

    // A store may hold two pending transfers; a third is refused. Creating a
    // top-up is the owner's, of the owner's own store.
    void backendRules() {
        clearSession();
        // A branch owner, whose top-ups go to the branch store.
        signIn(Role::BranchOwner);
        Repository repository;
        const QString proof = pngFile("bukti.png");
        // Two transfers in a row pass the gate and each returns an order id starting "ORD-".
        for (int i = 0; i < 2; ++i) {
            QVERIFY(wait(repository.cekpembayaranisisaldo()).ok());
            const Result<QString> id =
                wait(repository.pembayaranisisaldoManual(proof, "12345", "BNI", "50000"));
            QVERIFY(id.ok());
            QVERIFY(id->startsWith("ORD-"));
        }
        // With two pending the gate refuses, and the branch store holds exactly two manual
        // top-ups.
        QVERIFY(wait(repository.cekpembayaranisisaldo()).isGagal());
        QCOMPARE(backend->topups(LocalBackend::kBranchStoreId, true).size(), 2);
        // The proof is served where the detail looks for it.
        const Result<PembayaranlanggananmanualModel> detail =
            wait(repository.pembayaranlangganandetailManual(
                backend->topups(LocalBackend::kBranchStoreId, true)
                    .first()
                    .value("order_id")
                    .toString()));
        QVERIFY(detail.ok());
        // The proof is read back from folder 12 under its stored name and has pngFile's default
        // colour.
        const QImage kept = wait(ImageLoader::load(
            QUrl(Api::imageAddress("images/pembayaranmanual/", {"12", detail->bukti_pembayaran}))));
        QCOMPARE(kept.pixelColor(0, 0), QColor(0x26, 0x8b, 0xd2));

        // Another store's id is refused: the stored id names the head office.
        wait(SessionStore::instance().setValue(Keys::idToko, "7"));
        QVERIFY(wait(repository.cekpembayaranisisaldo()).isGagal());
        QVERIFY(wait(repository.pembayaranisisaldoMidtrans("BCA VA", "54000", "4000")).isGagal());
        QVERIFY(!wait(repository.getlistisisaldoppobtransaksi(1)).ok());

        clearSession();
        signIn(Role::Cashier);
        // A cashier can list the manual history but cannot pass the gate or create either kind of
        // top-up.
        QVERIFY(wait(repository.getlistisisaldoppobmanualtransaksi(1)).ok());
        QVERIFY(wait(repository.cekpembayaranisisaldo()).isGagal());
        QVERIFY(wait(repository.pembayaranisisaldoMidtrans("BCA VA", "54000", "4000")).isGagal());
        QVERIFY(wait(repository.pembayaranisisaldoManual(proof, "1", "BNI", "50000")).isGagal());
    }

    // Scrolled to its end, each list leaves room under its last row: the round
    // button stays clear of its copy icon, at either width.
    void lastRowClearOfTheButton_data() {
        QTest::addColumn<int>("tabIndex");
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("height");
        for (const QSize size : {QSize(1000, 700), QSize(1400, 900)}) {
            for (const int tabIndex : {0, 1}) {
                QTest::addRow("%s, %dx%d", tabIndex == 0 ? "manual" : "otomatis", size.width(),
                              size.height())
                    << tabIndex << size.width() << size.height();
            }
        }
    }
    void lastRowClearOfTheButton() {
        QFETCH(int, tabIndex);
        QFETCH(int, width);
        QFETCH(int, height);
        // Pages of 3 make the last rows arrive as later pages while scrolling.
        backend->setPageSize(3);  // the last rows come as next pages
        app->resize(width, height);
        // Restores the page size and the width even when a check fails and the test returns early.
        const auto restore = qScopeGuard([this] {
            backend->setPageSize(10);
            app->resize(1000, 720);
        });
        IsisaldoppobtransaksiPage* page = openHistory();
        PagedListView* list = tab(page, tabIndex);
        const int store = backend->storeIdOf(LocalBackend::kOwnerEmail);
        // all is how many top-ups the backend holds for the owner's store on this tab.
        const int all = int(backend->topups(store, tabIndex == 0).size());
        QListView* view = list->listView();
        QScrollBar* bar = view->verticalScrollBar();
        QTRY_VERIFY(view->isVisible() && list->model()->rowCount() > 0);
        // Down to the end with the wheel, a page at a time, as a person scrolls.
        QTRY_VERIFY([&] {
            ListDriver::wheel(view->viewport(), -120);
            return list->model()->rowCount() == all && !list->controller()->isLoading() &&
                   bar->value() == bar->maximum();
        }());

        QToolButton* button = list->addButton();
        const auto inArea = [&](const QRect& r) {
            // Maps a rectangle from viewport coordinates into the button's parent, where the
            // button's geometry is measured.
            return QRect(view->viewport()->mapTo(button->parentWidget(), r.topLeft()), r.size());
        };
        const QRect copy = list->actionRect(all - 1, QStringLiteral("Copy Order ID"));
        // The last row's copy icon lies wholly inside the viewport.
        QVERIFY(view->viewport()->rect().contains(copy));
        QVERIFY2(!inArea(copy).intersects(button->geometry()), "the button covers the copy icon");
        // Beyond not overlapping, at least 8 pixels must separate the icon's bottom from the
        // button's top.
        QVERIFY(inArea(copy).bottom() + 8 < button->geometry().top());
        screenshot(app.get(), QStringLiteral("isisaldoppob_last_row_%1_%2x%3")
                                  .arg(tabIndex == 0 ? "manual" : "otomatis")
                                  .arg(width)
                                  .arg(height));
    }

    // ---- Screenshots of the history ----

    void historyLook() {
        IsisaldoppobtransaksiPage* page = openHistory();
        for (const int width : {1000, 1400}) {
            app->resize(width, 720);
            for (int t = 0; t < 2; ++t) {
                PagedListView* list = tab(page, t);
                QTRY_VERIFY(list->model()->rowCount() > 0);
                QTRY_VERIFY(list->listView()->isVisible());
                // Above 1100 pixels wide the desktop menu panel must show, wider than 100 pixels.
                if (width > 1100) {
                    QTRY_VERIFY(page->findChild<QWidget*>("desktopMenuPanel"));
                    QTRY_VERIFY(page->findChild<QWidget*>("desktopMenuPanel")->isVisible());
                    QTRY_VERIFY(page->findChild<QWidget*>("desktopMenuPanel")->width() > 100);
                }
                screenshot(app.get(), QStringLiteral("isisaldoppob_%1_%2")
                                          .arg(t == 0 ? "manual" : "otomatis")
                                          .arg(width));
            }
        }
        // Puts back the width the other tests assume.
        app->resize(1000, 720);
    }
};

// QTEST_MAIN makes a QApplication here, since the app's widgets are shown.
QTEST_MAIN(TestIsisaldoppob)
#include "tst_isisaldoppob.moc"
