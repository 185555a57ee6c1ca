// The side menu on real screens: which entries each role and store sees, the
// badges, choosing from the drawer and from the desktop panel, the signed-in
// guard and signing out.

#include <QLabel>
#include <QPushButton>
#include <QTest>

#include "apiservice/session_store.h"
#include "app/my_app.h"
#include "pages/page_registry.h"
#include "pages/placeholder_page.h"
#include "test_support.h"
#include "widgets/count_badge.h"
#include "widgets/desktop_panel_body.h"
#include "widgets/menu.h"
#include "widgets/navigator.h"
#include "widgets/scaffold.h"

using namespace TestSupport;
using localbackend::Fault;
using localbackend::LocalBackend;

Q_DECLARE_METATYPE(TestSupport::Role)

namespace {

QStringList shownLabels(MenuPage* menu) {
    QStringList labels;
    for (int i = 0; i < MenuPage::kEntryCount; ++i) {
        if (menu->isShown(i) && menu->entryButton(i)->isVisibleTo(menu)) {
            labels << menu->label(i);
        }
    }
    return labels;
}

const QStringList kAll = {
    "Toko",       "Cabang",   "Akun Kasir",       "Barang / Jasa",       "Kategori",       "Diskon",
    "Pajak",      "Kasir",    "Transaksi Kasir",  "Penambahan Stok",     "Pelanggan",      "Kasbon",
    "Hutang",     "Supplier", "Laporan Keuangan", "Pulsa, Kuota & PPOB", "Transaksi PPOB", "Pesan",
    "Notifikasi", "Panduan"};

QStringList without(QStringList all, const QStringList& gone) {
    for (const QString& g : gone) {
        all.removeAll(g);
    }
    return all;
}

}  // namespace

class TestMenu : public QObject {
    Q_OBJECT
    std::unique_ptr<LocalBackend> backend;
    std::unique_ptr<MyApp> app;
    Navigator* nav = nullptr;

    // A list screen with the drawer open, as on a narrow window. (The dashboard
    // would read the same counts and show alerts of its own.)
    MenuPage* openDrawer() {
        app->resize(1000, 720);
        auto* screen = qobject_cast<Scaffold*>(Pages::create("BarangPage"));
        nav->pushAndRemoveAll(screen);
        return screen->openDrawer()->menu();
    }

private slots:
    void initTestCase() {
        prepareApplication();
        backend = startBackend();
        app = openWindow(1000, 720);
        nav = app->navigator();
    }
    void init() {
        clearSession();
        backend->clearFaults();
        backend->setDueCounts(LocalBackend::kHeadOfficeStoreId, 0, 0);
        backend->setStoreField(LocalBackend::kHeadOfficeStoreId, "status_akun", 1);
        backend->setStoreField(LocalBackend::kHeadOfficeStoreId, "pin_ppob", "");
    }
    void cleanupTestCase() {
        app.reset();
        clearSession();
    }

    void entriesFollowRoleAndStore_data() {
        QTest::addColumn<Role>("role");
        QTest::addColumn<bool>("headOfficeInactive");
        QTest::addColumn<QStringList>("shown");
        QTest::addColumn<QString>("kind");
        QTest::newRow("head office owner") << Role::Owner << false << kAll << "Pusat";
        QTest::newRow("inactive owner")
            << Role::InactiveOwner << false
            << QStringList{"Toko",  "Laporan Keuangan", "Transaksi PPOB",
                           "Pesan", "Notifikasi",       "Panduan"}
            << "Pusat";
        QTest::newRow("inactive cashier")
            << Role::Cashier << true
            << QStringList{"Toko", "Transaksi PPOB", "Pesan", "Notifikasi", "Panduan"} << "Pusat";
        QTest::newRow("active branch owner")
            << Role::BranchOwner << false << without(kAll, {"Cabang"}) << "Cabang";
        QTest::newRow("active head-office cashier")
            << Role::Cashier << false << without(kAll, {"Cabang", "Akun Kasir", "Laporan Keuangan"})
            << "Pusat";
    }
    void entriesFollowRoleAndStore() {
        QFETCH(Role, role);
        QFETCH(bool, headOfficeInactive);
        QFETCH(QStringList, shown);
        QFETCH(QString, kind);
        if (headOfficeInactive) {
            backend->setStoreField(LocalBackend::kHeadOfficeStoreId, "status_akun", 2);
        }
        signIn(role);
        MenuPage* menu = openDrawer();
        QTRY_VERIFY(!menu->storeName().isEmpty());
        QCOMPARE(shownLabels(menu), shown);
        QCOMPARE(menu->storeKind(), kind);
    }

    // Before the store record arrives the owner stays the owner, and the PPOB
    // entry waits for the record instead of guessing the PIN state.
    void beforeTheStoreRecordArrives() {
        signIn(Role::Owner);
        backend->failNext("app/v1/toko", Fault::slow(800));
        MenuPage* menu = openDrawer();
        QCOMPARE(menu->storeName(), QString());
        QCOMPARE(menu->storeKind(), QStringLiteral("Cabang"));
        QCOMPARE(shownLabels(menu), without(kAll, {"Cabang"}));
        QCOMPARE(menu->target(8).first, QStringLiteral("TransaksikasirtokoPage"));
        QTest::mouseClick(menu->entryButton(15), Qt::LeftButton);
        QCOMPARE(nav->top(), nav->entryOf(menu));  // nothing opened, drawer still there
        QTRY_COMPARE(menu->storeKind(), QStringLiteral("Pusat"));
        QCOMPARE(menu->target(15).first, QStringLiteral("RegistrasipinppobPage"));
    }

    void failedStoreReadKeepsTheOwnerEntries() {
        signIn(Role::Owner);
        backend->failNext("app/v1/toko", Fault::status(500));
        MenuPage* menu = openDrawer();
        QTRY_COMPARE(menu->notificationBadge(), QStringLiteral("3"));
        QVERIFY(shownLabels(menu).contains("Akun Kasir"));
        QVERIFY(shownLabels(menu).contains("Laporan Keuangan"));
    }

    void pinStateDecidesThePpobScreen_data() {
        QTest::addColumn<QJsonValue>("pin");
        QTest::addColumn<QString>("screen");
        QTest::newRow("null text") << QJsonValue("null") << "RegistrasipinppobPage";
        QTest::newRow("empty") << QJsonValue("") << "RegistrasipinppobPage";
        QTest::newRow("absent") << QJsonValue(QJsonValue::Undefined) << "RegistrasipinppobPage";
        QTest::newRow("zero") << QJsonValue("0") << "VerifikasipinppobPage";
        QTest::newRow("set") << QJsonValue("123456") << "VerifikasipinppobPage";
    }
    void pinStateDecidesThePpobScreen() {
        QFETCH(QJsonValue, pin);
        QFETCH(QString, screen);
        backend->setStoreField(LocalBackend::kHeadOfficeStoreId, "pin_ppob", pin);
        signIn(Role::Owner);
        MenuPage* menu = openDrawer();
        QTRY_VERIFY(!menu->storeName().isEmpty());
        QTest::mouseClick(menu->entryButton(15), Qt::LeftButton);
        QCOMPARE(topName(nav), screen);
        QCOMPARE(nav->entries().size(), 2);  // the drawer closed, its screen stays
    }

    // Where an entry leads depends on who signed in; the cashier screen opens at its
    // first tab.
    void entryTargets_data() {
        QTest::addColumn<Role>("role");
        QTest::addColumn<QString>("entry");
        QTest::addColumn<QString>("screen");
        QTest::addColumn<QVariantMap>("args");
        QTest::newRow("owner, Transaksi Kasir") << Role::Owner << "Transaksi Kasir"
                                                << "TransaksikasirtokoPage" << QVariantMap{};
        QTest::newRow("cashier, Transaksi Kasir") << Role::Cashier << "Transaksi Kasir"
                                                  << "TransaksikasirPage" << QVariantMap{};
        QTest::newRow("owner, Kasir") << Role::Owner << "Kasir"
                                      << "KasirPage" << QVariantMap{{"index", "0"}};
        QTest::newRow("cashier, Kasir") << Role::Cashier << "Kasir"
                                        << "KasirPage" << QVariantMap{{"index", "0"}};
    }
    void entryTargets() {
        QFETCH(Role, role);
        QFETCH(QString, entry);
        QFETCH(QString, screen);
        QFETCH(QVariantMap, args);
        signIn(role);
        MenuPage* menu = openDrawer();
        QTRY_VERIFY(!menu->storeName().isEmpty());
        QPushButton* button = buttonIn(menu, entry);
        QVERIFY(button);
        QTest::mouseClick(button, Qt::LeftButton);
        QCOMPARE(topName(nav), screen);
        auto* opened = qobject_cast<PlaceholderPage*>(nav->top());
        QVERIFY(opened);
        QCOMPARE(opened->args(), args);
    }

    // A badge shows only a number: 0 shows, a refusal or an error does not.
    void badgesShowOnlyNumbers_data() {
        QTest::addColumn<int>("count");
        QTest::addColumn<Fault>("fault");
        QTest::addColumn<QString>("shown");
        QTest::newRow("zero") << 0 << Fault::slow(0) << "0";
        QTest::newRow("three") << 3 << Fault::slow(0) << "3";
        QTest::newRow("gagal") << 3 << Fault::successFalse() << "";
        QTest::newRow("error") << 3 << Fault::status(500) << "";
        QTest::newRow("text data")
            << 3 << Fault::body(200, R"({"success":true,"data":"banyak"})") << "";
    }
    void badgesShowOnlyNumbers() {
        QFETCH(int, count);
        QFETCH(Fault, fault);
        QFETCH(QString, shown);
        backend->setUnreadCounts(LocalBackend::kHeadOfficeStoreId, count, count);
        backend->failNext("app/v1/notifikasi/jumlah", fault);
        backend->failNext("app/v1/pesan/jumlah", fault);
        signIn(Role::Owner);
        MenuPage* menu = openDrawer();
        const QList<BadgedIcon*> badges = menu->findChildren<BadgedIcon*>();
        QCOMPARE(badges.size(), 2);
        QTRY_VERIFY(badges[0]->hasAnswer() && badges[1]->hasAnswer());
        QCOMPARE(menu->notificationBadge(), shown);
        QCOMPARE(menu->messageBadge(), shown);
        backend->setUnreadCounts(LocalBackend::kHeadOfficeStoreId, 3, 2);
    }

    void choosingFromTheDrawerAddsOneScreen() {
        signIn(Role::Owner);
        MenuPage* menu = openDrawer();
        QTRY_VERIFY(!menu->storeName().isEmpty());
        QTest::qWait(300);  // the slide-in
        screenshot(app.get(), "menu-drawer");
        QTest::mouseClick(menu->entryButton(4), Qt::LeftButton);
        QCOMPARE(nav->entries().size(), 2);
        QCOMPARE(nav->entries()[0]->objectName(), QStringLiteral("BarangPage"));
        QCOMPARE(topName(nav), QStringLiteral("KategoriPage"));

        // A screen already on the stack comes back fresh, with nothing over it.
        QPointer<QWidget> oldBarang = nav->entries()[0];
        auto* kategori = qobject_cast<Scaffold*>(nav->top());
        kategori->openDrawer()->menu()->selectedItem(3);
        QCOMPARE(nav->entries().size(), 1);
        QCOMPARE(topName(nav), QStringLiteral("BarangPage"));
        QVERIFY(nav->top() != oldBarang);
    }

    // From the desktop panel the chosen screen takes the place of the current one;
    // "Toko" gives a fresh dashboard.
    void choosingFromThePanelReplacesTheScreen() {
        signIn(Role::Owner);
        app->resize(1280, 760);
        QWidget* home = Pages::create("HomePage");
        nav->pushAndRemoveAll(home);
        auto* body = home->findChild<DesktopPanelBody*>();
        QTRY_VERIFY(body->panel());
        auto* menu = qobject_cast<MenuPage*>(body->panel());
        QTRY_VERIFY(!menu->storeName().isEmpty());
        screenshot(app.get(), "menu-panel");
        QTest::mouseClick(menu->entryButton(0), Qt::LeftButton);
        QCOMPARE(nav->entries().size(), 1);
        QVERIFY(nav->top() != home);
        QCOMPARE(topName(nav), QStringLiteral("HomePage"));
        QTRY_VERIFY(nav->top()->findChild<DesktopPanelBody*>()->panel());
        auto* next = qobject_cast<MenuPage*>(nav->top()->findChild<DesktopPanelBody*>()->panel());
        QTest::mouseClick(next->entryButton(10), Qt::LeftButton);
        QCOMPARE(nav->entries().size(), 1);
        QCOMPARE(topName(nav), QStringLiteral("PelangganPage"));
    }

    void menuWithoutUsernameSendsToTheChooser() {
        signIn(Role::Owner);
        app->resize(1000, 720);  // no panels: only the drawer's menu looks
        auto* home = Pages::create("HomePage");
        nav->pushAndRemoveAll(Pages::create("BarangPage"));
        nav->push(home);
        wait(SessionStore::instance().remove(Keys::username));
        qobject_cast<Scaffold*>(home)->openDrawer();
        QTRY_COMPARE(topName(nav), QStringLiteral("MenuutamaPage"));
        QCOMPARE(nav->entries().size(), 2);  // took the screen's place only
        QCOMPARE(nav->entries()[0]->objectName(), QStringLiteral("BarangPage"));
    }

    // Signing out leaves the chooser alone on the stack and nothing in either store.
    void signOutClearsEverything() {
        signIn(Role::Owner);
        QVERIFY(wait(SessionStore::instance().setValue(Keys::trxToken, "trx")).ok());
        nav->pushAndRemoveAll(Pages::create("BarangPage"));
        MenuPage* menu = qobject_cast<Scaffold*>(nav->top())->openDrawer()->menu();
        QTest::mouseClick(menu->findChild<QPushButton*>("signOut"), Qt::LeftButton);
        QTRY_COMPARE(topName(nav), QStringLiteral("MenuutamaPage"));
        QCOMPARE(nav->entries().size(), 1);
        SessionStore::instance().resetForTests();
        for (const QString& key : SessionStore::signInKeys() + QStringList{Keys::trxToken}) {
            QCOMPARE(stored(key), QStringLiteral("<absent>"));
        }
    }
};

QTEST_MAIN(TestMenu)
#include "tst_menu.moc"
