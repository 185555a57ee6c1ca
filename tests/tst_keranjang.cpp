// The cart drawer against the local backend: its sums with the active discount
// and tax (a percentage exact however many decimals it has, and taken again of
// each new subtotal), a cart that cannot be summed, the ticks and the lines
// (newest read wins), "Pembayaran" while the cart changes, the store-credit
// rows with the date picker, and what each payment entry opens with which
// values.

#include <QAccessible>
#include <QCalendarWidget>
#include <QCheckBox>
#include <QComboBox>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QPaintEvent>
#include <QPropertyAnimation>
#include <QPushButton>
#include <QScopeGuard>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>

#include "app/my_app.h"
#include "app_test.h"
#include "models/keranjang_model.h"
#include "widgets/page_registry.h"
#include "stand_in_screen.h"
#include "test_support.h"
#include "widgets/alert_dialog.h"
#include "widgets/bottom_sheet.h"
#include "widgets/date_picker.h"
#include "widgets/end_drawer.h"
#include "pages/kasir/keranjang/keranjang_lines.h"
#include "pages/kasir/keranjang/keranjang_page.h"
#include "widgets/navigator.h"
#include "widgets/snackbar.h"
#include "widgets/theme.h"

using namespace TestSupport;
using localbackend::Fault;
using localbackend::LocalBackend;

namespace {

// Paths that the local backend records requests under and matches its queued faults against.
// requestsTo() counts requests by these same strings, so each one must match the path the page
// actually calls.
const QString kShow = QStringLiteral("app/v1/keranjang/show");
const QString kTambah = QStringLiteral("app/v1/keranjang/tambahqty");
const QString kDiskon = QStringLiteral("app/v1/diskonaktif/show");
const QString kPajak = QStringLiteral("app/v1/pajakaktif/show");
const QString kPelanggan = QStringLiteral("app/v1/pelanggan/listselect");
// The head office's demo customers: every one of them is a choice.
constexpr qsizetype kDemoCustomers = 28;

// One cart line as price and quantity. cart() writes the price as a decimal string and the
// quantity as a JSON number.
struct Line {
    qint64 harga;
    qint64 qty;
};

// Wraps any payload as {"success":true,"data":…}, the shape that Fault::body hands back as a 200
// reply.
QByteArray envelope(const QJsonValue& data) {
    return QJsonDocument(QJsonObject{{"success", true}, {"data", data}}).toJson();
}

// A cart as "keranjang/show" sends it; line ids count from `firstId`.
QByteArray cart(const QList<Line>& lines, int firstId = 12) {
    // Rows are numbered from firstId: with the default, the first line gets id 12 and the second
    // gets 13. percentageFollowsLines expects "12" in its tambahqty post, and
    // keyboardReachesButtons expects "13" in its kurangiqty post.
    QJsonArray rows;
    int id = firstId;
    for (const Line& l : lines) {
        // Price goes out as text, as in QString::number(15000) giving "15000", while qty stays a
        // number. This is the one mix that unsummableCart varies.
        rows.append(QJsonObject{{"id", id},
                                {"nama", QStringLiteral("Barang %1").arg(id)},
                                {"harga", QString::number(l.harga)},
                                {"photo", QJsonValue::Null},
                                {"qty", l.qty},
                                {"id_toko", 7}});
        // Advancing per row keeps ids unique and in list order, so line i has id firstId + i.
        ++id;
    }
    return envelope(rows);
}

// The active discount or tax; an empty amount: none active.
QByteArray active(const QString& key, const QString& amount, const QString& kind) {
    // No amount means data is null. noneActive uses this reply for "nothing active".
    if (amount.isEmpty()) {
        return envelope(QJsonValue::Null);
    }
    // The key names both the amount field and its kind field. active("diskon","10","persen") gives
    // {"nama":"Promo","diskon":"10","jenis_diskon"…"persen"}; any other key puts the kind under
    // jenis_pajak.
    return envelope(QJsonObject{{"nama", "Promo"},
                                {key, amount},
                                {key == "diskon" ? "jenis_diskon" : "jenis_pajak", kind}});
}

// Every message text logged since init() cleared the list. consoleSaid() reads it.
QStringList g_console;
QtMessageHandler g_previousHandler = nullptr;

// Records the text first, then hands the message to the handler that was installed before, so
// output and QTest::ignoreMessage still see it.
void keepConsole(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    g_console << message;
    if (g_previousHandler) {
        // Chaining only when a previous handler existed; qInstallMessageHandler returns null when
        // none was set.
        g_previousHandler(type, context, message);
    }
}

// For a picture: the alert has slid in.
void waitForSlideIn(AlertDialog* alert) {
    // Waits until the alert has an animation child and that animation has stopped. The first
    // findChild guards the second, so an alert without any animation just keeps the wait going.
    QTRY_VERIFY(alert->findChild<QPropertyAnimation*>() &&
                alert->findChild<QPropertyAnimation*>()->state() == QAbstractAnimation::Stopped);
}

// Whole-message equality, not a substring search: "diskon aktif" must be logged as exactly that
// text.
bool consoleSaid(const QString& line) {
    return g_console.contains(line);
}

}  // namespace

// Registers Line with the meta-type system so that QList<Line> can serve as a QTest data column in
// sums_data.
Q_DECLARE_METATYPE(Line)

// The region a widget was asked to paint, all its paint events together.
class PaintedRegion : public QObject {
public:
    // The filter is the widget's child, so it is deleted along with the widget. It installs itself
    // so that every later paint event passes through it.
    explicit PaintedRegion(QWidget* widget) : QObject(widget) { widget->installEventFilter(this); }
    // The union of all paint regions seen since the test last reset it to an empty QRegion.
    QRegion region;

protected:
    // Adds each paint event's region and returns false, so the widget still receives and handles
    // the event.
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint) {
            region += static_cast<QPaintEvent*>(event)->region();
        }
        return false;
    }
};

class TestKeranjang : public AppTest {
    Q_OBJECT
    QStringList kasirIndexes;

    // A screen with the cart drawer open over it, as the cart badge opens it.
    KeranjangPage* openDrawer(const QByteArray& cartBody = {}) {
        // An empty body queues no fault, so the backend answers with the signed-in cashier's own
        // cart.
        if (!cartBody.isEmpty()) {
            backend->failNext(kShow, Fault::body(200, cartBody));
        }
        // A plain named widget serves as the screen the drawer opens over. pushAndRemoveAll leaves
        // it as the only entry.
        auto* host = new QWidget;
        host->setObjectName("Host");
        nav->pushAndRemoveAll(host);
        // The page is built through the registry, the same way the app builds it, and then wrapped
        // in an EndDrawer attached to the host.
        auto* page = qobject_cast<KeranjangPage*>(Pages::create("KeranjangPage"));
        auto* drawer = new EndDrawer(page);
        drawer->open(host);
        // Slid in: the panel stands at the window's right edge.
        [&] { QTRY_COMPARE(page->geometry().right(), drawer->width() - 1); }();
        return page;
    }
    KeranjangPage* openWithLines(const QList<Line>& lines) {
        KeranjangPage* page = openDrawer(cart(lines));
        // Waits until the page holds as many lines as were sent, so callers start from a priced
        // cart.
        [&] { QTRY_COMPARE(page->lines().size(), lines.size()); }();
        return page;
    }
    // Rows 0 to 3 are Subtotal, Diskon, Pajak and Total, in the order of sums_data's expected
    // column.
    QString sum(KeranjangPage* page, int row) { return page->sumLabel(row)->text(); }
    // Sets the state directly instead of clicking. Setting a box to the state it already has emits
    // nothing.
    void tick(QCheckBox* box, bool on = true) { box->setChecked(on); }
    StandInScreen* topStandIn() { return qobject_cast<StandInScreen*>(nav->topScreen()); }
    // Uses nav->top() rather than topScreen(), so overlays such as alerts are seen.
    AlertDialog* topAlert() { return qobject_cast<AlertDialog*>(nav->top()); }
    BottomSheet* openSheet(KeranjangPage* page) {
        // Returns the sheet only once the page has made one; a refused payment leaves it null and
        // the wait fails.
        page->pembayaranButton()->click();
        [&] { QTRY_VERIFY(page->sheet()); }();
        return page->sheet();
    }

private slots:
    void initTestCase() {
        // Only the backend is set up here; the session and sign-in are redone before each test in
        // init().
        setUpBackend();
        // Installed once for the whole run, keeping the previous handler for chaining in
        // keepConsole.
        g_previousHandler = qInstallMessageHandler(keepConsole);
        // KasirPage is replaced by an empty shell that records the "index" it was opened with. The
        // "Kembali" checks expect exactly one "0".
        Pages::registerPage("KasirPage", [this](const Pages::Args& args) {
            kasirIndexes << args.value("index").toString();
            auto* shell = new QWidget;
            shell->setObjectName("KasirPage");
            return shell;
        });
        // The card form and the payment screens have stand-ins that keep the
        // values handed to them.
        StandInScreen::standInFor(
            {"EdcbankPage", "PapannomorPage", "PapannomorkasbonPage", "QrisstatistransaksiPage"});
        openApp();
    }
    void init() {
        // Each test starts signed in as a cashier on a fresh backend, with no recorded indexes and
        // an empty console.
        clearSession();
        signIn(Role::Cashier);
        resetBackend();
        kasirIndexes.clear();
        g_console.clear();
    }
    void cleanup() {
        // Replacing the stack with a blank widget closes the drawer. Waiting for every reply to be
        // taken keeps a late answer from reaching the next test.
        nav->pushAndRemoveAll(new QWidget);
        QTRY_VERIFY(repliesTaken());
    }
    void cleanupTestCase() { closeApp(); }

    // ---- Sums ----

    void sums_data() {
        // Columns: the lines, the discount and tax written as "amount kind", and the four expected
        // sums.
        QTest::addColumn<QList<Line>>("lines");
        QTest::addColumn<QString>("diskon");  // amount, kind; empty: unticked
        QTest::addColumn<QString>("pajak");
        QTest::addColumn<QStringList>("expected");  // Subtotal, Diskon, Pajak, Total
        // 15000 × 2 + 2500 = 32500. With nothing ticked, discount and tax are 0 and the total
        // equals the subtotal.
        QTest::newRow("two lines, nothing ticked")
            << QList<Line>{{15000, 2}, {2500, 1}} << QString() << QString()
            << QStringList{"Rp 32.500,00", "Rp 0,00", "Rp 0,00", "Rp 32.500,00"};
        // Subtotal 20000 + 5000 = 25000. Ten percent is 2500, the fixed tax is 1000, and the total
        // is 25000 − 2500 + 1000 = 23500.
        QTest::newRow("10 persen and 1000 nominal")
            << QList<Line>{{10000, 2}, {5000, 1}} << "10 persen"
            << "1000 nominal"
            << QStringList{"Rp 25.000,00", "Rp 2.500,00", "Rp 1.000,00", "Rp 23.500,00"};
        // Ten percent of 15999 is 1599.9; the cut toward zero gives 1599, so the total is 15999 −
        // 1599 = 14400.
        QTest::newRow("10 persen of 15999 cut toward zero")
            << QList<Line>{{15999, 1}} << "10 persen" << QString()
            << QStringList{"Rp 15.999,00", "Rp 1.599,00", "Rp 0,00", "Rp 14.400,00"};
        // A fractional percentage: 12.5 % of 10000 is exactly 1250, giving a total of 8750.
        QTest::newRow("12.5 persen of 10000")
            << QList<Line>{{10000, 1}} << "12.5 persen" << QString()
            << QStringList{"Rp 10.000,00", "Rp 1.250,00", "Rp 0,00", "Rp 8.750,00"};
        // In doubles, 0.29 × 100 comes out just under 29, so a truncated double would show 28. The
        // page must give exactly 29.
        QTest::newRow("29 persen of 100 exactly")
            << QList<Line>{{100, 1}} << "29 persen" << QString()
            << QStringList{"Rp 100,00", "Rp 29,00", "Rp 0,00", "Rp 71,00"};
        // Both rates are taken of the subtotal 20000: tax is 2000, not 10 % of the discounted
        // 18000 (1800). The total stays at 20000.
        QTest::newRow("tax of the undiscounted sum")
            << QList<Line>{{10000, 2}} << "10 persen"
            << "10 persen"
            << QStringList{"Rp 20.000,00", "Rp 2.000,00", "Rp 2.000,00", "Rp 20.000,00"};
    }
    void sums() {
        QFETCH(QList<Line>, lines);
        QFETCH(QString, diskon);
        QFETCH(QString, pajak);
        QFETCH(QStringList, expected);
        KeranjangPage* page = openWithLines(lines);
        // "10 persen" splits into amount "10" and kind "persen".
        if (!diskon.isEmpty()) {
            const QStringList d = diskon.split(' ');
            // Queued before the tick, because the tick itself starts the discount read that takes
            // this reply.
            backend->failNext(kDiskon, Fault::body(200, active("diskon", d[0], d[1])));
            tick(page->diskonBox());
        }
        if (!pajak.isEmpty()) {
            const QStringList t = pajak.split(' ');
            backend->failNext(kPajak, Fault::body(200, active("pajak", t[0], t[1])));
            tick(page->pajakBox());
        }
        // Retried per row, because the sums update only after the discount and tax replies arrive.
        for (int row = 0; row < 4; ++row) {
            QTRY_COMPARE(sum(page, row), expected[row]);
        }
        // Pictures are taken only for this row. At 1400 wide the drawer is expected to be 400
        // wide; the window is then set back to 1000 × 720 for the next test.
        if (QTest::currentDataTag() == QByteArray("10 persen and 1000 nominal")) {
            screenshot(app.get(), "keranjang_ticks_1000");
            app->resize(1400, 800);
            QTRY_COMPARE(page->width(), 400);
            screenshot(app.get(), "keranjang_ticks_1400");
            app->resize(1000, 720);
        }
    }

    // A ticked percentage follows the lines: a plus, lines arriving after the
    // tick, a fixed amount above the subtotal, and unticking.
    void percentageFollowsLines() {
        // Ten percent of 10000 × 2 gives 2000 before any plus.
        KeranjangPage* page = openWithLines({{10000, 2}});
        backend->failNext(kDiskon, Fault::body(200, active("diskon", "10", "persen")));
        tick(page->diskonBox());
        QTRY_COMPARE(page->nominalDiskon(), qint64(2000));

        // The re-read after the plus returns qty 3, so the subtotal is 30000, the discount 3000
        // and the total 27000.
        backend->failNext(kShow, Fault::body(200, cart({{10000, 3}})));
        // The plus is painted, not a widget, so the click goes to its rectangle's centre on row 0.
        QTest::mouseClick(page->linesView(), Qt::LeftButton, {},
                          page->linesView()->plusRect(0).center());
        QTRY_COMPARE(page->subtotal(), qint64(30000));
        QCOMPARE(page->nominalDiskon(), qint64(3000));
        QCOMPARE(sum(page, 3), QStringLiteral("Rp 27.000,00"));
        const auto posted = backend->requestsTo(kTambah);
        QCOMPARE(posted.size(), 1);
        QCOMPARE(posted[0].fieldValue("id_keranjang"), QStringLiteral("12"));
        QCOMPARE(posted[0].fieldValue("qty"), QStringLiteral("1"));
        QVERIFY(!posted[0].hasField("id_toko"));

        // Unticking: nothing taken, the total rises by the former amount.
        tick(page->diskonBox(), false);
        // Plain QCOMPARE with no wait: unticking is expected to recompute at once, with no read
        // involved.
        QCOMPARE(sum(page, 1), QStringLiteral("Rp 0,00"));
        QCOMPARE(sum(page, 3), QStringLiteral("Rp 30.000,00"));
    }
    void tickedBeforeLinesArrive() {
        // The cart read is held, so the tick below happens while the page still has no lines.
        backend->failNext(kShow, Fault::held());
        KeranjangPage* page = openDrawer();
        // The page's cart read must have reached the backend before the discount fault is queued,
        // so that each request takes its own reply.
        QTRY_COMPARE(backend->requestsTo(kShow).size(), 1);
        backend->failNext(kDiskon, Fault::body(200, active("diskon", "10", "persen")));
        tick(page->diskonBox());
        QTRY_COMPARE(backend->requestsTo(kDiskon).size(), 1);
        // The discount is read (the console says so) while no line has arrived.
        QTRY_VERIFY(consoleSaid("diskon aktif"));
        // Row 1 is the discount, which stays at zero with no lines to take it from.
        QCOMPARE(page->sumLabel(1)->text(), QStringLiteral("Rp 0,00"));
        // The demo cashier's cart arrives after the tick: 10 % of it.
        backend->releaseHeld();
        QTRY_VERIFY(page->subtotal() > 0);
        // Integer division matches the cut toward zero for a positive subtotal, with no fixed
        // number needed for the demo cart.
        QCOMPARE(page->nominalDiskon(), page->subtotal() / 10);
    }
    // A percentage written with many decimals, as a float's text form may be,
    // stays exact after a plus: 12.345678901234 % of 500000, then of 750000
    // (where a 64-bit product of its digits overflows).
    void longPercentageAfterPlus() {
        // 250000 × 2 = 500000, and 12.345678901234 % of it is 61728.394…, cut to 61728.
        KeranjangPage* page = openWithLines({{250000, 2}});
        backend->failNext(kDiskon, Fault::body(200, active("diskon", "12.345678901234", "persen")));
        tick(page->diskonBox());
        QTRY_COMPARE(page->nominalDiskon(), qint64(61728));
        QCOMPARE(sum(page, 1), QStringLiteral("Rp 61.728,00"));
        screenshot(app.get(), "keranjang_long_percentage");

        // After the plus the subtotal is 750000. The digits 12345678901234 × 750000 ≈ 9.26e18,
        // above the 64-bit limit of about 9.22e18, while × 500000 still fits.
        backend->failNext(kShow, Fault::body(200, cart({{250000, 3}})));
        QTest::mouseClick(page->linesView(), Qt::LeftButton, {},
                          page->linesView()->plusRect(0).center());
        QTRY_COMPARE(page->subtotal(), qint64(750000));
        // 750000 × 0.12345678901234 = 92592.59…, cut to 92592; the total is 750000 − 92592 =
        // 657408.
        QCOMPARE(page->nominalDiskon(), qint64(92592));
        QCOMPARE(sum(page, 3), QStringLiteral("Rp 657.408,00"));
        // The rule keeps the amount exactly as the backend sent it, with no rounding.
        QCOMPARE(page->rule().diskon->amount, QStringLiteral("12.345678901234"));
        screenshot(app.get(), "keranjang_long_percentage_plus");
    }

    // A cart whose lines cannot be priced, or whose sums do not fit 64 bits,
    // shows "Gagal Menampilkan Data" in red in place of its sums and offers no
    // payment. (An unchecked sum or product of these aborts the sanitizer build.)
    void unsummableCart_data() {
        // Each row is a raw JSON pair, so the price and quantity may be strings, numbers or null.
        QTest::addColumn<QJsonArray>("rows");  // harga, qty pairs as sent
        QTest::addColumn<QString>("tax");      // a fixed tax ticked, if any
        const auto row = [](const QJsonValue& harga, const QJsonValue& qty) {
            return QJsonArray{harga, qty};
        };
        // 9223372036854775807 is the largest qint64, so twice it overflows the product.
        QTest::newRow("largest price times 2")
            << QJsonArray{row("9223372036854775807", 2)} << QString();
        // Each line fits on its own; only the sum max + 1 overflows.
        QTest::newRow("lines whose sum does not fit")
            << QJsonArray{row("9223372036854775807", 1), row("1", 1)} << QString();
        QTest::newRow("unreadable price") << QJsonArray{row("abc", 1), row("1000", 1)} << QString();
        // One past the largest qint64, so the price text itself cannot be read into 64 bits.
        QTest::newRow("price beyond 64 bits")
            << QJsonArray{row("9223372036854775808", 1)} << QString();
        QTest::newRow("quantity with decimals") << QJsonArray{row("1000", "1.5")} << QString();
        QTest::newRow("missing quantity") << QJsonArray{row("1000", QJsonValue::Null)} << QString();
        // 9223372036854775000 fits as a subtotal, but adding the fixed tax of 1000 gives …776000,
        // past the limit of …775807.
        QTest::newRow("a tax past the largest total")
            << QJsonArray{row("9223372036854775000", 1)} << "1000";
    }
    void unsummableCart() {
        QFETCH(QJsonArray, rows);
        QFETCH(QString, tax);
        QJsonArray lines;
        int id = 12;
        for (const QJsonValue& r : rows) {
            // Built like cart(), but the price and qty go in untouched, whatever their JSON type.
            lines.append(QJsonObject{{"id", id},
                                     {"nama", QStringLiteral("Barang %1").arg(id)},
                                     {"harga", r.toArray().at(0)},
                                     {"photo", QJsonValue::Null},
                                     {"qty", r.toArray().at(1)},
                                     {"id_toko", 7}});
            ++id;
        }
        KeranjangPage* page = openDrawer(envelope(lines));
        QTRY_COMPARE(page->lines().size(), lines.size());
        // In the tax row the cart first sums; only the tick pushes it out of range.
        if (!tax.isEmpty()) {
            QVERIFY(page->summed());
            backend->failNext(kPajak, Fault::body(200, active("pajak", tax, "nominal")));
            tick(page->pajakBox());
            QTRY_VERIFY(!page->summed());
        }
        QVERIFY(!page->summed());
        QVERIFY(page->failureLabel()->isVisible());
        QCOMPARE(page->failureLabel()->text(), QStringLiteral("Gagal Menampilkan Data"));
        // All four sums show "-" rather than a number.
        for (int r = 0; r < 4; ++r) {
            QCOMPARE(sum(page, r), QStringLiteral("-"));
        }
        // The lines are painted without a wrapped amount.
        page->linesView()->repaint();
        if (QTest::currentDataTag() == QByteArray("largest price times 2")) {
            screenshot(app.get(), "keranjang_unsummable");
        }
        // Payment is refused with a red snackbar, and no sheet is made.
        page->pembayaranButton()->click();
        QCOMPARE(Snackbar::currentText(nav), QStringLiteral("Gagal Menampilkan Data"));
        QCOMPARE(Snackbar::currentColor(nav), QColor(Theme::failure()));
        QVERIFY(!page->sheet());
    }

    // A re-read that failed after a plus: "Pembayaran" reads the cart again
    // before its sheet, and says so in red when that read fails too.
    void pembayaranAfterAFailedReread() {
        KeranjangPage* page = openWithLines({{1000, 1}});
        // Two failing replies are queued: the re-read after the plus, then Pembayaran's own read.
        // Read 1 is the opening load, reads 2 and 3 fail, and read 4 succeeds.
        backend->failNext(kShow, Fault::status(500), 2);
        QTest::mouseClick(page->linesView(), Qt::LeftButton, {},
                          page->linesView()->plusRect(0).center());
        QTRY_COMPARE(backend->requestsTo(kShow).size(), 2);
        // Waiting for the failed reply before clicking ensures that Pembayaran sees a cart whose
        // re-read failed.
        QTRY_VERIFY(repliesTaken());
        page->pembayaranButton()->click();
        QTRY_COMPARE(backend->requestsTo(kShow).size(), 3);
        QTRY_COMPARE(lastSnackbarText(), QStringLiteral("Gagal Menampilkan Data"));
        QVERIFY(!page->sheet());
        // Read again, with the server's cart: the sheet opens over it.
        backend->failNext(kShow, Fault::body(200, cart({{1000, 2}})));
        page->pembayaranButton()->click();
        QTRY_VERIFY(page->sheet());
        // 1000 × 2: the sheet opens over the server's fresh cart, not the one the page held
        // before.
        QCOMPARE(page->subtotal(), qint64(2000));
        QCOMPARE(backend->requestsTo(kShow).size(), 4);
    }

    void nominalAboveSubtotal() {
        KeranjangPage* page = openWithLines({{3000, 1}});
        backend->failNext(kDiskon, Fault::body(200, active("diskon", "5000", "nominal")));
        tick(page->diskonBox());
        // 3000 − 5000 = −2000: a fixed discount larger than the subtotal is not clamped at zero.
        QTRY_COMPARE(page->payable(), qint64(-2000));
    }

    // ---- Ticks and lines ----

    void noneActive_data() {
        QTest::addColumn<bool>("diskon");
        QTest::newRow("diskon") << true;
        QTest::newRow("pajak") << false;
    }
    void noneActive() {
        QFETCH(bool, diskon);
        KeranjangPage* page = openWithLines({{15000, 2}});
        backend->failNext(diskon ? kDiskon : kPajak,
                          Fault::body(200, active(diskon ? "diskon" : "pajak", {}, {})));
        tick(diskon ? page->diskonBox() : page->pajakBox());
        QTRY_VERIFY(topAlert());
        AlertDialog* alert = topAlert();
        QCOMPARE(alert->title(), diskon ? QStringLiteral("Diskon Belum di Pilih")
                                        : QStringLiteral("Pajak Belum di Pilih"));
        QCOMPARE(alert->kind(), AlertDialog::Kind::Error);
        // The box stays ticked and nothing is taken while the error alert is shown.
        QVERIFY((diskon ? page->diskonBox() : page->pajakBox())->isChecked());
        QCOMPARE(diskon ? page->nominalDiskon() : page->nominalPajak(), qint64(0));
        if (diskon) {
            waitForSlideIn(alert);
            screenshot(app.get(), "keranjang_diskon_belum_dipilih");
        }
        // "Pilih" opens the matching settings page over the alert; popping it shows the same alert
        // again.
        labelled(alert, "Pilih")->click();
        QTRY_COMPARE(Pages::nameOf(nav->topScreen()),
                     diskon ? QStringLiteral("DiskonPage") : QStringLiteral("PajakPage"));
        nav->pop();
        QTRY_COMPARE(topAlert(), alert);
        labelled(alert, "Kembali")->click();
        // "Kembali" opens the cashier shell exactly once, with index "0".
        QCOMPARE(kasirIndexes, QStringList{"0"});
    }
    void failedReadsApplyNothing_data() {
        // 0 is a success-false reply, 1 a server error, and 2 a reply whose amount is not a
        // number.
        QTest::addColumn<int>("kind");  // 0 gagal, 1 error, 2 unreadable amount
        QTest::newRow("gagal") << 0;
        QTest::newRow("error reply") << 1;
        QTest::newRow("unreadable amount") << 2;
    }
    void failedReadsApplyNothing() {
        QFETCH(int, kind);
        KeranjangPage* page = openWithLines({{15000, 2}});
        if (kind == 0) {
            // The info line must be logged by the gagal path, or the test fails; the ignore also
            // keeps it out of the output.
            QTest::ignoreMessage(QtInfoMsg, "gagal memperoleh diskon aktif");
            backend->failNext(kDiskon, Fault::successFalse());
        } else if (kind == 1) {
            backend->failNext(kDiskon, Fault::status(500));
        } else {
            backend->failNext(kDiskon, Fault::body(200, active("diskon", "abc", "persen")));
        }
        tick(page->diskonBox());
        QTRY_COMPARE(backend->requestsTo(kDiskon).size(), 1);
        // All replies are handled before checking that the box stays ticked, nothing is taken and
        // no alert appears.
        QTRY_VERIFY(repliesTaken());
        QVERIFY(page->diskonBox()->isChecked());
        QCOMPARE(page->nominalDiskon(), qint64(0));
        QVERIFY(!topAlert());
        // The lines changing later still take nothing.
        backend->failNext(kShow, Fault::body(200, cart({{15000, 3}})));
        // A direct re-read: 15000 × 3 = 45000, and the failed discount still takes nothing.
        page->getKeranjang();
        QTRY_COMPARE(page->subtotal(), qint64(45000));
        QCOMPARE(page->nominalDiskon(), qint64(0));
    }
    // Quick taps: the replies of their re-reads overlap; the newest read decides.
    void overlappingTapsEndOnNewestRead() {
        KeranjangPage* page = openWithLines({{1000, 1}});
        // The first re-read's reply (qty 2) is held; the second re-read gets qty 3 at once.
        backend->failNext(kShow, Fault::heldBody(200, cart({{1000, 2}})));
        backend->failNext(kShow, Fault::body(200, cart({{1000, 3}})));
        const QPoint plus = page->linesView()->plusRect(0).center();
        QTest::mouseClick(page->linesView(), Qt::LeftButton, {}, plus);
        // The backend hands its faults out in the order the reads reach it: the
        // second tap waits until the first tap's read has taken the held reply.
        QTRY_COMPARE(backend->requestsTo(kShow).size(), 2);
        QTest::mouseClick(page->linesView(), Qt::LeftButton, {}, plus);
        QTRY_COMPARE(backend->requestsTo(kShow).size(), 3);
        // The second, newer read is shown while the first is still held.
        QTRY_COMPARE(page->lines().first().qty, QStringLiteral("3"));
        // The first read's reply comes last.
        backend->releaseHeld();
        QTRY_VERIFY(repliesTaken());
        // The late qty-2 reply arrives last but is dropped, so qty 3 and a subtotal of 3000
        // remain.
        QCOMPARE(page->lines().first().qty, QStringLiteral("3"));
        QCOMPARE(page->subtotal(), qint64(3000));
    }

    // The painted buttons answer the keyboard too: a line chosen with Down, then "-".
    void keyboardReachesButtons() {
        KeranjangPage* page = openWithLines({{1000, 1}, {2000, 2}});
        // Tab focus reason, as if the user had tabbed into the list before pressing Down.
        page->linesView()->setFocus(Qt::TabFocusReason);
        QTest::keyClick(page->linesView(), Qt::Key_Down);
        // The test expects Down to land on the second line, id 13, and Minus to reduce it.
        QTest::keyClick(page->linesView(), Qt::Key_Minus);
        QTRY_COMPARE(backend->requestsTo("app/v1/keranjang/kurangiqty").size(), 1);
        QCOMPARE(backend->requestsTo("app/v1/keranjang/kurangiqty")[0].fieldValue("id_keranjang"),
                 QStringLiteral("13"));
        QTRY_COMPARE(backend->requestsTo(kShow).size(), 2);

        // And screen readers: one named button each, pressed by its action (the
        // re-read brought the demo cashier's cart).
        QTRY_VERIFY(repliesTaken());
        // After the re-read the cart is the backend's own, so ids and names come from the page
        // rather than from the sent lines.
        const QList<KeranjangModel> lines = page->lines();
        QVERIFY(lines.size() >= 2);
        QAccessibleInterface* list = QAccessible::queryAccessibleInterface(page->linesView());
        QVERIFY(list);
        QCOMPARE(list->childCount(), 2 * int(lines.size()));
        QAccessibleInterface* plus = list->child(1);
        QCOMPARE(plus->role(), QAccessible::Button);
        QCOMPARE(plus->text(QAccessible::Name), "Tambah " + lines[0].nama.value_or(QString()));
        QCOMPARE(list->child(2)->text(QAccessible::Name),
                 "Kurangi " + lines[1].nama.value_or(QString()));
        // Pressing through the accessibility action posts tambahqty just as a click does.
        plus->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        QTRY_COMPARE(backend->requestsTo(kTambah).size(), 1);
        QCOMPARE(backend->requestsTo(kTambah)[0].fieldValue("id_keranjang"), lines[0].id);
    }

    // ---- Store credit ----

    void kasbonRows() {
        KeranjangPage* page = openWithLines({{15000, 2}, {2500, 1}});
        // Readable by name too, as a property of the cart.
        QCOMPARE(page->property("jenis_pembayaran"), QVariant(1));
        tick(page->kasbonBox());
        QVERIFY(page->pelangganField()->isVisible());
        QTRY_COMPARE(page->pelangganField()->shownText(), QStringLiteral("Ibu Siti Aminah"));
        // Every demo customer is offered, and the first is shown at once.
        QCOMPARE(page->pelangganField()->choices().size(), kDemoCustomers);
        // The due date starts at today in dd/MM/yyyy and can only be changed through the picker.
        QCOMPARE(page->tglTempoField()->text(), QDate::currentDate().toString("dd/MM/yyyy"));
        QVERIFY(!page->tglTempoField()->takesTyping());
        QCOMPARE(page->jenisPembayaran(), 0);
        QCOMPARE(page->property("jenis_pembayaran"), QVariant(0));

        // Checked only on "Pembayaran": the note is required.
        page->pembayaranButton()->click();
        // The note is checked only when Pembayaran is pressed, and the sheet is then withheld.
        QCOMPARE(page->keteranganField()->error(), QStringLiteral("Keterangan Harus Diisi"));
        QVERIFY(!page->sheet());
        // The messages laid out beneath their fields before the picture.
        QTRY_VERIFY(page->keteranganField()->height() >=
                    page->keteranganField()->sizeHint().height());
        screenshot(app.get(), "keranjang_kasbon_messages");

        QTest::keyClicks(page->keteranganField()->edit(), "Bayar minggu depan");
        BottomSheet* sheet = openSheet(page);
        // On store credit the sheet offers only TUNAI.
        QVERIFY(labelled(sheet, "TUNAI"));
        QVERIFY(!labelled(sheet, "QRIS"));
        QVERIFY(!labelled(sheet, "EDC"));
        screenshot(app.get(), "keranjang_sheet_kasbon");
        sheet->close();

        // Unticked, the note is not checked and the sheet has all three.
        page->keteranganField()->edit()->clear();
        tick(page->kasbonBox(), false);
        QCOMPARE(page->jenisPembayaran(), 1);
        QCOMPARE(page->property("jenis_pembayaran"), QVariant(1));
        sheet = openSheet(page);
        QVERIFY(labelled(sheet, "QRIS"));
        QVERIFY(labelled(sheet, "EDC"));
        screenshot(app.get(), "keranjang_sheet");
    }
    void customerRequired_data() {
        // An empty reply stands for a success-false refusal of the customer list.
        QTest::addColumn<QByteArray>("reply");  // empty: refused
        QTest::newRow("choices refused") << QByteArray();
        QTest::newRow("no customers") << envelope(QJsonArray());
        QTest::newRow("id null") << envelope(
            QJsonArray{QJsonObject{{"id", QJsonValue::Null}, {"nama", "Tanpa Id"}}});
        QTest::newRow("id 0") << envelope(QJsonArray{QJsonObject{{"id", 0}, {"nama", "Nol"}}});
    }
    void customerRequired() {
        QFETCH(QByteArray, reply);
        // Queued before the drawer opens, because the drawer asks for customers as it opens; one
        // request is seen before any tick.
        backend->failNext(kPelanggan,
                          reply.isEmpty() ? Fault::successFalse() : Fault::body(200, reply));
        KeranjangPage* page = openWithLines({{15000, 1}});
        QTRY_COMPARE(backend->requestsTo(kPelanggan).size(), 1);
        QTRY_VERIFY(repliesTaken());
        tick(page->kasbonBox());
        QTest::keyClicks(page->keteranganField()->edit(), "Catatan");
        page->pembayaranButton()->click();
        // With no usable customer, Pembayaran marks the customer field and opens no sheet.
        QCOMPARE(page->pelangganField()->error(), QStringLiteral("Pelanggan* Harus Diisi"));
        QVERIFY(!page->sheet());
    }
    // "+ Pelanggan" leaves the drawer as it was; a reopened drawer starts afresh.
    void addCustomerAndReopen() {
        KeranjangPage* page = openWithLines({{15000, 1}});
        tick(page->kasbonBox());
        QTRY_COMPARE(page->pelangganField()->choices().size(), kDemoCustomers);
        // A customer other than the first, so the return from the add page can show the choice
        // kept.
        page->pelangganField()->setValue("2");
        page->tambahPelangganButton()->click();
        QTRY_COMPARE(Pages::nameOf(nav->topScreen()), QStringLiteral("PelangganaddPage"));
        nav->back();
        QTRY_VERIFY(page->isVisible());
        QCOMPARE(page->idPelanggan(), QStringLiteral("2"));
        QCOMPARE(page->pelangganField()->choices().size(), kDemoCustomers);
        // Coming back reads the customer list no second time.
        QCOMPARE(backend->requestsTo(kPelanggan).size(), 1);

        // A new drawer starts unticked, with its field hidden and the first customer chosen again.
        KeranjangPage* again = openWithLines({{15000, 1}});
        QVERIFY(!again->kasbonBox()->isChecked());
        QVERIFY(!again->pelangganField()->isVisible());
        QTRY_COMPARE(again->idPelanggan(), QStringLiteral("1"));
    }
    void datePicker() {
        KeranjangPage* page = openWithLines({{15000, 1}});
        tick(page->kasbonBox());
        // The due date before the picker opens, compared after a cancel.
        const QDateTime before = page->tanggalJatuhtempo();
        page->pilihButton()->click();
        auto* picker = qobject_cast<DatePicker*>(nav->top());
        QVERIFY(picker);
        QCOMPARE(picker->calendar()->selectedDate(), QDate::currentDate());
        // The picker allows 2000-01-01 through 2100-01-01.
        QCOMPARE(picker->calendar()->minimumDate(), QDate(2000, 1, 1));
        QCOMPARE(picker->calendar()->maximumDate(), QDate(2100, 1, 1));
        // Days outside the range cannot be chosen: the calendar stops at its ends.
        picker->calendar()->setSelectedDate(QDate(1999, 12, 31));
        QCOMPARE(picker->calendar()->selectedDate(), QDate(2000, 1, 1));
        picker->calendar()->setSelectedDate(QDate(2100, 1, 2));
        QCOMPARE(picker->calendar()->selectedDate(), QDate(2100, 1, 1));
        // A date chosen and then cancelled must leave both the field and the stored date as they
        // were.
        picker->calendar()->setSelectedDate(QDate(2025, 8, 7));
        // A cancel changes nothing.
        picker->cancelButton()->click();
        QCOMPARE(page->tanggalJatuhtempo(), before);
        QCOMPARE(page->tglTempoField()->text(), before.toString("dd/MM/yyyy"));

        page->pilihButton()->click();
        picker = qobject_cast<DatePicker*>(nav->top());
        QVERIFY(picker);
        picker->calendar()->setSelectedDate(QDate(2025, 8, 7));
        screenshot(app.get(), "keranjang_date_picker");
        picker->okButton()->click();
        // "OK" writes the day as dd/MM/yyyy and stores the start of that day.
        QCOMPARE(page->tglTempoField()->text(), QStringLiteral("07/08/2025"));
        QCOMPARE(page->tanggalJatuhtempo(), QDate(2025, 8, 7).startOfDay());

        // Handed on to the store-credit pad with the customer, note and totals.
        QTest::keyClicks(page->keteranganField()->edit(), "Tempo");
        // Waits for the first customer, id 1, before handing values on.
        QTRY_COMPARE(page->idPelanggan(), QStringLiteral("1"));
        BottomSheet* sheet = openSheet(page);
        labelled(sheet, "TUNAI")->click();
        QTRY_VERIFY(topStandIn());
        StandInScreen* pad = topStandIn();
        QCOMPARE(pad->name(), QStringLiteral("PapannomorkasbonPage"));
        const QVariantMap a = pad->args();
        // With one line of 15000 and no discount or tax, total and nominal are both 15000.
        QCOMPARE(a.value("total").toLongLong(), qint64(15000));
        QCOMPARE(a.value("nominal").toLongLong(), qint64(15000));
        QCOMPARE(a.value("diskon").toLongLong(), qint64(0));
        QCOMPARE(a.value("pajak").toLongLong(), qint64(0));
        QCOMPARE(a.value("jenis_pembayaran").toInt(), 0);
        QCOMPARE(a.value("id_pelanggan").toLongLong(), qint64(1));
        QCOMPARE(a.value("keterangan").toString(), QStringLiteral("Tempo"));
        QCOMPARE(a.value("tanggal").toDateTime(), QDate(2025, 8, 7).startOfDay());
    }

    // ---- Payment ----

    void minimumTotals_data() {
        // One line of 1000 with a fixed discount; the row names give the resulting total: G 0 is
        // 1000 off, G 1 is 999 off and G −1 is 1001 off.
        QTest::addColumn<qint64>("discount");  // fixed, on one line of 1000
        QTest::addColumn<QString>("entry");
        QTest::addColumn<QString>("alertText");  // empty: the entry goes on
        for (const char* entry : {"TUNAI", "EDC"}) {
            const QString e = QString::fromLatin1(entry);
            // A total of 0 or −1 gets the entry's minimum alert.
            const QString minimum = e == "TUNAI" ? "Pembayaran Tunai Minimal Rp 1/transaksi"
                                                 : "Pembayaran EDC Minimal Rp 1/transaksi";
            QTest::addRow("%s G 0", entry) << qint64(1000) << e << minimum;
            // At a total of 1, TUNAI goes straight on, while EDC first shows its info alert.
            QTest::addRow("%s G 1", entry)
                << qint64(999) << e
                << (e == "EDC" ? QStringLiteral("Kasir Hanya Menyimpan Informasi Transaksi EDC")
                               : QString());
            QTest::addRow("%s G -1", entry) << qint64(1001) << e << minimum;
        }
    }
    void minimumTotals() {
        QFETCH(qint64, discount);
        QFETCH(QString, entry);
        QFETCH(QString, alertText);
        KeranjangPage* page = openWithLines({{1000, 1}});
        backend->failNext(kDiskon,
                          Fault::body(200, active("diskon", QString::number(discount), "nominal")));
        tick(page->diskonBox());
        QTRY_COMPARE(page->nominalDiskon(), discount);
        BottomSheet* sheet = openSheet(page);
        labelled(sheet, entry)->click();
        // No alert means the number pad opens with a total of 1.
        if (alertText.isEmpty()) {
            QTRY_VERIFY(topStandIn());
            QCOMPARE(topStandIn()->name(), QStringLiteral("PapannomorPage"));
            QCOMPARE(topStandIn()->args().value("total").toLongLong(), qint64(1));
            return;
        }
        QTRY_VERIFY(topAlert());
        AlertDialog* alert = topAlert();
        QCOMPARE(alert->text(), alertText);
        QCOMPARE(alert->kind(), AlertDialog::Kind::Info);
        // Only EDC G 1 continues: "Lanjut" opens the card form with discount 999, total 1 and
        // payment kind 1, and the alert stays under it.
        if (QTest::currentDataTag() == QByteArray("EDC G 1")) {
            waitForSlideIn(alert);
            screenshot(app.get(), "keranjang_pembayaran_edc");
            labelled(alert, "Lanjut")->click();
            QTRY_VERIFY(topStandIn());
            QCOMPARE(topStandIn()->name(), QStringLiteral("EdcbankPage"));
            const QVariantMap a = topStandIn()->args();
            QCOMPARE(a.value("diskon").toLongLong(), qint64(999));
            QCOMPARE(a.value("pajak").toLongLong(), qint64(0));
            QCOMPARE(a.value("total").toLongLong(), qint64(1));
            QCOMPARE(a.value("jenis_pembayaran").toInt(), 1);
            // The alert stays beneath the form.
            nav->pop();
            QTRY_COMPARE(topAlert(), alert);
        }
        // "Kembali" opens the cashier shell with index "0", while the alert stays in the
        // navigator's stack.
        labelled(alert, "Kembali")->click();
        QCOMPARE(kasirIndexes, QStringList{"0"});
        QVERIFY(nav->contains(alert));
    }
    void noLinesNoSheet() {
        KeranjangPage* page = openDrawer(envelope(QJsonArray()));
        QTRY_COMPARE(backend->requestsTo(kShow).size(), 1);
        QTRY_VERIFY(repliesTaken());
        backend->failNext(kPajak, Fault::body(200, active("pajak", "1000", "nominal")));
        tick(page->pajakBox());
        // The fixed tax alone makes 1000 payable with no lines at all.
        QTRY_COMPARE(page->payable(), qint64(1000));
        page->pembayaranButton()->click();
        // The empty line list decides here, not the positive total.
        QCOMPARE(lastSnackbarText(), QStringLiteral("Keranjang Kosong"));
        QCOMPARE(lastSnackbarColor(), QColor(Theme::failure()));
        QVERIFY(!page->sheet());
    }
    void qrisHandsOnTotal() {
        KeranjangPage* page = openWithLines({{15000, 2}, {2500, 1}});
        backend->failNext(kPajak, Fault::body(200, active("pajak", "10", "persen")));
        tick(page->pajakBox());
        // Subtotal 30000 + 2500 = 32500, so a 10 % tax is 3250.
        QTRY_COMPARE(page->nominalPajak(), qint64(3250));
        BottomSheet* sheet = openSheet(page);
        labelled(sheet, "QRIS")->click();
        // The head office has its QRIS picture: "OK" of the question goes on.
        QTRY_VERIFY(topAlert());
        QCOMPARE(topAlert()->text(), QStringLiteral("Pastikan Toko Anda Sudah Memiliki QRIS"));
        // "OK" accepts the QRIS question and opens the status screen.
        labelled(topAlert(), "OK")->click();
        QTRY_VERIFY(topStandIn());
        QCOMPARE(topStandIn()->name(), QStringLiteral("QrisstatistransaksiPage"));
        const QVariantMap a = topStandIn()->args();
        // 32500 + 3250 = 35750, paid in full with nothing back.
        QCOMPARE(a.value("total").toLongLong(), qint64(35750));
        QCOMPARE(a.value("pembayaran").toLongLong(), qint64(35750));
        QCOMPARE(a.value("kembalian").toLongLong(), qint64(0));
        QCOMPARE(a.value("status_transaksi").toLongLong(), qint64(1));
        QCOMPARE(a.value("pajak").toLongLong(), qint64(3250));
        QCOMPARE(a.value("jenis_pembayaran").toInt(), 1);
        // The sheet and the drawer stay beneath.
        QVERIFY(nav->contains(sheet));
    }
    // Thirty lines scroll; "Pembayaran" stays in view under them at every
    // window size the program allows, the smallest included.
    void thirtyLines_data() {
        QTest::addColumn<QSize>("window");
        // Read when the data function runs, after initTestCase has opened the app.
        QTest::newRow("the smallest") << app->minimumSize();
        QTest::newRow("1000 x 720") << QSize(1000, 720);
        QTest::newRow("the program's own, 1200 x 800") << QSize(1200, 800);
    }
    void thirtyLines() {
        QFETCH(QSize, window);
        app->resize(window);
        // Restores 1000 × 720 on every exit, including a failed check that returns early.
        const auto restore = qScopeGuard([this] { app->resize(1000, 720); });
        QList<Line> lines;
        for (int i = 0; i < 30; ++i) {
            // Prices run 1000, 1250 … 8250, and quantities cycle 1, 2, 3.
            lines.append({1000 + i * 250, 1 + i % 3});
        }
        KeranjangPage* page = openWithLines(lines);
        settle(app.get());
        QPushButton* pay = page->pembayaranButton();
        QVERIFY(pay->isVisible());
        // The button's rectangle in window coordinates must lie wholly inside the window.
        const QRect shown(pay->mapTo(app.get(), QPoint()), pay->size());
        QVERIFY2(app->rect().contains(shown), qPrintable(QStringLiteral("%1,%2 %3x%4")
                                                             .arg(shown.x())
                                                             .arg(shown.y())
                                                             .arg(shown.width())
                                                             .arg(shown.height())));
        QVERIFY(page->scrollArea()->verticalScrollBar()->maximum() > 0);  // the lines scroll
        screenshot(app.get(), QStringLiteral("keranjang_30_lines_%1").arg(window.height()));
        // The picture at the end of the scroll is taken only at 1000 × 720.
        if (window != QSize(1000, 720)) {
            return;
        }
        page->scrollArea()->verticalScrollBar()->setValue(
            page->scrollArea()->verticalScrollBar()->maximum());
        screenshot(app.get(), "keranjang_30_lines_end");
    }

    // A plus repaints its line's block alone, and the window then shows what
    // a whole fresh paint of the new lines shows: nothing stale around it.
    void plusRepaintsItsLineAlone() {
        // The line view stands alone as a top-level widget, without the drawer.
        KeranjangLines lines;
        QList<KeranjangModel> cart;
        for (int i = 0; i < 3; ++i) {
            KeranjangModel line;
            line.id = QString::number(i + 1);
            line.nama = QStringLiteral("Barang %1").arg(i + 1);
            line.harga = QStringLiteral("12500");
            line.qty = QStringLiteral("1");
            cart.append(line);
        }
        lines.setLines(cart);
        // Widened to 420 while keeping its own height.
        lines.resize(420, lines.height());
        auto* painted = new PaintedRegion(&lines);
        lines.show();
        QVERIFY(QTest::qWaitForWindowExposed(&lines));
        QTRY_VERIFY(!painted->region.isEmpty());
        // The first show paints the whole widget; the region is then emptied to catch only the
        // next paint.
        QTRY_VERIFY(painted->region.contains(lines.rect()));
        painted->region = QRegion();

        // Only the middle line changes, so the repaint should cover blockRect(1) alone.
        cart[1].qty = QStringLiteral("2");
        lines.setLines(cart);
        QTRY_VERIFY(!painted->region.isEmpty());
        QCOMPARE(painted->region.boundingRect(), lines.blockRect(1));

        // grabWindow reads what the screen shows, and grab() renders the widget afresh; the two
        // must match once in the same format.
        const QImage shown = lines.screen()->grabWindow(lines.winId()).toImage();
        const QImage fresh = lines.grab().toImage();
        QCOMPARE(shown.convertToFormat(fresh.format()), fresh);
        screenshot(&lines, "keranjang_after_plus");
    }
};

// QTEST_MAIN builds the application the test runs in and executes every private slot in order.
QTEST_MAIN(TestKeranjang)
#include "tst_keranjang.moc"
