// The cashier's product detail on the real screen against the local backend:
// the quantity between 1 and the stock, "Beli" and what the backend received,
// a stock that is no whole number, two quick taps, refused and failing
// additions, the photo, and the cart badge.

#include <QApplication>
#include <QJsonDocument>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScopeGuard>
#include <QTest>

#include "apiservice/repository.h"
#include "app/my_app.h"
#include "app_test.h"
#include "list_driver.h"
#include "pages/kasir/cart_badge.h"
#include "pages/kasir/kasir_page.h"
#include "pages/kasir/kasirdetail_page.h"
#include "pages/kasir/kasirhome_page.h"
#include "test_support.h"
#include "widgets/cell_grid.h"
#include "widgets/end_drawer.h"
#include "widgets/image_loader.h"
#include "widgets/navigator.h"
#include "widgets/page_registry.h"
#include "widgets/paged_list.h"
#include "widgets/snackbar.h"
#include "widgets/theme.h"

using namespace TestSupport;
using localbackend::Fault;
using localbackend::LocalBackend;

namespace {

const QString kStore = QStringLiteral("app/v1/keranjang/store");
const QString kCount = QStringLiteral("app/v1/keranjang/jumlah");

QByteArray countReply(const QJsonValue& data) {
    return QJsonDocument(QJsonObject{{"success", true}, {"data", data}})
        .toJson(QJsonDocument::Compact);
}

}  // namespace

class TestKasirdetail : public AppTest {
    Q_OBJECT
    int store = 0;

    // The head office's product `index` as the grid hands it over, with `stok`
    // in place of its own when given.
    KasirdetailPage* openDetail(int index, const QString& stok = {}, bool withPhoto = true) {
        const QJsonObject p = backend->products(store).at(index);
        Pages::Args args{{"id", p.value("id").toVariant().toString()},
                         {"barcode", p.value("barcode").toString()},
                         {"nama", p.value("nama").toString()},
                         {"harga_jual", p.value("harga_jual").toVariant().toString()},
                         {"stok", stok.isNull() ? p.value("stok").toVariant().toString() : stok},
                         {"id_toko", QString::number(store)}};
        if (withPhoto && p.value("photo").isString()) {
            args.insert("photo", p.value("photo").toString());
        }
        nav->pushAndRemoveAll(new QWidget);  // the grid it came from, as far as it matters
        auto* page = qobject_cast<KasirdetailPage*>(Pages::create("KasirdetailPage", args));
        nav->push(page);
        return page;
    }

    // The first product with (or without) a photo.
    int productWithPhoto(bool photo) const {
        const QList<QJsonObject> products = backend->products(store);
        for (int i = 0; i < products.size(); ++i) {
            if (products[i].value("photo").isString() == photo &&
                products[i].value("stok").toInt() >= 5) {
                return i;
            }
        }
        return -1;
    }

    QString qty(KasirdetailPage* page) const { return page->findChild<QLabel*>("qty")->text(); }

private slots:
    void initTestCase() {
        setUpSignedIn(Role::Cashier);
        store = backend->storeIdOf(LocalBackend::kCashierEmail);
        openApp();
    }
    void init() { resetBackend(); }
    void cleanup() {
        backend->releaseHeld();
        closeScreens();
    }
    void cleanupTestCase() { closeApp(); }

    // Stock 5: plus stops at 5, minus at 1; "Beli" sends the quantity chosen,
    // then a fresh cashier stands in the detail's place.
    void stepperAndBeli() {
        KasirdetailPage* page = openDetail(productWithPhoto(false), "5");
        QCOMPARE(qty(page), QStringLiteral("1"));
        QTest::mouseClick(page->minusButton(), Qt::LeftButton);
        QCOMPARE(qty(page), QStringLiteral("1"));
        for (int i = 0; i < 6; ++i) {
            QTest::mouseClick(page->plusButton(), Qt::LeftButton);
        }
        QCOMPARE(qty(page), QStringLiteral("5"));
        QTest::mouseClick(page->minusButton(), Qt::LeftButton);
        QTest::mouseClick(page->minusButton(), Qt::LeftButton);
        QCOMPARE(qty(page), QStringLiteral("3"));
        QTest::mouseClick(page->beliButton(), Qt::LeftButton);
        QTRY_COMPARE(lastSnackbarText(), QStringLiteral("Berhasil Ditambahkan Keranjang"));
        QCOMPARE(lastSnackbarColor(), Theme::success());
        const auto sent = backend->requestsTo(kStore);
        QCOMPARE(sent.size(), 1);
        QCOMPARE(sent[0].fieldValue("qty"), QStringLiteral("3"));
        const QJsonObject product = backend->products(store).at(productWithPhoto(false));
        QCOMPARE(sent[0].fieldValue("id_barang"), product.value("id").toVariant().toString());
        QCOMPARE(topName(nav), QStringLiteral("KasirPage"));
        auto* shell = qobject_cast<KasirPage*>(nav->topScreen());
        QCOMPARE(shell->currentTab(), KasirPage::TabItem::home);
        const QList<QWidget*> entries = nav->entries();
        QCOMPARE(entries.size(), 2);  // what stood beneath the detail, and the cashier
        QVERIFY(!entries.contains(page));
    }

    // Every "Beli" brings a fresh grid in place of the detail and of the grid
    // beneath it: however many products are bought, the stack holds the
    // screen the cashier came from and one grid, back from which leads there,
    // and nothing is left behind (the count of objects stays flat).
    void oneGridOnTheStack() {
        auto* base = new QWidget;
        base->setObjectName(QStringLiteral("cameFrom"));
        nav->pushAndRemoveAll(base);
        nav->push(Pages::create("KasirPage", {{"index", "0"}}));
        const auto objects = [this] {
            // Once the replies are in, the removed screens deleted and the messages gone.
            [&] {
                QTRY_VERIFY(repliesTaken());
                QTRY_COMPARE(Snackbar::currentText(nav), QString());
            }();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            return nav->findChildren<QObject*>().size() + QApplication::allWidgets().size();
        };
        // What each product can still go into the cart (the demo cart holds some).
        QMap<QString, qint64> stock;
        QMap<qint64, QString> names;
        for (const QJsonObject& p : backend->products(store)) {
            stock[p.value("nama").toString()] = p.value("stok").toInteger();
            names[p.value("id").toInteger()] = p.value("nama").toString();
        }
        QMap<qint64, qint64> held;  // the cart's lines as they were, by id
        for (const QJsonObject& line : backend->cartLines(store)) {
            stock[names.value(line.value("id_barang").toInteger())] -=
                line.value("qty").toInteger();
            held[line.value("id").toInteger()] = line.value("qty").toInteger();
        }
        // The cart as it was, for the tests after this one.
        const auto restoreCart = qScopeGuard([this, held] {
            Repository repository;
            for (const QJsonObject& line : backend->cartLines(store)) {
                const qint64 id = line.value("id").toInteger();
                for (qint64 q = line.value("qty").toInteger(); q > held.value(id); --q) {
                    wait(repository.kurangiQty(id));
                }
            }
        });
        constexpr int kBought = 200;
        qsizetype settled = 0;
        for (int i = 0; i < kBought; ++i) {
            auto* shell = qobject_cast<KasirPage*>(nav->topScreen());
            QVERIFY(shell);
            auto* home = qobject_cast<KasirhomePage*>(shell->currentScreen());
            QVERIFY(home);
            QTRY_VERIFY(home->list()->model()->rowCount() > 0);
            // The cards in turn, each while its stock lasts.
            int row = -1;
            const int rows = int(home->list()->model()->rowCount());
            for (int k = 0; k < rows && row < 0; ++k) {
                const int r = (i + k) % rows;
                const QString name =
                    home->list()->model()->index(r, 0).data().toString().section('\n', 0, 0);
                if (stock.value(name) > 0) {
                    --stock[name];
                    row = r;
                }
            }
            QVERIFY(row >= 0);
            const QRect card = home->grid()->visualRect(home->list()->model()->index(row, 0));
            ListDriver::click(home->grid()->viewport(), card.center());
            auto* detail = qobject_cast<KasirdetailPage*>(nav->topScreen());
            QVERIFY(detail);
            QTest::mouseClick(detail->beliButton(), Qt::LeftButton);
            QTRY_VERIFY2(nav->topScreen() != detail,
                         qPrintable(QStringLiteral("%1: %2").arg(i).arg(lastSnackbarText())));
            QVERIFY(qobject_cast<KasirPage*>(nav->topScreen()) &&
                    nav->topScreen() != static_cast<QWidget*>(shell));
            QCOMPARE(nav->entries(), (QList<QWidget*>{base, nav->topScreen()}));
            if (i == 9) {
                settled = objects();
            }
        }
        QCOMPARE(objects(), settled);
        QCOMPARE(backend->requestsTo(kStore).size(), kBought);
        QTest::keyClick(nav->topScreen(), Qt::Key_Escape);
        QCOMPARE(nav->topScreen(), base);
        QCOMPARE(nav->entries().size(), 1);
    }

    // No stock, or a stock that is no whole number: plus goes to 0 and "Beli"
    // says so without asking the backend.
    void noStock_data() {
        QTest::addColumn<QString>("stok");
        QTest::newRow("0") << "0";
        QTest::newRow("2.5") << "2.5";
        QTest::newRow("text") << "banyak";
    }
    void noStock() {
        QFETCH(QString, stok);
        KasirdetailPage* page = openDetail(0, stok);
        QCOMPARE(qty(page), QStringLiteral("1"));
        QTest::mouseClick(page->plusButton(), Qt::LeftButton);
        QCOMPARE(qty(page), QStringLiteral("0"));
        QTest::mouseClick(page->beliButton(), Qt::LeftButton);
        QTRY_COMPARE(lastSnackbarText(), QStringLiteral("Stok Kosong, Tambah Stok"));
        QCOMPARE(lastSnackbarColor(), Theme::failure());
        QTRY_VERIFY(repliesTaken());
        QCOMPARE(backend->requestsTo(kStore).size(), 0);
        QCOMPARE(nav->topScreen(), page);
    }

    // "Beli" waits for its answer: a second tap meanwhile sends nothing.
    void twoQuickTaps() {
        KasirdetailPage* page = openDetail(0);
        backend->failNext(kStore, Fault::held());
        QTest::mouseClick(page->beliButton(), Qt::LeftButton);
        QTRY_COMPARE(backend->requestsTo(kStore).size(), 1);
        QVERIFY(!page->beliButton()->isEnabled());
        QTest::mouseClick(page->beliButton(), Qt::LeftButton);
        backend->releaseHeld();
        QTRY_COMPARE(topName(nav), QStringLiteral("KasirPage"));
        QTRY_VERIFY(repliesTaken());
        QCOMPARE(backend->requestsTo(kStore).size(), 1);
    }

    // Only "sukses" counts: a refusal or a server error keeps the screen, the
    // quantity and a usable "Beli".
    void additionFails_data() {
        QTest::addColumn<Fault>("fault");
        QTest::newRow("refused") << Fault::successFalse("Stok Tidak Cukup");
        QTest::newRow("server error") << Fault::status(500);
        QTest::newRow("no reply") << Fault::drop();
    }
    void additionFails() {
        QFETCH(Fault, fault);
        KasirdetailPage* page = openDetail(0);
        QTest::mouseClick(page->plusButton(), Qt::LeftButton);
        backend->failNext(kStore, fault);
        QTest::mouseClick(page->beliButton(), Qt::LeftButton);
        QTRY_COMPARE(lastSnackbarText(), QStringLiteral("Gagal Ditambahkan Keranjang"));
        QCOMPARE(lastSnackbarColor(), Theme::failure());
        QCOMPARE(nav->topScreen(), page);
        QCOMPARE(qty(page), QStringLiteral("2"));
        QVERIFY(page->beliButton()->isEnabled());
    }

    // The photo opens whole; without one the screen says so.
    void photo_data() {
        QTest::addColumn<bool>("withPhoto");
        QTest::newRow("with photo") << true;
        QTest::newRow("without photo") << false;
    }
    void photo() {
        QFETCH(bool, withPhoto);
        ImageLoader::clearCache();
        const int index = productWithPhoto(withPhoto);
        QVERIFY(index >= 0);
        KasirdetailPage* page = openDetail(index, {}, withPhoto);
        if (withPhoto) {
            QTRY_VERIFY(!page->photoButton()->icon().isNull());
            const QString photo = backend->products(store).at(index).value("photo").toString();
            QVERIFY(page->photoUrl().toString().endsWith(
                QStringLiteral("images/barang/%1/%2").arg(store).arg(photo)));
        }
        screenshot(app.get(),
                   withPhoto ? QStringLiteral("kasirdetail_photo") : "kasirdetail_no_photo");
        QTest::mouseClick(page->photoButton(), Qt::LeftButton);
        if (withPhoto) {
            QTRY_COMPARE(Pages::nameOf(nav->topScreen()), QStringLiteral("PhotodetailPage"));
        } else {
            QTRY_COMPARE(lastSnackbarText(), QStringLiteral("Foto Tidak Ada!"));
            QCOMPARE(nav->topScreen(), page);
        }
    }

    // The detail's own badge: numbers only, "0" says the cart is empty, anything
    // else (also before the count came) opens the cart.
    void badge_data() {
        QTest::addColumn<Fault>("fault");
        QTest::addColumn<bool>("held");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<bool>("opens");
        QTest::newRow("0") << Fault::body(200, countReply(0)) << false << "0" << false;
        QTest::newRow("3") << Fault::body(200, countReply("3")) << false << "3" << true;
        QTest::newRow("gagal") << Fault::successFalse() << false << "" << true;
        QTest::newRow("not yet arrived") << Fault::held() << true << "" << true;
    }
    void badge() {
        QFETCH(Fault, fault);
        QFETCH(bool, held);
        QFETCH(QString, shown);
        QFETCH(bool, opens);
        backend->failNext(kCount, fault);
        KasirdetailPage* page = openDetail(0);
        QTRY_COMPARE(backend->requestsTo(kCount).size(), 1);
        if (!held) {
            QTRY_VERIFY(repliesTaken());
        }
        QCOMPARE(page->cartBadge()->shownText(), shown);
        QTest::mouseClick(page->cartBadge(), Qt::LeftButton);
        if (opens) {
            EndDrawer* drawer = page->cartBadge()->drawer();
            QVERIFY(drawer && drawer->isOpen());
            // It slides in from the right and stands at the right edge.
            QTRY_COMPARE(drawer->panel()->geometry().right(), drawer->width() - 1);
            QVERIFY(drawer->panel()->width() < drawer->width());
            screenshot(app.get(), "kasirdetail_cart_drawer");
        } else {
            QCOMPARE(lastSnackbarText(), QStringLiteral("Keranjang Kosong"));
            QVERIFY(!page->cartBadge()->drawer());
        }
    }
};

QTEST_MAIN(TestKasirdetail)
#include "tst_kasirdetail.moc"
