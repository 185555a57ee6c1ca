/*
 * Drives a sale through the app's own screens for a test. fillOwnerCart puts stock in the owner's
 * cart through the repository. pay opens the chosen pad over the cashier's grid with the total it
 * reads from cartOf(0), so the cart is filled before it. The alert and receipt helpers then read
 * what the base class's navigator shows on top, and check it against the backend's records.
 */
#include "sale_test.h"

#include <QJsonObject>
#include <QPointer>
#include <QPropertyAnimation>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include "apiservice/repository.h"
#include "pages/kasir/pad_lines.h"
#include "pages/kasir/papannomor_page.h"
#include "pages/kasir/qrisstatistransaksi_page.h"
#include "pages/kasir/struk.h"
#include "pages/kasir/struk_state.h"
#include "widgets/alert_dialog.h"
#include "widgets/navigator.h"
#include "widgets/page_registry.h"
#include "widgets/papannomor.h"

namespace TestSupport {

using localbackend::LocalBackend;

namespace {
// Every product and sale lookup in these helpers goes to the head-office store of the in-process
// backend.
constexpr int kStore = LocalBackend::kHeadOfficeStoreId;
}

AlertDialog* SaleTest::topAlert() const {
    return qobject_cast<AlertDialog*>(nav->top());
}

void SaleTest::screenshotAlert(const QString& name) {
    AlertDialog* alert = topAlert();
    QVERIFY(alert);
    // Waits until the alert has an animation child and that animation has stopped, so the picture
    // shows the alert at rest. An alert without any animation fails once the wait bound runs out.
    QTRY_VERIFY(alert->findChild<QPropertyAnimation*>() &&
                alert->findChild<QPropertyAnimation*>()->state() == QAbstractAnimation::Stopped);
    screenshot(app.get(), name);
}

void SaleTest::fillOwnerCart(int units, const QJsonValue& product) {
    // Does nothing when the cart already has a total, so a test can call this before each sale.
    if (cartOf(0).second > 0) {
        return;
    }
    QJsonObject chosen;
    for (const QJsonObject& p : backend->products(kStore)) {
        // Without a product, this keeps the one with strictly more stok than any before it: stocks
        // 5, 9, 9 pick the first 9. A product with stok 0 never wins, since the empty start counts
        // as 0. With a product, it keeps the last entry whose id equals it.
        if (product.isUndefined() || product.isNull()
                ? p.value("stok").toInteger() > chosen.value("stok").toInteger()
                : p.value("id") == product) {
            chosen = p;
        }
    }
    // Stock must exceed the units strictly. When nothing matched, chosen is still empty and the
    // check fails here.
    QVERIFY(chosen.value("stok").toInteger() > units);
    Repository repository;
    QVERIFY(wait(repository.addKeranjang(chosen.value("id").toInteger(), units)).ok());
    QVERIFY(cartOf(0).second > 0);
}

std::function<void()> SaleTest::pay(Pad pad, const std::function<void()>& arm,
                                    const Customer& customer) {
    nav->pushAndRemoveAll(Pages::create("KasirPage", {{"index", "0"}}));
    const qint64 total = cartOf(0).second;
    if (pad == Pad::Qris) {
        auto* page = qobject_cast<QrisstatistransaksiPage*>(
            Pages::create("QrisstatistransaksiPage", {{"total", total}, {"pembayaran", total}}));
        nav->push(page);
        // The check runs in a lambda called at once, because a failing QtTest macro returns
        // nothing, which pay cannot do since it returns a value. A failure returns from the lambda
        // only.
        [&] { QTRY_COMPARE(page->lines()->state(), PadLines::State::Read); }();
        if (arm) {
            arm();
        }
        // The returned press holds a QPointer, so pressing after the page was destroyed fails the
        // check rather than touching freed memory.
        QPointer<QrisstatistransaksiPage> guard(page);
        const auto press = [guard] {
            QVERIFY(guard);
            QTRY_VERIFY(guard->ok()->isEnabled());
            guard->ok()->click();
        };
        press();
        return press;
    }
    QVariantMap args{{"diskon", 0}, {"pajak", 0}, {"total", total}, {"jenis_pembayaran", 1}};
    QString name = QStringLiteral("PapannomorPage");
    if (pad == Pad::Card) {
        name = QStringLiteral("PapannomoredcPage");
        args.insert({{"edc_bank", "Bank Samudra"},
                     {"no_kartu", "************0021"},
                     {"trace_no", "004127"},
                     {"approval_code", "731021"}});
    } else if (pad == Pad::Credit) {
        name = QStringLiteral("PapannomorkasbonPage");
        // Inserting a map replaces the keys both maps share, so a credit sale sends
        // jenis_pembayaran 0 in place of 1.
        args.insert({{"jenis_pembayaran", 0},
                     {"nominal", total},
                     {"id_pelanggan", customer.id},
                     {"keterangan", "Bayar Jumat"},
                     {"tanggal", QDate(2022, 5, 20).startOfDay()}});
        if (!customer.nama.isEmpty()) {
            args.insert("nama_pelanggan", customer.nama);
        }
    }
    auto* page = qobject_cast<PapannomorPage*>(Pages::create(name, args));
    nav->push(page);
    [&] { QTRY_COMPARE(page->lines()->state(), PadLines::State::Read); }();
    // Types the total one digit at a time: a total of 12500 presses 1, 2, 5, 0, 0, then the done
    // key.
    for (const QChar key : QString::number(total)) {
        page->numPad()->digitKey(key.digitValue())->click();
    }
    page->numPad()->doneKey()->click();
    if (arm) {
        arm();
    }
    QPointer<PapannomorPage> guard(page);
    const auto press = [guard] {
        QVERIFY(guard && guard->changeAlert());
        QPushButton* ok = guard->changeAlert()->button("OK");
        QTRY_VERIFY(ok->isEnabled());
        ok->click();
    };
    // Pressed once here; the caller keeps the function to press again after the faults that arm
    // set.
    press();
    return press;
}

std::function<void()> SaleTest::pay(Pad pad, const std::function<void()>& arm) {
    return pay(pad, arm, Customer());
}

void SaleTest::endsOnNewestReceipt() {
    struk* receipt = nullptr;
    // On failure, the message names the screen that is on top and every snackbar text of the
    // running test.
    QTRY_VERIFY2((receipt = qobject_cast<struk*>(nav->topScreen())),
                 qPrintable(QStringLiteral("on top: %1; said: %2")
                                .arg(Pages::nameOf(nav->topScreen()),
                                     snackbarTexts().join(QStringLiteral(" | ")))));
    // The receipt's transaction id is compared, as text, with the id of the last sale the backend
    // lists for the store.
    QCOMPARE(receipt->state()->id_transaksi_kasir(),
             QString::number(backend->sales(kStore).last().value("id").toInt()));
}

}  // namespace TestSupport
