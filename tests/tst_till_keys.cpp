// The till's keys through the shipped window, each key event carrying its own
// time stamp as the platform stamps it: scans and a person's typing drawn at
// random each run (KeyTiming; the seed is printed when a case fails) on the
// cash pad, the grid's search field and cards, the product detail and the cart
// drawer; and the cases that once went wrong. A person's amount and text stand
// exactly as typed; every scan is found whole and added once, or, on the
// payment road, refused whole with its message, nothing typed and nothing
// pressed. Where the program waits for a pause (keys held until their run is
// decided) the test tells the pause (TillKeys::pause) instead of sleeping.

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QApplication>
#include <QCheckBox>
#include <QJsonObject>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QWindow>

#include "apiservice/repository.h"
#include "app/my_app.h"
#include "app_test.h"
#include "key_timing.h"
#include "pages/kasir/akunkasirlogin_page.h"
#include "pages/kasir/cart_badge.h"
#include "pages/kasir/kasir_page.h"
#include "pages/kasir/kasir_scan.h"
#include "pages/kasir/kasirdetail_page.h"
#include "pages/kasir/kasirhome_page.h"
#include "pages/kasir/keranjang/keranjang_page.h"
#include "pages/kasir/pad_lines.h"
#include "pages/kasir/papannomor_page.h"
#include "pages/kasir/till_keys.h"
#include "pages/kasir/till_screen.h"
#include "test_support.h"
#include "till_keyboard.h"
#include "widgets/alert_dialog.h"
#include "widgets/cell_grid.h"
#include "widgets/desktop_panel_body.h"
#include "widgets/form.h"
#include "widgets/menu.h"
#include "widgets/navigator.h"
#include "widgets/page_registry.h"
#include "widgets/paged_list.h"
#include "widgets/papannomor.h"
#include "widgets/scaffold.h"

using namespace TestSupport;
using namespace TillKeyboard;
using KeyTiming::Generator;
using KeyTiming::Stroke;
using KeyTiming::Strokes;
using localbackend::Fault;
using localbackend::LocalBackend;

namespace {

const QString kSearch = QStringLiteral("app/v1/barang/listsearch");
const QString kAdd = QStringLiteral("app/v1/keranjang/store");
const QString kNotFound = QStringLiteral("Barang tidak ditemukan");
const QString kShort = QStringLiteral("Transaksi Gagal, Jumlah Uang Kurang Dari Total Bayar!");
const QStringList kPosts{QStringLiteral("app/v1/transaksikasir/tunaistore"),
                         QStringLiteral("app/v1/transaksikasir/edcstore"),
                         QStringLiteral("app/v1/transaksikasir/qrisstore"),
                         QStringLiteral("app/v1/kasbon/store")};
constexpr int kStore = LocalBackend::kHeadOfficeStoreId;
constexpr int kPause = 600;  // ms: the cashier reaches for the next product

// `text` typed at the given gaps (the first `first` ms after `start`, the
// last gap repeated as needed), each key down and up at once, a Shift before
// each capital; then Enter `enterAfter` ms after the last key (none when < 0).
Strokes atGaps(quint64 start, const QString& text, const QList<int>& gaps, int first,
               int enterAfter) {
    Strokes strokes;
    quint64 now = start;
    for (qsizetype i = 0; i < text.size(); ++i) {
        now += quint64(i == 0 ? first : gaps.value(i - 1, gaps.isEmpty() ? 8 : gaps.constLast()));
        const QChar c = text[i];
        const Qt::KeyboardModifiers mods = c.isUpper() ? Qt::ShiftModifier : Qt::NoModifier;
        if (c.isUpper()) {
            strokes << Stroke{true, Qt::Key_Shift, Qt::ShiftModifier, {}, now};
        }
        strokes << Stroke{true, KeyTiming::keyOf(c), mods, QString(c), now}
                << Stroke{false, KeyTiming::keyOf(c), mods, QString(c), now};
        if (c.isUpper()) {
            strokes << Stroke{false, Qt::Key_Shift, {}, {}, now};
        }
    }
    if (enterAfter >= 0) {
        now += quint64(enterAfter);
        strokes << Stroke{true, Qt::Key_Return, {}, QStringLiteral("\r"), now}
                << Stroke{false, Qt::Key_Return, {}, QStringLiteral("\r"), now};
    }
    return strokes;
}

// Slow gaps of `ms` before the given keys (counted from 1) of a code, the others `fast`.
QList<int> slowBefore(const QString& code, const QList<int>& keys, int ms, int fast = 8) {
    QList<int> gaps;
    for (int key = 2; key <= code.size(); ++key) {
        gaps << (keys.contains(key) ? ms : fast);
    }
    return gaps;
}

}  // namespace

class TestTillKeys : public AppTest {
    Q_OBJECT

    quint64 m_clock = 3'000'000'000ULL;  // far from the toolkit's own stamps
    Generator m_gen{KeyTiming::seedOfRun() ^ 0x7111};

    QWindow* window() const { return app->windowHandle(); }
    void send(const Strokes& strokes) {
        KeyTiming::send(window(), strokes);
        m_clock = KeyTiming::endOf(strokes, m_clock);
    }
    // The keys paused: what is held is decided, as after the slow-gap bound.
    void pause() {
        m_clock += 2000;
        TillKeys::pause();
    }
    void typeAtGaps(const QString& text, const QList<int>& gaps, int first, int enterAfter) {
        send(atGaps(m_clock, text, gaps, first, enterAfter));
    }
    void scan(const QString& code) { send(m_gen.scan(code, m_clock, kPause)); }
    void personTypes(const QString& text, bool enter) {
        send(m_gen.person(text, m_clock, kPause, enter));
    }

    // The signed-in cashier's (or, with 0, the owner's) cart lines.
    QList<QJsonObject> cart(int kasir = LocalBackend::kCashierId) const {
        QList<QJsonObject> lines;
        for (const QJsonObject& line : backend->cartLines(kStore)) {
            if (line.value("id_kasir").toInt() == kasir) {
                lines << line;
            }
        }
        return lines;
    }
    QMap<qint64, qint64> quantities(int kasir = LocalBackend::kCashierId) const {
        QMap<qint64, qint64> held;
        for (const QJsonObject& line : cart(kasir)) {
            held[line.value("id_barang").toInteger()] += line.value("qty").toInteger();
        }
        return held;
    }
    void emptyCart(int kasir = LocalBackend::kCashierId) {
        Repository repository;
        for (const QJsonObject& line : cart(kasir)) {
            for (qint64 q = line.value("qty").toInteger(); q > 0; --q) {
                QVERIFY(wait(repository.kurangiQty(line.value("id").toInteger())).ok());
            }
        }
    }
    // A code of the generator (or of `digits` digits) that no product holds,
    // nor finds by a part of its name or barcode, and that holds no product's
    // barcode.
    QString freshCode(int digits = 0) {
        const QList<QJsonObject> products = backend->products(kStore);
        for (;;) {
            QString code = digits > 0 ? QString() : m_gen.code();
            while (code.size() < digits) {
                code += QChar(char16_t(u'0' + m_gen.between(0, 9)));
            }
            const bool clash = std::any_of(products.cbegin(), products.cend(), [&](const auto& p) {
                const QString barcode = p.value("barcode").toString();
                return barcode.contains(code, Qt::CaseInsensitive) ||
                       p.value("nama").toString().contains(code, Qt::CaseInsensitive) ||
                       (!barcode.isEmpty() && code.contains(barcode, Qt::CaseInsensitive));
            });
            if (!clash) {
                return code;
            }
        }
    }
    // A product in stock whose barcode is a fresh code (of the generator, or
    // of `digits` digits).
    QJsonObject addProduct(qint64 price = 2500, int digits = 0) {
        const QString code = freshCode(digits);
        backend->addRecords(LocalBackend::Records::Products,
                            {{"id_toko", kStore},
                             {"nama", QStringLiteral("Barang ") + code},
                             {"barcode", code},
                             {"harga_dasar", price / 2},
                             {"harga_jual", price},
                             {"stok", 1000},
                             {"photo", QJsonValue::Null}},
                            1);
        return backend->products(kStore).constLast();
    }
    // Whether a search asked for `keyword`, whole.
    bool searched(const QString& keyword) const {
        const QList<localbackend::RecordedRequest> searches = backend->requestsTo(kSearch);
        return std::any_of(searches.cbegin(), searches.cend(), [&](const auto& request) {
            return request.queryValue("keyword") == keyword;
        });
    }
    qint64 idOf(const QJsonObject& product) const { return product.value("id").toInteger(); }
    int said(const QString& text) const { return int(snackbarTexts().count(text)); }
    int posted() const {
        int n = 0;
        for (const QString& path : kPosts) {
            n += int(backend->requestsTo(path).size());
        }
        return n;
    }

    KasirhomePage* openHome() { return TillKeyboard::openHome(nav); }
    KasirhomePage* topHome() const {
        auto* shell = qobject_cast<KasirPage*>(nav->topScreen());
        return shell ? qobject_cast<KasirhomePage*>(shell->currentScreen()) : nullptr;
    }
    // The cart drawer over the grid, by keys; its cart holds `lines` lines.
    KeranjangPage* openDrawer(KasirhomePage* home, int lines) {
        KeranjangPage* page = nullptr;
        [&] {
            QTRY_COMPARE(home->cartBadge()->count(), QString::number(lines));
            QVERIFY(tabTo(home->cartBadge()));
            press(Qt::Key_Return);
            QTRY_VERIFY(home->cartBadge()->drawer());
            page = home->cartBadge()->drawer()->findChild<KeranjangPage*>();
            QVERIFY(page);
            QTRY_COMPARE(page->lines().size(), lines);
        }();
        return page;
    }
    // The cash pad of a cart holding one line of `product`.
    PapannomorPage* openCashPad(const QJsonObject& product) {
        PapannomorPage* pad = nullptr;
        [&] {
            Repository repository;
            QVERIFY(wait(repository.addKeranjang(idOf(product), 1)).ok());
            KasirhomePage* home = openHome();
            KeranjangPage* page = openDrawer(home, 1);
            QVERIFY(page);
            QVERIFY(tabTo(page->pembayaranButton()));
            press(Qt::Key_Return);
            QTRY_VERIFY(page->sheet());
            QTRY_COMPARE(focus(), page->sheet()->findChild<QPushButton*>("metodeTUNAI"));
            press(Qt::Key_Return);
            QTRY_VERIFY(qobject_cast<PapannomorPage*>(nav->topScreen()));
            pad = qobject_cast<PapannomorPage*>(nav->topScreen());
            QTRY_VERIFY(pad->lines()->hasLines());
            QTRY_VERIFY(pad->isAncestorOf(focus()));
            QCOMPARE(pad->total(), product.value("harga_jual").toInteger());
        }();
        return pad;
    }

private slots:
    void initTestCase() {
        qInfo("key timing seed: %llu", KeyTiming::seedOfRun());
        setUpSignedIn(Role::Cashier);
        openApp();
        app->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(app.get()));
        TillKeys::setPauseByHand(true);
    }
    void init() {
        backend->clearFaults();
        emptyCart();
        backend->clearRequests();
    }
    void cleanup() {
        if (QTest::currentTestFailed()) {
            qWarning("key timing seed: %llu (SORVINA_KEY_SEED=%llu runs these cases again)",
                     KeyTiming::seedOfRun(), KeyTiming::seedOfRun());
        }
        backend->releaseHeld();
        TillKeys::pause();
        nav->pushAndRemoveAll(new QWidget);
        QTRY_VERIFY(repliesTaken());
        QTRY_COMPARE(Snackbar::currentText(nav), QString());
    }
    void cleanupTestCase() {
        TillKeys::setPauseByHand(false);
        closeApp();
    }

    // A person's amount with one quick pair of keys, as anyone typing "00"
    // makes, then Enter: the amount stands as typed and the change is that
    // of the whole amount.
    void amountWithAQuickPair_data() {
        QTest::addColumn<QString>("amount");
        QTest::addColumn<QList<int>>("gaps");
        QTest::newRow("50000 at 120, 120, 120, 40") << "50000" << QList<int>{120, 120, 120, 40};
        QTest::newRow("25000 at 150, 150, 30, 150") << "25000" << QList<int>{150, 150, 30, 150};
    }
    void amountWithAQuickPair() {
        QFETCH(QString, amount);
        QFETCH(QList<int>, gaps);
        PapannomorPage* pad = openCashPad(addProduct(3500));
        QVERIFY(pad);
        typeAtGaps(amount, gaps, kPause, 150);
        QTRY_VERIFY(pad->changeAlert());
        QCOMPARE(pad->amount()->text(), amount);
        QCOMPARE(pad->changeAlert()->text(), QString::number(amount.toLongLong() - 3500));
        QCOMPARE(said(kShort), 0);
        settle(app.get());
        screenshot(app.get(), QStringLiteral("till_keys_amount_") + amount);
        QCOMPARE(posted(), 0);
    }

    // Digits typed and "Selesai" tapped at once, before the keys paused: the
    // tap comes after the digits, as the person made them.
    void tapRightAfterTyping() {
        PapannomorPage* pad = openCashPad(addProduct(3500));
        QVERIFY(pad);
        typeAtGaps(QStringLiteral("20000"), {120}, kPause, -1);
        QCOMPARE(TillKeys::held(), 5);
        QTest::mouseClick(pad->numPad()->doneKey(), Qt::LeftButton);
        QTRY_VERIFY(pad->changeAlert());
        QCOMPARE(pad->amount()->text(), QStringLiteral("20000"));
        QCOMPARE(pad->changeAlert()->text(), QStringLiteral("16500"));
    }

    // A person's amounts and the scans between them on the cash pad, drawn
    // at random: each amount as typed (its Enter asks for the change of the
    // whole amount, or says it is short), each scan refused whole with its
    // message, the amount as it was, no alert opened, nothing posted.
    void generatedOnTheCashPad() {
        PapannomorPage* pad = openCashPad(addProduct(m_gen.between(1, 60) * 500));
        QVERIFY(pad);
        const qint64 total = pad->total();
        const qsizetype added = backend->requestsTo(kAdd).size();  // the cart's line
        int refused = 0;
        int short_ = 0;
        for (int i = 0; i < 160; ++i) {
            if (m_gen.chance(40)) {
                const QString code = m_gen.code();
                const QString before = pad->amount()->text();
                scan(code);
                ++refused;
                QTRY_COMPARE(said(TillScreen::payingText()), refused);
                QVERIFY2(
                    pad->amount()->text() == before && !pad->changeAlert() && TillKeys::held() == 0,
                    qPrintable(QStringLiteral("scan %1 left \"%2\" (was \"%3\")")
                                   .arg(code, pad->amount()->text(), before)));
                continue;
            }
            pad->amount()->clear();
            const QString amount = m_gen.amount();
            const bool enter = m_gen.chance(50);
            personTypes(amount, enter);
            if (!enter) {
                pause();
                QVERIFY2(pad->amount()->text() == amount,
                         qPrintable(QStringLiteral("typed %1, the pad holds %2")
                                        .arg(amount, pad->amount()->text())));
                continue;
            }
            QCOMPARE(pad->amount()->text(), amount);
            if (amount.toLongLong() < total) {
                ++short_;
                QTRY_COMPARE(said(kShort), short_);
                QVERIFY(!pad->changeAlert());
                continue;
            }
            QTRY_VERIFY(pad->changeAlert());
            QCOMPARE(pad->changeAlert()->text(), QString::number(amount.toLongLong() - total));
            QPointer<AlertDialog> alert = pad->changeAlert();
            labelled(alert, QStringLiteral("Batal"))->click();
            QTRY_VERIFY(!alert);
            QTRY_VERIFY(pad->isAncestorOf(focus()));
        }
        QCOMPARE(said(TillScreen::payingText()), refused);
        QCOMPARE(posted(), 0);
        QCOMPARE(backend->requestsTo(kAdd).size(), added);
        QVERIFY(backend->requestsTo(kSearch).isEmpty());
    }

    // Scans drawn at random wherever the grid's cashier stands (the search
    // field, a card, the product detail, the cart drawer), between a person's
    // typing in the search field and in the drawer's note: each code found
    // whole and its product added once; the typing stands as typed; the
    // drawer stays, nothing in it pressed.
    void generatedOnTheGrid() {
        QList<QJsonObject> products;
        for (int i = 0; i < 12; ++i) {
            products << addProduct();
        }
        QMap<qint64, qint64> expected;
        int scans = 0;
        int prefilled = 0;
        for (int round = 0; round < 12; ++round) {
            KasirhomePage* home = openHome();
            const QString place = QStringList{"search", "card", "detail", "drawer"}[round % 4];
            QPointer<KeranjangPage> drawer;
            if (place == QLatin1String("card")) {
                QVERIFY(tabTo(home->grid()));
            } else if (place == QLatin1String("detail")) {
                QVERIFY(tabTo(home->grid()));
                press(Qt::Key_Return);
                QVERIFY(qobject_cast<KasirdetailPage*>(nav->topScreen()));
                QTRY_COMPARE(focus(),
                             qobject_cast<KasirdetailPage*>(nav->topScreen())->beliButton());
            } else if (place == QLatin1String("drawer")) {
                if (expected.isEmpty()) {
                    Repository repository;
                    QVERIFY(wait(repository.addKeranjang(idOf(products[0]), 1)).ok());
                    expected[idOf(products[0])] += 1;
                    ++prefilled;
                }
                drawer = openDrawer(home, int(expected.size()));
                QVERIFY(drawer);
                drawer->kasbonBox()->click();
                QTRY_VERIFY(drawer->keteranganField()->isVisible());
                drawer->keteranganField()->edit()->setFocus(Qt::TabFocusReason);
            }
            for (int i = 0; i < 6; ++i) {
                if (place == QLatin1String("search") || place == QLatin1String("drawer")) {
                    // A person types first: a name in the search, a note in the drawer.
                    QLineEdit* field = place == QLatin1String("search")
                                           ? home->list()->searchField()
                                           : drawer->keteranganField()->edit();
                    QCOMPARE(focus(), field);
                    field->clear();
                    const QString text = m_gen.name();
                    personTypes(text, false);
                    pause();
                    QVERIFY2(field->text() == text,
                             qPrintable(QStringLiteral("typed \"%1\", the field holds \"%2\"")
                                            .arg(text, field->text())));
                }
                const QJsonObject product = products[m_gen.between(0, int(products.size()) - 1)];
                const QString code = product.value("barcode").toString();
                const QString note = drawer ? drawer->keteranganField()->edit()->text() : QString();
                scan(code);
                ++scans;
                expected[idOf(product)] += 1;
                QTRY_VERIFY2(quantities() == expected,
                             qPrintable(QStringLiteral("%1 scanned over the %2").arg(code, place)));
                QCOMPARE(said(kNotFound), 0);
                if (drawer) {
                    QVERIFY(Navigator::isStacked(drawer));
                    QVERIFY(!drawer->sheet());
                    QCOMPARE(drawer->keteranganField()->edit()->text(), note);
                } else {
                    QTRY_VERIFY(topHome());
                    QCOMPARE(topHome()->list()->searchField()->text(), code);
                }
            }
            if (drawer) {
                QTRY_COMPARE(drawer->lines().size(), expected.size());
            }
        }
        QTRY_VERIFY(repliesTaken());
        QCOMPARE(quantities(), expected);
        QCOMPARE(int(backend->requestsTo(kAdd).size()), scans + prefilled);
        QVERIFY(backend->requestsTo("app/v1/keranjang/tambahqty").isEmpty());
        QVERIFY(backend->requestsTo("app/v1/keranjang/kurangiqty").isEmpty());
        QCOMPARE(posted(), 0);
    }

    // A code with slow gaps anywhere (adjacent ones included) is the whole
    // code: on the grid and over the drawer its product is added; on the cash
    // pad holding an amount it is refused whole, the amount as it was.
    void slowGapsInACode_data() {
        QTest::addColumn<QString>("where");
        QTest::addColumn<QList<int>>("slowKeys");
        QTest::addColumn<int>("ms");
        QTest::newRow("grid, before keys 9 and 12") << "grid" << QList<int>{9, 12} << 80;
        QTest::newRow("grid, before keys 2 and 3") << "grid" << QList<int>{2, 3} << 100;
        QTest::newRow("drawer, before keys 7 and 8") << "drawer" << QList<int>{7, 8} << 60;
        QTest::newRow("pad, before keys 9 and 12") << "pad" << QList<int>{9, 12} << 90;
        QTest::newRow("pad, before keys 2, 3 and 4") << "pad" << QList<int>{2, 3, 4} << 140;
    }
    void slowGapsInACode() {
        QFETCH(QString, where);
        QFETCH(QList<int>, slowKeys);
        QFETCH(int, ms);
        // Thirteen digits: long enough for three slow gaps.
        const QJsonObject product = addProduct(3500, 13);
        const QString code = product.value("barcode").toString();
        const qint64 id = idOf(product);
        const QList<int> gaps = slowBefore(code, slowKeys, ms);
        if (where == QLatin1String("pad")) {
            PapannomorPage* pad = openCashPad(product);
            QVERIFY(pad);
            typeAtGaps(QStringLiteral("5000"), {200}, kPause, -1);
            pause();
            QCOMPARE(pad->amount()->text(), QStringLiteral("5000"));
            typeAtGaps(code, gaps, kPause, 8);
            QTRY_COMPARE(said(TillScreen::payingText()), 1);
            QCOMPARE(pad->amount()->text(), QStringLiteral("5000"));
            QVERIFY(!pad->changeAlert());
            QCOMPARE(nav->topScreen(), static_cast<QWidget*>(pad));
            QVERIFY(backend->requestsTo(kSearch).isEmpty());
            QCOMPARE(posted(), 0);
            return;
        }
        QMap<qint64, qint64> expected;
        if (where == QLatin1String("drawer")) {
            const QJsonObject other = addProduct();
            Repository repository;
            QVERIFY(wait(repository.addKeranjang(idOf(other), 1)).ok());
            expected[idOf(other)] = 1;
        }
        KasirhomePage* home = openHome();
        QPointer<KeranjangPage> drawer;
        if (!expected.isEmpty()) {
            drawer = openDrawer(home, 1);
            QVERIFY(drawer);
        }
        typeAtGaps(code, gaps, kPause, 8);
        expected[id] += 1;
        QTRY_COMPARE(quantities(), expected);
        QVERIFY(searched(code));
        QCOMPARE(said(kNotFound), 0);
        if (drawer) {
            QVERIFY(Navigator::isStacked(drawer));
            QTRY_COMPARE(drawer->lines().size(), 2);
        } else {
            QCOMPARE(home->list()->searchField()->text(), code);
        }
    }

    // A scan's Enter over the open cart drawer presses nothing, however late
    // its last keys: "Pembayaran" focused, the payment sheet stays shut and the
    // code is looked up and added.
    void scanEnterOverTheDrawer() {
        const QJsonObject inCart = addProduct();
        const QJsonObject scanned = addProduct(2000, 13);
        const QString code = scanned.value("barcode").toString();
        Repository repository;
        QVERIFY(wait(repository.addKeranjang(idOf(inCart), 1)).ok());
        KasirhomePage* home = openHome();
        KeranjangPage* drawer = openDrawer(home, 1);
        QVERIFY(drawer);
        QVERIFY(tabTo(drawer->pembayaranButton()));
        // A 13-digit code at 10 ms per key, 100 ms before keys 11 and 12.
        const qint64 id = idOf(scanned);
        typeAtGaps(code, slowBefore(code, {11, 12}, 100, 10), kPause, 10);
        QTRY_COMPARE(quantities().value(id), 1);
        QVERIFY(!drawer->sheet());
        QCOMPARE(focus(), static_cast<QWidget*>(drawer->pembayaranButton()));
        QTRY_COMPARE(drawer->lines().size(), 2);
        QVERIFY(searched(code));
    }

    // A scanner pressing Shift for each capital, over an overlay's field: the
    // field keeps what it held, and the whole code is looked up.
    void capitalsWithShiftOverAField() {
        const QJsonObject inCart = addProduct();
        Repository repository;
        QVERIFY(wait(repository.addKeranjang(idOf(inCart), 1)).ok());
        KasirhomePage* home = openHome();
        KeranjangPage* drawer = openDrawer(home, 1);
        QVERIFY(drawer);
        drawer->kasbonBox()->click();
        QTRY_VERIFY(drawer->keteranganField()->isVisible());
        QLineEdit* field = drawer->keteranganField()->edit();
        field->setFocus(Qt::TabFocusReason);
        QTest::keyClicks(field, QStringLiteral("catatan"));
        QCOMPARE(field->text(), QStringLiteral("catatan"));
        typeAtGaps(QStringLiteral("BRG12"), {8}, kPause, 8);
        QTRY_COMPARE(said(kNotFound), 1);
        QVERIFY(searched(QStringLiteral("BRG12")));
        QCOMPARE(field->text(), QStringLiteral("catatan"));
        QCOMPARE(TillKeys::held(), 0);
        // The cashier's own capitals with Shift still reach it.
        typeAtGaps(QStringLiteral("Tempo"), {200}, kPause, -1);
        pause();
        QCOMPARE(field->text(), QStringLiteral("catatanTempo"));
    }

    // A code looked up on a grid that a fresh one replaced before the reply
    // came (the side menu's "Kasir" pressed through the accessibility
    // interface): the product is still added, and the message says so.
    void codeLookedUpOnAReplacedGrid() {
        const QJsonObject product = addProduct();
        const QString code = product.value("barcode").toString();
        app->resize(1400, 900);  // the side menu stands beside the grid
        const auto restore = qScopeGuard([this] { app->resize(1000, 720); });
        QPointer<KasirhomePage> home = openHome();
        auto* menu = qobject_cast<MenuPage*>(home->body()->panel());
        QVERIFY(menu);
        QTRY_VERIFY(menu->entryButton(7) && menu->entryButton(7)->isVisible());
        QCOMPARE(menu->label(7), QStringLiteral("Kasir"));
        QAccessibleInterface* kasir = QAccessible::queryAccessibleInterface(menu->entryButton(7));
        QVERIFY(kasir && kasir->actionInterface());
        backend->failNext(kSearch, Fault::held(), -1);
        scan(code);
        QCOMPARE(home->scans()->waiting(), 1);  // looked up, its reply held
        kasir->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        QTRY_VERIFY(!home);  // replaced by a fresh grid
        backend->clearFaults();
        backend->releaseHeld();
        QTRY_COMPARE(quantities().value(idOf(product)), 1);
        QTRY_COMPARE(said(product.value("nama").toString() +
                          QStringLiteral(" Berhasil Ditambahkan Keranjang")),
                     1);
        QTRY_COMPARE(topHome()->cartBadge()->count(), QStringLiteral("1"));
    }

    // A scan on the shell's sales tab with the side drawer open, its "Kasir"
    // focused: nothing is pressed (no grid opens), the product goes into the
    // cart and the message says so.
    void scanOnTheSalesTab() {
        const QJsonObject product = addProduct();
        const QString code = product.value("barcode").toString();
        auto* shell = qobject_cast<KasirPage*>(Pages::create("KasirPage", {{"index", "1"}}));
        nav->pushAndRemoveAll(shell);
        auto* sales = qobject_cast<Scaffold*>(shell->currentScreen());
        QVERIFY(sales);
        MenuPage* menu = sales->openDrawer()->menu();
        QVERIFY(menu);
        QTRY_VERIFY(menu->entryButton(7) && menu->entryButton(7)->isVisible());
        QCOMPARE(menu->label(7), QStringLiteral("Kasir"));
        menu->entryButton(7)->setFocus(Qt::TabFocusReason);
        QTRY_COMPARE(focus(), static_cast<QWidget*>(menu->entryButton(7)));
        const QList<QWidget*> entries = nav->entries();
        scan(code);
        QTRY_COMPARE(quantities().value(idOf(product)), 1);
        QTRY_COMPARE(said(product.value("nama").toString() +
                          QStringLiteral(" Berhasil Ditambahkan Keranjang")),
                     1);
        QCOMPARE(nav->entries(), entries);
        QCOMPARE(focus(), static_cast<QWidget*>(menu->entryButton(7)));
        QCOMPARE(shell->currentTab(), KasirPage::TabItem::transaksi);
        settle(app.get());
        screenshot(app.get(), QStringLiteral("till_keys_scan_on_sales_tab"));
        // A code that finds nothing says so there too.
        scan(freshCode());
        QTRY_COMPARE(said(kNotFound), 1);
        QCOMPARE(nav->entries(), entries);
    }

    // Signed in as the owner, the account tab's "Anda Bukan Kasir" alert:
    // a scan presses none of its buttons, the product goes into the owner's
    // cart and the message says so.
    void scanOverTheOwnersAccountAlert() {
        const QJsonObject product = addProduct();
        const QString code = product.value("barcode").toString();
        clearSession();
        signIn(Role::Owner);
        const auto back = qScopeGuard([this] {
            emptyCart(0);
            clearSession();
            signIn(Role::Cashier);
        });
        auto* shell = qobject_cast<KasirPage*>(Pages::create("KasirPage", {{"index", "2"}}));
        nav->pushAndRemoveAll(shell);
        auto* account = qobject_cast<AkunkasirloginPage*>(shell->currentScreen());
        QVERIFY(account);
        QTRY_VERIFY(account->notCashierAlert());
        QPointer<AlertDialog> alert = account->notCashierAlert();
        QTRY_VERIFY(alert->isAncestorOf(focus()));
        const QPointer<QWidget> focused = focus();
        const QList<QWidget*> entries = nav->entries();
        scan(code);
        QTRY_COMPARE(quantities(0).value(idOf(product)), 1);
        QTRY_COMPARE(said(product.value("nama").toString() +
                          QStringLiteral(" Berhasil Ditambahkan Keranjang")),
                     1);
        QCOMPARE(nav->entries(), entries);
        QVERIFY(alert);
        QCOMPARE(focus(), focused.data());
        settle(app.get());
        screenshot(app.get(), QStringLiteral("till_keys_scan_over_owner_alert"));
    }
};

QTEST_MAIN(TestTillKeys)
#include "tst_till_keys.moc"
