/*
 * Checks FormatRupiah's conversions against one table. convertIDR_data fills the table, and each
 * row's number is a QVariant holding a qint64, int, double or QString. convertIDR fetches each row
 * and switches on the variant's type to call the matching overload. Integer rows also check that
 * convertedLength predicts the formatted size exactly. Text rows go through convertText and
 * convertedTextLength, where an empty expected text stands for std::nullopt.
 */
#include <QtTest>
#include <limits>

#include "models/format_rupiah.h"

// QtTest runs each private slot as a test function, and a slot ending in _data supplies the rows
// its partner of the same name reads with QFETCH.
class TestFormatRupiah : public QObject {
    Q_OBJECT

private slots:
    void convertIDR_data();
    void convertIDR();
};

void TestFormatRupiah::convertIDR_data() {
    // The variant's type picks the overload under test.
    QTest::addColumn<QVariant>("number");
    QTest::addColumn<QString>("text");

    // Each helper fixes the C++ type the value is built from, and QVariant::fromValue keeps that
    // type for the switch in convertIDR. For example, whole("zero", 0, ...) stores a qint64 even
    // though 0 is an int literal, so it reaches the LongLong case.
    const auto whole = [](const char* name, qint64 n, const char* text) {
        QTest::newRow(name) << QVariant::fromValue(n) << QString::fromLatin1(text);
    };
    const auto real = [](const char* name, double n, const char* text) {
        QTest::newRow(name) << QVariant::fromValue(n) << QString::fromLatin1(text);
    };
    const auto small = [](const char* name, int n, const char* text) {
        QTest::newRow(name) << QVariant::fromValue(n) << QString::fromLatin1(text);
    };
    // A server's text; an empty expected text: it is no whole number.
    const auto written = [](const char* name, const char* n, const char* text) {
        // The name is decoded as UTF-8, so the last row's non-Latin-1 digits arrive as characters
        // and not as separate bytes.
        QTest::newRow(name) << QVariant::fromValue(QString::fromUtf8(n))
                            << QString::fromLatin1(text);
    };

    whole("zero", 0, "Rp 0,00");
    // Grouping starts at four digits: 999 has no dot, and 1000 gets its first one.
    whole("three digits", 999, "Rp 999,00");
    whole("first group", 1000, "Rp 1.000,00");
    whole("1500", 1500, "Rp 1.500,00");
    whole("full groups", 100000, "Rp 100.000,00");
    whole("millions", 1234567, "Rp 1.234.567,00");
    whole("negative", -1500, "-Rp 1.500,00");
    whole("negative below a thousand", -7, "-Rp 7,00");
    // The qint64 extremes differ by one in magnitude. Negating the minimum would overflow qint64,
    // yet the expected text still carries all 19 digits, ending in 808.
    whole("largest qint64", std::numeric_limits<qint64>::max(), "Rp 9.223.372.036.854.775.807,00");
    whole("smallest qint64", std::numeric_limits<qint64>::min(),
          "-Rp 9.223.372.036.854.775.808,00");

    small("int", 1500, "Rp 1.500,00");
    small("negative int", -1234567, "-Rp 1.234.567,00");
    // The int minimum, 2147483648 in magnitude, likewise has no positive int counterpart.
    small("smallest int", std::numeric_limits<int>::min(), "-Rp 2.147.483.648,00");

    real("double zero", 0.0, "Rp 0,00");
    // A minus appears only when the amount is nonzero after rounding to cents, so -0.0 shows none.
    // The rows at -0.004 and -0.005 below mark that boundary.
    real("negative zero", -0.0, "Rp 0,00");
    real("one decimal", 12.5, "Rp 12,50");
    real("whole double", 1500.0, "Rp 1.500,00");
    real("rounds up", 1234.567, "Rp 1.234,57");
    real("rounds down", 1234.564, "Rp 1.234,56");
    // Rounding goes to two decimals, and a half goes away from zero, not to even: 0.125 gives
    // 0,13.
    real("half a hundredth", 0.005, "Rp 0,01");
    real("exact half rounds away from zero", 0.125, "Rp 0,13");
    // 2.675 is stored just below the half; scaling by 100 first would round up.
    real("stored below the half", 2.675, "Rp 2,67");
    // 999.999 rounds to 1000,00, and the carry adds a digit group and its dot.
    real("carry into a new group", 999.999, "Rp 1.000,00");
    // -0.004 rounds to zero cents, so the sign is dropped.
    real("negative rounding to zero", -0.004, "Rp 0,00");
    real("negative half a hundredth", -0.005, "-Rp 0,01");
    real("negative with decimals", -1234.5, "-Rp 1.234,50");
    real("1e15", 1e15, "Rp 1.000.000.000.000.000,00");
    // 1e20 is past the qint64 range, yet the double path still gives all 21 digits with groups.
    real("past the qint64 range", 1e20, "Rp 100.000.000.000.000.000.000,00");
    real("negative past the qint64 range", -1e20, "-Rp 100.000.000.000.000.000.000,00");

    // Text rows go through convertText, which takes whole numbers of any length written as decimal
    // digits.
    written("text zero", "0", "Rp 0,00");
    written("text three digits", "999", "Rp 999,00");
    written("text first group", "1000", "Rp 1.000,00");
    written("text negative", "-1500", "-Rp 1.500,00");
    written("text largest qint64", "9223372036854775807", "Rp 9.223.372.036.854.775.807,00");
    written("text smallest qint64", "-9223372036854775808", "-Rp 9.223.372.036.854.775.808,00");
    // One past the largest qint64 still converts, so text is not limited to 64 bits.
    written("one past the largest qint64", "9223372036854775808",
            "Rp 9.223.372.036.854.775.808,00");
    written("twenty digits", "12345678901234567890", "Rp 12.345.678.901.234.567.890,00");
    written("negative twenty digits", "-99999999999999999999",
            "-Rp 99.999.999.999.999.999.999,00");
    // A 40-digit number is past 128 bits and keeps every digit.
    written("past 128 bits", "1000000000000000000000000000000000000000",
            "Rp 1.000.000.000.000.000.000.000.000.000.000.000.000.000,00");
    // A fraction of zeros only (".00", ".0") is accepted and dropped. A nonzero fraction such as
    // "12.5" is rejected, and so is a point with no digits on one side.
    written("decimal column", "15000.00", "Rp 15.000,00");
    written("long decimal column", "12345678901234567890.0", "Rp 12.345.678.901.234.567.890,00");
    // Leading zeros are stripped, and a run of zeros alone is 0.
    written("leading zeros", "000123", "Rp 123,00");
    written("zeros only", "0000", "Rp 0,00");
    // Negative zero loses its sign in text too, even when written "-000.00".
    written("negative zero", "-0", "Rp 0,00");
    written("negative zero with zeros", "-000.00", "Rp 0,00");
    // From here on, an empty expected text means convertText must return std::nullopt.
    written("fraction", "12.5", "");
    written("point without decimals", "15000.", "");
    written("decimals alone", ".00", "");
    written("minus alone", "-", "");
    written("empty", "", "");
    written("null", "null", "");
    // Only a leading minus is accepted as a sign. Blanks, exponents, pre-grouped text, doubled
    // signs and non-ASCII digits are all rejected.
    written("plus sign", "+5", "");
    written("blank before", " 5", "");
    written("blank after", "5 ", "");
    written("exponent", "1e3", "");
    written("grouped", "10.000,00", "");
    written("two signs", "--5", "");
    written("Arabic-Indic digits", "\u0661\u0662", "");
}

// Dispatches on the variant's type id. The whole helper's values carry QMetaType::LongLong, and
// the small helper's carry Int.
void TestFormatRupiah::convertIDR() {
    QFETCH(QVariant, number);
    QFETCH(QString, text);

    // convertIDR and convertText are called on a const instance, while the length functions are
    // called as statics.
    const FormatRupiah format;
    switch (number.typeId()) {
        case QMetaType::LongLong:
            QCOMPARE(format.convertIDR(number.value<qint64>()), text);
            // The predicted length must equal the real text's size. For 1234567 that is 15, the
            // length of "Rp 1.234.567,00".
            QCOMPARE(FormatRupiah::convertedLength(number.value<qint64>()), text.size());
            break;
        case QMetaType::Int:
            QCOMPARE(format.convertIDR(number.value<int>()), text);
            QCOMPARE(FormatRupiah::convertedLength(number.value<int>()), text.size());
            break;
        // Double rows have no length check.
        case QMetaType::Double:
            QCOMPARE(format.convertIDR(number.value<double>()), text);
            break;
        case QMetaType::QString: {
            const QString server = number.toString();
            // An empty expected text becomes std::nullopt, so a rejected input must yield no value
            // at all, not an empty string.
            const std::optional<QString> expected =
                text.isEmpty() ? std::nullopt : std::optional<QString>(text);
            QCOMPARE(format.convertText(server), expected);
            // The predicted length is nullopt exactly when the conversion is, and otherwise equals
            // the text's size.
            QCOMPARE(FormatRupiah::convertedTextLength(server),
                     expected ? std::optional<qsizetype>(expected->size()) : std::nullopt);
            break;
        }
        default:
            // A row whose variant type matches no case fails here, so no row is skipped silently.
            QFAIL("unexpected type in the table");
    }
}

// QTEST_APPLESS_MAIN creates no application object, so the conversions run without an event loop.
QTEST_APPLESS_MAIN(TestFormatRupiah)
#include "tst_formatrupiah.moc"
