// Reading a page of a paged list: what counts as a page, page numbers in the
// forms backends write them, and row fields kept as the server sent them.

#include <QJsonArray>
#include <QTest>

#include "apiservice/api_request.h"
#include "json_of.h"
#include "models/akunkasir_model.h"

class TestListRecords : public QObject {
    Q_OBJECT

    static std::optional<AkunkasirModel> read(const QByteArray& data) {
        return AkunkasirModel::fromJson(JsonOf(data));
    }
    static ApiReply judged(const QByteArray& data) {
        HttpReply http;
        http.status = 200;
        http.body = R"({"success":true,"data":)" + data + "}";
        return ApiClient::judge(
            ApiRequest::get(QStringLiteral("http://127.0.0.1/"), QStringLiteral("akunkasir/list")),
            http);
    }

private slots:
    void pages_data() {
        QTest::addColumn<QByteArray>("data");
        QTest::addColumn<int>("page");  // -1: not a page
        QTest::addColumn<int>("maxpage");
        QTest::addColumn<int>("rows");
        QTest::newRow("numbers") << QByteArray(R"({"data":[{"id":1},{"id":2}],"current_page":2,
                                                  "last_page":4,"per_page":10})")
                                 << 2 << 4 << 2;
        QTest::newRow("quoted numbers")
            << QByteArray(R"({"data":[],"current_page":"3","last_page":"3"})") << 3 << 3 << 0;
        QTest::newRow("written with a point")
            << QByteArray(R"({"data":[],"current_page":1.0,"last_page":5.0})") << 1 << 5 << 0;
        QTest::newRow("last page 0")
            << QByteArray(R"({"data":[],"current_page":1,"last_page":0})") << 1 << 0 << 0;
        // A server that does not count its pages: the list reads on until a
        // short page.
        QTest::newRow("no last page")
            << QByteArray(R"({"data":[],"current_page":1})") << 1 << PageRecord::kNoLastPage << 0;
        QTest::newRow("last page null")
            << QByteArray(R"({"data":[],"current_page":1,"last_page":null})") << 1
            << PageRecord::kNoLastPage << 0;
        QTest::newRow("null page")
            << QByteArray(R"({"data":[],"current_page":null,"last_page":1})") << -1 << 0 << 0;
        QTest::newRow("fraction") << QByteArray(R"({"data":[],"current_page":1.5,"last_page":2})")
                                  << -1 << 0 << 0;
        QTest::newRow("negative") << QByteArray(R"({"data":[],"current_page":-1,"last_page":2})")
                                  << -1 << 0 << 0;
        QTest::newRow("words") << QByteArray(R"({"data":[],"current_page":"satu","last_page":2})")
                               << -1 << 0 << 0;
        QTest::newRow("rows not a list")
            << QByteArray(R"({"data":{"id":1},"current_page":1,"last_page":1})") << -1 << 0 << 0;
        QTest::newRow("a row that is no object")
            << QByteArray(R"({"data":[{"id":1},"x"],"current_page":1,"last_page":1})") << -1 << 0
            << 0;
    }
    void pages() {
        QFETCH(QByteArray, data);
        QFETCH(int, page);
        QFETCH(int, maxpage);
        QFETCH(int, rows);
        const std::optional<AkunkasirModel> record = read(data);
        QCOMPARE(record.has_value(), page >= 0);
        if (record) {
            QCOMPARE(record->page, page);
            QCOMPARE(record->maxpage, maxpage);
            QCOMPARE(record->resultakunkasirmodel.size(), rows);
        }
        // The same through the client's reading of a whole reply.
        const Result<AkunkasirModel> read = judged(data).record(&AkunkasirModel::fromJson);
        QCOMPARE(read.ok(), page >= 0);
        if (read.ok()) {
            QCOMPARE(read->page, page);
            QCOMPARE(read->maxpage, maxpage);
            QCOMPARE(read->resultakunkasirmodel.size(), rows);
        }
    }

    // Ids become text whatever their kind; other fields are absent when null or
    // missing, never the text "null".
    void rows() {
        const auto record = read(R"({"current_page":1,"last_page":1,"data":[
            {"id":9007199254740993,"id_toko":"1","nama":"Rina","phone":null,"email":"r@x.id"},
            {"id":"K-2","id_toko":1,"nama":"<b>Budi</b>","phone":"0812","email":"","alamat":7},
            {"id":12345678901234567890,"id_toko":-9223372036854775809}]})");
        QVERIFY(record);
        const auto& r = record->resultakunkasirmodel;
        QCOMPARE(r[0].id, QStringLiteral("9007199254740993"));
        QCOMPARE(r[0].id_toko, QStringLiteral("1"));
        QCOMPARE(r[0].phone, std::nullopt);
        QCOMPARE(r[0].alamat, std::nullopt);
        QCOMPARE(r[1].id, QStringLiteral("K-2"));
        QCOMPARE(r[1].nama, QStringLiteral("<b>Budi</b>"));
        QCOMPARE(r[1].email, QString());
        QCOMPARE(r[1].alamat, QStringLiteral("7"));
        // Past 64 bits an id keeps the digits it was sent with.
        QCOMPARE(r[2].id, QStringLiteral("12345678901234567890"));
        QCOMPARE(r[2].id_toko, QStringLiteral("-9223372036854775809"));
        // The record's own keys, not the reply's.
        const QJsonObject json = record->toJson();
        QCOMPARE(json.keys(), QStringList({"maxpage", "page", "resultakunkasirmodel"}));
        QCOMPARE(json.value("resultakunkasirmodel").toArray().at(0).toObject().value("phone"),
                 QJsonValue(QJsonValue::Null));
    }
};

QTEST_MAIN(TestListRecords)
#include "tst_list_records.moc"
