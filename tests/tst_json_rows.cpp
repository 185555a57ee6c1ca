// Replies as the records read them: each reply below, judged as the request
// pattern judges it, gives exactly the records (every field's text), the
// message and the outcome in its row. Replies that are no JSON are refused
// whole; every other reply is read as Qt's own reader would read it, but for
// what it cannot hold: key order, the digits of whole numbers past 64 bits and
// the point of a whole number written with one.

#include <QtTest>
#include <optional>

#include "apiservice/api_request.h"
#include "models/akunkasir_model.h"
#include "models/keranjang_model.h"
#include "models/laporankeuangankasir_model.h"
#include "platform/page_memory.h"

namespace {

// Builds a GET request for "keranjang/show" and a made-up HTTP reply with the given status and
// body, then hands both to ApiClient::judge. With the defaults (status 200, byStatus false), the
// reply is judged by its "success" key, as most rows below expect.
ApiReply judged(const QByteArray& body, int status = 200, bool byStatus = false) {
    ApiRequest request =
        ApiRequest::get(QStringLiteral("http://127.0.0.1/"), QStringLiteral("keranjang/show"));
    // Only the judgedByStatus rows pass true here, so every other test depends on the body's
    // "success" key.
    if (byStatus) {
        request.judgedByStatus();
    }
    HttpReply http;
    http.status = status;
    http.body = body;
    // The returned ApiReply is what list, record and listUnder read in the tests.
    return ApiClient::judge(request, http);
}

// Flattens a cart list into the form that read() and refused() build: "ok" or the failure text,
// then the message, then six fields per row in the order id, nama, harga, photo, qty, id_toko.
// Only nama and photo are optional, written "<absent>" so that an absent value differs from an
// empty one; the rows expect "null" for a missing id, harga, qty or id_toko.
QStringList texts(const Result<QList<KeranjangModel>>& result) {
    QStringList out{result.ok() ? QStringLiteral("ok") : result.failureText(), result.message()};
    if (result.ok()) {
        for (const KeranjangModel& m : *result) {
            // Example: {"id":12,"nama":"Beras 5
            // kg","harga":"65000","photo":null,"qty":2,"id_toko":7} gives "12", "Beras 5 kg",
            // "65000", "<absent>", "2", "7"; a photo of null reads as absent.
            out << m.id << m.nama.value_or(QStringLiteral("<absent>")) << m.harga
                << m.photo.value_or(QStringLiteral("<absent>")) << m.qty << m.id_toko;
        }
    }
    return out;
}

// Flattens a page record: outcome, message, page, maxpage, then six fields per row (id, id_toko,
// nama, phone, email, alamat), with the four optional ones written "<absent>" when missing.
QStringList texts(const Result<AkunkasirModel>& result) {
    QStringList out{result.ok() ? QStringLiteral("ok") : result.failureText(), result.message()};
    if (result.ok()) {
        // page and maxpage are numbers printed with QString::number, so "3" and 1.0 in the reply
        // both come out as digits here ("3", "1").
        out << QString::number(result->page) << QString::number(result->maxpage);
        for (const ResultAkunkasirModel& m : result->resultakunkasirmodel) {
            out << m.id << m.id_toko << m.nama.value_or(QStringLiteral("<absent>"))
                << m.phone.value_or(QStringLiteral("<absent>"))
                << m.email.value_or(QStringLiteral("<absent>"))
                << m.alamat.value_or(QStringLiteral("<absent>"));
        }
    }
    return out;
}

// Has no message entry, so index 0 is the outcome and each record adds three fields; for the first
// record, index 3 is produk_terlaris, which sumsBesideRows checks.
QStringList texts(const Result<QList<LaporankeuangankasirjumlahModel>>& result) {
    QStringList out{result.ok() ? QStringLiteral("ok") : result.failureText()};
    if (result.ok()) {
        for (const LaporankeuangankasirjumlahModel& m : *result) {
            out << m.jumlah_pemasukan << m.jumlah_qty << m.produk_terlaris;
        }
    }
    return out;
}

// The reply as the usual reading reads it: success, then data.
QByteArray reply(const QByteArray& data) {
    // Example: reply("[]") gives {"success":true,"message":"ok","data":[]}, which is why page()
    // expects "ok", "ok" before the page numbers.
    return R"({"success":true,"message":"ok","data":)" + data + "}";
}

// What a reply reads as: "ok", the message, then the fields of each record in
// order; or its failure and the message.
QStringList read(const QString& message, const QList<QStringList>& records = {}) {
    // Records are appended flat and in order, so two cart rows of six fields give a list of 14
    // entries.
    QStringList out{QStringLiteral("ok"), message};
    for (const QStringList& fields : records) {
        out << fields;
    }
    return out;
}
// "gagal" is the outcome text the rows expect when "success" is not true; the message defaults to
// empty for replies without one.
QStringList refused(const QString& message = {}) {
    return {QStringLiteral("gagal"), message};
}
// The failure for a body that does not parse; kUnexpected is the failure for a body that parses
// but whose data has the wrong shape.
const QString kNotJson = QStringLiteral("Bad response: not a JSON object");
const QString kUnexpected = QStringLiteral("Bad response: unexpected data");
// Texts repeats the failure as the message, so a failed reply reads as the same string twice, with
// no fields.
QStringList failed(const QString& why) {
    return {why, why};
}

// A cart row with none of its fields: id, nama, harga, photo, qty, id_toko.
const QStringList kEmptyLine{"null", "<absent>", "null", "<absent>", "null", "null"};
// Sets only id and nama; the rest match kEmptyLine.
QStringList line(const QString& id, const QString& nama) {
    return {id, nama, "null", "<absent>", "null", "null"};
}

}  // namespace

// Data-driven QTest class: each *_data slot fills named rows, and the slot of the same name
// without "_data" runs once per row, fetching its columns.
class TestJsonRows : public QObject {
    Q_OBJECT

private slots:
    // Lists of rows: the cart lines of each reply.
    void readsRows_data() {
        // body is the raw reply bytes; expected is the flat list that texts must produce for it.
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QStringList>("expected");
        // Values keep their JSON text whatever their type: the quoted "65000" loses its quotes,
        // the numbers 0 and -3 read "0" and "-3", and the booleans read "true" and "false".
        QTest::newRow("plain rows")
            << QByteArray(
                   R"({"success":true,"message":"ok","data":[{"id":12,"nama":"Beras 5 kg","harga":"65000","photo":null,"qty":2,"id_toko":7},)"
                   R"({"id":-3,"nama":"","harga":0,"qty":true,"id_toko":false}]})")
            << read("ok", {{"12", "Beras 5 kg", "65000", "<absent>", "2", "7"},
                           {"-3", "", "0", "<absent>", "true", "false"}});
        // Whitespace and key order do not matter; a message that is a number reads as empty, and
        // an empty object row reads as kEmptyLine.
        QTest::newRow("spaces everywhere, message a number")
            << QByteArray(" {\n \"data\" : [ { } ] ,\t\"success\" : true , \"message\" : 5 }\r\n")
            << read("", {kEmptyLine});
        // A missing message reads as empty, and an empty list is success with no rows.
        QTest::newRow("no rows") << QByteArray(R"({"success":true,"data":[]})") << read("");
        // Keys may come in any order, be missing (row C), or be unknown ("x" is ignored); a photo
        // that is present reads as its text.
        QTest::newRow("rows of other layouts")
            << QByteArray(
                   R"({"success":true,"data":[{"id":1,"nama":"A","harga":"1","qty":1,"id_toko":7},)"
                   R"({"id_toko":8,"qty":2,"harga":"2","nama":"B","id":2},{"nama":"C"},)"
                   R"({"id":4,"photo":"p.png","nama":"D","harga":"4","qty":4,"id_toko":7,"x":0}]})")
            << read("", {{"1", "A", "1", "<absent>", "1", "7"},
                         {"2", "B", "2", "<absent>", "2", "8"},
                         line("null", "C"),
                         {"4", "D", "4", "p.png", "4", "7"}});
        // Escaped quotes inside a value come out as plain quotes.
        QTest::newRow("escape")
            << QByteArray("{\"success\":true,\"data\":[{\"nama\":\"Kopi \\\"Tubruk\\\"\"}]}")
            << read("", {line("null", "Kopi \"Tubruk\"")});
        QTest::newRow("every escape")
            << QByteArray(
                   R"({"success":true,"data":[{"nama":"a\/b\\c\bd\fe\nf\rg\th\u00e9\u20AC\ud83d\ude00"}]})")
            << read("", {line("null", QString::fromUtf8("a/b\\c\bd\fe\nf\rg\th\u00e9\u20ac"
                                                        "\xf0\x9f\x98\x80"))});
        // No text can hold half of a pair: no JSON reader of Unicode takes it.
        QTest::newRow("lone surrogate escape")
            << QByteArray(R"({"success":true,"data":[{"nama":"x\ud800y"}]})") << failed(kNotJson);
        // Escapes are decoded in the message as well as in the rows.
        QTest::newRow("message with escapes")
            << QByteArray(R"({"success":true,"message":"Berhasil \u2713","data":[]})")
            << read(QString::fromUtf8("Berhasil \u2713"));
        // Raw multibyte UTF-8 in a value passes through unchanged.
        QTest::newRow("not ASCII")
            << QByteArray(
                   "{\"success\":true,\"data\":[{\"nama\":\"Caf\xc3\xa9 \xe2\x98\x95 "
                   "\xf0\x9f\x98\x80\"}]}")
            << read("", {line("null", QString::fromUtf8("Caf\xc3\xa9 \xe2\x98\x95 "
                                                        "\xf0\x9f\x98\x80"))});
        // JSON allows neither; Qt's reader reads them anyway.
        QTest::newRow("unknown escape")
            << QByteArray(R"({"success":true,"data":[{"nama":"a\qb"}]})") << failed(kNotJson);
        // A raw tab byte inside a string refuses the whole reply, as do the malformed byte
        // sequences in the next three rows.
        QTest::newRow("control character")
            << QByteArray("{\"success\":true,\"data\":[{\"nama\":\"a\tb\"}]}") << failed(kNotJson);
        QTest::newRow("overlong UTF-8")
            << QByteArray("{\"success\":true,\"data\":[{\"nama\":\"\xc0\xaf\"}]}")
            << failed(kNotJson);
        QTest::newRow("UTF-8 surrogate")
            << QByteArray("{\"success\":true,\"data\":[{\"nama\":\"\xed\xa0\x80\"}]}")
            << failed(kNotJson);
        QTest::newRow("UTF-8 cut short")
            << QByteArray("{\"success\":true,\"data\":[{\"nama\":\"\xe2\x98\"}]}")
            << failed(kNotJson);
        // This sequence is accepted and read as the single QChar 0xFFFE.
        QTest::newRow("noncharacter")
            << QByteArray("{\"success\":true,\"data\":[{\"nama\":\"\xef\xbf\xbe\"}]}")
            << read("", {line("null", QString(QChar(0xFFFE)))});
        // A key whose bytes differ from "nama" matches no field, so the row reads empty.
        QTest::newRow("key past ASCII")
            << QByteArray("{\"success\":true,\"data\":[{\"n\xc3\xa1ma\":\"a\"}]}")
            << read("", {kEmptyLine});
        // A number written with a point keeps it: 1.0 stays "1.0", and -0.0 keeps its sign.
        QTest::newRow("fraction")
            << QByteArray(R"({"success":true,"data":[{"harga":1.0,"qty":12.5,"id":-0.0}]})")
            << read("", {{"-0.0", "<absent>", "1.0", "<absent>", "12.5", "null"}});
        // Exponents are written out in plain decimal with a point: 1e2 gives "100.0", -1E+1 gives
        // "-10.0", and 2.5E-3 gives "0.0025".
        QTest::newRow("exponent")
            << QByteArray(R"({"success":true,"data":[{"qty":1e2,"harga":2.5E-3,"id":-1E+1}]})")
            << read("", {{"-10.0", "<absent>", "0.0025", "<absent>", "100.0", "null"}});
        // Without a point, -0 loses its sign and reads "0", unlike -0.0 in the fraction row.
        QTest::newRow("minus zero") << QByteArray(R"({"success":true,"data":[{"id":-0}]})")
                                    << read("", {line("0", "<absent>")});
        // Sixteen digits read back exactly as written.
        QTest::newRow("sixteen digits")
            << QByteArray(R"({"success":true,"data":[{"id":1234567890123456}]})")
            << read("", {line("1234567890123456", "<absent>")});
        // The largest and smallest 64-bit values, and one past each of them, all keep their
        // digits.
        QTest::newRow("edges of 64 bits")
            << QByteArray(
                   R"({"success":true,"data":[{"id":9223372036854775807,"qty":-9223372036854775808,)"
                   R"("harga":9223372036854775808,"id_toko":-9223372036854775809}]})")
            << read("", {{"9223372036854775807", "<absent>", "9223372036854775808", "<absent>",
                          "-9223372036854775808", "-9223372036854775809"}});
        // Whole numbers of 20 and 23 digits keep their digits too; the missing id reads "null".
        QTest::newRow("twenty digits")
            << QByteArray(
                   R"({"success":true,"data":[{"harga":12345678901234567890,"qty":99999999999999999999999}]})")
            << read("", {{"null", "<absent>", "12345678901234567890", "<absent>",
                          "99999999999999999999999", "null"}});
        // 9.3e18 is whole but past 2^63, so it is written in full digits followed by ".0".
        QTest::newRow("whole near 2^63 with a point")
            << QByteArray(R"({"success":true,"data":[{"harga":9.3e18}]})")
            << read("",
                    {{"null", "<absent>", "9300000000000000000.0", "<absent>", "null", "null"}});
        // Valid JSON past a double's range: read, as written.
        QTest::newRow("beyond a double")
            << QByteArray(R"({"success":true,"data":[{"harga":1e400,"qty":0e999999}]})")
            << read("", {{"null", "<absent>", "1e400", "<absent>", "0.0", "null"}});
        // A list nested inside a row is skipped, and the row's own fields still read.
        QTest::newRow("nested") << QByteArray(R"({"success":true,"data":[{"id":1,"tags":[1]}]})")
                                << read("", {line("1", "<absent>")});
        // Keys beside "data", however nested, are ignored.
        QTest::newRow("nested beside the rows")
            << QByteArray(
                   R"({"success":true,"meta":{"links":[{"url":null,"label":"\u00ab Prev"},1.5,-0,[]]},)"
                   R"("data":[{"id":1}],"total":1e3})")
            << read("", {line("1", "<absent>")});
        // Seventy levels of brackets beside the rows are accepted and ignored.
        QTest::newRow("too deep beside the rows")
            << QByteArray(R"({"success":true,"data":[],"x":)" + QByteArray(70, '[') +
                          QByteArray(70, ']') + "}")
            << read("");
        // A malformed value beside the rows still refuses the whole reply.
        QTest::newRow("malformed beside the rows")
            << QByteArray(R"({"success":true,"data":[],"x":[1,]})") << failed(kNotJson);
        // A repeated key: the last one counts.
        QTest::newRow("repeated key")
            << QByteArray(R"({"success":true,"data":[{"nama":"a","nama":"b"}]})")
            << read("", {line("null", "b")});
        // A repeated key in the second row does not disturb the first row's values.
        QTest::newRow("repeated key after a row of the same keys")
            << QByteArray(
                   R"({"success":true,"data":[{"nama":"a","qty":1},{"nama":"b","nama":"c"}]})")
            << read("", {{"null", "a", "null", "<absent>", "1", "null"}, line("null", "c")});
        // The last "success" (false) counts, so the reply is refused with an empty message.
        QTest::newRow("repeated success")
            << QByteArray(R"({"success":true,"data":[],"success":false})") << refused();
        // The last "data" counts, so its one row is read.
        QTest::newRow("repeated data")
            << QByteArray(R"({"success":true,"data":[],"data":[{"id":1}]})")
            << read("", {line("1", "<absent>")});
        // "success" must be the boolean true; the text "true" is a refusal.
        QTest::newRow("success as text")
            << QByteArray(R"({"success":"true","data":[]})") << refused();
        // A refusal carries its message and no rows.
        QTest::newRow("refused") << QByteArray(R"({"success":false,"message":"x","data":[]})")
                                 << refused("x");
        // A list whose element is not an object has the wrong shape.
        QTest::newRow("data not rows")
            << QByteArray(R"({"success":true,"data":[1]})") << failed(kUnexpected);
        // A null, an object (the next row) or a missing "data" is not a list of rows.
        QTest::newRow("data null")
            << QByteArray(R"({"success":true,"data":null})") << failed(kUnexpected);
        QTest::newRow("data a page")
            << QByteArray(R"({"success":true,"data":{"data":[],"current_page":1,"last_page":1}})")
            << failed(kUnexpected);
        QTest::newRow("data missing") << QByteArray(R"({"success":true})") << failed(kUnexpected);
        // These last three bodies do not parse: a trailing comma, text after the closing brace,
        // and a cut-off end.
        QTest::newRow("trailing comma")
            << QByteArray(R"({"success":true,"data":[{"id":1,}]})") << failed(kNotJson);
        QTest::newRow("garbage after")
            << QByteArray(R"({"success":true,"data":[]} x)") << failed(kNotJson);
        QTest::newRow("cut short")
            << QByteArray(R"({"success":true,"data":[{"id":1})") << failed(kNotJson);
    }
    // list reads "data" as a list of objects, each through KeranjangModel::fromJson.
    void readsRows() {
        QFETCH(QByteArray, body);
        QFETCH(QStringList, expected);
        QCOMPARE(texts(judged(body).list(&KeranjangModel::fromJson)), expected);
    }

    // Pages of rows, as the paged lists read them: the page numbers and every
    // row, whatever else the page carries.
    void readsPages_data() {
        // Same columns as readsRows; the expected list is shaped by texts for AkunkasirModel.
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QStringList>("expected");
        // Two rows that differ in type: the first has a numeric id and a null phone; the second
        // has text ids, escaped quotes, an empty email and a numeric alamat that reads as "7".
        const QByteArray rows =
            R"([{"id":1,"id_toko":7,"nama":"Rina","phone":null,"email":"r@x.id","alamat":"Jl. A"},)"
            // Not a raw string: moc misreads an escaped quote in one.
            "{\"id\":\"K-2\",\"id_toko\":\"7\",\"nama\":\"Budi \\\"B\\\"\",\"phone\":\"0812\","
            "\"email\":\"\",\"alamat\":7}]";
        // The null phone reads "<absent>", like a missing one.
        const QStringList rina{"1", "7", "Rina", "<absent>", "r@x.id", "Jl. A"};
        const QStringList budi{"K-2", "7", "Budi \"B\"", "0812", "", "7"};
        // Builds the expected list: the two "ok" entries come from reply(), then the page numbers,
        // then each row's fields.
        const auto page = [](int number, int last, QStringList fields = {}) {
            return QStringList{"ok", "ok", QString::number(number), QString::number(last)} + fields;
        };
        // The page object sits under "data" of the reply, with its rows under its own "data".
        QTest::newRow("page") << reply(R"({"current_page":2,"last_page":4,"data":)" + rows + "}")
                              << page(2, 4, rina + budi);
        // Paginator keys besides current_page, last_page and data are ignored, wherever they fall
        // around the rows.
        QTest::newRow("a page as paginators write it")
            << reply(R"({"current_page":1,"data":)" + rows +
                     R"(,"first_page_url":"http:\/\/x.id\/api?page=1","from":1,"last_page":3,)"
                     R"("links":[{"url":null,"label":"&laquo; Previous","active":false},)"
                     R"({"url":"http:\/\/x.id\/api?page=1","label":"1","active":true}],)"
                     R"("next_page_url":"http:\/\/x.id\/api?page=2","path":"http:\/\/x.id\/api",)"
                     R"("per_page":2,"prev_page_url":null,"to":2,"total":6})")
            << page(1, 3, rina + budi);
        // Page numbers given as digit text read as numbers.
        QTest::newRow("page numbers as digits")
            << reply(R"({"data":[],"current_page":"3","last_page":"3"})") << page(3, 3);
        // Whole numbers written with a point or an exponent are accepted as page numbers.
        QTest::newRow("page numbers with a point")
            << reply(R"({"data":[],"current_page":1.0,"last_page":5e0})") << page(1, 5);
        // A page number that is a fraction, past 64 bits (next row) or an object (the row after)
        // has the wrong shape.
        QTest::newRow("page number a fraction")
            << reply(R"({"data":[],"current_page":1.5,"last_page":2})") << failed(kUnexpected);
        QTest::newRow("page number past 64 bits")
            << reply(R"({"data":[],"current_page":1,"last_page":12345678901234567890})")
            << failed(kUnexpected);
        QTest::newRow("page number an object")
            << reply(R"({"data":[],"current_page":{"n":1},"last_page":1})") << failed(kUnexpected);
        // A server that does not count its pages: the list reads on until a
        // short page.
        QTest::newRow("no last page")
            << reply(R"({"data":[],"current_page":1})") << page(1, PageRecord::kNoLastPage);
        // A page without "data", or with "data" that is not a list (next row), has the wrong
        // shape.
        QTest::newRow("no rows") << reply(R"({"current_page":1,"last_page":1})")
                                 << failed(kUnexpected);
        QTest::newRow("rows no list")
            << reply(R"({"data":{},"current_page":1,"last_page":1})") << failed(kUnexpected);
        // Repeated keys read the last value, so a second current_page of 2 wins even though it is
        // past last_page.
        QTest::newRow("rows twice")
            << reply(R"({"data":[],"current_page":1,"last_page":1,"data":[]})") << page(1, 1);
        QTest::newRow("page number twice")
            << reply(R"({"data":[],"current_page":1,"last_page":1,"current_page":2})")
            << page(2, 1);
        // A nested list in a row is skipped; the missing id_toko reads "null" and the missing
        // optional fields read "<absent>".
        QTest::newRow("a row holding a list")
            << reply(R"({"data":[{"id":1,"roles":["kasir"]}],"current_page":1,"last_page":1})")
            << page(1, 1, {"1", "null", "<absent>", "<absent>", "<absent>", "<absent>"});
        // A bare list where the page object belongs has the wrong shape.
        QTest::newRow("rows where a page belongs") << reply(rows) << failed(kUnexpected);
        // A refusal carries its message, and the page inside it is not read.
        QTest::newRow("page refused")
            << QByteArray(
                   R"({"success":false,"message":"x","data":{"data":[],"current_page":1,"last_page":1}})")
            << refused("x");
    }
    // record reads "data" as one object through AkunkasirModel::fromJson.
    void readsPages() {
        QFETCH(QByteArray, body);
        QFETCH(QStringList, expected);
        QCOMPARE(texts(judged(body).record(&AkunkasirModel::fromJson)), expected);
    }

    // A page's rows keep their texts in the page's own text blocks, a few for a
    // page of thousands of rows, which go back once no text refers to them; a
    // text kept after its page went reads as it did; a long text is its own.
    void pageTextsLieInThePagesBlocks() {
        // Waits, up to SORVINA_TEST_WAIT_MS, for blocks from earlier tests to be given back, so
        // that the counts taken next are a steady baseline.
        QVERIFY(PageMemory::waitUntilReleased(SORVINA_TEST_WAIT_MS));
        const PageMemory::Counts before = PageMemory::counts();
        // There are 3000 rows; row index 5 gets a 5000-character alamat, and every other row gets
        // "Jl. A".
        constexpr int kRows = 3000;
        QByteArray rows;
        for (int i = 0; i < kRows; ++i) {
            // The comma goes before every row except the first; %1 fills all three uses of the row
            // number, and %2 fills alamat.
            rows += (i ? "," : "") + QStringLiteral(R"({"id":%1,"id_toko":7,"nama":"Kasir %1",)"
                                                    R"("email":"kasir%1@toko.id","alamat":"%2"})")
                                         .arg(i + 1)
                                         .arg(i == 5 ? QString(5000, u'x') : QStringLiteral("Jl. A"))
                                         .toUtf8();
        }
        // Held in an optional so that page.reset() can drop the rows part-way through the test.
        auto page = std::make_optional(judged(R"({"success":true,"data":{"current_page":1,)"
                                              R"("last_page":1,"data":[)" +
                                              rows + "]}}")
                                           .record(&AkunkasirModel::fromJson));
        QVERIFY(page->ok());
        QCOMPARE((*page)->rows().size(), qsizetype(kRows));
        // The number of text blocks this one page created; the test requires one to three.
        const qint64 made = PageMemory::counts().textBlocks - before.textBlocks;
        QCOMPARE_GT(made, 0);
        QCOMPARE_LT(made, 4);
        // Collects the distinct data blocks behind each row's id, nama and email, and must find
        // exactly the number made.
        QSet<const void*> blocks;
        QString firsts;  // the first text met in each block, to say which
        for (const ResultAkunkasirModel& row : (*page)->rows()) {
            for (const QString* text : {&row.id, &*row.nama, &*row.email}) {
                // The const_cast only allows calling data_ptr(); the header pointer it yields is
                // shared by texts that lie in the same block.
                const void* block = const_cast<QString*>(text)->data_ptr().d_ptr();
                if (!blocks.contains(block)) {
                    blocks.insert(block);
                    firsts += QLatin1Char(' ');
                    firsts += *text;
                }
            }
        }
        // On failure, prints the first text found in each block, to show which texts landed where.
        QVERIFY2(qint64(blocks.size()) == made, qPrintable(firsts));
        // Row 5's long alamat must lie outside every counted block.
        const QString& longText = *(*page)->rows()[5].alamat;
        QCOMPARE(longText, QString(5000, u'x'));
        QVERIFY(!blocks.contains(const_cast<QString&>(longText).data_ptr().d_ptr()));

        // Keeps the last row's email after the page goes. It must still read correctly, and it
        // holds one block back from being given back.
        QString kept = *(*page)->rows()[kRows - 1].email;
        page.reset();
        QVERIFY(PageMemory::waitUntilReleased(SORVINA_TEST_WAIT_MS));
        // All blocks but the one still referred to by kept have been given back.
        QCOMPARE(PageMemory::counts().textBlocksGivenBack - before.textBlocksGivenBack, made - 1);
        QCOMPARE(kept, QStringLiteral("kasir%1@toko.id").arg(kRows));
        // Clearing kept drops the last reference, so the remaining block is given back too.
        kept = QString();
        QVERIFY(PageMemory::waitUntilReleased(SORVINA_TEST_WAIT_MS));
        QCOMPARE(PageMemory::counts().textBlocksGivenBack - before.textBlocksGivenBack, made);
    }

    // A report: its sums beside its rows, lists and objects in them written in
    // the order each was received.
    void sumsBesideRows_data() {
        // Each row checks only the produk_terlaris text of the first record under "jumlah".
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("produkTerlaris");
        // The sums under "jumlah" mix a number, digit text and a nested list of objects.
        const QByteArray sums = R"("jumlah":[{"jumlah_pemasukan":912345000,"jumlah_qty":"45",)"
                                R"("produk_terlaris":[{"nama_barang":"Kopi","qty":3}]}])";
        // A nested list is written as text with its keys in received order and its values
        // unquoted, for example [{nama_barang: Kopi, qty: 3}].
        QTest::newRow("sums after the rows")
            << QByteArray(R"({"success":true,"data":[{"tunai":"1","periode":"Sen"}],)" + sums + "}")
            << "[{nama_barang: Kopi, qty: 3}]";
        // A data row with the same keys in another order does not change the key order written for
        // the sums.
        QTest::newRow("a row with the best sellers' keys in another order")
            << QByteArray(R"({"success":true,"data":[{"qty":"1","nama_barang":"Teh"}],)" + sums +
                          "}")
            << "[{nama_barang: Kopi, qty: 3}]";
        // Digits past 64 bits keep their exact text inside the nested list as well.
        QTest::newRow("past 64 bits")
            << QByteArray(
                   R"({"success":true,"data":[],"jumlah":[{"jumlah_pemasukan":12345678901234567890,)"
                   R"("produk_terlaris":[{"nama_barang":"Emas","qty":-9223372036854775809}]}]})")
            << "[{nama_barang: Emas, qty: -9223372036854775809}]";
    }
    void sumsBesideRows() {
        QFETCH(QByteArray, body);
        QFETCH(QString, produkTerlaris);
        // One judged reply is read twice: the sums through listUnder, and the rows through list.
        const ApiReply reply = judged(body);
        const QStringList sums = texts(reply.listUnder(QLatin1StringView("jumlah"),
                                                       &LaporankeuangankasirjumlahModel::fromJson));
        // Index 0 is the outcome and index 3 is the first record's produk_terlaris, since that
        // texts writes no message.
        QCOMPARE(sums.value(0), QStringLiteral("ok"));
        QCOMPARE(sums.value(3), produkTerlaris);
        // The rows beside them.
        QCOMPARE(reply.list(&LaporankeuangankasirModel::fromJson)->size(), reply.data().size());
    }

    // A reply judged by its status alone needs no "success"; a status other
    // than 200 is a refusal.
    void judgedByStatus_data() {
        // A status column is added, because these rows vary the HTTP status.
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QStringList>("expected");
        // At status 200, a missing "success" still reads as ok.
        QTest::newRow("200 without success")
            << 200 << QByteArray(R"({"data":[{"id":1,"nama":"Pulsa"}]})")
            << read("", {line("1", "Pulsa")});
        // "success" is ignored under status judgment, but its message is still read.
        QTest::newRow("200 with success false")
            << 200 << QByteArray(R"({"success":false,"message":"m","data":[{"id":1}]})")
            << read("m", {line("1", "<absent>")});
        // Any status but 200 is a refusal that carries the reply's message.
        QTest::newRow("201") << 201 << QByteArray(R"({"message":"Diproses","data":[]})")
                             << refused("Diproses");
    }
    // Judges each body with its row's status and status judgment switched on.
    void judgedByStatus() {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(QStringList, expected);
        QCOMPARE(texts(judged(body, status, true).list(&KeranjangModel::fromJson)), expected);
    }
};

// Runs the test with a non-GUI application object, since nothing here needs widgets.
QTEST_GUILESS_MAIN(TestJsonRows)
#include "tst_json_rows.moc"
