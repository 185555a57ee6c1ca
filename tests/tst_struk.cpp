// The receipt of a posted sale on the real screen against the local backend:
// its three reads, the texts made of the sale header, a store without a logo,
// failed reads and sale ids that name no sale; printing (the web receipt in
// the browser on a desktop, the printer screen on a phone), sharing its
// address, and the web receipt the backend serves to a browser.

#include <QClipboard>
#include <QGuiApplication>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QPushButton>
#include <QTest>

#include "app/my_app.h"
#include "app_test.h"
#include "backend_replies.h"
#include "pages/kasir/struk.h"
#include "pages/kasir/struk_state.h"
#include "widgets/page_registry.h"
#include "stand_in_screen.h"
#include "test_support.h"
#include "widgets/alert_dialog.h"
#include "widgets/bottom_sheet.h"
#include "widgets/navigator.h"
#include "platform/platform_detail.h"
#include "widgets/snackbar.h"
#include "widgets/theme.h"

using namespace TestSupport;
using localbackend::Fault;
using localbackend::LocalBackend;

namespace {

const QString kLines = QStringLiteral("app/v1/struk/show");
const QString kHeader = QStringLiteral("app/v1/transaksikasir/detail");
const QString kToko = QStringLiteral("app/v1/toko");
const int kStore = LocalBackend::kHeadOfficeStoreId;

// A paid card sale as the backend sends its header.
QJsonObject header() {
    return {{"id", 41},
            {"id_toko", kStore},
            {"id_kasir", 1},
            {"id_keranjang", "12, 13"},
            {"subtotal", 12500},
            {"diskon", 1000},
            {"pajak", 500},
            {"total", 12000},
            {"pembayaran", 15000},
            {"kembalian", 3000},
            {"metode_pembayaran", "edc"},
            {"status_transaksi", 1},
            {"jenis_pembayaran", 1},
            {"created_at", "2026-03-05T23:30:00.000000Z"}};
}

const QStringList kPaidTexts = {
    "Subtotal : Rp 12.500,00",  "Diskon : Rp 1.000,00",     "Pajak : Rp 500,00",
    "Total : Rp 12.000,00",     "Kembalian : Rp 3.000,00",  "Metode Pembayaran : edc",
    "Jenis Pembayaran : Lunas", "Status Transaksi: Sukses",
};

const QString kSubject = QStringLiteral("Struk Kasir - Sorvina");

enum class Action { Print, Bagikan };

}  // namespace

Q_DECLARE_METATYPE(Action)

namespace {

// What the receipt shows before its header, or when the header failed.
const QStringList kNoHeaderTexts = {
    "Subtotal : ", "Diskon : ", "Pajak : ", "Total : ", "Kembalian : ", "Metode Pembayaran : ",
};

}  // namespace

class TestStruk : public AppTest {
    Q_OBJECT
    FakeOpener opener;
    FakeShare share;

    // The head office's demo sale of this method, status and kind of payment.
    QString saleId(const QString& metode, int status, int jenis) const {
        for (const QJsonObject& sale : backend->sales(kStore)) {
            if (sale.value("metode_pembayaran").toString() == metode &&
                sale.value("status_transaksi").toInt() == status &&
                sale.value("jenis_pembayaran").toInt() == jenis) {
                return QString::number(sale.value("id").toInt());
            }
        }
        return {};
    }
    QString webAddress(const QString& query) const {
        return backend->rootUrl() + "app/v1/strukweb/kasir?" + query;
    }
    // A GET as a browser sends it, without a bearer.
    std::pair<int, QString> fetch(const QString& address) {
        QNetworkAccessManager manager;
        QNetworkReply* reply = manager.get(QNetworkRequest(QUrl(address)));
        [&] { QTRY_VERIFY(reply->isFinished()); }();
        const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        const QString body = QString::fromUtf8(reply->readAll());
        delete reply;
        return {status, body};
    }
    static QPushButton* actionButton(struk* page, Action action) {
        return action == Action::Print ? page->printButton() : page->bagikanButton();
    }

    // A demo sale of the head office by the payment method, with the store's
    // products it sold.
    QJsonObject demoSale(const QString& metode) const {
        for (const QJsonObject& sale : backend->sales(kStore)) {
            if (sale.value("metode_pembayaran").toString() == metode &&
                sale.value("status_transaksi").toInt() == 1) {
                return sale;
            }
        }
        return {};
    }
    QString demoSaleId() const {
        return QString::number(demoSale(QStringLiteral("qris")).value("id").toInt());
    }

    struk* open(const QString& id) {
        auto* page = qobject_cast<struk*>(
            Pages::create(QStringLiteral("struk"), {{"id_transaksi_kasir", id}}));
        nav->pushAndRemoveAll(page);
        return page;
    }
    // Opened, and every read answered and taken.
    struk* openRead(const QString& id) {
        struk* page = open(id);
        [&] {
            QTRY_COMPARE(backend->requestsTo(kLines).size(), 1);
            QTRY_COMPARE(backend->requestsTo(kHeader).size(), 1);
            QTRY_COMPARE(backend->requestsTo(kToko).size(), 1);
            QTRY_VERIFY(repliesTaken());
        }();
        return page;
    }

private slots:
    void initTestCase() {
        setUpSignedIn(Role::Cashier);
        openApp();
    }
    void init() {
        resetBackend();
        opener = FakeOpener();
        share.offers.clear();
        Opener::setInstance(&opener);
        Share::setInstance(&share);
    }
    void cleanup() {
        PlatformDetails::instance().overrideForTests(true, false);
        Opener::setInstance(nullptr);
        Share::setInstance(nullptr);
        backend->releaseHeld();
        nav->pushAndRemoveAll(new QWidget);
        QTRY_VERIFY(repliesTaken());
        QTRY_COMPARE(Snackbar::currentText(nav), QString());
    }
    void cleanupTestCase() { closeApp(); }

    // A demo sale: the lines as sent (prices as plain digits), the sums in
    // Rupiah, the method, kind and status, and the store's logo.
    void loadedReceipt() {
        const QJsonObject sale = demoSale(QStringLiteral("qris"));
        QVERIFY(!sale.isEmpty());
        struk* page = openRead(demoSaleId());
        QCOMPARE(page->windowTitle(), QStringLiteral("Struk Kasir"));
        QCOMPARE(backend->requestsTo(kHeader).first().queryValue("id_transaksi_kasir"),
                 demoSaleId());

        QList<QStringList> rows;
        for (const auto& [nama, qty] :
             {std::pair{"Kopi Bubuk 200 g", 1}, std::pair{"Susu UHT Cokelat 200 ml", 3}}) {
            for (const QJsonObject& p : backend->products(kStore)) {
                if (p.value("nama").toString() == QLatin1String(nama)) {
                    rows.append({nama, QString::number(p.value("harga_jual").toInt()),
                                 QString::number(qty)});
                }
            }
        }
        QCOMPARE(page->tableRows(), rows);
        const FormatRupiah rupiah;
        QCOMPARE(page->texts(),
                 QStringList({"Subtotal : " + rupiah.convertIDR(sale.value("subtotal").toInteger()),
                              "Diskon : Rp 2.000,00", "Pajak : Rp 1.650,00",
                              "Total : " + rupiah.convertIDR(sale.value("total").toInteger()),
                              "Kembalian : Rp 0,00", "Metode Pembayaran : qris",
                              "Jenis Pembayaran : Lunas", "Status Transaksi: Sukses"}));
        QCOMPARE(page->state()->id_toko(), QString::number(kStore));
        QCOMPARE(page->state()->logoAddress(),
                 backend->rootUrl() + "images/toko/" + backend->store(kStore)["photo"].toString());
        QTRY_VERIFY(!page->logo()->pixmap().isNull());
        QCOMPARE(snackbarTexts(), QStringList());
        // The paper receipt picture shows behind the column and the table.
        QTRY_VERIFY2(paperCovered(page).isEmpty(), qPrintable(paperCovered(page).join("; ")));
        screenshot(app.get(), "struk_loaded");
    }

    void headerTexts_data() {
        QTest::addColumn<QJsonObject>("patch");
        QTest::addColumn<QStringList>("texts");
        const auto with = [](QMap<int, QString> changed) {
            QStringList texts = kPaidTexts;
            for (auto it = changed.cbegin(); it != changed.cend(); ++it) {
                texts[it.key()] = it.value();
            }
            return texts;
        };
        QTest::newRow("paid") << QJsonObject() << kPaidTexts;
        QTest::newRow("amounts as texts") << QJsonObject{{"subtotal", "12500"},
                                                         {"diskon", "1000"},
                                                         {"pajak", "500"},
                                                         {"total", "12000"},
                                                         {"kembalian", "3000"}}
                                          << kPaidTexts;
        const QString noTax = QStringLiteral("Pajak : Rp 0,00");
        QTest::newRow("pajak null")
            << QJsonObject{{"pajak", QJsonValue::Null}} << with({{2, noTax}});
        QTest::newRow("pajak empty") << QJsonObject{{"pajak", ""}} << with({{2, noTax}});
        QTest::newRow("pajak text 0") << QJsonObject{{"pajak", "0"}} << with({{2, noTax}});
        QTest::newRow("pajak text null") << QJsonObject{{"pajak", "null"}} << with({{2, noTax}});
        QTest::newRow("on store credit")
            << QJsonObject{{"jenis_pembayaran", "0"}, {"metode_pembayaran", "tunai"}}
            << with({{5, "Metode Pembayaran : tunai"}, {6, "Jenis Pembayaran : Hutang"}});
        QTest::newRow("pending") << QJsonObject{{"status_transaksi", 0}}
                                 << with({{7, "Status Transaksi: Pending"}});
        QTest::newRow("failed") << QJsonObject{{"status_transaksi", 2}}
                                << with({{7, "Status Transaksi: Gagal"}});
        QTest::newRow("status missing") << QJsonObject{{"status_transaksi", QJsonValue::Null}}
                                        << with({{7, "Status Transaksi: Gagal"}});
        QTest::newRow("subtotal not whole")
            << QJsonObject{{"subtotal", "12500.5"}} << with({{0, "Subtotal : "}});
    }
    // The header's texts, whatever the lines: a tax sent missing, empty,
    // "null" or "0" is Rp 0,00; only "0" is on store credit.
    void headerTexts() {
        QFETCH(QJsonObject, patch);
        QFETCH(QStringList, texts);
        QJsonObject sent = header();
        for (auto it = patch.constBegin(); it != patch.constEnd(); ++it) {
            sent.insert(it.key(), it.value());
        }
        backend->failNext(kHeader, Fault::body(200, reply(sent)));
        struk* page = openRead(demoSaleId());
        QCOMPARE(page->texts(), texts);
        QCOMPARE(snackbarTexts(), QStringList());
    }

    // A store without a photo: the logo's address ends in "images/toko/" and
    // nothing is loaded from it.
    void storeWithoutPhoto() {
        const QJsonValue photo = backend->store(kStore).value("photo");
        backend->setStoreField(kStore, "photo", QJsonValue::Null);
        struk* page = openRead(demoSaleId());
        backend->setStoreField(kStore, "photo", photo);
        QCOMPARE(page->state()->photo(), QString());
        QVERIFY(page->state()->logoAddress().endsWith(QLatin1String("images/toko/")));
        QVERIFY(page->logo()->pixmap().isNull());
        for (const auto& request : backend->requests()) {
            QVERIFY2(!request.path.contains(QLatin1String("images/toko")),
                     qPrintable(request.path));
        }
        QCOMPARE(page->texts().size(), kPaidTexts.size());
    }

    // The store photo's file name comes from the server: it stays one path
    // segment of the logo's address, whatever it holds.
    void logoNameIsOneSegment() {
        const QJsonValue photo = backend->store(kStore).value("photo");
        backend->setStoreField(kStore, "photo", "../qris statis/a?b#c.jpg");
        struk* page = openRead(demoSaleId());
        backend->setStoreField(kStore, "photo", photo);
        QCOMPARE(page->state()->logoAddress(),
                 backend->rootUrl() + "images/toko/..%2Fqris%20statis%2Fa%3Fb%23c.jpg");
    }

    void failedReads_data() {
        QTest::addColumn<QString>("id");
        QTest::addColumn<QString>("path");
        QTest::addColumn<Fault>("fault");
        QTest::addColumn<bool>("rows");
        QTest::addColumn<bool>("headerShown");
        QTest::addColumn<bool>("photo");
        const QString sale = QStringLiteral("<demo>");
        QTest::newRow("unknown sale") << "999999"
                                      << "" << Fault::status(200) << false << false << true;
        QTest::newRow("lines gagal")
            << sale << kLines << Fault::successFalse() << false << true << true;
        QTest::newRow("header gagal")
            << sale << kHeader << Fault::successFalse() << true << false << true;
        QTest::newRow("header error")
            << sale << kHeader << Fault::status(500) << true << false << true;
        QTest::newRow("store error") << sale << kToko << Fault::drop() << true << true << false;
    }
    // A failed read shows the red "Gagal Menampilkan Data" and leaves its own
    // texts empty; a header that failed is neither a paid nor a failed sale:
    // no kind and no status show.
    void failedReads() {
        QFETCH(QString, id);
        QFETCH(QString, path);
        QFETCH(Fault, fault);
        QFETCH(bool, rows);
        QFETCH(bool, headerShown);
        QFETCH(bool, photo);
        if (!path.isEmpty()) {
            backend->failNext(path, fault);
        }
        struk* page = openRead(id == QLatin1String("<demo>") ? demoSaleId() : id);
        QTRY_COMPARE(lastSnackbarText(), QStringLiteral("Gagal Menampilkan Data"));
        QCOMPARE(lastSnackbarColor(), Theme::failure());
        QCOMPARE(!page->tableRows().isEmpty(), rows);
        QCOMPARE(page->texts().size(), headerShown ? kPaidTexts.size() : kNoHeaderTexts.size());
        if (!headerShown) {
            QCOMPARE(page->texts(), kNoHeaderTexts);
            QCOMPARE(page->state()->status_transaksi(), QString());
        }
        QCOMPARE(!page->state()->photo().isEmpty(), photo);
        if (QByteArray(QTest::currentDataTag()) == "unknown sale") {
            screenshot(app.get(), "struk_unknown_sale");
        }
    }

    // Until the header arrives no kind and no status show; then the header's.
    void headerNotArrivedYet() {
        backend->failNext(kHeader, Fault::held());
        struk* page = open(demoSaleId());
        QTRY_COMPARE(backend->requestsTo(kHeader).size(), 1);
        QTRY_COMPARE(page->tableRows().size(), 2);
        QCOMPARE(page->texts(), kNoHeaderTexts);
        backend->releaseHeld();
        QTRY_COMPARE(page->texts().size(), kPaidTexts.size());
        QCOMPARE(page->texts().mid(6),
                 QStringList({"Jenis Pembayaran : Lunas", "Status Transaksi: Sukses"}));
    }

    void idNamesNoSale_data() {
        QTest::addColumn<QString>("id");
        QTest::newRow("empty") << "";
        QTest::newRow("letters") << "abc";
        QTest::newRow("trailing blank") << "12 ";
        QTest::newRow("negative") << "-5";
        QTest::newRow("exponent") << "1e3";
        QTest::newRow("query inside") << "12&id_toko=12";
    }
    // A sale id that is no whole number sends no request and says the data
    // cannot be shown.
    void idNamesNoSale() {
        QFETCH(QString, id);
        struk* page = open(id);
        QTRY_COMPARE(lastSnackbarText(), QStringLiteral("Gagal Menampilkan Data"));
        QTRY_VERIFY(repliesTaken());
        for (const QString& path : {kLines, kHeader, kToko}) {
            QCOMPARE(backend->requestsTo(path).size(), 0);
        }
        QCOMPARE(page->texts(), kNoHeaderTexts);
    }

    void printOnDesktop_data() {
        QTest::addColumn<QString>("metode");
        QTest::addColumn<int>("jenis");
        QTest::addColumn<QString>("jenisText");
        QTest::newRow("cash") << "tunai" << 1 << "Jenis Pembayaran : Lunas";
        QTest::newRow("card") << "edc" << 1 << "Jenis Pembayaran : Lunas";
        QTest::newRow("qris") << "qris" << 1 << "Jenis Pembayaran : Lunas";
        QTest::newRow("credit") << "tunai" << 0 << "Jenis Pembayaran : Hutang";
    }
    // A paid sale of each kind opens its web receipt in the browser: the
    // header's store id and the sale id under the API base, asked first. The
    // backend serves that address to a browser without a bearer, and the page
    // tells the same sale.
    void printOnDesktop() {
        QFETCH(QString, metode);
        QFETCH(int, jenis);
        QFETCH(QString, jenisText);
        const QString id = saleId(metode, 1, jenis);
        QVERIFY(!id.isEmpty());
        struk* page = openRead(id);
        QVERIFY(page->texts().contains(jenisText));
        QVERIFY(page->texts().contains("Metode Pembayaran : " + metode));
        screenshot(app.get(), QStringLiteral("struk_%1").arg(QTest::currentDataTag()));

        QTest::mouseClick(page->printButton(), Qt::LeftButton);
        const QString address =
            webAddress(QStringLiteral("id_toko=%1&id_transaksi_kasir=%2").arg(kStore).arg(id));
        QCOMPARE(opener.asked, QStringList{address});
        QCOMPARE(opener.opened, QStringList{address});
        QCOMPARE(nav->top(), page);
        QVERIFY(openAlerts(nav).isEmpty());

        const auto [status, html] = fetch(address);
        QCOMPARE(status, 200);
        QVERIFY(html.contains(backend->store(kStore).value("nama").toString().toHtmlEscaped()));
        QVERIFY2(html.contains(jenisText), qPrintable(html));
        QVERIFY(html.contains("Metode Pembayaran : " + metode));
        QVERIFY(html.contains("Status Transaksi: Sukses"));
        const auto fetched = backend->requestsTo("app/v1/strukweb/kasir");
        QCOMPARE(fetched.size(), 1);
        QVERIFY(!fetched.first().hasHeader("authorization"));
    }

    void webReceiptOfItsStoreOnly_data() {
        QTest::addColumn<QString>("query");
        const QString id = QStringLiteral("<paid>");
        QTest::newRow("another store") << "id_toko=999&id_transaksi_kasir=" + id;
        QTest::newRow("no store") << "id_transaksi_kasir=" + id;
        QTest::newRow("unknown sale")
            << QStringLiteral("id_toko=%1&id_transaksi_kasir=999999").arg(kStore);
        QTest::newRow("no sale") << QStringLiteral("id_toko=%1").arg(kStore);
    }
    // The web receipt is public, so the query must name a sale of that store.
    void webReceiptOfItsStoreOnly() {
        QFETCH(QString, query);
        query.replace("<paid>", saleId("tunai", 1, 1));
        const auto [status, html] = fetch(webAddress(query));
        QCOMPARE(status, 404);
        QVERIFY(!html.contains("Subtotal"));
    }

    // The store id comes from the server: each query value is percent-encoded,
    // so a "&" or "+" in it stays inside it, in the opened and the shared address.
    void addressEncodesEachValue() {
        QJsonObject sent = header();
        sent.insert("id_toko", "7&id_transaksi_kasir=1+2 3");
        backend->failNext(kHeader, Fault::body(200, reply(sent)));
        const QString id = demoSaleId();
        struk* page = openRead(id);
        const QString address =
            webAddress("id_toko=7%26id_transaksi_kasir%3D1%2B2%203&id_transaksi_kasir=" + id);
        QTest::mouseClick(page->printButton(), Qt::LeftButton);
        QCOMPARE(opener.opened, QStringList{address});
        QTest::mouseClick(page->bagikanButton(), Qt::LeftButton);
        QCOMPARE(share.offers.size(), 1);
        QCOMPARE(share.offers.first().text, address);
    }

    // An address the platform cannot open ends quietly: only the log tells.
    void printRefusedByPlatform() {
        opener.canOpen = false;
        const QString id = saleId("tunai", 1, 1);
        struk* page = openRead(id);
        const QString address =
            webAddress(QStringLiteral("id_toko=%1&id_transaksi_kasir=%2").arg(kStore).arg(id));
        QTest::ignoreMessage(QtWarningMsg, qPrintable("Gagal Membuka " + address));
        QTest::mouseClick(page->printButton(), Qt::LeftButton);
        QCOMPARE(opener.asked, QStringList{address});
        QVERIFY(opener.opened.isEmpty());
        QCOMPARE(nav->top(), page);
        QCOMPARE(snackbarTexts(), QStringList());
    }

    // Posing as a phone, "Print" opens the printer screen with the sale id
    // over the receipt and asks the browser nothing.
    void printOnPhone() {
        PlatformDetails::instance().overrideForTests(false, true);
        // A stand-in for the printer screen, which would reach for the printer.
        StandInScreen::standInFor({"PrintstrukPage"});
        const QString id = saleId("qris", 1, 1);
        struk* page = openRead(id);
        QTest::mouseClick(page->printButton(), Qt::LeftButton);
        auto* printer = qobject_cast<StandInScreen*>(nav->top());
        QVERIFY(printer);
        QCOMPARE(printer->name(), QStringLiteral("PrintstrukPage"));
        QCOMPARE(printer->args().value("id_transaksi_kasir").toString(), id);
        QCOMPARE(nav->entries(), (QList<QWidget*>{page, printer}));
        QVERIFY(opener.asked.isEmpty());
    }

    void refusedUntilSukses_data() {
        QTest::addColumn<QString>("sale");  // "pending": the demo pending sale
        QTest::addColumn<QString>("headerPatch");
        QTest::addColumn<Fault>("headerFault");
        QTest::addColumn<bool>("released");  // the header is answered after the tap
        QTest::addColumn<Action>("action");
        QTest::addColumn<QString>("title");
        for (const auto& [action, title] : {std::pair{Action::Print, "Gagal Print Struk"},
                                            std::pair{Action::Bagikan, "Gagal Bagikan Struk"}}) {
            const QString tag = action == Action::Print ? "print " : "bagikan ";
            QTest::newRow(qPrintable(tag + "pending"))
                << "pending"
                << "" << Fault::status(200) << false << action << title;
            QTest::newRow(qPrintable(tag + "failed"))
                << ""
                << "2" << Fault::status(200) << false << action << title;
            QTest::newRow(qPrintable(tag + "header unread"))
                << ""
                << "" << Fault::successFalse() << false << action << title;
            QTest::newRow(qPrintable(tag + "header not arrived"))
                << ""
                << "" << Fault::held() << true << action << title;
        }
    }
    // Only a sale the header calls successful is printed or shared: a pending
    // or failed one, one whose header failed and one whose header has not
    // arrived get the error alert, whose "OK" closes it; nothing is opened,
    // pushed or shared.
    void refusedUntilSukses() {
        QFETCH(QString, sale);
        QFETCH(QString, headerPatch);
        QFETCH(Fault, headerFault);
        QFETCH(bool, released);
        QFETCH(Action, action);
        QFETCH(QString, title);
        PlatformDetails::instance().overrideForTests(false, true);  // nor the printer screen
        if (!headerPatch.isEmpty()) {
            QJsonObject sent = header();
            sent.insert("status_transaksi", headerPatch);
            backend->failNext(kHeader, Fault::body(200, reply(sent)));
        } else if (sale.isEmpty()) {
            backend->failNext(kHeader, headerFault);
        }
        const QString id = sale == QLatin1String("pending") ? saleId("qris", 0, 1) : demoSaleId();
        struk* page = open(id);
        QTRY_COMPARE(backend->requestsTo(kHeader).size(), 1);
        QTRY_VERIFY(!page->state()->photo().isEmpty());
        if (!released) {
            QTRY_VERIFY(repliesTaken());
        }
        if (sale == QLatin1String("pending") && action == Action::Print) {
            screenshot(app.get(), "struk_pending");
        }

        QTest::mouseClick(actionButton(page, action), Qt::LeftButton);
        QCOMPARE(openAlerts(nav).size(), 1);
        AlertDialog* alert = openAlerts(nav).first();
        QCOMPARE(alert->kind(), AlertDialog::Kind::Error);
        QCOMPARE(alert->title(), title);
        QCOMPARE(alert->text(), QStringLiteral("Status Transaksi Belum Sukses"));
        QVERIFY(click(alert, "OK"));
        QTRY_VERIFY(openAlerts(nav).isEmpty());
        QCOMPARE(nav->top(), page);
        QVERIFY(opener.asked.isEmpty());
        QVERIFY(share.offers.isEmpty());
        if (released) {
            backend->releaseHeld();
            QTRY_VERIFY(page->state()->headerRead());
        }
    }

    void storeWithoutPhoto_printRefused_data() {
        QTest::addColumn<bool>("phone");
        QTest::newRow("desktop") << false;
        QTest::newRow("phone") << true;
    }
    // A paid sale of a store without a photo is not printed on any platform:
    // "Batal" closes the alert, "Update" opens the dashboard over it. It is
    // still shared.
    void storeWithoutPhoto_printRefused() {
        QFETCH(bool, phone);
        PlatformDetails::instance().overrideForTests(!phone, phone);
        const QJsonValue photo = backend->store(kStore).value("photo");
        backend->setStoreField(kStore, "photo", "");
        struk* page = openRead(demoSaleId());
        backend->setStoreField(kStore, "photo", photo);

        const auto refused = [&] {
            QTest::mouseClick(page->printButton(), Qt::LeftButton);
            QCOMPARE(openAlerts(nav).size(), 1);
            AlertDialog* alert = openAlerts(nav).first();
            QCOMPARE(alert->kind(), AlertDialog::Kind::Error);
            QCOMPARE(alert->title(), QStringLiteral("Print Struk Gagal"));
            QCOMPARE(alert->text(),
                     QStringLiteral("Foto Toko Tidak Boleh Kosong, Update Foto Toko"));
        };
        refused();
        QVERIFY(click(openAlerts(nav).first(), "Batal"));
        QTRY_VERIFY(openAlerts(nav).isEmpty());
        QCOMPARE(nav->top(), page);

        refused();
        AlertDialog* alert = openAlerts(nav).first();
        QVERIFY(click(alert, "Update"));
        QCOMPARE(topName(nav), QStringLiteral("HomePage"));
        QCOMPARE(nav->entries().mid(0, 2), (QList<QWidget*>{page, alert}));
        QVERIFY(opener.asked.isEmpty());

        nav->remove(nav->top());
        QVERIFY(click(alert, "Batal"));
        QTRY_COMPARE(nav->top(), page);
        QTest::mouseClick(page->bagikanButton(), Qt::LeftButton);
        QCOMPARE(share.offers.size(), 1);
        QCOMPARE(share.offers.first().subject, kSubject);
    }

    // "Bagikan" on a desktop: the sheet shows the subject and the address,
    // which can be selected and which "Salin" copies; the sheet then closes.
    void shareSheetOnDesktop() {
        Share::setInstance(nullptr);
        const QString id = saleId("edc", 1, 1);
        struk* page = openRead(id);
        const QString address =
            webAddress(QStringLiteral("id_toko=%1&id_transaksi_kasir=%2").arg(kStore).arg(id));
        QGuiApplication::clipboard()->setText("earlier");

        QTest::mouseClick(page->bagikanButton(), Qt::LeftButton);
        auto* sheet = qobject_cast<BottomSheet*>(nav->top());
        QVERIFY(sheet);
        QTRY_VERIFY(sheet->isVisible());
        auto* subject = sheet->findChild<QLabel*>("shareSubject");
        auto* text = sheet->findChild<QLineEdit*>("shareText");
        QVERIFY(subject && text);
        QCOMPARE(subject->text(), kSubject);
        QVERIFY(subject->isVisible());
        QCOMPARE(text->text(), address);
        QVERIFY(text->isVisible());
        QVERIFY(text->isReadOnly());
        text->selectAll();
        QCOMPARE(text->selectedText(), address);
        screenshot(app.get(), "struk_share_sheet");
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("earlier"));

        QVERIFY(click(sheet, "Salin"));
        QCOMPARE(QGuiApplication::clipboard()->text(), address);
        QTRY_COMPARE(nav->top(), page);
        QVERIFY(opener.asked.isEmpty());
    }

    // "Bagikan" on a paid sale offers the address alone under the subject.
    void sharesAddressAndSubject() {
        const QString id = saleId("tunai", 1, 0);
        struk* page = openRead(id);
        QTest::mouseClick(page->bagikanButton(), Qt::LeftButton);
        QCOMPARE(share.offers.size(), 1);
        QCOMPARE(
            share.offers.first().text,
            webAddress(QStringLiteral("id_toko=%1&id_transaksi_kasir=%2").arg(kStore).arg(id)));
        QCOMPARE(share.offers.first().subject, kSubject);
        QCOMPARE(nav->top(), page);
    }

    void replyAfterClose_data() {
        QTest::addColumn<QString>("id");
        QTest::newRow("answered") << "<demo>";
        QTest::newRow("refused") << "999999";  // each read fails
    }
    // Replies that arrive after the receipt went change nothing and tell nothing.
    void replyAfterClose() {
        QFETCH(QString, id);
        for (const QString& path : {kLines, kHeader, kToko}) {
            backend->failNext(path, Fault::held());
        }
        open(id == QLatin1String("<demo>") ? demoSaleId() : id);
        for (const QString& path : {kLines, kHeader, kToko}) {
            QTRY_COMPARE(backend->requestsTo(path).size(), 1);
        }
        auto* after = new QWidget;
        nav->pushAndRemoveAll(after);
        backend->releaseHeld();
        QTRY_VERIFY(repliesTaken());
        QCOMPARE(nav->entries(), QList<QWidget*>{after});
        QCOMPARE(snackbarTexts(), QStringList());
    }
};

QTEST_MAIN(TestStruk)
#include "tst_struk.moc"
