// The notifications list on its real screen: the opening notice, the badges and
// the copy button, dates in the shop's local time, search, and replies it
// cannot read. The shop of these tests stands at UTC+7.

#include <QAbstractItemModelTester>
#include <QClipboard>
#include <QGuiApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

#include "app/my_app.h"
#include "app_test.h"
#include "json_of.h"
#include "list_driver.h"
#include "models/date_text.h"
#include "models/notifikasi_model.h"
#include "pages/notifikasi/notifikasi_page.h"
#include "test_support.h"
#include "widgets/app_bar.h"
#include "widgets/navigator.h"
#include "widgets/paged_list.h"
#include "widgets/snackbar.h"
#include "widgets/theme.h"

using namespace TestSupport;
using localbackend::Fault;
using localbackend::LocalBackend;

namespace {

// Drives the notifications page through a local backend and checks what it sends, what it shows
// and how it reads dates. initTestCase fixes the process zone at UTC+7 before anything reads it,
// then signs in as owner and opens the app once for the whole run. Each test starts on a reset
// backend and queues a fault or a canned body on an endpoint path with failNext. It then opens the
// page through open or openWithRows and inspects the recorded requests, the model's cards and the
// snackbars. The date tests call ResultNotifikasiModel::fromJson and DateText directly with a
// chosen zone, apart from the screen.
const QString kList = QStringLiteral("app/v1/notifikasi/list");
const QString kSearch = QStringLiteral("app/v1/notifikasi/listsearch");
const QString kUpdate = QStringLiteral("app/v1/notifikasi/update");

// A page of one notification with these keys (Undefined leaves a key out).
QByteArray pageWith(const QJsonObject& fields) {
    // Default row; its created_at of 02:00Z falls at 09:00 on 10/05/2024 in the shop's UTC+7.
    QJsonObject row{{"id", 501},
                    {"id_toko", 1},
                    {"nama", "Top Up Saldo PPOB"},
                    {"deskripsi", "Saldo masuk"},
                    {"status", 0},
                    {"created_at", "2024-05-10T02:00:00.000000Z"}};
    // Given keys replace defaults, and Undefined removes one; removing a key the row lacks, such
    // as order_id_manual, is a no-op.
    for (auto it = fields.begin(); it != fields.end(); ++it) {
        if (it.value().isUndefined()) {
            row.remove(it.key());
        } else {
            row.insert(it.key(), it.value());
        }
    }
    // current_page and last_page are both 1, so the list sees a single page holding this one row.
    const QJsonObject body{
        {"success", true},
        {"data", QJsonObject{{"data", QJsonArray{row}}, {"current_page", 1}, {"last_page", 1}}}};
    return QJsonDocument(body).toJson(QJsonDocument::Compact);
}

}  // namespace

class TestNotifikasi : public AppTest {
    Q_OBJECT

    NotifikasiPage* open() {
        auto* page = new NotifikasiPage;
        // Parenting the tester to the model ties its life to the model, and any break of the model
        // contract fails the running test through QtTest.
        new QAbstractItemModelTester(page->list()->model(),
                                     QAbstractItemModelTester::FailureReportingMode::QtTest,
                                     page->list()->model());
        // The page becomes the only screen, so earlier screens cannot answer for it.
        nav->pushAndRemoveAll(page);
        return page;
    }
    NotifikasiPage* openWithRows() {
        NotifikasiPage* page = open();
        // QTRY_VERIFY returns with no value on failure, which only compiles inside a void lambda;
        // on timeout the test is marked failed and the page is still returned.
        [&] { QTRY_VERIFY(page->list()->model()->rowCount() > 0); }();
        return page;
    }

private slots:
    void initTestCase() {
        // Before anything reads the zone: the shop is in Yogyakarta.
        qputenv("TZ", "Asia/Jakarta");
        setUpBackend();
        // Confirms the TZ setting took hold: 7 × 3600 = 25200 seconds, the offset every date
        // expectation below assumes.
        QCOMPARE(QTimeZone::systemTimeZone().offsetFromUtc(QDateTime::currentDateTimeUtc()),
                 7 * 3600);
        // Session is cleared before the owner signs in, so no earlier login leaks into the run.
        clearSession();
        signIn(Role::Owner);
        openApp();
    }
    // A fresh backend per test drops queued faults and recorded requests from the previous one.
    void init() { resetBackend(); }
    void cleanup() { closeScreens(); }
    void cleanupTestCase() { closeApp(); }

    // Opening asks for page 1 and tells the backend the store has opened its
    // notifications; the unread count then reads 0.
    void openingSendsTheNotice() {
        Repository repository;
        // The backend starts with three unread notices, reported as a string.
        QCOMPARE(wait(repository.getjumlahNotifikasi()).get(), QStringLiteral("3"));
        NotifikasiPage* page = openWithRows();
        QCOMPARE(page->appBar()->title(), QStringLiteral("Notifikasi"));
        QCOMPARE(page->list()->searchField()->placeholderText(),
                 QStringLiteral("tgl/bln/tahun:10/05/2022"));
        // The backend's first page holds 10 rows out of 5 pages.
        QCOMPARE(page->list()->model()->rowCount(), 10);
        QCOMPARE(page->list()->controller()->maxpage(), 5);
        const auto list = backend->requestsTo(kList);
        QCOMPARE(list.size(), 1);
        QCOMPARE(list[0].queryValue("id_toko"), QString::number(LocalBackend::kHeadOfficeStoreId));
        QCOMPARE(list[0].queryValue("page"), QStringLiteral("1"));
        // The notice is awaited with QTRY because it is sent apart from the list request.
        QTRY_COMPARE(backend->requestsTo(kUpdate).size(), 1);
        const auto update = backend->requestsTo(kUpdate).first();
        QCOMPARE(update.method, QStringLiteral("POST"));
        // The notice carries only the store id.
        QCOMPARE(update.fields.size(), 1);
        QCOMPARE(update.fieldValue("id_toko"), QString::number(LocalBackend::kHeadOfficeStoreId));
        // Reading the count again after the notice shows it cleared the unread count.
        QCOMPARE(wait(repository.getjumlahNotifikasi()).get(), QStringLiteral("0"));
    }

    // The notice goes out whatever the list does, and its own failure shows nothing.
    void theNoticeStandsApart() {
        // A list reply of success false and a 500 on the notice are queued before opening.
        backend->failNext(kList, Fault::successFalse());
        backend->failNext(kUpdate, Fault::status(500));
        NotifikasiPage* page = open();
        QTRY_COMPARE(lastSnackbarText(), QStringLiteral("Gagal Menampilkan Data"));
        QTRY_COMPARE(backend->requestsTo(kUpdate).size(), 1);
        // The failed list says so where its rows would stand.
        QCOMPARE(page->list()->emptyLabel()->text(), QStringLiteral("Gagal Menampilkan Data"));
        // The label is checked as visible relative to the page, not only as having text.
        QVERIFY(page->list()->emptyLabel()->isVisibleTo(page));

        // Waiting for the snackbar to go, and counting those already shown, lets mid(shown) hold
        // only snackbars from the second opening.
        QTRY_COMPARE(Snackbar::currentText(nav), QString());
        const int shown = snackbarsShown();
        backend->failNext(kUpdate, Fault::status(500));
        page = openWithRows();
        // noticeAnswered waits for the notice's reply, so the empty check below follows its
        // failure.
        QTRY_VERIFY(page->noticeAnswered());
        // Two notices in all, one for each opening.
        QCOMPARE(backend->requestsTo(kUpdate).size(), 2);
        QCOMPARE(snackbarTexts().mid(shown), QStringList());
    }

    // The notice is judged by its status alone.
    void noticeJudgedByStatus_data() {
        QTest::addColumn<Fault>("fault");
        QTest::addColumn<bool>("sukses");
        // A 200 with success false still counts as delivered; a 201 does not, so only the status
        // decides.
        QTest::newRow("200, success false") << Fault::successFalse() << true;
        QTest::newRow("500") << Fault::status(500) << false;
        QTest::newRow("201") << Fault::status(201) << false;
    }
    void noticeJudgedByStatus() {
        QFETCH(Fault, fault);
        QFETCH(bool, sukses);
        backend->failNext(kUpdate, fault);
        Repository repository;
        QCOMPARE(wait(repository.updateNotifikasi()).ok(), sukses);
    }

    // Badges and the copy button: a badge text counts as empty when absent, "",
    // "null", " " or "0".
    void badges_data() {
        QTest::addColumn<QJsonValue>("orderId");
        QTest::addColumn<QJsonValue>("transfer");
        QTest::addColumn<QStringList>("badges");
        // Undefined makes pageWith drop the key, standing for a field the server left out.
        const QJsonValue absent(QJsonValue::Undefined);
        // Each of the six empty forms yields two rows, one blanking the order id and one the
        // transfer text, for 12 rows before the last two.
        for (const QJsonValue& empty : {QJsonValue("0"), QJsonValue(" "), QJsonValue("null"),
                                        QJsonValue(""), absent, QJsonValue(QJsonValue::Null)}) {
            const QString name = empty.isUndefined() ? "absent"
                                 : empty.isNull()    ? "null value"
                                                     : '"' + empty.toString() + '"';
            QTest::addRow("order id %s", qPrintable(name))
                << empty << QJsonValue("SRV1") << QStringList{"BERITA TRANSFER: SRV1"};
            QTest::addRow("transfer %s", qPrintable(name))
                << QJsonValue("TRX-77") << empty << QStringList{"ORDER ID: TRX-77"};
        }
        QTest::newRow("both") << QJsonValue("TRX-77") << QJsonValue("SRV 1 & 2")
                              << QStringList{"ORDER ID: TRX-77", "BERITA TRANSFER: SRV 1 & 2"};
        // A numeric order id shows as its digits, while a numeric 0 transfer counts as empty.
        QTest::newRow("numbers") << QJsonValue(12345) << QJsonValue(0)
                                 << QStringList{"ORDER ID: 12345"};
    }
    void badges() {
        QFETCH(QJsonValue, orderId);
        QFETCH(QJsonValue, transfer);
        QFETCH(QStringList, badges);
        backend->failNext(kList, Fault::body(200, pageWith({{"order_id_manual", orderId},
                                                            {"berita_transfer", transfer}})));
        NotifikasiPage* page = openWithRows();
        const RowCard card = page->list()->model()->card(0);
        QCOMPARE(card.badges, badges);
        // In these rows the order id badge always comes first when present, and the copy action
        // exists exactly then.
        const bool copy = badges.first().startsWith("ORDER ID");
        QCOMPARE(card.actions.size(), copy ? 1 : 0);
        QCOMPARE(page->list()->actionRect(0, NotifikasiPage::kCopyOrderId).isEmpty(), !copy);
        QCOMPARE(card.lines.size(), 3);
        QCOMPARE(card.lines[1].text, QStringLiteral("Top Up Saldo PPOB"));
        QCOMPARE(card.lines[2].text, QStringLiteral("Saldo masuk"));
    }

    void copyOrderId() {
        backend->failNext(kList,
                          Fault::body(200, pageWith({{"order_id_manual", "TRX-2405-0099"}})));
        NotifikasiPage* page = openWithRows();
        // Clearing first means any clipboard text can only come from the click.
        QGuiApplication::clipboard()->clear();
        QVERIFY(ListDriver::clickAction(page->list(), 0, NotifikasiPage::kCopyOrderId));
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("TRX-2405-0099"));
        QCOMPARE(lastSnackbarText(), QStringLiteral("Order ID Dicopy !"));
        // The copy snackbar uses neither the success nor the failure colour.
        QVERIFY(lastSnackbarColor() != Theme::success());
        QVERIFY(lastSnackbarColor() != Theme::failure());
        // A tap elsewhere on the row does nothing.
        QGuiApplication::clipboard()->clear();
        // A tap away from the copy button must neither copy nor open another screen.
        ListDriver::click(ListDriver::viewport(page->list()), QPoint(200, 40));
        QCOMPARE(QGuiApplication::clipboard()->text(), QString());
        QCOMPARE(nav->topScreen(), page);
    }

    // Zoned timestamps are moments, shown on the shop's calendar; the others
    // keep their own date.
    void datesInLocalTime_data() {
        QTest::addColumn<QString>("createdAt");
        QTest::addColumn<int>("offsetHours");
        QTest::addColumn<QString>("tanggal");
        // 23:30Z plus 7 hours is 06:30 on 10/05.
        QTest::newRow("06:30 at UTC+7, written in UTC")
            << "2022-05-09T23:30:00.000000Z" << 7 << "10/05/2022";
        QTest::newRow("the same in UTC") << "2022-05-09T23:30:00.000000Z" << 0 << "09/05/2022";
        QTest::newRow("written with its offset")
            << "2022-05-10T06:30:00+07:00" << 7 << "10/05/2022";
        // 20:00 at −05:00 is 01:00Z on 11/05, and 08:00 on 11/05 at UTC+7.
        QTest::newRow("offset without colon") << "2022-05-10T20:00:00-0500" << 7 << "11/05/2022";
        // With no zone written, even a −5 zone leaves 14:30 on 10/05.
        QTest::newRow("no zone keeps its date") << "2022-05-10 14:30:00" << -5 << "10/05/2022";
        QTest::newRow("no zone, T") << "2022-05-10T00:10:00" << 7 << "10/05/2022";
        QTest::newRow("date only") << "2022-05-10" << 7 << "10/05/2022";
        // 23:30:00.5Z plus 7 hours is 06:30 on 10/05, despite the space and the comma.
        QTest::newRow("space before the zone, comma before the fraction")
            << "2022-05-09 23:30:00,5 Z" << 7 << "10/05/2022";
        QTest::newRow("zone after the date only") << "2022-05-10-08" << 7 << "10/05/2022";
        // 06:30 at +14:00 is 16:30Z on 09/05, so 23:30 on 09/05 at UTC+7.
        QTest::newRow("the largest offset") << "2022-05-10T06:30:00+14:00" << 7 << "09/05/2022";
    }
    void datesInLocalTime() {
        QFETCH(QString, createdAt);
        QFETCH(int, offsetHours);
        QFETCH(QString, tanggal);
        const JsonOf json(QJsonObject{{"id", 1}, {"created_at", createdAt}});
        // The row is read against the given zone instead of the system's.
        const auto row = ResultNotifikasiModel::fromJson(json, QTimeZone(offsetHours * 3600));
        QVERIFY(row);
        QCOMPARE(row->tanggal, tanggal);
    }

    // The shop's zone, when not the system's (Asia/Jakarta here), as an IANA id.
    void notADate_data() {
        QTest::addColumn<QJsonValue>("createdAt");
        QTest::addColumn<QByteArray>("zone");
        // An empty zone means the one-argument fromJson is used.
        QTest::newRow("words") << QJsonValue("kemarin") << QByteArray();
        QTest::newRow("month 13") << QJsonValue("2022-13-01 10:00:00") << QByteArray();
        QTest::newRow("day 31 of April") << QJsonValue("2022-04-31") << QByteArray();
        QTest::newRow("empty") << QJsonValue("") << QByteArray();
        // A JSON number is refused, whatever its value.
        QTest::newRow("a number") << QJsonValue(1652191800) << QByteArray();
        QTest::newRow("null") << QJsonValue(QJsonValue::Null) << QByteArray();
        QTest::newRow("hour without minutes") << QJsonValue("2022-05-10 14") << QByteArray();
        QTest::newRow("T without a time") << QJsonValue("2022-05-10T") << QByteArray();
        QTest::newRow("offset with a colon, no minutes")
            << QJsonValue("2022-05-10T06:30:00+07:") << QByteArray();
        QTest::newRow("text after the zone")
            << QJsonValue("2022-05-10T06:30:00Z x") << QByteArray();
        // Clocks in Berlin went from 02:00 to 03:00 that night.
        QTest::newRow("a time the clock skipped")
            << QJsonValue("2022-03-27 02:30:00") << QByteArray("Europe/Berlin");
        // +14:00 is accepted above; anything beyond ±14:00 and minutes of 60 or more are refused.
        QTest::newRow("offset past +14:00")
            << QJsonValue("2022-05-10T06:30:00+14:30") << QByteArray();
        QTest::newRow("offset past -14:00")
            << QJsonValue("2022-05-10T06:30:00-1500") << QByteArray();
        QTest::newRow("offset of 23 hours")
            << QJsonValue("2022-05-10T06:30:00+23:00") << QByteArray();
        QTest::newRow("offset minutes past 59")
            << QJsonValue("2022-05-10T06:30:00+07:60") << QByteArray();
    }
    void notADate() {
        QFETCH(QJsonValue, createdAt);
        QFETCH(QByteArray, zone);
        const JsonOf json(QJsonObject{{"id", 1}, {"created_at", createdAt}});
        if (zone.isEmpty()) {
            QVERIFY(!ResultNotifikasiModel::fromJson(json));
        } else {
            // Guards against a zone database without this id, which would make the refusal below
            // meaningless.
            QVERIFY(QTimeZone(zone).isValid());
            QVERIFY(!ResultNotifikasiModel::fromJson(json, QTimeZone(zone)));
            // The hour after the gap is there.
            QVERIFY(DateText::parse(createdAt.toString().replace(" 02:", " 03:"), QTimeZone(zone)));
        }
    }

    // The zone is made once, yet follows the system when the shop moves.
    void zoneFollowsTheSystem() {
        // 23:30Z is 10/05 at UTC+7 but 19:30 on 09/05 in New York's daylight time.
        const QString utcEvening = QStringLiteral("2022-05-09T23:30:00Z");
        QCOMPARE(DateText::format(utcEvening, "dd/MM/yyyy"), QStringLiteral("10/05/2022"));
        qputenv("TZ", "America/New_York");
        // QTRY allows for the change in TZ being picked up some time after it is set.
        QTRY_COMPARE(DateText::format(utcEvening, "dd/MM/yyyy"), QStringLiteral("09/05/2022"));
        // Restores UTC+7 so later tests keep their expected dates.
        qputenv("TZ", "Asia/Jakarta");
        QTRY_COMPARE(DateText::format(utcEvening, "dd/MM/yyyy"), QStringLiteral("10/05/2022"));
    }

    // A row the client cannot read leaves the list as it was.
    void unreadableRowsKeepTheList() {
        NotifikasiPage* page = openWithRows();
        const QStringList before = ListDriver::rowTexts(page->list());
        // The search reply's only row has an unreadable date, so the whole reply is treated as
        // failed.
        backend->failNext(kSearch, Fault::body(200, pageWith({{"created_at", "kemarin"}})));
        page->list()->searchField()->setText("Top");
        QTRY_COMPARE(lastSnackbarText(), QStringLiteral("Gagal Menampilkan Data"));
        // The rows shown before the search stay as they were.
        QCOMPARE(ListDriver::rowTexts(page->list()), before);
    }

    // On screen: the newest notification, made at 06:30 in the shop, is under
    // the shop's date; a search by that date finds it; numbers go on across pages.
    void onScreen() {
        NotifikasiPage* page = openWithRows();
        PagedListView* list = page->list();
        QCOMPARE(ListDriver::firstLine(list, 0), QStringLiteral("11/05/2024"));
        // Screenshots at the default size and at desktop width, then the window returns to
        // 1000×720 for the rest of the test.
        screenshot(app.get(), "notifikasi_list");
        app->resize(1280, 800);
        settle(app.get());
        screenshot(app.get(), "notifikasi_list_desktop");
        app->resize(1000, 720);

        // Scrolling to the end loads page 2, bringing the list to 20 rows.
        ListDriver::scrollBarToEnd(list);
        QTRY_COMPARE(list->model()->rowCount(), 20);
        settle(app.get());
        screenshot(app.get(), "notifikasi_list_page2");

        list->searchField()->setText("11/05/2024");
        QTRY_COMPARE(backend->requestsTo(kSearch).size(), 1);
        // A search starts again at page 1, and the slashes in the keyword are sent percent-encoded
        // as %2F.
        QCOMPARE(backend->requestsTo(kSearch).first().rawQuery,
                 "id_toko=" + QByteArray::number(LocalBackend::kHeadOfficeStoreId) +
                     "&page=1&keyword=11%2F05%2F2024");
        // Fewer than 10 rows shows the search narrowed the list.
        QTRY_VERIFY(list->model()->rowCount() > 0 && list->model()->rowCount() < 10);
        for (int i = 0; i < list->model()->rowCount(); ++i) {
            QCOMPARE(ListDriver::firstLine(list, i), QStringLiteral("11/05/2024"));
        }
    }
};

// Runs each private slot in declared order, with init and cleanup around each test.
QTEST_MAIN(TestNotifikasi)
#include "tst_notifikasi.moc"
