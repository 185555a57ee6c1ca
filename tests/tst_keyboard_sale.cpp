// The till worked from the keyboard and a barcode scanner, through the real
// screens against the local backend: codes scanned into the grid at a
// scanner's pace (each one goes into the cart at once), wherever the focus
// stands and whenever the replies come; the grid's cards reached by arrows;
// the grid's Tab order; and whole cash sales by scans, Tab, arrows, Enter and
// digits, pad and change alert included. Keys always go to the widget that has
// the focus, as a keyboard's do; a scanner's go through the window, which
// hands each to the widget that has the focus when it arrives.

#include <QAbstractItemView>
#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QApplication>
#include <QCalendarWidget>
#include <QCheckBox>
#include <QJsonObject>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QTableView>
#include <QTest>
#include <QToolButton>
#include <QWindow>

#include "apiservice/repository.h"
#include "app/my_app.h"
#include "app_test.h"
#include "key_pace.h"
#include "list_driver.h"
#include "models/keranjang_model.h"
#include "pages/kasir/cart_badge.h"
#include "pages/kasir/edcbank_page.h"
#include "pages/kasir/kasir_page.h"
#include "pages/kasir/kasir_scan.h"
#include "pages/kasir/kasirdetail_page.h"
#include "pages/kasir/kasirhome_page.h"
#include "pages/kasir/keranjang/keranjang_lines.h"
#include "pages/kasir/keranjang/keranjang_page.h"
#include "pages/kasir/pad_lines.h"
#include "pages/kasir/papannomor_page.h"
#include "pages/kasir/qrisstatistransaksi_page.h"
#include "pages/kasir/struk.h"
#include "pages/kasir/till_keys.h"
#include "pages/kasir/till_screen.h"
#include "test_support.h"
#include "till_keyboard.h"
#include "widgets/alert_dialog.h"
#include "widgets/cell_grid.h"
#include "widgets/date_picker.h"
#include "widgets/desktop_panel_body.h"
#include "widgets/menu.h"
#include "widgets/navigator.h"
#include "widgets/page_registry.h"
#include "widgets/paged_list.h"
#include "widgets/snackbar.h"
#include "widgets/theme.h"

using namespace TestSupport;
using namespace TillKeyboard;
using localbackend::Fault;
using localbackend::LocalBackend;

namespace {

const QString kSearch = QStringLiteral("app/v1/barang/listsearch");
const QString kNotFound = QStringLiteral("Barang tidak ditemukan");
const QString kAdd = QStringLiteral("app/v1/keranjang/store");
const QString kTunai = QStringLiteral("app/v1/transaksikasir/tunaistore");
constexpr int kStore = LocalBackend::kHeadOfficeStoreId;

bool contains(const QJsonObject& product, const QString& text) {
    return product.value("nama").toString().contains(text, Qt::CaseInsensitive) ||
           product.value("barcode").toString().contains(text, Qt::CaseInsensitive);
}

// A scanner: a pause, then the code's characters and Enter a few milliseconds
// apart by their time stamps (KeyPace), each a key event of the window (the
// toolkit hands it to whatever has the focus then); with `lineEnds` 2 a second
// Enter follows, as scanners ending a code with CR LF send it.
void scanKeys(QWindow* window, const QString& code, int lineEnds = 1) {
    KeyPace::scan(window, code, lineEnds);
}

// A scan's keys as a scanner sends them at a pace of a row:
//  "scanner": 8 ms apart, Enter as fast;
//  "slow gap": one gap of 60-120 ms inside the code (after its first key in
//  the first scan, in its middle in the second, before its last key in the
//  third), as a busy machine holds a key up;
//  "late Enter": the Enter 60-200 ms after the last key;
//  "slow gap, late Enter": both;
//  "one stamp": a digit repeated at once comes as one key event sent twice
//  with one time stamp (a software wedge at a thousand keys a second).
// `scan` numbers the codes of a row, so each lands elsewhere.
struct PacedKey {
    QChar c;  // none: an Enter
    int after = 0;
    bool twice = false;
    bool keypad = false;  // the second line end
};

QList<PacedKey> pacedKeys(const QString& code, const QString& pace, int scan, int lineEnds = 1) {
    const bool slow = pace.contains(QLatin1String("slow gap"));
    const bool late = pace.contains(QLatin1String("late Enter"));
    const bool once = pace == QLatin1String("one stamp");
    const qsizetype slowAt = scan % 3 == 0 ? 1 : scan % 3 == 1 ? code.size() / 2 : code.size() - 1;
    QList<PacedKey> keys;
    for (qsizetype i = 0; i < code.size(); ++i) {
        PacedKey key{code[i], i == 0 ? KeyPace::kPause : KeyPace::kScanner};
        if (slow && i == slowAt) {
            key.after = 60 + (scan * 30) % 61;
        }
        if (once && i + 1 < code.size() && code[i + 1] == code[i]) {
            key.twice = true;
            ++i;
        }
        keys << key;
    }
    keys << PacedKey{QChar(), late ? 60 + (scan * 70) % 141 : KeyPace::kScanner};
    if (lineEnds > 1) {
        keys << PacedKey{QChar(), KeyPace::kScanner, false, true};
    }
    return keys;
}

void sendKeys(QWindow* window, const QList<PacedKey>& keys) {
    for (const PacedKey& key : keys) {
        if (key.c.isNull()) {
            KeyPace::key(window, key.keypad ? Qt::Key_Enter : Qt::Key_Return, QStringLiteral("\r"),
                         key.after, key.keypad ? Qt::KeypadModifier : Qt::NoModifier);
        } else if (key.twice) {
            KeyPace::twice(window, key.c, key.after);
        } else {
            KeyPace::character(window, key.c, key.after);
        }
    }
}

int notFoundShown() {
    int shown = 0;
    for (const Snackbar::Shown& message : snackbarRecord()) {
        shown += message.text == kNotFound ? 1 : 0;
    }
    return shown;
}

}  // namespace

class TestKeyboardSale : public AppTest {
    Q_OBJECT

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
    // Products in stock whose barcode finds them alone, in the catalogue's order.
    QList<QJsonObject> scannables() const {
        const QList<QJsonObject> products = backend->products(kStore);
        QList<QJsonObject> found;
        for (const QJsonObject& p : products) {
            const QString code = p.value("barcode").toString();
            if (p.value("stok").toInteger() < 5 || code.isEmpty()) {
                continue;
            }
            const auto finding =
                std::count_if(products.cbegin(), products.cend(),
                              [&](const QJsonObject& o) { return contains(o, code); });
            if (finding == 1) {
                found << p;
            }
        }
        return found;
    }
    QJsonObject scannable() const { return scannables().value(0); }
    // A code of digits that finds nothing.
    QString unknownCode() const {
        const QString code = QStringLiteral("2000000000008");
        const QList<QJsonObject> products = backend->products(kStore);
        return std::none_of(products.cbegin(), products.cend(),
                            [&](const QJsonObject& p) { return contains(p, code); })
                   ? code
                   : QString();
    }
    // The demo cashier's cart as product id -> quantity.
    QMap<qint64, qint64> quantities() const {
        QMap<qint64, qint64> held;
        for (const QJsonObject& line : cart()) {
            held[line.value("id_barang").toInteger()] += line.value("qty").toInteger();
        }
        return held;
    }
    QWindow* window() const { return app->windowHandle(); }
    int searchesFor(const QString& keyword) const {
        const QList<localbackend::RecordedRequest> searches = backend->requestsTo(kSearch);
        return int(std::count_if(searches.cbegin(), searches.cend(), [&](const auto& request) {
            return request.queryValue("keyword") == keyword;
        }));
    }
    KasirhomePage* openHome() { return TillKeyboard::openHome(nav); }
    // From the grid to the cash pad by keys: Tab to the cart badge and Enter,
    // Tab to "Pembayaran" and Enter, Enter on "TUNAI" (focused first). Null
    // when a step fails.
    PapannomorPage* toCashPad(KasirhomePage* home, int lines, KeranjangPage** cartPage) {
        [&] {
            QVERIFY(tabTo(home->cartBadge()));
            press(Qt::Key_Return);
            QTRY_VERIFY(home->cartBadge()->drawer());
            *cartPage = home->cartBadge()->drawer()->findChild<KeranjangPage*>();
            QVERIFY(*cartPage);
            QTRY_COMPARE((*cartPage)->lines().size(), lines);
            QVERIFY(tabTo((*cartPage)->pembayaranButton()));
            press(Qt::Key_Return);
            QTRY_VERIFY((*cartPage)->sheet());
            QTRY_COMPARE(focus(), (*cartPage)->sheet()->findChild<QPushButton*>("metodeTUNAI"));
            press(Qt::Key_Return);
        }();
        return QTest::currentTestFailed() ? nullptr
                                          : qobject_cast<PapannomorPage*>(nav->topScreen());
    }
    KasirhomePage* topHome() const {
        auto* shell = qobject_cast<KasirPage*>(nav->topScreen());
        return shell ? qobject_cast<KasirhomePage*>(shell->currentScreen()) : nullptr;
    }

private slots:
    void initTestCase() {
        setUpSignedIn(Role::Cashier);
        openApp();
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
    void cleanupTestCase() { closeApp(); }

    // A scanner types the code and Enter into the search: the product whose
    // barcode it is goes into the cart at once, one of it, named in a green
    // confirmation, and the code stays in the field selected, so the next scan
    // replaces it. An Enter that comes before the search's reply waits for it:
    // only the code's own reply counts, never the rows shown before.
    void scanAddsAtOnce_data() {
        QTest::addColumn<bool>("replyLate");
        QTest::newRow("reply first") << false;
        QTest::newRow("Enter before the reply") << true;
    }
    void scanAddsAtOnce() {
        QFETCH(bool, replyLate);
        const QJsonObject product = scannable();
        QVERIFY(!product.isEmpty());
        const QString code = product.value("barcode").toString();
        KasirhomePage* home = openHome();
        const QString start = code.chopped(1);
        if (replyLate) {
            // The reply to the code's first digits is in; the replies to the whole code are held.
            type(start);
            QTRY_COMPARE(home->list()->controller()->shownKeyword(), start);
            QTRY_VERIFY(!home->list()->controller()->isFirstPending());
            backend->failNext(kSearch, Fault::held(), -1);
            type(code.right(1));
            QTRY_COMPARE(backend->requestsTo(kSearch).constLast().queryValue("keyword"), code);
        } else {
            type(code);
            QTRY_COMPARE(home->list()->controller()->shownKeyword(), code);
            QTRY_VERIFY(!home->list()->controller()->isFirstPending());
        }
        press(Qt::Key_Return);
        if (replyLate) {
            // The code is looked up (beside the grid's own search of it); nothing
            // acts on the rows shown before: only the code's reply counts.
            QTRY_COMPARE(searchesFor(code), 2);
            QVERIFY(backend->requestsTo(kAdd).isEmpty());
            QCOMPARE(focus(), home->list()->searchField());
            backend->clearFaults();
            backend->releaseHeld();
        }
        QTRY_COMPARE(backend->requestsTo(kAdd).size(), 1);
        QCOMPARE(backend->requestsTo(kAdd).first().fieldValue("id_barang"),
                 QString::number(product.value("id").toInteger()));
        QCOMPARE(backend->requestsTo(kAdd).first().fieldValue("qty"), QStringLiteral("1"));
        QTRY_COMPARE(lastSnackbarText(), product.value("nama").toString() +
                                             QStringLiteral(" Berhasil Ditambahkan Keranjang"));
        QCOMPARE(lastSnackbarColor(), Theme::success());
        // The backend's cart read: one line, one of the product.
        Repository repository;
        const Result<QList<KeranjangModel>> lines = wait(repository.getKeranjang());
        QVERIFY(lines.ok());
        QCOMPARE(lines->size(), 1);
        QCOMPARE(lines->first().nama.value_or(QString()), product.value("nama").toString());
        QCOMPARE(lines->first().qty, QStringLiteral("1"));
        // No screen opened: the grid takes the next scan, which replaces the code;
        // its badge counts the cart again.
        QCOMPARE(topHome(), home);
        QCOMPARE(focus(), home->list()->searchField());
        QCOMPARE(home->list()->searchField()->text(), code);
        QCOMPARE(home->list()->searchField()->selectedText(), code);
        QTRY_COMPARE(home->cartBadge()->count(), QStringLiteral("1"));
    }

    // With several products found by a name, Enter moves to the first card;
    // the arrows move between cards, across and down the columns, and Enter or
    // Space on a card opens that product. No product opens by Enter in the
    // search alone.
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
        // A name, not a code: the products it finds are picked by hand.
        type(QStringLiteral("a"));
        QTRY_COMPARE(list->controller()->shownKeyword(), QStringLiteral("a"));
        QTRY_VERIFY(!list->controller()->isFirstPending());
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
        // Enter in the empty field closes no code and moves nothing; Down goes to the cards.
        press(Qt::Key_Return);
        QCOMPARE(focus(), home->list()->searchField());
        press(Qt::Key_Down);
        QCOMPARE(focus(), static_cast<QWidget*>(home->grid()));
        QCOMPARE(home->grid()->currentIndex().row(), 0);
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
        KeranjangPage* cartPage = nullptr;
        PapannomorPage* pad = toCashPad(again, 1, &cartPage);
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

    // Scans at a scanner's pace: each code's characters and Enter arrive one
    // right after the other, the next code at once, wherever the focus stands
    // and whenever the replies come (each before the next scan starts, while
    // the next code is half typed, or all held until the last code is typed).
    // N scans give exactly the scanned products in the cart, one each time,
    // in the order scanned; each unknown code says so; the field ends holding
    // the last code alone, selected, so the next scan replaces it.
    // Letters stand for products found alone by their codes (L: the shop's own
    // label, with letters), "?" for a code that finds nothing.
    void scansAtScannersPace_data() {
        QTest::addColumn<QString>("start");
        QTest::addColumn<QString>("replies");
        QTest::addColumn<QStringList>("scans");
        QTest::addColumn<int>("lineEnds");
        QTest::addColumn<QString>("pace");  // as pacedKeys() tells
        const auto row = [](const char* name, const char* start, const char* replies,
                            const QStringList& scans, int lineEnds = 1,
                            const char* pace = "scanner") {
            QTest::newRow(name) << QString::fromLatin1(start) << QString::fromLatin1(replies)
                                << scans << lineEnds << QString::fromLatin1(pace);
        };
        row("one code", "search", "before", {"A"});
        row("three back to back", "search", "after", {"A", "B", "C"});
        row("known, unknown, known, each reply while the next is typed", "search", "during",
            {"A", "?", "B"});
        row("unknown first", "search", "before", {"?", "A"});
        row("unknown last", "search", "during", {"A", "?"});
        row("repeated", "search", "after", {"A", "A", "B", "A"});
        row("CR LF line ends", "search", "before", {"A", "B"}, 2);
        row("CR LF line ends, back to back", "search", "after", {"A", "B", "A"}, 2);
        row("focus on a card", "card", "after", {"A", "B"});
        row("focus on a card, a label with letters", "card", "during", {"L", "A"});
        row("the detail open", "detail", "during", {"A", "B"});
        row("the detail open, back to back", "detail", "after", {"A", "?", "B"}, 2);
        row("while Beli adds", "beli", "during", {"A", "B"});
        row("while Beli adds, back to back", "beli", "after", {"A", "B"});
        row("while Beli fails to add", "beli fails", "before", {"A", "B"});
        row("after Escape from a product not bought", "escaped", "before", {"A", "B"});
        row("after Escape from a product tapped", "tapped", "during", {"A", "B"});
        // A person moves the caret between two scans: each code still replaces
        // what the field holds.
        row("caret moved by End between scans", "end", "before", {"A", "B", "C"});
        row("caret moved by Right between scans", "right", "during", {"A", "B"});
        row("clicked in the field between scans", "click", "before", {"A", "?", "B"});
        // Over the grid: the cart drawer (opened by keys, its first line's "+"
        // focused), and its payment sheet ("TUNAI" focused): the scan's Enter
        // presses neither; the drawer shows the lines the scans added.
        row("the cart drawer open", "drawer", "before", {"A", "B"});
        row("the cart drawer open, back to back", "drawer", "after", {"A", "?", "B"}, 2);
        row("the payment sheet open", "sheet", "during", {"A", "B"});
        // The side menu's "Kasir" pressed through the accessibility interface
        // (as a screen reader or a switch does: the press comes a moment later)
        // and the first code scanned at once: begun on the old grid, ended on
        // the fresh one.
        row("the grid opened by an accessibility action", "accessible", "before", {"A", "B"});
        // On a busy machine one key of a code comes late, or its Enter, or both;
        // a software wedge sends a repeated digit twice at once. Every code is
        // found whole, and an Enter that comes late still presses nothing.
        row("a slow gap inside each code", "search", "before", {"A", "?", "B"}, 1, "slow gap");
        row("a late Enter, caret moved by End between scans", "end", "before", {"A", "B", "C"}, 1,
            "late Enter");
        row("a slow gap, focus on a card", "card", "during", {"A", "B"}, 1, "slow gap");
        row("a slow gap, the detail open", "detail", "during", {"A", "B"}, 1, "slow gap");
        row("a late Enter over the cart drawer", "drawer", "before", {"A", "B"}, 1, "late Enter");
        row("a slow gap over the payment sheet", "sheet", "before", {"A", "?", "B"}, 1, "slow gap");
        row("slow gaps and late Enters, back to back, over the payment sheet", "sheet", "after",
            {"A", "B", "?", "C"}, 1, "slow gap, late Enter");
        row("a repeated digit at one time stamp", "search", "before", {"A", "?", "B"}, 1,
            "one stamp");
        row("a repeated digit at one time stamp, over the cart drawer", "drawer", "after",
            {"A", "B"}, 1, "one stamp");
    }
    void scansAtScannersPace() {
        QFETCH(QString, start);
        QFETCH(QString, replies);
        QFETCH(QStringList, scans);
        QFETCH(int, lineEnds);
        QFETCH(QString, pace);
        QMap<QString, QJsonObject> products;
        const QList<QJsonObject> found = scannables();
        for (const QJsonObject& p : found) {
            const QString code = p.value("barcode").toString();
            const bool letters =
                std::any_of(code.cbegin(), code.cend(), [](QChar c) { return c.isLetter(); });
            const QString letter =
                letters ? QStringLiteral("L") : QString(QChar(char16_t(u'A' + products.size())));
            if (!products.contains(letter) && (letters || products.size() < 5)) {
                products.insert(letter, p);
            }
        }
        QVERIFY(products.contains("L") && products.size() == 6);
        const QString unknown = unknownCode();
        QVERIFY(!unknown.isEmpty());
        const auto codeOf = [&](const QString& symbol) {
            return symbol == QLatin1String("?") ? unknown
                                                : products[symbol].value("barcode").toString();
        };

        QMap<qint64, qint64> expected;  // after every scan handled
        const bool overCart = start == QLatin1String("drawer") || start == QLatin1String("sheet");
        const bool accessible = start == QLatin1String("accessible");
        if (overCart) {
            // The cart holds a line already, so the badge opens the drawer.
            Repository repository;
            QVERIFY(wait(repository.addKeranjang(products["E"].value("id").toInteger(), 1)).ok());
            expected[products["E"].value("id").toInteger()] += 1;
        }
        if (accessible) {
            app->resize(1400, 900);  // the side menu stands beside the grid
        }
        const auto restore = qScopeGuard([this] { app->resize(1000, 720); });
        QPointer<KasirhomePage> home = openHome();
        QPointer<KeranjangPage> cartPage;
        QAccessibleInterface* kasirEntry = nullptr;
        if (overCart) {
            QTRY_COMPARE(home->cartBadge()->count(), QStringLiteral("1"));
            QVERIFY(tabTo(home->cartBadge()));
            press(Qt::Key_Return);
            QTRY_VERIFY(home->cartBadge()->drawer());
            cartPage = home->cartBadge()->drawer()->findChild<KeranjangPage*>();
            QVERIFY(cartPage);
            QTRY_COMPARE(cartPage->lines().size(), 1);
            QTRY_COMPARE(focus(), static_cast<QWidget*>(cartPage->linesView()));
            if (start == QLatin1String("sheet")) {
                QVERIFY(tabTo(cartPage->pembayaranButton()));
                press(Qt::Key_Return);
                QTRY_VERIFY(cartPage->sheet());
                QTRY_COMPARE(focus(), cartPage->sheet()->findChild<QPushButton*>("metodeTUNAI"));
            }
        } else if (accessible) {
            auto* menu = qobject_cast<MenuPage*>(home->body()->panel());
            QVERIFY(menu);
            QTRY_VERIFY(menu->entryButton(7) && menu->entryButton(7)->isVisible());
            QCOMPARE(menu->label(7), QStringLiteral("Kasir"));
            kasirEntry = QAccessible::queryAccessibleInterface(menu->entryButton(7));
            QVERIFY(kasirEntry && kasirEntry->actionInterface());
            QCOMPARE(focus(), home->list()->searchField());
        } else if (start == QLatin1String("card")) {
            QVERIFY(tabTo(home->grid()));
        } else if (start == QLatin1String("escaped")) {
            // A name typed by hand, its first card opened and left without buying.
            type(QStringLiteral("a"));
            QTRY_COMPARE(home->list()->controller()->shownKeyword(), QStringLiteral("a"));
            press(Qt::Key_Return);
            QTRY_COMPARE(focus(), static_cast<QWidget*>(home->grid()));
            press(Qt::Key_Return);
            QVERIFY(qobject_cast<KasirdetailPage*>(nav->topScreen()));
            press(Qt::Key_Escape);
            QCOMPARE(topHome(), home);
            QCOMPARE(home->list()->searchField()->text(), QStringLiteral("a"));
        } else if (start == QLatin1String("tapped")) {
            // A name typed by hand, a card tapped and left without buying: the
            // focus comes back to the search, which still holds the name.
            type(QStringLiteral("a"));
            QTRY_COMPARE(home->list()->controller()->shownKeyword(), QStringLiteral("a"));
            QTRY_VERIFY(!home->list()->controller()->isFirstPending());
            const QRect card = home->grid()->visualRect(home->list()->model()->index(0, 0));
            ListDriver::click(home->grid()->viewport(), card.center());
            QVERIFY(qobject_cast<KasirdetailPage*>(nav->topScreen()));
            press(Qt::Key_Escape);
            QCOMPARE(topHome(), home);
            QCOMPARE(focus(), home->list()->searchField());
            QCOMPARE(home->list()->searchField()->text(), QStringLiteral("a"));
        } else if (start != QLatin1String("search")) {
            // The first card's product open, "Beli" focused.
            QVERIFY(tabTo(home->grid()));
            press(Qt::Key_Return);
            auto* detail = qobject_cast<KasirdetailPage*>(nav->topScreen());
            QVERIFY(detail);
            QTRY_COMPARE(focus(), detail->beliButton());
        }
        if (replies == QLatin1String("after")) {
            backend->failNext(kSearch, Fault::held(), -1);
            backend->failNext(kAdd, Fault::held(), -1);
        } else if (replies == QLatin1String("during")) {
            backend->failNext(kSearch, Fault::held(), -1);
        }
        const bool beli = start.startsWith(QLatin1String("beli"));
        if (beli) {
            // "Beli" pressed: its addition is on its way while the codes are typed.
            const bool fails = start == QLatin1String("beli fails");
            if (fails) {
                backend->failNext(kAdd, Fault::heldBody(200, R"({"success":false})"));
            } else if (replies != QLatin1String("after")) {
                backend->failNext(kAdd, Fault::held());
            }
            auto* detail = qobject_cast<KasirdetailPage*>(nav->topScreen());
            press(Qt::Key_Return);
            QTRY_COMPARE(backend->requestsTo(kAdd).size(), 1);
            if (!fails) {
                expected[backend->requestsTo(kAdd).first().fieldValue("id_barang").toLongLong()] +=
                    1;
            }
            QCOMPARE(nav->topScreen(), detail);
        }

        int unknowns = 0;
        QList<QMap<qint64, qint64>> expectedAfter;
        QList<int> unknownsAfter;
        for (const QString& symbol : scans) {
            if (symbol == QLatin1String("?")) {
                ++unknowns;
            } else {
                expected[products[symbol].value("id").toInteger()] += 1;
            }
            expectedAfter << expected;
            unknownsAfter << unknowns;
        }
        // Handled up to scan `i`: the server's cart and the messages say so. The
        // held replies are let go meanwhile.
        const auto handled = [&](int i) {
            backend->releaseHeld();
            return quantities() == expectedAfter[i] && notFoundShown() == unknownsAfter[i];
        };
        if (pace == QLatin1String("one stamp")) {
            // Codes with a digit repeated, or the row proves nothing.
            const QString first = codeOf(scans.first());
            QVERIFY(std::adjacent_find(first.cbegin(), first.cend()) != first.cend());
        }
        for (int i = 0; i < scans.size(); ++i) {
            const QString code = codeOf(scans[i]);
            const QList<PacedKey> keys = pacedKeys(code, pace, i, lineEnds);
            const qsizetype half = keys.size() / 2;
            if (i > 0 && (start == QLatin1String("end") || start == QLatin1String("right"))) {
                QCOMPARE(focus(), home->list()->searchField());
                press(start == QLatin1String("end") ? Qt::Key_End : Qt::Key_Right);
                QVERIFY(!home->list()->searchField()->hasSelectedText());
            } else if (i > 0 && start == QLatin1String("click")) {
                QLineEdit* field = home->list()->searchField();
                QTest::mouseClick(field, Qt::LeftButton, {}, field->rect().center());
                QVERIFY(!field->hasSelectedText());
            }
            if (i == 0 && accessible) {
                // Pressed; the first half typed at once, on the grid that shows;
                // the rest once the fresh grid stands.
                kasirEntry->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
                sendKeys(window(), keys.mid(0, half));
                QTRY_VERIFY(topHome() && topHome() != home);
                home = topHome();
                sendKeys(window(), keys.mid(half));
            } else if (replies == QLatin1String("during") && i > 0) {
                // The previous code's replies come while this one is half typed.
                sendKeys(window(), keys.mid(0, half));
                QTRY_VERIFY(handled(i - 1));
                sendKeys(window(), keys.mid(half));
            } else {
                sendKeys(window(), keys);
            }
            if (i == 0 && beli && replies != QLatin1String("after")) {
                backend->releaseHeld();  // "Beli" answers once the first code is typed
            }
            if (replies == QLatin1String("before")) {
                QTRY_VERIFY(handled(i));
            }
        }
        backend->clearFaults();
        QTRY_VERIFY(handled(int(scans.size()) - 1));

        // A cashier opened by "Beli" takes the codes; otherwise the grid they began on.
        KasirhomePage* shown = topHome();
        QVERIFY(shown);
        QCOMPARE(shown == home, start != QLatin1String("beli"));
        if (start == QLatin1String("beli fails")) {
            const QList<Snackbar::Shown> said = snackbarRecord();
            QVERIFY(std::any_of(said.cbegin(), said.cend(), [](const Snackbar::Shown& m) {
                return m.text == QStringLiteral("Gagal Ditambahkan Keranjang");
            }));
        }
        QTRY_COMPARE(shown->scans()->waiting(), 0);
        QTRY_VERIFY(repliesTaken());
        QCOMPARE(quantities(), expected);
        QCOMPARE(notFoundShown(), unknowns);
        // Each addition one of the product, in the order scanned.
        QStringList added;
        for (const localbackend::RecordedRequest& request : backend->requestsTo(kAdd)) {
            QCOMPARE(request.fieldValue("qty"), QStringLiteral("1"));
            added << request.fieldValue("id_barang");
        }
        QStringList scanned;
        for (const QString& symbol : scans) {
            if (symbol != QLatin1String("?")) {
                scanned << QString::number(products[symbol].value("id").toInteger());
            }
        }
        QCOMPARE(added.mid(beli || overCart ? 1 : 0), scanned);
        // No Enter of a scan pressed a button or a line's "+".
        QVERIFY(backend->requestsTo("app/v1/keranjang/tambahqty").isEmpty());
        QVERIFY(backend->requestsTo("app/v1/keranjang/kurangiqty").isEmpty());
        if (overCart) {
            // The drawer stays, showing every line; so does the sheet.
            QVERIFY(cartPage && Navigator::isStacked(cartPage));
            QTRY_COMPARE(cartPage->lines().size(), expected.size());
            QCOMPARE(nav->topScreen(), static_cast<QWidget*>(shown->parentWidget()));
            QCOMPARE(bool(cartPage->sheet()), start == QLatin1String("sheet"));
            QVERIFY(nav->top()->isAncestorOf(focus()));
            settle(app.get());
            screenshot(app.get(), QStringLiteral("keyboard_scan_over_") + start);
            QTRY_COMPARE(shown->cartBadge()->count(), QString::number(expected.size()));
            return;
        }
        QLineEdit* field = shown->list()->searchField();
        const QString last = codeOf(scans.constLast());
        QCOMPARE(field->text(), last);
        QCOMPARE(field->selectedText(), last);
        QCOMPARE(focus(), field);
        if (scans.constLast() == QLatin1String("?")) {
            screenshot(app.get(), "keyboard_scan_unknown_selected");
        }
        // The badge counts the cart's lines again.
        QTRY_COMPARE(shown->cartBadge()->count(), QString::number(expected.size()));
    }

    // A scan on the payment road does one thing. On a payment screen, its
    // alerts and the card form (the cash, card and store-credit pads, the change
    // alert "KEMBALIAN", the QRIS screen) it changes nothing and presses
    // nothing: the amount, the fields and the screen stay, nothing is posted,
    // and a message says to finish or close the payment first. Over the cart
    // (the store credit's date picker) and on the receipt (the sale is over)
    // it adds the product, once. Two scans each, at a scanner's pace or a busy
    // machine's (pacedKeys); the cashier's own keys work on afterwards.
    void scanOnThePaymentRoad_data() {
        QTest::addColumn<QString>("screen");
        QTest::addColumn<QString>("pace");
        const auto row = [](const char* screen, const char* pace) {
            QTest::addRow("%s, %s", screen, pace)
                << QString::fromLatin1(screen) << QString::fromLatin1(pace);
        };
        row("cash pad", "scanner");
        row("cash pad", "slow gap, late Enter");
        row("card pad", "scanner");
        row("store-credit pad", "late Enter");
        row("QRIS screen", "scanner");
        row("change alert", "scanner");
        row("change alert", "late Enter");
        row("date picker", "scanner");
        row("date picker", "slow gap");
        row("card form", "scanner");
        row("card form", "one stamp");
        row("receipt", "scanner");
    }
    void scanOnThePaymentRoad() {
        QFETCH(QString, screen);
        QFETCH(QString, pace);
        // A receipt's "Print" opens the browser: never here.
        FakeOpener opener;
        Opener::setInstance(&opener);
        const auto restore = qScopeGuard([] { Opener::setInstance(nullptr); });
        const QList<QJsonObject> found = scannables();
        QVERIFY(found.size() >= 3);
        const qint64 inCart = found[0].value("id").toInteger();
        const QList<QJsonObject> scanned{found[1], found[2]};
        Repository repository;
        QVERIFY(wait(repository.addKeranjang(inCart, 1)).ok());
        KasirhomePage* home = openHome();
        QTRY_COMPARE(home->cartBadge()->count(), QStringLiteral("1"));

        // To the screen, by keys where a cashier uses them.
        QPointer<KeranjangPage> cartPage;
        QPointer<PapannomorPage> pad;
        QPointer<AlertDialog> alert;
        QPointer<DatePicker> picker;
        EdcbankPage* cardForm = nullptr;
        const bool cash = screen == QLatin1String("cash pad") ||
                          screen == QLatin1String("change alert") ||
                          screen == QLatin1String("receipt");
        const auto openCart = [&] {
            QVERIFY(tabTo(home->cartBadge()));
            press(Qt::Key_Return);
            QTRY_VERIFY(home->cartBadge()->drawer());
            cartPage = home->cartBadge()->drawer()->findChild<KeranjangPage*>();
            QVERIFY(cartPage);
            QTRY_COMPARE(cartPage->lines().size(), 1);
        };
        const auto openSheet = [&] {
            QVERIFY(tabTo(cartPage->pembayaranButton()));
            press(Qt::Key_Return);
            QTRY_VERIFY(cartPage->sheet());
        };
        const auto pickDue = [&] {
            cartPage->kasbonBox()->click();
            QTRY_VERIFY(!cartPage->idPelanggan().isEmpty());
            cartPage->pilihButton()->click();
            picker = qobject_cast<DatePicker*>(nav->top());
            QVERIFY(picker);
            QTRY_COMPARE(focus(), picker->calendar()->findChild<QTableView*>());
        };
        if (cash) {
            KeranjangPage* drawn = nullptr;
            pad = toCashPad(home, 1, &drawn);
            cartPage = drawn;
            QVERIFY(pad);
        } else if (screen == QLatin1String("store-credit pad")) {
            openCart();
            pickDue();
            picker->calendar()->setSelectedDate(QDate::currentDate().addDays(30));
            picker->okButton()->click();
            QTRY_VERIFY(!picker);
            QTest::keyClicks(cartPage->keteranganField()->edit(), QStringLiteral("Tempo"));
            openSheet();
            press(Qt::Key_Return);  // "TUNAI", focused first
            QTRY_VERIFY(qobject_cast<PapannomorPage*>(nav->topScreen()));
            pad = qobject_cast<PapannomorPage*>(nav->topScreen());
            QCOMPARE(pad->kind(), PapannomorPage::Kind::Kasbon);
        } else if (screen == QLatin1String("date picker")) {
            openCart();
            pickDue();
            picker->calendar()->setSelectedDate(QDate::currentDate().addDays(14));
        } else if (screen.startsWith(QLatin1String("card"))) {
            openCart();
            openSheet();
            labelled(cartPage->sheet(), QStringLiteral("EDC"))->click();
            QTRY_VERIFY(qobject_cast<AlertDialog*>(nav->top()));
            labelled(nav->top(), QStringLiteral("Lanjut"))->click();
            QTRY_VERIFY(qobject_cast<EdcbankPage*>(nav->topScreen()));
            cardForm = qobject_cast<EdcbankPage*>(nav->topScreen());
            QTRY_VERIFY(!cardForm->bank()->value().isEmpty());
            cardForm->noKartu()->edit()->setFocus(Qt::TabFocusReason);
            KeyPace::type(window(), QStringLiteral("4111"), KeyPace::kPerson, KeyPace::kPause);
            KeyPace::pause();  // the person's run decided
            QCOMPARE(cardForm->noKartu()->text(), QStringLiteral("4111"));
            if (screen == QLatin1String("card pad")) {
                QTest::keyClicks(cardForm->traceNo()->edit(), QStringLiteral("123456"));
                QTest::keyClicks(cardForm->approvalCode()->edit(), QStringLiteral("A1B2C3"));
                cardForm->lanjut()->click();
                QTRY_VERIFY(qobject_cast<PapannomorPage*>(nav->topScreen()));
                pad = qobject_cast<PapannomorPage*>(nav->topScreen());
                QCOMPARE(pad->kind(), PapannomorPage::Kind::Edc);
            }
        } else if (screen == QLatin1String("QRIS screen")) {
            openCart();
            openSheet();
            labelled(cartPage->sheet(), QStringLiteral("QRIS"))->click();
            QTRY_VERIFY(qobject_cast<AlertDialog*>(nav->top()));
            labelled(nav->top(), QStringLiteral("OK"))->click();
            QTRY_VERIFY(qobject_cast<QrisstatistransaksiPage*>(nav->topScreen()));
            auto* qris = qobject_cast<QrisstatistransaksiPage*>(nav->topScreen());
            QTRY_VERIFY(qris->lines()->hasLines());
            QTRY_VERIFY(qris->ok()->hasFocus() || qris->isAncestorOf(focus()));
        }
        if (pad) {
            // The cashier has begun the amount.
            QTRY_VERIFY(pad->lines()->hasLines());
            QTRY_VERIFY(pad->isAncestorOf(focus()));
            KeyPace::type(window(), QStringLiteral("50"), KeyPace::kPerson, KeyPace::kPause);
            KeyPace::pause();  // the person's run decided
            QCOMPARE(pad->amount()->text(), QStringLiteral("50"));
        }
        if (screen == QLatin1String("change alert") || screen == QLatin1String("receipt")) {
            KeyPace::type(window(), QStringLiteral("00000"), KeyPace::kPerson, KeyPace::kPerson);
            KeyPace::pause();  // the person's run decided
            QVERIFY(pad->amount()->text().toLongLong() >= pad->total());
            KeyPace::enter(window(), KeyPace::kPerson);
            QTRY_VERIFY(pad->changeAlert());
            alert = pad->changeAlert();
            QTRY_VERIFY(alert->isAncestorOf(focus()));
        }
        if (screen == QLatin1String("receipt")) {
            press(Qt::Key_Return);  // "OK", focused first
            QTRY_VERIFY(qobject_cast<struk*>(nav->topScreen()));
            QTRY_VERIFY(!pad && !alert);  // the receipt took the payment road's place
            QTRY_COMPARE(qobject_cast<struk*>(nav->topScreen())->tableRows().size(), 1);
            QTRY_VERIFY(cart().isEmpty());
            QTRY_VERIFY(repliesTaken());
        }
        const bool adds =
            screen == QLatin1String("date picker") || screen == QLatin1String("receipt");
        // The cart after each scan.
        QList<QMap<qint64, qint64>> after;
        QMap<qint64, qint64> expected = quantities();
        for (const QJsonObject& product : scanned) {
            if (adds) {
                expected[product.value("id").toInteger()] += 1;
            }
            after << expected;
        }
        const QStringList posts{kTunai, QStringLiteral("app/v1/transaksikasir/edcstore"),
                                QStringLiteral("app/v1/transaksikasir/qrisstore"),
                                QStringLiteral("app/v1/kasbon/store")};
        const auto posted = [&] {
            int n = 0;
            for (const QString& path : posts) {
                n += int(backend->requestsTo(path).size());
            }
            return n;
        };
        const int postedBefore = posted();
        const int addedBefore = int(backend->requestsTo(kAdd).size());
        // Held so, a screen or alert gone meanwhile fails the comparison, not the program.
        const QPointer<QWidget> top = nav->top();
        const QPointer<QWidget> focused = focus();
        const QString amount = pad ? pad->amount()->text() : QString();
        const QString changeText = alert ? alert->text() : QString();
        const QDate day = picker ? picker->calendar()->selectedDate() : QDate();
        const QString tglTempo = cartPage ? cartPage->tglTempoField()->text() : QString();
        QStringList cardFields;
        if (cardForm) {
            cardFields << cardForm->bank()->value() << cardForm->noKartu()->text()
                       << cardForm->traceNo()->text() << cardForm->approvalCode()->text();
        }

        for (int i = 0; i < scanned.size(); ++i) {
            sendKeys(window(), pacedKeys(scanned[i].value("barcode").toString(), pace, i));
            if (adds) {
                QTRY_COMPARE(quantities(), after[i]);
            } else {
                QTRY_COMPARE(snackbarTexts().count(TillScreen::payingText()), i + 1);
                if (i == 1) {
                    screenshot(app.get(), QStringLiteral("keyboard_scan_on_") +
                                              QString(screen).replace(' ', '_'));
                }
            }
        }
        QTRY_VERIFY(repliesTaken());
        QCOMPARE(posted(), postedBefore);
        QCOMPARE(quantities(), expected);
        QCOMPARE(int(backend->requestsTo(kAdd).size()), addedBefore + (adds ? 2 : 0));
        QCOMPARE(snackbarTexts().count(TillScreen::payingText()), adds ? 0 : 2);
        QCOMPARE(notFoundShown(), 0);
        // Nothing pressed, opened, closed or moved; nothing typed stays.
        QVERIFY(top && focused);
        QCOMPARE(nav->top(), top.data());
        QCOMPARE(focus(), focused.data());
        if (pad) {
            QCOMPARE(pad->amount()->text(), amount);
        }
        if (alert) {
            QCOMPARE(alert->text(), changeText);
        }
        if (picker) {
            QCOMPARE(picker->calendar()->selectedDate(), day);
        }
        if (cartPage && cartPage->kasbon()) {
            QCOMPARE(cartPage->tglTempoField()->text(), tglTempo);
        }
        if (cardForm) {
            QCOMPARE(QStringList({cardForm->bank()->value(), cardForm->noKartu()->text(),
                                  cardForm->traceNo()->text(), cardForm->approvalCode()->text()}),
                     cardFields);
        }
        if (adds) {
            settle(app.get());
            screenshot(app.get(),
                       QStringLiteral("keyboard_scan_on_") + QString(screen).replace(' ', '_'));
        }
        if (cartPage && screen == QLatin1String("date picker")) {
            // The drawer beneath shows the lines the scans added.
            QTRY_COMPARE(cartPage->lines().size(), 3);
        }

        // The cashier's keys still work: the amount finished by hand asks for
        // the change of the total as it was.
        if (pad && !alert) {
            const qint64 total = pad->total();
            QString digits = amount;
            while (digits.toLongLong() < total) {
                digits += QLatin1Char('0');
            }
            KeyPace::type(window(), digits.mid(amount.size()), KeyPace::kPerson, KeyPace::kPause);
            KeyPace::pause();  // the person's run decided
            QCOMPARE(pad->amount()->text(), digits);
            KeyPace::enter(window(), KeyPace::kPerson);
            QTRY_VERIFY(pad->changeAlert());
            QCOMPARE(pad->changeAlert()->text(), QString::number(digits.toLongLong() - total));
        }
        QCOMPARE(posted(), postedBefore);
        QCOMPARE(opener.asked, QStringList());
    }

    // The grid's Tab order reads as the screen does: the search, "Semua" and
    // the category chips, the cards, the cart, then the side menu (its button,
    // or the panel beside a wide window) and the shell's tabs; Shift+Tab the
    // other way. Every stop is named and shows that it has the focus.
    void tabOrder_data() {
        QTest::addColumn<QSize>("window");
        QTest::newRow("menu as a drawer") << QSize(1000, 720);
        QTest::newRow("menu as a panel") << QSize(1400, 900);
    }
    void tabOrder() {
        QFETCH(QSize, window);
        app->resize(window);
        const auto restore = qScopeGuard([this] { app->resize(1000, 720); });
        KasirhomePage* home = openHome();
        QTRY_COMPARE(home->categoryChips().size(), backend->categories(kStore).size());
        QVERIFY(!home->categoryChips().isEmpty());
        QTRY_VERIFY(home->categoryChips().constLast()->isVisible());
        auto* shell = qobject_cast<KasirPage*>(nav->topScreen());
        QVERIFY(shell);

        QList<QWidget*> expected{home->list()->searchField(), home->semuaChip()};
        for (QPushButton* chip : home->categoryChips()) {
            expected << chip;
        }
        expected << home->grid() << home->cartBadge();
        if (QWidget* panel = home->body()->panel()) {
            auto* menu = qobject_cast<MenuPage*>(panel);
            QVERIFY(menu);
            QTRY_VERIFY(menu->entryButton(0)->isVisible());
            expected << menu->findChild<QWidget*>("signOut");
            for (int i = 0; menu->entryButton(i); ++i) {
                if (menu->entryButton(i)->isVisible()) {
                    expected << menu->entryButton(i);
                }
            }
        } else {
            expected << home->findChild<QWidget*>("menuButton");
        }
        for (auto tab :
             {KasirPage::TabItem::home, KasirPage::TabItem::transaksi, KasirPage::TabItem::akun}) {
            expected << shell->tabButton(tab);
        }
        QCOMPARE(home->tabStops(), expected);

        const auto walk = [&](Qt::KeyboardModifiers modifiers) {
            QList<QWidget*> walked{focus()};
            for (int i = 0; i < expected.size(); ++i) {
                QTest::keyClick(focus(), Qt::Key_Tab, modifiers);
                walked << focus();
            }
            return walked;
        };
        QList<QWidget*> forward = expected;
        forward << expected.first();
        QCOMPARE(walk(Qt::NoModifier), forward);
        QList<QWidget*> backward = forward;
        std::reverse(backward.begin(), backward.end());
        QCOMPARE(walk(Qt::ShiftModifier), backward);

        // Named, and marked while focused.
        for (QWidget* stop : expected) {
            QVERIFY2(!stop->accessibleName().isEmpty(), qPrintable(stop->objectName()));
            home->list()->searchField()->setFocus(Qt::TabFocusReason);
            if (stop == home->list()->searchField()) {
                home->semuaChip()->setFocus(Qt::TabFocusReason);
            }
            const QImage before = stop->grab().toImage();
            stop->setFocus(Qt::TabFocusReason);
            QCOMPARE(focus(), stop);
            const QImage after = stop->grab().toImage();
            QVERIFY2(before != after, qPrintable(stop->accessibleName()));
        }
        home->cartBadge()->setFocus(Qt::TabFocusReason);
        screenshot(app.get(), QStringLiteral("keyboard_cart_badge_focused_%1").arg(window.width()));
    }

    // A whole sale from the keys alone: five products scanned into the grid
    // back to back, Tab to the cart and Enter, "Pembayaran", "TUNAI", the
    // amount on the pad, Enter for the change, "OK" of "KEMBALIAN", and the
    // receipt of a sale of exactly those five lines.
    void fiveScannedProductsPaidInCash() {
        QList<QJsonObject> products = scannables();
        QVERIFY(products.size() >= 5);
        products = products.mid(0, 5);
        KasirhomePage* home = openHome();
        for (const QJsonObject& product : products) {
            scanKeys(window(), product.value("barcode").toString());
        }
        QTRY_COMPARE(cart().size(), 5);
        QTRY_COMPARE(home->scans()->waiting(), 0);
        QMap<qint64, qint64> bought;
        for (const QJsonObject& product : products) {
            bought[product.value("id").toInteger()] = 1;
        }
        QCOMPARE(quantities(), bought);
        QTRY_COMPARE(home->cartBadge()->count(), QStringLiteral("5"));
        screenshot(app.get(), "keyboard_five_scanned");

        KeranjangPage* cartPage = nullptr;
        PapannomorPage* pad = toCashPad(home, 5, &cartPage);
        QVERIFY(pad);
        QTRY_VERIFY(pad->lines()->hasLines());
        const qint64 total = pad->total();
        QCOMPARE(total, cartPage->payable());
        qint64 sum = 0;
        for (const QJsonObject& product : products) {
            sum += product.value("harga_jual").toInteger();
        }
        QCOMPARE(pad->lines()->subtotal(), sum);

        const qint64 paid = (total / 10000 + 1) * 10000;
        type(QString::number(paid));
        QCOMPARE(pad->amount()->text(), QString::number(paid));
        press(Qt::Key_Return);
        QTRY_VERIFY(pad->changeAlert());
        AlertDialog* alert = pad->changeAlert();
        QCOMPARE(alert->title(), QStringLiteral("KEMBALIAN"));
        QCOMPARE(alert->text(), QString::number(paid - total));
        QTRY_VERIFY(alert->isAncestorOf(focus()));
        QVERIFY(tabTo(alert->button("OK")));
        press(Qt::Key_Return);
        QTRY_VERIFY(qobject_cast<struk*>(nav->topScreen()));
        QCOMPARE(backend->requestsTo(kTunai).size(), 1);
        const localbackend::RecordedRequest sale = backend->requestsTo(kTunai).first();
        QCOMPARE(sale.fieldValue("id_keranjang").split(QStringLiteral(", ")).size(), 5);
        QCOMPARE(sale.fieldValue("subtotal"), QString::number(sum));
        QCOMPARE(sale.fieldValue("total"), QString::number(total));
        QCOMPARE(sale.fieldValue("pembayaran"), QString::number(paid));
        QCOMPARE(sale.fieldValue("kembalian"), QString::number(paid - total));
        QVERIFY(cart().isEmpty());
        // The receipt lists the five products, one of each.
        auto* receipt = qobject_cast<struk*>(nav->topScreen());
        QTRY_COMPARE(receipt->tableRows().size(), 5);
        QStringList names;
        for (const QStringList& cells : receipt->tableRows()) {
            QCOMPARE(cells.value(2), QStringLiteral("1"));
            names << cells.value(0);
        }
        QStringList scannedNames;
        for (const QJsonObject& product : products) {
            scannedNames << product.value("nama").toString();
        }
        names.sort();
        scannedNames.sort();
        QCOMPARE(names, scannedNames);
        QApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);  // the rows laid out
        screenshot(app.get(), "keyboard_five_scanned_receipt");
        QTRY_VERIFY(repliesTaken());
    }
};

QTEST_MAIN(TestKeyboardSale)
#include "tst_keyboard_sale.moc"
