// Leaving screens the way they came, on real screens: the back keys and the
// mouse's back button, the arrow of screens without a title bar, overlays that
// close or stay; and a stack that keeps nothing stale after a sign-in, saves and
// menu choices.

#include <QAbstractAnimation>
#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include "app/my_app.h"
#include "app_test.h"
#include "list_driver.h"
#include "pages/akunkasir/akunkasir_page.h"
#include "pages/akunkasir/akunkasiredit_page.h"
#include "pages/home/home_page.h"
#include "pages/notifikasi/notifikasi_page.h"
#include "pages/pesan/pesan_page.h"
#include "pages/record_write.h"
#include "test_support.h"
#include "widgets/alert_dialog.h"
#include "widgets/app_bar.h"
#include "widgets/back_arrow.h"
#include "widgets/bottom_sheet.h"
#include "widgets/desktop_panel_body.h"
#include "widgets/form.h"
#include "widgets/loading_page.h"
#include "widgets/menu.h"
#include "widgets/navigator.h"
#include "widgets/page_registry.h"
#include "widgets/photo_sheet.h"
#include "widgets/row_card.h"
#include "widgets/row_card_view.h"
#include "widgets/scaffold.h"
#include "widgets/snackbar.h"
#include "widgets/theme.h"

using namespace TestSupport;
using localbackend::LocalBackend;

namespace {

enum class Way { Escape, AltLeft, BackKey, MouseBack, Arrow, TitleBarBack, HeldEscape };

enum class OverlayKind { Drawer, Sheet, DeleteConfirmation, AlertBatal, AlertNanti, Terms, Photo };

// The widget a person's key or click reaches: the focused one when it is on the
// stack, else whatever lies under the middle of the top entry.
QWidget* target(Navigator* nav) {
    QWidget* focus = QApplication::focusWidget();
    if (focus && nav->isAncestorOf(focus)) {
        return focus;
    }
    QWidget* top = nav->top();
    QWidget* under = top->childAt(top->rect().center());
    return under ? under : top;
}

BackArrow* arrowOf(QWidget* screen) {
    return screen ? screen->findChild<BackArrow*>(QString(), Qt::FindDirectChildrenOnly) : nullptr;
}

bool arrowShows(QWidget* screen) {
    BackArrow* arrow = arrowOf(screen);
    return arrow && arrow->isVisible();
}

void pressBack(Navigator* nav, Way way) {
    QWidget* at = target(nav);
    switch (way) {
        case Way::Escape:
            QTest::keyClick(at, Qt::Key_Escape);
            break;
        case Way::AltLeft:
            QTest::keyClick(at, Qt::Key_Left, Qt::AltModifier);
            break;
        case Way::BackKey:
            QTest::keyClick(at, Qt::Key_Back);
            break;
        case Way::MouseBack:
            QTest::mouseClick(at, Qt::BackButton);
            break;
        case Way::Arrow:
            QTest::mouseClick(arrowOf(nav->topScreen()), Qt::LeftButton);
            break;
        case Way::TitleBarBack:
            QTest::mouseClick(nav->topScreen()->findChild<AppBar*>()->backButton(), Qt::LeftButton);
            break;
        case Way::HeldEscape: {
            // A key held down: one press, then the keyboard's repeats.
            for (bool repeat : {false, true, true, true}) {
                QKeyEvent press(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier, QString(),
                                repeat);
                QApplication::sendEvent(at, &press);
            }
            QKeyEvent release(QEvent::KeyRelease, Qt::Key_Escape, Qt::NoModifier);
            QApplication::sendEvent(at, &release);
            break;
        }
    }
}

}  // namespace

Q_DECLARE_METATYPE(Way)
Q_DECLARE_METATYPE(OverlayKind)

class TestNavigation : public AppTest {
    Q_OBJECT

    QWidget* push(const QString& name, const QVariantMap& args = {}) {
        QWidget* screen = Pages::create(name, args);
        nav->push(screen);
        return screen;
    }

    // Screens alive on the navigator (entries and those not yet deleted).
    template <typename T>
    int alive() const {
        return int(nav->findChildren<T*>(QString(), Qt::FindDirectChildrenOnly).size());
    }

    // Save or visit cycles in a row: a stale screen shows from the first, anything
    // else a cycle leaves behind in the count of objects after the last.
    static constexpr int kCycles = 12;
    static constexpr int kSettledAfter = 3;  // cycles; the caches fill in the first

    // The objects of the application and of every window once the cycle is
    // over: its replies taken, its message gone, nothing sliding; -1 until then.
    int objectsWhenQuiet() const {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        if (!repliesTaken() || !Snackbar::currentText(nav).isEmpty()) {
            return -1;
        }
        QList<QObject*> objects = qApp->findChildren<QObject*>();
        for (QWidget* window : QApplication::topLevelWidgets()) {
            objects << window << window->findChildren<QObject*>();
        }
        for (QObject* o : std::as_const(objects)) {
            auto* animation = qobject_cast<QAbstractAnimation*>(o);
            if (animation && animation->state() == QAbstractAnimation::Running) {
                return -1;
            }
        }
        return int(objects.size());
    }

private slots:
    void initTestCase() {
        setUpBackend();
        backend->setDueCounts(LocalBackend::kHeadOfficeStoreId, 0, 0);
        clearSession();
        signIn(Role::Owner);
        openApp();
    }
    void init() {
        app->resize(1000, 720);
        nav->pushAndRemoveAll(Pages::create("MenuutamaPage"));
    }
    void cleanupTestCase() { closeApp(); }

    // Every screen of the sign-in road shows the arrow while something lies
    // beneath it; the arrow leads back; the chooser alone shows none.
    void roadScreensShowABackArrow_data() {
        QTest::addColumn<QString>("screen");
        QTest::addColumn<QVariantMap>("args");
        const QVariantMap email{{"email", "baru@sorvina.local"}};
        QTest::newRow("Login Toko") << "LogintokoPage" << QVariantMap();
        QTest::newRow("Login Kasir") << "LoginkasirPage" << QVariantMap();
        QTest::newRow("Verifikasi Email") << "VerifikasiemailaddPage" << QVariantMap();
        QTest::newRow("PIN") << "VerifikasiemailverifikasiPage" << email;
        QTest::newRow("Daftar Toko") << "DaftartokoPage" << email;
        QTest::newRow("Lupa Password Toko") << "LupapasswordtokoPage" << QVariantMap();
        QTest::newRow("Lupa Password Kasir") << "LupapasswordkasirPage" << QVariantMap();
    }
    void roadScreensShowABackArrow() {
        QFETCH(QString, screen);
        QFETCH(QVariantMap, args);
        QWidget* chooser = nav->top();
        QVERIFY(!arrowShows(chooser));
        QWidget* page = push(screen, args);
        QVERIFY(arrowShows(page));
        BackArrow* arrow = arrowOf(page);
        QCOMPARE(arrow->accessibleName(), QStringLiteral("Kembali"));
        QVERIFY(arrow->geometry().right() < 64 && arrow->geometry().bottom() < 64);
        QCOMPARE(page->childAt(arrow->geometry().center()), arrow);  // nothing covers it
        screenshot(app.get(), "back-arrow-" + screen);
        // On a phone-width window too it covers none of the screen's texts or fields.
        app->resize(480, 900);
        QCOMPARE(page->childAt(arrow->geometry().center()), arrow);
        for (QWidget* w : page->findChildren<QWidget*>()) {
            const bool control = qobject_cast<QLabel*>(w) || qobject_cast<QLineEdit*>(w) ||
                                 qobject_cast<QAbstractButton*>(w);
            if (control && w != arrow && w->isVisible()) {
                const QRect r(w->mapTo(page, QPoint(0, 0)), w->size());
                QVERIFY2(!r.intersects(arrow->geometry()), qPrintable(w->objectName()));
            }
        }
        screenshot(app.get(), "back-arrow-narrow-" + screen);
        QTest::mouseClick(arrow, Qt::LeftButton);
        QCOMPARE(nav->top(), chooser);
        QCOMPARE(nav->entries().size(), 1);
        QVERIFY(!arrowShows(chooser));
    }

    // Screens with a title bar bring their own back or menu: no second arrow.
    void titledScreensShowNoArrow() {
        push("AkunkasirPage");
        QWidget* form = push("AkunkasiraddPage");
        QVERIFY(!arrowShows(form));
        QVERIFY(form->findChild<AppBar*>()->backButton());
        QVERIFY(!arrowShows(push("BarangPage")));
    }

    // Each way back leaves exactly one screen, also while a field has the focus.
    void backLeavesOneScreen_data() {
        QTest::addColumn<QStringList>("stack");
        QTest::addColumn<Way>("way");
        const QStringList road{"LogintokoPage", "LupapasswordtokoPage"};
        const QStringList form{"AkunkasirPage", "AkunkasiraddPage"};
        QTest::newRow("road: Escape") << road << Way::Escape;
        QTest::newRow("road: Alt+Left") << road << Way::AltLeft;
        QTest::newRow("road: Back key") << road << Way::BackKey;
        QTest::newRow("road: mouse back") << road << Way::MouseBack;
        QTest::newRow("road: arrow") << road << Way::Arrow;
        QTest::newRow("road: Escape held") << road << Way::HeldEscape;
        QTest::newRow("form: Escape") << form << Way::Escape;
        QTest::newRow("form: Alt+Left") << form << Way::AltLeft;
        QTest::newRow("form: mouse back") << form << Way::MouseBack;
        QTest::newRow("form: title bar") << form << Way::TitleBarBack;
    }
    void backLeavesOneScreen() {
        QFETCH(QStringList, stack);
        QFETCH(Way, way);
        for (const QString& name : stack) {
            push(name);
        }
        QWidget* beneath = nav->entries().at(1);
        QPointer<QWidget> top = nav->top();
        if (auto* field = top->findChild<QLineEdit*>()) {
            field->setFocus();
            QTest::keyClicks(field, "ab");
        }
        pressBack(nav, way);
        QCOMPARE(nav->top(), beneath);
        QCOMPARE(nav->entries().size(), 2);
        QTRY_VERIFY(top.isNull());
    }

    // Nothing beneath: the keys leave the only screen where it is.
    void backWithNothingBeneathStays() {
        QWidget* chooser = nav->top();
        for (Way way : {Way::Escape, Way::AltLeft, Way::MouseBack}) {
            pressBack(nav, way);
        }
        QCOMPARE(nav->top(), chooser);
        QCOMPARE(nav->entries().size(), 1);
    }

    // Back closes the top overlay, not the screen under it, and runs none of
    // the overlay's actions; the next back leaves the screen.
    void backClosesTheTopOverlay_data() {
        QTest::addColumn<OverlayKind>("kind");
        QTest::addColumn<Way>("way");
        QTest::newRow("drawer") << OverlayKind::Drawer << Way::MouseBack;
        QTest::newRow("bottom sheet") << OverlayKind::Sheet << Way::Escape;
        QTest::newRow("delete confirmation") << OverlayKind::DeleteConfirmation << Way::AltLeft;
        QTest::newRow("alert with BATAL") << OverlayKind::AlertBatal << Way::Escape;
        QTest::newRow("alert with NANTI") << OverlayKind::AlertNanti << Way::BackKey;
        QTest::newRow("terms with TUTUP") << OverlayKind::Terms << Way::Escape;
        QTest::newRow("photo viewer") << OverlayKind::Photo << Way::MouseBack;
    }
    void backClosesTheTopOverlay() {
        QFETCH(OverlayKind, kind);
        QFETCH(Way, way);
        QWidget* first = push("BarangPage");
        auto* screen = qobject_cast<Scaffold*>(push("KategoriPage"));
        bool acted = false;
        const auto act = [&acted] { acted = true; };
        switch (kind) {
            case OverlayKind::Drawer:
                screen->openDrawer();
                break;
            case OverlayKind::Sheet:
                PhotoSheet::open(screen, [&acted](const QString&) { acted = true; }, {});
                break;
            case OverlayKind::DeleteConfirmation:
                RecordWrite::confirmDelete(screen, act);
                break;
            case OverlayKind::AlertBatal:
                AlertDialog::show(screen, AlertDialog::Kind::Info, "Belum Memiliki Akun Kasir ?",
                                  "Daftar Akun Kasir di Toko",
                                  {AlertDialog::Button::closing("BATAL", Theme::grey()),
                                   AlertDialog::Button::keeping("OK", Theme::primary(), act)});
                break;
            case OverlayKind::AlertNanti:
                AlertDialog::show(screen, AlertDialog::Kind::Info, "Update", "Versi baru",
                                  {AlertDialog::Button::closing("NANTI", Theme::grey()),
                                   AlertDialog::Button::closing("UPDATE", Theme::primary(), act)});
                break;
            case OverlayKind::Terms:
                AlertDialog::show(screen, AlertDialog::Kind::Info, "Syarat dan Ketentuan", "1. …",
                                  {AlertDialog::Button::closing("TUTUP", Theme::grey())});
                break;
            case OverlayKind::Photo:
                push("PhotodetailPage", {{"photo", backend->rootUrl() + "images/x.png"}});
                break;
        }
        QPointer<QWidget> overlay = nav->top();
        QVERIFY(overlay != screen);
        pressBack(nav, way);
        QCOMPARE(nav->top(), screen);
        QVERIFY(!nav->contains(overlay));
        QVERIFY(!acted);
        pressBack(nav, way);
        QCOMPARE(nav->top(), first);
    }

    // What must not be dismissed stays through every way back; its own button
    // still closes it.
    void unclosableOverlaysStay_data() {
        QTest::addColumn<QString>("kind");
        QTest::newRow("inactive account") << "inactive";
        QTest::newRow("alert without buttons") << "bare";
        QTest::newRow("loading dialog") << "loading";
    }
    void unclosableOverlaysStay() {
        QFETCH(QString, kind);
        QWidget* beneath = nav->top();
        QWidget* screen = beneath;
        LoadingHandle loading;
        if (kind == "inactive") {
            signIn(Role::InactiveOwner);
            screen = push("HomePage");
            QTRY_VERIFY(!openAlerts(nav).isEmpty());
            QCOMPARE(openAlerts(nav).constLast()->title(), QStringLiteral("Akun Nonaktif"));
        } else if (kind == "bare") {
            AlertDialog::show(nav, AlertDialog::Kind::Error, "Akun Nonaktif",
                              "Akun Anda Nonaktif, Silahkan Hubungi Admin!", {});
        } else {
            loading = Loading().loading(nav);
        }
        QWidget* overlay = nav->top();
        QVERIFY(nav->isOverlay(overlay));
        for (Way way : {Way::Escape, Way::AltLeft, Way::BackKey, Way::MouseBack}) {
            pressBack(nav, way);
        }
        QCOMPARE(nav->top(), overlay);
        QCOMPARE(nav->topScreen(), screen);
        if (kind == "inactive") {
            QTest::mouseClick(buttonIn(overlay, "OK"), Qt::LeftButton);
            QCOMPARE(nav->top(), screen);
            signIn(Role::Owner);
        } else if (kind == "loading") {
            loading.close();
            QCOMPARE(nav->top(), beneath);
        }
    }

    // A sheet belongs to the screen that opened it: however that screen leaves
    // the stack, the sheet goes with it, and the screen beneath shows alone.
    // The screen's own back arrow, pressed while its sheet is open (a reader
    // can), leaves it unless it is the last screen.
    void overlaysGoWithTheirScreen_data() {
        QTest::addColumn<QString>("how");
        QTest::addColumn<bool>("alone");  // the sheet's screen is the only one
        QTest::newRow("removed") << "remove" << false;
        QTest::newRow("replaced") << "replace" << false;
        QTest::newRow("replaced with all over it") << "replaceFrom" << false;
        QTest::newRow("side menu panel") << "panel" << false;
        QTest::newRow("side menu panel, alone") << "panel" << true;
        QTest::newRow("side menu drawer") << "drawer" << false;
        QTest::newRow("title bar arrow") << "arrow" << false;
        QTest::newRow("title bar arrow, alone") << "arrow" << true;
    }
    void overlaysGoWithTheirScreen() {
        QFETCH(QString, how);
        QFETCH(bool, alone);
        signIn(Role::Owner);
        app->resize(how == "panel" ? 1366 : 1000, 720);
        QWidget* beneath = alone ? nullptr : push("KategoriPage");
        // A list with the panel, a form with the drawer, or one with the back arrow.
        const QString name = how == "panel"    ? "PelangganPage"
                             : how == "drawer" ? "AkunPage"
                                               : "PelangganaddPage";
        if (alone) {
            nav->pushAndRemoveAll(Pages::create(name));
        } else {
            push(name);
        }
        auto* screen = qobject_cast<Scaffold*>(nav->top());
        QVERIFY(screen);
        QPointer<BottomSheet> sheet = PhotoSheet::open(screen, [](const QString&) {}, {});
        QCOMPARE(nav->ownerOf(sheet), screen);
        if (how == "drawer") {
            // The drawer opened over the sheet by a reader's press of "Menu".
            screen->openDrawer();
        }
        MenuPage* menu = nullptr;
        if (how == "panel" || how == "drawer") {
            if (how == "panel") {
                QTRY_VERIFY(screen->body()->panel());
            }
            menu = how == "drawer" ? qobject_cast<DrawerOverlay*>(nav->top())->menu()
                                   : qobject_cast<MenuPage*>(screen->body()->panel());
            QVERIFY(menu);
            QTRY_VERIFY(menu->isSettled());
        }
        if (how == "remove") {
            nav->remove(screen);
        } else if (how == "replace") {
            nav->replace(screen, Pages::create("BarangPage"));
        } else if (how == "replaceFrom") {
            nav->replaceFrom(screen, Pages::create("BarangPage"));
        } else if (menu) {
            menu->selectedItem(3);  // "Barang / Jasa"
        } else {
            screen->appBar()->backButton()->click();
        }
        if (how == "arrow" && alone) {
            // The only screen stays, and so does its sheet, until back closes it.
            QCOMPARE(nav->ownerOf(sheet), screen);
            pressBack(nav, Way::Escape);
            QVERIFY(!nav->contains(sheet));
            pressBack(nav, Way::AltLeft);
            QCOMPARE(nav->top(), screen);
            QCOMPARE(nav->entries(), QList<QWidget*>{screen});
            return;
        }
        QVERIFY(!nav->contains(sheet));
        QTRY_VERIFY(sheet.isNull());
        QWidget* shown = nav->top();
        QCOMPARE(nav->isOverlay(shown), false);
        QVERIFY(shown != screen);
        if (how == "drawer") {
            // The chosen screen over the old one, nothing between them.
            QCOMPARE(nav->entries().at(nav->entries().size() - 2), screen);
        } else if (how == "arrow") {
            QCOMPARE(shown, beneath);
        }
        for (Way way : {Way::Escape, Way::AltLeft, Way::Escape, Way::AltLeft}) {
            pressBack(nav, way);
        }
        QVERIFY(nav->topScreen());
        QVERIFY(nav->top()->isVisible());
    }

    // A message a screen gives while it still lives shows; once the screen is
    // off the stack (its deletion not yet run, as a late reply finds it) it
    // has nobody to tell.
    void messageOfAScreenOffTheStack_data() {
        QTest::addColumn<QString>("how");
        QTest::addColumn<bool>("shown");
        QTest::newRow("on top") << "top" << true;
        QTest::newRow("covered") << "covered" << true;
        QTest::newRow("removed") << "remove" << false;
        QTest::newRow("all replaced") << "pushAndRemoveAll" << false;
        QTest::newRow("replaced") << "replace" << false;
    }
    void messageOfAScreenOffTheStack() {
        QFETCH(QString, how);
        QFETCH(bool, shown);
        QWidget* screen = push("KategoriPage");
        QWidget* label = screen->findChild<QLabel*>();
        QVERIFY(label);
        if (how == "covered") {
            push("BarangPage");
        } else if (how == "remove") {
            nav->remove(screen);
        } else if (how == "pushAndRemoveAll") {
            nav->pushAndRemoveAll(Pages::create("BarangPage"));
        } else if (how == "replace") {
            nav->replace(screen, Pages::create("BarangPage"));
        }
        const QPointer<QWidget> alive(label);
        Snackbar::failure(label, QStringLiteral("Gagal Menampilkan Data"));
        QVERIFY(alive);  // still there, as for a reply that came before its deletion
        QCOMPARE(snackbarTexts(),
                 shown ? QStringList{QStringLiteral("Gagal Menampilkan Data")} : QStringList());
    }

    // The chat asks before it is left; Escape on its question is "Batal".
    void chatAsksBeforeItIsLeft() {
        QWidget* home = push("HomePage");
        QWidget* chat = push("PesanPage");
        pressBack(nav, Way::MouseBack);
        auto* alert = qobject_cast<AlertDialog*>(nav->top());
        QVERIFY(alert);
        QCOMPARE(alert->title(), QStringLiteral("Keluar Pesan ?"));
        pressBack(nav, Way::Escape);
        QCOMPARE(nav->top(), chat);
        pressBack(nav, Way::AltLeft);
        alert = qobject_cast<AlertDialog*>(nav->top());
        QVERIFY(alert);
        QTest::mouseClick(buttonIn(alert, "OK"), Qt::LeftButton);
        QCOMPARE(nav->top(), home);
    }

    // Save after save: one list, no form and no stale list kept alive beneath,
    // and nothing else left behind by a cycle: once the caches have settled, the
    // windows hold as many objects after the last cycle as after the third.
    // (The memory of hundreds of cycles is bench_screen_cycles' to measure.)
    void saveCyclesKeepOneList() {
        push("HomePage");
        auto* list = qobject_cast<AkunkasirPage*>(push("AkunkasirPage"));
        const int depth = nav->entries().size();
        int settled = -1;
        for (int i = 0; i < kCycles; ++i) {
            QTRY_VERIFY(list->list()->model()->rowCount() > 0);
            QVERIFY(ListDriver::clickAction(list->list(), 0, RowAction::kEdit));
            auto* form = qobject_cast<AkunkasireditPage*>(nav->topScreen());
            QVERIFY(form);
            QTRY_VERIFY(!form->nama()->text().isEmpty());
            QTest::mouseClick(form->simpan(), Qt::LeftButton);
            QTRY_VERIFY(qobject_cast<AkunkasirPage*>(nav->top()) &&
                        nav->top() != static_cast<QWidget*>(list));
            list = qobject_cast<AkunkasirPage*>(nav->top());
            QCOMPARE(nav->entries().size(), depth);
            QTRY_COMPARE(alive<AkunkasirPage>(), 1);
            QTRY_COMPARE(alive<AkunkasireditPage>(), 0);
            QCOMPARE(alive<HomePage>(), 1);
            if (i + 1 == kSettledAfter) {
                QTRY_VERIFY((settled = objectsWhenQuiet()) >= 0);
            }
            backend->clearRequests();
        }
        int last = -1;
        QTRY_VERIFY((last = objectsWhenQuiet()) >= 0);
        QCOMPARE(last, settled);
    }

    // The bell, then "Toko" in the side panel, again and again: one dashboard,
    // and nothing else left behind by a cycle.
    void bellThenTokoKeepsOneDashboard() {
        app->resize(1280, 760);
        nav->pushAndRemoveAll(Pages::create("HomePage"));
        int settled = -1;
        for (int i = 0; i < kCycles; ++i) {
            auto* home = qobject_cast<HomePage*>(nav->top());
            QVERIFY(home);
            QTest::mouseClick(home->appBar()->findChild<QToolButton*>("Notifikasi"),
                              Qt::LeftButton);
            auto* notifications = qobject_cast<NotifikasiPage*>(nav->top());
            QVERIFY(notifications);
            // As a person would, each screen is read before the next choice.
            QTRY_VERIFY(!backend->requestsTo("app/v1/notifikasi/list").isEmpty());
            MenuPage* panel = notifications->findChild<MenuPage*>();
            QVERIFY(panel && panel->isVisible());
            QTest::mouseClick(panel->entryButton(0), Qt::LeftButton);
            auto* fresh = qobject_cast<HomePage*>(nav->top());
            QVERIFY(fresh && fresh != home);
            QCOMPARE(nav->entries().size(), 1);
            QTRY_VERIFY(fresh->state().tokoArrived);
            QTRY_COMPARE(alive<HomePage>(), 1);
            QTRY_COMPARE(alive<NotifikasiPage>(), 0);
            if (i + 1 == kSettledAfter) {
                QTRY_VERIFY((settled = objectsWhenQuiet()) >= 0);
            }
            // The backend's record of requests is the test's, not the program's memory.
            backend->clearRequests();
        }
        int last = -1;
        QTRY_VERIFY((last = objectsWhenQuiet()) >= 0);
        QCOMPARE(last, settled);
    }
};

QTEST_MAIN(TestNavigation)
#include "tst_navigation.moc"
