// Product and category records read from replies as the backend writes them:
// numbers and texts alike kept as text, null kept apart from the text "null",
// page numbers in the forms backends write them.

#include <QJsonArray>
#include <QTest>

#include "apiservice/api_request.h"
#include "json_of.h"
#include "models/barang_model.h"
#include "models/catalogue_numbers.h"
#include "models/kategori_model.h"

namespace {

// Stands for an empty optional, so it can sit in a QString column and be kept apart from the text
// "null".
const QString kAbsent = QStringLiteral("<absent>");

QString shown(const std::optional<QString>& value) {
    return value.value_or(kAbsent);
}

// Maps a column name to the row's member, showing optional members through shown. A misspelled
// name returns a marker no expected value equals, so the case fails instead of passing.
QString field(const ResultBarangModel& row, const QString& name) {
    if (name == "id")
        return row.id;
    if (name == "photo")
        return shown(row.photo);
    if (name == "nama")
        return shown(row.nama);
    if (name == "barcode")
        return row.barcode;
    if (name == "harga_dasar")
        return row.harga_dasar;
    if (name == "harga_jual")
        return row.harga_jual;
    if (name == "stok")
        return row.stok;
    return QStringLiteral("<no such field>");
}

JsonOf parsed(const QByteArray& text) {
    return JsonOf(text);
}

}  // namespace

// Only parsing is exercised here: no app, no backend, and no network.
class TestCatalogRecords : public QObject {
    Q_OBJECT

private slots:
    // One product page per case: the page numbers it yields (-1: no page) and
    // one field of its first row.
    void productPage_data() {
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<int>("page");
        QTest::addColumn<int>("maxpage");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("expected");
        // Builds a page holding one row. For example, page(R"({"id":42})") gives
        // {"data":[{"id":42}],"current_page":2,"last_page":5,"per_page":20}. Other page numbers
        // replace only the middle part.
        const auto page = [](const char* row,
                             const char* numbers = R"("current_page":2,"last_page":5)") {
            return QByteArray(R"({"data":[)") + row + "]," + numbers + R"(,"per_page":20})";
        };
        QTest::newRow("id as number") << page(R"({"id":42})") << 2 << 5 << "id"
                                      << "42";
        QTest::newRow("id as text") << page(R"({"id":"42"})") << 2 << 5 << "id"
                                    << "42";
        QTest::newRow("price with a point")
            << page(R"({"harga_jual":250.0})") << 2 << 5 << "harga_jual"
            << "250.0";
        QTest::newRow("price whole") << page(R"({"harga_jual":250})") << 2 << 5 << "harga_jual"
                                     << "250";
        // Numbers beyond 64 bits are kept digit for digit as written. Going through a double or
        // qint64 would change them.
        QTest::newRow("price past 64 bits")
            << page(R"({"harga_jual":12345678901234567890})") << 2 << 5 << "harga_jual"
            << "12345678901234567890";
        QTest::newRow("stock below the 64-bit range")
            << page(R"({"stok":-9223372036854775809})") << 2 << 5 << "stok"
            << "-9223372036854775809";
        QTest::newRow("largest stock")
            << page(R"({"stok":9223372036854775807})") << 2 << 5 << "stok"
            << "9223372036854775807";
        // A null barcode becomes the text "null", while a null photo becomes an empty optional. A
        // missing barcode also reads as "null".
        QTest::newRow("barcode null")
            << page(R"({"barcode":null,"photo":null})") << 2 << 5 << "barcode"
            << "null";
        QTest::newRow("photo null")
            << page(R"({"barcode":null,"photo":null})") << 2 << 5 << "photo" << kAbsent;
        QTest::newRow("barcode missing") << page(R"({"id":1})") << 2 << 5 << "barcode"
                                         << "null";
        QTest::newRow("barcode with leading zeros")
            << page(R"({"barcode":"0012345678905"})") << 2 << 5 << "barcode"
            << "0012345678905";
        QTest::newRow("name sent as a number") << page(R"({"nama":123})") << 2 << 5 << "nama"
                                               << "123";
        QTest::newRow("name with markup") << page(R"({"nama":"<b>Gula</b>"})") << 2 << 5 << "nama"
                                          << "<b>Gula</b>";
        QTest::newRow("page numbers as digits")
            << page(R"({"stok":0})", R"("current_page":"1","last_page":"3")") << 1 << 3 << "stok"
            << "0";
        // Without current_page the whole page is rejected. Its maxpage and expected text are never
        // compared, since the test returns early.
        QTest::newRow("no current page")
            << page(R"({"id":1})", R"("last_page":3)") << -1 << 0 << "id"
            << "";
        // A server that does not count its pages: the list reads on until a
        // short page.
        QTest::newRow("no last page")
            << page(R"({"id":1})", R"("current_page":1)") << 1 << PageRecord::kNoLastPage << "id"
            << "1";
        // A null last_page counts the same as a missing one.
        QTest::newRow("last page null")
            << page(R"({"id":1})", R"("current_page":1,"last_page":null)") << 1
            << PageRecord::kNoLastPage << "id"
            << "1";
        // A single row that is not an object rejects the whole page.
        QTest::newRow("a row that is no object") << page(R"(7)") << -1 << 0 << "id"
                                                 << "";
    }
    void productPage() {
        QFETCH(QByteArray, reply);
        QFETCH(int, page);
        QFETCH(int, maxpage);
        QFETCH(QString, field);
        QFETCH(QString, expected);
        // The same reply is read twice: directly, and wrapped in a success envelope through
        // ApiClient::judge. Both reads must agree on acceptance and content.
        const std::optional<BarangModel> record = BarangModel::fromJson(parsed(reply));
        QCOMPARE(record.has_value(), page >= 0);
        // The page as the product list's operation reads the whole reply.
        HttpReply http;
        http.status = 200;
        // The reply becomes the data of a successful answer with status 200, as the list request's
        // reply would carry it.
        http.body = R"({"success":true,"data":)" + reply + "}";
        const Result<BarangModel> read =
            ApiClient::judge(
                ApiRequest::get(QStringLiteral("http://127.0.0.1/"), QStringLiteral("barang/list")),
                http)
                .record(&BarangModel::fromJson);
        // The judged read fails exactly when the direct read does, so the envelope adds no
        // acceptance of its own.
        QCOMPARE(read.ok(), page >= 0);
        if (!record) {
            return;
        }
        QCOMPARE(record->page, page);
        QCOMPARE(record->maxpage, maxpage);
        QCOMPARE(record->resultbarangmodel.size(), 1);
        QCOMPARE(::field(record->resultbarangmodel[0], field), expected);
        QCOMPARE(read->page, page);
        QCOMPARE(read->maxpage, maxpage);
        QCOMPARE(read->resultbarangmodel.size(), 1);
        QCOMPARE(::field(read->resultbarangmodel[0], field), expected);
    }

    // The page writes its own keys, not the reply's, and an absent photo as null.
    void productPageWritesItsOwnKeys() {
        // The second row has no photo or barcode.
        const auto record = BarangModel::fromJson(parsed(
            R"({"data":[{"id":1,"nama":"Gula","photo":"g.png"},{"id":2}],"current_page":1,"last_page":1})"));
        QVERIFY(record);
        const QJsonObject json = record->toJson();
        // QJsonObject::keys returns its keys sorted, so the lists are in alphabetical order, not
        // the order of writing.
        QCOMPARE(json.keys(), QStringList({"maxpage", "page", "resultbarangmodel"}));
        const QJsonArray rows = json.value("resultbarangmodel").toArray();
        QCOMPARE(rows.size(), 2);
        QCOMPARE(rows[0].toObject().keys(), QStringList({"barcode", "harga_dasar", "harga_jual",
                                                         "id", "nama", "photo", "stok"}));
        // The missing photo is written as JSON null, while the missing barcode is written as the
        // text "null".
        QCOMPARE(rows[1].toObject().value("photo"), QJsonValue(QJsonValue::Null));
        QCOMPARE(rows[1].toObject().value("barcode"), QJsonValue("null"));
    }

    // Detail and edit differ only in the category: a name to show, an id to choose.
    void detailAndEdit() {
        // One object carries both the category id and its name, so both models can read it.
        const JsonOf data = parsed(
            R"({"id":7,"photo":null,"nama":"Teh","stok":3,"barcode":"0089686010947",
                "harga_dasar":4000,"harga_jual":5500.0,"id_kategori":2,"nama_kategori":"Minuman",
                "letak_rak":"A-1","berat":null,"satuan":"pcs"})");
        const BarangdetailModel detail = BarangdetailModel::fromJson(data);
        QCOMPARE(detail.nama_kategori, QStringLiteral("Minuman"));
        QCOMPARE(detail.barcode, QStringLiteral("0089686010947"));
        QCOMPARE(detail.harga_jual, QStringLiteral("5500.0"));
        // A null weight becomes the text "null", while a null photo becomes an empty optional.
        QCOMPARE(detail.berat, QStringLiteral("null"));
        QCOMPARE(detail.photo, std::nullopt);
        const BarangeditModel edit = BarangeditModel::fromJson(data);
        QCOMPARE(edit.id_kategori, QStringLiteral("2"));
        QCOMPARE(edit.letak_rak, QStringLiteral("A-1"));
        QCOMPARE(edit.satuan, QStringLiteral("pcs"));
    }

    void categories_data() {
        QTest::addColumn<QByteArray>("row");
        QTest::addColumn<QString>("id");
        QTest::addColumn<QString>("idToko");
        QTest::addColumn<QString>("nama");
        // "no store id" reads a missing id_toko as the text "null" and keeps a blank name with its
        // spaces. "name null" gives an empty optional.
        QTest::newRow("numbers") << QByteArray(R"({"id":12,"id_toko":1,"nama":"Sembako"})") << "12"
                                 << "1"
                                 << "Sembako";
        QTest::newRow("no store id") << QByteArray(R"({"id":"12","nama":"  "})") << "12"
                                     << "null"
                                     << "  ";
        QTest::newRow("name null") << QByteArray(R"({"id":3,"id_toko":1,"nama":null})") << "3"
                                   << "1" << kAbsent;
    }
    void categories() {
        QFETCH(QByteArray, row);
        QFETCH(QString, id);
        QFETCH(QString, idToko);
        QFETCH(QString, nama);
        // The page reader takes the row inside a one-row page, while the select and edit models
        // read the bare row. All three must agree.
        const auto page = KategoriModel::fromJson(
            parsed("{\"data\":[" + row + "],\"current_page\":1,\"last_page\":1}"));
        QVERIFY(page);
        const ResultKategoriModel r = page->resultkategorimodel.at(0);
        QCOMPARE(r.id, id);
        QCOMPARE(r.id_toko, idToko);
        QCOMPARE(shown(r.nama), nama);
        const KategoriModelSelect s = KategoriModelSelect::fromJson(parsed(row));
        QCOMPARE(s.id, id);
        QCOMPARE(s.id_toko, idToko);
        QCOMPARE(shown(s.nama), nama);
        const KategorieditModel e = KategorieditModel::fromJson(parsed(row));
        QCOMPARE(e.id, id);
        QCOMPARE(shown(e.nama), nama);
    }
    // The catalogue's one reader of whole numbers, over the texts records hold.
    void wholeNumbers_data() {
        // A readable text is an optional minus sign and ASCII digits, possibly followed by a point
        // and zeros alone. Any other sign, blank, comma, exponent or non-ASCII digit is refused,
        // as is a point with nothing before or after it.
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("readable");
        QTest::addColumn<qint64>("value");
        QTest::newRow("digits") << "15000" << true << qint64(15000);
        QTest::newRow("decimal column") << "15000.00" << true << qint64(15000);
        QTest::newRow("one zero") << "250.0" << true << qint64(250);
        QTest::newRow("negative") << "-3" << true << qint64(-3);
        QTest::newRow("negative decimal zero") << "-0.0" << true << qint64(0);
        QTest::newRow("leading zeros") << "007" << true << qint64(7);
        // The range is exactly qint64.
        QTest::newRow("largest") << "9223372036854775807" << true
                                 << std::numeric_limits<qint64>::max();
        QTest::newRow("smallest") << "-9223372036854775808" << true
                                  << std::numeric_limits<qint64>::min();
        // The next row is the largest value plus one, and the row after it the smallest minus one.
        // Both are refused.
        QTest::newRow("beyond 64 bits") << "9223372036854775808" << false << qint64(0);
        QTest::newRow("below 64 bits") << "-9223372036854775809" << false << qint64(0);
        QTest::newRow("far beyond 64 bits") << "184467440737095516150" << false << qint64(0);
        QTest::newRow("fraction") << "12.5" << false << qint64(0);
        QTest::newRow("zeros then a digit") << "12.001" << false << qint64(0);
        QTest::newRow("point alone") << "12." << false << qint64(0);
        QTest::newRow("point first") << ".0" << false << qint64(0);
        QTest::newRow("decimal comma") << "12,0" << false << qint64(0);
        QTest::newRow("exponent") << "1e3" << false << qint64(0);
        QTest::newRow("plus sign") << "+5" << false << qint64(0);
        QTest::newRow("blank around") << " 5" << false << qint64(0);
        QTest::newRow("minus alone") << "-" << false << qint64(0);
        QTest::newRow("empty") << "" << false << qint64(0);
        QTest::newRow("null") << "null" << false << qint64(0);
        QTest::newRow("Arabic-Indic digits")
            << QString::fromUtf8("\u0661\u0662") << false << qint64(0);
    }
    void wholeNumbers() {
        QFETCH(QString, text);
        QFETCH(bool, readable);
        QFETCH(qint64, value);
        // An empty optional means unreadable, and the value is then never compared.
        const std::optional<qint64> read = CatalogueNumbers::wholeNumber(text);
        QCOMPARE(read.has_value(), readable);
        if (readable) {
            QCOMPARE(*read, value);
        }
    }
};

QTEST_MAIN(TestCatalogRecords)
#include "tst_catalog_records.moc"
