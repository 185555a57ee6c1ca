// Product import through the local backend with workbooks written here: rows
// added to the chosen category, bad rows refused with the importer's report in
// the server's key order, and the template the backend serves.

#include <xlsxwriter.h>

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include "apiservice/http_client.h"
#include "apiservice/repository.h"
#include "app_test.h"
#include "spreadsheet.h"
#include "test_support.h"
#include "xls_writer.h"

using localbackend::LocalBackend;
using namespace TestSupport;

namespace {

// The import's columns in sheet order; indices 2, 3, 4 and 6 (harga_dasar, harga_jual, stok,
// berat) are the numeric columns passed as `numbers` below, and templateServed requires the served
// template's first row to equal this list exactly.
const QStringList kHeader = {"nama", "barcode",   "harga_dasar", "harga_jual",
                             "stok", "letak_rak", "berat",       "satuan"};

// Texts as strings, except the columns of `numbers`, written as numbers.
QByteArray workbook(const QString& path, const QList<QStringList>& rows,
                    const QList<int>& numbers = {2, 3, 4, 6}) {
    // The workbook is written to `path` on disk and the function returns that file's bytes, so one
    // call serves both the path-based and the byte-based import.
    lxw_workbook* book = workbook_new(QFile::encodeName(path).constData());
    lxw_worksheet* sheet = workbook_add_worksheet(book, "Barang");
    for (int r = 0; r < rows.size(); ++r) {
        for (int c = 0; c < rows[r].size(); ++c) {
            bool isNumber = false;
            const double n = rows[r][c].toDouble(&isNumber);
            // Row 0 is always written as text so the header stays strings; a numeric-column cell
            // that does not parse, such as "dua ribu", falls through to a string cell, which is
            // how a bad price reaches the importer.
            if (r > 0 && numbers.contains(c) && isNumber) {
                worksheet_write_number(sheet, r, c, n, nullptr);
            } else if (!rows[r][c].isEmpty()) {
                // Empty cells are not written at all, so the importer sees them as absent, and the
                // refusal reports below show them as null.
                worksheet_write_string(sheet, r, c, rows[r][c].toUtf8().constData(), nullptr);
            }
        }
    }
    // Closing writes the file; reading it back before this would find nothing or a partial
    // workbook.
    workbook_close(book);
    QFile file(path);
    // A file that cannot be opened yields an empty array rather than failing here.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

}  // namespace

class TestBarangImport : public AppTest {
    Q_OBJECT
    QTemporaryDir dir;
    // Set once in initTestCase and shared by every slot, so all imports go into the same store and
    // category.
    int store = 0;
    // Id of the fourth category of the owner's store; `at(3)` needs at least four categories.
    qint64 kategori = 0;

    // Each slot uses its own name prefix ("Impor ", "Campur ", "Xls ") so products added by other
    // slots in the shared store are not counted; the list keeps the backend's order, which the
    // slots index as sheet order.
    QList<QJsonObject> productsNamed(const QString& prefix) const {
        QList<QJsonObject> found;
        for (const QJsonObject& p : backend->products(store)) {
            if (p.value("nama").toString().startsWith(prefix)) {
                found << p;
            }
        }
        return found;
    }

private slots:
    void initTestCase() {
        // Signing in first gives the backend a session and makes the owner's store exist before
        // storeIdOf is called.
        setUpSignedIn(Role::Owner);
        store = backend->storeIdOf(LocalBackend::kOwnerEmail);
        kategori = backend->categories(store).at(3).value("id").toInteger();
    }
    void cleanupTestCase() { clearSession(); }

    // Read from a path and sent under the given name: every row lands in the
    // chosen category, barcodes as written.
    void rowsAdded() {
        // The file on disk is named differently from the upload name "barang.xlsx", so the result
        // cannot depend on the local file name.
        const QString path = dir.filePath("isi.xlsx");
        workbook(path, {kHeader,
                        {"Impor Lada Hitam", "0089001", "5000", "6500", "12", "C-1", "", "pcs"},
                        {"Impor Cuka 600 ml", "LBL-CK-1", "7000", "9000", "0", "", "600", ""}});
        Repository repository;
        const MessageWriteResult result =
            wait(repository.importBarang(kategori, path, "barang.xlsx"));
        QCOMPARE(result.kind, MessageWriteResult::Kind::Sukses);
        const auto added = productsNamed("Impor ");
        QCOMPARE(added.size(), 2);
        QCOMPARE(added[0].value("barcode").toString(), QStringLiteral("0089001"));
        QCOMPARE(added[0].value("harga_jual").toInteger(), 6500);
        QCOMPARE(added[1].value("barcode").toString(), QStringLiteral("LBL-CK-1"));
        // Written as a numeric cell because column 6 is in `numbers`, and read back as the integer
        // 600.
        QCOMPARE(added[1].value("berat").toInteger(), 600);
        for (const QJsonObject& p : added) {
            QCOMPARE(p.value("id_kategori").toInteger(), kategori);
        }
    }

    // The good row is added; each bad cell is reported, in the importer's key
    // order and the sheet's column order.
    void badRowsRefusedInOrder() {
        // Row 4 reuses barcode "0089001" from rowsAdded, so this slot relies on rowsAdded having
        // run first; QtTest runs slots in declaration order.
        const QString path = dir.filePath("campur.xlsx");
        const QByteArray bytes =
            workbook(path, {kHeader,
                            {"Campur Baik", "7770001", "1000", "1500", "4", "", "", "pcs"},
                            {"Campur Harga", "7770002", "1000", "dua ribu", "4", "", "", ""},
                            {"Campur Kembar", "0089001", "1000", "1500", "1", "", "", ""}});
        Repository repository;
        const MessageWriteResult result =
            wait(repository.importBarangWeb(kategori, bytes, "campur.xlsx"));
        QCOMPARE(result.kind, MessageWriteResult::Kind::Refused);
        // Rows count from 1 with the header as row 1, so the third sheet row is "row":3; values
        // come back as strings even for numeric cells, and empty cells as null.
        QCOMPARE(
            result.message.text(),
            QStringLiteral(
                R"([{"row":3,"attribute":"harga_jual","errors":["The harga jual must be an integer."],)"
                R"("values":{"nama":"Campur Harga","barcode":"7770002","harga_dasar":"1000",)"
                R"("harga_jual":"dua ribu","stok":"4","letak_rak":null,"berat":null,"satuan":null}},)"
                R"({"row":4,"attribute":"barcode","errors":["The barcode has already been taken."],)"
                R"("values":{"nama":"Campur Kembar","barcode":"0089001","harga_dasar":"1000",)"
                R"("harga_jual":"1500","stok":"1","letak_rak":null,"berat":null,"satuan":null}}])"));
        const auto added = productsNamed("Campur ");
        QCOMPARE(added.size(), 1);
        QCOMPARE(added[0].value("nama").toString(), QStringLiteral("Campur Baik"));
    }

    // The older binary format: texts from the shared string table, numbers as
    // numbers, a bad row refused in the importer's key order beside a good one.
    void xlsRowsAndRefusal() {
        // The binary workbook is built in memory and sent as bytes, with no file involved.
        const QByteArray bytes = xlsWorkbook(
            {kHeader,
             {"Xls Kecap Manis 520 ml", "0089101", "15000", "17500", "8", "B-2", "520", "btl"},
             {"Xls Garam", "0089102", "2000", "dua", "3", "", "", ""},
             {"Xls Teh Celup", "LBL-TH-9", "4500", "6000", "0", "", "", "kotak"}},
            {2, 3, 4, 6});
        Repository repository;
        const MessageWriteResult result =
            wait(repository.importBarangWeb(kategori, bytes, "isi.xls"));
        // Only "Xls Garam" fails, because "dua" is not a number; the other two rows are expected
        // to be added.
        QCOMPARE(result.kind, MessageWriteResult::Kind::Refused);
        QCOMPARE(
            result.message.text(),
            QStringLiteral(
                R"([{"row":3,"attribute":"harga_jual","errors":["The harga jual must be an integer."],)"
                R"("values":{"nama":"Xls Garam","barcode":"0089102","harga_dasar":"2000",)"
                R"("harga_jual":"dua","stok":"3","letak_rak":null,"berat":null,"satuan":null}}])"));
        const auto added = productsNamed("Xls ");
        QCOMPARE(added.size(), 2);
        QCOMPARE(added[0].value("nama").toString(), QStringLiteral("Xls Kecap Manis 520 ml"));
        QCOMPARE(added[0].value("barcode").toString(), QStringLiteral("0089101"));
        QCOMPARE(added[0].value("harga_dasar").toInteger(), 15000);
        QCOMPARE(added[0].value("harga_jual").toInteger(), 17500);
        QCOMPARE(added[0].value("stok").toInteger(), 8);
        QCOMPARE(added[0].value("letak_rak").toString(), QStringLiteral("B-2"));
        QCOMPARE(added[0].value("berat").toInteger(), 520);
        QCOMPARE(added[0].value("satuan").toString(), QStringLiteral("btl"));
        QCOMPARE(added[1].value("barcode").toString(), QStringLiteral("LBL-TH-9"));
        QCOMPARE(added[1].value("stok").toInteger(), 0);
        QCOMPARE(added[1].value("id_kategori").toInteger(), kategori);
    }

    // Large enough that the shared strings run over into continuation records
    // and the stream over several allocation sectors.
    void xlsLargeSheet() {
        QList<QStringList> rows{kHeader};
        // 600 data rows plus the header make 601 entries; barcodes are "77" plus a six-digit
        // zero-padded index, e.g. i = 5 gives "77000005".
        for (int i = 0; i < 600; ++i) {
            rows.append({QStringLiteral("Xlsbesar Barang Nomor %1 dengan nama panjang").arg(i),
                         QStringLiteral("77%1").arg(i, 6, 10, QLatin1Char('0')), "100", "150", "1",
                         QStringLiteral("Rak %1").arg(i), "", "pcs"});
        }
        const QByteArray bytes = xlsWorkbook(rows, {2, 3, 4, 6});
        QVERIFY(bytes.size() > 64 * 1024);
        // Parses the bytes directly instead of importing them, so none of these 600 rows become
        // products.
        const auto sheet = localbackend::readFirstSheet(bytes, "besar.xls");
        QVERIFY(sheet);
        QCOMPARE(sheet->size(), rows.size());
        QCOMPARE(sheet->at(600).at(0), rows[600][0]);
        // Index 600 is the last data row, i = 599, hence "Rak 599".
        QCOMPARE(sheet->at(600).at(5), QStringLiteral("Rak 599"));
        // A numeric cell of 100 must read back as the text "100".
        QCOMPARE(sheet->at(1).at(2), QStringLiteral("100"));
    }

    void notAWorkbook() {
        Repository repository;
        const MessageWriteResult result =
            wait(repository.importBarangWeb(kategori, "nama,barcode\n", "barang.csv"));
        QCOMPARE(result.kind, MessageWriteResult::Kind::Refused);
        QCOMPARE(result.message.text(), QStringLiteral("File Harus Berupa xls atau xlsx"));
    }

    // The template at the image root holds the columns the import reads.
    void templateServed() {
        // The template is fetched with a plain GET and no extra headers from the backend's root
        // URL.
        const HttpReply reply =
            wait(Http::get(QUrl(backend->rootUrl() + "sorvina-importbarang.xlsx"), {}));
        QCOMPARE(reply.status, 200);
        const auto sheet = localbackend::readFirstSheet(reply.body, "sorvina-importbarang.xlsx");
        QVERIFY(sheet);
        QCOMPARE(sheet->first(), kHeader);
    }
};

// QTEST_MAIN supplies main(); the .moc include is needed because the Q_OBJECT class is declared in
// this .cpp file.
QTEST_MAIN(TestBarangImport)
#include "tst_barang_import.moc"
