// The lists of customers, suppliers, payables and store credit on the real
// screens against the local backend: what each shows and opens, the due badge
// and its calendar, the delete of the three kinds that have one, and the
// spreadsheet export. Screenshots of the four lists at two widths, an empty
// search and the delete question.

#include <QAbstractItemModelTester>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPropertyAnimation>
#include <QPushButton>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include "apiservice/api.h"
#include "apiservice/session_store.h"
#include "app/my_app.h"
#include "app_test.h"
#include "list_driver.h"
#include "log_capture.h"
#include "models/pelanggan_model.h"
#include "pages/hutang/hutang_page.h"
#include "pages/kasbon/kasbon_page.h"
#include "widgets/page_registry.h"
#include "pages/pelanggan/pelanggan_page.h"
#include "pages/supplier/supplier_page.h"
#include "platform/opener.h"
#include "platform/permissions.h"
#include "test_support.h"
#include "widgets/alert_dialog.h"
#include "widgets/app_bar.h"
#include "widgets/count_badge.h"
#include "pages/list_export.h"
#include "widgets/loading_page.h"
#include "widgets/menu.h"
#include "widgets/navigator.h"
#include "widgets/paged_list.h"
#include "widgets/snackbar.h"
#include "widgets/theme.h"

using namespace TestSupport;
using localbackend::Fault;
using localbackend::LocalBackend;

namespace {

// The exact type the opener must be handed with each saved workbook.
const QString kSpreadsheet =
    QStringLiteral("application/vnd.openxmlformats-officedocument.spreadsheetml.sheet");

// Joins a kind and an operation into a backend path. For example, path("hutang", "list") gives
// "app/v1/hutang/list".
QString path(const QString& kind, const char* operation) {
    return QStringLiteral("app/v1/") + kind + QLatin1Char('/') + QLatin1String(operation);
}

// The operation ends in a slash and the download token follows, as in
// "app/v1/<kind>/export/<token>". The token is part of the path, which is why exportSaves checks
// that no log line contains it.
QString exportPath(const QString& kind) {
    return path(kind, "export/") + Api::downloadtoken();
}

// Screens the lists open stand in as widgets that keep their arguments.
const QStringList kOpened = {"PelanggandetailPage", "PelangganeditPage", "PelangganaddPage",
                             "SupplierdetailPage",  "SuppliereditPage",  "SupplieraddPage",
                             "HutangdetailPage",    "HutangeditPage",    "HutangaddPage",
                             "KasbondetailPage",    "KasbonaddPage",     "HutangjatuhtempoPage",
                             "KasbonjatuhtempoPage"};

// One page of one row in the shape each kind's reply has.
QByteArray onePage(const QString& kind) {
    // The ids run from 41 to 44 by kind. The supplier's id and the store credit's nominal are
    // strings. The row is wrapped as
    // {"success":true,"data":{"data":[row],"current_page":1,"last_page":1}}, a single page whose
    // last page is the current one.
    QByteArray row;
    if (kind == "pelanggan") {
        row = R"({"id":41,"id_toko":1,"nama":"Ibu Ratna","alamat":"Jl. Kenanga 3","phone":"0812"})";
    } else if (kind == "supplier") {
        row = R"({"id":"42","id_toko":1,"nama":"CV Sumber Rejeki","alamat":"Jl. Magelang",
                  "phone":"0274","keterangan":"Beras"})";
    } else if (kind == "hutang") {
        row = R"({"id":43,"id_toko":1,"nominal":150000,"pemberi_pinjaman":"Pak Darmo",
                  "alamat":"Sleman","phone":"0813","keterangan":"Modal",
                  "tanggal_jatuhtempo":"2024-05-10 00:00:00","status":"1"})";
    } else {
        // The store-credit row carries id_pelanggan 7, which lists expects as the tap's argument
        // instead of the row's own id.
        row = R"({"id":44,"id_toko":1,"id_pelanggan":7,"id_transaksi_kasir":0,"nominal":"25000",
                  "nama_pelanggan":"Mas Bayu","keterangan":null,
                  "tanggal_jatuhtempo":"2024-05-10","status":1})";
    }
    return R"({"success":true,"data":{"data":[)" + row + R"(],"current_page":1,"last_page":1}})";
}

// The storage request resolves at once with grant. init sets grant back to true before each test.
class FakePermissions : public Permissions {
public:
    bool grant = true;
    QCoro::Task<bool> requestStorage() override { co_return grant; }
};

}  // namespace

// One app signed in as the owner serves every test. The documents folder sits inside a temporary
// sandbox, and a fake opener and a fake permission provider replace the platform ones for the
// whole case.
class TestRecordLists : public AppTest {
    Q_OBJECT
    QTemporaryDir sandbox;
    // The sandboxed documents folder. Each test starts with it empty, and savedFiles reads it.
    QString documents;
    // The owner's store id, used to build the expected id_toko queries.
    int store = 0;
    FakeOpener opener;
    FakePermissions permissions;

    // Capitalises only the first letter and adds "Page". For example, "hutang" gives "HutangPage".
    static QString screenOf(const QString& kind) {
        QString name = kind;
        name[0] = name[0].toUpper();
        return name + QStringLiteral("Page");
    }

    // The kind's list as the menu opens it, watched by a model tester.
    RecordListPage* openList(const QString& kind, bool waitForRows = true) {
        auto* page = qobject_cast<RecordListPage*>(Pages::create(screenOf(kind)));
        if (!page) {
            return nullptr;
        }
        // The tester is parented to the model, so it lives as long as the model. With QtTest
        // reporting, any breach of the model contract fails the running test.
        new QAbstractItemModelTester(page->list()->model(),
                                     QAbstractItemModelTester::FailureReportingMode::QtTest,
                                     page->list()->model());
        nav->pushAndRemoveAll(page);
        if (waitForRows) {
            // QTRY_VERIFY leaves its enclosing function with a plain return, which a function
            // returning a pointer cannot contain. The lambda takes that return: a failure is
            // recorded, and the page is still returned.
            [&] { QTRY_VERIFY(page->list()->model()->rowCount() > 0); }();
        }
        return page;
    }

    QStringList savedFiles() const {
        // Folders are listed too, so an export that created a subfolder would show up as well.
        return QDir(documents).entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot);
    }

    // The row is scrolled into view first. processEvents then lets the view lay itself out, so
    // visualRect gives the row's current place before its centre is clicked.
    static void tapRow(PagedListView* list, int row) {
        QListView* view = list->listView();
        view->scrollTo(view->model()->index(row, 0));
        QCoreApplication::processEvents();
        ListDriver::click(view->viewport(),
                          view->visualRect(view->model()->index(row, 0)).center());
    }

private slots:
    void initTestCase() {
        QVERIFY(sandbox.isValid());
        // An empty result means this platform cannot move the documents folder, and the whole case
        // is skipped.
        documents = documentsUnderHome(sandbox.filePath(QStringLiteral("home")));
        setUpBackend();
        if (documents.isEmpty()) {
            QSKIP("the documents folder cannot be moved into a sandbox on this platform");
        }
        clearSession();
        signIn(Role::Owner);
        store = backend->storeIdOf(LocalBackend::kOwnerEmail);
        // The fakes stay installed until cleanupTestCase, which unsets them only after the app has
        // been destroyed.
        Opener::setInstance(&opener);
        Permissions::setInstance(&permissions);
        // Every screen a list can open is registered as a plain widget named after the screen,
        // with its arguments in an "args" property. A test then checks topName and args instead of
        // a real screen.
        for (const QString& name : kOpened) {
            Pages::registerPage(name, [name](const Pages::Args& args) {
                auto* stub = new QWidget;
                stub->setObjectName(name);
                stub->setProperty("args", args);
                return stub;
            });
        }
        openApp();
    }
    void init() {
        resetBackend();
        // The folder is removed and recreated, so savedFiles sees only what the current test
        // saved.
        QVERIFY(QDir(documents).removeRecursively());
        QVERIFY(QDir().mkpath(documents));
        opener.openedFiles.clear();
        opener.openedTypes.clear();
        // By default, the opener reports that it opened each file.
        opener.opensFiles = true;
        permissions.grant = true;
    }
    void cleanup() { closeScreens(); }
    void cleanupTestCase() {
        app.reset();
        Opener::setInstance(nullptr);
        Permissions::setInstance(nullptr);
        clearSession();
    }

    // ---- What each list shows and opens ----

    void lists_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("hint");
        QTest::addColumn<QString>("empty");
        QTest::addColumn<QString>("rowTitle");
        QTest::addColumn<QStringList>("icons");
        QTest::addColumn<QString>("tapOpens");
        QTest::addColumn<QVariantMap>("tapArgs");
        QTest::addColumn<QString>("editOpens");
        QTest::addColumn<QVariantMap>("editArgs");
        QTest::addColumn<QString>("addOpens");
        QTest::addColumn<QString>("calendarOpens");  // "": no calendar
        // The kinds with both row icons. Store credit gets an empty list, so it must show neither
        // icon.
        const QStringList both = {RowAction::kEdit, RowAction::kDelete};
        QTest::newRow("customers")
            << "pelanggan"
            << "Pelanggan"
            << "Cari Pelanggan"
            << "Pelanggan Kosong"
            << "Ibu Ratna" << both << "PelanggandetailPage" << QVariantMap{{"id_pelanggan", "41"}}
            << "PelangganeditPage" << QVariantMap{{"id_pelanggan", "41"}} << "PelangganaddPage"
            << "";
        QTest::newRow("suppliers") << "supplier"
                                   << "Supplier"
                                   << "Cari Supplier"
                                   << "Supplier Kosong"
                                   << "CV Sumber Rejeki" << both << "SupplierdetailPage"
                                   << QVariantMap{{"id_supplier", "42"}} << "SuppliereditPage"
                                   << QVariantMap{{"id_supplier", "42"}} << "SupplieraddPage"
                                   << "";
        // A payable shows its lender only.
        QTest::newRow("payables") << "hutang"
                                  << "Hutang"
                                  << "Cari Hutang"
                                  << "Hutang Kosong"
                                  << "Pak Darmo" << both << "HutangdetailPage"
                                  << QVariantMap{{"id_hutang", "43"}} << "HutangeditPage"
                                  << QVariantMap{{"id_hutang", "43"}} << "HutangaddPage"
                                  << "HutangjatuhtempoPage";
        // A store-credit row opens its customer's entries, by the customer's id.
        QTest::newRow("store credit")
            << "kasbon"
            << "Kasbon"
            << "Cari Pelanggan"
            << "Kasbon Kosong"
            << "Mas Bayu" << QStringList() << "KasbondetailPage"
            << QVariantMap{{"id_pelanggan", "7"}} << "" << QVariantMap() << "KasbonaddPage"
            << "KasbonjatuhtempoPage";
    }
    void lists() {
        QFETCH(QString, kind);
        QFETCH(QString, title);
        QFETCH(QString, hint);
        QFETCH(QString, empty);
        QFETCH(QString, rowTitle);
        QFETCH(QStringList, icons);
        QFETCH(QString, tapOpens);
        QFETCH(QVariantMap, tapArgs);
        QFETCH(QString, editOpens);
        QFETCH(QVariantMap, editArgs);
        QFETCH(QString, addOpens);
        QFETCH(QString, calendarOpens);

        // A 200 reply with onePage replaces the backend's own list, so the single row and its ids
        // are known.
        backend->failNext(path(kind, "list"), Fault::body(200, onePage(kind)));
        RecordListPage* page = openList(kind);
        QVERIFY(page);
        QCOMPARE(page->appBar()->title(), title);
        QCOMPARE(page->list()->searchField()->placeholderText(), hint);
        QCOMPARE(ListDriver::rowTexts(page->list()), QStringList({rowTitle}));
        QCOMPARE(page->list()->model()->rowCount(), 1);
        QCOMPARE(page->exportButton()->accessibleName(), QStringLiteral("Export Excel"));
        // Only kinds with a calendar screen may have a due button.
        QCOMPARE(bool(page->dueButton()), !calendarOpens.isEmpty());
        // The calendar stands before the download button.
        if (page->dueButton()) {
            QVERIFY(page->dueButton()->mapTo(page, QPoint()).x() <
                    page->exportButton()->mapTo(page, QPoint()).x());
        }
        for (const QString& action : {RowAction::kEdit, RowAction::kDelete}) {
            // An empty action rectangle on row 0 means that icon is absent, and it must be absent
            // exactly when the row's icon list lacks the action.
            QCOMPARE(!page->list()->actionRect(0, action).isEmpty(), icons.contains(action));
        }
        const auto asked = backend->requestsTo(path(kind, "list"));
        QCOMPARE(asked.size(), 1);
        // The first list request must be exactly id_toko=<store>&page=1. For example, store 3
        // gives "id_toko=3&page=1".
        QCOMPARE(asked[0].rawQuery, "id_toko=" + QByteArray::number(store) + "&page=1");

        // A tap opens the registered widget. Its arguments carry the id as a string, "41" for the
        // numeric customer id and "42" for the supplier's string id alike.
        tapRow(page->list(), 0);
        QTRY_COMPARE(topName(nav), tapOpens);
        QCOMPARE(nav->topScreen()->property("args").toMap(), tapArgs);
        nav->back();
        QTRY_COMPARE(nav->topScreen(), page);

        if (!editOpens.isEmpty()) {
            QVERIFY(ListDriver::clickAction(page->list(), 0, RowAction::kEdit));
            QTRY_COMPARE(topName(nav), editOpens);
            QCOMPARE(nav->topScreen()->property("args").toMap(), editArgs);
            nav->back();
            QTRY_COMPARE(nav->topScreen(), page);
        }
        // The add button's screen must receive no arguments at all.
        QTest::mouseClick(page->list()->addButton(), Qt::LeftButton);
        QTRY_COMPARE(topName(nav), addOpens);
        QCOMPARE(nav->topScreen()->property("args").toMap(), QVariantMap());
        nav->back();
        QTRY_COMPARE(nav->topScreen(), page);
        if (!calendarOpens.isEmpty()) {
            QTest::mouseClick(page->dueButton(), Qt::LeftButton);
            QTRY_COMPARE(topName(nav), calendarOpens);
            QCOMPARE(nav->topScreen()->property("args").toMap(), QVariantMap());
            nav->back();
            QTRY_COMPARE(nav->topScreen(), page);
        }

        // A search that matches nothing shows the kind's empty text.
        QTest::keyClicks(page->list()->searchField(), "zzzq");
        const QByteArray last = "id_toko=" + QByteArray::number(store) + "&page=1&keyword=zzzq";
        const auto askedLast = [&] {
            const auto searched = backend->requestsTo(path(kind, "listsearch"));
            return std::any_of(searched.begin(), searched.end(),
                               [&](const auto& request) { return request.rawQuery == last; });
        };
        QTRY_VERIFY(askedLast());
        // The test waits until the search's first page is no longer pending before checking the
        // empty label.
        QTRY_VERIFY(!page->list()->controller()->isFirstPending());
        QVERIFY(page->list()->emptyLabel()->isVisible());
        QCOMPARE(page->list()->emptyLabel()->text(), empty);
        if (kind == "pelanggan") {
            screenshot(app.get(), "pelanggan_empty_search");
        }
    }

    // ---- The due badge ----

    // The circle stands from the start; only a number shows in it, once it came.
    void dueBadge_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QByteArray>("reply");  // empty: held until looked at
        QTest::addColumn<QString>("shown");
        for (const char* kind : {"hutang", "kasbon"}) {
            const QString k = QString::fromLatin1(kind);
            // Each kind gets four rows, named like "hutang three due".
            QTest::addRow("%s not yet answered", kind) << k << QByteArray() << "";
            QTest::addRow("%s three due", kind)
                << k << QByteArray(R"({"success":true,"data":3})") << "3";
            QTest::addRow("%s none due", kind)
                << k << QByteArray(R"({"success":true,"data":0})") << "0";
            // A refused answer shows nothing, even though it carries a number.
            QTest::addRow("%s refused", kind)
                << k << QByteArray(R"({"success":false,"data":3})") << "";
        }
    }
    void dueBadge() {
        QFETCH(QString, kind);
        QFETCH(QByteArray, reply);
        QFETCH(QString, shown);
        const QString count = path(kind, "jatuhtempojumlah");
        // An empty reply holds the count request. Any other reply is served at once with status
        // 200.
        backend->failNext(count, reply.isEmpty() ? Fault::held() : Fault::body(200, reply));
        RecordListPage* page = openList(kind);
        QVERIFY(page);
        QTRY_COMPARE(backend->requestsTo(count).size(), 1);
        // The count query carries only id_toko, with no page.
        QCOMPARE(backend->requestsTo(count)[0].rawQuery, "id_toko=" + QByteArray::number(store));
        if (reply.isEmpty()) {
            QVERIFY(page->dueBadge()->isVisible());
            QVERIFY(!page->dueBadge()->hasAnswer());
            QCOMPARE(page->dueBadge()->shownText(), QString());
            if (kind == "hutang") {
                screenshot(app.get(), "hutang_badge_waiting");
            }
            // The held reply is released and its answer awaited, so it does not stay pending into
            // the next test.
            backend->releaseHeld();
            QTRY_VERIFY(page->dueBadge()->hasAnswer());
            return;
        }
        QTRY_VERIFY(page->dueBadge()->hasAnswer());
        QCOMPARE(page->dueBadge()->shownText(), shown);
        // Asked once: a refresh of the list leaves the count alone.
        page->list()->controller()->refresh();
        QTRY_COMPARE(backend->requestsTo(path(kind, "list")).size(), 2);
        QCOMPARE(backend->requestsTo(count).size(), 1);
    }

    // ---- Deletes ----

    void deletes_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("idKey");
        QTest::addColumn<QString>("answer");  // "batal", "sukses", "gagal", "422", "500"
        const QList<std::pair<const char*, const char*>> kinds = {
            {"pelanggan", "id_pelanggan"}, {"supplier", "id_supplier"}, {"hutang", "id_hutang"}};
        // Fifteen rows: three kinds, each with five answers.
        for (const auto& [kind, key] : kinds) {
            for (const char* answer : {"batal", "sukses", "gagal", "422", "500"}) {
                QTest::addRow("%s %s", kind, answer)
                    << QString::fromLatin1(kind) << QString::fromLatin1(key)
                    << QString::fromLatin1(answer);
            }
        }
    }
    void deletes() {
        QFETCH(QString, kind);
        QFETCH(QString, idKey);
        QFETCH(QString, answer);
        const QString destroy = path(kind, "destroy");
        QPointer<RecordListPage> page = openList(kind);
        QVERIFY(page);
        // The row count, the first row's title and the number of list requests are recorded before
        // the delete, so a failed delete can be shown to have changed none of them.
        const int rows = page->list()->model()->rowCount();
        const QString deletedTitle = ListDriver::firstLine(page->list(), 0);
        const int lists = backend->requestsTo(path(kind, "list")).size();

        // The delete icon must put an AlertDialog on top of the navigator.
        QVERIFY(ListDriver::clickAction(page->list(), 0, RowAction::kDelete));
        auto* alert = qobject_cast<AlertDialog*>(nav->top());
        QVERIFY(alert);
        QCOMPARE(alert->title(), QStringLiteral("Hapus Data Ini"));
        if (kind == "pelanggan" && answer == "batal") {
            // Once it has slid in.
            QTRY_VERIFY(alert->findChild<QPropertyAnimation*>() &&
                        alert->findChild<QPropertyAnimation*>()->state() ==
                            QAbstractAnimation::Stopped);
            screenshot(app.get(), "pelanggan_delete_alert");
        }
        if (answer == "batal") {
            QVERIFY(click(alert, "Batal"));
            QTRY_COMPARE(nav->top(), page.data());
            // The list that would follow a delete is a request the backend would record.
            Repository repository;
            wait(repository.getlistPelanggan(1));
            QCOMPARE(backend->requestsTo(destroy).size(), 0);
            // After Batal, no id may be held for deletion.
            QCOMPARE(page->idDelete(), QString());
            return;
        }
        // The fault is set before Hapus is pressed. A "sukses" answer sets no fault, so the
        // backend really deletes the row.
        if (answer == "gagal") {
            backend->failNext(destroy, Fault::successFalse());
        } else if (answer == "422" || answer == "500") {
            backend->failNext(destroy, Fault::status(answer.toInt()));
        }
        QVERIFY(click(alert, "Hapus"));
        // The row's id is held from the moment "Hapus" is pressed.
        const QString id = page->idDelete();
        QVERIFY(!id.isEmpty());
        // A refusal failed; a 5xx may follow a delete the server made: not called failed.
        const QString said =
            answer == "sukses" ? QStringLiteral("Berhasil Menghapus Data")
            : answer == "500"  ? QStringLiteral("Data Belum Pasti Terhapus, Periksa Koneksi Internet")
                               : QStringLiteral("Gagal Menghapus Data");
        QTRY_COMPARE(lastSnackbarText(), said);
        const auto sent = backend->requestsTo(destroy);
        QCOMPARE(sent.size(), 1);
        QCOMPARE(sent[0].method, QStringLiteral("POST"));
        // The body carries the kind's id key alone, with the id the page held.
        QCOMPARE(fieldNames(sent[0]), QStringList({idKey}));
        QCOMPARE(sent[0].fieldValue(idKey), id);
        if (answer == "sukses") {
            QCOMPARE(lastSnackbarColor(), Theme::success());
            // A fresh list of the kind stands in place of the stale one.
            auto* fresh = qobject_cast<RecordListPage*>(nav->topScreen());
            QVERIFY(fresh && fresh != page.data());
            QCOMPARE(Pages::nameOf(fresh), screenOf(kind));
            QVERIFY(!page || !nav->contains(page));
            QTRY_VERIFY(fresh->list()->model()->rowCount() > 0);
            QVERIFY(!ListDriver::rowTexts(fresh->list()).contains(deletedTitle));
        } else {
            // On failure, the overlay must be gone, the same page on top, its rows and first title
            // unchanged, and no new list requested.
            QCOMPARE(lastSnackbarColor(), Theme::failure());
            QVERIFY(!qobject_cast<LoadingOverlay*>(nav->top()));
            QCOMPARE(nav->topScreen(), page.data());
            QCOMPARE(page->list()->model()->rowCount(), rows);
            QCOMPARE(ListDriver::firstLine(page->list(), 0), deletedTitle);
            QCOMPARE(backend->requestsTo(path(kind, "list")).size(), lists);
        }
    }

    // ---- The export ----

    // Each kind's workbook lands in the documents folder itself under a dated
    // name without slashes, byte for byte as served, and opens as a spreadsheet;
    // the screen says nothing and the address, which holds the download token, is
    // logged nowhere.
    void exportSaves_data() {
        QTest::addColumn<QString>("kind");
        for (const char* kind : {"pelanggan", "supplier", "hutang", "kasbon"}) {
            QTest::newRow(kind) << QString::fromLatin1(kind);
        }
    }
    void exportSaves() {
        QFETCH(QString, kind);
        // The bytes include CR LF, a zero byte and 0xff. Building the QByteArray with an explicit
        // length keeps everything after the zero byte, and sizeof raw - 1 drops only the literal's
        // own terminator.
        static const char raw[] = "PK\x03\x04 a workbook\r\n\x00\xff";
        const QByteArray bytes(raw, sizeof raw - 1);
        RecordListPage* page = openList(kind);
        QVERIFY(page);
        backend->failNext(exportPath(kind), Fault::body(200, bytes));
        LogCapture log;
        // The dates before and after the click bracket the export, so a run that crosses midnight
        // accepts either day.
        const QDate before = QDate::currentDate();
        QTest::mouseClick(page->exportButton(), Qt::LeftButton);
        QTRY_COMPARE(opener.openedFiles.size(), 1);
        const QDate after = QDate::currentDate();
        const QFileInfo saved(opener.openedFiles[0]);
        QCOMPARE(saved.absolutePath(), QDir(documents).absolutePath());
        QCOMPARE(savedFiles(), QStringList({saved.fileName()}));
        // The name holds the kind, ten random letters or digits, then the day-month-year joined by
        // dashes, and ends in .xlsx. The date is captured so it can be checked.
        const QRegularExpression name(
            QStringLiteral("^sorvina-export") + kind +
            QStringLiteral("-[A-Za-z0-9]{10}-(\\d\\d-\\d\\d-\\d{4})\\.xlsx$"));
        const QRegularExpressionMatch match = name.match(saved.fileName());
        QVERIFY2(match.hasMatch(), qPrintable(saved.fileName()));
        const QDate day = QDate::fromString(match.captured(1), QStringLiteral("dd-MM-yyyy"));
        QVERIFY(day == before || day == after);
        QCOMPARE(opener.openedTypes, QStringList({kSpreadsheet}));
        QFile file(saved.filePath());
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), bytes);

        // The download is a single GET whose query is only id_toko.
        const auto sent = backend->requestsTo(exportPath(kind));
        QCOMPARE(sent.size(), 1);
        QCOMPARE(sent[0].method, QStringLiteral("GET"));
        QCOMPARE(sent[0].rawQuery, "id_toko=" + QByteArray::number(store));
        // Replies must be consumed before the test can check that no snackbar was shown and the
        // list is still on top.
        QTRY_VERIFY(repliesTaken());
        QCOMPARE(nav->top(), page);
        QCOMPARE(snackbarTexts(), QStringList());
        // LogCapture gathers the lines logged during this test, and none of them may contain the
        // token.
        for (const QString& line : LogCapture::lines()) {
            QVERIFY2(!line.contains(Api::downloadtoken()), qPrintable(line));
        }
    }

    // The backend's own workbook of the store's customers is saved whole.
    void exportOfTheStore() {
        RecordListPage* page = openList("pelanggan");
        QVERIFY(page);
        // No fault is set, so the backend serves its own workbook. The test checks only the two
        // bytes it begins with.
        QTest::mouseClick(page->exportButton(), Qt::LeftButton);
        QTRY_COMPARE(opener.openedFiles.size(), 1);
        QFile file(opener.openedFiles[0]);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QVERIFY(file.readAll().startsWith("PK"));
    }

    // A desktop with no program for spreadsheets: the saved file is named with
    // its folder, in red, long enough to read the folder; the list stays. A list
    // closed before the file came still has it named, in the window.
    void exportNotOpened_data() {
        QTest::addColumn<bool>("listClosed");
        QTest::newRow("list open") << false;
        QTest::newRow("list closed meanwhile") << true;
    }
    void exportNotOpened() {
        QFETCH(bool, listClosed);
        RecordListPage* page = openList("supplier");
        QVERIFY(page);
        // From here on, the opener reports that it could not open the file.
        opener.opensFiles = false;
        // The reply is held, so the list can be closed before the file arrives.
        backend->failNext(exportPath("supplier"), Fault::held());
        // Snackbars already recorded are skipped, so exactly one new one must follow the release.
        const qsizetype recordStart = snackbarRecord().size();
        QTest::mouseClick(page->exportButton(), Qt::LeftButton);
        QTRY_COMPARE(backend->requestsTo(exportPath("supplier")).size(), 1);
        QWidget* other = new QWidget;
        if (listClosed) {
            // This replaces the list, so the list is gone when the held reply is released.
            nav->pushAndRemoveAll(other);
        }
        backend->releaseHeld();
        QTRY_COMPARE(snackbarRecord().mid(recordStart).size(), 1);
        QCOMPARE(opener.openedFiles.size(), 1);
        const QFileInfo saved(opener.openedFiles[0]);
        QVERIFY(saved.exists());
        QCOMPARE(saved.absolutePath(), QDir(documents).absolutePath());
        const Snackbar::Shown shown = snackbarRecord().mid(recordStart)[0];
        // The message names the file and the folder, the folder in native separators, in the
        // failure colour for 5000 ms.
        QCOMPARE(shown.text, QStringLiteral("File tidak dapat dibuka: %1 tersimpan di %2")
                                 .arg(saved.fileName(), QDir::toNativeSeparators(documents)));
        QCOMPARE(shown.color, Theme::failure());
        QCOMPARE(shown.durationMs, 5000);
        QCOMPARE(nav->topScreen(), listClosed ? other : page);
        if (!listClosed) {
            screenshot(app.get(), "export_not_opened");
            // In this case other was never pushed, so the test deletes it itself.
            delete other;
        }
    }

    // Two exports on one day are two files: the random part keeps them apart.
    void exportNamesDiffer() {
        const QRegularExpression name(
            QStringLiteral("^sorvina-exporthutang-[A-Za-z0-9]{10}-05-03-2024\\.xlsx$"));
        // Both names share the kind and the same day and differ only in their random part.
        const QString first = ListExport::fileName("hutang", QDate(2024, 3, 5));
        const QString second = ListExport::fileName("hutang", QDate(2024, 3, 5));
        QVERIFY2(name.match(first).hasMatch(), qPrintable(first));
        QVERIFY(first != second);
    }

    // A refused download saves and opens nothing, and says nothing.
    void exportRefused_data() {
        QTest::addColumn<QString>("how");
        QTest::newRow("wrong download token") << "token";
        QTest::newRow("server error") << "500";
    }
    void exportRefused() {
        QFETCH(QString, how);
        // The real token is kept, so it can be put back once the refused request has been
        // answered.
        const QString token = Api::downloadtoken();
        RecordListPage* page = openList("supplier");
        QVERIFY(page);
        if (how == "token") {
            // While the override holds, exportPath("supplier") is built with the wrong token, so
            // requestsTo counts the request sent to that path.
            Api::overrideSetting("SORVINA_DOWNLOADTOKEN", QStringLiteral("not-the-token"));
        } else {
            backend->failNext(exportPath("supplier"), Fault::status(500));
        }
        QTest::mouseClick(page->exportButton(), Qt::LeftButton);
        QTRY_COMPARE(backend->requestsTo(exportPath("supplier")).size(), 1);
        QTRY_VERIFY(repliesTaken());
        // The real token is restored only after the reply was consumed, so later tests build paths
        // with it.
        Api::overrideSetting("SORVINA_DOWNLOADTOKEN", token);
        // processEvents lets any handling queued behind the reply run before the test checks that
        // nothing was saved, opened or said.
        QCoreApplication::processEvents();
        QCOMPARE(savedFiles(), QStringList());
        QCOMPARE(opener.openedFiles, QStringList());
        QCOMPARE(snackbarTexts(), QStringList());
        QCOMPARE(nav->top(), page);
    }

    // The store id travels percent-encoded.
    void exportEncodesTheStoreId() {
        // The store id now holds a space, an "&" and an "=". The list is opened without waiting
        // for rows, since this store may have none.
        wait(SessionStore::instance().setValue(Keys::idToko, QStringLiteral("7 &x=1")));
        RecordListPage* page = openList("kasbon", false);
        QVERIFY(page);
        QTest::mouseClick(page->exportButton(), Qt::LeftButton);
        QTRY_COMPARE(backend->requestsTo(exportPath("kasbon")).size(), 1);
        QTRY_VERIFY(repliesTaken());
        // The real store id is put back before the comparison, so a failure here cannot leave
        // later tests with the odd id.
        wait(SessionStore::instance().setValue(Keys::idToko, QString::number(store)));
        // The space becomes %20, "&" becomes %26 and "=" becomes %3D, so the whole value stays one
        // id_toko item.
        QCOMPARE(backend->requestsTo(exportPath("kasbon"))[0].rawQuery,
                 QByteArray("id_toko=7%20%26x%3D1"));
    }

    // ---- Looked at by a person ----

    void screenshots() {
        for (const char* kind : {"pelanggan", "supplier", "hutang", "kasbon"}) {
            const QString k = QString::fromLatin1(kind);
            app->resize(1000, 720);
            RecordListPage* page = openList(k);
            QVERIFY(page);
            if (page->dueBadge()) {
                // The test waits for the badge's answer, so the picture shows a count rather than
                // the waiting circle.
                QTRY_VERIFY(page->dueBadge()->hasAnswer());
            }
            screenshot(app.get(), k + QStringLiteral("_list_1000"));
            app->resize(1400, 800);
            // The menu stands beside the list as a panel, 1 : 4.
            QTRY_VERIFY(page->list()->width() < 1400 * 4 / 5 + 10);
            QTRY_VERIFY(page->list()->listView()->viewport()->width() > 800);
            // Each menu must be settled before the wide picture is taken.
            for (MenuPage* menu : page->findChildren<MenuPage*>()) {
                QTRY_VERIFY(menu->isSettled());
            }
            screenshot(app.get(), k + QStringLiteral("_list_1400"));
        }
        // The window returns to the 1000 by 720 size the loop starts each kind at.
        app->resize(1000, 720);
    }
};

// Runs the test class's slots in declaration order, with the data rows of each slot.
QTEST_MAIN(TestRecordLists)
#include "tst_record_lists.moc"
