// The till worked from the keyboard and a barcode scanner, through the real
// screens against the local backend: a code typed into the grid's search and
// Enter, then Enter on "Beli"; the grid's cards reached by arrows; and a whole
// cash sale by Tab, arrows, Enter and digits, pad and change alert included.
// Keys always go to the widget that has the focus, as a keyboard's do.

#include <QApplication>
#include <QJsonObject>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QTest>

#include "apiservice/repository.h"
#include "app/my_app.h"
#include "pages/kasir/cart_badge.h"
#include "pages/kasir/kasir_page.h"
#include "pages/kasir/kasirdetail_page.h"
#include "pages/kasir/kasirhome_page.h"
#include "pages/kasir/papannomor_page.h"
#include "pages/kasir/struk.h"
#include "pages/page_registry.h"
#include "test_support.h"
#include "widgets/alert_dialog.h"
#include "widgets/cell_grid.h"
#include "widgets/keranjang/keranjang_page.h"
#include "widgets/navigator.h"
#include "widgets/paged_list.h"
#include "widgets/snackbar.h"

using namespace TestSupport;
using localbackend::Fault;
using localbackend::LocalBackend;

namespace {

const QString kSearch = QStringLiteral("app/v1/barang/listsearch");
const QString kAdd = QStringLiteral("app/v1/keranjang/store");
const QString kTunai = QStringLiteral("app/v1/transaksikasir/tunaistore");
constexpr int kStore = LocalBackend::kHeadOfficeStoreId;

QWidget* focus() {
    return QApplication::focusWidget();
}

// A key pressed on the keyboard: it goes to whatever has the focus.
void press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QWidget* target = focus();
    QVERIFY2(target, "nothing has the focus");
    QTest::keyClick(target, key, modifiers);
}

void type(const QString& text) {
    QWidget* target = focus();
    QVERIFY2(target, "nothing has the focus");
    QTest::keyClicks(target, text);
}

// Tab until `wanted` has the focus; false when a round of the window passes first.
bool tabTo(const QWidget* wanted, int most = 60) {
    for (int i = 0; i < most && focus() != wanted; ++i) {
        QWidget* target = focus();
        if (!target) {
            return false;
        }
        QTest::keyClick(target, Qt::Key_Tab);
    }
    return focus() == wanted;
}

bool contains(const QJsonObject& product, const QString& text) {
    return product.value("nama").toString().contains(text, Qt::CaseInsensitive) ||
           product.value("barcode").toString().contains(text, Qt::CaseInsensitive);
}

}  // namespace

class TestKeyboardSale : public QObject {
    Q_OBJECT
    std::unique_ptr<LocalBackend> backend;
    std::unique_ptr<MyApp> app;
    Navigator* nav = nullptr;

    // The demo cashier's cart lines in the backend.
    QList<QJsonObject> cart() const {
        QList<QJsonObject> lines;
        for (const QJsonObject& line : backend->cartLines(kStore)) {
            if (line.value("id_kasir").toInt() == LocalBackend::kCashierId) {
                lines << line;
            }
        }
        return lines;
    }
    void emptyCart() {
        Repository repository;
        for (const QJsonObject& line : cart()) {
            for (qint64 q = line.value("qty").toInteger(); q > 0; --q) {
                QVERIFY(wait(repository.kurangiQty(line.value("id").toInteger())).ok());
            }
        }
        QVERIFY(cart().isEmpty());
    }
    // A product in stock whose barcode finds it alone.
    QJsonObject scannable() const {
        const QList<QJsonObject> products = backend->products(kStore);
        for (const QJsonObject& p : products) {
            const QString code = p.value("barcode").toString();
            if (p.value("stok").toInteger() < 5 || code.isEmpty()) {
                continue;
            }
            const auto found =
                std::count_if(products.cbegin(), products.cend(),
                              [&](const QJsonObject& o) { return contains(o, code); });
            if (found == 1) {
                return p;
            }
        }
        return {};
    }
    // The cashier's home tab with its first page shown and the focus in the search.
    KasirhomePage* openHome() {
        auto* shell = qobject_cast<KasirPage*>(Pages::create("KasirPage", {{"index", "0"}}));
        nav->pushAndRemoveAll(shell);
        auto* home = qobject_cast<KasirhomePage*>(shell->currentScreen());
        [&] {
            QVERIFY(home);
            QTRY_VERIFY(home->list()->model()->rowCount() > 1);
            QTRY_COMPARE(focus(), home->list()->searchField());
        }();
        return home;
    }
    KasirhomePage* topHome() const {
        auto* shell = qobject_cast<KasirPage*>(nav->topScreen());
        return shell ? qobject_cast<KasirhomePage*>(shell->currentScreen()) : nullptr;
    }

private slots:
    void initTestCase() {
        prepareApplication();
        backend = startBackend();
        clearSession();
        signIn(Role::Cashier);
        app = openWindow(1000, 720);
        nav = app->navigator();
        app->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(app.get()));
    }
    void init() {
        backend->clearFaults();
        emptyCart();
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

    // A scanner types the code and Enter into the search; the one product
    // found opens with "Beli" focused, and Enter puts one of it into the cart.
    // Enter that comes before the search's reply waits for it.
    void scanThenEnterThenEnter_data() {
        QTest::addColumn<bool>("replyLate");
        QTest::newRow("reply first") << false;
        QTest::newRow("Enter before the reply") << true;
    }
    void scanThenEnterThenEnter() {
        QFETCH(bool, replyLate);
        const QJsonObject product = scannable();
        QVERIFY(!product.isEmpty());
        const QString code = product.value("barcode").toString();
        KasirhomePage* home = openHome();
        const QString start = code.chopped(1);
        if (replyLate) {
            // The reply to the code's first digits is in; the one to its last is held.
            type(start);
            QTRY_COMPARE(home->list()->controller()->shownKeyword(), start);
            QTRY_VERIFY(!home->list()->controller()->isFirstPending());
            backend->failNext(kSearch, Fault::held());
            type(code.right(1));
            QTRY_COMPARE(backend->requestsTo(kSearch).constLast().queryValue("keyword"), code);
            QVERIFY(home->list()->controller()->isFirstPending());
        } else {
            type(code);
            QTRY_COMPARE(home->list()->controller()->shownKeyword(), code);
            QTRY_VERIFY(!home->list()->controller()->isFirstPending());
        }
        press(Qt::Key_Return);
        if (replyLate) {
            // Nothing acts on the rows shown before: only the code's reply counts.
            QVERIFY(!qobject_cast<KasirdetailPage*>(nav->topScreen()));
            QCOMPARE(focus(), home->list()->searchField());
            backend->releaseHeld();
        }
        QTRY_VERIFY(qobject_cast<KasirdetailPage*>(nav->topScreen()));
        auto* detail = qobject_cast<KasirdetailPage*>(nav->topScreen());
        QTRY_COMPARE(focus(), detail->beliButton());
        QVERIFY(backend->requestsTo(kAdd).isEmpty());

        press(Qt::Key_Enter);
        QTRY_COMPARE(backend->requestsTo(kAdd).size(), 1);
        QTRY_VERIFY(topHome());
        QCOMPARE(backend->requestsTo(kAdd).first().fieldValue("id_barang"),
                 QString::number(product.value("id").toInteger()));
        // The backend's cart read: one line, one of the product.
        Repository repository;
        const Result<QList<KeranjangModel>> lines = wait(repository.getKeranjang());
        QVERIFY(lines.ok());
        QCOMPARE(lines->size(), 1);
        QCOMPARE(lines->first().nama.value_or(QString()), product.value("nama").toString());
        QCOMPARE(lines->first().qty, QStringLiteral("1"));
        // The new grid takes the next scan.
        QTRY_COMPARE(focus(), topHome()->list()->searchField());
    }

    // With several products found, Enter moves to the first card; the arrows
    // move between cards, across and down the columns, and Enter or Space on a
    // card opens that product. No product opens by Enter in the search alone.
    void severalFoundMovesToTheCards_data() {
        QTest::addColumn<int>("tapKey");
        QTest::addColumn<QSize>("window");
        QTest::addColumn<int>("columns");
        QTest::newRow("Enter, two columns") << int(Qt::Key_Return) << QSize(1000, 720) << 2;
        QTest::newRow("Space, four columns beside the menu")
            << int(Qt::Key_Space) << QSize(1400, 900) << 4;
    }
    void severalFoundMovesToTheCards() {
        QFETCH(int, tapKey);
        QFETCH(QSize, window);
        QFETCH(int, columns);
        app->resize(window);
        const auto restore = qScopeGuard([this] { app->resize(1000, 720); });
        KasirhomePage* home = openHome();
        PagedListView* list = home->list();
        QTRY_VERIFY(list->model()->rowCount() > 6);
        press(Qt::Key_Return);
        QTRY_COMPARE(focus(), static_cast<QWidget*>(home->grid()));
        QCOMPARE(home->grid()->currentIndex().row(), 0);
        QVERIFY(!qobject_cast<KasirdetailPage*>(nav->topScreen()));
        QTRY_COMPARE(home->grid()->columns(), columns);
        press(Qt::Key_Right);
        press(Qt::Key_Down);
        const int row = 1 + columns;
        QCOMPARE(home->grid()->currentIndex().row(), row);
        screenshot(app.get(), QStringLiteral("keyboard_grid_focused_card_%1").arg(window.width()));
        const QString name = list->model()->index(row, 0).data().toString().section('\n', 0, 0);
        press(Qt::Key(tapKey));
        auto* detail = qobject_cast<KasirdetailPage*>(nav->topScreen());
        QVERIFY(detail);
        QCOMPARE(detail->findChild<QWidget*>("nama")->property("text").toString(), name);
        QTRY_COMPARE(focus(), detail->beliButton());
    }

    // A whole cash sale from the keyboard alone: a card chosen by arrows, "Beli",
    // the cart badge, "Pembayaran", "TUNAI", the amount typed on the pad (a
    // slip corrected by Backspace), Enter for the change, and "OK" of the change
    // alert, whose keys never reach the pad beneath.
    void wholeCashSaleFromTheKeyboard() {
        KasirhomePage* home = openHome();
        press(Qt::Key_Return);
        QTRY_COMPARE(focus(), static_cast<QWidget*>(home->grid()));
        press(Qt::Key_Right);
        const QModelIndex chosen = home->grid()->currentIndex();
        QCOMPARE(chosen.row(), 1);
        press(Qt::Key_Return);
        auto* detail = qobject_cast<KasirdetailPage*>(nav->topScreen());
        QVERIFY(detail);
        QTRY_COMPARE(focus(), detail->beliButton());
        press(Qt::Key_Return);
        QTRY_VERIFY(topHome());
        QTRY_COMPARE(cart().size(), 1);
        const QJsonObject line = cart().first();

        // To the cart badge and into the cart.
        KasirhomePage* again = topHome();
        QTRY_COMPARE(again->cartBadge()->count(), QStringLiteral("1"));
        QVERIFY(tabTo(again->cartBadge()));
        press(Qt::Key_Return);
        QTRY_VERIFY(again->cartBadge()->drawer());
        auto* cartPage = again->cartBadge()->drawer()->findChild<KeranjangPage*>();
        QVERIFY(cartPage);
        QTRY_COMPARE(cartPage->lines().size(), 1);
        QVERIFY(tabTo(cartPage->pembayaranButton()));
        press(Qt::Key_Return);
        QTRY_VERIFY(cartPage->sheet());
        QTRY_COMPARE(focus(), cartPage->sheet()->findChild<QPushButton*>("metodeTUNAI"));
        press(Qt::Key_Return);
        auto* pad = qobject_cast<PapannomorPage*>(nav->topScreen());
        QVERIFY(pad);
        const qint64 total = pad->total();
        QCOMPARE(total, cartPage->payable());
        QVERIFY(total > 0);

        // The amount: typed with a slip, mended with Backspace; keypad digits too.
        const qint64 paid = (total / 10000 + 1) * 10000;
        const QString digits = QString::number(paid);
        type(digits.left(digits.size() - 1));
        press(Qt::Key_7);
        press(Qt::Key_Backspace);
        QTest::keyClick(focus(), Qt::Key(Qt::Key_0 + digits.right(1).toInt()), Qt::KeypadModifier);
        QCOMPARE(pad->amount()->text(), digits);
        screenshot(app.get(), "keyboard_pad_typed");
        press(Qt::Key_Enter);
        QTRY_VERIFY(pad->changeAlert());  // once the pad's lines are read
        AlertDialog* alert = pad->changeAlert();
        QCOMPARE(alert->text(), QString::number(paid - total));
        QTRY_VERIFY(alert->isAncestorOf(focus()));
        // The alert keeps its keys: digits and Backspace leave the amount alone.
        press(Qt::Key_5);
        press(Qt::Key_Backspace);
        QCOMPARE(pad->amount()->text(), digits);
        QVERIFY(tabTo(alert->button("OK")));
        press(Qt::Key_Return);
        QTRY_COMPARE(backend->requestsTo(kTunai).size(), 1);
        QTRY_VERIFY(qobject_cast<struk*>(nav->topScreen()));
        const localbackend::RecordedRequest sale = backend->requestsTo(kTunai).first();
        QCOMPARE(sale.fieldValue("id_keranjang"), QString::number(line.value("id").toInt()));
        QCOMPARE(sale.fieldValue("total"), QString::number(total));
        QCOMPARE(sale.fieldValue("pembayaran"), digits);
        QCOMPARE(sale.fieldValue("kembalian"), QString::number(paid - total));
        QVERIFY(cart().isEmpty());
        QTRY_VERIFY(repliesTaken());
    }
};

QTEST_MAIN(TestKeyboardSale)
#include "tst_keyboard_sale.moc"
