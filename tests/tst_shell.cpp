// The program shell on real widgets: start-up, the splash's roads, the
// navigation stack with its overlays, alerts, the loading dialog, snackbars,
// notification routing and the responsive side panel.

#include <qcoro/qcorosignal.h>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include "apiservice/session_store.h"
#include "app/my_app.h"
#include "app/splash_screen.h"
#include "app/startup.h"
#include "app_test.h"
#include "widgets/page_registry.h"
#include "platform/background_tasks.h"
#include "platform/delay.h"
#include "platform/local_notifications.h"
#include "platform/push_messaging.h"
#include "platform/secret_store.h"
#include "test_support.h"
#include "widgets/alert_dialog.h"
#include "widgets/desktop_panel_body.h"
#include "widgets/loading_page.h"
#include "widgets/menu.h"
#include "widgets/navigator.h"
#include "pages/phone_notifications.h"
#include "pages/photodetailpath_page.h"
#include "platform/platform_detail.h"
#include "widgets/responsive.h"
#include "widgets/snackbar.h"
#include "widgets/zoomable_image.h"

using namespace TestSupport;

namespace {

// Phone facilities that record what the program asked of them.
struct FakePhone : PushMessaging, BackgroundTasks {
    QStringList calls;
    std::optional<PushMessage> launching;
    BackgroundTasks::Dispatcher dispatcher;

    QCoro::Task<void> initialize() override {
        calls << "push.initialize";
        co_return;
    }
    QCoro::Task<void> requestPermission() override {
        calls << "push.requestPermission";
        co_return;
    }
    QCoro::Task<std::optional<PushMessage>> initialMessage() override {
        calls << "push.initialMessage";
        co_return launching;
    }
    QCoro::Task<std::optional<QString>> token() override { co_return std::nullopt; }
    void initialize(Dispatcher d, bool debug) override {
        dispatcher = d;
        calls << QStringLiteral("tasks.initialize debug=%1").arg(debug);
    }
    void registerPeriodicTask(const QString& unique, const QString& name, int seconds,
                              int delay) override {
        calls << QStringLiteral("tasks.register %1 %2 %3 %4")
                     .arg(unique, name)
                     .arg(seconds)
                     .arg(delay);
    }
};

struct FakeNotifications : LocalNotifications {
    QStringList calls;
    QList<LocalNotification> shown;
    QCoro::Task<bool> initialize(NotificationChannel channel, bool) override {
        calls << "notifications.initialize " + channel.key;
        co_return true;
    }
    QCoro::Task<bool> show(LocalNotification n) override {
        shown << n;
        co_return true;
    }
};

// A keychain that holds its reads until told to answer; then every read,
// held or later, answers "not stored".
class HeldKeychain : public QObject, public SecretStore {
    Q_OBJECT
public:
    int reads = 0;
    bool answering = false;
    void release() {
        answering = true;
        Q_EMIT answer();
    }
    QCoro::Task<ReadResult> read(QString) override {
        ++reads;
        if (!answering) {
            auto answered = qCoro(this, &HeldKeychain::answer);
            co_await std::move(answered);
        }
        co_return ReadResult{};
    }
    QCoro::Task<QString> write(QString, QString) override { co_return QString(); }
    QCoro::Task<QString> remove(QString) override { co_return QString(); }

Q_SIGNALS:
    void answer();
};

SplashScreen* splashIn(Navigator* nav) {
    for (QWidget* e : nav->entries()) {
        if (auto* splash = qobject_cast<SplashScreen*>(e)) {
            return splash;
        }
    }
    return nullptr;
}

}  // namespace

// Each test opens its own window, as the program starts.
class TestShell : public AppTest {
    Q_OBJECT

private slots:
    void initTestCase() {
        setUpBackend();
        backend->setDueCounts(localbackend::LocalBackend::kHeadOfficeStoreId, 0, 0);
    }
    void cleanup() {
        PlatformDetails::instance().overrideForTests(true, false);
        PushMessaging::setInstance(nullptr);
        BackgroundTasks::setInstance(nullptr);
        LocalNotifications::setInstance(nullptr);
        SecretStore::setSystemForTests(nullptr);
        clearSession();
    }

    void splashLandsOnChooserWhenSignedOut() {
        clearSession();
        Delay::startRecording();
        auto app = openWindow();
        Navigator* nav = app->navigator();
        QCOMPARE(topName(nav), QStringLiteral("SplashScreen"));
        // The splash's 3 seconds, asked for once its first frame is shown.
        QTRY_VERIFY(Delay::recorded().contains(std::chrono::milliseconds(3000)));
        Delay::stopRecording();
        screenshot(app.get(), "splash");
        QTRY_COMPARE(topName(nav), QStringLiteral("MenuutamaPage"));
        QCOMPARE(nav->entries().size(), 1);
    }

    // The 3 seconds run while the keychain is read, not after it: a keychain that
    // answers only once they are over leaves the splash at once.
    void splashWaitsAlongsideTheKeychain() {
        HeldKeychain keychain;
        SecretStore::setSystemForTests(&keychain);
        SessionStore::instance().resetForTests();
        auto app = openWindow();
        Navigator* nav = app->navigator();
        QPointer<SplashScreen> splash = splashIn(nav);
        QVERIFY(splash);
        QTRY_COMPARE(keychain.reads, 1);
        QTRY_VERIFY(splash->waitIsOver());
        QCOMPARE(topName(nav), QStringLiteral("SplashScreen"));  // nowhere to go yet
        keychain.release();
        QTRY_COMPARE(topName(nav), QStringLiteral("MenuutamaPage"));
        QCOMPARE(nav->entries().size(), 1);
    }

    // The 3 seconds count from the logo's frame on the screen: a drawing of the
    // splash elsewhere (a grab) starts nothing, and the wait is asked for only
    // once a shown frame holds the logo.
    void splashCountsFromItsFrameOnScreen() {
        clearSession();
        const std::chrono::milliseconds splashWait(3000);
        Delay::startRecording();
        auto stop = qScopeGuard([] { Delay::stopRecording(); });
        QWidget window;  // as in the program's window: a child of a window
        window.resize(640, 480);
        auto* splash = new SplashScreen(&window);
        splash->resize(window.size());
        const QImage drawn = splash->grab().toImage();
        QVERIFY(!drawn.isNull());
        // The keychain read it started has answered and the screen to land on is
        // built: the wait would have been asked for by now.
        QTRY_VERIFY(splash->screenAhead());
        QVERIFY(!Delay::recorded().contains(splashWait));
        QVERIFY(!splash->logoShown());
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QTRY_VERIFY(Delay::recorded().contains(splashWait));
        QVERIFY(splash->logoShown());
        QTRY_VERIFY(splash->waitIsOver());
    }

    void splashLandsOnDashboardWhenSignedIn() {
        signIn(Role::Owner);
        SessionStore::instance().resetForTests();  // answer from the keychain, as at start
        auto app = openWindow();
        Navigator* nav = app->navigator();
        QTRY_COMPARE(topName(nav), QStringLiteral("HomePage"));
        QCOMPARE(nav->entries().size(), 1);
    }

    // The logo is in the splash's first frame. The screen it lands on is built
    // and drawn while it shows, asking for nothing, and is the one that takes
    // its place; only then does it ask.
    void splashBuildsItsDestinationAhead_data() {
        QTest::addColumn<bool>("signedIn");
        QTest::addColumn<QString>("destination");
        QTest::newRow("signed in") << true << "HomePage";
        QTest::newRow("signed out") << false << "MenuutamaPage";
    }
    void splashBuildsItsDestinationAhead() {
        QFETCH(bool, signedIn);
        QFETCH(QString, destination);
        if (signedIn) {
            signIn(Role::Owner);
        }
        SessionStore::instance().resetForTests();  // answer from the keychain, as at start
        QTRY_VERIFY(repliesTaken());
        backend->clearRequests();
        // The whole 3 seconds, thrice: room to look at the splash before they end.
        Delay::setScale(3);
        auto restore = qScopeGuard([] { Delay::setScale(0.1); });
        auto app = openWindow(1280, 760);
        Navigator* nav = app->navigator();
        QPointer<SplashScreen> splash = splashIn(nav);
        QVERIFY(splash);
        QTRY_VERIFY(splash->logoShown());
        QTRY_VERIFY(splash->screenAhead());
        QVERIFY2(!splash->waitIsOver(), "the machine took longer than the splash");
        QPointer<QWidget> ahead = splash->screenAhead();
        QCOMPARE(ahead->objectName(), destination);
        QVERIFY(!ahead->isVisible());
        QVERIFY(repliesTaken());  // nothing asked
        QCOMPARE(backend->requests().size(), 0);
        // It takes the splash's place as the wait ends, in the same turn.
        QTRY_VERIFY(!splash || splash->waitIsOver());
        QCOMPARE(nav->topScreen(), ahead.data());
        QCOMPARE(nav->entries().size(), 1);
        QVERIFY(!splash || !splash->screenAhead());
        // Every part of it paints once shown, the menu panel its drawing made included.
        for (QWidget* widget : ahead->findChildren<QWidget*>()) {
            QVERIFY2(widget->updatesEnabled(), widget->metaObject()->className());
        }
        if (signedIn) {
            QTRY_COMPARE(backend->requestsTo("app/v1/toko").size(), 2);  // it and its menu
            auto* panel = ahead->findChild<DesktopPanelBody*>();
            QVERIFY(panel);
            auto* menu = qobject_cast<MenuPage*>(panel->panel());
            QVERIFY(menu);
            QTRY_VERIFY(!menu->storeName().isEmpty());
            screenshot(app.get(), "splash-landed-dashboard");
        }
    }

    void desktopStartPreparesNoPhoneFacility() {
        FakePhone phone;
        FakeNotifications notifications;
        PushMessaging::setInstance(&phone);
        BackgroundTasks::setInstance(&phone);
        LocalNotifications::setInstance(&notifications);
        wait(Startup::preparePlatform());
        QVERIFY(phone.calls.isEmpty());
        QVERIFY(notifications.calls.isEmpty());
    }

    void phoneStartPreparesFacilitiesInOrder() {
        PlatformDetails::instance().overrideForTests(false, true);
        FakePhone phone;
        FakeNotifications notifications;
        PushMessaging::setInstance(&phone);
        BackgroundTasks::setInstance(&phone);
        LocalNotifications::setInstance(&notifications);
        wait(Startup::preparePlatform());
        QTRY_COMPARE(notifications.calls, QStringList{"notifications.initialize alerts"});
        QCOMPARE(phone.calls, QStringList({"push.initialize", "push.requestPermission",
                                           "tasks.initialize debug=1",
                                           "tasks.register 1 NotifikasiRealtime 21600 0"}));
        // A due run posts the three information notifications, in order.
        QVERIFY(phone.dispatcher("NotifikasiRealtime"));
        QTRY_COMPARE(notifications.shown.size(), 3);
        QCOMPARE(notifications.shown[0].title, QStringLiteral("informasi"));
        QVERIFY(notifications.shown[0].body.contains(" / Email : "));
        QCOMPARE(notifications.shown[1].title, QStringLiteral("Informasi Kasir"));
        QCOMPARE(notifications.shown[2].title, QStringLiteral("Informasi PPOB"));
        for (const auto& n : notifications.shown) {
            QCOMPARE(n.payload.value("navigate"), QStringLiteral("/home"));
            QCOMPARE(n.actions.size(), 1);
            QCOMPARE(n.actions[0].key, QStringLiteral("selengkapnya"));
            QCOMPARE(n.actions[0].label, QStringLiteral("Selengkapnya"));
            QCOMPARE(n.channelKey, QStringLiteral("alerts"));
        }
    }

    // A phone launched by a push message opens its screen at once over the
    // splash, which stays beneath it and starts no timer.
    void phoneLaunchMessageOpensItsRoute_data() {
        QTest::addColumn<QString>("page");
        QTest::addColumn<QString>("top");
        QTest::newRow("pesan") << "/pesan"
                               << "PesanPage";
        QTest::newRow("transaksi ppob") << "/transaksippob"
                                        << "TransaksippobPage";
        QTest::newRow("unknown route") << "/nowhere"
                                       << "HomePage";
        QTest::newRow("no page") << ""
                                 << "HomePage";
    }
    void phoneLaunchMessageOpensItsRoute() {
        QFETCH(QString, page);
        QFETCH(QString, top);
        signIn(Role::Owner);
        PlatformDetails::instance().overrideForTests(false, true);
        FakePhone phone;
        phone.launching = PushMessage{true, "t", "b", {{"page", page}}};
        PushMessaging::setInstance(&phone);
        auto app = openWindow();
        Navigator* nav = app->navigator();
        QTRY_COMPARE(topName(nav), top);
        if (top != QLatin1String("HomePage")) {
            QCOMPARE(nav->entries().size(), 2);
            QPointer<SplashScreen> splash = splashIn(nav);
            QVERIFY(splash);
            QTRY_VERIFY(splash->waitIsOver());
            QCoreApplication::processEvents();
            QCOMPARE(topName(nav), top);
            QVERIFY(nav->pop());
            QCOMPARE(topName(nav), QStringLiteral("SplashScreen"));
        }
    }

    void alertBeneathAPushedScreenReturnsOnBack() {
        auto app = openWindow();
        Navigator* nav = app->navigator();
        nav->pushAndRemoveAll(Pages::create("MenuutamaPage"));
        AlertDialog* alert = AlertDialog::show(
            nav, AlertDialog::Kind::Info, "Belum Memiliki Akun Kasir ?",
            "Daftar Akun Kasir di Toko",
            {AlertDialog::Button::closing("BATAL", Theme::grey()),
             AlertDialog::Button::keeping("OK", Theme::primary(),
                                          [nav] { nav->push(Pages::create("BarangPage")); })});
        QTRY_VERIFY(alert->isVisible());
        settle(app.get());  // the slide-in
        screenshot(app.get(), "alert");
        QTest::mouseClick(buttonIn(alert, "OK"), Qt::LeftButton);
        QCOMPARE(topName(nav), QStringLiteral("BarangPage"));
        QVERIFY(!alert->isVisible());
        QVERIFY(nav->pop());
        QVERIFY(alert->isVisible());
        QCOMPARE(nav->top(), alert);
        QTest::mouseClick(buttonIn(alert, "BATAL"), Qt::LeftButton);
        QCOMPARE(topName(nav), QStringLiteral("MenuutamaPage"));
    }

    // A late replacement for a screen that already left the stack shows nothing.
    void replacingAGoneScreenDropsTheNewOne() {
        auto app = openWindow();
        Navigator* nav = app->navigator();
        QWidget* gone = Pages::create("BarangPage");
        nav->pushAndRemoveAll(gone);
        nav->push(Pages::create("KategoriPage"));
        nav->remove(gone);
        QPointer<QWidget> late = Pages::create("MenuutamaPage");
        nav->replace(gone, late);
        QCOMPARE(topName(nav), QStringLiteral("KategoriPage"));
        QCOMPARE(nav->entries().size(), 1);
        QTRY_VERIFY(late.isNull());
    }

    void tapBesideAnAlertLeavesItOpen() {
        auto app = openWindow();
        Navigator* nav = app->navigator();
        nav->pushAndRemoveAll(Pages::create("MenuutamaPage"));
        AlertDialog* alert =
            AlertDialog::show(nav, AlertDialog::Kind::Error, "Akun Nonaktif",
                              "Akun Anda Nonaktif, Silahkan Hubungi Admin!",
                              {AlertDialog::Button::closing("OK", Theme::primary())});
        QTest::mouseClick(alert, Qt::LeftButton, {}, QPoint(5, 5));
        QVERIFY(alert->isOpen());
        QCOMPARE(buttonIn(alert, "OK")->width(), 120);  // a single button is 120 wide
        QTest::mouseClick(buttonIn(alert, "OK"), Qt::LeftButton);
        QVERIFY(!alert->isOpen());
    }

    void loadingClosesByItsHandleUnderAnAlert() {
        auto app = openWindow();
        Navigator* nav = app->navigator();
        nav->pushAndRemoveAll(Pages::create("MenuutamaPage"));
        LoadingHandle loading = Loading().loading(nav);
        QVERIFY(loading.isOpen());
        screenshot(app.get(), "loading");
        QTest::mouseClick(nav->top(), Qt::LeftButton, {}, QPoint(5, 5));
        QVERIFY(loading.isOpen());
        AlertDialog* alert = AlertDialog::show(nav, AlertDialog::Kind::Warning, "T", "x", {});
        loading.close();
        QVERIFY(!loading.isOpen());
        QCOMPARE(nav->top(), alert);
        QCOMPARE(nav->entries().size(), 2);
        loading.close();  // a second close is harmless
        QCOMPARE(nav->entries().size(), 2);
    }

    void serverTextsShowAsPlainText() {
        auto app = openWindow();
        Navigator* nav = app->navigator();
        nav->pushAndRemoveAll(Pages::create("MenuutamaPage"));
        AlertDialog* alert = AlertDialog::show(nav, AlertDialog::Kind::Info, "<b>Reset</b>",
                                               "<img src=x>Email terkirim", {});
        auto* text = alert->findChild<QLabel*>("alertText");
        QCOMPARE(text->textFormat(), Qt::PlainText);
        QCOMPARE(text->text(), QStringLiteral("<img src=x>Email terkirim"));
        Snackbar::failure(nav, "<i>Gagal</i>");
        auto* bar = nav->findChild<QLabel*>("snackbar");
        QVERIFY(bar);
        QCOMPARE(bar->textFormat(), Qt::PlainText);
    }

    void snackbarShowsTwoSecondsAndIsReplaced() {
        auto app = openWindow();
        Navigator* nav = app->navigator();
        nav->pushAndRemoveAll(Pages::create("MenuutamaPage"));
        Snackbar::success(nav, "Berhasil Menyimpan Data");
        QCOMPARE(lastSnackbarText(), QStringLiteral("Berhasil Menyimpan Data"));
        QCOMPARE(lastSnackbarColor(), QColor(0x2E, 0x7D, 0x32));
        Snackbar::failure(nav, "Gagal Menampilkan Data");
        QCOMPARE(lastSnackbarText(), QStringLiteral("Gagal Menampilkan Data"));
        QCOMPARE(lastSnackbarColor(), QColor(0xD3, 0x2F, 0x2F));
        screenshot(app.get(), "snackbar");
        // A screen pushed meanwhile does not hide it.
        nav->push(Pages::create("BarangPage"));
        QCOMPARE(lastSnackbarText(), QStringLiteral("Gagal Menampilkan Data"));
        // Wherever it stands (above the list's "+" button), nothing covers it.
        QWidget* bar = nullptr;
        for (auto* label :
             nav->findChildren<QLabel*>(QStringLiteral("snackbar"), Qt::FindDirectChildrenOnly)) {
            if (!label->isHidden()) {
                bar = label;
            }
        }
        QVERIFY(bar);
        QCOMPARE(nav->childAt(bar->geometry().center()), bar);
        // Gone once its time is up (the time itself is pinned in tst_timers).
        waitPast(2 * Delay::scaled(std::chrono::milliseconds(2000)));
        QTRY_COMPARE(Snackbar::currentText(nav), QString());
    }

    // A tapped notification opens its route's screen over whatever shows.
    void tappedNotificationsAreRouted_data() {
        QTest::addColumn<QString>("navigate");
        QTest::addColumn<QString>("opened");
        QTest::newRow("home") << "/home"
                              << "HomePage";
        QTest::newRow("isi saldo") << "/isisaldoppob"
                                   << "IsisaldoppobtransaksiPage";
        QTest::newRow("pesan") << "/pesan"
                               << "PesanPage";
        QTest::newRow("notifikasi") << "/notifikasi"
                                    << "NotifikasiPage";
        QTest::newRow("transaksi") << "/transaksippob"
                                   << "TransaksippobPage";
        QTest::newRow("unknown") << "/kasir"
                                 << "";
        QTest::newRow("none") << ""
                              << "";
    }
    void tappedNotificationsAreRouted() {
        QFETCH(QString, navigate);
        QFETCH(QString, opened);
        FakeNotifications notifications;
        LocalNotifications::setInstance(&notifications);
        wait(NotificationawesomePage::initializeNotification());
        auto app = openWindow();
        Navigator* nav = app->navigator();
        nav->pushAndRemoveAll(Pages::create("HomePage"));
        QMap<QString, QString> payload;
        if (!navigate.isEmpty()) {
            payload.insert("navigate", navigate);
        }
        Q_EMIT notifications.tapped(payload, "selengkapnya");
        if (opened.isEmpty()) {
            QCOMPARE(nav->entries().size(), 1);
        } else {
            QCOMPARE(nav->entries().size(), 2);  // also HomePage over HomePage
            QCOMPARE(topName(nav), opened);
        }
    }

    void desktopWidthIsFrom1100() {
        QVERIFY(Responsive::isDesktopWidth(1100));
        QVERIFY(!Responsive::isDesktopWidth(1099.9));
        PlatformDetails& p = PlatformDetails::instance();
        QVERIFY(&p == &PlatformDetails::instance());
        QVERIFY(!(p.isDesktop() && p.isMobile()));
        p.overrideForTests(true, true);
        QVERIFY(!(p.isDesktop() && p.isMobile()));
    }

    // The side menu stands beside the photo only on a desktop-width window, and
    // follows the window across the line.
    void photoViewerFollowsTheDesktopWidth() {
        signIn(Role::Owner);  // the side menu sends a signed-out user to the chooser
        QTemporaryDir dir;
        QImage image(64, 48, QImage::Format_RGB32);
        image.fill(Qt::darkCyan);
        const QString path = dir.filePath("pilih.png");
        QVERIFY(image.save(path));
        auto app = openWindow(1000, 700);
        Navigator* nav = app->navigator();
        auto* viewer = new PhotodetailpathPage(path);
        nav->pushAndRemoveAll(viewer);
        QCOMPARE(viewer->view()->image().size(), QSize(64, 48));
        auto* body = viewer->findChild<DesktopPanelBody*>();
        QTRY_VERIFY(!body->panel());
        app->resize(1200, 700);
        QTRY_VERIFY(body->panel() != nullptr);
        QTRY_VERIFY(body->panel()->width() * 4 <= body->content()->width() + 8);
        app->resize(1099, 700);
        QTRY_VERIFY(!body->panel());
        viewer->view()->setZoom(2.0, QPointF(10, 10));
        QCOMPARE(viewer->view()->zoom(), 2.0);
        QTest::mouseDClick(viewer->view(), Qt::LeftButton);
        QCOMPARE(viewer->view()->zoom(), 1.0);
    }
};

QTEST_MAIN(TestShell)
#include "tst_shell.moc"
