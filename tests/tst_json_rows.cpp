// The quick row reader must read exactly what the usual reading reads, or
// step aside: a reply it takes gives the same records and message, and every
// reply it does not take is still judged and read as before.

#include <QtTest>

#include "apiservice/api_request.h"
#include "models/akunkasir_model.h"
#include "models/json_rows.h"
#include "models/json_text.h"
#include "models/keranjang_model.h"
#include "models/laporankeuangankasir_model.h"

namespace {

ApiReply judged(const QByteArray& body, bool rows, int status = 200, bool byStatus = false) {
    ApiRequest request =
        ApiRequest::get(QStringLiteral("http://127.0.0.1/"), QStringLiteral("keranjang/show"));
    if (rows) {
        request.readsRows();
    }
    if (byStatus) {
        request.judgedByStatus();
    }
    HttpReply http;
    http.status = status;
    http.body = body;
    return ApiClient::judge(request, http);
}

QStringList texts(const Result<QList<KeranjangModel>>& result) {
    QStringList out{result.ok() ? QStringLiteral("ok") : result.failureText(), result.message()};
    if (result.ok()) {
        for (const KeranjangModel& m : *result) {
            out << m.id << m.nama.value_or(QStringLiteral("<absent>")) << m.harga
                << m.photo.value_or(QStringLiteral("<absent>")) << m.qty << m.id_toko;
        }
    }
    return out;
}

QStringList texts(const Result<AkunkasirModel>& result) {
    QStringList out{result.ok() ? QStringLiteral("ok") : result.failureText(), result.message()};
    if (result.ok()) {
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
    return R"({"success":true,"message":"ok","data":)" + data + "}";
}

}  // namespace

class TestJsonRows : public QObject {
    Q_OBJECT

private slots:
    // Each reply is read both ways; `quick` tells whether the row reader takes it.
    void sameRecordsEitherWay_data() {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<bool>("quick");
        QTest::newRow("plain rows")
            << QByteArray(
                   R"({"success":true,"message":"ok","data":[{"id":12,"nama":"Beras 5 kg","harga":"65000","photo":null,"qty":2,"id_toko":7},)"
                   R"({"id":-3,"nama":"","harga":0,"qty":true,"id_toko":false}]})")
            << true;
        QTest::newRow("spaces everywhere, message a number")
            << QByteArray(" {\n \"data\" : [ { } ] ,\t\"success\" : true , \"message\" : 5 }\r\n")
            << true;
        QTest::newRow("no rows") << QByteArray(R"({"success":true,"data":[]})") << true;
        QTest::newRow("rows of other layouts")
            << QByteArray(
                   R"({"success":true,"data":[{"id":1,"nama":"A","harga":"1","qty":1,"id_toko":7},)"
                   R"({"id_toko":8,"qty":2,"harga":"2","nama":"B","id":2},{"nama":"C"},)"
                   R"({"id":4,"photo":"p.png","nama":"D","harga":"4","qty":4,"id_toko":7,"x":0}]})")
            << true;
        QTest::newRow("escape")
            << QByteArray("{\"success\":true,\"data\":[{\"nama\":\"Kopi \\\"Tubruk\\\"\"}]}")
            << true;
        QTest::newRow("every escape")
            << QByteArray(
                   R"({"success":true,"data":[{"nama":"a\/b\\c\bd\fe\nf\rg\th\u00e9\u20AC\ud83d\ude00"}]})")
            << true;
        QTest::newRow("lone surrogate escape")
            << QByteArray(R"({"success":true,"data":[{"nama":"x\ud800y"}]})") << true;
        QTest::newRow("message with escapes")
            << QByteArray(R"({"success":true,"message":"Berhasil \u2713","data":[]})") << true;
        QTest::newRow("not ASCII")
            << QByteArray(
                   "{\"success\":true,\"data\":[{\"nama\":\"Caf\xc3\xa9 \xe2\x98\x95 "
                   "\xf0\x9f\x98\x80\"}]}")
            << true;
        QTest::newRow("unknown escape")
            << QByteArray(R"({"success":true,"data":[{"nama":"a\qb"}]})") << false;
        QTest::newRow("control character")
            << QByteArray("{\"success\":true,\"data\":[{\"nama\":\"a\tb\"}]}") << false;
        QTest::newRow("overlong UTF-8")
            << QByteArray("{\"success\":true,\"data\":[{\"nama\":\"\xc0\xaf\"}]}") << false;
        QTest::newRow("UTF-8 surrogate")
            << QByteArray("{\"success\":true,\"data\":[{\"nama\":\"\xed\xa0\x80\"}]}") << false;
        QTest::newRow("UTF-8 cut short")
            << QByteArray("{\"success\":true,\"data\":[{\"nama\":\"\xe2\x98\"}]}") << false;
        QTest::newRow("noncharacter")
            << QByteArray("{\"success\":true,\"data\":[{\"nama\":\"\xef\xbf\xbe\"}]}") << false;
        QTest::newRow("key past ASCII")
            << QByteArray("{\"success\":true,\"data\":[{\"n\xc3\xa1ma\":\"a\"}]}") << false;
        QTest::newRow("fraction")
            << QByteArray(R"({"success":true,"data":[{"harga":1.0,"qty":12.5,"id":-0.0}]})")
            << true;
        QTest::newRow("exponent")
            << QByteArray(R"({"success":true,"data":[{"qty":1e2,"harga":2.5E-3,"id":-1E+1}]})")
            << true;
        QTest::newRow("minus zero")
            << QByteArray(R"({"success":true,"data":[{"id":-0}]})") << false;
        QTest::newRow("sixteen digits")
            << QByteArray(R"({"success":true,"data":[{"id":1234567890123456}]})") << true;
        QTest::newRow("edges of 64 bits")
            << QByteArray(
                   R"({"success":true,"data":[{"id":9223372036854775807,"qty":-9223372036854775808,)"
                   R"("harga":9223372036854775808,"id_toko":-9223372036854775809}]})")
            << true;
        QTest::newRow("twenty digits")
            << QByteArray(
                   R"({"success":true,"data":[{"harga":12345678901234567890,"qty":99999999999999999999999}]})")
            << true;
        QTest::newRow("whole near 2^63 with a point")
            << QByteArray(R"({"success":true,"data":[{"harga":9.3e18}]})") << false;
        QTest::newRow("beyond a double")
            << QByteArray(R"({"success":true,"data":[{"harga":1e400}]})") << false;
        QTest::newRow("nested") << QByteArray(R"({"success":true,"data":[{"id":1,"tags":[1]}]})")
                                << false;
        QTest::newRow("nested beside the rows")
            << QByteArray(
                   R"({"success":true,"meta":{"links":[{"url":null,"label":"\u00ab Prev"},1.5,-0,[]]},)"
                   R"("data":[{"id":1}],"total":1e3})")
            << true;
        QTest::newRow("too deep beside the rows")
            << QByteArray(R"({"success":true,"data":[],"x":)" + QByteArray(70, '[') +
                          QByteArray(70, ']') + "}")
            << false;
        QTest::newRow("malformed beside the rows")
            << QByteArray(R"({"success":true,"data":[],"x":[1,]})") << false;
        QTest::newRow("repeated key")
            << QByteArray(R"({"success":true,"data":[{"nama":"a","nama":"b"}]})") << false;
        QTest::newRow("repeated key after a row of the same keys")
            << QByteArray(
                   R"({"success":true,"data":[{"nama":"a","qty":1},{"nama":"b","nama":"c"}]})")
            << false;
        QTest::newRow("repeated success")
            << QByteArray(R"({"success":true,"data":[],"success":false})") << false;
        QTest::newRow("repeated data")
            << QByteArray(R"({"success":true,"data":[],"data":[{"id":1}]})") << false;
        QTest::newRow("success as text") << QByteArray(R"({"success":"true","data":[]})") << false;
        QTest::newRow("refused") << QByteArray(R"({"success":false,"message":"x","data":[]})")
                                 << false;
        QTest::newRow("data not rows") << QByteArray(R"({"success":true,"data":[1]})") << false;
        QTest::newRow("data null") << QByteArray(R"({"success":true,"data":null})") << false;
        QTest::newRow("data a page")
            << QByteArray(R"({"success":true,"data":{"data":[],"current_page":1,"last_page":1}})")
            << true;
        QTest::newRow("data missing") << QByteArray(R"({"success":true})") << false;
        QTest::newRow("trailing comma")
            << QByteArray(R"({"success":true,"data":[{"id":1,}]})") << false;
        QTest::newRow("garbage after") << QByteArray(R"({"success":true,"data":[]} x)") << false;
        QTest::newRow("cut short") << QByteArray(R"({"success":true,"data":[{"id":1})") << false;
    }
    void sameRecordsEitherWay() {
        QFETCH(QByteArray, body);
        QFETCH(bool, quick);
        QCOMPARE(JsonRows::read(body).has_value(), quick);
        const ApiReply usual = judged(body, false);
        const ApiReply rows = judged(body, true);
        QCOMPARE(bool(rows.rows), quick);
        QCOMPARE(rows.kind, usual.kind);
        const QStringList expected = texts(usual.list(&KeranjangModel::fromJson));
        QCOMPARE(texts(rows.list(&KeranjangModel::fromJson, &KeranjangModel::fromRow)), expected);
        // A reader written for parsed objects alone still reads quick rows.
        QCOMPARE(texts(rows.list(&KeranjangModel::fromJson)), expected);
    }

    // Pages of rows, as the paged lists read them: the page numbers and every
    // row alike both ways, whatever else the page carries.
    void samePagesEitherWay_data() {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<bool>("quick");
        const QByteArray rows =
            R"([{"id":1,"id_toko":7,"nama":"Rina","phone":null,"email":"r@x.id","alamat":"Jl. A"},)"
            // Not a raw string: moc misreads an escaped quote in one.
            "{\"id\":\"K-2\",\"id_toko\":\"7\",\"nama\":\"Budi \\\"B\\\"\",\"phone\":\"0812\","
            "\"email\":\"\",\"alamat\":7}]";
        QTest::newRow("page") << reply(R"({"current_page":2,"last_page":4,"data":)" + rows + "}")
                              << true;
        QTest::newRow("a page as paginators write it")
            << reply(R"({"current_page":1,"data":)" + rows +
                     R"(,"first_page_url":"http:\/\/x.id\/api?page=1","from":1,"last_page":3,)"
                     R"("links":[{"url":null,"label":"&laquo; Previous","active":false},)"
                     R"({"url":"http:\/\/x.id\/api?page=1","label":"1","active":true}],)"
                     R"("next_page_url":"http:\/\/x.id\/api?page=2","path":"http:\/\/x.id\/api",)"
                     R"("per_page":2,"prev_page_url":null,"to":2,"total":6})")
            << true;
        QTest::newRow("page numbers as digits")
            << reply(R"({"data":[],"current_page":"3","last_page":"3"})") << true;
        QTest::newRow("page numbers with a point")
            << reply(R"({"data":[],"current_page":1.0,"last_page":5e0})") << true;
        QTest::newRow("page number a fraction")
            << reply(R"({"data":[],"current_page":1.5,"last_page":2})") << true;
        QTest::newRow("page number past 64 bits")
            << reply(R"({"data":[],"current_page":1,"last_page":12345678901234567890})") << true;
        QTest::newRow("page number an object")
            << reply(R"({"data":[],"current_page":{"n":1},"last_page":1})") << true;
        QTest::newRow("no last page") << reply(R"({"data":[],"current_page":1})") << true;
        QTest::newRow("no rows") << reply(R"({"current_page":1,"last_page":1})") << false;
        QTest::newRow("rows no list")
            << reply(R"({"data":{},"current_page":1,"last_page":1})") << false;
        QTest::newRow("rows twice")
            << reply(R"({"data":[],"current_page":1,"last_page":1,"data":[]})") << false;
        QTest::newRow("page number twice")
            << reply(R"({"data":[],"current_page":1,"last_page":1,"current_page":2})") << false;
        QTest::newRow("a row holding a list")
            << reply(R"({"data":[{"id":1,"roles":["kasir"]}],"current_page":1,"last_page":1})")
            << false;
        QTest::newRow("rows where a page belongs") << reply(rows) << true;
        QTest::newRow("page refused")
            << QByteArray(
                   R"({"success":false,"message":"x","data":{"data":[],"current_page":1,"last_page":1}})")
            << false;
    }
    void samePagesEitherWay() {
        QFETCH(QByteArray, body);
        QFETCH(bool, quick);
        const ApiReply usual = judged(body, false);
        const ApiReply rows = judged(body, true);
        QCOMPARE(bool(rows.rows), quick);
        QCOMPARE(rows.kind, usual.kind);
        const QStringList expected = texts(usual.record(&AkunkasirModel::fromJson));
        QCOMPARE(texts(rows.page(&AkunkasirModel::fromJson, &AkunkasirModel::fromRows)), expected);
        QCOMPARE(texts(usual.page(&AkunkasirModel::fromJson, &AkunkasirModel::fromRows)), expected);
    }

    // A report: its rows read quickly, its sums beside them the usual way, lists
    // and objects in them written in the order the whole reply first wrote
    // their keys, as the usual reading writes them.
    void sumsBesideQuickRows_data() {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("produkTerlaris");
        const QByteArray sums = R"("jumlah":[{"jumlah_pemasukan":912345000,"jumlah_qty":"45",)"
                                R"("produk_terlaris":[{"nama_barang":"Kopi","qty":3}]}])";
        QTest::newRow("sums after the rows")
            << QByteArray(R"({"success":true,"data":[{"tunai":"1","periode":"Sen"}],)" + sums + "}")
            << "[{nama_barang: Kopi, qty: 3}]";
        QTest::newRow("a row with the best sellers' keys in another order")
            << QByteArray(R"({"success":true,"data":[{"qty":"1","nama_barang":"Teh"}],)" + sums +
                          "}")
            << "[{qty: 3, nama_barang: Kopi}]";
        QTest::newRow("past 64 bits")
            << QByteArray(
                   R"({"success":true,"data":[],"jumlah":[{"jumlah_pemasukan":12345678901234567890,)"
                   R"("produk_terlaris":[{"nama_barang":"Emas","qty":-9223372036854775809}]}]})")
            << "[{nama_barang: Emas, qty: -9223372036854775809}]";
    }
    void sumsBesideQuickRows() {
        QFETCH(QByteArray, body);
        QFETCH(QString, produkTerlaris);
        const ApiReply usual = judged(body, false);
        const ApiReply rows = judged(body, true);
        QVERIFY(rows.quick());
        const auto read = [](const ApiReply& reply) {
            return JsonText::inOrderOf(reply.keyOrders, [&] {
                return reply.listUnder(QLatin1StringView("jumlah"),
                                       &LaporankeuangankasirjumlahModel::fromJson);
            });
        };
        const QStringList expected = texts(read(usual));
        QCOMPARE(expected.value(3), produkTerlaris);
        QCOMPARE(texts(read(rows)), expected);
        // The rows beside them, both ways.
        QCOMPARE(
            rows.list(&LaporankeuangankasirModel::fromJson, &LaporankeuangankasirModel::fromRow)
                ->size(),
            usual.list(&LaporankeuangankasirModel::fromJson)->size());
    }

    // A reply judged by its status alone needs no "success"; a status other
    // than 200 is a refusal either way.
    void judgedByStatus_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::newRow("200 without success")
            << 200 << QByteArray(R"({"data":[{"id":1,"nama":"Pulsa"}]})");
        QTest::newRow("200 with success false")
            << 200 << QByteArray(R"({"success":false,"message":"m","data":[{"id":1}]})");
        QTest::newRow("201") << 201 << QByteArray(R"({"message":"Diproses","data":[]})");
    }
    void judgedByStatus() {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        const ApiReply usual = judged(body, false, status, true);
        const ApiReply rows = judged(body, true, status, true);
        QVERIFY(rows.quick());
        QCOMPARE(rows.kind, usual.kind);
        QCOMPARE(rows.message, usual.message);
        QCOMPARE(texts(rows.list(&KeranjangModel::fromJson, &KeranjangModel::fromRow)),
                 texts(usual.list(&KeranjangModel::fromJson)));
    }
};

QTEST_GUILESS_MAIN(TestJsonRows)
#include "tst_json_rows.moc"
