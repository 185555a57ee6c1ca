// What a sale posts agrees with itself and with the lines it sells, on every
// payment road, also when the cart drawer's re-read after a plus or a minus
// failed or is still on its way: subtotal = the lines' sum, the discount and
// tax taken of it by the cart's rule, total = subtotal - discount + tax,
// change = paid - total, the store credit = total. The pad, its change alert
// and the QRIS screen show the amounts posted; the receipt then takes the
// place of the payment road, and back leads to the product grid.

#include <QCheckBox>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QPropertyAnimation>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include "apiservice/repository.h"
#include "app/my_app.h"
#include "app_test.h"
#include "models/amount_on_subtotal.h"
#include "pages/kasir/edcbank_page.h"
#include "pages/kasir/pad_lines.h"
#include "pages/kasir/papannomor_page.h"
#include "pages/kasir/struk.h"
#include "widgets/page_registry.h"
#include "test_support.h"
#include "widgets/alert_dialog.h"
#include "widgets/bottom_sheet.h"
#include "widgets/end_drawer.h"
#include "widgets/form.h"
#include "models/format_rupiah.h"
#include "pages/kasir/keranjang/keranjang_lines.h"
#include "pages/kasir/keranjang/keranjang_page.h"
#include "widgets/loading_page.h"
#include "widgets/navigator.h"
#include "widgets/papannomor.h"
#include "pages/kasir/qrisstatistransaksi_page.h"

using namespace TestSupport;
using localbackend::Fault;
using localbackend::LocalBackend;
using localbackend::RecordedRequest;

namespace {

// Endpoint paths the local backend fakes or counts. kShow is the drawer's cart re-read, and
// kDiskon and kPajak answer the two ticked boxes. The four store paths are where a sale or credit
// gets posted.
const QString kShow = QStringLiteral("app/v1/keranjang/show");
const QString kDiskon = QStringLiteral("app/v1/diskonaktif/show");
const QString kPajak = QStringLiteral("app/v1/pajakaktif/show");
const QString kTunai = QStringLiteral("app/v1/transaksikasir/tunaistore");
const QString kEdc = QStringLiteral("app/v1/transaksikasir/edcstore");
const QString kQris = QStringLiteral("app/v1/transaksikasir/qrisstore");
const QString kKasbon = QStringLiteral("app/v1/kasbon/store");
constexpr int kStore = LocalBackend::kHeadOfficeStoreId;
// A percentage that leaves a fraction on most subtotals, and a fixed tax.
const QString kPercent = QStringLiteral("12.5");
// A fixed tax amount, served as a nominal tax. Each posted pajak field must equal it, and it is
// added whole to the total.
constexpr qint64 kTax = 1000;

// Builds a success body for the discount or tax lookup. key names the amount field, and kind goes
// under jenis_diskon when key is "diskon", otherwise under jenis_pajak. For example,
// active("pajak", "1000", "nominal") gives data {nama: Promo, pajak: "1000", jenis_pajak:
// "nominal"}.
QByteArray active(const QString& key, const QString& amount, const QString& kind) {
    return QJsonDocument(
               QJsonObject{
                   {"success", true},
                   {"data", QJsonObject{{"nama", "Promo"},
                                        {key, amount},
                                        {key == "diskon" ? "jenis_diskon" : "jenis_pajak", kind}}}})
        .toJson();
}

// Presses one key per character: 'X' maps to the done key, and any other character maps to the
// digit key of its digitValue. So "12300X" taps 1, 2, 3, 0, 0 and then done.
void tap(NumPad* pad, const QString& keys) {
    for (const QChar key : keys) {
        QAbstractButton* button = key == u'X' ? static_cast<QAbstractButton*>(pad->doneKey())
                                              : pad->digitKey(key.digitValue());
        QTest::mouseClick(button, Qt::LeftButton);
    }
}

// Reads a posted field as a 64-bit integer, giving -1 when it is absent or not a whole number. A
// missing field then fails its QCOMPARE against a real amount instead of passing as 0.
qint64 field(const RecordedRequest& r, const char* name) {
    bool ok = false;
    const qint64 value = r.fieldValue(QString::fromLatin1(name)).toLongLong(&ok);
    return ok ? value : -1;
}

}  // namespace

// Each row of sums_data drives one sale from the cart drawer through a payment road to the
// receipt, then checks the request the backend recorded.
class TestPaymentSums : public AppTest {
    Q_OBJECT

    bool loadingShown() const {
        // True while any stacked entry is a LoadingOverlay, wherever it sits in the stack.
        for (QWidget* entry : nav->entries()) {
            if (qobject_cast<LoadingOverlay*>(entry)) {
                return true;
            }
        }
        return false;
    }
    // Null when the top entry is not an AlertDialog, so QTRY_VERIFY(topAlert()) waits for an alert
    // to appear.
    AlertDialog* topAlert() const { return qobject_cast<AlertDialog*>(nav->top()); }

private slots:
    // One sign-in and one app start serve every row; init and cleanup reset the per-row state.
    void initTestCase() {
        setUpSignedIn(Role::Cashier);
        openApp();
    }
    void init() {
        // Two lines at least (the demo cashier's, or two of 2 and 3), so that a
        // minus leaves a line to sell.
        resetBackend([this] { fillCart({2, 3}, 20); });
    }
    // Releases any held reply first so nothing stays pending. It then replaces the whole stack
    // with a bare widget and waits for repliesTaken, so the next row's backend reset starts from a
    // quiet app.
    void cleanup() {
        backend->releaseHeld();
        nav->pushAndRemoveAll(new QWidget);
        QTRY_VERIFY(repliesTaken());
    }
    void cleanupTestCase() { closeApp(); }

    // Four payments, times held or failed, times plus or minus, gives 16 rows, named like "QRIS,
    // re-read held after a minus".
    void sums_data() {
        QTest::addColumn<QString>("payment");
        QTest::addColumn<bool>("held");  // the re-read held, else refused
        QTest::addColumn<bool>("plus");  // else a minus
        for (const char* payment : {"TUNAI", "KASBON", "QRIS", "EDC"}) {
            for (const bool held : {false, true}) {
                for (const bool plus : {true, false}) {
                    QTest::addRow("%s, re-read %s after a %s", payment, held ? "held" : "failed",
                                  plus ? "plus" : "minus")
                        << QString::fromLatin1(payment) << held << plus;
                }
            }
        }
    }
    void sums() {
        QFETCH(QString, payment);
        QFETCH(bool, held);
        QFETCH(bool, plus);
        // Kasbon rows also tick the credit box and expect a second post, to the kasbon path.
        const bool credit = payment == QLatin1String("KASBON");
        // The names leave out plus or minus. Only plus rows of TUNAI and QRIS take pictures, so
        // each name is used by one row per stage.
        const QString shot =
            QStringLiteral("payment_sums_%1_%2").arg(payment.toLower(), held ? "held" : "failed");
        const bool pictured = plus && (payment == "TUNAI" || payment == "QRIS");

        // The cashier's grid, with the drawer over it; a percentage discount and
        // a fixed tax ticked.
        nav->pushAndRemoveAll(Pages::create("KasirPage", {{"index", "0"}}));
        // The cart page comes from the registry and opens inside an EndDrawer over the grid
        // screen.
        auto* cart = qobject_cast<KeranjangPage*>(Pages::create("KeranjangPage"));
        (new EndDrawer(cart))->open(nav->topScreen());
        // The drawer has read the cart once its line count equals the number of comma-separated
        // ids the backend holds.
        QTRY_COMPARE(cart->lines().size(), cashierCart().first.count(u',') + 1);
        backend->failNext(kDiskon, Fault::body(200, active("diskon", kPercent, "persen")));
        cart->diskonBox()->setChecked(true);
        backend->failNext(kPajak,
                          Fault::body(200, active("pajak", QString::number(kTax), "nominal")));
        cart->pajakBox()->setChecked(true);
        // Tax lands as the fixed amount. The discount is checked against amountOnSubtotal on the
        // drawer's current subtotal, the same rule the posted sale must follow.
        QTRY_COMPARE(cart->nominalPajak(), kTax);
        QTRY_COMPARE(cart->nominalDiskon(),
                     *amountOnSubtotal(kPercent, "persen", cart->subtotal()));
        // Kasbon needs a note and a customer; the test waits until idPelanggan is filled before
        // changing the cart.
        if (credit) {
            cart->kasbonBox()->setChecked(true);
            QTest::keyClicks(cart->keteranganField()->edit(), "Bayar Jumat");
            QTRY_VERIFY(!cart->idPelanggan().isEmpty());
        }
        // The subtotal before the change, which the drawer must keep showing while its re-read has
        // failed or is held.
        const qint64 before = cart->subtotal();

        // The server takes the change; the drawer's re-read fails or waits.
        const int reads = backend->requestsTo(kShow).size();
        backend->failNext(kShow, held ? Fault::held() : Fault::status(500));
        KeranjangLines* lines = cart->linesView();
        // Clicks the centre of the first line's plus or minus area. The server applies the change,
        // and the re-read then meets the fault.
        QTest::mouseClick(lines, Qt::LeftButton, {},
                          (plus ? lines->plusRect(0) : lines->minusRect(0)).center());
        QTRY_COMPARE(backend->requestsTo(kShow).size(), reads + 1);
        // The backend's cart ids and true subtotal after the change. The sum must differ from
        // before, or a stale drawer could not be told from a fresh one.
        const auto [ids, sum] = cashierCart();
        QVERIFY(sum != before);
        // Only the failed re-read has answered; a held one stays pending until released.
        if (!held) {
            QTRY_VERIFY(repliesTaken());
        }
        QCOMPARE(cart->subtotal(), before);  // what the drawer still shows
        if (pictured && !held) {
            screenshot(app.get(), shot + "_drawer");
        }

        // "Pembayaran" waits for the held re-read, and reads a failed one again.
        cart->pembayaranButton()->click();
        // No sheet yet: Pembayaran first brings the drawer's lines up to date.
        QVERIFY(!cart->sheet());
        if (held) {
            // With the re-read held, a loading overlay shows until releaseHeld lets the reply
            // through.
            QVERIFY(loadingShown());
            if (pictured) {
                screenshot(app.get(), shot + "_drawer");
            }
            backend->releaseHeld();
        } else {
            // With a failed re-read, Pembayaran issues a fresh kShow request, the second since
            // reads.
            QTRY_COMPARE(backend->requestsTo(kShow).size(), reads + 2);
        }
        QTRY_VERIFY(cart->sheet());
        QVERIFY(!loadingShown());
        // The sheet opens only once the drawer holds the server's sum, so every road is built from
        // fresh lines.
        QCOMPARE(cart->subtotal(), sum);

        // Expected amounts follow from sum: the discount by the same percentage rule, then total =
        // sum - diskon + kTax. The pad roads pay 500 over, so their change is 500.
        const qint64 diskon = *amountOnSubtotal(kPercent, "persen", sum);
        const qint64 total = sum - diskon + kTax;
        QString posted;
        qint64 paid = total + 500;
        if (payment == "QRIS") {
            labelled(cart->sheet(), "QRIS")->click();
            // QRIS asks for confirmation first. The status page must then finish reading its lines
            // before it shows the total in rupiah format.
            QTRY_VERIFY(topAlert());
            labelled(topAlert(), "OK")->click();
            QrisstatistransaksiPage* page = nullptr;
            QTRY_VERIFY((page = qobject_cast<QrisstatistransaksiPage*>(nav->topScreen())));
            QTRY_COMPARE(page->lines()->state(), PadLines::State::Read);
            QTRY_VERIFY(repliesTaken());
            QCOMPARE(page->totalText()->text(),
                     QStringLiteral("Total: ") + FormatRupiah().convertIDR(total));
            if (pictured) {
                screenshot(app.get(), shot + "_qris");
            }
            page->ok()->click();
            posted = kQris;
            // QRIS pays the exact total, so the posted kembalian is 0.
            paid = total;
        } else {
            if (payment == "EDC") {
                labelled(cart->sheet(), "EDC")->click();
                QTRY_VERIFY(topAlert());
                labelled(topAlert(), "Lanjut")->click();
                EdcbankPage* form = nullptr;
                QTRY_VERIFY((form = qobject_cast<EdcbankPage*>(nav->topScreen())));
                // The bank field must be filled before the card data is typed; the form then leads
                // on to the same pad as TUNAI.
                QTRY_VERIFY(!form->bank()->value().isEmpty());
                QTest::keyClicks(form->noKartu()->edit(), "5264221187340021");
                QTest::keyClicks(form->traceNo()->edit(), "004127");
                QTest::keyClicks(form->approvalCode()->edit(), "731021");
                form->lanjut()->click();
            } else {
                labelled(cart->sheet(), "TUNAI")->click();
            }
            PapannomorPage* pad = nullptr;
            QTRY_VERIFY((pad = qobject_cast<PapannomorPage*>(nav->topScreen())));
            // The pad's total comes from its own read of the lines. Tapping paid and then done
            // raises the KEMBALIAN alert with the change: paid - total = 500.
            QTRY_COMPARE(pad->lines()->state(), PadLines::State::Read);
            QCOMPARE(pad->total(), total);
            tap(pad->numPad(), QString::number(paid) + "X");
            QVERIFY(topAlert());
            QCOMPARE(topAlert()->title(), QStringLiteral("KEMBALIAN"));
            QCOMPARE(topAlert()->text(), QStringLiteral("500"));
            if (pictured) {
                // Waits for the alert's animation to stop so the picture catches it at rest.
                QTRY_VERIFY(topAlert()->findChild<QPropertyAnimation*>() &&
                            topAlert()->findChild<QPropertyAnimation*>()->state() ==
                                QAbstractAnimation::Stopped);
                screenshot(app.get(), shot + "_pad");
            }
            labelled(topAlert(), "OK")->click();
            // Confirming the change alert posts the sale: EDC to its own path, TUNAI and KASBON to
            // the cash path.
            posted = payment == "EDC" ? kEdc : kTunai;
        }
        // Exactly one post, whose ids must be the backend's current cart ids and whose amounts
        // must match those derived from sum.
        QTRY_COMPARE(backend->requestsTo(posted).size(), 1);
        const RecordedRequest sale = backend->requestsTo(posted).first();
        QCOMPARE(sale.fieldValue("id_keranjang"), ids);
        QCOMPARE(field(sale, "subtotal"), sum);
        QCOMPARE(field(sale, "diskon"), diskon);
        QCOMPARE(field(sale, "pajak"), kTax);
        QCOMPARE(field(sale, "total"), total);
        QCOMPARE(field(sale, "pembayaran"), paid);
        QCOMPARE(field(sale, "kembalian"), paid - total);
        if (credit) {
            // The credit is recorded in a separate request, its nominal equal to the sale total.
            QTRY_COMPARE(backend->requestsTo(kKasbon).size(), 1);
            QCOMPARE(field(backend->requestsTo(kKasbon).first(), "nominal"), total);
        }

        // The receipt stands in the place of the road; back: the product grid.
        struk* receipt = nullptr;
        QTRY_VERIFY((receipt = qobject_cast<struk*>(nav->topScreen())));
        // No alert, sheet, drawer or pad is left anywhere in the stack, because the receipt
        // replaced the whole payment road.
        for (QWidget* entry : nav->entries()) {
            QVERIFY(!qobject_cast<AlertDialog*>(entry));
            QVERIFY(!qobject_cast<BottomSheet*>(entry));
            QVERIFY(!qobject_cast<EndDrawer*>(entry));
            QVERIFY(!qobject_cast<PapannomorPage*>(entry));
        }
        // Back from the receipt must land on KasirPage with nothing over it, so top equals
        // topScreen.
        nav->back();
        QTRY_COMPARE(Pages::nameOf(nav->topScreen()), QStringLiteral("KasirPage"));
        QCOMPARE(nav->top(), nav->topScreen());
        QTRY_VERIFY(repliesTaken());
        // After all replies are taken there is still one post, so going back did not post the sale
        // again.
        QCOMPARE(backend->requestsTo(posted).size(), 1);
    }
};

QTEST_MAIN(TestPaymentSums)
#include "tst_payment_sums.moc"
