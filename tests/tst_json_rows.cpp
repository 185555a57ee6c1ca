// The quick row reader must read exactly what the usual reading reads, or
// step aside: a reply it takes gives the same records and message, and every
// reply it does not take is still judged and read as before.

#include <QtTest>

#include "apiservice/api_request.h"
#include "models/json_rows.h"
#include "models/json_text.h"
#include "models/keranjang_model.h"

namespace {

ApiReply judged(const QByteArray& body, bool rows) {
    ApiRequest request =
        ApiRequest::get(QStringLiteral("http://127.0.0.1/"), QStringLiteral("keranjang/show"));
    if (rows) {
        request.readsRows();
    }
    HttpReply http;
    http.status = 200;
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
        QTest::newRow("escape")
            << QByteArray("{\"success\":true,\"data\":[{\"nama\":\"Kopi \\\"Tubruk\\\"\"}]}")
            << false;
        QTest::newRow("not ASCII")
            << QByteArray("{\"success\":true,\"data\":[{\"nama\":\"Caf\xc3\xa9\"}]}") << false;
        QTest::newRow("fraction") << QByteArray(R"({"success":true,"data":[{"harga":1.0}]})")
                                  << false;
        QTest::newRow("exponent") << QByteArray(R"({"success":true,"data":[{"qty":1e2}]})")
                                  << false;
        QTest::newRow("minus zero")
            << QByteArray(R"({"success":true,"data":[{"id":-0}]})") << false;
        QTest::newRow("sixteen digits")
            << QByteArray(R"({"success":true,"data":[{"id":1234567890123456}]})") << false;
        QTest::newRow("nested") << QByteArray(R"({"success":true,"data":[{"id":1,"tags":[1]}]})")
                                << false;
        QTest::newRow("repeated key")
            << QByteArray(R"({"success":true,"data":[{"nama":"a","nama":"b"}]})") << false;
        QTest::newRow("repeated success")
            << QByteArray(R"({"success":true,"data":[],"success":false})") << false;
        QTest::newRow("success as text") << QByteArray(R"({"success":"true","data":[]})") << false;
        QTest::newRow("refused") << QByteArray(R"({"success":false,"message":"x","data":[]})")
                                 << false;
        QTest::newRow("data not rows") << QByteArray(R"({"success":true,"data":[1]})") << false;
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
};

QTEST_GUILESS_MAIN(TestJsonRows)
#include "tst_json_rows.moc"
