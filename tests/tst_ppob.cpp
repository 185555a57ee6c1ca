// The PPOB section on the real screens against the local backend: the PIN
// gate, the shell and its tabs, the home's tiles and balance, "Isi Saldo" for
// the store and for a cashier, the PIN screens and the margin pad.

#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include "apiservice/api_request.h"
#include "apiservice/error_text.h"
#include "apiservice/session_store.h"
#include "app/my_app.h"
#include "app_test.h"
#include "widgets/page_registry.h"
#include "pages/ppob/lupapinppob_page.h"
#include "pages/ppob/marginppob_page.h"
#include "pages/ppob/papannomormarginppob_page.h"
#include "pages/ppob/pin_row.h"
#include "pages/ppob/ppob_gate.h"
#include "pages/ppob/ppob_page.h"
#include "pages/ppob/ppobhome_page.h"
#include "pages/ppob/registrasipinppob_page.h"
#include "pages/ppob/verifikasipinppob_page.h"
#include "stand_in_screen.h"
#include "test_support.h"
#include "widgets/alert_dialog.h"
#include "widgets/desktop_panel_body.h"
#include "widgets/form.h"
#include "models/format_rupiah.h"
#include "widgets/navigator.h"
#include "widgets/papannomor.h"
#include "widgets/sign_out.h"
#include "widgets/snackbar.h"

using namespace TestSupport;
using localbackend::Fault;
using localbackend::LocalBackend;

// Registers TestSupport::Role with Qt's meta-type system so the role can be held in a QVariant and
// used as a test-data column type.
Q_DECLARE_METATYPE(TestSupport::Role)

namespace {

// The snackbar colours checked by lastSnackbarColor(): kRed for refusals and failures, kGreen only
// for an accepted PIN verification.
const QColor kRed(0xD3, 0x2F, 0x2F);
const QColor kGreen(0x2E, 0x7D, 0x32);
// The store that the Owner sign-in acts for. Registration sends this id as id_toko, and the PIN,
// margin and balance fields are seeded on it.
constexpr int kHead = LocalBackend::kHeadOfficeStoreId;

// Scans every descendant push button and returns the first whose text matches exactly, or nullptr
// when none does. Callers pass the result straight to QTest::mouseClick.
QPushButton* buttonWithText(QWidget* root, const QString& text) {
    for (QPushButton* b : root->findChildren<QPushButton*>()) {
        if (b->text() == text) {
            return b;
        }
    }
    return nullptr;
}

// Expected amounts go through the same FormatRupiah the app uses, so a format change needs no
// edits here. Values past 64 bits cannot pass through qint64, so those rows spell out their text
// instead.
QString rupiah(qint64 amount) {
    return FormatRupiah().convertIDR(amount);
}

}  // namespace

// Drives the real PPOB pages through the navigator against the local backend. init() rebuilds the
// same signed-in, unverified state before every test and data row.
class TestPpob : public AppTest {
    Q_OBJECT
    QJsonObject seededHead;
    // The same copy for the branch store.
    QJsonObject seededBranch;

    // Marks the gate as passed first, so the shell is created directly instead of being sent
    // through PIN verification. pushAndRemoveAll leaves the shell as the only entry. The result is
    // null if the top is not a PpobPage.
    PpobPage* openShell(const QString& index) {
        PpobGate::setVerified(true);
        nav->pushAndRemoveAll(Pages::create("PpobPage", {{"index", index}}));
        return qobject_cast<PpobPage*>(nav->top());
    }
    // Index "0" selects the home tab. The home is returned only after its store request has been
    // answered, so balance, greeting and margin checks read fetched data.
    PpobhomePage* openHome() {
        PpobPage* shell = openShell("0");
        auto* home = shell ? qobject_cast<PpobhomePage*>(shell->currentPage()) : nullptr;
        // A home without its store reply is none to test.
        bool answered = false;
        // QVERIFY and QTRY_VERIFY return from a void function on failure, so they run inside a
        // lambda. On failure `answered` stays false, nullptr comes back, and the caller's
        // QVERIFY(home) stops the test.
        [&] {
            QVERIFY2(home, "no PPOB home");
            QTRY_VERIFY2(home->tokoAnswered(), "the store did not answer");
            answered = true;
        }();
        return answered ? home : nullptr;
    }
    // Pushes a registered page by name with no arguments, as the only navigator entry. It returns
    // null if the top is not of the requested type.
    template <typename Screen>
    Screen* openAlone(const QString& name) {
        nav->pushAndRemoveAll(Pages::create(name));
        return qobject_cast<Screen*>(nav->top());
    }
    // Focuses the box before typing, as a user would, so checks on where focus moves afterwards
    // start from this box.
    static void typeInto(QLineEdit* box, const QString& text) {
        box->setFocus();
        QTest::keyClicks(box, text);
    }
    // Types one character per box for at most six positions, and a space leaves its box untouched
    // rather than clearing it. For example, "12 456" fills boxes 0, 1, 3, 4 and 5; a later "  3
    // " fills only box 2, which together gives 123456.
    static void typePin(PinRow* row, const QString& digits) {
        for (int i = 0; i < digits.size() && i < 6; ++i) {
            if (digits[i] != QLatin1Char(' ')) {
                typeInto(row->box(i)->edit(), digits.mid(i, 1));
            }
        }
    }
    // The six box texts in order, with an empty string for each empty box.
    static QStringList boxes(PinRow* row) {
        QStringList texts;
        for (int i = 0; i < 6; ++i) {
            texts << row->box(i)->edit()->text();
        }
        return texts;
    }
    // Null when the top entry is something else, such as an AlertDialog, which is how tile tests
    // tell "opened" from "blocked".
    StandInScreen* topStandIn() { return qobject_cast<StandInScreen*>(nav->top()); }

private slots:
    // Runs once. The four tile target screens are registered as StandInScreen before the app
    // opens, so a tap can be checked by the screen name and arguments it received.
    void initTestCase() {
        setUpBackend();
        // The tiles' screens have stand-ins here, so each tap shows the name and
        // the argument it passed (the screens themselves have tests of their own).
        StandInScreen::standInFor({"DaftarhargaprepaidPage", "CektagihanppobPage", "TopupppobPage",
                                   "IsisaldoppobtransaksiPage"});
        openApp();
        // Taken after openApp, so the copies hold the backend's seeded store records that init()
        // restores.
        seededHead = backend->store(kHead);
        seededBranch = backend->store(LocalBackend::kBranchStoreId);
    }
    void init() {
        // The session is cleared before the backend is reset, and the owner signs in again only
        // after the seeded fields are restored.
        clearSession();
        resetBackend();
        for (auto it = seededHead.constBegin(); it != seededHead.constEnd(); ++it) {
            backend->setStoreField(kHead, it.key(), it.value());
        }
        for (auto it = seededBranch.constBegin(); it != seededBranch.constEnd(); ++it) {
            backend->setStoreField(LocalBackend::kBranchStoreId, it.key(), it.value());
        }
        // Every test starts with no PIN set on the head store. Tests that need one set it
        // themselves, and registration succeeds only from this state.
        backend->setPpobPin(kHead, QString());
        // Some tests widen the window to 1400 for screenshots, so the default size is restored
        // each time.
        app->resize(1000, 720);
        signIn(Role::Owner);
        // Set after signIn so a mark left by an earlier test cannot let a shell open without
        // verification.
        PpobGate::setVerified(false);
        // Waits until no snackbar is showing, so snackbar checks in the test only see messages it
        // caused.
        QTRY_COMPARE(Snackbar::currentText(nav), QString());
    }
    void cleanupTestCase() { closeApp(); }

    // ---- The shell ----

    void shellOpensTheTabOfItsIndex_data() {
        // Only the exact strings "0", "1" and "2" pick home, transaksi and margin. Every other
        // index, including "", "x" and "00", lands on the margin tab.
        QTest::addColumn<QString>("index");
        QTest::addColumn<int>("tab");
        QTest::addColumn<QString>("screen");
        QTest::newRow("0") << "0" << int(PpobPage::TabItem::home) << "PpobhomePage";
        QTest::newRow("1") << "1" << int(PpobPage::TabItem::transaksi) << "TransaksippobPage";
        QTest::newRow("2") << "2" << int(PpobPage::TabItem::margin) << "MarginppobPage";
        QTest::newRow("empty") << "" << int(PpobPage::TabItem::margin) << "MarginppobPage";
        QTest::newRow("x") << "x" << int(PpobPage::TabItem::margin) << "MarginppobPage";
        QTest::newRow("00") << "00" << int(PpobPage::TabItem::margin) << "MarginppobPage";
    }
    void shellOpensTheTabOfItsIndex() {
        QFETCH(QString, index);
        QFETCH(int, tab);
        QFETCH(QString, screen);
        PpobPage* shell = openShell(index);
        QVERIFY(shell);
        QCOMPARE(int(shell->currentTab()), tab);
        QCOMPARE(Pages::nameOf(shell->currentPage()), screen);
        // The three tab labels are the same whichever tab opens first.
        QCOMPARE(shell->tabButton(0)->text(), QStringLiteral("Home"));
        QCOMPARE(shell->tabButton(1)->text(), QStringLiteral("Transaksi"));
        QCOMPARE(shell->tabButton(2)->text(), QStringLiteral("Margin"));
    }

    void switchingTabsBuildsTheHomeAnew() {
        PpobhomePage* home = openHome();
        QVERIFY(home);
        auto* shell = qobject_cast<PpobPage*>(nav->top());
        // The seeded balance is 1250000.
        QCOMPARE(home->balance()->text(), rupiah(1250000));
        QCOMPARE(home->greeting()->text(), QStringLiteral("Hi, Toko Sumber Rejeki"));

        // The shown tab keeps its screen.
        QTest::mouseClick(shell->tabButton(0), Qt::LeftButton);
        QCOMPARE(shell->currentPage(), home);
        // Counted after clicking the tab already shown. That click keeps the same page instance
        // and causes no fetch of its own.
        const qsizetype reads = backend->requestsTo("app/v1/toko").size();
        QVERIFY(reads >= 1);

        // Changed before leaving the tab, so only a newly built home can show 1475000.
        backend->setStoreField(kHead, "saldo_ppob", 1475000);
        QTest::mouseClick(shell->tabButton(1), Qt::LeftButton);
        QCOMPARE(Pages::nameOf(shell->currentPage()), QStringLiteral("TransaksippobPage"));
        QTest::mouseClick(shell->tabButton(0), Qt::LeftButton);
        auto* fresh = qobject_cast<PpobhomePage*>(shell->currentPage());
        QVERIFY(fresh);
        QTRY_COMPARE(fresh->balance()->text(), rupiah(1475000));
        // Exactly one more store fetch shows that the return to Home built one new home page and
        // nothing else fetched.
        QCOMPARE(backend->requestsTo("app/v1/toko").size(), reads + 1);
    }

    // The balance as Rupiah at any length; one that is no whole number shows 0.
    void balanceAsRupiah_data() {
        QTest::addColumn<QJsonValue>("saldo");
        QTest::addColumn<QString>("shown");
        // A whole value written with zero decimals counts as whole. "12.5" and the longer fraction
        // both show Rp 0, as do null and "".
        QTest::newRow("decimal column") << QJsonValue("1250000.00") << rupiah(1250000);
        QTest::newRow("twenty digits")
            << QJsonValue("12345678901234567890") << "Rp 12.345.678.901.234.567.890,00";
        QTest::newRow("negative past 64 bits")
            << QJsonValue("-9223372036854775809") << "-Rp 9.223.372.036.854.775.809,00";
        QTest::newRow("fraction") << QJsonValue("12.5") << rupiah(0);
        QTest::newRow("fraction past 64 bits") << QJsonValue("12345678901234567890.5") << rupiah(0);
        QTest::newRow("null") << QJsonValue(QJsonValue::Null) << rupiah(0);
        QTest::newRow("empty") << QJsonValue("") << rupiah(0);
    }
    void balanceAsRupiah() {
        QFETCH(QJsonValue, saldo);
        QFETCH(QString, shown);
        // Set before opening, so the home's first store fetch carries this value.
        backend->setStoreField(kHead, "saldo_ppob", saldo);
        PpobhomePage* home = openHome();
        QVERIFY(home);
        QCOMPARE(home->balance()->text(), shown);
    }

    // ---- The tiles ----

    void tileOpensOnlyWithItsMargin_data() {
        // Empty text, the text "null", JSON null, 0, "0" and an undefined value all block the
        // tile. 500 and "05" both let it open.
        QTest::addColumn<QJsonValue>("margin");
        QTest::addColumn<bool>("opens");
        QTest::newRow("empty") << QJsonValue("") << false;
        QTest::newRow("null text") << QJsonValue("null") << false;
        QTest::newRow("null") << QJsonValue(QJsonValue::Null) << false;
        QTest::newRow("zero") << QJsonValue(0) << false;
        QTest::newRow("zero text") << QJsonValue("0") << false;
        QTest::newRow("absent") << QJsonValue(QJsonValue::Undefined) << false;
        QTest::newRow("500") << QJsonValue(500) << true;
        QTest::newRow("leading zero") << QJsonValue("05") << true;
    }
    void tileOpensOnlyWithItsMargin() {
        QFETCH(QJsonValue, margin);
        QFETCH(bool, opens);
        // The Game tile is gated by the margin_ppob_game field.
        backend->setStoreField(kHead, "margin_ppob_game", margin);
        PpobhomePage* home = openHome();
        QVERIFY(home);
        QTest::mouseClick(home->tile("game"), Qt::LeftButton);
        if (opens) {
            // When the tile opens, Game reaches the prepaid price list with category "Games". When
            // it is blocked, the top is an AlertDialog carrying the fixed title and text below.
            QTRY_VERIFY(topStandIn());
            QCOMPARE(topStandIn()->name(), QStringLiteral("DaftarhargaprepaidPage"));
            QCOMPARE(topStandIn()->args().value("category").toString(), QStringLiteral("Games"));
        } else {
            auto* alert = qobject_cast<AlertDialog*>(nav->top());
            QVERIFY(alert);
            QCOMPARE(alert->title(), QStringLiteral("Margin PPOB Harus Diisi"));
            QCOMPARE(alert->text(), QStringLiteral("Margin Keuntungan PPOB Harus Diisi, Margin "
                                                   "PPOB Masih Kosong!"));
        }
    }

    void eachTilePassesItsArgument_data() {
        // The five prepaid tiles pass "category" and the four postpaid tiles pass
        // "buyer_sku_code". Tile key, label and value can differ: "paketdata" shows "Paket Data"
        // and passes "Data", and "bpjs" shows "BPJS Kesehatan" and passes "BPJS".
        QTest::addColumn<QString>("tile");
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("screen");
        QTest::addColumn<QString>("arg");
        QTest::addColumn<QString>("value");
        const QString prepaid = "DaftarhargaprepaidPage";
        const QString postpaid = "CektagihanppobPage";
        QTest::newRow("game") << "game"
                              << "Game" << prepaid << "category"
                              << "Games";
        QTest::newRow("pulsa") << "pulsa"
                               << "Pulsa" << prepaid << "category"
                               << "Pulsa";
        QTest::newRow("paket data") << "paketdata"
                                    << "Paket Data" << prepaid << "category"
                                    << "Data";
        QTest::newRow("pln") << "pln"
                             << "PLN" << prepaid << "category"
                             << "PLN";
        QTest::newRow("e-money") << "emoney"
                                 << "E-Money" << prepaid << "category"
                                 << "E-Money";
        QTest::newRow("pln postpaid") << "pln_pascabayar"
                                      << "PLN" << postpaid << "buyer_sku_code"
                                      << "PLN";
        QTest::newRow("pgn") << "pgn"
                             << "PGN" << postpaid << "buyer_sku_code"
                             << "PGN";
        QTest::newRow("bpjs") << "bpjs"
                              << "BPJS Kesehatan" << postpaid << "buyer_sku_code"
                              << "BPJS";
        QTest::newRow("telkom") << "telkom"
                                << "TELKOM" << postpaid << "buyer_sku_code"
                                << "TELKOM";
    }
    void eachTilePassesItsArgument() {
        QFETCH(QString, tile);
        QFETCH(QString, label);
        QFETCH(QString, screen);
        QFETCH(QString, arg);
        QFETCH(QString, value);
        // This relies on the seeded owner margins being set for all nine tiles, since a missing
        // one would show the alert instead.
        PpobhomePage* home = openHome();
        QVERIFY(home);
        ItemKategori* item = home->tile(tile);
        QVERIFY(item);
        QCOMPARE(item->text(), label);
        // Every tile must carry a non-null icon.
        QVERIFY(!item->icon().isNull());
        QTest::mouseClick(item, Qt::LeftButton);
        QVERIFY(topStandIn());
        QCOMPARE(topStandIn()->name(), screen);
        // The arguments are compared as a whole map, so each tile passes exactly one argument.
        QCOMPARE(topStandIn()->args(), (QVariantMap{{arg, value}}));
    }

    void theTwoElectricityTilesHaveTheirOwnMargins() {
        // The prepaid and postpaid electricity tiles read separate fields. A non-zero prepaid
        // margin of 2000 does not unlock the postpaid tile, whose margin is "0".
        backend->setStoreField(kHead, "margin_ppob_pln", 2000);
        backend->setStoreField(kHead, "margin_ppob_pln_pascabayar", "0");
        PpobhomePage* home = openHome();
        QVERIFY(home);
        QTest::mouseClick(home->tile("pln_pascabayar"), Qt::LeftButton);
        auto* alert = qobject_cast<AlertDialog*>(nav->top());
        QVERIFY(alert);
        QTest::mouseClick(buttonWithText(alert, "Batal"), Qt::LeftButton);
        // entryOf(home) is the navigator entry holding the home, meaning its shell. After Batal
        // the alert is gone and that shell is on top again.
        QTRY_COMPARE(nav->top(), nav->entryOf(home));
        QTest::mouseClick(home->tile("pln"), Qt::LeftButton);
        QVERIFY(topStandIn());
        QCOMPARE(topStandIn()->args().value("category").toString(), QStringLiteral("PLN"));
    }

    void godeanBranchHasOnlyTwoMargins() {
        clearSession();
        // The branch owner's store has margins only for pulsa and paket data, so those two tiles
        // open and the other seven show the alert.
        signIn(Role::BranchOwner);
        PpobhomePage* home = openHome();
        QVERIFY(home);
        QCOMPARE(home->greeting()->text(), QStringLiteral("Hi, Toko Sumber Rejeki Cabang Godean"));
        screenshot(app.get(), "ppob-home-branch-1000");
        app->resize(1400, 800);
        // At 1400 wide the home body gains a side panel. The test waits for it before the second
        // screenshot.
        QTRY_VERIFY(home->body()->panel());
        settle(app.get());  // for the picture only
        screenshot(app.get(), "ppob-home-branch-1400");
        for (const char* name : {"pulsa", "paketdata"}) {
            QTest::mouseClick(home->tile(name), Qt::LeftButton);
            QVERIFY2(topStandIn(), name);
            // Pops the opened screen to get back to the home before the next tile.
            nav->pop();
        }
        for (const char* name :
             {"game", "pln", "emoney", "pln_pascabayar", "pgn", "bpjs", "telkom"}) {
            QTest::mouseClick(home->tile(name), Qt::LeftButton);
            auto* alert = qobject_cast<AlertDialog*>(nav->top());
            QVERIFY2(alert, name);
            QTest::mouseClick(buttonWithText(alert, "Batal"), Qt::LeftButton);
            QTRY_COMPARE(nav->top(), nav->entryOf(home));
        }
    }

    void marginAlertOkOpensTheMarginsOverIt() {
        // An empty E-Money margin makes that tile show the margin alert.
        backend->setStoreField(kHead, "margin_ppob_emoney", "");
        PpobhomePage* home = openHome();
        QVERIFY(home);
        screenshot(app.get(), "ppob-home-owner-1000");
        app->resize(1400, 800);
        QTRY_VERIFY(home->body()->panel());
        settle(app.get());  // for the picture only
        screenshot(app.get(), "ppob-home-owner-1400");
        // Restored after the wide screenshot so the tap and alert run at the default size.
        app->resize(1000, 720);
        QTest::mouseClick(home->tile("emoney"), Qt::LeftButton);
        auto* alert = qobject_cast<AlertDialog*>(nav->top());
        QVERIFY(alert);
        settle(app.get());  // slid in, for the picture only
        screenshot(app.get(), "ppob-margin-alert");
        // OK pushes the margin list over the alert instead of closing it, so the alert stays as
        // the second entry from the top.
        QTest::mouseClick(buttonWithText(alert, "OK"), Qt::LeftButton);
        auto* margins = qobject_cast<MarginppobPage*>(nav->top());
        QVERIFY(margins);
        const QList<QWidget*> entries = nav->entries();
        QCOMPARE(entries.value(entries.size() - 2), alert);
    }

    // ---- "Isi Saldo" ----

    void isiSaldoOfTheStoreOpensTheTopUpHistory() {
        // A store sign-in reaches the top-up history even with a balance of 0.
        backend->setStoreField(kHead, "saldo_ppob", 0);
        PpobhomePage* home = openHome();
        QVERIFY(home);
        QTest::mouseClick(home->isiSaldoButton(), Qt::LeftButton);
        QVERIFY(topStandIn());
        QCOMPARE(topStandIn()->name(), QStringLiteral("IsisaldoppobtransaksiPage"));
    }

    void isiSaldoOfACashier_data() {
        QTest::addColumn<QString>("button");
        QTest::newRow("Kembali") << "Kembali";
        QTest::newRow("Login Toko") << "Login Toko";
    }
    void isiSaldoOfACashier() {
        QFETCH(QString, button);
        clearSession();
        // A cashier tapping Isi Saldo gets an alert instead of the top-up history.
        signIn(Role::Cashier);
        PpobhomePage* home = openHome();
        QVERIFY(home);
        QTest::mouseClick(home->isiSaldoButton(), Qt::LeftButton);
        auto* alert = qobject_cast<AlertDialog*>(nav->top());
        QVERIFY(alert);
        QCOMPARE(alert->title(), QStringLiteral("Anda Login Bukan Sebagai Toko"));
        QTest::mouseClick(buttonWithText(alert, button), Qt::LeftButton);
        // Kembali pushes a shell on its home tab above the alert, which stays second from the top.
        if (button == QLatin1String("Kembali")) {
            auto* shell = qobject_cast<PpobPage*>(nav->top());
            QVERIFY(shell);
            QCOMPARE(shell->currentTab(), PpobPage::TabItem::home);
            const QList<QWidget*> entries = nav->entries();
            QCOMPARE(entries.value(entries.size() - 2), alert);
            return;
        }
        // "Login Toko" signs the cashier out. The main menu becomes the only entry, every sign-in
        // key and the transaction token are gone, and the gate mark is cleared.
        QTRY_COMPARE(Pages::nameOf(nav->top()), QStringLiteral("MenuutamaPage"));
        QCOMPARE(nav->entries().size(), 1);
        QStringList keys = SessionStore::signInKeys();
        keys << Keys::trxToken;
        for (const QString& key : keys) {
            // "<absent>" is what the stored() helper returns for a key that is not kept.
            QCOMPARE(stored(key), QStringLiteral("<absent>"));
        }
        QVERIFY(!PpobGate::verified());
    }

    // ---- The gate ----

    void gateAsksForThePinUntilItWasAccepted() {
        // While unverified, PpobGate::open pushes PIN verification. Once verified, it opens the
        // shell directly on the tab of the index it was given, so "1" gives transaksi.
        nav->pushAndRemoveAll(Pages::create("HomePage"));
        PpobGate::open(nav->top(), "1");
        QVERIFY(qobject_cast<VerifikasipinppobPage*>(nav->top()));
        PpobGate::setVerified(true);
        PpobGate::open(nav->top(), "1");
        auto* shell = qobject_cast<PpobPage*>(nav->top());
        QVERIFY(shell);
        QCOMPARE(shell->currentTab(), PpobPage::TabItem::transaksi);
    }

    void markGoesWithTheSignIn_data() {
        // The verified mark must be cleared both by a normal sign-out and by a refused token
        // refresh that ends the session.
        QTest::addColumn<bool>("refusedRefresh");
        QTest::newRow("sign-out") << false;
        QTest::newRow("refused refresh") << true;
    }
    void markGoesWithTheSignIn() {
        QFETCH(bool, refusedRefresh);
        PpobGate::setVerified(true);
        nav->pushAndRemoveAll(Pages::create("HomePage"));
        if (refusedRefresh) {
            // wait() blocks until the returned operation finishes, so the mark is checked after
            // the session has ended.
            wait(ApiClient::endSession());
        } else {
            wait(SignOut::run(nav->top()));
        }
        QVERIFY(!PpobGate::verified());
        clearSession();
        signIn(Role::Owner);
        // After a fresh sign-in the gate asks for the PIN again.
        PpobGate::open(nav->top(), "0");
        QVERIFY(qobject_cast<VerifikasipinppobPage*>(nav->top()));
    }

    // ---- The PIN boxes ----

    void pinBoxesTakeOneDigitEach() {
        // Registration is opened alone because only its PIN row and button are under test.
        auto* page = openAlone<RegistrasipinppobPage>("RegistrasipinppobPage");
        QVERIFY(page);
        PinRow* row = page->pinRow();
        for (int i = 0; i < 6; ++i) {
            // Each box is named "PIN 1" to "PIN 6" and shows dots.
            QCOMPARE(row->box(i)->edit()->accessibleName(), QStringLiteral("PIN %1").arg(i + 1));
            QCOMPARE(row->box(i)->edit()->echoMode(), QLineEdit::Password);
        }
        QLineEdit* first = row->box(0)->edit();
        // A letter is rejected and focus stays on the box.
        typeInto(first, "a");
        QCOMPARE(first->text(), QString());
        QVERIFY(first->hasFocus());
        // A digit is accepted and focus moves on to the next box.
        QTest::keyClicks(first, "4");
        QCOMPARE(first->text(), QStringLiteral("4"));
        QTRY_VERIFY(row->box(1)->edit()->hasFocus());
        // A second digit into a filled box keeps the first.
        typeInto(first, "9");
        QCOMPARE(first->text(), QStringLiteral("4"));

        typeInto(row->box(1)->edit(), "1");
        QTRY_VERIFY(row->box(2)->edit()->hasFocus());
        // Emptying a box goes back to the one before.
        row->box(1)->edit()->setFocus();
        // End puts the cursor after the digit so the Backspace deletes it. The emptied box then
        // hands focus back to the box before it.
        QTest::keyClick(row->box(1)->edit(), Qt::Key_End);
        QTest::keyClick(row->box(1)->edit(), Qt::Key_Backspace);
        QCOMPARE(row->box(1)->edit()->text(), QString());
        QTRY_VERIFY(first->hasFocus());
        // From the sixth box, on to the button.
        typeInto(row->box(5)->edit(), "7");
        // A digit in the sixth box moves focus to the Buat button.
        QTRY_VERIFY(page->buatButton()->hasFocus());
    }

    void registrationNeedsEveryBox() {
        auto* page = openAlone<RegistrasipinppobPage>("RegistrasipinppobPage");
        PinRow* row = page->pinRow();
        // Box 2 is left empty. The click marks only that box "Pin Kosong" and sends nothing.
        typePin(row, "12 456");
        QTest::mouseClick(page->buatButton(), Qt::LeftButton);
        for (int i = 0; i < 6; ++i) {
            QCOMPARE(row->box(i)->error(), i == 2 ? QStringLiteral("Pin Kosong") : QString());
        }
        screenshot(app.get(), "ppob-pin-registration-empty");
        QVERIFY(backend->requestsTo("app/v1/toko/updatepinppob").isEmpty());

        // Only box 2 is typed, since the other five still hold their digits from the first
        // attempt.
        typePin(row, "  3   ");
        QTest::mouseClick(page->buatButton(), Qt::LeftButton);
        // Success moves on to PIN verification.
        QTRY_VERIFY(qobject_cast<VerifikasipinppobPage*>(nav->top()));
        const auto sent = backend->requestsTo("app/v1/toko/updatepinppob");
        QCOMPARE(sent.size(), 1);
        // The request carries exactly two fields: the store id and the six joined digits.
        QCOMPARE(fieldNames(sent[0]), (QStringList{"id_toko", "pin_ppob"}));
        QCOMPARE(sent[0].fieldValue("id_toko"), QString::number(kHead));
        QCOMPARE(sent[0].fieldValue("pin_ppob"), QStringLiteral("123456"));
        QCOMPARE(lastSnackbarText(), QStringLiteral("Berhasil Menyimpan Data"));
        QCOMPARE(backend->ppobPin(kHead), QStringLiteral("123456"));
        // The backend keeps the digits apart from the store record, where pin_ppob reads "1" once
        // a PIN exists.
        QCOMPARE(backend->store(kHead).value("pin_ppob").toString(), QStringLiteral("1"));
        // After success the registration page, now beneath verification, has emptied all six
        // boxes.
        QCOMPARE(boxes(row), QStringList(6, QString()));
    }

    void registrationRefusedKeepsTheDigits() {
        // A PIN that is already set makes the backend refuse the registration.
        backend->setPpobPin(kHead, "111111");  // one is set already
        auto* page = openAlone<RegistrasipinppobPage>("RegistrasipinppobPage");
        typePin(page->pinRow(), "222222");
        QTest::mouseClick(page->buatButton(), Qt::LeftButton);
        QTRY_COMPARE(lastSnackbarText(), QStringLiteral("Gagal Menyimpan Data"));
        QCOMPARE(lastSnackbarColor(), kRed);
        QCOMPARE(nav->top(), page);
        // On refusal the page stays on top, the typed digits are kept, and the backend PIN is
        // unchanged.
        QCOMPARE(page->pinRow()->pin(), QStringLiteral("222222"));
        QCOMPARE(backend->ppobPin(kHead), QStringLiteral("111111"));
    }

    void verification_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("fault");  // 0 none, 1 server error, 2 dropped connection
        QTest::addColumn<QString>("message");
        QTest::addColumn<bool>("entered");
        QTest::newRow("accepted") << "246810" << 0 << "Verifikasi Sukses" << true;
        QTest::newRow("wrong") << "246811" << 0 << "Verifikasi Gagal, PIN Salah" << false;
        // Spaces leave boxes empty, and the request carries only the filled digits, so "24 8 0"
        // sends "2480" and is refused as wrong.
        QTest::newRow("two boxes empty") << "24 8 0" << 0 << "Verifikasi Gagal, PIN Salah" << false;
        QTest::newRow("500") << "246810" << 1 << ErrorText::httpStatus(500) << false;
        // A dropped connection has no expected text. The test only checks that it is not reported
        // as a wrong PIN.
        QTest::newRow("dropped") << "246810" << 2 << "" << false;
    }
    void verification() {
        QFETCH(QString, typed);
        QFETCH(int, fault);
        QFETCH(QString, message);
        QFETCH(bool, entered);
        backend->setPpobPin(kHead, "246810");
        if (fault == 1) {
            backend->failNext("app/v1/toko/verifikasipinppob", Fault::status(500));
        } else if (fault == 2) {
            backend->failNext("app/v1/toko/verifikasipinppob", Fault::drop());
        }
        auto* page = openAlone<VerifikasipinppobPage>("VerifikasipinppobPage");
        typePin(page->pinRow(), typed);
        if (typed == "246811") {
            screenshot(app.get(), "ppob-pin-verification");
        }
        // Counting snackbars before the click and waiting for a new one keeps the check from
        // reading an earlier message.
        const int shown = snackbarsShown();
        QTest::mouseClick(page->verifikasiButton(), Qt::LeftButton);
        QTRY_VERIFY(snackbarsShown() > shown);
        const auto sent = backend->requestsTo("app/v1/toko/verifikasipinppob");
        QCOMPARE(sent.size(), 1);
        // Spaces are removed to give the expected field, so "24 8 0" becomes "2480".
        QCOMPARE(sent[0].fieldValue("pin_ppob"), QString(typed).remove(' '));
        if (message.isEmpty()) {
            // A lost connection says so, not that the PIN was wrong.
            QVERIFY(lastSnackbarText() != QStringLiteral("Verifikasi Gagal, PIN Salah"));
        } else {
            QCOMPARE(lastSnackbarText(), message);
        }
        // Green only when the PIN was accepted. The server error, the drop and both wrong PINs are
        // red.
        QCOMPARE(lastSnackbarColor(), entered ? kGreen : kRed);
        // A refused PIN stays in its boxes, as dots, to be mended; an accepted
        // one is not kept beneath the section.
        QStringList kept;
        for (int i = 0; i < 6; ++i) {
            // Each box should keep its digit after a refusal and be empty after acceptance. For
            // "24 8 0" that is ["2","4","","8","","0"].
            kept << (entered || typed[i] == QLatin1Char(' ') ? QString() : typed.mid(i, 1));
            QCOMPARE(page->pinRow()->box(i)->edit()->echoMode(), QLineEdit::Password);
        }
        QCOMPARE(boxes(page->pinRow()), kept);
        if (typed == "246811") {
            screenshot(app.get(), "ppob-pin-kept-after-refusal");
        }
        // The gate mark and a shell on top, opened on its home tab, both appear only on
        // acceptance.
        QCOMPARE(PpobGate::verified(), entered);
        auto* shell = qobject_cast<PpobPage*>(nav->top());
        QCOMPARE(shell != nullptr, entered);
        if (entered) {
            QCOMPARE(shell->currentTab(), PpobPage::TabItem::home);
        }
    }

    // ---- The reset ----

    void resetSendsTheStoresAddressOnly() {
        backend->setPpobPin(kHead, "135790");
        QStringList mails;
        // Records each mail's recipient instead of sending it.
        backend->setMailHandler([&mails](const QString& to, const QString&) { mails << to; });
        auto* page = openAlone<LupapinppobPage>("LupapinppobPage");
        // The address comes from the store fetch, so the test waits for it. The field is
        // read-only.
        QTRY_COMPARE(page->emailField()->text(), QString::fromLatin1(LocalBackend::kOwnerEmail));
        QVERIFY(!page->emailField()->takesTyping());
        screenshot(app.get(), "ppob-pin-reset");
        QTest::mouseClick(page->resetButton(), Qt::LeftButton);
        // The reset request is asynchronous, so the test waits for the alert before taking it.
        QTRY_VERIFY(qobject_cast<AlertDialog*>(nav->top()));
        auto* alert = qobject_cast<AlertDialog*>(nav->top());
        QCOMPARE(alert->title(), QStringLiteral("Reset Pin PPOB"));
        QCOMPARE(alert->kind(), AlertDialog::Kind::Info);
        QVERIFY(!alert->text().isEmpty());
        const auto sent = backend->requestsTo("app/v1/resetpinppob/toko/email");
        QCOMPARE(sent.size(), 1);
        // Only the email is sent. The backend then clears the PIN and mails the owner exactly
        // once.
        QCOMPARE(fieldNames(sent[0]), QStringList{"email"});
        QCOMPARE(backend->ppobPin(kHead), QString());
        QCOMPARE(mails, QStringList{QString::fromLatin1(LocalBackend::kOwnerEmail)});
        // The handler captures the local list by reference, so it is removed before the test
        // returns.
        backend->setMailHandler({});
        QTest::mouseClick(buttonWithText(alert, "OK"), Qt::LeftButton);
        QTRY_COMPARE(nav->top(), page);
    }

    void resetFailures_data() {
        QTest::addColumn<bool>("expired");
        QTest::addColumn<QString>("message");
        QTest::newRow("refused") << false << "Email tidak terdaftar pada toko ini";
        // A refused reset shows the server's message as given. An expired token shows the 401
        // text.
        QTest::newRow("expired token") << true << ErrorText::httpStatus(401);
    }
    void resetFailures() {
        QFETCH(bool, expired);
        QFETCH(QString, message);
        auto* page = openAlone<LupapinppobPage>("LupapinppobPage");
        QTRY_VERIFY(!page->emailField()->text().isEmpty());
        if (expired) {
            backend->expireAccessTokens();
        } else {
            backend->failNext("app/v1/resetpinppob/toko/email", Fault::successFalse(message));
        }
        // Clears the log so the refresh-token check below counts only requests made by this click.
        backend->clearRequests();
        QTest::mouseClick(page->resetButton(), Qt::LeftButton);
        QTRY_COMPARE(lastSnackbarText(), message);
        QCOMPARE(lastSnackbarColor(), kRed);
        QTRY_COMPARE(nav->top(), page);  // the loading dialog closed
        // The reset path does not try to refresh an expired token, and a refusal triggers no
        // refresh either.
        QVERIFY(backend->requestsTo(localbackend::kRefreshTokenPath).isEmpty());
    }

    void resetWithoutTheAddressSendsNothing() {
        // With the store fetch failing, the email field stays empty.
        backend->failNext("app/v1/toko", Fault::status(500));
        auto* page = openAlone<LupapinppobPage>("LupapinppobPage");
        QTRY_VERIFY(page->tokoAnswered());
        QTest::mouseClick(page->resetButton(), Qt::LeftButton);
        // The empty field gets "Email Harus Diisi", the page stays on top, and no reset request is
        // made.
        QCOMPARE(page->emailField()->error(), QStringLiteral("Email Harus Diisi"));
        QCOMPARE(nav->top(), page);
        QVERIFY(backend->requestsTo("app/v1/resetpinppob/toko/email").isEmpty());
    }

    // ---- Margins ----

    void marginListShowsTheRecordsTexts() {
        // A null margin is shown as the text "null", here "PGN: null", instead of being hidden or
        // zeroed.
        backend->setStoreField(kHead, "margin_ppob_pgn_pascabayar", QJsonValue::Null);
        auto* page = openAlone<MarginppobPage>("MarginppobPage");
        QTRY_VERIFY(page->tokoAnswered());
        QStringList texts;
        for (QPushButton* r : page->rows()) {
            texts << r->text();
        }
        // The nine rows come in this order. Two labels differ from the tiles: "Data" instead of
        // "Paket Data", and "Telkom" instead of "TELKOM".
        QCOMPARE(texts, (QStringList{"Game: 1000", "Pulsa: 1500", "Data: 1500", "PLN: 2000",
                                     "E-Money: 1000", "PLN: 2500", "PGN: null",
                                     "BPJS Kesehatan: 2500", "Telkom: 2500"}));
        screenshot(app.get(), "ppob-margin-list");
    }

    void pad_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("message");
        QTest::addColumn<bool>("sent");
        // Empty input is refused. 100000 is the inclusive maximum, and 100001 is over it.
        QTest::newRow("empty") << ""
                               << "Jumlah Harus Diisi" << false;
        QTest::newRow("100000") << "100000"
                                << "Berhasil Menyimpan Data" << true;
        QTest::newRow("100001") << "100001"
                                << "Maksimal Rp 100.000" << false;
        // Leading zeros are sent as typed. "000100000" is 100000, so it passes.
        QTest::newRow("007") << "007"
                             << "Berhasil Menyimpan Data" << true;
        QTest::newRow("0") << "0"
                           << "Berhasil Menyimpan Data" << true;
        QTest::newRow("zeros before 100000") << "000100000"
                                             << "Berhasil Menyimpan Data" << true;
        // Values past 64 bits are still refused as over the maximum and are not wrapped into
        // range.
        QTest::newRow("thirty nines") << QString(30, '9') << "Maksimal Rp 100.000" << false;
        QTest::newRow("1 and twenty zeros")
            << "1" + QString(20, '0') << "Maksimal Rp 100.000" << false;
    }
    void pad() {
        QFETCH(QString, typed);
        QFETCH(QString, message);
        QFETCH(bool, sent);
        // Opens the shell on its margin tab, then taps the postpaid electricity row, which pushes
        // the pad for that column.
        openShell("2");
        auto* list =
            qobject_cast<MarginppobPage*>(qobject_cast<PpobPage*>(nav->top())->currentPage());
        QTest::mouseClick(list->row("margin_ppob_pln_pascabayar"), Qt::LeftButton);
        auto* pad = qobject_cast<PapannomormarginppobPage*>(nav->top());
        QVERIFY(pad);
        for (QChar c : typed) {
            // digitValue() maps each typed character '0' to '9' to its pad key.
            QTest::mouseClick(pad->pad()->digitKey(c.digitValue()), Qt::LeftButton);
        }
        // The display shows exactly the keys pressed, leading zeros included.
        QCOMPARE(pad->display()->text(), typed);
        if (typed == "007") {
            screenshot(app.get(), "ppob-margin-pad");
        }
        QTest::mouseClick(pad->pad()->doneKey(), Qt::LeftButton);
        QTRY_COMPARE(lastSnackbarText(), message);
        const auto requests = backend->requestsTo("app/v1/toko/updatemargin");
        if (!sent) {
            // A refused amount sends nothing and leaves the pad on top with its text.
            QVERIFY(requests.isEmpty());
            QCOMPARE(nav->top(), pad);
            QCOMPARE(pad->display()->text(), typed);
            return;
        }
        QCOMPARE(requests.size(), 1);
        // The save sends the store id, the column name as margin_ppob, and jumlah exactly as
        // typed.
        QCOMPARE(fieldNames(requests[0]), (QStringList{"id_toko", "margin_ppob", "jumlah"}));
        QCOMPARE(requests[0].fieldValue("margin_ppob"),
                 QStringLiteral("margin_ppob_pln_pascabayar"));
        QCOMPARE(requests[0].fieldValue("jumlah"), typed);
        // A fresh shell on its margins stands in place of the old one and the pad.
        auto* shell = qobject_cast<PpobPage*>(nav->top());
        QVERIFY(shell);
        QCOMPARE(shell->currentTab(), PpobPage::TabItem::margin);
        // After a save the navigator holds a single entry: a new shell on the margin tab.
        QCOMPARE(nav->entries().size(), 1);
        auto* fresh = qobject_cast<MarginppobPage*>(shell->currentPage());
        QTRY_COMPARE(fresh->row("margin_ppob_pln_pascabayar")->text(),
                     QStringLiteral("PLN: ") + QString::number(typed.toLongLong()));
        // Saving the postpaid margin leaves the prepaid PLN row at 2000.
        QCOMPARE(fresh->row("margin_ppob_pln")->text(), QStringLiteral("PLN: 2000"));
    }

    void padKeepsItsTextWhenTheSaveFails_data() {
        QTest::addColumn<bool>("dropped");
        QTest::newRow("refused") << false;
        QTest::newRow("dropped") << true;
    }
    void padKeepsItsTextWhenTheSaveFails() {
        QFETCH(bool, dropped);
        // The next update is either refused with success false or dropped with no reply.
        backend->failNext("app/v1/toko/updatemargin",
                          dropped ? Fault::drop() : Fault::successFalse("Gagal"));
        // The pad is built directly with its column name, with no list or shell beneath it.
        auto* pad = new PapannomormarginppobPage("margin_ppob_game");
        nav->pushAndRemoveAll(pad);
        QTest::mouseClick(pad->pad()->digitKey(5), Qt::LeftButton);
        QTest::mouseClick(pad->pad()->doneKey(), Qt::LeftButton);
        // No reply leaves it unknown whether the margin was saved: not "Gagal".
        QTRY_COMPARE(lastSnackbarText(),
                     dropped ? QStringLiteral("Data Belum Pasti Tersimpan, Periksa Koneksi Internet")
                             : QStringLiteral("Gagal Menyimpan Data"));
        // Both failures are red, leave the pad on top, and leave the stored margin equal to the
        // seeded value.
        QCOMPARE(lastSnackbarColor(), kRed);
        QCOMPARE(nav->top(), pad);
        QCOMPARE(backend->store(kHead).value("margin_ppob_game"),
                 seededHead.value("margin_ppob_game"));
    }

    void doneTwiceSavesOnce() {
        // Holds the first reply so the second Done press lands while the save is still pending.
        backend->failNext("app/v1/toko/updatemargin", Fault::held());
        auto* pad = new PapannomormarginppobPage("margin_ppob_game");
        nav->pushAndRemoveAll(pad);
        QTest::mouseClick(pad->pad()->digitKey(3), Qt::LeftButton);
        QTest::mouseClick(pad->pad()->doneKey(), Qt::LeftButton);
        // Waits until the first request has arrived before pressing Done again.
        QTRY_COMPARE(backend->requestsTo("app/v1/toko/updatemargin").size(), 1);
        QTest::mouseClick(pad->pad()->doneKey(), Qt::LeftButton);
        backend->releaseHeld();
        QTRY_VERIFY(qobject_cast<PpobPage*>(nav->top()));
        // Counting happens only after the shell is shown and repliesTaken() holds, so a second
        // request made in that time would be counted.
        QTRY_VERIFY(repliesTaken());
        QCOMPARE(backend->requestsTo("app/v1/toko/updatemargin").size(), 1);
    }
};

// QTEST_MAIN creates the application and runs each private slot with init() before it. The moc
// include is needed because this Q_OBJECT class is defined in a .cpp file.
QTEST_MAIN(TestPpob)
#include "tst_ppob.moc"
