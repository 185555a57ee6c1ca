#include <QLocale>
#include <QRandomGenerator>
#include <QtTest>
#include <atomic>
#include <bit>
#include <charconv>
#include <cmath>

#include "address_limit.h"
#include "apiservice/server_message.h"
#include "models/json_text.h"

// The sanitizers' allocator tells every allocation: what reading a value costs
// in bytes allocated is counted rather than timed.
#if defined(__SANITIZE_ADDRESS__)
#define SORVINA_COUNTS_ALLOCATIONS 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define SORVINA_COUNTS_ALLOCATIONS 1
#endif
#endif
#ifdef SORVINA_COUNTS_ALLOCATIONS
// Declared by clang's sanitizer/allocator_interface.h, which GCC does not ship.
extern "C" int __sanitizer_install_malloc_and_free_hooks(
    void (*malloc_hook)(const volatile void*, size_t), void (*free_hook)(const volatile void*));
#endif

using TestSupport::ChildRun;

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

std::atomic<bool> g_counting{false};
std::atomic<qint64> g_allocated{0};
std::atomic<int> g_allocations{0};

#ifdef SORVINA_COUNTS_ALLOCATIONS
void countAllocation(const volatile void*, size_t size) {
    if (g_counting) {
        g_allocated += qint64(size);
        ++g_allocations;
    }
}
void countFree(const volatile void*) {}

// Once for the program: hooks installed again would each count every allocation.
bool countingInstalled() {
    static const bool installed =
        __sanitizer_install_malloc_and_free_hooks(countAllocation, countFree) != 0;
    return installed;
}
#endif

struct Allocated {
    qint64 bytes = -1;  // -1 where they cannot be counted
    int count = -1;
};

// What was allocated while `work` runs.
template <typename Work>
Allocated allocatedBy(Work&& work) {
#ifdef SORVINA_COUNTS_ALLOCATIONS
    const bool installed = countingInstalled();
    g_allocated = 0;
    g_allocations = 0;
    g_counting = installed;
    work();
    g_counting = false;
    return installed ? Allocated{g_allocated.load(), g_allocations.load()} : Allocated();
#else
    work();
    return {};
#endif
}

template <typename Work>
qint64 bytesAllocatedBy(Work&& work) {
    return allocatedBy(std::forward<Work>(work)).bytes;
}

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
    void findsMembersInAnyOrder();
    void writesJson();
    void decimalsAsTheirDouble_data();
    void decimalsAsTheirDouble();
    void randomDoublesHaveOneShortestText();
    void escapedControlsRoundTrip();
    void keysKeepLeadingBom();
    void deepValueCostsItsSize();
    void textIsMadeInOneBuffer_data();
    void textIsMadeInOneBuffer();
    void longTextReadsUnderAnAddressLimit();

private:
    std::shared_ptr<const JsonText::Document> m_reply;
};

void TestJsonText::initTestCase() {
    // Read the way replies are read.
    m_reply = JsonText::Document::read(kReply);
    QVERIFY(m_reply);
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

    const QByteArray name = key.toLatin1();
    const JsonText::Value reply = m_reply->root();
    QCOMPARE(JsonText::toText(reply, QLatin1StringView(name)), text);
    QCOMPARE(reply[name].text(), text);
    const std::optional<QString> sent = JsonText::asSent(reply, QLatin1StringView(name));
    QCOMPARE(sent.has_value(), !absent);
    if (sent)
        QCOMPARE(*sent, text);
}

// A reply is read only when it is JSON; what is read keeps the points of whole
// numbers. "" as the expected text: unreadable.
void TestJsonText::readsOnlyJson_data() {
    QTest::addColumn<QByteArray>("reply");
    QTest::addColumn<QString>("read");  // the text form of what was read

    QTest::newRow("leading zero") << QByteArray(R"({"current_page":0824024574.0})") << QString();
    QTest::newRow("no digit before the point") << QByteArray(R"({"id_toko":.61e3})") << QString();
    QTest::newRow("minus then point") << QByteArray(R"({"a":-.5})") << QString();
    QTest::newRow("no digit after the point") << QByteArray(R"({"a":1.})") << QString();
    QTest::newRow("point then exponent") << QByteArray(R"({"a":1.e5})") << QString();
    QTest::newRow("exponent without digits") << QByteArray(R"({"a":[2e]})") << QString();
    QTest::newRow("plus sign") << QByteArray(R"({"a":+1})") << QString();
    QTest::newRow("leading zero of an integer") << QByteArray(R"([01])") << QString();
    QTest::newRow("two numbers run together") << QByteArray(R"([1.0-2])") << QString();
    QTest::newRow("number as a key") << QByteArray(R"({1.0:2})") << QString();
    QTest::newRow("number as a later key") << QByteArray(R"({"a":1,2.0:3})") << QString();
    QTest::newRow("number after a literal") << QByteArray(R"({"a":true 1.0})") << QString();
    QTest::newRow("number after a string") << QByteArray(R"({"a":"x"3.0})") << QString();
    QTest::newRow("bare number") << QByteArray("3.0") << QString();
    QTest::newRow("number after the end") << QByteArray(R"({"a":1}2.0)") << QString();
    QTest::newRow("unbalanced") << QByteArray(R"({"a":[1.0}])") << QString();
    QTest::newRow("truncated") << QByteArray(R"({"a":[1.0,)") << QString();

    QTest::newRow("whole numbers keep their point")
        << QByteArray(R"({"a":[1.0, -0.0, 2e3, 1E+2, 12.5, 7]})")
        << QString("{a: [1.0, -0.0, 2000.0, 100.0, 12.5, 7]}");
    QTest::newRow("numbers inside strings untouched")
        << QByteArray(R"({"a":"1.0 .5 01 +1", "b" : 2.0 })")
        << QString("{a: 1.0 .5 01 +1, b: 2.0}");
    QTest::newRow("escaped quote in a key")
        << QByteArray(R"({"a\"1.0":1.0})") << QString(R"({a"1.0: 1.0})");
    QTest::newRow("backslash ending a key")
        << QByteArray(R"({"a\\":3.0,"b":[4.0]})") << QString(R"({a\: 3.0, b: [4.0]})");
    QTest::newRow("whole numbers past 64 bits keep their digits")
        << QByteArray(R"({"a":[12345678901234567890,-9223372036854775809,9223372036854775807,)"
                      R"(1234567890123456789012345678901234567890]})")
        << QString(
               "{a: [12345678901234567890, -9223372036854775809, 9223372036854775807, "
               "1234567890123456789012345678901234567890]}");
    QTest::newRow("nothing to rewrite")
        << QByteArray(R"({"id":5,"n":[0,-1,0.5]})") << QString("{id: 5, n: [0, -1, 0.5]}");

    // What the reader takes besides numbers.
    QTest::newRow("byte-order mark") << QByteArray("\xEF\xBB\xBF{\"a\":1}") << QString("{a: 1}");
    QTest::newRow("NUL after the end") << QByteArray("{\"a\":1}\0", 8) << QString();
    QTest::newRow("NUL in a text") << QByteArray("[\"a\0b\"]", 7) << QString();
    QTest::newRow("escaped NUL") << QByteArray(R"(["a\u0000b"])") << QString::fromUtf8("[a\0b]", 5);
    QTest::newRow("a text alone") << QByteArray(R"("x")") << QString();
    QTest::newRow("null alone") << QByteArray("null") << QString();
    QTest::newRow("1024 deep") << QByteArray(1024, '[') + QByteArray(1024, ']')
                               << QString(1024, u'[') + QString(1024, u']');
    QTest::newRow("1025 deep") << QByteArray(1025, '[') + QByteArray(1025, ']') << QString();
    QTest::newRow("not UTF-8") << QByteArray("[\"\xc0\xaf\"]") << QString();
    QTest::newRow("control character") << QByteArray("[\"a\tb\"]") << QString();
    QTest::newRow("unknown escape") << QByteArray(R"(["a\qb"])") << QString();
    QTest::newRow("lone surrogate") << QByteArray(R"(["x\ud800y"])") << QString();
    QTest::newRow("lone low surrogate") << QByteArray(R"(["a", "x\udc00y"])") << QString();
    QTest::newRow("escaped backslash before u")
        << QByteArray(R"(["\\ud800"])") << QString(R"([\ud800])");
    QTest::newRow("surrogate pair")
        << QByteArray(R"(["\ud83d\ude00"])") << QString::fromUtf8("[\xf0\x9f\x98\x80]");
    // No bytes are no JSON: an empty body (a null array) is an unreadable reply.
    QTest::newRow("no bytes") << QByteArray() << QString();
    QTest::newRow("empty, not null") << QByteArray("") << QString();
    QTest::newRow("byte-order mark alone") << QByteArray("\xEF\xBB\xBF") << QString();
    QTest::newRow("spaces alone") << QByteArray(" \n") << QString();
    // A raw control byte is refused wherever it stands: first in a text, or
    // after a run of plain bytes that the reader scans several at a time.
    for (int c = 0x01; c < 0x20; ++c) {
        for (const int before : {0, 7, 40}) {
            QByteArray reply = "[\"" + QByteArray(before, 'a') + char(c) + "bcdefghijklmnopq\"]";
            QTest::addRow("raw 0x%02x after %d bytes", c, before) << reply << QString();
        }
    }
    QTest::newRow("raw DEL") << QByteArray("[\"a\x7f\"]") << QString::fromUtf8("[a\x7f]");
    // Every number JSON writes reads, past a double's range as written.
    QTest::newRow("309 digits") << '[' + QByteArray(309, '9') + ']'
                                << '[' + QString(309, u'9') + ']';
    QTest::newRow("400 digits, negative") << "[-" + QByteArray(400, '1') + ']'
                                          << "[-" + QString(400, u'1') + ']';
    QTest::newRow("zero, huge exponents")
        << QByteArray(R"({"a":[0e309,0.0e400,0e999999,-0e999,0E+400]})")
        << QString("{a: [0.0, 0.0, 0.0, -0.0, 0.0]}");
    QTest::newRow("past a double's range")
        << QByteArray(R"([1e400,-1E-400,2e-324,1.5e99999999999999999999])")
        << QString("[1e400, -1E-400, 2e-324, 1.5e99999999999999999999]");
    // A leading U+FEFF is a character of the text, escaped or not, once or twice.
    QTest::newRow("leading U+FEFF escaped")
        << QByteArray(R"({"nama":"\ufeffToko BOM"})") << QStringLiteral("{nama: \uFEFFToko BOM}");
    QTest::newRow("leading U+FEFF raw, twice")
        << QByteArray("[\"\xEF\xBB\xBF\xEF\xBB\xBFx\"]") << QStringLiteral("[\uFEFF\uFEFFx]");
    QTest::newRow("leading U+FEFF in a key")
        << QByteArray(R"({"\ufeffid":7,"id":8})") << QStringLiteral("{\uFEFFid: 7, id: 8}");
    QTest::newRow("escape after 8 plain bytes")
        << QByteArray("[\"abcdefgh\\nijklmnopqrstuvw\\\"xyz\"]") << QString("[abcdefgh\nijklmnopqrstuvw\"xyz]");
    QTest::newRow("text cut in its escape") << QByteArray(R"(["abc\u00)") << QString();
    QTest::newRow("surrogate pair cut") << QByteArray(R"(["\ud83d\u"])") << QString();
    QTest::newRow("trailing bytes") << QByteArray(R"({"a":1} x)") << QString();
    QTest::newRow("spaces around") << QByteArray(" \t\r\n{ \"a\" :\n[ 1 , true ] }\n ")
                                   << QString("{a: [1, true]}");
    // A repeated key counts once, at its last place, with its last value;
    // rows of one layout share the check.
    QTest::newRow("repeated key") << QByteArray(R"({"b":1,"a":2,"b":3})")
                                  << QString("{a: 2, b: 3}");
    QTest::newRow("repeated keys in rows")
        << QByteArray(R"([{"a":1,"b":2},{"a":3,"a":4},{"a":5,"a":6},{"a":7,"b":8}])")
        << QString("[{a: 1, b: 2}, {a: 4}, {a: 6}, {a: 7, b: 8}]");
    // Values with the same bytes share their text only when they are of a kind.
    QTest::newRow("same bytes, other kinds")
        << QByteArray(R"([1.50,"1.50",1.50,"1.50",true,"true"])")
        << QString("[1.5, 1.50, 1.5, 1.50, true, true]");
}

// Records ask for their keys in their own order: every member is found
// whatever was asked before, the last of a repeated key, nothing else.
void TestJsonText::findsMembersInAnyOrder() {
    const auto document =
        JsonText::Document::read(R"([{"x":1,"y":"2","z":[3],"w":null,"y":"two"},{"z":4,"x":5}])");
    QVERIFY(document);
    QStringList found;
    for (const JsonText::Value row : document->root()) {
        for (const char* key : {"z", "x", "y", "z", "v", "w", "x"}) {
            found << row[QByteArrayView(key)].text();
        }
        found << row.keys().join(u'|');
    }
    QCOMPARE(found, QStringList({"[3]", "1", "two", "[3]", "null", "null", "1", "x|z|w|y", "4", "5",
                                 "null", "4", "null", "null", "5", "z|x"}));
    QVERIFY(document->root()["x"].isUndefined());
    QCOMPARE((*document->root().begin())["w"].isNull(), true);
}

// A number with a point or an exponent is the shortest decimal of its double
// with a point, however it was written: written as that already, or not.
void TestJsonText::decimalsAsTheirDouble_data() {
    QTest::addColumn<QByteArray>("number");
    for (const char* number :
         {"0.1", "12.75", "-12.75", "3.0", "0.0", "100.0", "0.000123", "2.50", "3.00", "10.10",
          "123456789012345.0", "12345678901234.5", "1234567890123.45", "0.123456789012345",
          "0.1234567890123456", "99999999999999.9", "999999999999999.9", "0.30000000000000004",
          "9007199254740993.0", "1e3", "1.5E-5", "-1e-7", "4.9e-324", "1.7976931348623157e308"}) {
        QTest::newRow(number) << QByteArray(number);
    }
}

void TestJsonText::decimalsAsTheirDouble() {
    QFETCH(QByteArray, number);
    const auto document = JsonText::Document::read('[' + number + ']');
    QVERIFY(document);
    QString expected = QString::number(number.toDouble(), 'f', QLocale::FloatingPointShortest);
    if (!expected.contains(u'.')) {
        expected += u".0";
    }
    QCOMPARE((*document->root().begin()).text(), expected);
}

// Doubles drawn over every range (each binary exponent alike, the subnormals
// and the edge of the normal range among them), each written as a server may
// write it: shortest, in full, with every digit, or with 15 digits of its
// own. However written, the text is the shortest digits std::to_chars finds
// for the double read, written out in full, with ".0" when no fraction is
// left; in a list too.
void TestJsonText::randomDoublesHaveOneShortestText() {
    const quint32 seed = qEnvironmentVariableIsSet("SORVINA_NUMBER_SEED")
                             ? qEnvironmentVariable("SORVINA_NUMBER_SEED").toUInt()
                             : QRandomGenerator::global()->generate();
    QRandomGenerator rng(seed);
    const auto written = [](double value, std::chars_format format, int precision = -1) {
        char out[400];
        const std::to_chars_result r =
            precision < 0 ? std::to_chars(out, out + sizeof out, value, format)
                          : std::to_chars(out, out + sizeof out, value, format, precision);
        return QByteArray(out, r.ptr - out);
    };
    // "-d.ddde-X" as the same digits written out in full.
    const auto inFull = [](const QByteArray& scientific) {
        const qsizetype e = scientific.indexOf('e');
        const bool negative = scientific.startsWith('-');
        const QByteArray digits =
            scientific.mid(negative ? 1 : 0, e - (negative ? 1 : 0)).replace(".", "");
        const int exponent = scientific.mid(e + 1).toInt();
        QByteArray out = negative ? "-" : "";
        if (exponent >= 0) {
            const QByteArray whole = digits.leftJustified(exponent + 1, '0');
            out += whole.left(exponent + 1) + '.' + whole.mid(exponent + 1);
        } else {
            out += "0." + QByteArray(-exponent - 1, '0') + digits;
        }
        return out.endsWith('.') ? out + '0' : out;
    };
    // The shortest digits std::to_chars finds for the double `number` reads as.
    const auto textOf = [&written, &inFull](const QByteArray& number) {
        double value = 0;
        std::from_chars(number.constData(), number.constData() + number.size(), value);
        return QString::fromLatin1(inFull(written(value, std::chars_format::scientific)));
    };
    const auto draw = [&rng]() -> double {
        quint64 bits = 0;
        switch (rng.bounded(4)) {
            case 0: {  // any exponent
                const quint64 exponent = quint64(rng.bounded(0x7ff)) << 52;
                bits = (rng.generate64() & ~(quint64(0x7ff) << 52)) | exponent;
                break;
            }
            case 1:  // subnormal
                bits = rng.generate64() & ((quint64(1) << 52) - 1);
                break;
            case 2:  // about the smallest normal double
                bits =
                    (quint64(1) << 52) + rng.generate64() % (quint64(1) << 20) - (quint64(1) << 19);
                break;
            default:  // a price as a person writes it
                return double(rng.bounded(1000000)) / std::pow(10.0, rng.bounded(4));
        }
        bits |= quint64(rng.bounded(2)) << 63;
        return std::bit_cast<double>(bits);
    };
    constexpr int kDoubles = 20000;
    for (int i = 0; i < kDoubles; ++i) {
        const double value = draw();
        QList<QByteArray> forms{written(value, std::chars_format::general),
                                written(value, std::chars_format::fixed),
                                written(value, std::chars_format::scientific, 16)};
        // Fifteen significant digits written out in full: a double of its own in
        // the normal range, but below it one that may read shorter.
        forms << inFull(written(value, std::chars_format::scientific, 14));
        for (QByteArray& number : forms) {
            if (!number.contains('.') && !number.contains('e')) {
                number += ".0";  // an integer keeps its digits: not this rule's
            }
            const QString expected = textOf(number);
            const auto document = JsonText::Document::read('[' + number + ']');
            QVERIFY2(document, qPrintable(QStringLiteral("seed %1 (SORVINA_NUMBER_SEED): %2 unread")
                                              .arg(seed)
                                              .arg(QString::fromLatin1(number))));
            const QString text = (*document->root().begin()).text();
            const QString list = document->root().text();
            QVERIFY2(text == expected && list == u'[' + expected + u']',
                     qPrintable(QStringLiteral("seed %1 (SORVINA_NUMBER_SEED): %2 reads as %3, "
                                               "in a list %4; std::to_chars finds %5")
                                    .arg(seed)
                                    .arg(QString::fromLatin1(number), text, list, expected)));
        }
    }
}

// A value written out again: compact, in the order received, texts escaped.
void TestJsonText::writesJson() {
    // Not raw strings: moc misreads an escaped quote in one.
    const auto document = JsonText::Document::read(
        "{ \"b\" : \"say \\\"hi\\\"\\u00e9\\n\", \"a\" : [ 1.50, -0, 1e3, null, true, {} ], "
        "\"b2\": 12345678901234567890 }");
    QVERIFY(document);
    QCOMPARE(document->root().json(),
             QByteArray("{\"b\":\"say \\\"hi\\\"\xc3\xa9\\n\",\"a\":[1.50,-0,1e3,null,true,{}],"
                        "\"b2\":12345678901234567890}"));
}

void TestJsonText::readsOnlyJson() {
    QFETCH(QByteArray, reply);
    QFETCH(QString, read);

    const auto document = JsonText::Document::read(reply);
    QCOMPARE(bool(document), !read.isEmpty());
    if (document) {
        QCOMPARE(document->root().text(), read);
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

    // The value alone, as an element of a list.
    const auto alone = JsonText::Document::read('[' + value + ']');
    QCOMPARE(alone ? (*alone->root().begin()).text() : QString(), text);
    if (text.isEmpty()) {
        return;
    }
    // A record reads the field of a row inside a reply.
    const auto reply = JsonText::Document::read(R"({"success":true,"jumlah":[{"produk_terlaris":)" +
                                                value + "}]}");
    QVERIFY(reply);
    const JsonText::Value row = *reply->root()["jumlah"].begin();
    QCOMPARE(JsonText::toText(row, "produk_terlaris"), text);
}

// An escaped control character is a character of the text: written out again
// it is escaped, so the JSON reads back alike (a refusal's message re-read for
// its alert keeps its text).
void TestJsonText::escapedControlsRoundTrip() {
    for (int c = 0; c < 0x20; ++c) {
        const QByteArray escaped = QByteArray("\\u00") + QByteArray::number(c, 16).rightJustified(2, '0');
        const QByteArray reply = R"({"success":false,"message":"Gagal)" + escaped +
                                 R"(: nama barang sudah dipakai produk lain"})";
        const auto document = JsonText::Document::read(reply);
        QVERIFY2(document, reply.constData());
        const QString expected = QStringLiteral("Gagal") + QChar(c) +
                                 QStringLiteral(": nama barang sudah dipakai produk lain");
        const JsonText::Value message = document->root()["message"];
        QCOMPARE(message.text(), expected);
        const QByteArray json = message.json();
        for (const char byte : json) {
            QVERIFY2(uchar(byte) >= 0x20, json.toHex().constData());
        }
        const auto again = JsonText::Document::read('[' + json + ']');
        QVERIFY2(again, json.constData());
        QCOMPARE((*again->root().begin()).text(), expected);
        QCOMPARE(ServerMessage{json}.textForm(), expected);
    }
}

// A key with a leading U+FEFF is another key than the one without: both are
// kept, and each name keys() gives finds its own value.
void TestJsonText::keysKeepLeadingBom() {
    const auto document = JsonText::Document::read(R"({"\ufeffid":7,"id":8})");
    QVERIFY(document);
    const JsonText::Value root = document->root();
    QCOMPARE(root.keys(), QStringList({QStringLiteral("\uFEFFid"), QStringLiteral("id")}));
    QStringList values;
    for (const QString& key : root.keys()) {
        values << root[key.toUtf8()].text();
    }
    QCOMPARE(values, QStringList({"7", "8"}));
}

// A value nested a thousand deep around a megabyte of text: its text and its
// JSON are made in one growing buffer each, so they cost their size, not their
// size times their depth (counted in bytes allocated, which no load on the
// machine changes; bench_json_text times it beside Qt's reader).
void TestJsonText::deepValueCostsItsSize() {
    constexpr int kDepth = 1000;
    const QByteArray inner(1 << 20, 'x');
    const QByteArray reply = R"({"data":{"nama":)" + QByteArray(kDepth, '[') + '"' + inner + '"' +
                             QByteArray(kDepth, ']') + "}}";
    const auto document = JsonText::Document::read(reply);
    QVERIFY(document);
    const JsonText::Value nama = document->root()["data"]["nama"];
    QString text;
    const qint64 textBytes = bytesAllocatedBy([&] { text = nama.text(); });
    QCOMPARE(text.size(), qsizetype(inner.size() + 2 * kDepth));
    QVERIFY(text.startsWith(QString(kDepth, u'[') + u'x'));
    QVERIFY(text.endsWith(u'x' + QString(kDepth, u']')));
    QByteArray json;
    const qint64 jsonBytes = bytesAllocatedBy([&] { json = nama.json(); });
    QCOMPARE(json, QByteArray(kDepth, '[') + '"' + inner + '"' + QByteArray(kDepth, ']'));
    if (textBytes < 0) {
        QSKIP("allocations are counted in the sanitizer build only");
    }
    // A text of n characters takes 2n bytes; a buffer that doubles as it grows
    // has allocated less than twice that on the way. Level by level, the text
    // would be copied a thousand times.
    QVERIFY2(textBytes < 8 * 2 * qint64(text.size()), qPrintable(QString::number(textBytes)));
    QVERIFY2(jsonBytes < 8 * qint64(json.size()), qPrintable(QString::number(jsonBytes)));
}

// A value's text is written straight into the one buffer it ends in, never
// made in pieces that are then copied: a large value costs its size once.
void TestJsonText::textIsMadeInOneBuffer_data() {
    QTest::addColumn<QByteArray>("reply");  // the value is the member "v"
    QTest::addColumn<QString>("text");

    constexpr int kDepth = 1000;
    const QByteArray inner(1 << 20, 'x');
    QTest::newRow("a text deep in arrays")
        << R"({"v":)" + QByteArray(kDepth, '[') + '"' + inner + '"' + QByteArray(kDepth, ']') + "}"
        << QString(kDepth, u'[') + QString::fromLatin1(inner) + QString(kDepth, u']');
    const QByteArray text(64 << 10, 'y');
    QTest::newRow("members of every kind")
        << R"({"v":{"nama":"awal","deskripsi":")" + text +
               R"(","\ufeffkey":"\ufeffBOM","id":12345678901234567890,"harga":12.5,)"
               R"("ribu":1e3,"ya":true,"tidak":false,"kosong":null,)"
               R"("baris":[1,"dua",{"tiga":[]}],"nama":"terakhir"}})"
        << QStringLiteral("{deskripsi: ") + QString::fromLatin1(text) +
               QStringLiteral(
                   ", \uFEFFkey: \uFEFFBOM, id: 12345678901234567890, harga: 12.5, "
                   "ribu: 1000.0, ya: true, tidak: false, kosong: null, "
                   "baris: [1, dua, {tiga: []}], nama: terakhir}");
    QTest::newRow("a text with a leading byte-order mark")
        << R"({"v":"\ufeff)" + text + R"("})" << QChar(0xFEFF) + QString::fromLatin1(text);
}

void TestJsonText::textIsMadeInOneBuffer() {
    QFETCH(QByteArray, reply);
    QFETCH(QString, text);
    const auto document = JsonText::Document::read(reply);
    QVERIFY(document);
    const JsonText::Value value = document->root()["v"];
    QString made;
    const Allocated allocated = allocatedBy([&] { made = value.text(); });
    QCOMPARE(made, text);
    if (allocated.count < 0) {
        QSKIP("allocations are counted in the sanitizer build only");
    }
    QCOMPARE(allocated.count, 1);
    // Its 2 bytes a character, and a little room.
    QVERIFY2(
        allocated.bytes < 2 * made.size() + 16 * 1024,
        qPrintable(
            QStringLiteral("%1 bytes for %2 characters").arg(allocated.bytes).arg(made.size())));
}

// A reply of one long text read under a limit of the address space that its
// bytes twice over and a little more fit in: what the reader makes room for
// grows with what it reads, so it is read (room for a value in every four
// bytes, as many as there could be, did not fit). In a child process, which
// the limit cannot outlive.
void TestJsonText::longTextReadsUnderAnAddressLimit() {
    constexpr qint64 kText = 64 << 20;
    const QByteArray reply = "[\"" + QByteArray(kText, 'x') + "\"]";
    const ChildRun run = TestSupport::runUnderAddressLimit(5 * kText / 2, [&reply] {
        const auto document = JsonText::Document::read(reply);
        return document && document->root().size() == 1 && (*document->root().begin()).isString();
    });
    if (run.outcome == ChildRun::Outcome::NotRun) {
        QSKIP(qPrintable(run.detail));
    }
    QVERIFY2(run.outcome == ChildRun::Outcome::Passed, qPrintable(run.detail));
}

QTEST_APPLESS_MAIN(TestJsonText)
#include "tst_json_text.moc"
