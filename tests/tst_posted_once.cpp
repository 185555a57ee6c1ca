// Every road that posts money, against a backend that does the work and then
// closes the connection before any byte of the reply, and that would take a
// repeat of the posting as a permissive server does: the posting reaches the
// backend once, and the user ends on what was recorded or on a message saying
// what to look at, never on a button that posts again unasked. And a sale
// whose reply timed out is named by the sales list whatever name the server
// gives its method.

#include <QJsonObject>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include "apiservice/repository.h"
#include "apiservice/session_store.h"
#include "app/my_app.h"
#include "pages/isisaldoppob/produklanggananisisaldopembayaran_page.h"
#include "pages/isisaldoppob/produklanggananisisaldopembayaranmanualverifikasi_page.h"
#include "pages/isisaldoppob/topup_badges.h"
#include "pages/kasir/kasir_page.h"
#include "pages/ppob/cektagihanppob_page.h"
#include "pages/ppob/ppob_gate.h"
#include "pages/ppob/ppob_page.h"
#include "pages/ppob/topupppob_page.h"
#include "platform/delay.h"
#include "sale_test.h"
#include "test_support.h"
#include "widgets/alert_dialog.h"
#include "widgets/bottom_sheet.h"
#include "widgets/form.h"
#include "widgets/navigator.h"
#include "widgets/page_registry.h"
#include "widgets/row_card_list.h"
#include "widgets/row_card_view.h"

using namespace TestSupport;
using localbackend::Fault;
using localbackend::LocalBackend;
using ListOrder = LocalBackend::ListOrder;

namespace {

constexpr int kStore = LocalBackend::kHeadOfficeStoreId;
// The sales, the bills and the transfers are read by the day they were made.
const QString kSales = QStringLiteral("app/v1/transaksikasir/listsearch");
const QString kTunai = QStringLiteral("app/v1/transaksikasir/tunaistore");
const QString kEdc = QStringLiteral("app/v1/transaksikasir/edcstore");
const QString kQris = QStringLiteral("app/v1/transaksikasir/qrisstore");
const QString kKasbon = QStringLiteral("app/v1/kasbon/store");
const QString kTopup = QStringLiteral("app/v1/transaksippob/topup");
const QString kPay = QStringLiteral("app/v1/transaksippob/bayartagihan");
const QString kRecord = QStringLiteral("app/v1/transaksippob/store");
const QString kBill = QStringLiteral("app/v1/transaksimidtrans/pembayaranisisaldo");
const QString kManual = QStringLiteral("app/v1/transaksimanual/pembayaranisisaldo");
const QString kEntries = QStringLiteral("app/v1/kasbon/detail");
const QString kBills = QStringLiteral("app/v1/transaksiisisaldoppob/listsearch");
const QString kTransfers = QStringLiteral("app/v1/transaksiisisaldoppobmanual/listsearch");
// What a payment whose answer was open says: the purchase may be stored, and
// to look at the balance first.
bool saysPaymentUnknown(const QString& text) {
    return text.startsWith(QLatin1String("Pembayaran ")) &&
           text.contains(QLatin1String("mungkin sudah tersimpan. Periksa Saldo PPOB sebelum "
                                       "menyimpan lagi."));
}

// The roads that post money, each by the posting whose reply is lost.
enum class Road {
    Cash,
    Card,
    Qris,
    CreditSale,   // the store-credit pad's sale
    CreditEntry,  // the store-credit pad's entry, after its sale
    Prepaid,      // the prepaid top-up
    PrepaidRecord,
    Postpaid,  // the bill payment
    GatewayBill,
    ManualTransfer,  // the transfer's verification
};

void fill(TextField* f, const QString& text) {
    f->edit()->clear();
    QTest::keyClicks(f->edit(), text);
}

void tapRow(RowCardList* list, int row) {
    QListView* view = list->view();
    view->scrollTo(view->model()->index(row, 0));
    QCoreApplication::processEvents();
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {},
                      view->visualRect(view->model()->index(row, 0)).center());
}

}  // namespace

Q_DECLARE_METATYPE(Road)
Q_DECLARE_METATYPE(ListOrder)

class TestPostedOnce : public SaleTest {
    Q_OBJECT
    FakePicker picker;
    QTemporaryDir files;
    int m_round = 0;

    // Opens a sale road over the cashier's grid and presses its pay button.
    void paySale(Road road) {
        switch (road) {
            case Road::Card:
                pay(Pad::Card);
                break;
            case Road::Qris:
                pay(Pad::Qris);
                break;
            case Road::CreditSale:
            case Road::CreditEntry:
                pay(Pad::Credit);
                break;
            default:
                pay(Pad::Cash);
                break;
        }
    }

    void buyPrepaid() {
        auto* form = qobject_cast<TopupppobPage*>(
            Pages::create("TopupppobPage", {{"buyer_sku_code", "telkom10"},
                                            {"selling_price", "10450"},
                                            {"selling_price_toko", "11450"},
                                            {"product", "TELKOMSEL 10.000"},
                                            {"category", "Pulsa"}}));
        nav->pushAndRemoveAll(form);
        QTRY_VERIFY(form->storeRead());
        fill(form->findChild<TextField*>("Nomor Pelanggan"), "081234567");
        fill(form->findChild<TextField*>("Nama Pelanggan"), "Sari");
        QTest::mouseClick(form->findChild<QPushButton*>("bayar"), Qt::LeftButton);
    }
    void payBill() {
        auto* page = new CektagihanppobPage("PLN");
        nav->pushAndRemoveAll(page);
        QTRY_VERIFY(page->storeRead());
        fill(page->findChild<TextField*>("Nomor Pelanggan"), "532100000001");
        QTest::mouseClick(page->findChild<QPushButton*>("cek tagihan"), Qt::LeftButton);
        QTRY_VERIFY(topAlert() && topAlert()->title() == QStringLiteral("Info Tagihan"));
        QTest::mouseClick(labelled(topAlert(), "BAYAR"), Qt::LeftButton);
    }
    // An alert titled "Status Pembayaran" ends the sale; its text.
    QString paymentStatus() {
        [&] {
            QTRY_VERIFY(topAlert() && topAlert()->title() == QStringLiteral("Status Pembayaran"));
        }();
        return topAlert() ? topAlert()->text() : QString();
    }
    void createBill() {
        auto* page = new ProduklanggananisisaldopembayaranPage("100000");
        nav->pushAndRemoveAll(new QWidget);
        nav->push(page);
        QTRY_VERIFY(page->channelCount() > 0);
        tapRow(page->list(), 0);
    }
    void askVerification() {
        auto* page = new ProduklanggananisisaldopembayaranmanualverifikasiPage(
            "50000", "BCA", "1234567890", "PT Sorvina Digital Indonesia");
        nav->pushAndRemoveAll(new QWidget);
        nav->push(page);
        QImage image(40, 30, QImage::Format_RGB32);
        image.fill(Qt::darkCyan);
        const QString path = files.filePath("bukti.png");
        QVERIFY(image.save(path, "PNG"));
        QTest::mouseClick(page->proof(), Qt::LeftButton);
        auto* sheet = qobject_cast<BottomSheet*>(nav->top());
        QVERIFY(sheet);
        picker.next = path;
        QVERIFY(click(sheet, "Gallery"));
        QTRY_COMPARE(page->photo(), path);
        QTRY_COMPARE(nav->top(), page);
        QTest::mouseClick(page->verifikasi(), Qt::LeftButton);
    }
    // The detail screen on top reads the newest top-up of its kind (the last
    // read of a detail: looking for a transfer reads details too).
    void endsOnDetail(const QString& name, const QString& detailPath, bool manual) {
        QTRY_COMPARE(Pages::nameOf(nav->topScreen()), name);
        QTRY_VERIFY(!backend->requestsTo(detailPath).isEmpty() && repliesTaken());
        QCOMPARE(backend->requestsTo(detailPath).last().fieldValue("order_id"),
                 backend->topups(kStore, manual).last().value("order_id").toString());
    }

private slots:
    void initTestCase() {
        setUpBackend();
        QVERIFY(files.isValid());
        clearSession();
        signIn(Role::Owner);
        wait(SessionStore::instance().setValue(Keys::trxToken, backend->trxToken()));
        openApp();
        PpobGate::setVerified(true);
        FilePicker::setInstance(&picker);
    }
    void init() {
        resetBackend([this] {
            ++m_round;
            // One product, as many units as the round: every sale of this
            // program has a total of its own, so the sales list can name each.
            fillOwnerCart(m_round);
            backend->setStoreField(kStore, "saldo_ppob", 1000000);
            backend->setStoreField(kStore, "status_akun", "1");
            backend->setStoreField(kStore, "margin_ppob_pulsa", "1000");
            backend->setStoreField(kStore, "margin_ppob_pln_pascabayar", "2500");
        });
    }
    void cleanup() {
        Delay::setScale(0.1);
        backend->releaseHeld();
        nav->pushAndRemoveAll(new QWidget);
        QTRY_VERIFY(repliesTaken());
    }
    void cleanupTestCase() {
        FilePicker::setInstance(nullptr);
        app.reset();
        clearSession();
    }

    // The roads that read a list to settle the loss (the sales, the customer's
    // entries, the top-up histories: each more than a page) run in both orders
    // a server may list in.
    void lostReplyPostsOnce_data() {
        QTest::addColumn<Road>("road");
        QTest::addColumn<QString>("path");
        QTest::addColumn<ListOrder>("order");
        const QList<QPair<const char*, ListOrder>> orders = {
            {"as served", ListOrder::AsServed},
            {"newest first", ListOrder::NewestFirst},
            {"oldest first", ListOrder::OldestFirst}};
        for (const auto& [orderName, order] : orders) {
            QTest::addRow("cash, %s", orderName) << Road::Cash << kTunai << order;
            QTest::addRow("card, %s", orderName) << Road::Card << kEdc << order;
            QTest::addRow("QRIS, %s", orderName) << Road::Qris << kQris << order;
            QTest::addRow("store credit, its sale, %s", orderName)
                << Road::CreditSale << kTunai << order;
            QTest::addRow("store credit, its entry, %s", orderName)
                << Road::CreditEntry << kKasbon << order;
            QTest::addRow("gateway bill, %s", orderName) << Road::GatewayBill << kBill << order;
            QTest::addRow("transfer verification, %s", orderName)
                << Road::ManualTransfer << kManual << order;
        }
        QTest::newRow("prepaid top-up") << Road::Prepaid << kTopup << ListOrder::AsServed;
        QTest::newRow("prepaid top-up, its record")
            << Road::PrepaidRecord << kRecord << ListOrder::AsServed;
        QTest::newRow("bill payment") << Road::Postpaid << kPay << ListOrder::AsServed;
    }
    void lostReplyPostsOnce() {
        QFETCH(Road, road);
        QFETCH(QString, path);
        QFETCH(ListOrder, order);
        backend->setListOrder(order);
        const int sales = backend->sales(kStore).size();
        const int entries = backend->storeCredit(kStore).size();
        const int ppobSales = backend->ppobSales(kStore).size();
        const int bills = backend->topups(kStore, false).size();
        const int transfers = backend->topups(kStore, true).size();
        backend->failNext(path, Fault::dropAfterRoute(Fault::Repeat::Accepted));

        switch (road) {
            case Road::Cash:
            case Road::Card:
            case Road::Qris:
            case Road::CreditSale:
            case Road::CreditEntry:
                paySale(road);
                endsOnNewestReceipt();
                QCOMPARE(backend->sales(kStore).size(), sales + 1);
                if (road == Road::CreditSale || road == Road::CreditEntry) {
                    QTRY_VERIFY(repliesTaken());
                    QCOMPARE(backend->storeCredit(kStore).size(), entries + 1);
                    QCOMPARE(backend->storeCredit(kStore).last().value("id_transaksi_kasir"),
                             backend->sales(kStore).last().value("id"));
                }
                break;
            case Road::Prepaid:
            case Road::PrepaidRecord:
                buyPrepaid();
                if (road == Road::Prepaid) {
                    // The provider took it, the answer never came: nothing to record.
                    QVERIFY2(saysPaymentUnknown(paymentStatus()), qPrintable(paymentStatus()));
                    QCOMPARE(backend->ppobSales(kStore).size(), ppobSales);
                } else {
                    QVERIFY(paymentStatus().startsWith(
                        "Pembayaran Anda Sukses\nPencatatan Belum Diketahui, Periksa Refid: "));
                    screenshotAlert("posted_once_record_unknown");
                    QCOMPARE(backend->ppobSales(kStore).size(), ppobSales + 1);
                }
                QCOMPARE(backend->store(kStore).value("saldo_ppob").toInteger(), 1000000 - 10450);
                break;
            case Road::Postpaid:
                payBill();
                QVERIFY2(saysPaymentUnknown(paymentStatus()), qPrintable(paymentStatus()));
                QCOMPARE(backend->store(kStore).value("saldo_ppob").toInteger(), 1000000 - 150000);
                screenshotAlert("posted_once_bill_unknown");
                // "OK" leads to the balance to look at.
                QTest::mouseClick(labelled(topAlert(), "OK"), Qt::LeftButton);
                QTRY_VERIFY(qobject_cast<PpobPage*>(nav->topScreen()));
                QCOMPARE(qobject_cast<PpobPage*>(nav->topScreen())->currentTab(),
                         PpobPage::TabItem::home);
                break;
            case Road::GatewayBill:
                createBill();
                endsOnDetail("ProduklanggananisisaldopembayarandetaiPage",
                             "app/v1/transaksimidtrans/pembayaranlangganandetail", false);
                QCOMPARE(backend->topups(kStore, false).size(), bills + 1);
                break;
            case Road::ManualTransfer:
                askVerification();
                endsOnDetail("ProduklanggananisisaldopembayaranmanualdetailPage",
                             "app/v1/transaksimanual/pembayaranlangganandetail", true);
                QCOMPARE(backend->topups(kStore, true).size(), transfers + 1);
                break;
        }
        QTRY_VERIFY(repliesTaken());
        // Once: the network layer sent it once, and nothing on screen sent it again.
        QCOMPARE(backend->requestsTo(path).size(), 1);
        if (road != Road::CreditEntry && road != Road::CreditSale) {
            QCOMPARE(backend->storeCredit(kStore).size(), entries);
        }
    }

    // The reply lost, and the record that would tell unread at first: the user
    // is told what to look at, and the next press (where there is one) looks
    // again before anything is posted.
    void lostAndUnreadLooksAgain_data() {
        QTest::addColumn<Road>("road");
        QTest::addColumn<QString>("path");
        QTest::newRow("store credit, its entry") << Road::CreditEntry << kKasbon;
        QTest::newRow("gateway bill") << Road::GatewayBill << kBill;
        QTest::newRow("transfer verification") << Road::ManualTransfer << kManual;
    }
    void lostAndUnreadLooksAgain() {
        QFETCH(Road, road);
        QFETCH(QString, path);
        backend->failNext(path, Fault::dropAfterRoute(Fault::Repeat::Accepted));
        if (road == Road::CreditEntry) {
            const int entries = backend->storeCredit(kStore).size();
            const auto owedBy = [this] {
                int owed = 0;
                for (const QJsonObject& entry : backend->storeCredit(kStore)) {
                    owed += entry.value("id_pelanggan").toInt() == 1 ? 1 : 0;
                }
                return owed;
            };
            // Read before the entry is posted (every page), unread after it.
            backend->failNext(kEntries, Fault::status(200), std::max(1, (owedBy() + 9) / 10));
            backend->failNext(kEntries, Fault::status(500));
            paySale(road);
            // The customer and the amount are said, with where to look.
            QTRY_VERIFY(topAlert() &&
                        topAlert()->title() == QStringLiteral("Status Kasbon Belum Diketahui"));
            QVERIFY(topAlert()->text().contains(QStringLiteral("Jumlah: Rp ")));
            QTRY_VERIFY(repliesTaken());
            screenshotAlert("posted_once_entry_unknown");
            const qsizetype readsAtAlert = backend->requestsTo(kEntries).size();
            QTest::mouseClick(labelled(topAlert(), "OK"), Qt::LeftButton);
            QTRY_VERIFY(topAlert() && topAlert()->title() == QStringLiteral("KEMBALIAN"));
            QTRY_VERIFY(labelled(topAlert(), "OK")->isEnabled());
            labelled(topAlert(), "OK")->click();
            endsOnNewestReceipt();
            QCOMPARE(backend->storeCredit(kStore).size(), entries + 1);
            // Looked at again, every page of the customer's entries, before anything was posted.
            QCOMPARE(backend->requestsTo(kEntries).size() - readsAtAlert, (owedBy() + 9) / 10);
        } else if (road == Road::GatewayBill) {
            const int bills = backend->topups(kStore, false).size();
            // The bills before it cannot be read: the new one cannot be told apart.
            backend->failNext(kBills, Fault::status(500));
            createBill();
            QTRY_VERIFY(topAlert());
            QCOMPARE(topAlert()->title(), QStringLiteral("Status Tagihan Belum Diketahui"));
            QVERIFY2(topAlert()->text().startsWith(QLatin1String("Tagihan ")) &&
                         topAlert()->text().contains(
                             QLatin1String("mungkin sudah tersimpan. Periksa Transaksi Topup "
                                           "Otomatis sebelum menyimpan lagi.")),
                     qPrintable(topAlert()->text()));
            screenshotAlert("posted_once_bill_creation_unknown");
            // Its channels are gone with it: nothing is there to post again.
            QTRY_VERIFY(!nav->lastNamed("ProduklanggananisisaldopembayaranPage"));
            QCOMPARE(backend->topups(kStore, false).size(), bills + 1);
        } else {
            const int transfers = backend->topups(kStore, true).size();
            // Read before the request (the days around it), unread after it.
            backend->failNext(kTransfers, Fault::status(200), 3);
            backend->failNext(kTransfers, Fault::status(500));
            askVerification();
            QTRY_VERIFY(topAlert());
            QCOMPARE(topAlert()->title(), QStringLiteral("Status Verifikasi Belum Diketahui"));
            screenshotAlert("posted_once_transfer_unknown");
            QTRY_VERIFY(repliesTaken());
            auto* page = qobject_cast<ProduklanggananisisaldopembayaranmanualverifikasiPage*>(
                nav->topScreen());
            QVERIFY(page);
            QVERIFY(page->verifikasi()->isEnabled());
            QTest::mouseClick(labelled(topAlert(), "OK"), Qt::LeftButton);
            QTRY_COMPARE(nav->top(), page);
            QTest::mouseClick(page->verifikasi(), Qt::LeftButton);
            endsOnDetail("ProduklanggananisisaldopembayaranmanualdetailPage",
                         "app/v1/transaksimanual/pembayaranlangganandetail", true);
            QCOMPARE(backend->topups(kStore, true).size(), transfers + 1);
        }
        QTRY_VERIFY(repliesTaken());
        QCOMPARE(backend->requestsTo(path).size(), 1);
    }

    // A sale's reply that timed out after the sale was recorded: the one row of
    // the list's first page with its total, payment, change, kind and status
    // names it, whatever the server calls the method; only "edc" is fixed, so a
    // card sale is never taken for a cash one, nor the other way round.
    void timedOutSaleNamedByList_data() {
        QTest::addColumn<Road>("road");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("named");  // the method as the list names it
        QTest::addColumn<bool>("receipt");   // else the sales list
        QTest::newRow("cash, Tunai") << Road::Cash << kTunai << "Tunai" << true;
        QTest::newRow("QRIS, QRIS") << Road::Qris << kQris << "QRIS" << true;
        QTest::newRow("card, edc") << Road::Card << kEdc << "edc" << true;
        QTest::newRow("card, EDC") << Road::Card << kEdc << "EDC" << false;
        QTest::newRow("cash, edc") << Road::Cash << kTunai << "edc" << false;
    }
    void timedOutSaleNamedByList() {
        QFETCH(Road, road);
        QFETCH(QString, path);
        QFETCH(QString, named);
        QFETCH(bool, receipt);
        // A total deadline of three seconds (longer against a slowed backend); the
        // reply trickles far longer.
        Delay::setScale(scaleAbove(3.0 / 60.0));
        const int sales = backend->sales(kStore).size();
        backend->failNext(path, Fault::trickle(2000));
        backend->failNext(kSales, Fault::held());
        paySale(road);
        QTRY_COMPARE(backend->sales(kStore).size(), sales + 1);
        const QJsonObject sale = backend->sales(kStore).last();
        // The list is read once the post has timed out and the cart was read again.
        QTRY_COMPARE(backend->requestsTo(kSales).size(), 1);
        backend->setSaleField(sale.value("id").toInt(), "metode_pembayaran", named);
        backend->releaseHeld();
        if (receipt) {
            endsOnNewestReceipt();
        } else {
            QTRY_VERIFY(qobject_cast<KasirPage*>(nav->topScreen()) &&
                        qobject_cast<KasirPage*>(nav->topScreen())->currentTab() ==
                            KasirPage::TabItem::transaksi);
        }
        QTRY_VERIFY(repliesTaken());
        QCOMPARE(backend->requestsTo(path).size(), 1);
        QCOMPARE(backend->sales(kStore).size(), sales + 1);
    }
};

QTEST_MAIN(TestPostedOnce)
#include "tst_posted_once.moc"
