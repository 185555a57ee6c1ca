// The window always holds a screen: a sheet, alert or picker belongs to the
// screen (or the cashier's tab) that opened it and goes with it; the file
// dialog goes when its screen is covered, and nothing beneath it answers a
// screen reader's press; the back action never takes the last screen; the
// keyboard focus never rests on a hidden widget; the side panel shows the
// store's name as last saved. A person's (and a screen reader's) sequence that
// once left a white window, Escape on each kind of alert, then a seeded walk
// over the side menu, the cashier's tabs, every overlay, the store profile's
// save, window resizes and every way back.
//
// The walk: SORVINA_WALK_SEED=<n> replays one walk, SORVINA_WALK_STEPS=<n> sets
// its length. A failure prints the seed and the steps that led to it.

#include <QAbstractButton>
#include <QAccessible>
#include <QApplication>
#include <QCheckBox>
#include <QFileDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QRandomGenerator>
#include <QTest>
#include <QToolButton>
#include <functional>

#include "apiservice/session_store.h"
#include "app_test.h"
#include "pages/home/akun_page.h"
#include "pages/kasir/cart_badge.h"
#include "pages/kasir/kasir_page.h"
#include "pages/kasir/keranjang/keranjang_page.h"
#include "pages/ppob/ppob_page.h"
#include "test_support.h"
#include "widgets/alert_dialog.h"
#include "widgets/app_bar.h"
#include "widgets/back_arrow.h"
#include "widgets/bottom_sheet.h"
#include "widgets/date_picker.h"
#include "widgets/desktop_panel_body.h"
#include "widgets/end_drawer.h"
#include "widgets/menu.h"
#include "widgets/navigator.h"
#include "widgets/overlay.h"
#include "widgets/page_registry.h"
#include "widgets/scaffold.h"
#include "widgets/theme.h"

using namespace TestSupport;
using localbackend::LocalBackend;

namespace {

enum class Way { Escape, AltLeft, MouseBack, TitleBarBack };

QString nameOf(const QWidget* w) {
    if (!w) {
        return QStringLiteral("none");
    }
    QString name = w->objectName();
    if (const auto* alert = qobject_cast<const AlertDialog*>(w)) {
        name += QStringLiteral(" \"%1\"").arg(alert->title());
    }
    return name.isEmpty() ? QString::fromLatin1(w->metaObject()->className()) : name;
}

// The stack bottom first, overlays in brackets, and where the focus is.
QString describe(Navigator* nav) {
    QStringList names;
    for (QWidget* e : nav->entries()) {
        names << (nav->isOverlay(e) ? QStringLiteral("[%1]") : QStringLiteral("%1")).arg(nameOf(e));
    }
    QWidget* focus = QApplication::focusWidget();
    return names.join(QStringLiteral(" > ")) +
           QStringLiteral("; focus on %1 (%2)")
               .arg(focus ? nameOf(focus) + QLatin1Char('/') + focus->accessibleName()
                          : QStringLiteral("nothing"),
                    focus && !focus->isVisible() ? QStringLiteral("hidden")
                                                 : QStringLiteral("shown"));
}

// A button a reader finds by its name: shown, enabled, in `in` (even beneath an
// overlay: a reader presses by name what a mouse cannot reach).
QAbstractButton* named(QWidget* in, const QString& name) {
    if (!in) {
        return nullptr;
    }
    for (QAbstractButton* b : in->findChildren<QAbstractButton*>()) {
        if ((b->accessibleName() == name || b->text() == name) && b->isVisibleTo(in) &&
            b->isEnabled()) {
            return b;
        }
    }
    return nullptr;
}

// Where a person's key or mouse button lands: the focused widget, else the window.
QWidget* keyTarget(QWidget* window) {
    QWidget* focus = QApplication::focusWidget();
    return focus ? focus : window;
}

QFileDialog* openDialog() {
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (auto* d = qobject_cast<QFileDialog*>(w); d && d->isVisible()) {
            return d;
        }
    }
    return nullptr;
}

// The side menu beside a screen (beside a shell's tab too), once it shows its entries.
MenuPage* panelOf(QWidget* screen) {
    if (!screen) {
        return nullptr;
    }
    for (DesktopPanelBody* body : screen->findChildren<DesktopPanelBody*>()) {
        auto* menu = qobject_cast<MenuPage*>(body->panel());
        if (menu && menu->isVisibleTo(screen) && menu->isSettled()) {
            return menu;
        }
    }
    return nullptr;
}

}  // namespace

Q_DECLARE_METATYPE(Way)
Q_DECLARE_METATYPE(KasirPage::TabItem)

class TestStackWalk : public AppTest {
    Q_OBJECT

    // The screen on top when each overlay (and the file dialog) first appeared:
    // the screen that opened it, by the test's own account; over the cashier's
    // shell, also the tab it showed.
    QHash<const QWidget*, QPointer<QWidget>> m_opener;
    QHash<const QWidget*, QPointer<QWidget>> m_openerTab;
    QPointer<QFileDialog> m_dialog;
    QPointer<QWidget> m_dialogOpener;
    QString m_actedBeneath;      // what a reader's press beneath the file dialog did
    bool m_otherSignIn = false;  // signed in as someone else than the owner
    bool m_cartFilled = false;

    void noteOpeners() {
        // An overlay gone never comes back (and its address may be taken anew).
        const QList<QWidget*> entries = nav->entries();
        const auto gone = [&entries](const auto& it) {
            return !entries.contains(const_cast<QWidget*>(it.key()));
        };
        m_opener.removeIf(gone);
        m_openerTab.removeIf(gone);
        for (QWidget* e : entries) {
            if (nav->isOverlay(e) && !m_opener.contains(e)) {
                m_opener.insert(e, nav->topScreen());
                if (auto* shell = qobject_cast<KasirPage*>(nav->topScreen())) {
                    m_openerTab.insert(e, shell->currentScreen());
                }
            }
        }
    }

    // Replies in, deletions done, and the window active again after the file
    // dialog, as a desktop makes it.
    void settleStep() {
        QTRY_VERIFY(repliesTaken());
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        if (QFileDialog* d = openDialog()) {
            if (d != m_dialog) {
                m_dialog = d;
                m_dialogOpener = nav->topScreen();
            }
        } else if (!app->isActiveWindow()) {
            app->activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(app.get()));
        }
        QCoreApplication::processEvents();
    }

    // A reader's press of `button` beneath the file dialog, landed: it must
    // change nothing (the stack, the dialog); what it did is kept for broken().
    void pressBeneathTheDialog(QAbstractButton* button, const QString& name) {
        const QList<QWidget*> before = nav->entries();
        const QPointer<QFileDialog> dialog = openDialog();
        QPointer<QAbstractButton> pressed(button);
        if (QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(button);
            iface && iface->actionInterface()) {
            iface->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        }
        // A press clicks a moment later, the button held down until then.
        QTRY_VERIFY(!pressed || !pressed->isDown());
        QCoreApplication::processEvents();
        if (nav->entries() != before || !dialog || !dialog->isVisible()) {
            m_actedBeneath = QStringLiteral("a reader's \"%1\" acted beneath the file dialog: %2")
                                 .arg(name, describe(nav));
        }
    }

    // What must hold after every step; empty when it does.
    QString broken() {
        if (!m_actedBeneath.isEmpty()) {
            return std::exchange(m_actedBeneath, QString());
        }
        QList<QWidget*> shownScreens;
        for (QWidget* child : nav->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
            // A message floats over the screens; it is none of them.
            if (child->isVisible() && !qobject_cast<Overlay*>(child) &&
                child->objectName() != QLatin1String("snackbar")) {
                shownScreens << child;
            }
        }
        if (shownScreens.size() != 1) {
            return QStringLiteral("%1 screens shown").arg(shownScreens.size());
        }
        if (nav->topScreen() != shownScreens.first() || !nav->top()->isVisible()) {
            return QStringLiteral("the screen shown is not the top of the stack");
        }
        for (QWidget* e : nav->entries()) {
            if (!nav->isOverlay(e)) {
                continue;
            }
            QWidget* opener = m_opener.value(e);
            if (!opener || !nav->contains(opener) || nav->isOverlay(opener)) {
                return QStringLiteral("%1 outlived the screen that opened it").arg(nameOf(e));
            }
            if (e->isVisible() && opener != nav->topScreen()) {
                return QStringLiteral("%1 shows over a screen that did not open it").arg(nameOf(e));
            }
            if (m_openerTab.contains(e)) {
                auto* shell = qobject_cast<KasirPage*>(opener);
                const QPointer<QWidget> tab = m_openerTab.value(e);
                if (!tab || !shell || shell->currentScreen() != tab) {
                    return QStringLiteral("%1 outlived the tab that opened it").arg(nameOf(e));
                }
            }
            if (auto* drawer = qobject_cast<DrawerOverlay*>(e)) {
                // Asked of a host deleted, the sanitizer stops here.
                if (!drawer->host() || drawer->menu()->hostScreen() != opener) {
                    return QStringLiteral("the drawer's host is gone");
                }
                for (DesktopPanelBody* body : opener->findChildren<DesktopPanelBody*>()) {
                    if (e->isVisible() && body->panel() && body->panel()->isVisible()) {
                        return QStringLiteral("the drawer stays over the docked side panel");
                    }
                }
            }
        }
        // The panel beside the screen shows the store's name as the backend
        // holds it: as it was last saved, wherever that was.
        if (MenuPage* panel = panelOf(nav->topScreen()); panel && !panel->storeKind().isEmpty()) {
            const int store =
                SessionStore::instance().cachedValue(Keys::idToko).value_or(QString()).toInt();
            const QString saved = backend->store(store).value("nama").toString();
            if (panel->storeName() != saved) {
                return QStringLiteral("the side panel shows \"%1\", not \"%2\" as saved")
                    .arg(panel->storeName(), saved);
            }
        }
        if (QFileDialog* d = openDialog()) {
            if (!m_dialogOpener || !nav->contains(m_dialogOpener)) {
                return QStringLiteral("the file dialog outlived the screen that opened it");
            }
            if (m_dialogOpener != nav->topScreen()) {
                return QStringLiteral("the file dialog stays over %1, its screen covered")
                    .arg(nameOf(nav->topScreen()));
            }
            if (!d->isAncestorOf(QApplication::focusWidget())) {
                return QStringLiteral("the file dialog is open without the keys");
            }
            return {};
        }
        QWidget* focus = QApplication::focusWidget();
        if (!focus || !focus->isVisible()) {
            return QStringLiteral("the keyboard focus is on nothing shown");
        }
        if (!nav->top()->isAncestorOf(focus)) {
            return QStringLiteral("the keyboard focus is outside the top of the stack");
        }
        return {};
    }

    void pressBack(Way way) {
        switch (way) {
            case Way::Escape:
                QTest::keyClick(keyTarget(app.get()), Qt::Key_Escape);
                break;
            case Way::AltLeft:
                QTest::keyClick(keyTarget(app.get()), Qt::Key_Left, Qt::AltModifier);
                break;
            case Way::MouseBack:
                QTest::mouseClick(keyTarget(app.get()), Qt::BackButton);
                break;
            case Way::TitleBarBack: {
                // A reader presses the screen's own arrow, whatever stands over it.
                QWidget* screen = nav->topScreen();
                AppBar* bar = screen ? screen->findChild<AppBar*>() : nullptr;
                if (bar && bar->backButton() && bar->backButton()->isVisibleTo(screen)) {
                    bar->backButton()->click();
                } else if (auto* arrow = screen ? screen->findChild<BackArrow*>(
                                                      QString(), Qt::FindDirectChildrenOnly)
                                                : nullptr;
                           arrow && arrow->isVisibleTo(screen)) {
                    arrow->click();
                }
                break;
            }
        }
    }

    // The owner's own cart holds lines, so the cashier's grid opens its drawer.
    void fillOwnersCart() {
        Repository repository;
        int added = 0;
        for (const QJsonObject& p : backend->products(LocalBackend::kHeadOfficeStoreId)) {
            if (p.value("stok").toInteger() > 5 && added < 2) {
                QVERIFY(wait(repository.addKeranjang(p.value("id").toInteger(), 1)).ok());
                ++added;
            }
        }
        QCOMPARE(added, 2);
    }

private slots:
    void initTestCase() {
        // The toolkit's own file dialog, a window of the program.
        QCoreApplication::setAttribute(Qt::AA_DontUseNativeDialogs);
        setUpBackend();
        signIn(Role::Owner);
        openApp(1366, 768);
        app->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(app.get()));
        connect(nav, &Navigator::stackChanged, this, &TestStackWalk::noteOpeners);
    }
    void init() {
        backend->setDueCounts(LocalBackend::kHeadOfficeStoreId, 0, 0);
        app->resize(1366, 768);
        m_opener.clear();
        m_openerTab.clear();
        nav->pushAndRemoveAll(Pages::create("HomePage"));
        settleStep();
    }
    void cleanup() {
        while (QFileDialog* d = openDialog()) {
            d->reject();
        }
        closeScreens();
        if (std::exchange(m_otherSignIn, false)) {
            signIn(Role::Owner);
        }
    }
    void cleanupTestCase() { closeApp(); }

    // Signed in as the store owner at 1366x768, with a reader pressing by name:
    // "Pesan", "Kirim Foto", "Gallery", Escape in the file dialog, the side
    // menu's "Pulsa, Kuota & PPOB", "BUAT", Escape, "Kasbon", Escape, Escape.
    // It once left a white window with nothing in it but the sheet's "Gallery".
    void personsSequenceKeepsAScreen() {
        QStringList steps;
        const auto step = [&](const QString& what) {
            settleStep();
            steps << what + QStringLiteral(": ") + describe(nav);
            const QString why = broken();
            QVERIFY2(why.isEmpty(), qPrintable(why + QLatin1Char('\n') + steps.join('\n')));
        };
        const auto press = [&](std::function<QWidget*()> in, const QString& name) {
            return [&, in, name] {
                QTRY_VERIFY(in());
                QAbstractButton* b = named(in(), name);
                QVERIFY2(b, qPrintable(QStringLiteral("no \"%1\"\n").arg(name) + steps.join('\n')));
                b->click();
                step(name);
            };
        };
        const auto screen = [this] { return nav->topScreen(); };
        const auto top = [this] { return nav->top(); };
        const auto panel = [this]() -> QWidget* { return panelOf(nav->topScreen()); };
        const auto escape = [&] {
            pressBack(Way::Escape);
            step("Escape");
        };
        const QList<std::function<void()>> sequence = {
            press(screen, "Pesan"),
            press(screen, "Kirim Foto"),
            press(top, "Gallery"),
            [&] {
                QTRY_VERIFY(openDialog());
                QTest::keyClick(openDialog(), Qt::Key_Escape);
                step("Escape in the file dialog");
                QVERIFY(qobject_cast<BottomSheet*>(nav->top()));  // the sheet stays
            },
            press(panel, "Pulsa, Kuota & PPOB"),
            press(screen, "BUAT"),
            escape,
            [&] {
                // The dashboard, the keys on a control of its own.
                QCOMPARE(topName(nav), QStringLiteral("HomePage"));
                settle(app.get());
                screenshot(app.get(), "walk-dashboard-after-sheet-and-ppob");
            },
            press(panel, "Kasbon"),
            escape,
            escape,
        };
        for (const auto& next : sequence) {
            next();
            if (QTest::currentTestFailed()) {
                return;
            }
        }
        QCOMPARE(topName(nav), QStringLiteral("KasbonPage"));
        QVERIFY(panelOf(nav->topScreen()));
        settle(app.get());
        screenshot(app.get(), "walk-kasbon-alone-after-escapes");
    }

    // While the file dialog is open over the chat's photo sheet, a reader's
    // press of a side-menu entry beneath it finds nothing to act on; a screen
    // the program opens by itself over the chat (a route, as a tapped
    // notification opens one) takes the dialog with it, as a cancel.
    void fileDialogGoesWithItsScreen() {
        QAbstractButton* pesan = named(nav->topScreen(), "Pesan");
        QVERIFY(pesan);
        pesan->click();
        settleStep();
        named(nav->topScreen(), "Kirim Foto")->click();
        named(nav->top(), "Gallery")->click();
        QTRY_VERIFY(openDialog());
        settleStep();
        QPointer<QFileDialog> dialog = openDialog();
        QTRY_VERIFY(panelOf(nav->topScreen()));
        pressBeneathTheDialog(named(panelOf(nav->topScreen()), "Pelanggan"), "Pelanggan");
        QCOMPARE(broken(), QString());
        QCOMPARE(nav->topScreen()->objectName(), QStringLiteral("PesanPage"));
        QVERIFY(qobject_cast<BottomSheet*>(nav->top()));
        QVERIFY(dialog && dialog->isVisible());
        QVERIFY(nav->pushNamed(QStringLiteral("/notifikasi")));
        QTRY_VERIFY(!dialog || !dialog->isVisible());
        settleStep();
        QCOMPARE(topName(nav), QStringLiteral("NotifikasiPage"));
        QCOMPARE(broken(), QString());
    }

    // A tab of the cashier's shell chosen while something stands over the shell
    // (a reader presses it through its accessible action; no click reaches
    // it): what stood over the old tab goes with it, as with a screen that
    // leaves, and nothing is left answering for a tab that is gone.
    void tabChangeClosesWhatStoodOverTheTab_data() {
        QTest::addColumn<QString>("overlay");
        QTest::addColumn<KasirPage::TabItem>("from");
        QTest::addColumn<KasirPage::TabItem>("to");
        using Tab = KasirPage::TabItem;
        QTest::newRow("side menu over Home, to Transaksi Kasir")
            << "side menu" << Tab::home << Tab::transaksi;
        QTest::newRow("side menu over Transaksi Kasir, to Home")
            << "side menu" << Tab::transaksi << Tab::home;
        // The owner's account tab says "Anda Bukan Kasir" over itself.
        QTest::newRow("alert over Akun, to Transaksi Kasir")
            << "alert" << Tab::akun << Tab::transaksi;
        QTest::newRow("cart drawer over Home, to Transaksi Kasir")
            << "cart drawer" << Tab::home << Tab::transaksi;
        QTest::newRow("cart drawer over Home, to Home again")
            << "cart drawer" << Tab::home << Tab::home;
    }
    void tabChangeClosesWhatStoodOverTheTab() {
        QFETCH(QString, overlay);
        QFETCH(KasirPage::TabItem, from);
        QFETCH(KasirPage::TabItem, to);
        if (!std::exchange(m_cartFilled, true)) {
            fillOwnersCart();
        }
        app->resize(1000, 720);  // the side menu as a drawer
        const QString index = from == KasirPage::TabItem::home        ? "0"
                              : from == KasirPage::TabItem::transaksi ? "1"
                                                                      : "2";
        auto* shell = qobject_cast<KasirPage*>(Pages::create("KasirPage", {{"index", index}}));
        nav->pushAndRemoveAll(shell);
        settleStep();
        QPointer<QWidget> tab = shell->currentScreen();
        if (overlay == QLatin1String("side menu")) {
            auto* button = tab->findChild<QToolButton*>("menuButton");
            QVERIFY(button && button->isVisible());
            button->click();
        } else if (overlay == QLatin1String("alert")) {
            QTRY_VERIFY(qobject_cast<AlertDialog*>(nav->top()));
        } else {
            auto* badge = tab->findChild<CartBadge*>();
            QTRY_VERIFY(!badge->count().isEmpty());
            badge->click();
        }
        settleStep();
        QPointer<Overlay> over = qobject_cast<Overlay*>(nav->top());
        QVERIFY(over && nav->isOverlay(over));
        QCOMPARE(broken(), QString());

        QAccessibleInterface* pressed = QAccessible::queryAccessibleInterface(shell->tabButton(to));
        QVERIFY(pressed && pressed->actionInterface());
        pressed->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        QTRY_VERIFY(!tab);  // made anew, whichever tab it is
        settleStep();
        QCOMPARE(shell->currentTab(), to);
        QVERIFY(!over || !nav->contains(over));
        QCOMPARE(nav->top(), shell);
        QCOMPARE(broken(), QString());
        settle(app.get());
        screenshot(app.get(), QStringLiteral("tab-after-%1").arg(overlay).replace(' ', '-'));
    }

    // The PPOB section's tabs are hosts as the cashier's are: the side menu
    // opened over one goes when a reader presses another.
    void ppobTabChangeClosesTheDrawer_data() {
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("to");
        QTest::newRow("Home to Transaksi") << 0 << 1;
        QTest::newRow("Transaksi to Margin") << 1 << 2;
    }
    void ppobTabChangeClosesTheDrawer() {
        QFETCH(int, from);
        QFETCH(int, to);
        app->resize(1000, 720);
        auto* shell =
            qobject_cast<PpobPage*>(Pages::create("PpobPage", {{"index", QString::number(from)}}));
        nav->pushAndRemoveAll(shell);
        settleStep();
        QPointer<QWidget> tab = shell->currentPage();
        auto* button = tab->findChild<QToolButton*>("menuButton");
        QVERIFY(button && button->isVisible());
        button->click();
        settleStep();
        QPointer<DrawerOverlay> drawer = qobject_cast<DrawerOverlay*>(nav->top());
        QVERIFY(drawer);
        QAccessibleInterface* pressed = QAccessible::queryAccessibleInterface(shell->tabButton(to));
        QVERIFY(pressed && pressed->actionInterface());
        pressed->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        QTRY_VERIFY(!tab);
        settleStep();
        QVERIFY(!drawer || !nav->contains(drawer));
        QCOMPARE(nav->top(), shell);
        QCOMPARE(broken(), QString());
    }

    // The back action on an alert: one with a single way out takes it; one with a
    // choice takes its cancelling button; one with a choice but nothing that
    // cancels, one without buttons and one made to stay are left open.
    void escapeOnEachAlert_data() {
        QTest::addColumn<QStringList>("labels");
        QTest::addColumn<bool>("staysByChoice");  // setClosedByBack(false)
        QTest::addColumn<QString>("pressed");     // empty: it stays
        QTest::newRow("one: OK") << QStringList{"OK"} << false << "OK";
        QTest::newRow("one: Kembali") << QStringList{"Kembali"} << false << "Kembali";
        QTest::newRow("one: TUTUP") << QStringList{"TUTUP"} << false << "TUTUP";
        QTest::newRow("choice: Batal, OK") << QStringList{"Batal", "OK"} << false << "Batal";
        QTest::newRow("choice: NANTI, LIHAT") << QStringList{"NANTI", "LIHAT"} << false << "NANTI";
        QTest::newRow("choice: Kembali, Lanjut")
            << QStringList{"Kembali", "Lanjut"} << false << "Kembali";
        QTest::newRow("choice: Kembali, Login Toko")
            << QStringList{"Kembali", "Login Toko"} << false << "Kembali";
        QTest::newRow("choice: Tutup, Catat Kasbon")
            << QStringList{"Tutup", "Catat Kasbon"} << false << "Tutup";
        QTest::newRow("choice: Lanjut, Batal")
            << QStringList{"Lanjut", "Batal"} << false << "Batal";
        QTest::newRow("choice without cancel: Daftar QRIS, OK")
            << QStringList{"Daftar QRIS", "OK"} << false << "";
        QTest::newRow("no buttons") << QStringList{} << false << "";
        QTest::newRow("made to stay: OK") << QStringList{"OK"} << true << "";
    }
    void escapeOnEachAlert() {
        QFETCH(QStringList, labels);
        QFETCH(bool, staysByChoice);
        QFETCH(QString, pressed);
        QWidget* screen = nav->topScreen();
        for (Way way : {Way::Escape, Way::AltLeft, Way::MouseBack}) {
            QStringList presses;
            QList<AlertDialog::Button> buttons;
            for (const QString& label : labels) {
                buttons << AlertDialog::Button::closing(label, Theme::primary(),
                                                        [&presses, label] { presses << label; });
            }
            QPointer<AlertDialog> alert =
                AlertDialog::show(screen, AlertDialog::Kind::Info, "Judul", "Teks", buttons);
            alert->setClosedByBack(!staysByChoice);
            settleStep();
            pressBack(way);
            settleStep();
            QCOMPARE(presses, pressed.isEmpty() ? QStringList() : QStringList{pressed});
            QCOMPARE(alert && alert->isOpen(), pressed.isEmpty());
            QCOMPARE(nav->topScreen(), screen);  // never the screen beneath it
            QCOMPARE(broken(), QString());
            if (alert) {
                alert->close();
            }
        }
    }

    // The dashboard's due reminders close on each back action as "NANTI" would,
    // opening nothing; one back action closes one, the other stays on top.
    void backOnTheDashboardsReminders_data() {
        QTest::addColumn<int>("kasbon");
        QTest::addColumn<int>("hutang");
        QTest::addColumn<Way>("way");
        QTest::addColumn<bool>("unfocused");  // the key reaches the window itself
        QTest::newRow("HUTANG, Escape") << 0 << 3 << Way::Escape << false;
        QTest::newRow("HUTANG, Escape, nothing focused") << 0 << 3 << Way::Escape << true;
        QTest::newRow("HUTANG, Alt+Left") << 0 << 3 << Way::AltLeft << false;
        QTest::newRow("HUTANG, mouse back") << 0 << 3 << Way::MouseBack << false;
        QTest::newRow("KASBON, Escape") << 2 << 0 << Way::Escape << false;
        QTest::newRow("KASBON and HUTANG, Escape") << 2 << 3 << Way::Escape << false;
    }
    void backOnTheDashboardsReminders() {
        QFETCH(int, kasbon);
        QFETCH(int, hutang);
        QFETCH(Way, way);
        QFETCH(bool, unfocused);
        backend->setDueCounts(LocalBackend::kHeadOfficeStoreId, kasbon, hutang);
        nav->pushAndRemoveAll(Pages::create("HomePage"));
        const int reminders = (kasbon > 0) + (hutang > 0);
        QTRY_COMPARE(openAlerts(nav).size(), reminders);
        settleStep();
        QCOMPARE(openAlerts(nav).size(), reminders);
        for (int left = reminders; left > 0; --left) {
            auto* alert = qobject_cast<AlertDialog*>(nav->top());
            QVERIFY(alert);
            QVERIFY(QStringList({"KASBON", "HUTANG"}).contains(alert->title()));
            const QPointer<AlertDialog> closing(alert);
            if (unfocused && QApplication::focusWidget()) {
                QApplication::focusWidget()->clearFocus();
            }
            pressBack(way);
            settleStep();
            QVERIFY(!closing || !nav->contains(closing));
            QCOMPARE(openAlerts(nav).size(), left - 1);
            QCOMPARE(broken(), QString());
        }
        QCOMPARE(topName(nav), QStringLiteral("HomePage"));
        QCOMPARE(nav->entries().size(), 1);  // no due list opened
    }

    // "Akun Nonaktif" stays over the dashboard until its "OK".
    void inactiveAccountAlertStaysOnBack() {
        signIn(Role::InactiveOwner);
        m_otherSignIn = true;
        nav->pushAndRemoveAll(Pages::create("HomePage"));
        QTRY_COMPARE(openAlerts(nav).size(), 1);
        settleStep();
        AlertDialog* inactive = openAlerts(nav).first();
        QCOMPARE(inactive->title(), QStringLiteral("Akun Nonaktif"));
        for (Way way : {Way::Escape, Way::AltLeft, Way::MouseBack}) {
            pressBack(way);
        }
        settleStep();
        QCOMPARE(nav->top(), inactive);
        QCOMPARE(broken(), QString());
        QVERIFY(named(inactive, "OK"));
        named(inactive, "OK")->click();
        settleStep();
        QCOMPARE(topName(nav), QStringLiteral("HomePage"));
    }

    // A due reminder that arrives after a screen covered the dashboard waits
    // beneath that screen, and shows when the dashboard does again.
    void lateAlertWaitsForItsScreen() {
        backend->setDueCounts(LocalBackend::kHeadOfficeStoreId, 0, 3);
        backend->failNext("app/v1/hutang/jatuhtempojumlah", localbackend::Fault::held());
        // The earlier dashboards' requests are not this one's.
        backend->clearRequests();
        QWidget* home = Pages::create("HomePage");
        nav->pushAndRemoveAll(home);
        QTRY_VERIFY(!backend->requestsTo("app/v1/hutang/jatuhtempojumlah").isEmpty());
        QWidget* pesan = Pages::create("PesanPage");
        nav->push(pesan);
        backend->releaseHeld();
        settleStep();
        QCOMPARE(nav->top(), pesan);
        QCOMPARE(openAlerts(nav).size(), 1);
        QVERIFY(!openAlerts(nav).first()->isVisible());
        m_opener.insert(openAlerts(nav).first(), home);  // the dashboard asked for it
        QCOMPARE(broken(), QString());
        nav->remove(pesan);
        settleStep();
        QCOMPARE(nav->top(), openAlerts(nav).first());
        QVERIFY(nav->top()->isVisible());
        QCOMPARE(nav->ownerOf(nav->top()), home);
        QCOMPARE(broken(), QString());
    }

    // The seeded walk.
    void walk() {
        const quint32 seed = qEnvironmentVariableIsSet("SORVINA_WALK_SEED")
                                 ? qEnvironmentVariable("SORVINA_WALK_SEED").toUInt()
                                 : QRandomGenerator::global()->generate();
        const int steps = qEnvironmentVariableIsSet("SORVINA_WALK_STEPS")
                              ? qEnvironmentVariableIntValue("SORVINA_WALK_STEPS")
                              : 3000;
        qInfo("walk: seed %u, %d steps (SORVINA_WALK_SEED, SORVINA_WALK_STEPS)", seed, steps);
        QRandomGenerator rng(seed);
        backend->setDueCounts(LocalBackend::kHeadOfficeStoreId, 1, 2);
        if (!std::exchange(m_cartFilled, true)) {
            fillOwnersCart();
        }
        QStringList done;
        QHash<QString, int> kinds;
        bool wide = true;

        for (int step = 0; step < steps; ++step) {
            struct Action {
                QString kind;
                QString name;
                std::function<void()> run;
            };
            QList<Action> back, menu, overlays, other;
            QWidget* top = nav->top();
            QWidget* screen = nav->topScreen();
            QFileDialog* dialog = openDialog();
            const auto add = [](QList<Action>& list, const QString& kind, QAbstractButton* b,
                                const QString& name) {
                if (b) {
                    list.append({kind, name, [b = QPointer<QAbstractButton>(b)] {
                                     if (b) {
                                         b->click();
                                     }
                                 }});
                }
            };
            // Beneath the file dialog only a reader reaches, and finds nothing.
            const auto addBeneath = [this](QList<Action>& list, const QString& kind,
                                           QAbstractButton* b, const QString& name) {
                if (b) {
                    list.append({kind, name + " (a reader, beneath the file dialog)",
                                 [this, b = QPointer<QAbstractButton>(b), name] {
                                     if (b) {
                                         pressBeneathTheDialog(b, name);
                                     }
                                 }});
                }
            };

            // A reader's side-menu entries: the panel's even beneath an overlay
            // or the file dialog (where they answer nothing); the drawer's when
            // it is on top.
            MenuPage* menuPage = panelOf(screen);
            if (auto* drawer = qobject_cast<DrawerOverlay*>(top);
                drawer && drawer->menu()->isSettled()) {
                menuPage = drawer->menu();
            }
            if (menuPage) {
                // The areas whose screens open overlays come up three times as often.
                static const QStringList overlaid = {"Toko",   "Kasir",  "Pesan",
                                                     "Kasbon", "Hutang", "Barang / Jasa"};
                for (int i = 0; i < MenuPage::kEntryCount; ++i) {
                    if (menuPage->isShown(i) && menuPage->entryButton(i)->isVisibleTo(menuPage)) {
                        for (int n = overlaid.contains(menuPage->label(i)) ? 3 : 1; n > 0; --n) {
                            if (dialog) {
                                addBeneath(menu, "menu", menuPage->entryButton(i),
                                           "menu " + menuPage->label(i));
                            } else {
                                add(menu, "menu", menuPage->entryButton(i),
                                    "menu " + menuPage->label(i));
                            }
                        }
                    }
                }
            }
            // The cashier shell's tabs, pressed by a reader even beneath an
            // overlay (the side menu, the cart drawer, a sheet).
            if (auto* shell = qobject_cast<KasirPage*>(screen); shell && !dialog) {
                for (auto tab : {KasirPage::TabItem::home, KasirPage::TabItem::transaksi,
                                 KasirPage::TabItem::akun}) {
                    add(menu, "tab", shell->tabButton(tab), "tab " + KasirPage::label(tab));
                }
            }
            if (dialog) {
                back.append({"back", "Escape in the file dialog",
                             [dialog] { QTest::keyClick(dialog, Qt::Key_Escape); }});
                // A reader presses what lies beneath the dialog and its sheet,
                // which would open a screen over the dialog's: nothing answers.
                for (const char* name : {"Import Excel", "Tambah Kategori"}) {
                    addBeneath(overlays, "beneath the file dialog", named(screen, name), name);
                }
                // A screen the program opens by itself (a route, as a tapped
                // notification opens one) comes over the dialog's.
                overlays.append({"beneath the file dialog", "route /notifikasi",
                                 [this] { nav->pushNamed(QStringLiteral("/notifikasi")); }});
            } else {
                back.append({"back", "Escape", [this] { pressBack(Way::Escape); }});
                back.append({"back", "Alt+Left", [this] { pressBack(Way::AltLeft); }});
                back.append({"back", "mouse back", [this] { pressBack(Way::MouseBack); }});
                back.append({"back", "title bar back", [this] { pressBack(Way::TitleBarBack); }});
                other.append({"resize", wide ? "narrow window" : "wide window", [this, &wide] {
                                  wide = !wide;
                                  app->resize(wide ? QSize(1366, 768) : QSize(1000, 720));
                              }});
                if (top == screen) {
                    add(overlays, "sheet", named(screen, "Kirim Foto"), "Kirim Foto");
                    add(overlays, "sheet", named(screen, "Pilih Foto"), "Pilih Foto");
                    // The forms that open a picker or a sheet: a due date, a product photo.
                    if (QStringList{"KasbonPage", "HutangPage", "BarangPage"}.contains(
                            screen->objectName())) {
                        add(overlays, "add form", named(screen, "Tambah"), "Tambah");
                    }
                    add(overlays, "date picker", named(screen, "Pilih Tanggal"), "Pilih Tanggal");
                    add(overlays, "alert", named(screen, "QRIS"), "QRIS tile");
                    for (auto* button : screen->findChildren<QToolButton*>("menuButton")) {
                        if (button->isVisibleTo(screen)) {
                            add(menu, "drawer", button, "open the drawer");
                        }
                    }
                    // The store profile: "Akun" on the dashboard, then a new name saved.
                    if (screen->objectName() == QLatin1String("HomePage")) {
                        add(overlays, "store profile", named(screen, "Akun"), "Akun");
                    }
                    if (auto* akun = qobject_cast<AkunPage*>(screen);
                        akun && akun->saveButton()->isVisible()) {
                        const QString name = QStringLiteral("Toko Jalan %1").arg(step);
                        overlays.append({"store profile", "save the name " + name,
                                         [akun = QPointer<AkunPage>(akun), name] {
                                             if (!akun) {
                                                 return;
                                             }
                                             QLineEdit* edit = akun->field("Nama")->edit();
                                             edit->selectAll();
                                             QTest::keyClicks(edit, name);
                                             akun->saveButton()->click();
                                         }});
                    }
                    auto* badge = screen->findChild<CartBadge*>();
                    if (badge && badge->isVisible() && !badge->count().isEmpty() &&
                        badge->count() != QLatin1String("0")) {
                        add(overlays, "cart drawer", badge, "Keranjang");
                    }
                } else if (auto* sheet = qobject_cast<BottomSheet*>(top)) {
                    add(overlays, "file dialog", named(sheet, "Gallery"), "Gallery");
                    for (const char* choice : {"TUNAI", "QRIS", "EDC"}) {
                        add(overlays, "payment", named(sheet, choice), choice);
                    }
                } else if (auto* cart = top->findChild<KeranjangPage*>();
                           cart && qobject_cast<EndDrawer*>(top)) {
                    add(overlays, "payment sheet", cart->pembayaranButton(), "Pembayaran");
                    add(overlays, "cart", cart->kasbonBox(), "Kasbon ?");
                    add(overlays, "cart", cart->diskonBox(), "Diskon ?");
                    if (cart->pilihButton()->isVisible()) {
                        add(overlays, "date picker", cart->pilihButton(), "Pilih (Tgl Tempo)");
                    }
                } else if (auto* alert = qobject_cast<AlertDialog*>(top)) {
                    // Its buttons, but none that signs out, deletes, pays or records.
                    static const QStringList safe = {"OK",     "NANTI",   "LIHAT",      "Batal",
                                                     "BATAL",  "Kembali", "Tutup",      "TUTUP",
                                                     "Lanjut", "Pilih",   "Daftar QRIS"};
                    for (const QString& label : safe) {
                        add(overlays, "alert button", alert->button(label),
                            "\"" + alert->title() + "\" " + label);
                    }
                } else if (auto* picker = qobject_cast<DatePicker*>(top)) {
                    add(overlays, "date picker", picker->okButton(), "date OK");
                    add(overlays, "date picker", picker->cancelButton(), "date Batal");
                }
            }

            // Back often, the menu and the overlays as often, a resize now and then.
            QList<Action>* group = nullptr;
            while (!group) {
                const int roll = int(rng.bounded(100));
                QList<Action>* pick = roll < 35   ? &back
                                      : roll < 60 ? &menu
                                      : roll < 97 ? &overlays
                                                  : &other;
                group = pick->isEmpty() ? nullptr : pick;
            }
            // Each kind of step in the group as likely as another, however many
            // buttons it has (the menu's twenty entries, an alert's one).
            QStringList groupKinds;
            for (const Action& a : std::as_const(*group)) {
                if (!groupKinds.contains(a.kind)) {
                    groupKinds << a.kind;
                }
            }
            const QString kind = groupKinds.at(int(rng.bounded(qsizetype(groupKinds.size()))));
            QList<Action> ofKind;
            for (const Action& a : std::as_const(*group)) {
                if (a.kind == kind) {
                    ofKind << a;
                }
            }
            const Action action = ofKind.at(int(rng.bounded(qsizetype(ofKind.size()))));
            done << QStringLiteral("%1. %2").arg(step).arg(action.name);
            ++kinds[action.kind];
            action.run();
            settleStep();
            const QString why = broken();
            if (!why.isEmpty()) {
                const QStringList last = done.mid(qMax(0, done.size() - 40));
                QFAIL(qPrintable(QStringLiteral("seed %1, step %2: %3\n%4\nsteps:\n%5")
                                     .arg(seed)
                                     .arg(step)
                                     .arg(why, describe(nav), last.join('\n'))));
            }
        }
        QStringList counts;
        for (auto it = kinds.constBegin(); it != kinds.constEnd(); ++it) {
            counts << QStringLiteral("%1 %2").arg(it.key()).arg(it.value());
        }
        counts.sort();
        qInfo("walk: %s", qPrintable(counts.join(", ")));
        // Every kind of overlay was met (a walk of this length meets each).
        if (steps >= 1000) {
            for (const char* kind :
                 {"sheet", "file dialog", "cart drawer", "payment sheet", "date picker",
                  "alert button", "menu", "back", "tab", "drawer", "store profile", "resize"}) {
                QVERIFY2(kinds.value(kind) > 0, kind);
            }
        }
    }
};

QTEST_MAIN(TestStackWalk)
#include "tst_stack_walk.moc"
