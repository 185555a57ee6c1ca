// The product list, its export and the product detail on the real screens
// against the local backend: the rows' texts and photos, the delete, the scan on
// phones, the exported workbook and where it lands, and the detail's fields as
// the server sent them. Screenshots of the list at two widths and of the detail
// with and without photo.

#include <QAbstractItemModelTester>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QListView>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollArea>
#include <QScrollBar>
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
#include "models/kategori_model.h"
#include "pages/barang/barang_page.h"
#include "pages/barang/barang_rows.h"
#include "pages/barang/barangdetail_page.h"
#include "widgets/page_registry.h"
#include "platform/barcode_scanner.h"
#include "platform/opener.h"
#include "platform/permissions.h"
#include "spreadsheet.h"
#include "test_support.h"
#include "widgets/alert_dialog.h"
#include "widgets/app_bar.h"
#include "widgets/circle_image.h"
#include "widgets/form.h"
#include "widgets/image_loader.h"
#include "widgets/menu.h"
#include "widgets/navigator.h"
#include "widgets/paged_list.h"
#include "pages/photodetail_page.h"
#include "platform/platform_detail.h"
#include "widgets/row_photos.h"
#include "widgets/snackbar.h"
#include "widgets/theme.h"

using namespace TestSupport;
using localbackend::Fault;
using localbackend::LocalBackend;

namespace {

// Paths under which the local backend records requests; requestsTo and failNext select by them.
const QString kList = QStringLiteral("app/v1/barang/list");
const QString kSearch = QStringLiteral("app/v1/barang/listsearch");
const QString kDetail = QStringLiteral("app/v1/barang/detail");
const QString kDestroy = QStringLiteral("app/v1/barang/destroy");
// The type the opener must receive for the saved workbook.
const QString kSpreadsheet =
    QStringLiteral("application/vnd.openxmlformats-officedocument.spreadsheetml.sheet");

// The nine fields of the detail, top to bottom.
const QStringList kDetailLabels = {
    "Nama Barang*", "Stok*",       "Barcode*",
    "Harga Dasar*", "Harga Jual*", "Kategori*",
    "Letak Rak",    "Berat",       "Satuan (kg,gram,liter,pcs) d.l.l"};

// Rebuilt on each call, so it follows the download token as the settings hold it at that moment.
QString exportPath() {
    return QStringLiteral("app/v1/barang/export/") + Api::downloadtoken();
}

// A list page of one product whose other keys are `keys` (raw JSON: a decimal
// like 250.0 keeps its point).
QByteArray oneRow(const QByteArray& keys) {
    // Kept as raw JSON so that numbers like 250.0 or digits past 64 bits reach the client's parser
    // untouched; current_page equal to last_page makes this the only page.
    return R"({"success":true,"data":{"data":[{"id":1,"photo":null,"nama":"Kopi","barcode":"0123",)" +
           keys + R"(}],"current_page":1,"last_page":1}})";
}

QString text(const QJsonValue& v) {
    // Numbers as whole-number text, strings as they are and null as empty, to compare backend
    // values with shown and sent texts.
    return v.isDouble() ? QString::number(v.toInteger()) : v.toString();
}

// Counts storage requests and answers with grant, letting a test refuse the permission.
class FakePermissions : public Permissions {
public:
    bool grant = true;
    int requests = 0;
    QCoro::Task<bool> requestStorage() override {
        ++requests;
        co_return grant;
    }
};

}  // namespace

using ScanKind = BarcodeScanner::Scan::Outcome;
// Lets the scan outcome serve as a data column.
Q_DECLARE_METATYPE(ScanKind)

class TestBarang : public AppTest {
    Q_OBJECT
    // Home of the test, so that exports land in a documents folder of its own.
    QTemporaryDir sandbox;
    // Documents folder inside the sandbox home; empty where the platform cannot relocate it, which
    // skips the whole case.
    QString documents;
    // Store of the signed-in owner, used in expected paths, photo addresses and form fields.
    int store = 0;
    FakeOpener opener;
    FakePermissions permissions;

    // Builds the list through the page registry and makes it the only screen. An item-model tester
    // parented to the model checks every model change for the rest of the page's life.
    BarangPage* openList() {
        auto* page = qobject_cast<BarangPage*>(Pages::create(QStringLiteral("BarangPage")));
        if (!page) {
            return nullptr;
        }
        new QAbstractItemModelTester(page->list()->model(),
                                     QAbstractItemModelTester::FailureReportingMode::QtTest,
                                     page->list()->model());
        nav->pushAndRemoveAll(page);
        // The QTRY macros return from the enclosing function on failure, which a function
        // returning a pointer cannot do; the lambda gives them a void function, and the failure is
        // still recorded.
        [&] { QTRY_VERIFY(page->list()->model()->rowCount() > 0); }();
        return page;
    }

    void tapRow(BarangPage* page, int row) {
        QListView* view = page->list()->listView();
        // Scrolls first so that visualRect lies inside the viewport, then lets the layout settle
        // before clicking its centre.
        view->scrollTo(view->model()->index(row, 0));
        QCoreApplication::processEvents();
        ListDriver::click(view->viewport(),
                          view->visualRect(view->model()->index(row, 0)).center());
    }

    // The row of page 1 whose product has a photo, or has none.
    int rowWithPhoto(bool photo) const {
        // Takes the first ten backend products as page 1 in the same order, so the backend must
        // hold at least ten. A string photo value counts as a photo; -1 means no row matches.
        const QList<QJsonObject> products = backend->products(store);
        for (int i = 0; i < 10; ++i) {
            if (products[i].value("photo").isString() == photo) {
                return i;
            }
        }
        return -1;
    }

    QStringList savedFiles() const {
        // Folders count too, so an export that created a subdirectory would also show.
        return QDir(documents).entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot);
    }

    // The detail's field texts, top to bottom.
    static QStringList fieldTexts(BarangdetailPage* page) {
        QStringList texts;
        for (const QString& label : kDetailLabels) {
            TextField* f = page->field(label);
            // A field that does not exist shows as a marker, so the comparison fails readably
            // instead of dereferencing null.
            texts << (f ? f->text() : QStringLiteral("<no field>"));
        }
        return texts;
    }

private slots:
    // Runs once: creates the sandbox home and the backend, signs in as owner and installs the fake
    // opener and permissions. The add and edit forms are replaced by bare widgets before the app
    // opens.
    void initTestCase() {
        QVERIFY(sandbox.isValid());
        documents = documentsUnderHome(sandbox.filePath(QStringLiteral("home")));
        setUpBackend();
        if (documents.isEmpty()) {
            QSKIP("the documents folder cannot be moved into a sandbox on this platform");
        }
        clearSession();
        signIn(Role::Owner);
        store = backend->storeIdOf(LocalBackend::kOwnerEmail);
        Opener::setInstance(&opener);
        Permissions::setInstance(&permissions);
        // The forms stand elsewhere: here only what the list asks of them counts.
        for (const QString& name :
             {QStringLiteral("BarangaddPage"), QStringLiteral("BarangeditPage")}) {
            // Each stub keeps the arguments it was opened with, so a test can read which id the
            // list passed.
            Pages::registerPage(name, [name](const Pages::Args& args) {
                auto* stub = new QWidget;
                stub->setObjectName(name);
                stub->setProperty("args", args);
                return stub;
            });
        }
        openApp();
    }
    // Before each case: fresh backend data, no cached images so photo loads happen again, an empty
    // documents folder and reset fakes.
    void init() {
        resetBackend();
        ImageLoader::clearCache();
        QVERIFY(QDir(documents).removeRecursively());
        QVERIFY(QDir().mkpath(documents));
        opener.openedFiles.clear();
        opener.openedTypes.clear();
        permissions.grant = true;
        permissions.requests = 0;
    }
    void cleanup() {
        // Undoes what phoneScan changes: no scanner and the platform setting the other cases run
        // on.
        BarcodeScanner::setInstance(nullptr);
        PlatformDetails::instance().overrideForTests(true, false);
        closeScreens();
    }
    void cleanupTestCase() {
        // The app goes first, while the fake opener and permissions it may still reach are
        // installed.
        app.reset();
        Opener::setInstance(nullptr);
        Permissions::setInstance(nullptr);
        clearSession();
    }

    // ---- The list ----

    // Prices in Rupiah when they read as whole numbers, decimal columns
    // included; anything else, and the stock, as received.
    void rowTexts_data() {
        QTest::addColumn<QByteArray>("keys");
        QTest::addColumn<QString>("prices");
        QTest::addColumn<QString>("stock");
        QTest::newRow("whole numbers")
            << QByteArray(R"("harga_dasar":10000,"harga_jual":12000,"stok":5)")
            << "Dasar: Rp 10.000,00 Jual: Rp 12.000,00"
            << "Stok: 5";
        QTest::newRow("decimal column")
            << QByteArray(R"("harga_dasar":"15000.00","harga_jual":250.0,"stok":"7")")
            << "Dasar: Rp 15.000,00 Jual: Rp 250,00"
            << "Stok: 7";
        QTest::newRow("negative and zero")
            << QByteArray(R"("harga_dasar":-3,"harga_jual":0,"stok":-2)")
            << "Dasar: -Rp 3,00 Jual: Rp 0,00"
            << "Stok: -2";
        QTest::newRow("fraction and text as received")
            << QByteArray(R"("harga_dasar":12.5,"harga_jual":"Rp 9.000","stok":2.5)")
            << "Dasar: 12.5 Jual: Rp 9.000"
            << "Stok: 2.5";
        QTest::newRow("text beyond 64 bits as Rupiah")
            << QByteArray(R"("harga_dasar":"99999999999999999999","harga_jual":1,"stok":1)")
            << "Dasar: Rp 99.999.999.999.999.999.999,00 Jual: Rp 1,00"
            << "Stok: 1";
        // The raw digits exceed what a double holds exactly, so the shown digits must come from
        // the JSON text itself.
        QTest::newRow("numbers past 64 bits keep their digits")
            << QByteArray(R"("harga_dasar":-9223372036854775809,"harga_jual":12345678901234567890,)"
                          R"("stok":99999999999999999999)")
            << "Dasar: -Rp 9.223.372.036.854.775.809,00 Jual: Rp 12.345.678.901.234.567.890,00"
            << "Stok: 99999999999999999999";
        // Only harga_dasar is present, as null; the absent harga_jual and stok show "null" as
        // well.
        QTest::newRow("missing") << QByteArray(R"("harga_dasar":null)") << "Dasar: null Jual: null"
                                 << "Stok: null";
    }
    void rowTexts() {
        QFETCH(QByteArray, keys);
        QFETCH(QString, prices);
        QFETCH(QString, stock);
        // The next list reply becomes this single-product page.
        backend->failNext(kList, Fault::body(200, oneRow(keys)));
        BarangPage* page = openList();
        QVERIFY(page);
        // One row whose text is name, barcode, prices and stock, one per line.
        QCOMPARE(ListDriver::rowTexts(page->list()),
                 QStringList({QStringLiteral("Kopi\n0123\n") + prices + '\n' + stock}));
    }

    // The store's products with their photos from the store's folder, a
    // plain circle without; an edit and a delete button on every row.
    void rowsOfTheStore() {
        // Uses the seeded data of the store: ten rows on page 1 and the first product's known
        // name, prices and stock.
        BarangPage* page = openList();
        QVERIFY(page);
        QCOMPARE(page->appBar()->title(), QStringLiteral("Barang"));
        QCOMPARE(page->list()->searchField()->placeholderText(),
                 QStringLiteral("Cari Barang / Barcode"));
        QCOMPARE(page->list()->model()->rowCount(), 10);
        const QList<QJsonObject> products = backend->products(store);
        QCOMPARE(ListDriver::rowTexts(page->list()).at(0),
                 QStringLiteral("Beras Pandan Wangi 5 kg\n%1\nDasar: Rp 61.000,00 Jual: Rp "
                                "68.000,00\nStok: 24")
                     .arg(products[0].value("barcode").toString()));
        for (int i = 0; i < 10; ++i) {
            const RowCard card = page->list()->model()->card(i);
            const QJsonValue photo = products[i].value("photo");
            QVERIFY(card.photoCircle);
            QCOMPARE(
                card.photo,
                photo.isString()
                    ? QUrl(Api::baseurlimage() +
                           QStringLiteral("images/barang/%1/%2").arg(store).arg(photo.toString()))
                    : QUrl());
            QCOMPARE(card.actions.size(), 2);
            QCOMPARE(card.actions[0].name, RowAction::kEdit);
            QCOMPARE(card.actions[1].name, RowAction::kDelete);
        }
        // The seed must hold both kinds of product for the photo-dependent cases.
        QVERIFY(rowWithPhoto(false) >= 0 && rowWithPhoto(true) >= 0);
    }

    // A tap opens the detail, the pencil the edit form, "+" the add form.
    void opensScreens_data() {
        QTest::addColumn<QString>("how");
        QTest::addColumn<QString>("screen");
        QTest::newRow("tap") << "tap"
                             << "BarangdetailPage";
        QTest::newRow("edit") << "edit"
                              << "BarangeditPage";
        QTest::newRow("add") << "add"
                             << "BarangaddPage";
    }
    void opensScreens() {
        QFETCH(QString, how);
        QFETCH(QString, screen);
        BarangPage* page = openList();
        QVERIFY(page);
        // The fourth product's id, expected as id_barang in the detail request after a tap and in
        // the edit form's arguments.
        const QString id = text(backend->products(store).at(3).value("id"));
        if (how == "tap") {
            tapRow(page, 3);
        } else if (how == "edit") {
            QVERIFY(ListDriver::clickAction(page->list(), 3, RowAction::kEdit));
        } else {
            QTest::mouseClick(page->list()->addButton(), Qt::LeftButton);
        }
        QTRY_COMPARE(Pages::nameOf(nav->topScreen()), screen);
        if (how == "tap") {
            auto* detail = qobject_cast<BarangdetailPage*>(nav->topScreen());
            QVERIFY(detail);
            QTRY_COMPARE(backend->requestsTo(kDetail).size(), 1);
            QCOMPARE(backend->requestsTo(kDetail)[0].queryValue("id_barang"), id);
        } else if (how == "edit") {
            QCOMPARE(nav->topScreen()->property("args").toMap(), QVariantMap({{"id_barang", id}}));
        }
        // The opened screen is pushed: the list stays beneath it.
        QVERIFY(nav->contains(page));
    }

    void deleteOutcomes_data() {
        // Fault::status(200) lets the real handler answer.
        QTest::addColumn<Fault>("fault");  // status 200: no fault
        QTest::addColumn<QString>("shown");
        QTest::newRow("deleted") << Fault::status(200) << "Berhasil Menghapus Data";
        QTest::newRow("success false") << Fault::successFalse() << "Gagal Menghapus Data";
        QTest::newRow("status 422") << Fault::status(422) << "Gagal Menghapus Data";
        // An error status may follow a delete the server made: not called failed.
        QTest::newRow("status 500")
            << Fault::status(500) << "Data Belum Pasti Terhapus, Periksa Koneksi Internet";
    }
    void deleteOutcomes() {
        QFETCH(Fault, fault);
        QFETCH(QString, shown);
        // A QPointer, since a successful delete destroys this page.
        QPointer<BarangPage> list = openList();
        QVERIFY(list);
        // Row 9 is the last of page 1; the count is checked against the backend after the outcome.
        const int before = int(backend->products(store).size());
        const QString id = text(backend->products(store).at(9).value("id"));
        const QStringList rows = ListDriver::rowTexts(list->list());
        QVERIFY(ListDriver::clickAction(list->list(), 9, RowAction::kDelete));
        auto* alert = qobject_cast<AlertDialog*>(nav->top());
        QVERIFY(alert);
        QCOMPARE(alert->title(), QStringLiteral("Hapus Data Ini"));
        backend->failNext(kDestroy, fault);
        QVERIFY(click(alert, "Hapus"));
        QTRY_COMPARE(lastSnackbarText(), shown);
        const auto sent = backend->requestsTo(kDestroy);
        QCOMPARE(sent.size(), 1);
        // Exactly these two form fields, in this order.
        QCOMPARE(fieldNames(sent[0]), QStringList({"id_barang", "id_toko"}));
        QCOMPARE(sent[0].fieldValue("id_barang"), id);
        QCOMPARE(sent[0].fieldValue("id_toko"), QString::number(store));
        if (fault.kind == Fault::Kind::Status && fault.statusCode == 200) {
            QCOMPARE(lastSnackbarColor(), Theme::success());
            QCOMPARE(backend->products(store).size(), before - 1);
            // A fresh list in place of the stale one.
            QTRY_VERIFY(!list);
            auto* fresh = qobject_cast<BarangPage*>(nav->topScreen());
            QVERIFY(fresh);
            QTRY_COMPARE(fresh->list()->model()->rowCount(), 10);
            // The fresh list refills page 1 with ten rows, and the deleted product's row text is
            // gone.
            QVERIFY(!ListDriver::rowTexts(fresh->list()).contains(rows[9]));
        } else {
            // Every failure keeps the same page, its rows and the backend's products.
            QCOMPARE(lastSnackbarColor(), Theme::failure());
            QCOMPARE(nav->topScreen(), list.data());
            QCOMPARE(ListDriver::rowTexts(list->list()), rows);
            QCOMPARE(backend->products(store).size(), before);
        }
    }

    // "Batal" only closes the question.
    void deleteCancelled() {
        // No destroy request is sent and the id held for deletion is cleared.
        BarangPage* page = openList();
        QVERIFY(page);
        QVERIFY(ListDriver::clickAction(page->list(), 0, RowAction::kDelete));
        auto* alert = qobject_cast<AlertDialog*>(nav->top());
        QVERIFY(alert);
        QVERIFY(click(alert, "Batal"));
        QTRY_COMPARE(nav->top(), page);
        QTRY_VERIFY(repliesTaken());
        QCOMPARE(backend->requestsTo(kDestroy).size(), 0);
        QCOMPARE(page->idDelete(), QString());
    }

    // Desktops have no camera scan here: only the export stands in the bar.
    void desktopHasNoScan() {
        // Runs with the platform setting restored in cleanup.
        BarangPage* page = openList();
        QVERIFY(page);
        QVERIFY(!page->scanButton());
        QVERIFY(!page->appBar()->findChild<QToolButton*>(QStringLiteral("Scan Barcode")));
        QVERIFY(page->exportButton() && page->exportButton()->isVisible());
        QCOMPARE(page->exportButton()->accessibleName(), QStringLiteral("Export Excel"));
    }

    // On a phone the scanned code is searched as typed; a failed scan says so
    // and leaves the search; a cancel changes nothing.
    void phoneScan_data() {
        QTest::addColumn<ScanKind>("kind");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("snackbar");
        QTest::newRow("code with leading zeros") << ScanKind::Code << "0047114852"
                                                 << "";
        QTest::newRow("cancelled") << ScanKind::Cancelled << "kopi"
                                   << "";
        QTest::newRow("failed") << ScanKind::Failed << "kopi"
                                << "Scan Barcode Gagal";
    }
    void phoneScan() {
        QFETCH(ScanKind, kind);
        QFETCH(QString, field);
        QFETCH(QString, snackbar);
        // Switches to the phone layout, where the list has a scan button.
        PlatformDetails::instance().overrideForTests(false, true);
        FakeScanner scanner;
        scanner.next = {kind, QStringLiteral("0047114852")};
        BarcodeScanner::setInstance(&scanner);
        BarangPage* page = openList();
        QVERIFY(page);
        QVERIFY(page->scanButton());
        QTest::keyClicks(page->list()->searchField(), "kopi");
        // Typing four characters sends four searches; clearing the record afterward leaves only
        // what the scan causes.
        QTRY_COMPARE(backend->requestsTo(kSearch).size(), 4);
        backend->clearRequests();
        QTest::mouseClick(page->scanButton(), Qt::LeftButton);
        // One scan per tap, offered with a "Cancel" button.
        QCOMPARE(scanner.scans, 1);
        QCOMPARE(scanner.cancelText, QStringLiteral("Cancel"));
        QTRY_COMPARE(page->list()->searchField()->text(), field);
        if (kind == ScanKind::Code) {
            QTRY_COMPARE(backend->requestsTo(kSearch).size(), 1);
            // The scanned text replaces the search text with its leading zeros and is searched
            // once with exactly that keyword.
            QCOMPARE(backend->requestsTo(kSearch)[0].queryValue("keyword"), field);
        }
        if (!snackbar.isEmpty()) {
            QTRY_COMPARE(lastSnackbarText(), snackbar);
            QCOMPARE(lastSnackbarColor(), Theme::failure());
        }
        // Nothing else is searched after the scan's outcome.
        Repository probe;
        wait(probe.getlistKategoriselect());
        QTRY_VERIFY(repliesTaken());
        QCOMPARE(backend->requestsTo(kSearch).size(), kind == ScanKind::Code ? 1 : 0);
        QCOMPARE(backend->requestsTo(kList).size(), 0);
    }

    // ---- The export ----

    void exportFileName() {
        // Ten letters or digits, then the day as dd-MM-yyyy; two calls on the same day must still
        // differ.
        const QRegularExpression name(
            QStringLiteral("^sorvina-exportbarang-[A-Za-z0-9]{10}-05-03-2025\\.xlsx$"));
        const QString first = BarangPage::exportFileName(QDate(2025, 3, 5));
        const QString second = BarangPage::exportFileName(QDate(2025, 3, 5));
        QVERIFY2(name.match(first).hasMatch(), qPrintable(first));
        QVERIFY2(name.match(second).hasMatch(), qPrintable(second));
        QVERIFY(first != second);
    }

    // The catalogue lands in the documents folder itself under a dated name and
    // opens as a spreadsheet; the screen says nothing; the address, which holds
    // the download token, is logged nowhere.
    void exportSavesTheCatalogue() {
        BarangPage* page = openList();
        QVERIFY(page);
        LogCapture log;
        // Dates taken around the click, so a run across midnight still matches one of them.
        const QDate before = QDate::currentDate();
        QTest::mouseClick(page->exportButton(), Qt::LeftButton);
        QTRY_COMPARE(opener.openedFiles.size(), 1);
        const QDate after = QDate::currentDate();
        const QFileInfo saved(opener.openedFiles[0]);
        // Saved in the documents folder itself, and as the only entry there.
        QCOMPARE(saved.absolutePath(), QDir(documents).absolutePath());
        QCOMPARE(savedFiles(), QStringList({saved.fileName()}));
        const QRegularExpression name(
            QStringLiteral("^sorvina-exportbarang-[A-Za-z0-9]{10}-(\\d\\d-\\d\\d-\\d{4})\\.xlsx$"));
        const QRegularExpressionMatch match = name.match(saved.fileName());
        QVERIFY2(match.hasMatch(), qPrintable(saved.fileName()));
        const QDate day = QDate::fromString(match.captured(1), QStringLiteral("dd-MM-yyyy"));
        QVERIFY(day == before || day == after);
        QCOMPARE(opener.openedTypes, QStringList({kSpreadsheet}));

        const auto sent = backend->requestsTo(exportPath());
        QCOMPARE(sent.size(), 1);
        QCOMPARE(sent[0].method, QStringLiteral("GET"));
        // The query carries the store id and nothing else.
        QCOMPARE(sent[0].rawQuery, "id_toko=" + QByteArray::number(store));
        QVERIFY(sent[0].header("authorization").startsWith("Bearer "));

        // The store's products, barcodes as text (leading zeros kept).
        QFile file(saved.filePath());
        QVERIFY(file.open(QIODevice::ReadOnly));
        const auto sheet = localbackend::readFirstSheet(file.readAll(), saved.fileName());
        QVERIFY(sheet);
        const QList<QJsonObject> products = backend->products(store);
        // One header row, then one row per product in backend order.
        QCOMPARE(sheet->size(), products.size() + 1);
        const QStringList header = sheet->at(0);
        for (int i = 0; i < products.size(); ++i) {
            const QStringList row = sheet->at(i + 1);
            for (const char* key : {"nama", "barcode", "harga_dasar", "harga_jual", "stok"}) {
                // Columns are found by their header names, so their order does not matter;
                // barcodes must match as text, leading zeros included.
                QCOMPARE(row.value(int(header.indexOf(key))), text(products[i].value(key)));
            }
        }

        QTRY_VERIFY(repliesTaken());
        QCOMPARE(nav->top(), page);
        QCOMPARE(snackbarTexts(), QStringList());
        // No captured log line may contain the download token.
        for (const QString& line : LogCapture::lines()) {
            QVERIFY2(!line.contains(Api::downloadtoken()), qPrintable(line));
        }
    }

    // The file holds exactly what the backend sent.
    void exportSavesTheBytesServed() {
        // The bytes include CR LF, 0xff and an embedded NUL; sizeof - 1 drops only the literal's
        // terminating NUL. Any text conversion would change the file.
        static const char raw[] = "PK\x03\x04 a workbook\r\n\x00\xff";
        const QByteArray bytes(raw, sizeof raw - 1);
        backend->failNext(exportPath(), Fault::body(200, bytes));
        BarangPage* page = openList();
        QVERIFY(page);
        QTest::mouseClick(page->exportButton(), Qt::LeftButton);
        QTRY_COMPARE(opener.openedFiles.size(), 1);
        QFile file(opener.openedFiles[0]);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), bytes);
    }

    // A refused or failed download saves and opens nothing, and says nothing.
    void exportRefused_data() {
        QTest::addColumn<QString>("how");
        QTest::newRow("wrong download token") << "token";
        QTest::newRow("server error") << "500";
        QTest::newRow("storage permission refused") << "permission";
    }
    void exportRefused() {
        QFETCH(QString, how);
        const QString token = Api::downloadtoken();
        BarangPage* page = openList();
        QVERIFY(page);
        // With a changed token the request goes to the new path, which the server refuses.
        if (how == "token") {
            Api::overrideSetting("SORVINA_DOWNLOADTOKEN", QStringLiteral("not-the-token"));
        } else if (how == "500") {
            backend->failNext(exportPath(), Fault::status(500));
        } else {
            permissions.grant = false;
        }
        QTest::mouseClick(page->exportButton(), Qt::LeftButton);
        if (how == "permission") {
            // A refused permission stops before any download, which the last check confirms.
            QTRY_COMPARE(permissions.requests, 2);
        } else {
            QTRY_COMPARE(
                backend->requestsTo(QStringLiteral("app/v1/barang/export/") + Api::downloadtoken())
                    .size(),
                1);
        }
        QTRY_VERIFY(repliesTaken());
        // The token is restored before the checks, so a failing check cannot leave the changed
        // token for later cases.
        Api::overrideSetting("SORVINA_DOWNLOADTOKEN", token);
        QCoreApplication::processEvents();
        QCOMPARE(savedFiles(), QStringList());
        QCOMPARE(opener.openedFiles, QStringList());
        QCOMPARE(snackbarTexts(), QStringList());
        QCOMPARE(nav->top(), page);
        if (how == "permission") {
            QCOMPARE(backend->requestsTo(exportPath()).size(), 0);
        }
    }

    // The store id travels percent-encoded.
    void exportEncodesTheStoreId() {
        // An id with a space, "&" and "=" must reach the query percent-encoded, not as extra
        // parameters.
        wait(SessionStore::instance().setValue(Keys::idToko, QStringLiteral("7 &x=1")));
        auto* page = qobject_cast<BarangPage*>(Pages::create(QStringLiteral("BarangPage")));
        nav->pushAndRemoveAll(page);
        QTest::mouseClick(page->exportButton(), Qt::LeftButton);
        QTRY_COMPARE(backend->requestsTo(exportPath()).size(), 1);
        QTRY_VERIFY(repliesTaken());
        // Restored before the comparisons, so a failure cannot leave the session on this id.
        wait(SessionStore::instance().setValue(Keys::idToko, QString::number(store)));
        QCOMPARE(backend->requestsTo(exportPath())[0].rawQuery, QByteArray("id_toko=7%20%26x%3D1"));
        QCOMPARE(savedFiles(), QStringList());  // not the bearer's store: refused
    }

    // ---- The detail ----

    // Opened from a row: the product as the backend holds it, prices raw; the
    // photo full screen or "Foto Tidak Ada!"; "Kembali" to the list as it was.
    void detailFromTheList_data() {
        QTest::addColumn<bool>("withPhoto");
        QTest::newRow("with photo") << true;
        QTest::newRow("without photo") << false;
    }
    void detailFromTheList() {
        QFETCH(bool, withPhoto);
        // A QPointer, because the test checks it is still the same list after "Kembali".
        QPointer<BarangPage> list = openList();
        QVERIFY(list);
        const int row = rowWithPhoto(withPhoto);
        const QJsonObject product = backend->products(store).at(row);
        const QString id = text(product.value("id"));
        const QStringList rows = ListDriver::rowTexts(list->list());
        // Only requests made from the tap on count below.
        backend->clearRequests();
        tapRow(list, row);
        auto* detail = qobject_cast<BarangdetailPage*>(nav->topScreen());
        QVERIFY(detail);
        QCOMPARE(detail->appBar()->title(), QStringLiteral("Barang"));
        QTRY_COMPARE(detail->field("Nama Barang*")->text(), product.value("nama").toString());
        const auto sent = backend->requestsTo(kDetail);
        QCOMPARE(sent.size(), 1);
        QCOMPARE(sent[0].rawQuery, "id_barang=" + id.toUtf8());
        QString kategori;
        // The category is shown by name, found among the store's categories by the product's
        // id_kategori.
        for (const QJsonObject& k : backend->categories(store)) {
            if (k.value("id") == product.value("id_kategori")) {
                kategori = k.value("nama").toString();
            }
        }
        QCOMPARE(
            fieldTexts(detail),
            QStringList({product.value("nama").toString(), text(product.value("stok")),
                         product.value("barcode").toString(), text(product.value("harga_dasar")),
                         text(product.value("harga_jual")), kategori,
                         product.value("letak_rak").toString(),
                         product.value("berat").isNull() ? QString() : text(product.value("berat")),
                         product.value("satuan").toString()}));
        // Prices appear as the server sent them, never formatted as Rupiah.
        QVERIFY(!detail->field("Harga Dasar*")->text().contains("Rp"));

        if (withPhoto) {
            const QString address =
                Api::baseurlimage() + QStringLiteral("images/barang/%1/%2")
                                          .arg(store)
                                          .arg(product.value("photo").toString());
            // The same address as the list's photo; tapping the circle opens it full screen, and
            // back returns to the detail.
            QCOMPARE(detail->photoCircle()->address(), address);
            QTRY_VERIFY(detail->photoCircle()->hasImage());
            screenshot(app.get(), "barangdetail_with_photo");
            QTest::mouseClick(detail->photoCircle(), Qt::LeftButton);
            auto* photo = qobject_cast<PhotodetailPage*>(nav->topScreen());
            QVERIFY(photo);
            QCOMPARE(photo->photo(), address);
            nav->back();
            QTRY_COMPARE(nav->topScreen(), detail);
        } else {
            QCOMPARE(detail->photoCircle()->address(), QString());
            screenshot(app.get(), "barangdetail_without_photo");
            auto* scroll = detail->findChild<QScrollArea*>();
            QVERIFY(scroll);
            // Scrolled to the end for a view of the lowest fields.
            scroll->verticalScrollBar()->setValue(scroll->verticalScrollBar()->maximum());
            screenshot(app.get(), "barangdetail_bottom");
            QTest::mouseClick(detail->photoCircle(), Qt::LeftButton);
            QCOMPARE(lastSnackbarText(), QStringLiteral("Foto Tidak Ada!"));
            QCOMPARE(lastSnackbarColor(), Theme::failure());
            QCOMPARE(nav->topScreen(), detail);
        }

        QVERIFY(click(detail, "Kembali"));
        QTRY_COMPARE(nav->topScreen(), list.data());
        QTRY_VERIFY(repliesTaken());
        // Back on the list nothing is fetched again, and the rows are unchanged.
        QCOMPARE(backend->requestsTo(kList).size(), 0);
        QCOMPARE(ListDriver::rowTexts(list->list()), rows);
    }

    // Every field shows the record's text unformatted, selectable but not
    // editable; a value the server left out shows as an empty field.
    void detailTexts_data() {
        QTest::addColumn<QByteArray>("record");
        QTest::addColumn<QStringList>("texts");
        // The name's markup shows as literal text and 250.0 keeps its point.
        QTest::newRow("as received")
            << QByteArray(R"({"id":5,"photo":"kopi.png","nama":"Kopi <b>Susu</b>","stok":12,)"
                          R"("barcode":"000123","harga_dasar":15000,"harga_jual":"17500.00",)"
                          R"("nama_kategori":"Minuman","letak_rak":"A-1","berat":250.0,)"
                          R"("satuan":"gram"})")
            << QStringList({"Kopi <b>Susu</b>", "12", "000123", "15000", "17500.00", "Minuman",
                            "A-1", "250.0", "gram"});
        QTest::newRow("nulls") << QByteArray(
                                      R"({"id":5,"photo":null,"nama":null,"stok":null,)"
                                      R"("barcode":null,"harga_dasar":null,"harga_jual":null,)"
                                      R"("nama_kategori":null,"letak_rak":null,"berat":null,)"
                                      R"("satuan":null})")
                               << QStringList(9, QString());
        QTest::newRow("keys left out") << QByteArray(R"({"id":5})") << QStringList(9, QString());
        QTest::newRow("whole numbers past 64 bits")
            << QByteArray(R"({"id":5,"nama":"Emas","stok":12345678901234567890,)"
                          R"("barcode":99999999999999999999,"harga_dasar":-9223372036854775809,)"
                          R"("harga_jual":12345678901234567890,"berat":9223372036854775808})")
            << QStringList({"Emas", "12345678901234567890", "99999999999999999999",
                            "-9223372036854775809", "12345678901234567890", "", "",
                            "9223372036854775808", ""});
    }
    void detailTexts() {
        QFETCH(QByteArray, record);
        QFETCH(QStringList, texts);
        // The record wrapped in a success envelope as the next detail reply.
        backend->failNext(kDetail, Fault::body(200, R"({"success":true,"data":)" + record + "}"));
        auto* detail = qobject_cast<BarangdetailPage*>(
            Pages::create(QStringLiteral("BarangdetailPage"), {{"id_barang", "5"}}));
        QVERIFY(detail);
        nav->pushAndRemoveAll(detail);
        QTRY_COMPARE(backend->requestsTo(kDetail).size(), 1);
        QTRY_VERIFY(repliesTaken());
        QCoreApplication::processEvents();
        QCOMPARE(fieldTexts(detail), texts);
        // An empty weight shows "0" only as a hint.
        QCOMPARE(detail->field("Berat")->edit()->placeholderText(), QStringLiteral("0"));
        for (TextField* f : detail->fields()) {
            QVERIFY(f->edit()->isReadOnly());
            // Each field is read-only and carries the label at its position.
            QCOMPARE(f->label(), kDetailLabels.at(int(detail->fields().indexOf(f))));
        }
        // One screenshot per data row, named after the data tag with spaces as dashes.
        screenshot(app.get(), QStringLiteral("barangdetail_%1")
                                  .arg(QString::fromLatin1(QTest::currentDataTag())
                                           .replace(QLatin1Char(' '), QLatin1Char('-'))));
        // Selectable for copying.
        TextField* name = detail->field("Nama Barang*");
        name->edit()->selectAll();
        QCOMPARE(name->edit()->selectedText(), texts[0]);
        QCOMPARE(snackbarTexts(), QStringList());
    }

    // A refused read says so; a failed one or an id that is no number stays
    // quiet; the fields stay empty and the photo is missing.
    void detailLoadFails_data() {
        QTest::addColumn<QString>("id");
        QTest::addColumn<Fault>("fault");
        QTest::addColumn<QString>("shown");
        QTest::newRow("success false") << "5" << Fault::successFalse() << "Gagal Menampilkan Data";
        QTest::newRow("status 500") << "5" << Fault::status(500) << "";
        QTest::newRow("id not a number") << "lima" << Fault::status(200) << "";
    }
    void detailLoadFails() {
        QFETCH(QString, id);
        QFETCH(Fault, fault);
        QFETCH(QString, shown);
        backend->failNext(kDetail, fault);
        auto* detail = qobject_cast<BarangdetailPage*>(
            Pages::create(QStringLiteral("BarangdetailPage"), {{"id_barang", id}}));
        QVERIFY(detail);
        nav->pushAndRemoveAll(detail);
        // An id that is not a number sends no request; events are processed first so the page's
        // start-up work has run.
        if (id == "lima") {
            QCoreApplication::processEvents();
            QTRY_VERIFY(repliesTaken());
            QCOMPARE(backend->requestsTo(kDetail).size(), 0);
        } else {
            QTRY_COMPARE(backend->requestsTo(kDetail).size(), 1);
            QTRY_VERIFY(repliesTaken());
        }
        QTRY_COMPARE(lastSnackbarText(), shown);
        if (!shown.isEmpty()) {
            QCOMPARE(lastSnackbarColor(), Theme::failure());
        }
        // On every failure all nine fields stay empty and tapping the photo reports it missing.
        QCOMPARE(fieldTexts(detail), QStringList(9, QString()));
        QTest::mouseClick(detail->photoCircle(), Qt::LeftButton);
        QCOMPARE(lastSnackbarText(), QStringLiteral("Foto Tidak Ada!"));
        QCOMPARE(nav->topScreen(), detail);
    }

    // Looked at by a person: the list beside the menu panel and without it.
    void screenshots() {
        BarangPage* list = openList();
        QVERIFY(list);
        // Waits until the row photos have loaded so the screenshot shows them.
        QTRY_VERIFY(list->rows()->photos()->pending().isEmpty());
        screenshot(app.get(), "barang_list_1000");
        app->resize(1400, 800);
        // At 1400 wide the list takes at most about four fifths of the window, leaving room for
        // the menu panel, with 10 pixels of slack.
        QTRY_VERIFY(list->list()->width() < 1400 * 4 / 5 + 10);
        QTRY_VERIFY(list->list()->listView()->viewport()->width() > 800);
        QTRY_VERIFY(list->rows()->photos()->pending().isEmpty());
        MenuPage* panel = list->findChild<MenuPage*>();
        QVERIFY(panel);
        // Waits for the panel to settle before the screenshot.
        QTRY_VERIFY(panel->isSettled());
        screenshot(app.get(), "barang_list_1400");
        // Puts the window back to its earlier size for the cases that follow.
        app->resize(1000, 720);
    }
};

// A full QApplication, since the cases drive real widgets.
QTEST_MAIN(TestBarang)
#include "tst_barang.moc"
