// A sale post whose reply is lost after the server recorded it (the backend
// runs the route, then cuts the connection) is never posted again blind: the
// pad reads the cart again, and with its lines gone leads to the sale made (its
// receipt when the sales list names it beyond doubt, else the sales list);
// with its lines still there a repeat is safe. For the cash pad and the QRIS
// screen.

#include <QJsonObject>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include "apiservice/repository.h"
#include "app/my_app.h"
#include "app_test.h"
#include "pages/kasir/kasir_page.h"
#include "pages/kasir/pad_lines.h"
#include "pages/kasir/papannomor_page.h"
#include "pages/kasir/struk.h"
#include "pages/kasir/struk_state.h"
#include "widgets/page_registry.h"
#include "test_support.h"
#include "widgets/alert_dialog.h"
#include "widgets/navigator.h"
#include "widgets/papannomor.h"
#include "pages/kasir/qrisstatistransaksi_page.h"
#include "widgets/snackbar.h"

using namespace TestSupport;
using localbackend::Fault;
using localbackend::LocalBackend;

namespace {

const QString kLines = QStringLiteral("app/v1/keranjang/showdetail");
// The sales of the day, which name the sale posted.
const QString kSales = QStringLiteral("app/v1/transaksikasir/listsearch");
const QString kTunai = QStringLiteral("app/v1/transaksikasir/tunaistore");
const QString kQris = QStringLiteral("app/v1/transaksikasir/qrisstore");
const QString kGagal = QStringLiteral("Transaksi Gagal, Periksa Koneksi Internet");
// What a pad says while what became of its sale cannot be told: the sale, and
// where to look.
bool saysUnknown(const QString& text) {
    return text.startsWith(QLatin1String("Transaksi Rp ")) &&
           text.endsWith(QLatin1String(
               " mungkin sudah tersimpan. Periksa Daftar Transaksi sebelum menyimpan lagi."));
}
constexpr int kStore = LocalBackend::kHeadOfficeStoreId;

enum class Road { Cash, Qris };

// What the test arranges around the sale post, and what must follow.
enum class Case {
    RecordedNamed,    // the reply lost after the sale was recorded; the list names it
    RecordedUnnamed,  // the same, but the sales list cannot be read
    NotRecorded,      // the connection cut before the route ran
    CartUnread,       // cut before the route, and the cart's re-read fails once
};

}  // namespace

Q_DECLARE_METATYPE(Road)
Q_DECLARE_METATYPE(Case)

class TestLostSale : public AppTest {
    Q_OBJECT

    AlertDialog* topAlert() const { return qobject_cast<AlertDialog*>(nav->top()); }

    // Opens the road's screen over the cashier's grid; returns a function that
    // presses its pay button (the change alert's "OK" of the cash pad).
    std::function<void()> open(Road road) {
        nav->pushAndRemoveAll(Pages::create("KasirPage", {{"index", "0"}}));
        const qint64 total = cashierCart().second;
        if (road == Road::Qris) {
            auto* page = qobject_cast<QrisstatistransaksiPage*>(Pages::create(
                "QrisstatistransaksiPage", {{"total", total}, {"pembayaran", total}}));
            nav->push(page);
            [&] {
                QTRY_COMPARE(page->lines()->state(), PadLines::State::Read);
                QTRY_VERIFY(repliesTaken());
            }();
            QPointer<QrisstatistransaksiPage> guard(page);
            return [guard] {
                QVERIFY(guard);
                QVERIFY(guard->ok()->isEnabled());
                guard->ok()->click();
            };
        }
        auto* pad = qobject_cast<PapannomorPage*>(
            Pages::create("PapannomorPage", {{"total", total}, {"jenis_pembayaran", 1}}));
        nav->push(pad);
        [&] { QTRY_COMPARE(pad->lines()->state(), PadLines::State::Read); }();
        for (const QChar key : QString::number(total)) {
            pad->numPad()->digitKey(key.digitValue())->click();
        }
        pad->numPad()->doneKey()->click();
        QPointer<AlertDialog> alert = topAlert();
        return [alert] {
            QVERIFY(alert);
            QVERIFY(alert->button("OK")->isEnabled());
            alert->button("OK")->click();
        };
    }

private slots:
    void initTestCase() {
        setUpSignedIn(Role::Cashier);
        openApp();
    }
    void init() {
        resetBackend([this] { fillCart({1}); });
    }
    void cleanup() {
        backend->releaseHeld();
        nav->pushAndRemoveAll(new QWidget);
        QTRY_VERIFY(repliesTaken());
        QTRY_COMPARE(Snackbar::currentText(nav), QString());
    }
    void cleanupTestCase() { closeApp(); }

    void lostReply_data() {
        QTest::addColumn<Road>("road");
        QTest::addColumn<Case>("which");
        for (const Road road : {Road::Cash, Road::Qris}) {
            const char* name = road == Road::Cash ? "cash" : "QRIS";
            QTest::addRow("%s, recorded, named by the list", name) << road << Case::RecordedNamed;
            QTest::addRow("%s, recorded, list unread", name) << road << Case::RecordedUnnamed;
            QTest::addRow("%s, not recorded", name) << road << Case::NotRecorded;
            QTest::addRow("%s, not recorded, cart unread once", name) << road << Case::CartUnread;
        }
    }
    void lostReply() {
        QFETCH(Road, road);
        QFETCH(Case, which);
        const QString path = road == Road::Cash ? kTunai : kQris;
        const int salesBefore = backend->sales(kStore).size();
        const std::function<void()> pay = open(road);
        const bool recorded = which == Case::RecordedNamed || which == Case::RecordedUnnamed;
        backend->failNext(path, recorded ? Fault::dropAfterRoute() : Fault::drop());
        if (which == Case::RecordedUnnamed) {
            backend->failNext(kSales, Fault::status(500));
        }
        if (which == Case::CartUnread) {
            backend->failNext(kLines, Fault::status(500));
        }
        pay();
        QTRY_COMPARE(backend->requestsTo(path).size(), 1);
        // The cart is read again before anything else is decided.
        QTRY_COMPARE(backend->requestsTo(kLines).size(), 2);

        if (recorded) {
            QTRY_COMPARE(backend->sales(kStore).size(), salesBefore + 1);
            const QString saleId =
                QString::number(backend->sales(kStore).last().value("id").toInt());
            if (which == Case::RecordedNamed) {
                struk* receipt = nullptr;
                QTRY_VERIFY((receipt = qobject_cast<struk*>(nav->topScreen())));
                QCOMPARE(receipt->state()->id_transaksi_kasir(), saleId);
                if (road == Road::Cash) {
                    QTRY_VERIFY(receipt->state()->headerRead());
                    screenshot(app.get(), "lost_sale_receipt");
                }
                nav->back();
            } else {
                QTRY_VERIFY(qobject_cast<KasirPage*>(nav->topScreen()) &&
                            qobject_cast<KasirPage*>(nav->topScreen())->currentTab() ==
                                KasirPage::TabItem::transaksi);
                if (road == Road::Cash) {
                    QTRY_VERIFY(repliesTaken());
                    screenshot(app.get(), "lost_sale_list");
                }
            }
            QTRY_VERIFY(qobject_cast<KasirPage*>(nav->topScreen()));
            QTRY_VERIFY(repliesTaken());
            // Posted once, whatever the cashier does now.
            QCOMPARE(backend->requestsTo(path).size(), 1);
            QCOMPARE(backend->sales(kStore).size(), salesBefore + 1);
            return;
        }

        // Not recorded (or not known yet): the screen stays, says so, and
        // posts nothing by itself.
        QTRY_VERIFY(repliesTaken());
        // A cart that could not be read leaves the outcome unknown, not failed.
        if (which == Case::CartUnread) {
            QTRY_VERIFY2(saysUnknown(lastSnackbarText()), qPrintable(lastSnackbarText()));
        } else {
            QTRY_COMPARE(lastSnackbarText(), kGagal);
        }
        QCOMPARE(backend->requestsTo(path).size(), 1);
        QCOMPARE(backend->sales(kStore).size(), salesBefore);
        if (which == Case::CartUnread) {
            // The next press reads the cart first; with the lines there it posts.
            pay();
            QTRY_COMPARE(backend->requestsTo(kLines).size(), 3);
        } else {
            pay();
        }
        QTRY_COMPARE(backend->requestsTo(path).size(), 2);
        QTRY_VERIFY(qobject_cast<struk*>(nav->topScreen()));
        QCOMPARE(backend->sales(kStore).size(), salesBefore + 1);
        const QList<localbackend::RecordedRequest> posts = backend->requestsTo(path);
        QCOMPARE(posts[1].fieldValue("id_keranjang"), posts[0].fieldValue("id_keranjang"));
        QCOMPARE(posts[1].fieldValue("total"), posts[0].fieldValue("total"));
    }
};

QTEST_MAIN(TestLostSale)
#include "tst_lost_sale.moc"
