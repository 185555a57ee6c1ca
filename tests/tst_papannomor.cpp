// The payment pads on the real screens against the local backend: the number
// pad, the amount and the change, the cash and card postings, what a failed
// sale or unread lines leave behind, the sums taken of the lines read (not of
// the cart's older figures), one posting per press, the receipt in place of
// the payment road, and the choice of "TUNAI" that opens them.

#include <QAccessible>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLineEdit>
#include <QMutex>
#include <QPointer>
#include <QPropertyAnimation>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include "apiservice/repository.h"
#include "app/my_app.h"
#include "app_test.h"
#include "backend_replies.h"
#include "deletion_held.h"
#include "log_capture.h"
#include "models/amount_on_subtotal.h"
#include "pages/kasir/cart_badge.h"
#include "pages/kasir/kasir_page.h"
#include "pages/kasir/kasirhome_page.h"
#include "pages/kasir/pad_lines.h"
#include "pages/kasir/papannomor_page.h"
#include "pages/kasir/struk.h"
#include "pages/kasir/struk_state.h"
#include "widgets/page_registry.h"
#include "test_support.h"
#include "widgets/alert_dialog.h"
#include "widgets/bottom_sheet.h"
#include "widgets/end_drawer.h"
#include "models/format_rupiah.h"
#include "pages/kasir/keranjang/keranjang_page.h"
#include "pages/kasir/keranjang/metode_pembayaran.h"
#include "widgets/loading_page.h"
#include "widgets/navigator.h"
#include "widgets/paged_list.h"
#include "widgets/papannomor.h"
#include "pages/kasir/qrisstatistransaksi_page.h"
#include "widgets/snackbar.h"
#include "widgets/theme.h"

using namespace TestSupport;
using localbackend::Fault;
using localbackend::LocalBackend;

namespace {

const QString kLines = QStringLiteral("app/v1/keranjang/showdetail");
const QString kTunai = QStringLiteral("app/v1/transaksikasir/tunaistore");
const QString kEdc = QStringLiteral("app/v1/transaksikasir/edcstore");
const QString kKasbon = QStringLiteral("app/v1/kasbon/store");
const QString kQris = QStringLiteral("app/v1/transaksikasir/qrisstore");
const QString kKurang = QStringLiteral("Transaksi Gagal, Jumlah Uang Kurang Dari Total Bayar!");
const QString kGagal = QStringLiteral("Transaksi Gagal, Periksa Koneksi Internet");

// Taps the keys of `keys` on the pad: digits, 'D' delete, 'X' done.
void tap(NumPad* pad, const QString& keys) {
    for (const QChar key : keys) {
        QAbstractButton* button = key == u'D'   ? static_cast<QAbstractButton*>(pad->deleteKey())
                                  : key == u'X' ? static_cast<QAbstractButton*>(pad->doneKey())
                                                : pad->digitKey(key.digitValue());
        QTest::mouseClick(button, Qt::LeftButton);
    }
}

}  // namespace

class TestPapannomor : public AppTest {
    Q_OBJECT

    PapannomorPage* openPad(const QString& name, const QVariantMap& args,
                            bool waitForLines = true) {
        auto* pad = qobject_cast<PapannomorPage*>(Pages::create(name, args));
        nav->pushAndRemoveAll(pad);
        if (waitForLines) {
            [&] { QTRY_VERIFY(pad->lines()->state() != PadLines::State::NotRead); }();
        }
        return pad;
    }
    // A pad posts the sum of its lines less the discount plus the tax: a fixed
    // discount or tax that bridges the cart's sum and `total` makes its total
    // `total`.
    QPair<qint64, qint64> bridging(qint64 total) const {
        const qint64 sum = cashierCart().second;
        return total >= sum ? QPair<qint64, qint64>{0, total - sum}
                            : QPair<qint64, qint64>{sum - total, 0};
    }
    PapannomorPage* openCashPad(qint64 total) {
        const auto [diskon, pajak] = bridging(total);
        return openCashPad(total, diskon, pajak);
    }
    PapannomorPage* openCashPad(qint64 total, qint64 diskon, qint64 pajak) {
        return openPad(
            "PapannomorPage",
            {{"diskon", diskon}, {"pajak", pajak}, {"total", total}, {"jenis_pembayaran", 1}});
    }
    // The store-credit pad as "TUNAI" opens it for a ticked "Kasbon ? ".
    PapannomorPage* openCreditPad(qint64 total, const QString& keterangan = "Bayar Jumat") {
        const auto [diskon, pajak] = bridging(total);
        return openPad("PapannomorkasbonPage", {{"diskon", diskon},
                                                {"pajak", pajak},
                                                {"total", total},
                                                {"jenis_pembayaran", 0},
                                                {"nominal", total},
                                                {"id_pelanggan", 1},
                                                {"keterangan", keterangan},
                                                {"tanggal", QDate(2022, 5, 20).startOfDay()}});
    }
    AlertDialog* topAlert() const { return qobject_cast<AlertDialog*>(nav->top()); }
    bool loadingShown() const {
        for (QWidget* entry : nav->entries()) {
            if (qobject_cast<LoadingOverlay*>(entry)) {
                return true;
            }
        }
        return false;
    }
    // "OK" of the change alert, and the posting recorded and answered.
    void pressOk(AlertDialog* alert, const QString& path, int requestsThen) {
        labelled(alert, "OK")->click();
        QTRY_COMPARE(backend->requestsTo(path).size(), requestsThen);
        QTRY_VERIFY(repliesTaken());
        QTRY_VERIFY(!loadingShown());
    }

private slots:
    void initTestCase() {
        setUpSignedIn(Role::Cashier);
        openApp();
    }
    void init() {
        // A sale empties the cart: two products back in when it is empty.
        resetBackend([this] { fillCart({1, 2}); });
    }
    void cleanup() {
        backend->releaseHeld();
        nav->pushAndRemoveAll(new QWidget);
        QTRY_VERIFY(repliesTaken());
        // No snackbar of one case is read by the next.
        QTRY_COMPARE(Snackbar::currentText(nav), QString());
    }
    void cleanupTestCase() { closeApp(); }

    // The keys append their digit as typed, leading zeros included; delete
    // and done only call the host, never touch the text themselves.
    void numPadKeys() {
        QLineEdit field;
        int deletes = 0;
        int dones = 0;
        NumPad pad(
            75, Theme::primary(), Theme::deepOrange(), &field, [&] { ++deletes; },
            [&] { ++dones; });
        tap(&pad, "0100");
        QCOMPARE(field.text(), QStringLiteral("0100"));
        tap(&pad, "DX");
        QCOMPARE(field.text(), QStringLiteral("0100"));
        QCOMPARE(deletes, 1);
        QCOMPARE(dones, 1);
        for (int d = 0; d <= 9; ++d) {
            QCOMPARE(pad.digitKey(d)->text(), QString::number(d));
        }
        QCOMPARE(pad.deleteKey()->accessibleName(), QStringLiteral("Hapus"));
        QCOMPARE(pad.doneKey()->accessibleName(), QStringLiteral("Selesai"));
        QVERIFY(!pad.deleteKey()->icon().isNull());
        QVERIFY(!pad.doneKey()->icon().isNull());
        // Layout: 1 2 3 on the first row, delete 0 done on the last.
        pad.resize(300, 400);
        pad.show();
        QTRY_VERIFY(pad.isVisible());
        QCOMPARE(pad.digitKey(1)->y(), pad.digitKey(3)->y());
        QVERIFY(pad.digitKey(1)->x() < pad.digitKey(2)->x());
        QVERIFY(pad.digitKey(7)->y() < pad.digitKey(0)->y());
        QVERIFY(pad.deleteKey()->x() < pad.digitKey(0)->x());
        QVERIFY(pad.digitKey(0)->x() < pad.doneKey()->x());
        // Tab walks the keys in the order they stand.
        QList<QWidget*> walked{pad.digitKey(1)};
        for (int i = 0; i < 11; ++i) {
            walked << walked.last()->nextInFocusChain();
        }
        const QList<QWidget*> standing{pad.digitKey(1), pad.digitKey(2), pad.digitKey(3),
                                       pad.digitKey(4), pad.digitKey(5), pad.digitKey(6),
                                       pad.digitKey(7), pad.digitKey(8), pad.digitKey(9),
                                       pad.deleteKey(), pad.digitKey(0), pad.doneKey()};
        QCOMPARE(walked, standing);
    }

    // A cash sale: the change, then "transaksikasir/tunaistore" with its
    // fields in order, the sale recorded as "tunai" with its lines, and the
    // receipt of the new sale over the pad and its alert.
    void cashSale() {
        const auto [ids, subtotal] = cashierCart();
        const qint64 total = subtotal - 1000 + 500;
        QPointer<PapannomorPage> pad = openCashPad(total, 1000, 500);
        QCOMPARE(pad->windowTitle(), QStringLiteral("Sorvina"));
        QCOMPARE(pad->lines()->idKeranjang(), ids);
        const qint64 paid = (total / 10000 + 1) * 10000;
        tap(pad->numPad(), QString::number(paid));
        QCOMPARE(pad->amount()->text(), QString::number(paid));
        screenshot(app.get(), "papannomor_amount");
        tap(pad->numPad(), "X");
        AlertDialog* alert = topAlert();
        QVERIFY(alert);
        QCOMPARE(alert->title(), QStringLiteral("KEMBALIAN"));
        QCOMPARE(alert->text(), QString::number(paid - total));
        QCOMPARE(alert->kind(), AlertDialog::Kind::None);
        // For the picture: the alert has slid in.
        QTRY_VERIFY(alert->findChild<QPropertyAnimation*>() &&
                    alert->findChild<QPropertyAnimation*>()->state() ==
                        QAbstractAnimation::Stopped);
        screenshot(app.get(), "papannomor_kembalian");

        const int before = backend->sales(LocalBackend::kHeadOfficeStoreId).size();
        pressOk(alert, kTunai, 1);
        const QList<QPair<QString, QString>> expected{
            {"id_toko", QString::number(LocalBackend::kHeadOfficeStoreId)},
            {"id_keranjang", ids},
            {"id_kasir", QString::number(LocalBackend::kCashierId)},
            {"subtotal", QString::number(subtotal)},
            {"diskon", "1000"},
            {"pajak", "500"},
            {"total", QString::number(total)},
            {"pembayaran", QString::number(paid)},
            {"kembalian", QString::number(paid - total)},
            {"status_transaksi", "1"},
            {"jenis_pembayaran", "1"}};
        QCOMPARE(fieldsOf(backend->requestsTo(kTunai).first()), expected);

        const QList<QJsonObject> sales = backend->sales(LocalBackend::kHeadOfficeStoreId);
        QCOMPARE(sales.size(), before + 1);
        const QJsonObject sale = sales.last();
        QCOMPARE(sale.value("metode_pembayaran").toString(), QStringLiteral("tunai"));
        QCOMPARE(sale.value("jenis_pembayaran").toInteger(), 1);
        QVERIFY(sale.value("created_at").toString().endsWith(u'Z'));
        QVERIFY(cashierCart().first.isEmpty());

        auto* receipt = qobject_cast<struk*>(nav->topScreen());
        QVERIFY(receipt);
        QCOMPARE(receipt->state()->id_transaksi_kasir(), QString::number(sale.value("id").toInt()));
        // The receipt took the place of the pad and its alert: nothing of the
        // sale can be pressed again, and back (Escape) is the product grid.
        QTRY_VERIFY(!pad);
        QVERIFY(!nav->contains(alert));
        QTRY_VERIFY(receipt->state()->headerRead());
        screenshot(app.get(), "papannomor_struk");
        QTest::keyClick(receipt, Qt::Key_Escape);
        auto* grid = qobject_cast<KasirPage*>(nav->topScreen());
        QVERIFY(grid);
        QCOMPARE(grid->currentTab(), KasirPage::TabItem::home);
        QCOMPARE(nav->top(), grid);
        QTRY_VERIFY(repliesTaken());
        screenshot(app.get(), "papannomor_struk_back");
        QCOMPARE(backend->requestsTo(kTunai).size(), 1);
    }

    // From the cart drawer: "TUNAI" opens the pad with the cart's total, the
    // exact amount posts no change, and the receipt reads the sale back.
    void cashSaleFromTheCart() {
        const auto [ids, subtotal] = cashierCart();
        auto* host = new QWidget;
        nav->pushAndRemoveAll(host);
        QPointer<KeranjangPage> cart = qobject_cast<KeranjangPage*>(Pages::create("KeranjangPage"));
        auto* drawer = new EndDrawer(cart);
        drawer->open(host);
        QTRY_COMPARE(cart->lines().size(), ids.count(u',') + 1);
        cart->pembayaranButton()->click();
        QTRY_VERIFY(cart->sheet());
        labelled(cart->sheet(), "TUNAI")->click();
        QPointer<PapannomorPage> pad = qobject_cast<PapannomorPage*>(nav->topScreen());
        QVERIFY(pad);
        QCOMPARE(pad->objectName(), QStringLiteral("PapannomorPage"));
        QCOMPARE(pad->total(), subtotal);
        QTRY_COMPARE(pad->lines()->state(), PadLines::State::Read);
        tap(pad->numPad(), QString::number(subtotal) + "X");
        QVERIFY(topAlert());
        QCOMPARE(topAlert()->text(), QStringLiteral("0"));
        pressOk(topAlert(), kTunai, 1);
        const localbackend::RecordedRequest sale = backend->requestsTo(kTunai).first();
        QCOMPARE(sale.fieldValue("id_keranjang"), ids);
        QCOMPARE(sale.fieldValue("total"), QString::number(subtotal));
        QCOMPARE(sale.fieldValue("kembalian"), QStringLiteral("0"));

        auto* receipt = qobject_cast<struk*>(nav->topScreen());
        QVERIFY(receipt);
        QTRY_VERIFY(receipt->state()->headerRead());
        const FormatRupiah rupiah;
        QCOMPARE(receipt->state()->id_transaksi_kasir(),
                 QString::number(
                     backend->sales(LocalBackend::kHeadOfficeStoreId).last().value("id").toInt()));
        QCOMPARE(receipt->state()->total(), rupiah.convertIDR(subtotal));
        QCOMPARE(receipt->state()->kembalian(), rupiah.convertIDR(qint64(0)));
        QCOMPARE(receipt->state()->metode_pembayaran(), QStringLiteral("tunai"));
        QCOMPARE(receipt->state()->jenisText(), QStringLiteral("Jenis Pembayaran : Lunas"));
        QTRY_COMPARE(receipt->state()->createRows().size(), ids.count(u',') + 1);
        // The drawer, its sheet and the pad made way for the receipt.
        QTRY_VERIFY(!pad);
        QVERIFY(!cart);
        for (QWidget* entry : nav->entries()) {
            QVERIFY(!qobject_cast<EndDrawer*>(entry));
        }
        QTRY_VERIFY(repliesTaken());
    }

    // A sale paid from the cart on the product grid: the receipt's own reads
    // are the first requests after the posting, and no grid is made beneath
    // it; back makes the fresh grid, which stands alone on the stack in place
    // of the grid the sale began on.
    void receiptReadsComeFirst_data() {
        QTest::addColumn<QString>("method");  // the payment sheet's choice
        QTest::addColumn<QString>("post");
        QTest::newRow("cash") << "TUNAI" << kTunai;
        QTest::newRow("QRIS") << "QRIS" << kQris;
    }
    void receiptReadsComeFirst() {
        QFETCH(QString, method);
        QFETCH(QString, post);
        const auto [ids, subtotal] = cashierCart();
        QPointer<KasirPage> shell =
            qobject_cast<KasirPage*>(Pages::create("KasirPage", {{"index", "0"}}));
        nav->pushAndRemoveAll(shell);
        auto* home = qobject_cast<KasirhomePage*>(shell->currentScreen());
        QVERIFY(home);
        QTRY_VERIFY(home->list()->model()->rowCount() > 0);
        QTRY_VERIFY(repliesTaken());
        QTest::mouseClick(home->cartBadge(), Qt::LeftButton);
        QTRY_VERIFY(nav->top()->findChild<KeranjangPage*>());
        KeranjangPage* cart = nav->top()->findChild<KeranjangPage*>();
        QTRY_COMPARE(cart->lines().size(), ids.count(u',') + 1);
        cart->pembayaranButton()->click();
        QTRY_VERIFY(cart->sheet());
        labelled(cart->sheet(), method)->click();
        if (post == kTunai) {
            auto* pad = qobject_cast<PapannomorPage*>(nav->topScreen());
            QVERIFY(pad);
            QTRY_COMPARE(pad->lines()->state(), PadLines::State::Read);
            tap(pad->numPad(), QString::number(subtotal) + "X");
            QVERIFY(topAlert());
            labelled(topAlert(), "OK")->click();
        } else {
            QVERIFY(topAlert());
            labelled(topAlert(), "OK")->click();
            QrisstatistransaksiPage* qris = nullptr;
            QTRY_VERIFY((qris = qobject_cast<QrisstatistransaksiPage*>(nav->topScreen())));
            QTRY_COMPARE(qris->lines()->state(), PadLines::State::Read);
            qris->ok()->click();
        }
        struk* receipt = nullptr;
        QTRY_VERIFY((receipt = qobject_cast<struk*>(nav->topScreen())));
        QTRY_VERIFY(receipt->state()->headerRead());
        QTRY_COMPARE(receipt->state()->createRows().size(), ids.count(u',') + 1);
        QTRY_VERIFY(repliesTaken());

        // The paths asked for since the posting, in the order they came.
        const auto since = [&](const QString& path) {
            const QList<localbackend::RecordedRequest> all = backend->requests();
            QStringList paths;
            bool posted = false;
            for (const localbackend::RecordedRequest& r : all) {
                if (posted) {
                    paths << r.path.mid(1);
                }
                posted = posted || r.path.mid(1) == path;
            }
            return paths;
        };
        const QStringList gridReads{"app/v1/barang/list", "app/v1/kategori/listselect",
                                    "app/v1/keranjang/jumlah"};
        const QStringList afterSale = since(post);
        // The receipt's three reads, side by side (they may arrive in any order).
        QVERIFY2(afterSale.size() >= 3, qPrintable(afterSale.join(' ')));
        QCOMPARE(QSet<QString>(afterSale.cbegin(), afterSale.cbegin() + 3),
                 (QSet<QString>{"app/v1/struk/show", "app/v1/transaksikasir/detail",
                                "app/v1/toko"}));
        for (const QString& read : gridReads) {
            QVERIFY2(!afterSale.contains(read), qPrintable(afterSale.join(' ')));
        }
        // Beneath the receipt only the grid the sale began on.
        QCOMPARE(nav->entries(), (QList<QWidget*>{shell, receipt}));

        QTest::keyClick(receipt, Qt::Key_Escape);
        auto* grid = qobject_cast<KasirPage*>(nav->topScreen());
        QVERIFY(grid);
        QVERIFY(grid != shell);
        QCOMPARE(grid->currentTab(), KasirPage::TabItem::home);
        QCOMPARE(nav->entries(), QList<QWidget*>{grid});
        QTRY_VERIFY(!shell);
        auto* fresh = qobject_cast<KasirhomePage*>(grid->currentScreen());
        QVERIFY(fresh);
        QTRY_VERIFY(fresh->list()->model()->rowCount() > 0);
        QTRY_COMPARE(fresh->cartBadge()->shownText(), QStringLiteral("0"));
        QTRY_VERIFY(repliesTaken());
        const QStringList afterBack = since(post);
        for (const QString& read : gridReads) {
            QVERIFY2(afterBack.contains(read), qPrintable(afterBack.join(' ')));
        }
        QCOMPARE(backend->requestsTo(post).size(), 1);
    }

    void amounts_data() {
        QTest::addColumn<qint64>("total");
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("change");  // the alert's text; empty: no alert
        QTest::addColumn<QString>("snackbar");
        QTest::newRow("equal to the total") << qint64(50000) << "50000X"
                                            << "50000"
                                            << "0"
                                            << "";
        QTest::newRow("one below") << qint64(50000) << "49999X"
                                   << "49999"
                                   << "" << kKurang;
        QTest::newRow("leading zeros") << qint64(50) << "0050X"
                                       << "0050"
                                       << "0"
                                       << "";
        QTest::newRow("largest amount") << qint64(7) << "9223372036854775807X"
                                        << "9223372036854775807"
                                        << "9223372036854775800"
                                        << "";
        QTest::newRow("beyond 64 bits") << qint64(7) << "9223372036854775808X"
                                        << "9223372036854775808"
                                        << ""
                                        << "";
        QTest::newRow("delete the last digit") << qint64(12) << "125DX"
                                               << "12"
                                               << "0"
                                               << "";
        QTest::newRow("delete on empty") << qint64(1) << "DD"
                                         << ""
                                         << ""
                                         << "";
        QTest::newRow("done on empty") << qint64(1) << "X"
                                       << ""
                                       << ""
                                       << "";
    }
    // Done reads the amount as a whole number: below the total a red snackbar
    // and no alert, else the change as a plain number; an amount that is empty
    // or does not fit 64 bits does nothing.
    void amounts() {
        QFETCH(qint64, total);
        QFETCH(QString, keys);
        QFETCH(QString, shown);
        QFETCH(QString, change);
        QFETCH(QString, snackbar);
        PapannomorPage* pad = openCashPad(total);
        QCOMPARE(pad->lines()->state(), PadLines::State::Read);
        tap(pad->numPad(), keys);
        QCOMPARE(pad->amount()->text(), shown);
        QCOMPARE(lastSnackbarText(), snackbar);
        if (!snackbar.isEmpty()) {
            QCOMPARE(lastSnackbarColor(), QColor(Theme::failure()));
        }
        if (change.isEmpty()) {
            QCOMPARE(nav->top(), pad);
            return;
        }
        QVERIFY(topAlert());
        QCOMPARE(topAlert()->text(), change);
        if (change == QLatin1String("0") && total == 50000) {
            // The sale posts no change.
            pressOk(topAlert(), kTunai, 1);
            QCOMPARE(backend->requestsTo(kTunai).first().fieldValue("kembalian"),
                     QStringLiteral("0"));
            QCOMPARE(backend->requestsTo(kTunai).first().fieldValue("pembayaran"),
                     QStringLiteral("50000"));
        }
        // "Batal" closes the alert and keeps the amount.
        if (topAlert()) {
            labelled(topAlert(), "Batal")->click();
            QTRY_COMPARE(nav->top(), pad);
            QCOMPARE(pad->amount()->text(), shown);
        }
    }

    void failedSale_data() {
        QTest::addColumn<Fault>("fault");
        QTest::newRow("success false") << Fault::successFalse();
        QTest::newRow("server error") << Fault::status(500);
        QTest::newRow("dropped connection") << Fault::drop();
        QTest::newRow("no sale id") << Fault::body(200, reply(QJsonValue::Null));
    }
    // A sale without a new id: the loading dialog closes, the red snackbar
    // shows, the change alert stays, and its "OK" posts the same fields again.
    void failedSale() {
        QFETCH(Fault, fault);
        const qint64 total = cashierCart().second;
        PapannomorPage* pad = openCashPad(total);
        tap(pad->numPad(), QString::number(total + 500) + "X");
        AlertDialog* alert = topAlert();
        QVERIFY(alert);
        backend->failNext(kTunai, fault);
        pressOk(alert, kTunai, 1);
        QCOMPARE(lastSnackbarText(), kGagal);
        QCOMPARE(lastSnackbarColor(), QColor(Theme::failure()));
        QCOMPARE(nav->top(), alert);
        QVERIFY(pad->saleId().isEmpty());
        QVERIFY(!qobject_cast<struk*>(nav->topScreen()));

        pressOk(alert, kTunai, 2);
        const QList<localbackend::RecordedRequest> posts = backend->requestsTo(kTunai);
        QCOMPARE(fieldsOf(posts[1]), fieldsOf(posts[0]));
        QTRY_VERIFY(qobject_cast<struk*>(nav->topScreen()));
    }

    void unreadLines_data() {
        QTest::addColumn<Fault>("fault");
        QTest::addColumn<QString>("snackbar");
        QTest::newRow("success false") << Fault::successFalse() << "Gagal Menampilkan Data";
        QTest::newRow("server error") << Fault::status(500) << "Gagal Menampilkan Data";
        QTest::newRow("no lines") << Fault::body(200, reply(QJsonArray())) << "Keranjang Kosong";
    }
    // Lines that could not be read, or none: done says so in red and nothing
    // is ever posted.
    void unreadLines() {
        QFETCH(Fault, fault);
        QFETCH(QString, snackbar);
        backend->failNext(kLines, fault);
        PapannomorPage* pad = openCashPad(1000);
        tap(pad->numPad(), "5000X");
        QCOMPARE(lastSnackbarText(), snackbar);
        QCOMPARE(lastSnackbarColor(), QColor(Theme::failure()));
        QCOMPARE(nav->top(), pad);
        QTRY_VERIFY(repliesTaken());
        QCOMPARE(backend->requestsTo(kTunai).size(), 0);
    }

    // Done before the lines arrived waits for them, then shows the change;
    // the posting carries the lines read.
    void doneWaitsForLines() {
        backend->failNext(kLines, Fault::held());
        const auto [ids, total] = cashierCart();
        PapannomorPage* pad = openPad(
            "PapannomorPage",
            {{"diskon", 0}, {"pajak", 0}, {"total", total}, {"jenis_pembayaran", 1}}, false);
        QTRY_COMPARE(backend->requestsTo(kLines).size(), 1);
        tap(pad->numPad(), QString::number(total) + "X");
        QCOMPARE(nav->top(), pad);
        backend->releaseHeld();
        QTRY_VERIFY(topAlert());
        QCOMPARE(topAlert()->text(), QStringLiteral("0"));
        pressOk(topAlert(), kTunai, 1);
        QCOMPARE(backend->requestsTo(kTunai).first().fieldValue("id_keranjang"), ids);
        QCOMPARE(backend->requestsTo(kTunai).first().fieldValue("subtotal"),
                 QString::number(total));
    }

    // The card pad posts "transaksikasir/edcstore": the cash fields, then the
    // bank's name and the card fields as handed over (the number masked); the
    // sale is stored as "edc". None of the card fields reaches the log, on a
    // refusal neither.
    void cardSale() {
        LogCapture log;
        const auto [ids, total] = cashierCart();
        PapannomorPage* pad = openPad("PapannomoredcPage", {{"diskon", 0},
                                                            {"pajak", 0},
                                                            {"total", total},
                                                            {"jenis_pembayaran", 1},
                                                            {"edc_bank", "Bank Samudra"},
                                                            {"no_kartu", "************0021"},
                                                            {"trace_no", "004127"},
                                                            {"approval_code", "731021"}});
        QCOMPARE(pad->objectName(), QStringLiteral("PapannomoredcPage"));
        tap(pad->numPad(), QString::number(total) + "X");
        QVERIFY(topAlert());
        // A refused posting on the way logs nothing of the card either.
        backend->failNext(kEdc, Fault::status(500));
        pressOk(topAlert(), kEdc, 1);
        QCOMPARE(lastSnackbarText(), kGagal);
        pressOk(topAlert(), kEdc, 2);
        QCOMPARE(backend->requestsTo(kTunai).size(), 0);
        const QList<QPair<QString, QString>> expected{
            {"id_toko", QString::number(LocalBackend::kHeadOfficeStoreId)},
            {"id_keranjang", ids},
            {"id_kasir", QString::number(LocalBackend::kCashierId)},
            {"subtotal", QString::number(total)},
            {"diskon", "0"},
            {"pajak", "0"},
            {"total", QString::number(total)},
            {"pembayaran", QString::number(total)},
            {"kembalian", "0"},
            {"status_transaksi", "1"},
            {"jenis_pembayaran", "1"},
            {"edc_bank", "Bank Samudra"},
            {"no_kartu", "************0021"},
            {"trace_no", "004127"},
            {"approval_code", "731021"}};
        QCOMPARE(fieldsOf(backend->requestsTo(kEdc).first()), expected);
        QCOMPARE(fieldsOf(backend->requestsTo(kEdc).last()), expected);
        const QJsonObject sale = backend->sales(LocalBackend::kHeadOfficeStoreId).last();
        QCOMPARE(sale.value("metode_pembayaran").toString(), QStringLiteral("edc"));
        QCOMPARE(sale.value("edc_bank").toString(), QStringLiteral("Bank Samudra"));
        QTRY_VERIFY(qobject_cast<struk*>(nav->topScreen()));
        QTRY_VERIFY(repliesTaken());
        for (const QString& message : LogCapture::lines()) {
            for (const char* secret : {"0021", "004127", "731021"}) {
                QVERIFY2(!message.contains(QLatin1String(secret)), qPrintable(message));
            }
        }
    }

    // A sale on credit: the cash posting with jenis_pembayaran 0, then the
    // customer's entry for the whole total carrying the new sale's id, both
    // under one loading dialog; then the receipt, which reads "Hutang".
    void creditSale() {
        const QString ids = cashierCart().first;
        QPointer<PapannomorPage> pad = openCreditPad(50000);
        tap(pad->numPad(), "50000");
        screenshot(app.get(), "papannomor_kasbon");
        tap(pad->numPad(), "X");
        QVERIFY(topAlert());
        QCOMPARE(topAlert()->text(), QStringLiteral("0"));
        backend->failNext(kKasbon, Fault::held());
        labelled(topAlert(), "OK")->click();
        QTRY_COMPARE(backend->requestsTo(kKasbon).size(), 1);
        QVERIFY(loadingShown());
        backend->releaseHeld();
        QTRY_VERIFY(qobject_cast<struk*>(nav->topScreen()));
        QVERIFY(!loadingShown());

        const localbackend::RecordedRequest sale = backend->requestsTo(kTunai).first();
        QCOMPARE(sale.fieldValue("id_keranjang"), ids);
        QCOMPARE(sale.fieldValue("pembayaran"), QStringLiteral("50000"));
        QCOMPARE(sale.fieldValue("kembalian"), QStringLiteral("0"));
        QCOMPARE(sale.fieldValue("jenis_pembayaran"), QStringLiteral("0"));
        const QString saleId = QString::number(
            backend->sales(LocalBackend::kHeadOfficeStoreId).last().value("id").toInt());
        const QList<QPair<QString, QString>> expected{
            {"id_toko", QString::number(LocalBackend::kHeadOfficeStoreId)},
            {"nominal", "50000"},
            {"id_pelanggan", "1"},
            {"id_transaksi_kasir", saleId},
            {"keterangan", "Bayar Jumat"},
            {"tanggal_jatuhtempo", "2022-05-20 00:00:00.000"},
            {"status", "1"}};
        QCOMPARE(fieldsOf(backend->requestsTo(kKasbon).first()), expected);
        const QJsonObject stored = backend->sales(LocalBackend::kHeadOfficeStoreId).last();
        QCOMPARE(QString::number(stored.value("id").toInt()), saleId);
        QCOMPARE(stored.value("jenis_pembayaran").toInteger(), 0);

        auto* receipt = qobject_cast<struk*>(nav->topScreen());
        QCOMPARE(receipt->state()->id_transaksi_kasir(), saleId);
        QTRY_VERIFY(receipt->state()->headerRead());
        QCOMPARE(receipt->state()->jenisText(), QStringLiteral("Jenis Pembayaran : Hutang"));
        // Alt+Left leaves the receipt for the product grid too.
        QTRY_VERIFY(!pad);
        QTest::keyClick(receipt, Qt::Key_Left, Qt::AltModifier);
        QVERIFY(qobject_cast<KasirPage*>(nav->topScreen()));
        QTRY_VERIFY(repliesTaken());
    }

    void creditFailures_data() {
        QTest::addColumn<QString>("failing");  // the path that fails once, or none
        QTest::addColumn<Fault>("fault");
        QTest::addColumn<qint64>("paid");
        QTest::newRow("sale gagal") << kTunai << Fault::successFalse() << qint64(50000);
        QTest::newRow("entry gagal") << kKasbon << Fault::successFalse() << qint64(50000);
        QTest::newRow("entry server error") << kKasbon << Fault::status(500) << qint64(50000);
        QTest::newRow("entry dropped") << kKasbon << Fault::drop() << qint64(50000);
        QTest::newRow("amount above the total") << QString() << Fault() << qint64(60000);
    }
    // A failed sale posts no entry; a failed entry says so in red and keeps
    // the change alert, whose "OK" then posts only the entry, for the same
    // sale; change paid out never lowers the credit.
    void creditFailures() {
        QFETCH(QString, failing);
        QFETCH(Fault, fault);
        QFETCH(qint64, paid);
        QPointer<PapannomorPage> pad = openCreditPad(50000, QString());
        tap(pad->numPad(), QString::number(paid) + "X");
        AlertDialog* alert = topAlert();
        QVERIFY(alert);
        QCOMPARE(alert->text(), QString::number(paid - 50000));
        if (!failing.isEmpty()) {
            backend->failNext(failing, fault);
        }
        labelled(alert, "OK")->click();
        QTRY_COMPARE(backend->requestsTo(failing.isEmpty() ? kKasbon : failing).size(), 1);
        QTRY_VERIFY(repliesTaken());
        QTRY_VERIFY(!loadingShown());

        if (failing == kTunai) {
            QCOMPARE(lastSnackbarText(), kGagal);
            QCOMPARE(nav->top(), alert);
            QCOMPARE(backend->requestsTo(kKasbon).size(), 0);
            return;
        }
        const QString saleId = QString::number(
            backend->sales(LocalBackend::kHeadOfficeStoreId).last().value("id").toInt());
        if (failing == kKasbon) {
            QVERIFY(pad);
            QCOMPARE(pad->saleId(), saleId);
            QCOMPARE(lastSnackbarText(), QStringLiteral("Gagal Menyimpan Data"));
            QCOMPARE(lastSnackbarColor(), QColor(Theme::failure()));
            QCOMPARE(nav->top(), alert);
            QVERIFY(!qobject_cast<struk*>(nav->topScreen()));
            pressOk(alert, kKasbon, 2);
            QCOMPARE(backend->requestsTo(kTunai).size(), 1);
            const QList<localbackend::RecordedRequest> entries = backend->requestsTo(kKasbon);
            QCOMPARE(fieldsOf(entries[1]), fieldsOf(entries[0]));
        }
        QTRY_VERIFY(qobject_cast<struk*>(nav->topScreen()));
        const localbackend::RecordedRequest sale = backend->requestsTo(kTunai).first();
        QCOMPARE(sale.fieldValue("pembayaran"), QString::number(paid));
        QCOMPARE(sale.fieldValue("kembalian"), QString::number(paid - 50000));
        const localbackend::RecordedRequest entry = backend->requestsTo(kKasbon).last();
        QCOMPARE(entry.fieldValue("nominal"), QStringLiteral("50000"));
        QCOMPARE(entry.fieldValue("id_transaksi_kasir"), saleId);
        QVERIFY(entry.hasField("keterangan"));
        QCOMPARE(entry.fieldValue("keterangan"), QString());

        // The entry stored, the pad is gone: back is the product grid, and
        // nothing more is posted.
        QTRY_VERIFY(!pad);
        nav->back();
        QVERIFY(qobject_cast<KasirPage*>(nav->topScreen()));
        QTRY_VERIFY(repliesTaken());
        QCOMPARE(backend->requestsTo(kTunai).size(), 1);
        QCOMPARE(backend->requestsTo(kKasbon).size(), failing == kKasbon ? 2 : 1);
    }

    void cartFiguresOfAnOlderRead_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("path");
        QTest::newRow("cash") << "PapannomorPage" << kTunai;
        QTest::newRow("card") << "PapannomoredcPage" << kEdc;
        QTest::newRow("store credit") << "PapannomorkasbonPage" << kTunai;
    }
    // The cart handed over figures of an older read (a subtotal of 100000 with
    // 12.5 % off and a fixed tax): the pad posts its own lines' sum, the
    // percentage taken again of it, the tax as it is; the change alert and the
    // store credit follow.
    void cartFiguresOfAnOlderRead() {
        QFETCH(QString, name);
        QFETCH(QString, path);
        const auto [ids, subtotal] = cashierCart();
        QVERIFY(subtotal != 100000);
        QVariantMap args{{"diskon", 12500},
                         {"pajak", 700},
                         {"total", 100000 - 12500 + 700},
                         {"jenis_pembayaran", name == "PapannomorkasbonPage" ? 0 : 1},
                         {"nilai_diskon", "12.5"},
                         {"jenis_diskon", "persen"},
                         {"nilai_pajak", "700"},
                         {"jenis_pajak", "nominal"},
                         {"edc_bank", "Bank Samudra"},
                         {"no_kartu", "************0021"},
                         {"trace_no", "004127"},
                         {"approval_code", "731021"},
                         {"nominal", 100000 - 12500 + 700},
                         {"id_pelanggan", 1},
                         {"keterangan", "Tempo"},
                         {"tanggal", QDate(2022, 5, 20).startOfDay()}};
        PapannomorPage* pad = openPad(name, args);
        const qint64 diskon = *amountOnSubtotal("12.5", "persen", subtotal);
        const qint64 total = subtotal - diskon + 700;
        QCOMPARE(pad->total(), total);
        // One Rupiah short of the lines' total is refused, whatever the cart said.
        tap(pad->numPad(), QString::number(total - 1) + "X");
        QCOMPARE(Snackbar::currentText(nav), kKurang);
        tap(pad->numPad(), "DDDDDDDDDDDDDDDDDDDD" + QString::number(total + 250) + "X");
        QVERIFY(topAlert());
        QCOMPARE(topAlert()->text(), QStringLiteral("250"));
        pressOk(topAlert(), path, 1);
        const localbackend::RecordedRequest sale = backend->requestsTo(path).first();
        QCOMPARE(sale.fieldValue("id_keranjang"), ids);
        QCOMPARE(sale.fieldValue("subtotal"), QString::number(subtotal));
        QCOMPARE(sale.fieldValue("diskon"), QString::number(diskon));
        QCOMPARE(sale.fieldValue("pajak"), QStringLiteral("700"));
        QCOMPARE(sale.fieldValue("total"), QString::number(total));
        QCOMPARE(sale.fieldValue("pembayaran"), QString::number(total + 250));
        QCOMPARE(sale.fieldValue("kembalian"), QStringLiteral("250"));
        if (name == "PapannomorkasbonPage") {
            QTRY_COMPARE(backend->requestsTo(kKasbon).size(), 1);
            QCOMPARE(backend->requestsTo(kKasbon).first().fieldValue("nominal"),
                     QString::number(total));
        }
        QTRY_VERIFY(qobject_cast<struk*>(nav->topScreen()));
    }

    void onePaymentPerPress_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("path");
        QTest::newRow("cash") << "PapannomorPage" << kTunai;
        QTest::newRow("card") << "PapannomoredcPage" << kEdc;
        QTest::newRow("store credit") << "PapannomorkasbonPage" << kTunai;
    }
    // "OK" of the change alert is disabled from its press until the outcome
    // is known: a press through the accessibility bus while the posting is
    // held reaches nothing; after a refusal it is enabled again.
    void onePaymentPerPress() {
        QFETCH(QString, name);
        QFETCH(QString, path);
        const qint64 total = cashierCart().second;
        PapannomorPage* pad = openPad(name, {{"total", total},
                                             {"jenis_pembayaran", 1},
                                             {"edc_bank", "Bank Samudra"},
                                             {"id_pelanggan", 1},
                                             {"tanggal", QDate(2022, 5, 20).startOfDay()}});
        tap(pad->numPad(), QString::number(total) + "X");
        AlertDialog* alert = topAlert();
        QVERIFY(alert);
        QPushButton* ok = alert->button("OK");
        QVERIFY(ok);
        const auto press = [ok] {
            QAccessibleInterface* button = QAccessible::queryAccessibleInterface(ok);
            QVERIFY(button && button->actionInterface());
            button->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        };

        // Refused once: enabled again for another try.
        backend->failNext(path, Fault::successFalse());
        press();
        QTRY_COMPARE(backend->requestsTo(path).size(), 1);
        QTRY_VERIFY(repliesTaken());
        QTRY_VERIFY(ok->isEnabled());

        backend->failNext(path, Fault::held());
        press();
        QTRY_COMPARE(backend->requestsTo(path).size(), 2);
        QVERIFY(!ok->isEnabled());
        press();
        QTest::keyClick(ok, Qt::Key_Space);
        backend->releaseHeld();
        QTRY_VERIFY(qobject_cast<struk*>(nav->topScreen()));
        QTRY_VERIFY(repliesTaken());
        QCOMPARE(backend->requestsTo(path).size(), 2);
        QCOMPARE(backend->sales(LocalBackend::kHeadOfficeStoreId).last().value("total").toInteger(),
                 total);
    }

    void tunaiChoice_data() {
        QTest::addColumn<qint64>("total");
        QTest::addColumn<bool>("kasbon");
        QTest::addColumn<QString>("opened");  // empty: the minimum alert
        QTest::newRow("G 0") << qint64(0) << false << "";
        QTest::newRow("G negative") << qint64(-1500) << false << "";
        QTest::newRow("G 1") << qint64(1) << false << "PapannomorPage";
        QTest::newRow("G 0 on credit") << qint64(0) << true << "";
        QTest::newRow("G 1 on credit") << qint64(1) << true << "PapannomorkasbonPage";
    }
    // "TUNAI" refuses a total below 1, on credit too; otherwise it opens the
    // pad of its kind over what is open.
    void tunaiChoice() {
        QFETCH(qint64, total);
        QFETCH(bool, kasbon);
        QFETCH(QString, opened);
        auto* beneath = new QWidget;
        nav->pushAndRemoveAll(beneath);
        MetodePembayaran::Sale sale;
        sale.total = total;
        sale.kasbon = kasbon;
        sale.jenis_pembayaran = kasbon ? 0 : 1;
        sale.id_pelanggan = 1;
        MetodePembayaran::tunai(beneath, sale);
        if (opened.isEmpty()) {
            QVERIFY(topAlert());
            QCOMPARE(topAlert()->title(), QStringLiteral("Pembayaran Tunai"));
            QCOMPARE(topAlert()->text(), QStringLiteral("Pembayaran Tunai Minimal Rp 1/transaksi"));
            return;
        }
        QCOMPARE(nav->topScreen()->objectName(), opened);
        QVERIFY(nav->contains(beneath));
        QTRY_VERIFY(repliesTaken());
    }

    void replyAfterClose_data() {
        QTest::addColumn<bool>("deletionHeld");
        QTest::newRow("pad deleted") << false;
        QTest::newRow("pad removed, not yet deleted") << true;
    }
    // A posting whose pad closed before the reply opens no receipt and leaves
    // no loading dialog behind, also while the removed pad still exists.
    void replyAfterClose() {
        QFETCH(bool, deletionHeld);
        const qint64 total = cashierCart().second;
        PapannomorPage* pad = openCashPad(total);
        tap(pad->numPad(), QString::number(total) + "X");
        QVERIFY(topAlert());
        backend->failNext(kTunai, Fault::held());
        labelled(topAlert(), "OK")->click();
        QTRY_COMPARE(backend->requestsTo(kTunai).size(), 1);
        QVERIFY(loadingShown());
        DeletionHeld held(deletionHeld ? pad : nullptr);
        auto* other = new QWidget;
        nav->pushAndRemoveAll(other);
        backend->releaseHeld();
        QTRY_VERIFY(repliesTaken());
        QCOMPARE(nav->entries(), QList<QWidget*>{other});
    }
};

QTEST_MAIN(TestPapannomor)
#include "tst_papannomor.moc"
