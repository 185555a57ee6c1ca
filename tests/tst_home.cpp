// The dashboard, the store profile and the QRIS pages on real screens against
// the local backend: start checks and their alerts, tiles, the store photo,
// the storage gauge, editing the profile and uploading the QRIS image.

#include <QAbstractButton>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScopeGuard>
#include <QScrollArea>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <functional>

#include "apiservice/api.h"
#include "apiservice/session_store.h"
#include "app/my_app.h"
#include "app_test.h"
#include "json_of.h"
#include "models/json_text.h"
#include "pages/home/akun_page.h"
#include "pages/home/home_page.h"
#include "pages/home/qrisstatis_page.h"
#include "pages/kasir/kasir_page.h"
#include "widgets/page_registry.h"
#include "platform/app_version.h"
#include "platform/delay.h"
#include "platform/file_picker.h"
#include "platform/local_notifications.h"
#include "platform/opener.h"
#include "platform/push_messaging.h"
#include "test_support.h"
#include "widgets/alert_dialog.h"
#include "widgets/bottom_sheet.h"
#include "widgets/circle_image.h"
#include "widgets/count_badge.h"
#include "widgets/desktop_panel_body.h"
#include "widgets/display_text.h"
#include "widgets/loading_page.h"
#include "widgets/menu.h"
#include "widgets/navigator.h"
#include "widgets/painted_look.h"
#include "widgets/percent_gauge.h"
#include "pages/photodetail_page.h"
#include "platform/platform_detail.h"
#include "widgets/snackbar.h"
#include "widgets/theme.h"
#include "widgets/wrapped_label.h"

using namespace TestSupport;
using localbackend::Fault;
using localbackend::LocalBackend;

// Registers Role with the meta-type system so it can be a data column in addColumn and be read
// back with QFETCH.
Q_DECLARE_METATYPE(TestSupport::Role)

namespace {

// Phone facilities for the phone-only start checks.
struct FakePhone : PushMessaging, LocalNotifications {
    // Returned by token(). It stays std::nullopt unless the test sets it; phoneStartChecks sets it
    // to "device-token-1" and expects that value in the upload.
    std::optional<QString> pushToken;
    // Each notification passed to show, in order, so a test can count which foreground messages
    // became notifications.
    QList<LocalNotification> shown;
    // These overrides complete at once with no effect, and the channel setup reports success.
    QCoro::Task<void> initialize() override { co_return; }
    QCoro::Task<void> requestPermission() override { co_return; }
    QCoro::Task<std::optional<PushMessage>> initialMessage() override { co_return std::nullopt; }
    QCoro::Task<std::optional<QString>> token() override { co_return pushToken; }
    QCoro::Task<bool> initialize(NotificationChannel, bool) override { co_return true; }
    // One object serves as both PushMessaging and LocalNotifications, so what the app shows lands
    // in the same fake that emitted the message.
    QCoro::Task<bool> show(LocalNotification n) override {
        shown << n;
        co_return true;
    }
};

// What a label shows, before any line breaks of its width.
QString text(QWidget* page, const char* name) {
    // Looks the label up by object name.
    auto* label = page->findChild<QLabel*>(name);
    auto* wrapped = qobject_cast<WrappedLabel*>(label);
    return wrapped ? wrapped->wrappedText() : label->text();
}

// The most characters any label or button of the window lays out. A label
// lays out all of its text at every size change: a server text must reach it
// bounded (DisplayText), or a megabyte name freezes the window. A field that
// edits a server text holds it whole (a save sends it back unchanged) and is left
// out. How long the window pauses is measured in bench/bench_long_texts.
qsizetype longestLaidOutText(QWidget* window) {
    qsizetype longest = 0;
    for (QLabel* label : window->findChildren<QLabel*>()) {
        longest = qMax(longest, label->text().size());
        // A WrappedLabel is measured twice, by the text it lays out and by the text it holds, and
        // the larger counts.
        if (auto* wrapped = qobject_cast<WrappedLabel*>(label)) {
            longest = qMax(longest, wrapped->wrappedText().size());
        }
    }
    // Buttons are measured too, since a tile such as the balance shows a server value in its text.
    for (QAbstractButton* button : window->findChildren<QAbstractButton*>()) {
        longest = qMax(longest, button->text().size());
    }
    return longest;
}

}  // namespace

// Runs the dashboard, profile and QRIS screens inside the app window that AppTest opens, against a
// local backend whose faults and recorded requests each test sets and reads.
class TestHome : public AppTest {
    Q_OBJECT
    FakePicker picker;
    FakeOpener opener;
    // Holds the PNG files tests pick. QTemporaryDir removes it when the test object is destroyed.
    QTemporaryDir files;
    // Snapshot of the head-office store record taken once. init writes its fields back before
    // every test.
    QJsonObject headOffice;

    // Creates the page by its registered name and leaves it as the navigator's only entry. It
    // returns the page so tests can read its state.
    HomePage* openDashboard() {
        auto* home = qobject_cast<HomePage*>(Pages::create("HomePage"));
        nav->pushAndRemoveAll(home);
        return home;
    }
    // Writes a 40×40 white PNG under the given name. Names with spaces later check the URL
    // encoding of uploaded files.
    QString pngFile(const QString& name) {
        QImage image(40, 40, QImage::Format_RGB32);
        image.fill(Qt::white);
        const QString path = files.filePath(name);
        image.save(path, "PNG");
        return path;
    }

private slots:
    void initTestCase() {
        // The backend must exist before its record is snapshotted, and the app opens after that.
        setUpBackend();
        headOffice = backend->store(LocalBackend::kHeadOfficeStoreId);
        openApp(1000, 760);
        FilePicker::setInstance(&picker);
        Opener::setInstance(&opener);
    }
    void init() {
        // A request of the previous test still queued or on its way would take
        // this test's fault, or its reply would land in this test.
        QTRY_VERIFY(repliesTaken());
        // Clears the signed-in session, every pending fault and the request log, so counts start
        // at zero.
        clearSession();
        backend->clearFaults();
        backend->clearRequests();
        // Zero due counts mean no due alert opens unless a test sets a positive count.
        backend->setDueCounts(LocalBackend::kHeadOfficeStoreId, 0, 0);
        // Undoes earlier setStoreField calls field by field. A field missing from the snapshot is
        // not touched by this loop.
        for (auto it = headOffice.begin(); it != headOffice.end(); ++it) {
            backend->setStoreField(LocalBackend::kHeadOfficeStoreId, it.key(), it.value());
        }
        // With no next file set, a pick counts as cancelled, and storePhotoChange relies on that.
        picker.next.reset();
        picker.picks = 0;
        opener.opened.clear();
        // Some tests widen the window to 1280–1400, which gives screens a side panel. Each test
        // starts back at 1000×760.
        app->resize(1000, 760);
    }
    // Seams a test sets are reset even when it fails.
    void cleanup() {
        // Puts back the platform details the other tests run with, undoing phoneStartChecks'
        // (false, true).
        PlatformDetails::instance().overrideForTests(true, false);
        PushMessaging::setInstance(nullptr);
        LocalNotifications::setInstance(nullptr);
        AppVersion::resetForTests();
    }
    void cleanupTestCase() {
        // The seams are unset before the app closes.
        FilePicker::setInstance(nullptr);
        Opener::setInstance(nullptr);
        closeApp();
    }

    void dashboardShowsTheStore() {
        signIn(Role::Owner);
        HomePage* home = openDashboard();
        // tokoArrived is set once the store record has been applied. Most checks below wait on it.
        QTRY_VERIFY(home->state().tokoArrived);
        // The store's own unread counts, each on its badge (3 notices, 2 messages).
        auto* notices = home->findChild<QToolButton*>("Notifikasi")->findChild<BadgedIcon*>();
        auto* messages = home->findChild<QToolButton*>("Pesan")->findChild<BadgedIcon*>();
        QTRY_COMPARE(notices->shownText(), QStringLiteral("3"));
        QTRY_COMPARE(messages->shownText(), QStringLiteral("2"));
        const QString storeId = QString::number(LocalBackend::kHeadOfficeStoreId);
        // Each count endpoint must have been asked at least once, and every request must name the
        // head-office store in id_toko.
        for (const char* count : {"app/v1/notifikasi/jumlah", "app/v1/pesan/jumlah"}) {
            const auto sent = backend->requestsTo(count);  // the dashboard's, the menu's
            QVERIFY(!sent.isEmpty());
            for (const auto& r : sent) {
                QCOMPARE(r.queryValue("id_toko"), storeId);
            }
        }
        QCOMPARE(text(home, "statusToko"), QStringLiteral("Toko : Pusat"));
        QCOMPARE(text(home, "statusAkun"), QStringLiteral("Akun : Aktif"));
        // The account label's fill follows the status: blue-grey when active here, orange when
        // inactive in inactiveAccountAlertAndTiles.
        QCOMPARE(PaintedLook::fillOf(home->findChild<QLabel*>("statusAkun")),
                 Theme::blueGrey());
        // The balance is shown in the Rupiah format FormatRupiah produces.
        QCOMPARE(home->findChild<QPushButton*>("saldoPpob")->text(),
                 QStringLiteral("Saldo PPOB : Rp 1.250.000,00"));
        // With 12.5 of 100 MB used, the share is 12.5%, and at two significant digits the gauge
        // reads 13%.
        QCOMPARE(text(home, "storage"), QStringLiteral("Foto Produk : 12.5/100 MB"));
        QCOMPARE(home->findChild<PercentGauge*>()->label(), QStringLiteral("13%"));
        // An active owner with zero due counts gets no start alert.
        QVERIFY(openAlerts(nav).isEmpty());
        // The transaction token was fetched and decrypted into the keychain.
        QTRY_COMPARE(stored(Keys::trxToken), backend->trxToken());
        QTRY_VERIFY(home->findChild<CircleImage*>("storePhoto")->hasImage());
        // Animations are let finish before the screenshot.
        settle(app.get());  // the gauge's fill
        screenshot(app.get(), "dashboard-1000-active");
        // At 1400 wide the dashboard's body gains a side panel, waited for before the second shot.
        app->resize(1400, 860);
        QTRY_VERIFY(home->body()->panel());
        settle(app.get());
        screenshot(app.get(), "dashboard-1400-active");
    }

    // A dashboard built and drawn off screen (as while the splash shows), its
    // menu panel included, asks for nothing; its checks and the panel's reads
    // start when it opens.
    void dashboardDrawnAheadAsksNothingUntilItOpens() {
        signIn(Role::Owner);
        // Nothing in the window that would ask once it widens (the last test's
        // dashboard would make a menu panel).
        nav->pushAndRemoveAll(new QWidget);
        app->resize(1400, 860);
        // Earlier replies are all taken before the log is cleared, so any request counted below
        // belongs to this page.
        QTRY_VERIFY(repliesTaken());
        backend->clearRequests();
        // The unique_ptr owns the page while it sits hidden. A widget given a parent by setParent
        // stays hidden until shown.
        std::unique_ptr<QWidget> home(Pages::create("HomePage"));
        home->setParent(app.get());  // hidden, in the window, as beneath the splash
        home->resize(1400, 860);
        // Renders, lets queued events run, then renders again, so work queued by the first paint
        // gets its chance to send a request.
        QImage sink(home->size(), QImage::Format_ARGB32_Premultiplied);
        home->render(&sink);
        QCoreApplication::processEvents();
        home->render(&sink);
        auto* body = home->findChild<DesktopPanelBody*>();
        // The panel is built off screen too, yet it has asked for nothing.
        QVERIFY(body && body->panel());
        QVERIFY(repliesTaken());  // no request was made
        QCOMPARE(backend->requests().size(), 0);

        // Ownership passes to the navigator, and showing the page starts both the dashboard's and
        // the panel's reads.
        nav->pushAndRemoveAll(home.release());
        QTRY_COMPARE(backend->requestsTo("app/v1/toko").size(), 2);  // the dashboard's, the menu's
        QTRY_COMPARE(backend->requestsTo("app/v1/notifikasi/jumlah").size(), 2);
        auto* menu = qobject_cast<MenuPage*>(body->panel());
        QVERIFY(menu);
        // The menu panel fills its store name once its own read answers.
        QTRY_VERIFY(!menu->storeName().isEmpty());
    }

    // On a phone: the version check, the push-token upload by role, and a
    // foreground push message turned into a local notification.
    void phoneStartChecks_data() {
        QTest::addColumn<Role>("role");
        QTest::addColumn<QString>("build");
        QTest::addColumn<bool>("updateAlert");
        QTest::addColumn<QString>("uploadPath");
        QTest::addColumn<QString>("uploadKey");
        // The owner's build matches the server's version, so no alert is expected, and the token
        // goes to the owner endpoint keyed by id_toko.
        QTest::newRow("owner, same build")
            << Role::Owner << "12" << false << "app/v1/notifikasi/updatetoken"
            << "id_toko";
        // The cashier runs an older build, so one update alert is expected, and the token goes to
        // the cashier endpoint keyed by id_kasir.
        QTest::newRow("cashier, older build")
            << Role::Cashier << "11" << true << "app/v1/notifikasi/updatetokenkasir"
            << "id_kasir";
    }
    void phoneStartChecks() {
        QFETCH(Role, role);
        QFETCH(QString, build);
        QFETCH(bool, updateAlert);
        QFETCH(QString, uploadPath);
        QFETCH(QString, uploadKey);
        FakePhone phone;
        phone.pushToken = "device-token-1";
        // The same fake is installed as both seams. cleanup clears them even if this test fails.
        PushMessaging::setInstance(&phone);
        LocalNotifications::setInstance(&phone);
        PlatformDetails::instance().overrideForTests(false, true);
        AppVersion::setForTests({"id.sorvina.app", build});
        signIn(role);
        HomePage* home = openDashboard();
        // Exactly one token upload is expected, and the endpoint depends on the role.
        QTRY_COMPARE(backend->requestsTo(uploadPath).size(), 1);
        const auto upload = backend->requestsTo(uploadPath).first();
        // The first form field is the role's id key, and the token travels as token_notifikasi.
        QCOMPARE(upload.fields[0].name, uploadKey);
        QCOMPARE(upload.fieldValue("token_notifikasi"), QStringLiteral("device-token-1"));
        QTRY_COMPARE(home->state().versi, QStringLiteral("12"));  // the alert comes with it
        // Alerts are counted only after the version answer has arrived, since the update alert
        // depends on it.
        QCOMPARE(openAlerts(nav).size(), updateAlert ? 1 : 0);
        if (updateAlert) {
            QCOMPARE(openAlerts(nav).first()->title(), QStringLiteral("UPDATE SORVINA"));
        }
        // Two messages come in, but only the first, with its first field true and texts set,
        // becomes a notification. shown stays at one.
        Q_EMIT phone.foregroundMessage(
            PushMessage{true, "Pesan baru", "Halo", {{"page", "/pesan"}}});
        Q_EMIT phone.foregroundMessage(PushMessage{false, "", "", {{"page", "/pesan"}}});
        QTRY_COMPARE(phone.shown.size(), 1);
        // The message's page entry is carried in the notification's payload as navigate. The
        // notification has a single action.
        QCOMPARE(phone.shown[0].payload.value("navigate"), QStringLiteral("/pesan"));
        QCOMPARE(phone.shown[0].actions.size(), 1);
        QCOMPARE(phone.shown[0].actions[0].label, QStringLiteral("Selengkapnya"));
        // The subscription ends with the dashboard (a message would be shown at once).
        QPointer<HomePage> gone(home);
        nav->pushAndRemoveAll(Pages::create("BarangPage"));
        QTRY_VERIFY(gone.isNull());
        Q_EMIT phone.foregroundMessage(PushMessage{true, "Lagi", "Halo", {{"page", "/home"}}});
        QCOMPARE(phone.shown.size(), 1);
    }

    // An inactive owner gets one error alert on opening, and the dashboard's tiles are then
    // blocked.
    void inactiveAccountAlertAndTiles() {
        signIn(Role::InactiveOwner);
        HomePage* home = openDashboard();
        QTRY_COMPARE(openAlerts(nav).size(), 1);
        AlertDialog* alert = openAlerts(nav).first();
        QCOMPARE(alert->title(), QStringLiteral("Akun Nonaktif"));
        QCOMPARE(alert->text(), QStringLiteral("Akun Anda Nonaktif, Silahkan Hubungi Admin!"));
        QCOMPARE(alert->kind(), AlertDialog::Kind::Error);
        settle(app.get());
        screenshot(app.get(), "dashboard-1000-inactive-alert");
        // On a desktop its one button closes it; the dashboard stays usable.
        QTest::mouseClick(buttonIn(alert, "OK"), Qt::LeftButton);
        QCOMPARE(nav->top(), home);
        QCOMPARE(text(home, "statusAkun"), QStringLiteral("Akun : Nonaktif"));
        QCOMPARE(PaintedLook::fillOf(home->findChild<QLabel*>("statusAkun")),
                 Theme::orange());
        // Both the cashier tile and the balance tile, the latter found by its current text, show a
        // snackbar and leave the dashboard on top.
        for (const QString& tile :
             {QStringLiteral("Kasir"), home->findChild<QPushButton*>("saldoPpob")->text()}) {
            QTest::mouseClick(buttonIn(home, tile), Qt::LeftButton);
            QCOMPARE(lastSnackbarText(), QStringLiteral("Akun Nonaktif"));
            QCOMPARE(nav->top(), home);
        }
        // The panel also appears for an inactive account when the window widens.
        app->resize(1400, 860);
        QTRY_VERIFY(home->body()->panel());
        settle(app.get());
        screenshot(app.get(), "dashboard-1400-inactive");
    }

    // Due counts: only a positive number opens an alert, one per kind.
    void dueAlerts_data() {
        QTest::addColumn<int>("kasbon");
        QTest::addColumn<int>("hutang");
        QTest::addColumn<Fault>("kasbonFault");
        QTest::addColumn<QStringList>("alerts");
        // Fault::slow(0) adds no delay, so it acts as a normal answer. A positive hutang count
        // alone gives one alert.
        QTest::newRow("0 and 3") << 0 << 3 << Fault::slow(0)
                                 << QStringList{"HUTANG|Hutang Jatuh Tempo: 3"};
        QTest::newRow("2 and 0") << 2 << 0 << Fault::slow(0)
                                 << QStringList{"KASBON|Kasbon Jatuh Tempo: 2"};
        // These rows give kasbon a count of 5, but the reply is a failure, an error status or a
        // non-numeric value, so no kasbon alert opens.
        QTest::newRow("gagal is no count") << 5 << 0 << Fault::successFalse() << QStringList{};
        QTest::newRow("error is no count") << 5 << 0 << Fault::status(500) << QStringList{};
        QTest::newRow("text is no count")
            << 5 << 0 << Fault::body(200, R"({"success":true,"data":"banyak"})") << QStringList{};
    }
    void dueAlerts() {
        QFETCH(int, kasbon);
        QFETCH(int, hutang);
        QFETCH(Fault, kasbonFault);
        QFETCH(QStringList, alerts);
        backend->setDueCounts(LocalBackend::kHeadOfficeStoreId, kasbon, hutang);
        backend->failNext("app/v1/kasbon/jatuhtempojumlah", kasbonFault);
        signIn(Role::Owner);
        HomePage* home = openDashboard();
        // Both answers applied, whatever they were.
        QTRY_VERIFY(!home->state().dueKasbon.isEmpty() && !home->state().dueHutang.isEmpty());
        QStringList shown;
        for (AlertDialog* a : openAlerts(nav)) {
            // Title and text are joined with "|" so one string list compares both.
            shown << a->title() + "|" + a->text();
        }
        QCOMPARE(shown, alerts);
        // The dashboard, its title bar and menu, and its alerts are painted without
        // style sheets: one would bring the toolkit's style-sheet machinery to start-up.
        for (const QWidget* w : nav->window()->findChildren<QWidget*>()) {
            // The failure message names the widget's class and object name.
            QVERIFY2(w->styleSheet().isEmpty(),
                     qPrintable(QStringLiteral("%1 %2 has a style sheet")
                                    .arg(QString::fromLatin1(w->metaObject()->className()),
                                         w->objectName())));
        }
    }

    void dueAlertButtons_data() {
        QTest::addColumn<int>("kasbon");
        QTest::addColumn<int>("hutang");
        QTest::addColumn<QString>("target");
        // Each row opens exactly one due alert, whose LIHAT button leads to the page named in
        // target.
        QTest::newRow("kasbon") << 4 << 0 << "KasbonjatuhtempoPage";
        QTest::newRow("hutang") << 0 << 3 << "HutangjatuhtempoPage";
    }
    void dueAlertButtons() {
        QFETCH(int, kasbon);
        QFETCH(int, hutang);
        QFETCH(QString, target);
        backend->setDueCounts(LocalBackend::kHeadOfficeStoreId, kasbon, hutang);
        signIn(Role::Owner);
        HomePage* home = openDashboard();
        QTRY_COMPARE(openAlerts(nav).size(), 1);
        // NANTI only closes the alert, and the dashboard stays on top.
        QTest::mouseClick(buttonIn(openAlerts(nav).first(), "NANTI"), Qt::LeftButton);
        QCOMPARE(nav->top(), home);

        // A fresh dashboard repeats the start checks, so the alert opens again.
        openDashboard();
        QTRY_COMPARE(openAlerts(nav).size(), 1);
        // LIHAT closes the alert and opens the due list page.
        QTest::mouseClick(buttonIn(openAlerts(nav).first(), "LIHAT"), Qt::LeftButton);
        QCOMPARE(topName(nav), target);
        QVERIFY(openAlerts(nav).isEmpty());
        // The due list itself, asking the server for what is due.
        const QString due = "app/v1/" + QString(kasbon ? "kasbon" : "hutang") + "/listjatuhtempo";
        QTRY_COMPARE(backend->requestsTo(due).size(), 1);
    }

    void noUsernameGivesTheChooser() {
        signIn(Role::Owner);
        // With the username removed from the session store, the dashboard gives way to
        // MenuutamaPage.
        wait(SessionStore::instance().remove(Keys::username));
        // A page beneath shows that the dashboard is replaced rather than covered: there are two
        // entries, and popping returns to BarangPage.
        nav->pushAndRemoveAll(Pages::create("BarangPage"));
        nav->push(Pages::create("HomePage"));
        QTRY_COMPARE(topName(nav), QStringLiteral("MenuutamaPage"));
        QCOMPARE(nav->entries().size(), 2);
        QVERIFY(nav->pop());
        QCOMPARE(topName(nav), QStringLiteral("BarangPage"));
    }

    // The transaction token changes only when a new one decrypts.
    void transactionTokenKeptUnlessItDecrypts_data() {
        QTest::addColumn<Fault>("fault");
        // The reply is a success whose data cannot be decoded as base64.
        QTest::newRow("not base64") << Fault::body(200, R"({"success":true,"data":"%%%"})");
        // This data does decode as base64, but its decryption fails on the padding.
        QTest::newRow("bad padding")
            << Fault::body(200, R"({"success":true,"data":"AAAAAAAAAAAAAAAAAAAAAA=="})");
        QTest::newRow("gagal") << Fault::successFalse();
        QTest::newRow("error") << Fault::status(500);
    }
    void transactionTokenKeptUnlessItDecrypts() {
        QFETCH(Fault, fault);
        signIn(Role::Owner);
        // A known old token is seeded so the check can show it survived.
        QVERIFY(wait(SessionStore::instance().setValue(Keys::trxToken, "old-token")).ok());
        backend->failNext("app/v1/token/trx", fault);
        HomePage* home = openDashboard();
        // trxTokenAnswered is set whatever the answer was. Exactly one request was made, and the
        // stored token is unchanged.
        QTRY_VERIFY(home->state().trxTokenAnswered);
        QCOMPARE(backend->requestsTo("app/v1/token/trx").size(), 1);
        QCOMPARE(stored(Keys::trxToken), QStringLiteral("old-token"));
    }

    // Until the store record arrives the dashboard and its menu panel show no
    // value the record would give (a head office is not "Cabang" meanwhile),
    // and the controls that depend on it do nothing.
    void beforeTheStoreRecord() {
        signIn(Role::Owner);
        // Widening the window gives screens panels that read the record: the
        // previous test's screens go first.
        QList<QPointer<QWidget>> previous;
        // Guarded pointers to the earlier screens turn null once those screens are deleted.
        for (QWidget* w : nav->entries()) {
            previous << w;
        }
        // A bare screen: one with a menu panel would read the record too.
        nav->pushAndRemoveAll(new QWidget);
        // Waits until every earlier screen is gone, so none of them can read the record after the
        // widening below.
        QTRY_VERIFY(std::all_of(previous.begin(), previous.end(),
                                [](const QPointer<QWidget>& w) { return w.isNull(); }));
        // At 1280 wide the dashboard gets its menu panel.
        app->resize(1280, 800);
        backend->clearRequests();
        // Both record requests are held unanswered until releaseHeld.
        backend->failNext("app/v1/toko", Fault::held(), 2);  // the dashboard's and the panel's
        HomePage* home = openDashboard();
        QTRY_VERIFY(home->body()->panel());
        auto* menu = qobject_cast<MenuPage*>(home->body()->panel());
        // Both reads are sent, and the counts still arrive (the badge shows 3) because they do not
        // depend on the record.
        QTRY_COMPARE(backend->requestsTo("app/v1/toko").size(), 2);
        QTRY_COMPARE(home->findChild<BadgedIcon*>()->shownText(), QStringLiteral("3"));
        // Each field shows only its prefix while the record is pending.
        QCOMPARE(text(home, "statusToko"), QStringLiteral("Toko : "));
        QCOMPARE(text(home, "statusAkun"), QStringLiteral("Akun : "));
        QCOMPARE(text(home, "storage"), QStringLiteral("Foto Produk : "));
        QCOMPARE(home->findChild<QPushButton*>("saldoPpob")->text(),
                 QStringLiteral("Saldo PPOB : "));
        auto* gauge = home->findChild<PercentGauge*>();
        // The storage gauge stays hidden until there are figures to show.
        QVERIFY(!gauge->isVisibleTo(home));
        QVERIFY(!menu->isSettled());
        QCOMPARE(menu->storeKind(), QString());
        QCOMPARE(menu->storeName(), QString());
        QPushButton* kasir = buttonIn(home, "Kasir");
        screenshot(app.get(), "dashboard-1280-before-record");
        // Neither the cashier tile nor the balance tile navigates while the record is missing.
        QTest::mouseClick(kasir, Qt::LeftButton);
        QTest::mouseClick(home->findChild<QPushButton*>("saldoPpob"), Qt::LeftButton);
        QCOMPARE(nav->top(), home);

        // Releasing the held replies lets both the dashboard and the panel apply the record.
        backend->releaseHeld();
        QTRY_VERIFY(home->state().tokoArrived);
        QTRY_VERIFY(menu->isSettled());
        QCOMPARE(text(home, "statusToko"), QStringLiteral("Toko : Pusat"));
        // The storage text is built from the snapshot's own fields through JsonText::toText, so it
        // follows whatever the backend holds.
        QCOMPARE(text(home, "storage"),
                 QStringLiteral("Foto Produk : %1/%2 MB")
                     .arg(JsonText::toText(JsonOf(headOffice), "penyimpanan_photo_produk"),
                          JsonText::toText(JsonOf(headOffice), "batas_penyimpanan_photo_produk")));
        // The gauge shows once the figures are in.
        QVERIFY(gauge->isVisibleTo(home));
        QCOMPARE(menu->storeKind(), QStringLiteral("Pusat"));
        screenshot(app.get(), "dashboard-1280-after-record");
        // The same cashier button now opens KasirPage on its home tab.
        QTest::mouseClick(kasir, Qt::LeftButton);
        QCOMPARE(topName(nav), QStringLiteral("KasirPage"));
        QCOMPARE(qobject_cast<KasirPage*>(nav->top())->currentTab(),
                 KasirPage::TabItem::home);  // its first tab
    }

    // A server text never widens the dashboard or its menu panel: a name
    // without spaces, a long name with them, a megabyte name and 309-digit storage
    // figures wrap or are cut inside the window at the narrowest desktop width,
    // and laying them out keeps the window answering.
    void longServerTextsStayInside_data() {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("value");
        QTest::newRow("name without spaces") << "nama" << QString(300, QLatin1Char('W'));
        QTest::newRow("name with spaces") << "nama" << QStringLiteral("Toko Sembako ").repeated(60);
        // 1024*1024/12 truncates to 87381 repetitions of a 12-character text, which is 1048572
        // characters.
        QTest::newRow("megabyte name")
            << "nama" << QStringLiteral("Toko Makmur ").repeated(1024 * 1024 / 12);
        // A 1 followed by 308 zeros makes 309 digits, a value past what a double holds.
        QTest::newRow("309-digit storage used")
            << "penyimpanan_photo_produk" << QLatin1Char('1') + QString(308, QLatin1Char('0'));
        QTest::newRow("309-digit storage limit")
            << "batas_penyimpanan_photo_produk" << QString(309, QLatin1Char('9'));
    }
    void longServerTextsStayInside() {
        QFETCH(QString, field);
        QFETCH(QString, value);
        // Megabytes to send and read under the sanitizers on a busy machine: the
        // requests' deadline is the real minute here, not the tests' tenth.
        Delay::setScale(1.0);
        // The guard puts the 0.1 scale back even when a check fails.
        const auto shortWaits = qScopeGuard([] { Delay::setScale(0.1); });
        backend->setStoreField(LocalBackend::kHeadOfficeStoreId, field, value);
        signIn(Role::Owner);
        nav->pushAndRemoveAll(Pages::create("VerifikasipinppobPage"));
        app->resize(1100, 760);
        HomePage* home = openDashboard();
        QTRY_VERIFY(home->body()->panel());
        auto* menu = qobject_cast<MenuPage*>(home->body()->panel());
        auto* storage = home->findChild<QLabel*>("storage");
        auto* name = menu->findChild<QLabel*>("menuStoreName");

        QTRY_VERIFY(home->state().tokoArrived && menu->isSettled());
        // On failure the message gives the longest length found.
        QVERIFY2(longestLaidOutText(app.get()) <= DisplayText::kMaxChars + 1,
                 qPrintable(QString::number(longestLaidOutText(app.get()))));

        // The window itself has not grown to fit a text.
        QCOMPARE(app->width(), 1100);
        // Both the dashboard's content and the menu's first child widget must be scroll areas
        // whose content is exactly as wide as the viewport, with no horizontal scroll bar.
        for (auto* scroll : {home->content(), menu->findChild<QWidget*>()}) {
            auto* area = qobject_cast<QScrollArea*>(scroll);
            QVERIFY(area);
            QCOMPARE(area->widget()->width(), area->viewport()->width());
            QVERIFY(!area->horizontalScrollBar()->isVisible());
        }
        // Every line drawn fits the label, and the label its screen.
        for (QLabel* label : {storage, name}) {
            // The label's right edge lies within the window.
            QVERIFY(label->mapTo(app.get(), QPoint(label->width(), 0)).x() <= app->width());
            for (const QString& line : label->text().split(QLatin1Char('\n'))) {
                // Each drawn line's advance must fit the label's contents rectangle. A failure
                // prints the line's first 40 characters.
                QVERIFY2(
                    label->fontMetrics().horizontalAdvance(line) <= label->contentsRect().width(),
                    qPrintable(line.left(40)));
            }
        }
        // A name takes a few lines at most; a long one ends in an ellipsis.
        QVERIFY(name->text().count(QLatin1Char('\n')) <= 2);
        if (field == QLatin1String("nama")) {
            // Only the name rows change the name. The storage rows leave it short, so no ellipsis
            // is required there.
            QVERIFY(name->text().endsWith(QChar(0x2026)));
        }
        auto* signOut = menu->findChild<QPushButton*>("signOut");
        // The sign-out button lies wholly inside the menu panel, however long the name above it.
        QVERIFY(QRect(QPoint(0, 0), menu->size())
                    .contains(QRect(signOut->mapTo(menu, QPoint(0, 0)), signOut->size())));
        screenshot(app.get(), QStringLiteral("dashboard-1100-long-%1")
                                  .arg(QString::fromLatin1(QTest::currentDataTag())
                                           .replace(QLatin1Char(' '), QLatin1Char('-'))));
    }

    void balanceTileFollowsThePin_data() {
        QTest::addColumn<QJsonValue>("pin");
        QTest::addColumn<QString>("screen");
        // The text "null" is treated like an absent pin and leads to registration. A set pin leads
        // to verification.
        QTest::newRow("null") << QJsonValue("null") << "RegistrasipinppobPage";
        QTest::newRow("absent") << QJsonValue(QJsonValue::Undefined) << "RegistrasipinppobPage";
        QTest::newRow("set") << QJsonValue("654321") << "VerifikasipinppobPage";
    }
    void balanceTileFollowsThePin() {
        QFETCH(QJsonValue, pin);
        QFETCH(QString, screen);
        backend->setStoreField(LocalBackend::kHeadOfficeStoreId, "pin_ppob", pin);
        signIn(Role::Owner);
        HomePage* home = openDashboard();
        QTRY_VERIFY(home->state().tokoArrived);
        // The balance tile is clicked only after the record is in, since before that it does
        // nothing.
        QTest::mouseClick(home->findChild<QPushButton*>("saldoPpob"), Qt::LeftButton);
        QCOMPARE(topName(nav), screen);
    }

    // What does not parse is not applied; the rest is, and the inactive check runs.
    void unreadableNumbersInTheRecord() {
        // A non-numeric storage figure, a missing balance and an account status of 2 go in
        // together.
        backend->setStoreField(LocalBackend::kHeadOfficeStoreId, "penyimpanan_photo_produk",
                               "banyak");
        backend->setStoreField(LocalBackend::kHeadOfficeStoreId, "saldo_ppob",
                               QJsonValue::Undefined);
        backend->setStoreField(LocalBackend::kHeadOfficeStoreId, "status_akun", 2);
        signIn(Role::Owner);
        HomePage* home = openDashboard();
        // The status still raises the inactive alert.
        QTRY_COMPARE(openAlerts(nav).size(), 1);
        // The storage text shows the server's word as sent, while the gauge falls back to 0.0%,
        // the same label as zero use.
        QCOMPARE(text(home, "storage"), QStringLiteral("Foto Produk : banyak/100 MB"));
        QCOMPARE(home->findChild<PercentGauge*>()->label(), QStringLiteral("0.0%"));
        // A missing balance shows no amount.
        QCOMPARE(home->findChild<QPushButton*>("saldoPpob")->text(),
                 QStringLiteral("Saldo PPOB : "));
    }

    // Counts and storage figures past 64 bits show the digits the server sent.
    void longNumbersKeepTheirDigits() {
        // The dashboard's reads and its menu's.
        backend->failNext("app/v1/notifikasi/jumlah",
                          Fault::body(200, R"({"success":true,"data":-9223372036854775809})"), 2);
        backend->failNext(
            "app/v1/toko",
            Fault::body(200, R"({"success":true,"data":{"id":1,"nama":"Toko Emas","status_toko":1,)"
                             R"("status_akun":1,"penyimpanan_photo_produk":12345678901234567890,)"
                             R"("batas_penyimpanan_photo_produk":-9223372036854775809,)"
                             R"("saldo_ppob":9223372036854775807}})"),
            2);
        signIn(Role::Owner);
        HomePage* home = openDashboard();
        QTRY_VERIFY(home->state().tokoArrived);
        // The count is kept as text, so a value below the qint64 minimum keeps its digits.
        QTRY_COMPARE(home->state().notificationCount, QStringLiteral("-9223372036854775809"));
        QCOMPARE(text(home, "storage"),
                 QStringLiteral("Foto Produk : 12345678901234567890/-9223372036854775809 MB"));
        // The largest qint64 balance is grouped in full.
        QCOMPARE(home->findChild<QPushButton*>("saldoPpob")->text(),
                 QStringLiteral("Saldo PPOB : Rp 9.223.372.036.854.775.807,00"));
        screenshot(app.get(), "dashboard-1000-long-numbers");
    }

    // The PPOB balance as Rupiah at any length, by the dashboard's reader below
    // 64 bits ("1e3" is read); what is no whole number shows no amount.
    void balanceOfAnyLength_data() {
        // The bytes are spliced into the reply unquoted. Rows without quotes send a JSON number,
        // and quoted rows send a string.
        QTest::addColumn<QByteArray>("saldo");  // as the reply writes it
        QTest::addColumn<QString>("shown");
        QTest::newRow("twenty digits")
            << QByteArray("12345678901234567890") << "Rp 12.345.678.901.234.567.890,00";
        QTest::newRow("twenty digits as text")
            << QByteArray(R"("12345678901234567890")") << "Rp 12.345.678.901.234.567.890,00";
        QTest::newRow("negative past 64 bits")
            << QByteArray("-9223372036854775809") << "-Rp 9.223.372.036.854.775.809,00";
        QTest::newRow("decimal column past 64 bits")
            << QByteArray(R"("12345678901234567890.00")") << "Rp 12.345.678.901.234.567.890,00";
        // A nonzero fraction past 64 bits shows no amount, while the zero fraction one row above
        // is accepted.
        QTest::newRow("fraction past 64 bits") << QByteArray(R"("12345678901234567890.5")") << "";
        // The exponent text is read below 64 bits, so "1e3" becomes 1000.
        QTest::newRow("exponent") << QByteArray(R"("1e3")") << "Rp 1.000,00";
        QTest::newRow("words") << QByteArray(R"("banyak")") << "";
    }
    void balanceOfAnyLength() {
        QFETCH(QByteArray, saldo);
        QFETCH(QString, shown);
        // Both the dashboard's and the menu's record requests get this reply.
        backend->failNext("app/v1/toko",
                          Fault::body(200, R"({"success":true,"data":{"id":1,"nama":"Toko Emas",)"
                                           R"("status_toko":1,"status_akun":1,"saldo_ppob":)" +
                                               saldo + "}}"),
                          2);
        signIn(Role::Owner);
        HomePage* home = openDashboard();
        QTRY_VERIFY(home->state().tokoArrived);
        QCOMPARE(home->findChild<QPushButton*>("saldoPpob")->text(),
                 QStringLiteral("Saldo PPOB : ") + shown);
    }

    void gaugeLabel_data() {
        QTest::addColumn<double>("used");
        QTest::addColumn<double>("limit");
        QTest::addColumn<QString>("label");
        QTest::addColumn<double>("fraction");
        // The labels keep two significant digits: 5.678 gives 5.7%, 0.0123 gives 0.012%, and 99.5
        // gives 100%. Zero, or any amount against a limit of 0, reads 0.0%.
        QTest::newRow("nothing yet") << 0.0 << 0.0 << "0.0%" << 0.0;
        QTest::newRow("0") << 0.0 << 100.0 << "0.0%" << 0.0;
        QTest::newRow("0.5") << 0.5 << 100.0 << "0.50%" << 0.005;
        QTest::newRow("5.678") << 5.678 << 100.0 << "5.7%" << 0.05678;
        QTest::newRow("25") << 25.0 << 100.0 << "25%" << 0.25;
        QTest::newRow("99.4") << 99.4 << 100.0 << "99%" << 0.994;
        QTest::newRow("9.96 rounds to 10") << 9.96 << 100.0 << "10%" << 0.0996;
        QTest::newRow("small") << 0.0123 << 100.0 << "0.012%" << 0.000123;
        QTest::newRow("99.5") << 99.5 << 100.0 << "100%" << 0.995;
        // Over the limit, the label shows the real 150% while the gauge's fill is capped at 1.0.
        QTest::newRow("over the limit") << 150.0 << 100.0 << "150%" << 1.0;
        QTest::newRow("no limit") << 5.0 << 0.0 << "0.0%" << 0.0;
    }
    void gaugeLabel() {
        QFETCH(double, used);
        QFETCH(double, limit);
        QFETCH(QString, label);
        QFETCH(double, fraction);
        QCOMPARE(PercentGauge::percentLabel(used, limit), label);
        // The fraction is compared within 1e-9, not exactly.
        QVERIFY(qAbs(PercentGauge::fractionOf(used, limit) - fraction) < 1e-9);
    }

    void storageOfAQuarter() {
        // Figures given as text "25" and "100" are parsed, so the fill is exactly 0.25.
        backend->setStoreField(LocalBackend::kHeadOfficeStoreId, "penyimpanan_photo_produk", "25");
        backend->setStoreField(LocalBackend::kHeadOfficeStoreId, "batas_penyimpanan_photo_produk",
                               "100");
        signIn(Role::Owner);
        HomePage* home = openDashboard();
        QTRY_VERIFY(home->state().tokoArrived);
        QCOMPARE(text(home, "storage"), QStringLiteral("Foto Produk : 25/100 MB"));
        auto* gauge = home->findChild<PercentGauge*>();
        QCOMPARE(gauge->label(), QStringLiteral("25%"));
        QCOMPARE(gauge->fraction(), 0.25);
    }

    void storePhotoChange() {
        signIn(Role::Owner);
        HomePage* home = openDashboard();
        QTRY_VERIFY(home->state().tokoArrived);
        const int before = nav->entries().size();
        // Cancelled: nothing sent.
        QTest::mouseClick(home->findChild<QToolButton*>("changePhoto"), Qt::LeftButton);
        QTest::mouseClick(buttonIn(openAlerts(nav).first(), "OK"), Qt::LeftButton);
        auto* sheet = qobject_cast<BottomSheet*>(nav->top());
        QVERIFY(sheet);
        QCOMPARE(sheet->findChildren<QPushButton*>().size(),
                 1);  // a desktop has the file picker only
        QTest::mouseClick(buttonIn(sheet, "Gallery"), Qt::LeftButton);
        QTRY_COMPARE(picker.picks, 1);
        // The picker is asked for jpg and png files only.
        QCOMPARE(picker.extensions, QStringList({"jpg", "png"}));
        QTRY_VERIFY(repliesTaken());  // a request sent would have been answered, so recorded
        QVERIFY(backend->requestsTo("app/v1/toko/updatephoto").isEmpty());

        // Chosen: uploaded, and a fresh dashboard reads the new photo.
        picker.next = pngFile("logo baru.png");
        QTest::mouseClick(home->findChild<QToolButton*>("changePhoto"), Qt::LeftButton);
        QTest::mouseClick(buttonIn(openAlerts(nav).first(), "OK"), Qt::LeftButton);
        QTest::mouseClick(buttonIn(qobject_cast<BottomSheet*>(nav->top()), "Gallery"),
                          Qt::LeftButton);
        QTRY_COMPARE(lastSnackbarText(), QStringLiteral("Berhasil Menyimpan Data"));
        // A successful upload replaces the dashboard with a fresh one, so the stack keeps its
        // size.
        auto* fresh = qobject_cast<HomePage*>(nav->top());
        QVERIFY(fresh && fresh != home);
        QVERIFY(!nav->entries().contains(home));  // no stale dashboard beneath
        QCOMPARE(nav->entries().size(), before);
        QTRY_COMPARE(fresh->state().photo, QStringLiteral("logo baru.png"));
        // The space in the name appears as %20 in the image address.
        QVERIFY(fresh->photoAddress().endsWith("images/toko/logo%20baru.png"));
        QTRY_VERIFY(fresh->findChild<CircleImage*>("storePhoto")->hasImage());
        const auto sent = backend->requestsTo("app/v1/toko/updatephoto");
        QCOMPARE(sent.size(), 1);
        // The form sends id_toko first, then the file under its own name.
        QCOMPARE(sent[0].fields[0].name, QStringLiteral("id_toko"));
        QCOMPARE(sent[0].fields[1].filename, QStringLiteral("logo baru.png"));
    }

    void storePhotoChangeFailure() {
        signIn(Role::Owner);
        HomePage* home = openDashboard();
        QTRY_VERIFY(home->state().tokoArrived);
        // Refused by the server (an error status of its own, a 5xx, is not called failed).
        backend->failNext("app/v1/toko/updatephoto", Fault::status(422));
        picker.next = pngFile("x.png");
        QTest::mouseClick(home->findChild<QToolButton*>("changePhoto"), Qt::LeftButton);
        QTest::mouseClick(buttonIn(openAlerts(nav).first(), "OK"), Qt::LeftButton);
        QTest::mouseClick(buttonIn(qobject_cast<BottomSheet*>(nav->top()), "Gallery"),
                          Qt::LeftButton);
        // A refused upload shows the failure snackbar and leaves the same dashboard on top.
        QTRY_COMPARE(lastSnackbarText(), QStringLiteral("Gagal Menyimpan Data"));
        QCOMPARE(nav->top(), home);
    }

    // Replies and alerts of a dashboard end with it.
    void closedDashboardChangesNothing() {
        signIn(Role::InactiveOwner);
        // The record reply is held, so it can arrive after the dashboard has gone.
        backend->failNext("app/v1/toko", Fault::held());
        openDashboard();
        QTRY_COMPARE(backend->requestsTo("app/v1/toko").size(), 1);
        nav->pushAndRemoveAll(Pages::create("BarangPage"));
        // Released only after the dashboard is replaced, so no inactive alert may appear.
        backend->releaseHeld();
        // The dashboard's held reply has been taken, with every other one.
        QTRY_VERIFY(repliesTaken());
        QVERIFY(openAlerts(nav).isEmpty());

        // Second case: a due alert already open closes when its dashboard is replaced.
        backend->setDueCounts(LocalBackend::kHeadOfficeStoreId, 1, 0);
        signIn(Role::Owner);
        HomePage* home = openDashboard();
        QTRY_COMPARE(openAlerts(nav).size(), 1);
        nav->replace(home, Pages::create("BarangPage"));
        QTRY_VERIFY(openAlerts(nav).isEmpty());
    }

    void tilesOpenTheirScreens() {
        signIn(Role::Owner);
        HomePage* home = openDashboard();
        QTRY_VERIFY(home->state().tokoArrived);
        QTest::mouseClick(buttonIn(home, "Hubungi Kami"), Qt::LeftButton);
        // The opener records the support chat address instead of opening it.
        QCOMPARE(opener.opened, QStringList{Api::supportChatUrl()});
        QTest::mouseClick(home->findChild<QToolButton*>("Notifikasi"), Qt::LeftButton);
        QCOMPARE(topName(nav), QStringLiteral("NotifikasiPage"));
        nav->pop();
        QTest::mouseClick(buttonIn(home, "QRIS"), Qt::LeftButton);
        // The QRIS tile asks first. Its Daftar QRIS button opens the brochure page, whose own
        // button opens the guide address with "21" appended.
        QCOMPARE(openAlerts(nav).first()->title(), QStringLiteral("Sudah Memiliki QRIS ?"));
        QTest::mouseClick(buttonIn(openAlerts(nav).first(), "Daftar QRIS"), Qt::LeftButton);
        QCOMPARE(topName(nav), QStringLiteral("StandingbrosurPage"));
        QTest::mouseClick(buttonIn(nav->top(), "Daftar QRIS"), Qt::LeftButton);
        QCOMPARE(opener.opened.last(), Api::guideUrl() + "21");
        nav->pop();
        QTest::mouseClick(buttonIn(home, "Akun"), Qt::LeftButton);
        QCOMPARE(topName(nav), QStringLiteral("AkunPage"));
    }

    void ownerEditsTheProfile() {
        signIn(Role::Owner);
        nav->pushAndRemoveAll(Pages::create("AkunPage"));
        auto* page = qobject_cast<AkunPage*>(nav->top());
        // The name is read-only until the record arrives, and the save button shows at the same
        // time.
        QCOMPARE(page->field("Nama")->edit()->isReadOnly(), true);  // until the record is in
        QTRY_VERIFY(page->saveButton()->isVisible());
        // The email stays read-only for the owner.
        QVERIFY(page->field("Email")->edit()->isReadOnly());
        QVERIFY(!page->field("Nama")->edit()->isReadOnly());
        QCOMPARE(page->field("Email")->text(), QString(LocalBackend::kOwnerEmail));
        screenshot(app.get(), "profile-owner");
        // Select-all then typing replaces the name. The surrounding spaces are sent and stored
        // unchanged.
        page->field("Nama")->edit()->selectAll();
        QTest::keyClicks(page->field("Nama")->edit(), " Toko Baru ");
        QTest::mouseClick(page->saveButton(), Qt::LeftButton);
        QTRY_COMPARE(lastSnackbarText(), QStringLiteral("Berhasil Menyimpan Data"));
        // On success a fresh AkunPage replaces the edited one.
        QVERIFY(nav->top() != page);
        QCOMPARE(topName(nav), QStringLiteral("AkunPage"));
        QCOMPARE(backend->store(LocalBackend::kHeadOfficeStoreId).value("nama").toString(),
                 QStringLiteral(" Toko Baru "));
        QStringList order;
        const auto updates = backend->requestsTo("app/v1/toko/update");
        for (const auto& f : updates.first().fields) {
            order << f.name;
        }
        // The update's form fields go in this fixed order.
        QCOMPARE(order, QStringList({"id_toko", "nama", "alamat", "phone", "slogan"}));
    }

    // The profile's fields hold a long name or address inside the window, and
    // the window keeps answering while they take it.
    void profileWithLongTexts_data() {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("value");
        QTest::newRow("name without spaces") << "nama" << QString(3000, QLatin1Char('W'));
        // 5*1024*1024/12 truncates to 436906 repetitions, which is 5242872 characters.
        QTest::newRow("5 MB name")
            << "nama" << QStringLiteral("Toko Makmur ").repeated(5 * 1024 * 1024 / 12);
        QTest::newRow("309-digit phone") << "phone" << QString(309, QLatin1Char('9'));
    }
    void profileWithLongTexts() {
        QFETCH(QString, field);
        QFETCH(QString, value);
        // Megabytes to send and read under the sanitizers on a busy machine: the
        // requests' deadline is the real minute here, not the tests' tenth.
        Delay::setScale(1.0);
        const auto shortWaits = qScopeGuard([] { Delay::setScale(0.1); });
        backend->setStoreField(LocalBackend::kHeadOfficeStoreId, field, value);
        signIn(Role::Owner);
        app->resize(1100, 760);
        nav->pushAndRemoveAll(Pages::create("AkunPage"));
        auto* page = qobject_cast<AkunPage*>(nav->top());
        QTRY_VERIFY(page->saveButton()->isVisible());
        // Line edits are not measured by longestLaidOutText, so this bounds only the labels and
        // buttons around the fields.
        QVERIFY2(longestLaidOutText(app.get()) <= DisplayText::kMaxChars + 1,
                 qPrintable(QString::number(longestLaidOutText(app.get()))));
        QCOMPARE(app->width(), 1100);
        auto* area = qobject_cast<QScrollArea*>(page->content());
        QVERIFY(area);
        QCOMPARE(area->widget()->width(), area->viewport()->width());
        QVERIFY(!area->horizontalScrollBar()->isVisible());
    }

    void profileValidationAndFailure() {
        // A null slogan leaves the field empty, so the first save fails validation and sends
        // nothing.
        backend->setStoreField(LocalBackend::kHeadOfficeStoreId, "slogan", QJsonValue::Null);
        signIn(Role::Owner);
        nav->pushAndRemoveAll(Pages::create("AkunPage"));
        auto* page = qobject_cast<AkunPage*>(nav->top());
        QTRY_VERIFY(page->saveButton()->isVisible());
        QTest::mouseClick(page->saveButton(), Qt::LeftButton);
        QCOMPARE(page->field("Slogan")->error(), QStringLiteral("Slogan Harus Diisi"));
        QVERIFY(backend->requestsTo("app/v1/toko/update").isEmpty());
        QTest::keyClicks(page->field("Slogan")->edit(), "Murah");
        // A 422 is reported as failed, and the page stays with its input.
        backend->failNext("app/v1/toko/update", Fault::status(422));
        QTest::mouseClick(page->saveButton(), Qt::LeftButton);
        QTRY_COMPARE(lastSnackbarText(), QStringLiteral("Gagal Menyimpan Data"));
        QCOMPARE(nav->top(), page);
        // A 5xx may follow a profile the server saved: not called failed.
        backend->failNext("app/v1/toko/update", Fault::status(500));
        QTest::mouseClick(page->saveButton(), Qt::LeftButton);
        QTRY_COMPARE(lastSnackbarText(),
                     QStringLiteral("Data Belum Pasti Tersimpan, Periksa Koneksi Internet"));
        QCOMPARE(nav->top(), page);
        // The typed slogan survives both failed saves.
        QCOMPARE(page->field("Slogan")->text(), QStringLiteral("Murah"));
    }

    void cashierSeesTheProfileReadOnly() {
        signIn(Role::Cashier);
        nav->pushAndRemoveAll(Pages::create("AkunPage"));
        auto* page = qobject_cast<AkunPage*>(nav->top());
        // The record has filled the fields before the checks.
        QTRY_COMPARE(page->field("Nama")->text(), headOffice.value("nama").toString());
        // Waiting for every reply means no late answer can change the fields afterwards.
        QTRY_VERIFY(repliesTaken());
        for (const char* label : {"Nama", "Phone", "Email", "Alamat", "Slogan"}) {
            QVERIFY(page->field(label)->edit()->isReadOnly());
        }
        QVERIFY(!page->saveButton()->isVisible());
        // Typing into a read-only field leaves its text as the record gave it.
        QTest::keyClicks(page->field("Nama")->edit(), "x");
        QCOMPARE(page->field("Nama")->text(), headOffice.value("nama").toString());
        screenshot(app.get(), "profile-cashier");
    }

    void qrisImageShowsAndOpens() {
        signIn(Role::Owner);
        nav->pushAndRemoveAll(Pages::create("QrisstatisPage"));
        auto* page = qobject_cast<QrisstatisPage*>(nav->top());
        QTRY_VERIFY(page->hasImage());
        const QString id = QString::number(LocalBackend::kHeadOfficeStoreId);
        // The address is built from the store id, once as a folder and once in the file name.
        QCOMPARE(page->imageAddress(),
                 Api::baseurlimage() + "images/qrisstatis/" + id + "/qris-toko-" + id + ".png");
        settle(app.get());
        screenshot(app.get(), "qris-page");
        // Clicking the image opens the photo viewer on the same address.
        QTest::mouseClick(page->imageBox(), Qt::LeftButton);
        auto* viewer = qobject_cast<PhotodetailPage*>(nav->top());
        QVERIFY(viewer);
        QCOMPARE(viewer->photo(), page->imageAddress());
    }

    void qrisMissingAndEncodedNames_data() {
        QTest::addColumn<QJsonValue>("file");
        QTest::addColumn<bool>("has");
        QTest::newRow("absent") << QJsonValue(QJsonValue::Undefined) << false;
        QTest::newRow("null") << QJsonValue(QJsonValue::Null) << false;
        QTest::newRow("empty") << QJsonValue("") << false;
        // The text "null" counts as no file, like absent, null or empty.
        QTest::newRow("null text") << QJsonValue("null") << false;
        // The odd name is percent-encoded in the address: a space becomes %20, # becomes %23 and ?
        // becomes %3F.
        QTest::newRow("odd name") << QJsonValue("qr #1?.png") << true;
    }
    void qrisMissingAndEncodedNames() {
        QFETCH(QJsonValue, file);
        QFETCH(bool, has);
        backend->setStoreField(LocalBackend::kHeadOfficeStoreId, "qris_statis", file);
        signIn(Role::Owner);
        nav->pushAndRemoveAll(Pages::create("QrisstatisPage"));
        auto* page = qobject_cast<QrisstatisPage*>(nav->top());
        const QString id = QString::number(LocalBackend::kHeadOfficeStoreId);
        // The record applied: the address names the store.
        QTRY_VERIFY(page->imageAddress().contains("/qrisstatis/" + id + "/"));
        QCOMPARE(page->hasImage(), has);
        if (has) {
            QCOMPARE(page->imageAddress(),
                     Api::baseurlimage() + "images/qrisstatis/" + id + "/qr%20%231%3F.png");
        } else {
            // With no image, clicking the box shows a snackbar only.
            QTest::mouseClick(page->imageBox(), Qt::LeftButton);
            QCOMPARE(lastSnackbarText(), QStringLiteral("Upload QRIS"));
            QCOMPARE(nav->top(), page);
        }
    }

    void qrisUpload_data() {
        QTest::addColumn<Fault>("fault");
        QTest::addColumn<QString>("message");
        // Each row is the upload's answer and the snackbar it must produce.
        QTest::newRow("stored") << Fault::slow(0) << "Berhasil Update QRIS Statis";
        QTest::newRow("refused") << Fault::successFalse() << "Gagal Update QRIS Statis";
        QTest::newRow("failed request") << Fault::status(422) << "Gagal Update QRIS Statis";
        // An error status may follow a picture the server kept: not called failed.
        QTest::newRow("status 500")
            << Fault::status(500) << "Data Belum Pasti Tersimpan, Periksa Koneksi Internet";
    }
    void qrisUpload() {
        QFETCH(Fault, fault);
        QFETCH(QString, message);
        signIn(Role::Owner);
        nav->pushAndRemoveAll(Pages::create("QrisstatisPage"));
        auto* page = qobject_cast<QrisstatisPage*>(nav->top());
        backend->failNext("app/v1/toko/updateqrisstatis", fault);
        picker.next = pngFile("qris baru.png");
        QTest::mouseClick(page->uploadButton(), Qt::LeftButton);
        auto* sheet = qobject_cast<BottomSheet*>(nav->top());
        QVERIFY(sheet);
        QTest::mouseClick(buttonIn(sheet, "Gallery"), Qt::LeftButton);
        // One upload is sent whatever the answer.
        QTRY_COMPARE(backend->requestsTo("app/v1/toko/updateqrisstatis").size(), 1);
        // The loading overlay must close before the snackbar is read.
        QTRY_VERIFY(!qobject_cast<LoadingOverlay*>(nav->top()));
        QCOMPARE(lastSnackbarText(), message);
        if (message.startsWith("Berhasil")) {
            // On success a fresh QRIS page replaces the old one and loads the new image.
            auto* fresh = qobject_cast<QrisstatisPage*>(nav->top());
            QVERIFY(fresh && fresh != page);
            // The stale page goes with the sheet over it.
            QVERIFY(!nav->entries().contains(sheet));
            QVERIFY(!nav->entries().contains(page));
            QTRY_VERIFY(fresh->hasImage());
            QVERIFY(fresh->imageAddress().endsWith("qris%20baru.png"));
        } else {
            QCOMPARE(nav->top(), page);  // the sheet closed; the user may try again
            // Failures show the snackbar in the error red.
            QCOMPARE(lastSnackbarColor(), QColor(0xD3, 0x2F, 0x2F));
        }
    }
};

// QTEST_MAIN creates the application object these widget tests need.
QTEST_MAIN(TestHome)
#include "tst_home.moc"
