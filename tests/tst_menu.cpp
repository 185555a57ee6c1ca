// The side menu on real screens: which entries each role and store sees, the
// badges, choosing from the drawer and from the desktop panel, the signed-in
// guard and signing out.

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>

#include "apiservice/session_store.h"
#include "app/my_app.h"
#include "app_test.h"
#include "pages/home/akun_page.h"
#include "pages/kasir/kasir_page.h"
#include "pages/transaksikasir/transaksikasir_page.h"
#include "pages/transaksikasir/transaksikasirtoko_page.h"
#include "test_support.h"
#include "widgets/count_badge.h"
#include "widgets/desktop_panel_body.h"
#include "widgets/menu.h"
#include "widgets/menu_entry.h"
#include "widgets/navigator.h"
#include "widgets/page_registry.h"
#include "widgets/scaffold.h"
#include "widgets/spinner.h"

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

class TestMenu : public AppTest {
    Q_OBJECT

    QJsonValue storeName;

    // The dashboard at a desktop width, with the menu as its panel.
    MenuPage* openPanel(int width) {
        app->resize(width, 760);
        QWidget* home = Pages::create("HomePage");
        nav->pushAndRemoveAll(home);
        auto* body = home->findChild<DesktopPanelBody*>();
        bool shown = false;
        [&] {
            QTRY_VERIFY2(body->panel() != nullptr, "the menu panel did not show");
            shown = true;
        }();
        return shown ? qobject_cast<MenuPage*>(body->panel()) : nullptr;
    }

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
        setUpBackend();
        openApp();
        storeName = backend->store(LocalBackend::kHeadOfficeStoreId).value("nama");
    }
    void init() {
        clearSession();
        backend->clearFaults();
        backend->setDueCounts(LocalBackend::kHeadOfficeStoreId, 0, 0);
        backend->setStoreField(LocalBackend::kHeadOfficeStoreId, "status_akun", 1);
        backend->setStoreField(LocalBackend::kHeadOfficeStoreId, "pin_ppob", "");
        backend->setStoreField(LocalBackend::kHeadOfficeStoreId, "nama", storeName);
        backend->setUnreadCounts(LocalBackend::kHeadOfficeStoreId, 3, 2);
    }
    void cleanupTestCase() { closeApp(); }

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

    // Until the store record arrives the header guesses nothing (a head office
    // is not "Cabang" meanwhile) and no entry shows, since which entries show
    // and where depends on the record: none can move under the pointer when it
    // comes. The counts arriving first change nothing of that.
    void beforeTheStoreRecordArrives() {
        signIn(Role::Owner);
        const qsizetype reads = backend->requestsTo("app/v1/toko").size();
        backend->failNext("app/v1/toko", Fault::held());
        MenuPage* menu = openDrawer();
        QTRY_COMPARE(backend->requestsTo("app/v1/toko").size(), reads + 1);
        QTRY_COMPARE(menu->notificationBadge(), QStringLiteral("3"));
        QTRY_COMPARE(menu->messageBadge(), QStringLiteral("2"));
        QVERIFY(!menu->isSettled());
        QCOMPARE(menu->storeName(), QString());
        QCOMPARE(menu->storeKind(), QString());
        QVERIFY(!menu->findChild<QLabel*>("menuStoreKind")->isVisibleTo(menu));
        auto* spinner = menu->findChild<Spinner*>("menuSpinner");
        QVERIFY(spinner->isVisibleTo(menu));
        for (int i = 0; i < MenuPage::kEntryCount; ++i) {
            QVERIFY2(!menu->entryButton(i)->isVisibleTo(menu), qPrintable(menu->label(i)));
        }
        settle(app.get());  // the slide-in
        screenshot(app.get(), "menu-drawer-before-record");
        auto* signOut = menu->findChild<QPushButton*>("signOut");
        const QPoint signOutBefore = signOut->mapTo(menu, QPoint(0, 0));

        backend->releaseHeld();
        QTRY_COMPARE(menu->storeKind(), QStringLiteral("Pusat"));
        QVERIFY(menu->isSettled());
        QCOMPARE(menu->storeName(), storeName.toString());
        QVERIFY(!spinner->isVisibleTo(menu));
        QCOMPARE(shownLabels(menu), kAll);
        QCOMPARE(menu->target(15).first, QStringLiteral("RegistrasipinppobPage"));
        // The one control shown before stays under the pointer, scroll bar or not.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        QVERIFY(menu->findChild<QScrollArea*>()->verticalScrollBar()->isVisible());
        QCOMPARE(signOut->mapTo(menu, QPoint(0, 0)), signOutBefore);
        screenshot(app.get(), "menu-drawer-after-record");
    }

    void failedStoreReadKeepsTheOwnerEntries() {
        signIn(Role::Owner);
        backend->failNext("app/v1/toko", Fault::status(500));
        MenuPage* menu = openDrawer();
        QTRY_COMPARE(menu->notificationBadge(), QStringLiteral("3"));
        QTRY_VERIFY(menu->isSettled());
        QVERIFY(shownLabels(menu).contains("Akun Kasir"));
        QVERIFY(shownLabels(menu).contains("Laporan Keuangan"));
        // Neither a name nor a kind is made up.
        QCOMPARE(menu->storeKind(), QString());
        QVERIFY(!menu->findChild<Spinner*>("menuSpinner")->isVisibleTo(menu));
    }

    // From the narrowest desktop width up the panel keeps its share of the
    // window and scrolls only up and down: a long store name wraps, the sign-out
    // button stays whole, a label too long for its entry is elided, every
    // entry's icon and label stand in one column (the badged ones too), and
    // the entry of the screen shown is marked.
    void panelFitsItsWidth_data() {
        QTest::addColumn<int>("width");
        QTest::newRow("1100") << 1100;
        QTest::newRow("1150") << 1150;
        QTest::newRow("1250") << 1250;
    }
    void panelFitsItsWidth() {
        QFETCH(int, width);
        backend->setStoreField(LocalBackend::kHeadOfficeStoreId, "nama",
                               "Toko Sembako Sumber Rejeki Makmur Sentosa Abadi");
        signIn(Role::Owner);
        MenuPage* menu = openPanel(width);
        QVERIFY(menu);
        QTRY_VERIFY(menu->isSettled());
        QCOMPARE(shownLabels(menu), kAll);
        auto* scroll = menu->findChild<QScrollArea*>();
        QTRY_COMPARE(scroll->widget()->width(), scroll->viewport()->width());
        QVERIFY(!scroll->horizontalScrollBar()->isVisible());
        const QRect visible = scroll->viewport()->rect();
        auto* signOut = menu->findChild<QPushButton*>("signOut");
        const QRect signOutRect(signOut->mapTo(scroll->viewport(), QPoint(0, 0)), signOut->size());
        QVERIFY2(visible.contains(signOutRect), qPrintable(QStringLiteral("%1,%2 %3x%4")
                                                               .arg(signOutRect.x())
                                                               .arg(signOutRect.y())
                                                               .arg(signOutRect.width())
                                                               .arg(signOutRect.height())));
        // The name wraps rather than widening the panel.
        auto* name = menu->findChild<QLabel*>("menuStoreName");
        QVERIFY(name->text().contains('\n'));
        QVERIFY(name->mapTo(scroll->viewport(), QPoint(name->width(), 0)).x() <=
                visible.right() + 1);

        std::optional<int> iconCentre;
        std::optional<int> left;
        for (int i = 0; i < MenuPage::kEntryCount; ++i) {
            QPushButton* entry = menu->entryButton(i);
            // Whole inside the panel: no label is cut at its right.
            QVERIFY2(entry->mapTo(scroll->viewport(), QPoint(entry->width(), 0)).x() <=
                         visible.right() + 1,
                     qPrintable(menu->label(i)));
            QVERIFY2(entry->sizeHint().width() <= entry->width(), qPrintable(menu->label(i)));
            // A label too long for its entry ends in an ellipsis; the tooltip has it whole.
            const QString shown = entry->text().replace(QStringLiteral("&&"), QStringLiteral("&"));
            if (shown != menu->label(i)) {
                QVERIFY2(
                    shown.endsWith(QChar(0x2026)) && menu->label(i).startsWith(shown.chopped(1)),
                    qPrintable(shown));
                QCOMPARE(entry->toolTip(), menu->label(i));
            }
            const QList<QWidget*> icons = entry->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
            QCOMPARE(icons.size(), 1);
            const int centre = icons[0]->mapTo(menu, icons[0]->rect().center()).x();
            const int x = entry->mapTo(menu, QPoint(0, 0)).x();
            QCOMPARE(centre, iconCentre.value_or(centre));
            QCOMPARE(x, left.value_or(x));
            iconCentre = centre;
            left = x;
            QCOMPARE(entry->property("current").toBool(), i == 0);  // the dashboard is "Toko"
        }
        screenshot(app.get(), QStringLiteral("menu-panel-%1").arg(width));
        scroll->verticalScrollBar()->setValue(scroll->verticalScrollBar()->maximum());
        screenshot(app.get(), QStringLiteral("menu-panel-%1-end").arg(width));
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
        if (auto* shell = qobject_cast<KasirPage*>(nav->top())) {
            QCOMPARE(args.value("index").toString(), QStringLiteral("0"));
            QCOMPARE(shell->currentTab(), KasirPage::TabItem::home);
            return;
        }
        // The sales lists take no arguments: the stored id_kasir chose between them.
        QVERIFY(args.isEmpty());
        QVERIFY(screen == QLatin1String("TransaksikasirtokoPage")
                    ? qobject_cast<TransaksikasirtokoPage*>(nav->top()) != nullptr
                    : qobject_cast<TransaksikasirPage*>(nav->top()) != nullptr);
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
        settle(app.get());  // the slide-in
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

    // A window narrowed hides the panel (the title bar's menu button stands in
    // for it) and widened shows the same one again, as it was, without reading
    // the menu's data anew.
    void panelComesBackAsItWas() {
        signIn(Role::Owner);
        MenuPage* menu = openPanel(1280);
        QVERIFY(menu);
        QTRY_VERIFY(!menu->storeName().isEmpty());
        QTRY_VERIFY(repliesTaken());
        auto* body = nav->top()->findChild<DesktopPanelBody*>();
        const QList<QString> paths{"app/v1/toko", "app/v1/notifikasi/jumlah"};
        QList<qsizetype> read;
        for (const QString& path : paths) {
            read << backend->requestsTo(path).size();
        }
        for (int round = 0; round < 3; ++round) {
            app->resize(900, 760);
            QTRY_VERIFY(!body->panel());
            QVERIFY(!menu->isVisible());
            QTRY_COMPARE(body->content()->geometry(), body->rect());
            app->resize(1280, 760);
            QTRY_COMPARE(body->panel(), menu);
            QTRY_VERIFY(menu->isVisible());
        }
        QVERIFY(repliesTaken());
        for (qsizetype i = 0; i < paths.size(); ++i) {
            QCOMPARE(backend->requestsTo(paths[i]).size(), read[i]);
        }
        QVERIFY(!menu->storeName().isEmpty());
        screenshot(app.get(), "menu-panel-widened-again");
        app->resize(900, 760);
        QTRY_VERIFY(!body->panel());
        // The screen's content takes the whole width again.
        QTRY_COMPARE(body->content()->geometry(), body->rect());
        screenshot(app.get(), "menu-panel-narrowed");
    }

    // The entry of the screen shown is in view, however far down the menu it
    // stands: on a laptop's screen the lower entries are below the fold.
    void currentEntryIsInView_data() {
        QTest::addColumn<QSize>("window");
        QTest::addColumn<int>("entry");
        QTest::newRow("PPOB, panel 1366x768") << QSize(1366, 768) << 15;
        QTest::newRow("Panduan, panel 1366x768") << QSize(1366, 768) << 19;
        QTest::newRow("Transaksi PPOB, panel 1100x620") << QSize(1100, 620) << 16;
        QTest::newRow("Notifikasi, drawer 1000x560") << QSize(1000, 560) << 18;
    }
    void currentEntryIsInView() {
        QFETCH(QSize, window);
        QFETCH(int, entry);
        signIn(Role::Owner);
        app->resize(window);
        const bool panel = window.width() >= 1100;
        const auto menuOf = [panel](Scaffold* screen) -> MenuPage* {
            if (!panel) {
                return screen->openDrawer()->menu();
            }
            MenuPage* menu = nullptr;
            [&] {
                QTRY_VERIFY(screen->body()->panel());
                menu = qobject_cast<MenuPage*>(screen->body()->panel());
            }();
            return menu;
        };
        auto* home = qobject_cast<Scaffold*>(Pages::create("HomePage"));
        nav->pushAndRemoveAll(home);
        MenuPage* menu = menuOf(home);
        QVERIFY(menu);
        QTRY_VERIFY(menu->isSettled());
        menu->entryButton(entry)->click();
        auto* screen = qobject_cast<Scaffold*>(nav->topScreen());
        QVERIFY(screen);
        menu = menuOf(screen);
        QVERIFY(menu);
        QTRY_VERIFY(menu->isSettled());
        QPushButton* current = menu->entryButton(entry);
        QTRY_VERIFY(qobject_cast<MenuEntry*>(current)->isCurrent());
        const auto inView = [menu, current] {
            QWidget* viewport = menu->findChild<QScrollArea*>()->viewport();
            const QRect at(current->mapTo(viewport, QPoint(0, 0)), current->size());
            return viewport->rect().contains(at);
        };
        QTRY_VERIFY(inView());
        settle(app.get());
        QVERIFY(inView());
        screenshot(app.get(), QStringLiteral("menu-current-%1-%2x%3")
                                  .arg(entry)
                                  .arg(window.width())
                                  .arg(window.height()));
    }

    // The panel is made once and kept beside its screen, yet shows what this
    // client changed since it last read: the store's name saved on a narrow
    // window (the panel hidden) or while another screen covered its own, the
    // notifications or the messages read. Only what changed is read again, and
    // narrowing and widening after it read nothing more.
    void panelReadsWhatChanged_data() {
        QTest::addColumn<QString>("change");
        QTest::addColumn<QString>("path");  // what the panel reads again
        QTest::newRow("name saved on a narrow window") << "name narrow"
                                                       << "app/v1/toko";
        QTest::newRow("name saved over its screen") << "name wide"
                                                    << "app/v1/toko";
        QTest::newRow("notifications read") << "notifications"
                                            << "app/v1/notifikasi/jumlah";
        QTest::newRow("messages read") << "messages"
                                       << "app/v1/pesan/jumlah";
    }
    void panelReadsWhatChanged() {
        QFETCH(QString, change);
        QFETCH(QString, path);
        signIn(Role::Owner);
        MenuPage* menu = openPanel(1366);
        QVERIFY(menu);
        QWidget* home = nav->top();
        QTRY_COMPARE(menu->storeName(), storeName.toString());
        QTRY_COMPARE(menu->notificationBadge(), QStringLiteral("3"));
        QTRY_COMPARE(menu->messageBadge(), QStringLiteral("2"));
        QTRY_VERIFY(repliesTaken());

        const QString renamed = QStringLiteral("Toko Ganti Sempit");
        if (change.startsWith(QLatin1String("name"))) {
            if (change == QLatin1String("name narrow")) {
                app->resize(1000, 720);
                QTRY_VERIFY(!menu->isVisible());
            }
            nav->push(Pages::create("AkunPage"));
            auto* akun = qobject_cast<AkunPage*>(nav->top());
            QTRY_VERIFY(akun->saveButton()->isVisible());
            QLineEdit* name = akun->field("Nama")->edit();
            name->selectAll();
            QTest::keyClicks(name, renamed);
            QTest::mouseClick(akun->saveButton(), Qt::LeftButton);
            QTRY_COMPARE(backend->store(LocalBackend::kHeadOfficeStoreId).value("nama").toString(),
                         renamed);
            QTRY_COMPARE(topName(nav), QStringLiteral("AkunPage"));  // a fresh one
        } else {
            const bool notifications = change == QLatin1String("notifications");
            nav->push(Pages::create(notifications ? "NotifikasiPage" : "PesanPage"));
            const QString marked =
                notifications ? "app/v1/notifikasi/update" : "app/v1/pesan/update";
            QTRY_VERIFY(!backend->requestsTo(marked).isEmpty());
        }
        QTRY_VERIFY(repliesTaken());
        const qsizetype before = backend->requestsTo(path).size();
        while (nav->top() != home) {
            QVERIFY(nav->pop());
        }
        app->resize(1366, 768);
        QTRY_VERIFY(menu->isVisible());
        QTRY_VERIFY(repliesTaken());
        QCOMPARE(backend->requestsTo(path).size(), before + 1);
        if (change.startsWith(QLatin1String("name"))) {
            QCOMPARE(menu->storeName(), renamed);
            screenshot(app.get(), "menu-panel-renamed-" + change.section(' ', 1));
        } else {
            QCOMPARE(change == QLatin1String("notifications") ? menu->notificationBadge()
                                                              : menu->messageBadge(),
                     QStringLiteral("0"));
        }

        // Read once: the window narrowed and widened again asks nothing more.
        const QStringList paths{"app/v1/toko", "app/v1/notifikasi/jumlah", "app/v1/pesan/jumlah"};
        QList<qsizetype> read;
        for (const QString& p : paths) {
            read << backend->requestsTo(p).size();
        }
        for (int round = 0; round < 2; ++round) {
            app->resize(1000, 720);
            QTRY_VERIFY(!menu->isVisible());
            app->resize(1366, 768);
            QTRY_VERIFY(menu->isVisible());
        }
        QVERIFY(repliesTaken());
        for (qsizetype i = 0; i < paths.size(); ++i) {
            QCOMPARE(backend->requestsTo(paths[i]).size(), read[i]);
        }
    }

    // A window widened past the desktop width closes the drawer of a screen
    // that has the panel: the panel takes its place, and narrowing again does
    // not bring the drawer back. A form's drawer (no panel) stays.
    void wideningClosesTheDrawer_data() {
        QTest::addColumn<QString>("screen");
        QTest::addColumn<bool>("panel");
        QTest::newRow("list") << "BarangPage" << true;
        QTest::newRow("dashboard") << "HomePage" << true;
        QTest::newRow("store profile, no panel") << "AkunPage" << false;
    }
    void wideningClosesTheDrawer() {
        QFETCH(QString, screen);
        QFETCH(bool, panel);
        signIn(Role::Owner);
        app->resize(1000, 720);
        auto* scaffold = qobject_cast<Scaffold*>(Pages::create(screen));
        nav->pushAndRemoveAll(scaffold);
        QPointer<DrawerOverlay> drawer = scaffold->openDrawer();
        QVERIFY(drawer && drawer->isOpen());
        QTRY_VERIFY(drawer->menu()->isSettled());
        app->resize(1366, 768);
        if (!panel) {
            QTRY_COMPARE(app->width(), 1366);
            QCoreApplication::processEvents();
            QVERIFY(drawer && drawer->isOpen());
            QCOMPARE(nav->top(), drawer.data());
            return;
        }
        QTRY_VERIFY(scaffold->body()->panel());
        QTRY_VERIFY(!drawer);
        QCOMPARE(nav->top(), scaffold);
        QVERIFY(scaffold->isAncestorOf(QApplication::focusWidget()));
        settle(app.get());
        screenshot(app.get(), "menu-widened-over-drawer-" + screen);
        app->resize(1000, 720);
        QTRY_VERIFY(!scaffold->body()->panel());
        QCOMPARE(nav->top(), scaffold);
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
