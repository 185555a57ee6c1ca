// The receipt of a posted sale on the real screen against the local backend:
// its three reads, the texts made of the sale header, a store without a logo,
// failed reads and sale ids that name no sale.

#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QTest>

#include "app/my_app.h"
#include "pages/kasir/struk.h"
#include "pages/kasir/struk_state.h"
#include "pages/page_registry.h"
#include "test_support.h"
#include "widgets/navigator.h"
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

QByteArray reply(const QJsonValue& data) {
    return QJsonDocument(QJsonObject{{"success", true}, {"data", data}})
        .toJson(QJsonDocument::Compact);
}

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

// What the receipt shows before its header, or when the header failed.
const QStringList kNoHeaderTexts = {
    "Subtotal : ", "Diskon : ", "Pajak : ", "Total : ", "Kembalian : ", "Metode Pembayaran : ",
};

}  // namespace

class TestStruk : public QObject {
    Q_OBJECT
    std::unique_ptr<LocalBackend> backend;
    std::unique_ptr<MyApp> app;
    Navigator* nav = nullptr;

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
        prepareApplication();
        backend = startBackend();
        clearSession();
        signIn(Role::Cashier);
        app = openWindow(1000, 720);
        nav = app->navigator();
    }
    void init() {
        backend->clearFaults();
        backend->clearRequests();
    }
    void cleanup() {
        backend->releaseHeld();
        nav->pushAndRemoveAll(new QWidget);
        QTRY_VERIFY(repliesTaken());
        QTRY_COMPARE(Snackbar::currentText(nav), QString());
    }
    void cleanupTestCase() {
        app.reset();
        clearSession();
    }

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
        QCOMPARE(Snackbar::currentText(nav), QString());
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
        QCOMPARE(Snackbar::currentText(nav), QString());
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
        QTRY_COMPARE(Snackbar::currentText(nav), QStringLiteral("Gagal Menampilkan Data"));
        QCOMPARE(Snackbar::currentColor(nav), Theme::failure());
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
        QTRY_COMPARE(Snackbar::currentText(nav), QStringLiteral("Gagal Menampilkan Data"));
        QTRY_VERIFY(repliesTaken());
        for (const QString& path : {kLines, kHeader, kToko}) {
            QCOMPARE(backend->requestsTo(path).size(), 0);
        }
        QCOMPARE(page->texts(), kNoHeaderTexts);
    }
};

QTEST_MAIN(TestStruk)
#include "tst_struk.moc"
