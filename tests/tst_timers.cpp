// Every wait of the program, pinned to its value: each is triggered as a person
// would, and the wait it asked of Delay is read back before scaling.

#include <QClipboard>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "apiservice/http_client.h"
#include "app/my_app.h"
#include "app_test.h"
#include "list_driver.h"
#include "pages/akunkasir/akunkasir_page.h"
#include "pages/kasir/kasirhome_page.h"
#include "pages/notifikasi/notifikasi_page.h"
#include "widgets/page_registry.h"
#include "pages/pesan/pesan_list.h"
#include "pages/pesan/pesan_page.h"
#include "platform/delay.h"
#include "test_support.h"
#include "widgets/navigator.h"
#include "widgets/paged_list.h"
#include "widgets/snackbar.h"

using namespace TestSupport;
using localbackend::LocalBackend;
using std::chrono::milliseconds;

namespace {

// Every request asks for its total deadline as it goes out; that limit is pinned
// on its own below, so the table reads the pauses around it.
constexpr int kRequestDeadlineMs = 60000;

// Pins each wait the program asks of Delay to its value in milliseconds. Each row of waits drives
// a screen or widget as a user would, starts Delay's recording just before the triggering step,
// then polls until enough waits are recorded and compares the leading ones with the row's list.
// recordedMs drops every entry equal to the request deadline, which requestDeadline checks
// unfiltered along with the two fixed Http limits. init signs the owner in before each slot, and
// cleanup stops recording, empties the navigator and clears the session after it.
QList<int> recordedMs() {
    QList<int> ms;
    for (const milliseconds wait : Delay::recorded()) {
        // Filtering by value drops any wait of exactly 60000 ms, whatever asked for it;
        // requestDeadline reads Delay::recorded() unfiltered, so that value is still checked
        // there.
        if (wait.count() != kRequestDeadlineMs) {
            ms << int(wait.count());
        }
    }
    return ms;
}

}  // namespace

class TestTimers : public AppTest {
    Q_OBJECT

    template <typename Page>
    Page* openScreen(const char* name) {
        // qobject_cast returns null when the created widget is not a Page, so the registry name
        // must match the type asked for.
        auto* page = qobject_cast<Page*>(Pages::create(QString::fromLatin1(name)));
        nav->pushAndRemoveAll(page);
        return page;
    }

private slots:
    void initTestCase() {
        setUpBackend();
        openApp();
        nav->pushAndRemoveAll(new QWidget);  // this window's splash waits for nothing
    }
    void init() { signIn(Role::Owner); }
    void cleanup() {
        Delay::stopRecording();
        nav->pushAndRemoveAll(new QWidget);
        clearSession();
    }
    void cleanupTestCase() { app.reset(); }

    // The waits each action asks for first, in order, as written in the program.
    void waits_data() {
        QTest::addColumn<QString>("action");
        QTest::addColumn<QList<int>>("waits");
        QTest::newRow("splash, signed out") << "splash" << QList<int>{3000};
        QTest::newRow("next page at the end of a list") << "next page" << QList<int>{2000};
        QTest::newRow("pull to refresh, then its snackbar") << "refresh" << QList<int>{1000, 2000};
        QTest::newRow("success snackbar") << "success" << QList<int>{2000};
        QTest::newRow("failure snackbar") << "failure" << QList<int>{2000};
        QTest::newRow("order id copied") << "copy order id" << QList<int>{2000};
        QTest::newRow("message copied") << "copy message" << QList<int>{2000};
        QTest::newRow("chat poll") << "open chat" << QList<int>{20000};
        QTest::newRow("chat scrolls to a sent message") << "send" << QList<int>{8};
        QTest::newRow("cashier's category strip scrolls to the chip")
            << "category chip" << QList<int>{1000};
    }
    void waits() {
        QFETCH(QString, action);
        QFETCH(QList<int>, waits);
        // Keeps the second window alive until waits() returns, so it still exists while the QTRY
        // below polls the record.
        std::unique_ptr<MyApp> splashWindow;
        if (action == "splash") {
            // init signed the owner in, so the session is cleared first to make the new window
            // take the signed-out path.
            clearSession();
            Delay::startRecording();
            splashWindow = openWindow();
        } else if (action == "next page" || action == "refresh") {
            auto* page = openScreen<AkunkasirPage>("AkunkasirPage");
            // Waiting for the first ten rows puts the first page's loading before recording, so
            // the next-page or refresh call is what gets recorded.
            QTRY_COMPARE(page->list()->model()->rowCount(), 10);
            Delay::startRecording();
            if (action == "next page") {
                page->list()->controller()->scrolledToEnd();
            } else {
                page->list()->controller()->refresh();
            }
        } else if (action == "success" || action == "failure") {
            Delay::startRecording();
            if (action == "success") {
                Snackbar::success(nav, "Berhasil Menyimpan Data");
            } else {
                Snackbar::failure(nav, "Gagal Menyimpan Data");
            }
        } else if (action == "copy order id") {
            auto* page = openScreen<NotifikasiPage>("NotifikasiPage");
            QTRY_VERIFY(page->list()->model()->rowCount() > 0);
            Delay::startRecording();
            // The snackbar check confirms the click reached the copy action of row 0 before the
            // waits are compared.
            QVERIFY(ListDriver::clickAction(page->list(), 0, NotifikasiPage::kCopyOrderId));
            QCOMPARE(lastSnackbarText(), QStringLiteral("Order ID Dicopy !"));
        } else if (action == "copy message" || action == "open chat" || action == "send") {
            // The three chat actions share one seeded message, so the chat opens with a day header
            // and one bubble.
            backend->setMessages(
                LocalBackend::kHeadOfficeStoreId,
                {localbackend::messageRow(1, LocalBackend::kHeadOfficeStoreId,
                                          LocalBackend::kSupportEmail, LocalBackend::kOwnerEmail,
                                          "Halo Kak", 1, 1, QDateTime::currentDateTime())});
            // For open chat, recording starts before the page is created, so waits asked for while
            // it opens are recorded.
            if (action == "open chat") {
                Delay::startRecording();
            }
            auto* chat = openScreen<PesanPage>("PesanPage");
            QTRY_COMPARE(chat->model()->rowCount(), 2);  // the day, then the message
            if (action == "copy message") {
                const QModelIndex message = chat->model()->index(1, 0);
                Delay::startRecording();
                QTest::mouseClick(chat->list()->viewport(), Qt::LeftButton, {},
                                  chat->list()->bubbleRect(message).center());
                QCOMPARE(lastSnackbarText(), QStringLiteral("Pesan DiCopy !"));
            } else if (action == "send") {
                // The text is typed before recording starts, so only the Return that sends it is
                // measured.
                QTest::keyClicks(chat->field(), "Terima kasih");
                Delay::startRecording();
                QTest::keyClick(chat->field(), Qt::Key_Return);
            }
        } else if (action == "category chip") {
            auto* home = openScreen<KasirhomePage>("KasirhomePage");
            QTRY_VERIFY(!home->categoryChips().isEmpty());
            Delay::startRecording();
            QTest::mouseClick(home->categoryChips().at(3), Qt::LeftButton);
        } else {
            QFAIL("unknown action");
        }
        // Waits may be asked for after the action returns, so this polls until the record holds at
        // least as many as expected; only that prefix is compared, in order, and later waits are
        // ignored.
        QTRY_VERIFY(recordedMs().size() >= waits.size());
        QCOMPARE(recordedMs().mid(0, waits.size()), waits);
    }

    // Waits that are limits rather than pauses stay unscaled.
    void requestIdleLimit() { QCOMPARE(Http::idleTimeout(), milliseconds(30000)); }
    void requestConnectLimit() { QCOMPARE(Http::connectTimeout(), milliseconds(15000)); }

    // A request's total deadline is a wait of the program (tests shorten it).
    void requestDeadline() {
        // The deadline goes through Delay like any other wait, so the unfiltered record must hold
        // exactly one entry of 60000 ms.
        Delay::startRecording();
        Http::totalDeadline();
        QCOMPARE(Delay::recorded(), QList<milliseconds>{milliseconds(kRequestDeadlineMs)});
    }
};

QTEST_MAIN(TestTimers)
#include "tst_timers.moc"
