// The product import screen against the local backend: the category choice,
// the template's download into the documents folder, the workbook sent as
// bytes on desktops and by path on phones (.xlsx and .xls), and a refusal
// shown row by row in the alert.

#include <QComboBox>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPropertyAnimation>
#include <QPushButton>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include "apiservice/api_request.h"
#include "apiservice/http_client.h"
#include "app/my_app.h"
#include "app_test.h"
#include "pages/barang/barangimport_page.h"
#include "widgets/page_registry.h"
#include "spreadsheet.h"
#include "test_support.h"
#include "widgets/alert_dialog.h"
#include "widgets/app_bar.h"
#include "widgets/loading_page.h"
#include "widgets/navigator.h"
#include "platform/platform_detail.h"
#include "widgets/snackbar.h"
#include "xls_writer.h"

using namespace TestSupport;
using localbackend::Fault;
using localbackend::LocalBackend;

namespace {

const QString kImport = QStringLiteral("app/v1/barang/import");
const QString kListSelect = QStringLiteral("app/v1/kategori/listselect");
const QString kTemplate = QStringLiteral("sorvina-importbarang.xlsx");
const QString kSpreadsheetType =
    QStringLiteral("application/vnd.openxmlformats-officedocument.spreadsheetml.sheet");
const QStringList kHeader = {"nama", "barcode",   "harga_dasar", "harga_jual",
                             "stok", "letak_rak", "berat",       "satuan"};

QString documents() {
    return QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
}

QStringList savedTemplates() {
    return QDir(documents()).entryList({QStringLiteral("sorvina-importbarang*")}, QDir::Files);
}

QByteArray contents(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
}

}  // namespace

class TestBarangimportPage : public AppTest {
    Q_OBJECT
    FakePicker picker;
    FakeOpener opener;
    QTemporaryDir dir;
    int store = 0;

    QList<QJsonObject> products(const QString& prefix) const {
        QList<QJsonObject> found;
        for (const QJsonObject& p : backend->products(store)) {
            if (p.value("nama").toString().startsWith(prefix)) {
                found << p;
            }
        }
        return found;
    }

    QString kategoriId(int index) const {
        return backend->categories(store).at(index).value("id").toVariant().toString();
    }

    // The screen with its categories arrived and the first one chosen.
    BarangimportPage* openScreen() {
        auto* page = qobject_cast<BarangimportPage*>(Pages::create("BarangimportPage"));
        nav->pushAndRemoveAll(page);
        [&] {
            QTRY_COMPARE(page->kategori()->choices().size(), backend->categories(store).size());
        }();
        return page;
    }

    QString write(const QString& name, const QByteArray& bytes) {
        const QString path = dir.filePath(name);
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size()) {
            return {};
        }
        return path;
    }

    // Imports a file as a person does and waits for the refusal alert.
    AlertDialog* importRefused(BarangimportPage* page) {
        click(page, "Import Barang");
        AlertDialog* alert = nullptr;
        [&] {
            QTRY_COMPARE(openAlerts(nav).size(), 1);
            alert = openAlerts(nav).first();
        }();
        return alert;
    }

private slots:
    void initTestCase() {
        setUpSignedIn(Role::Owner);
        store = backend->storeIdOf(LocalBackend::kOwnerEmail);
        FilePicker::setInstance(&picker);
        Opener::setInstance(&opener);
        openApp();
    }
    void init() {
        resetBackend();
        picker = FakePicker();
        opener = FakeOpener();
        for (const QString& name : savedTemplates()) {
            QFile::remove(QDir(documents()).filePath(name));
        }
    }
    void cleanup() {
        PlatformDetails::instance().overrideForTests(true, false);
        closeScreens();
    }
    void cleanupTestCase() {
        app.reset();
        FilePicker::setInstance(nullptr);
        Opener::setInstance(nullptr);
        clearSession();
    }

    // The workbook goes with the category chosen, as its bytes on a desktop and
    // read from its path on a phone; the success opens a fresh screen over the
    // old one, with the first category chosen again.
    void importSucceeds_data() {
        QTest::addColumn<bool>("phone");
        QTest::addColumn<QString>("fileName");
        QTest::addColumn<QString>("code");  // barcodes new to the store
        QTest::newRow("desktop xlsx") << false << "isi barang.xlsx"
                                      << "66100";
        QTest::newRow("phone xlsx") << true << "isi barang.xlsx"
                                    << "66200";
        QTest::newRow("desktop xls") << false << "isi barang.xls"
                                     << "66300";
    }
    void importSucceeds() {
        QFETCH(bool, phone);
        QFETCH(QString, fileName);
        QFETCH(QString, code);
        PlatformDetails::instance().overrideForTests(!phone, phone);
        const QString prefix = QStringLiteral("Layar %1 ").arg(QTest::currentDataTag());
        const QList<QStringList> rows{
            kHeader,
            {prefix + "Sabun", code + "01", "3000", "4000", "6", "", "", "pcs"},
            {prefix + "Sikat", code + "02", "5000", "7000", "2", "D-4", "80", "pcs"}};
        const QByteArray bytes = fileName.endsWith(".xls") ? xlsWorkbook(rows, {2, 3, 4, 6})
                                                           : localbackend::writeWorkbook(rows);
        picker.next = write(fileName, bytes);
        QVERIFY(!picker.next->isEmpty());

        BarangimportPage* page = openScreen();
        QCOMPARE(page->appBar()->title(), QStringLiteral("Import Barang"));
        QCOMPARE(page->kategori()->shownText(), QStringLiteral("Sembako"));
        // A person picks the third category with the keyboard.
        page->kategori()->box()->setFocus();
        QTest::keyClick(page->kategori()->box(), Qt::Key_Down);
        QTest::keyClick(page->kategori()->box(), Qt::Key_Down);
        QCOMPARE(page->kategori()->value(), kategoriId(2));

        click(page, "Import Barang");
        QTRY_COMPARE(lastSnackbarText(), QStringLiteral("Berhasil Import Data"));
        QCOMPARE(lastSnackbarColor(), Theme::success());
        QCOMPARE(picker.extensions, QStringList({"xls", "xlsx"}));
        auto* fresh = qobject_cast<BarangimportPage*>(nav->topScreen());
        QVERIFY(fresh && fresh != page);
        QVERIFY(nav->contains(page));
        QVERIFY(!qobject_cast<LoadingOverlay*>(nav->top()));
        QTRY_COMPARE(fresh->kategori()->value(), kategoriId(0));
        QCOMPARE(fresh->kategori()->shownText(), QStringLiteral("Sembako"));

        const auto sent = backend->requestsTo(kImport);
        QCOMPARE(sent.size(), 1);
        QCOMPARE(fieldNames(sent[0]), QStringList({"id_toko", "id_kategori", "file"}));
        QCOMPARE(sent[0].fieldValue("id_kategori"), kategoriId(2));
        QCOMPARE(sent[0].fields.last().filename, fileName);
        QCOMPARE(sent[0].fields.last().value, bytes);
        const auto added = products(prefix);
        QCOMPARE(added.size(), 2);
        QCOMPARE(added[1].value("barcode").toString(), rows[2][1]);
        QCOMPARE(added[1].value("id_kategori").toVariant().toString(), kategoriId(2));
    }

    // The refusal's message in the server's key order, rewritten row by row; a
    // message without those marks and an absent one show as they are; the
    // category stays chosen and "OK" closes the alert.
    void refusalShown_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("shown");
        QTest::newRow("one object")
            << 200 << QByteArray(R"({"success":false,"message":[{"row":3,"attribute":"stok"}]})")
            << "*Baris: 3\n Kolom: stok";
        QTest::newRow("two objects")
            << 200
            << QByteArray(R"({"success":false,"message":[{"row":3,"attribute":"stok"},)"
                          R"({"row":5,"attribute":"nama"}]})")
            << "*Baris: 3\n Kolom: stok }\n\n *Baris: 5\n Kolom: nama";
        QTest::newRow("importer's report")
            << 200
            << QByteArray(R"({"success":false,"message":[{"row":2,"attribute":"nama",)"
                          R"("errors":["The nama field is required."],)"
                          R"("values":{"nama":null,"barcode":"0089001","harga_jual":1500}}]})")
            << "*Baris: 2\n Kolom: nama\n errors: The nama field is required.\n"
               " Data: { nama: null\n barcode: 0089001\n harga_jual: 1500 }\n";
        QTest::newRow("no pattern")
            << 200 << QByteArray(R"({"success":false,"message":"File Harus Berupa xls atau xlsx"})")
            << "File Harus Berupa xls atau xlsx";
        // A refusal by status; a 5xx may follow products imported (not a refusal).
        QTest::newRow("client error") << 422 << QByteArray() << "Http status error 422";
        QTest::newRow("absent") << 200 << QByteArray(R"({"success":false})") << "null";
    }
    void refusalShown() {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(QString, shown);
        backend->failNext(kImport,
                          body.isEmpty() ? Fault::status(status) : Fault::body(status, body));
        picker.next = write("ditolak.xlsx", localbackend::writeWorkbook({kHeader}));
        BarangimportPage* page = openScreen();
        page->kategori()->box()->setFocus();
        QTest::keyClick(page->kategori()->box(), Qt::Key_Down);

        AlertDialog* alert = importRefused(page);
        QVERIFY(alert);
        QCOMPARE(alert->title(), QStringLiteral("Gagal Import Data"));
        QCOMPARE(alert->kind(), AlertDialog::Kind::Error);
        QCOMPARE(alert->text(), shown);
        QVERIFY(!buttonIn(alert, "Batal"));
        QVERIFY(nav->contains(page) && nav->topScreen() == page);
        QVERIFY(!qobject_cast<LoadingOverlay*>(nav->entries().at(nav->entries().size() - 2)));
        if (QByteArray(QTest::currentDataTag()) == "two objects") {
            // Once the alert has slid in.
            QTRY_VERIFY(alert->findChild<QPropertyAnimation*>() &&
                        alert->findChild<QPropertyAnimation*>()->state() ==
                            QAbstractAnimation::Stopped);
            screenshot(app.get(), "barangimport_refused_two_rows");
        }
        QVERIFY(click(alert, "OK"));
        QTRY_VERIFY(openAlerts(nav).isEmpty());
        QCOMPARE(page->kategori()->value(), kategoriId(1));
    }

    // An answer that leaves the import open (an error status of the server's
    // own, a gateway's page, a cut transfer, a body that cannot be read) is
    // not called failed: the products may be in.
    void importAnswerOpen_data() {
        QTest::addColumn<Fault>("fault");
        QTest::newRow("a 500 with the envelope") << Fault::status(500);
        QTest::newRow("a gateway's 504 page, after importing") << Fault::gateway(504, true);
        QTest::newRow("a 200 not JSON, after importing") << Fault::malformed(true);
        QTest::newRow("the connection cut") << Fault::drop();
    }
    void importAnswerOpen() {
        QFETCH(Fault, fault);
        backend->failNext(kImport, fault);
        picker.next = write("terbuka.xlsx", localbackend::writeWorkbook({kHeader}));
        BarangimportPage* page = openScreen();
        page->kategori()->box()->setFocus();
        QTest::keyClick(page->kategori()->box(), Qt::Key_Down);
        AlertDialog* alert = importRefused(page);
        QVERIFY(alert);
        QCOMPARE(alert->title(), QStringLiteral("Status Import Belum Diketahui"));
        QCOMPARE(alert->kind(), AlertDialog::Kind::Warning);
        QVERIFY(click(alert, "OK"));
        QTRY_VERIFY(openAlerts(nav).isEmpty());
    }

    // The text form the alert starts from: order kept, texts unquoted and
    // unescaped, numbers as written, nesting kept.
    void messageTextForm_data() {
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<QString>("textForm");
        QTest::newRow("keys as received")
            << QByteArray(R"({"message":{"stok":1,"nama":"A","barcode":"B"}})")
            << "{stok: 1, nama: A, barcode: B}";
        // Not a raw literal: moc reads an escaped quote inside one as its end.
        QTest::newRow("escapes")
            << QByteArray("{\"message\":[\"say \\\"hi\\\", ok\",\"caf\\u00e9\",\"a\\\\b\"]}")
            << "[say \"hi\", ok, caf\u00e9, a\\b]";
        QTest::newRow("numbers and literals")
            << QByteArray(R"({"message":[-2,1.5,3.0,true,false,null,9007199254740993]})")
            << "[-2, 1.5, 3.0, true, false, null, 9007199254740993]";
        QTest::newRow("empty and nested")
            << QByteArray(R"({"message":{"a":{},"b":[],"c":[[1],{"d":[]}]}})")
            << "{a: {}, b: [], c: [[1], {d: []}]}";
        QTest::newRow("spaced reply")
            << QByteArray("{ \"message\" : { \"row\" : 2 ,\n \"errors\" : [ \"x y\" ] } }")
            << "{row: 2, errors: [x y]}";
        QTest::newRow("text") << QByteArray(R"({"message":"[{row}]"})") << "[{row}]";
        QTest::newRow("absent") << QByteArray(R"({"success":false})") << "null";
    }
    void messageTextForm() {
        QFETCH(QByteArray, reply);
        QFETCH(QString, textForm);
        ApiReply parsed;
        parsed.raw = reply;
        QCOMPARE(parsed.serverMessage().textForm(), textForm);
    }

    // An .xls refused by the backend itself: the good row is added, the bad
    // one comes back with its values in the sheet's column order.
    void xlsRefusedByTheBackend() {
        const QByteArray bytes =
            xlsWorkbook({kHeader,
                         {"Xlslayar Gula 1 kg", "8990201", "14000", "16000", "9", "", "", "kg"},
                         {"Xlslayar Tepung", "8990202", "9000", "sembilan", "2", "A-1", "", ""}},
                        {2, 3, 4, 6});
        picker.next = write("isi.xls", bytes);
        BarangimportPage* page = openScreen();
        AlertDialog* alert = importRefused(page);
        QVERIFY(alert);
        QCOMPARE(alert->text(), QStringLiteral("*Baris: 3\n Kolom: harga_jual\n"
                                               " errors: The harga jual must be an integer.\n"
                                               " Data: { nama: Xlslayar Tepung\n barcode: 8990202\n"
                                               " harga_dasar: 9000\n harga_jual: sembilan\n"
                                               " stok: 2\n letak_rak: A-1\n berat: null\n"
                                               " satuan: null }\n"));
        const auto added = products("Xlslayar ");
        QCOMPARE(added.size(), 1);
        QCOMPARE(added[0].value("harga_jual").toInteger(), 16000);
        QVERIFY(click(alert, "OK"));
    }

    // Without a category the check stops the import before any file is asked
    // for: after a failed read and with a store that has none.
    void noCategoryNoPicker_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::newRow("failed read") << 500 << QByteArray();
        QTest::newRow("none") << 200 << QByteArray(R"({"success":true,"data":[]})");
    }
    void noCategoryNoPicker() {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        backend->failNext(kListSelect,
                          body.isEmpty() ? Fault::status(status) : Fault::body(status, body));
        picker.next = write("tidak.xlsx", localbackend::writeWorkbook({kHeader}));
        auto* page = qobject_cast<BarangimportPage*>(Pages::create("BarangimportPage"));
        nav->pushAndRemoveAll(page);
        QTRY_COMPARE(backend->requestsTo(kListSelect).size(), 1);
        QTRY_VERIFY(repliesTaken());
        QCOMPARE(page->kategori()->shownText(), QString());
        QCOMPARE(page->kategori()->hint(), QStringLiteral("Tambah Kategori*"));
        click(page, "Import Barang");
        QCOMPARE(page->kategori()->error(), QStringLiteral("Kategori* Harus Diisi"));
        QCOMPARE(picker.picks, 0);
        QVERIFY(openAlerts(nav).isEmpty());
        QCOMPARE(snackbarTexts(), QStringList());
        screenshot(app.get(), "barangimport_no_category");
    }

    // A cancelled choice sends nothing and leaves the screen ready for another.
    void cancelledPicker() {
        BarangimportPage* page = openScreen();
        click(page, "Import Barang");
        QTRY_COMPARE(picker.picks, 1);
        QVERIFY(nav->top() == page);
        QVERIFY(openAlerts(nav).isEmpty());
        QCOMPARE(page->kategori()->error(), QString());
        click(page, "Import Barang");
        QTRY_COMPARE(picker.picks, 2);
        QVERIFY(backend->requestsTo(kImport).isEmpty());
        QCOMPARE(page->kategori()->value(), kategoriId(0));
    }

    // Each tap saves the backend's template in the documents folder under a
    // dated name with a random part of its own, fetched with the bearer, and
    // hands it to the spreadsheet program.
    void templateDownloaded() {
        const HttpReply served = wait(Http::get(QUrl(backend->rootUrl() + kTemplate), {}));
        QCOMPARE(served.status, 200);
        backend->clearRequests();
        BarangimportPage* page = openScreen();
        click(page, "Download Format File");
        QTRY_COMPARE(opener.openedFiles.size(), 1);
        click(page, "Download Format File");
        QTRY_COMPARE(opener.openedFiles.size(), 2);

        const QString today = QDate::currentDate().toString("dd-MM-yyyy");
        const QRegularExpression pattern("^sorvina-importbarang-[A-Za-z0-9]{10}-" + today +
                                         "\\.xlsx$");
        for (const QString& path : opener.openedFiles) {
            const QFileInfo saved(path);
            QVERIFY2(pattern.match(saved.fileName()).hasMatch(), qPrintable(saved.fileName()));
            QCOMPARE(saved.absolutePath(), QFileInfo(documents()).absoluteFilePath());
            QCOMPARE(contents(path), served.body);
        }
        QVERIFY(opener.openedFiles[0] != opener.openedFiles[1]);
        QCOMPARE(opener.openedTypes, QStringList({kSpreadsheetType, kSpreadsheetType}));
        QCOMPARE(savedTemplates().size(), 2);
        const auto asked = backend->requestsTo(kTemplate);
        QCOMPARE(asked.size(), 2);
        QVERIFY(asked[0].header("authorization").startsWith("Bearer "));
        QVERIFY(openAlerts(nav).isEmpty());
    }

    void refusedDownloadSavesNothing() {
        backend->failNext(kTemplate, Fault::status(404));
        BarangimportPage* page = openScreen();
        click(page, "Download Format File");
        QTRY_COMPARE(backend->requestsTo(kTemplate).size(), 1);
        QTRY_VERIFY(repliesTaken());
        QVERIFY(savedTemplates().isEmpty());
        QVERIFY(opener.openedFiles.isEmpty());
        QVERIFY(openAlerts(nav).isEmpty());
        QCOMPARE(snackbarTexts(), QStringList());
    }

    // "Tambah Kategori" opens the category form over the screen; back returns
    // to the screen as it was.
    void tambahKategori() {
        BarangimportPage* page = openScreen();
        click(page, "Tambah Kategori");
        QTRY_COMPARE(topName(nav), QStringLiteral("KategoriaddPage"));
        nav->back();
        QTRY_VERIFY(nav->topScreen() == page);
        QCOMPARE(backend->requestsTo(kListSelect).size(), 1);
        screenshot(app.get(), "barangimport");
    }
};

QTEST_MAIN(TestBarangimportPage)
#include "tst_barangimport_page.moc"
