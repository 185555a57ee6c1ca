#include <QJsonDocument>
#include <QtTest>

#include "models/json_text.h"

namespace {

// Parsed from text, so integers and doubles are told apart as in a real reply.
const char kReply[] = R"({
    "name": "Toko Maju Jaya",
    "emptyString": "",
    "nullWord": "null",
    "digitsAsString": "007",
    "unicode": "Kopi \u00e9 \u2615 漢字",
    "zero": 0,
    "negative": -42,
    "bigId": 9007199254740993,
    "largest": 9223372036854775807,
    "smallest": -9223372036854775808,
    "pastLargest": 9223372036854775808,
    "twentyDigits": 12345678901234567890,
    "belowSmallest": -9223372036854775809,
    "longInList": [12345678901234567890, 9223372036854775807],
    "price": 12.5,
    "tenth": 0.1,
    "negativeFraction": -0.25,
    "tiny": 1e-7,
    "exponentFraction": 1.5E-5,
    "huge": 1e300,
    "wholeWithPoint": 3.0,
    "thousand": 1e3,
    "wholeExponent": 2.5E2,
    "negativeZero": -0.0,
    "escapedQuoteThenNumber": "say \u0022 4.0 \\",
    "afterEscapes": 7.0,
    "yes": true,
    "no": false,
    "nothing": null,
    "items": [1, "a \u0022quoted\u0022 ä", null, 2.5, true],
    "nested": {"id": 7, "tags": [], "x": {}},
    "emptyArray": [],
    "emptyObject": {}
})";

}  // namespace

class TestJsonText : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void converts_data();
    void converts();
    void readsOnlyJson_data();
    void readsOnlyJson();
    void keepsOrderReceived_data();
    void keepsOrderReceived();

private:
    QJsonObject m_reply;
};

void TestJsonText::initTestCase() {
    QJsonParseError error;
    // Parsed the way replies are parsed.
    m_reply = JsonText::parseDocument(kReply, &error).object();
    QCOMPARE(error.error, QJsonParseError::NoError);
}

void TestJsonText::converts_data() {
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("absent");  // asSent gives no value; otherwise it equals text

    const auto row = [](const char* key, const QString& text, bool absent = false) {
        QTest::newRow(key) << QString::fromLatin1(key) << text << absent;
    };

    row("name", "Toko Maju Jaya");
    row("emptyString", "");
    row("nullWord", "null");
    row("digitsAsString", "007");
    row("unicode", QStringLiteral("Kopi é ☕ 漢字"));

    row("zero", "0");
    row("negative", "-42");
    row("bigId", "9007199254740993");
    row("largest", "9223372036854775807");
    row("smallest", "-9223372036854775808");
    // Past 64 bits a whole number keeps the digits it was written with.
    row("pastLargest", "9223372036854775808");
    row("twentyDigits", "12345678901234567890");
    row("belowSmallest", "-9223372036854775809");
    row("longInList", "[12345678901234567890, 9223372036854775807]");

    row("price", "12.5");
    row("tenth", "0.1");
    row("negativeFraction", "-0.25");
    row("tiny", "0.0000001");
    row("exponentFraction", "0.000015");
    row("huge", "1" + QString(300, u'0') + ".0");
    // Whole numbers that the server wrote as decimals keep their point.
    row("wholeWithPoint", "3.0");
    row("thousand", "1000.0");
    row("wholeExponent", "250.0");
    row("negativeZero", "-0.0");
    row("escapedQuoteThenNumber", "say \" 4.0 \\");
    row("afterEscapes", "7.0");

    row("yes", "true");
    row("no", "false");

    row("nothing", "null", true);
    row("missing", "null", true);

    // Texts inside lists and objects stand without quotes, as people read them.
    row("items", QStringLiteral("[1, a \"quoted\" ä, null, 2.5, true]"));
    row("nested", "{id: 7, tags: [], x: {}}");
    row("emptyArray", "[]");
    row("emptyObject", "{}");
}

void TestJsonText::converts() {
    QFETCH(QString, key);
    QFETCH(QString, text);
    QFETCH(bool, absent);

    QCOMPARE(JsonText::toText(m_reply, key), text);
    QCOMPARE(JsonText::valueText(m_reply.value(key)), text);
    const std::optional<QString> sent = JsonText::asSent(m_reply, key);
    QCOMPARE(sent.has_value(), !absent);
    if (sent)
        QCOMPARE(*sent, text);
}

// A reply is read only when it is JSON; what is read keeps the points of whole
// numbers. "" as the expected text: unreadable.
void TestJsonText::readsOnlyJson_data() {
    QTest::addColumn<QByteArray>("reply");
    QTest::addColumn<QByteArray>("read");  // compact JSON of what was read

    QTest::newRow("leading zero") << QByteArray(R"({"current_page":0824024574.0})") << QByteArray();
    QTest::newRow("no digit before the point")
        << QByteArray(R"({"id_toko":.61e3})") << QByteArray();
    QTest::newRow("minus then point") << QByteArray(R"({"a":-.5})") << QByteArray();
    QTest::newRow("no digit after the point") << QByteArray(R"({"a":1.})") << QByteArray();
    QTest::newRow("point then exponent") << QByteArray(R"({"a":1.e5})") << QByteArray();
    QTest::newRow("exponent without digits") << QByteArray(R"({"a":[2e]})") << QByteArray();
    QTest::newRow("plus sign") << QByteArray(R"({"a":+1})") << QByteArray();
    QTest::newRow("leading zero of an integer") << QByteArray(R"([01])") << QByteArray();
    QTest::newRow("two numbers run together") << QByteArray(R"([1.0-2])") << QByteArray();
    QTest::newRow("number as a key") << QByteArray(R"({1.0:2})") << QByteArray();
    QTest::newRow("number as a later key") << QByteArray(R"({"a":1,2.0:3})") << QByteArray();
    QTest::newRow("number after a literal") << QByteArray(R"({"a":true 1.0})") << QByteArray();
    QTest::newRow("number after a string") << QByteArray(R"({"a":"x"3.0})") << QByteArray();
    QTest::newRow("bare number") << QByteArray("3.0") << QByteArray();
    QTest::newRow("number after the end") << QByteArray(R"({"a":1}2.0)") << QByteArray();
    QTest::newRow("unbalanced") << QByteArray(R"({"a":[1.0}])") << QByteArray();
    QTest::newRow("truncated") << QByteArray(R"({"a":[1.0,)") << QByteArray();

    QTest::newRow("whole numbers keep their point")
        << QByteArray(R"({"a":[1.0, -0.0, 2e3, 1E+2, 12.5, 7]})")
        << QByteArray(R"({"a":["1.0","-0.0","2000.0","100.0",12.5,7]})");
    QTest::newRow("numbers inside strings untouched")
        << QByteArray(R"({"a":"1.0 .5 01 +1", "b" : 2.0 })")
        << QByteArray(R"({"a":"1.0 .5 01 +1","b":"2.0"})");
    QTest::newRow("escaped quote in a key")
        << QByteArray(R"({"a\"1.0":1.0})") << QByteArray(R"({"a\"1.0":"1.0"})");
    QTest::newRow("backslash ending a key")
        << QByteArray(R"({"a\\":3.0,"b":[4.0]})") << QByteArray(R"({"a\\":"3.0","b":["4.0"]})");
    QTest::newRow("whole numbers past 64 bits keep their digits")
        << QByteArray(R"({"a":[12345678901234567890,-9223372036854775809,9223372036854775807,)"
                      R"(1234567890123456789012345678901234567890]})")
        << QByteArray(R"({"a":["12345678901234567890","-9223372036854775809",)"
                      R"(9223372036854775807,"1234567890123456789012345678901234567890"]})");
    QTest::newRow("nothing to rewrite")
        << QByteArray(R"({"id":5,"n":[0,-1,0.5]})") << QByteArray(R"({"id":5,"n":[0,-1,0.5]})");
}

void TestJsonText::readsOnlyJson() {
    QFETCH(QByteArray, reply);
    QFETCH(QByteArray, read);

    QJsonParseError error;
    const QJsonDocument doc = JsonText::parseDocument(reply, &error);
    if (read.isEmpty()) {
        QVERIFY(doc.isNull());
        QVERIFY(error.error != QJsonParseError::NoError);
    } else {
        QCOMPARE(error.error, QJsonParseError::NoError);
        QCOMPARE(doc.toJson(QJsonDocument::Compact), read);
    }
}

// Lists and objects as a record field keeps them: keys in the order the reply
// wrote them, also where QJsonObject would sort them, at any depth.
void TestJsonText::keepsOrderReceived_data() {
    QTest::addColumn<QByteArray>("value");
    QTest::addColumn<QString>("text");

    QTest::newRow("best sellers") << QByteArray(
                                         R"([{"nama_barang":"Kopi"}, {"nama_barang":"Teh"}])")
                                  << "[{nama_barang: Kopi}, {nama_barang: Teh}]";
    QTest::newRow("keys against the alphabet")
        << QByteArray(R"({"stok":1,"nama":"A","barcode":"B"})") << "{stok: 1, nama: A, barcode: B}";
    QTest::newRow("rows out of order, one order")
        << QByteArray(R"([{"qty":2,"product":"Pulsa 10K"},{"qty":1,"product":"Token 20K"}])")
        << "[{qty: 2, product: Pulsa 10K}, {qty: 1, product: Token 20K}]";
    QTest::newRow("nested out of order")
        << QByteArray(R"({"z":[{"b":1,"a":{"y":"2","x":[3.0]}}],"c":null})")
        << "{z: [{b: 1, a: {y: 2, x: [3.0]}}], c: null}";
    QTest::newRow("numbers inside a list")
        << QByteArray(R"([3.0, 2.50, 1e3, -0.0, 7, 12.5])") << "[3.0, 2.5, 1000.0, -0.0, 7, 12.5]";
    QTest::newRow("escaped key") << QByteArray(R"({"\u007a":1,"a":2})") << "{z: 1, a: 2}";
    QTest::newRow("empty list") << QByteArray("[]") << "[]";
    QTest::newRow("empty object") << QByteArray("{}") << "{}";
    QTest::newRow("list of empties") << QByteArray(R"([[], {}, ""])") << "[[], {}, ]";
    QTest::newRow("text") << QByteArray(R"("[{a}]")") << "[{a}]";
    QTest::newRow("no JSON") << QByteArray("[1,") << "";
}

void TestJsonText::keepsOrderReceived() {
    QFETCH(QByteArray, value);
    QFETCH(QString, text);

    QCOMPARE(JsonText::textFormOf(value), text);
    if (text.isEmpty()) {
        return;
    }
    // A record reads the field of a row inside a reply while the reply's orders
    // are in effect.
    JsonText::SharedKeyOrders orders;
    QJsonParseError error{};
    const QJsonDocument reply = JsonText::parseDocument(
        R"({"success":true,"jumlah":[{"produk_terlaris":)" + value + "}]}", &error, &orders);
    QCOMPARE(error.error, QJsonParseError::NoError);
    const QJsonObject row = reply.object().value("jumlah").toArray().at(0).toObject();
    QCOMPARE(JsonText::inOrderOf(orders, [&] { return JsonText::toText(row, "produk_terlaris"); }),
             text);
}

QTEST_APPLESS_MAIN(TestJsonText)
#include "tst_json_text.moc"
