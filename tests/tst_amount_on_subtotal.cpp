// The amount a discount or a tax takes on a subtotal: exact for percentages with
// decimals (where double arithmetic loses a Rupiah, and 64-bit products of the
// digits overflow), whole sums taken unchanged, and no amount for a text that
// cannot be read for its kind or a result beyond 64 bits.

#include <QRandomGenerator>
#include <QTest>
#include <algorithm>
#include <limits>

#include "json_of.h"
#include "models/amount_on_subtotal.h"
#include "models/diskonaktif_model.h"
#include "models/pajakaktif_model.h"

using Amount = std::optional<qint64>;
// Registers std::optional<qint64> with the meta-type system so that addColumn and QFETCH can carry
// it; std::nullopt stands for "no amount".
Q_DECLARE_METATYPE(Amount)

namespace {

// Exact decimal arithmetic on digit strings, one digit at a time: a check
// written apart from the long arithmetic under test.
QString timesDigits(const QString& digits, quint64 factor) {
    // Long multiplication of an n-digit string by an m-digit factor gives at most n + m digits,
    // which sets the size of cells; the product comes back padded with leading zeros to that
    // width.
    const QString f = QString::number(factor);
    QList<int> cells(digits.size() + f.size(), 0);
    for (qsizetype i = digits.size() - 1; i >= 0; --i) {
        for (qsizetype j = f.size() - 1; j >= 0; --j) {
            // Digit i times digit j adds into cell i + j + 1, leaving cell 0 for the last carry. A
            // cell may hold far more than 9 before the carry pass, but with a few dozen digits per
            // side it stays well inside int.
            cells[i + j + 1] += digits[i].digitValue() * f[j].digitValue();
        }
    }
    // Carries run from the least significant cell toward cell 0, so each cell ends as a single
    // digit. Example "125" x 8: the cells [0,8,16,40] become [1,0,0,0], i.e. "1000".
    for (qsizetype k = cells.size() - 1; k > 0; --k) {
        cells[k - 1] += cells[k] / 10;
        cells[k] %= 10;
    }
    QString product;
    // Every cell is a digit 0 to 9 here, so u'0' + c is its character; the leading zeros stay for
    // exactShare to strip.
    for (const int c : cells) {
        product += QChar(u'0' + c);
    }
    return product;
}

// floor(|subtotal| x percentage / 100), signed as the subtotal; none beyond
// 64 bits.
Amount exactShare(const QString& percentage, qint64 subtotal) {
    // Index of the decimal point, or -1 when there is none; the texts built in this test hold at
    // most one point.
    const qsizetype point = percentage.indexOf(u'.');
    const QString digits = QString(percentage).remove(u'.');
    // Count of digits after the point: "12.5" has its point at 2 in a text of size 4, giving 1
    // decimal.
    const qsizetype decimals = point < 0 ? 0 : percentage.size() - point - 1;
    // Taken as unsigned so that negating the smallest qint64 cannot overflow; the sign of the
    // subtotal is put back at the end.
    const quint64 magnitude = subtotal < 0 ? quint64(0) - quint64(subtotal) : quint64(subtotal);
    // The digits without the point equal the percentage x 10^decimals, so dropping decimals + 2
    // trailing digits of their product with the subtotal divides by 10^decimals x 100 and floors.
    // "12.5" of 10000: the product "01250000" loses 3 digits, giving "01250", then 1250.
    QString whole = timesDigits(digits, magnitude);
    // When the product has no more digits than are dropped, the string empties and becomes "0"
    // below.
    whole.chop(std::min(whole.size(), decimals + 2));
    // Strips the padding zeros of the fixed-width product, keeping at least one digit.
    while (whole.size() > 1 && whole.startsWith(u'0')) {
        whole.remove(0, 1);
    }
    if (whole.isEmpty()) {
        whole = QStringLiteral("0");
    }
    // toLongLong fails above the qint64 range; that case gives no amount, as the function under
    // test should.
    bool fits = false;
    const qint64 value = whole.toLongLong(&fits);
    if (!fits) {
        return std::nullopt;
    }
    // The sign goes onto the floored magnitude, so negatives are cut toward zero: 10 % of -15999
    // gives -1599, not -1600.
    return subtotal < 0 ? -value : value;
}

}  // namespace

// Checks amountOnSubtotal in three ways: a table of chosen cases, a grid against plain 64-bit
// arithmetic, and generated long decimals against the digit-string arithmetic above. It ends with
// the amountOn methods of the discount and tax records.
class TestAmountOnSubtotal : public QObject {
    Q_OBJECT

private slots:
    // Each row holds the amount text, its kind, the subtotal and the expected result; nullopt
    // marks a text that cannot be read, or a result past 64 bits.
    void amounts_data() {
        QTest::addColumn<QString>("amount");
        QTest::addColumn<QString>("kind");
        QTest::addColumn<qint64>("subtotal");
        QTest::addColumn<Amount>("expected");
        const QString persen = QStringLiteral("persen");
        const QString nominal = QStringLiteral("nominal");
        const Amount none = std::nullopt;
        const qint64 max = std::numeric_limits<qint64>::max();

        // 0.29 x 100 is just below 29 in doubles.
        QTest::newRow("29 % of 100") << "29" << persen << qint64(100) << Amount(29);
        // 15999 x 10 / 100 = 1599.9, floored to 1599.
        QTest::newRow("10 % of 15999, cut") << "10" << persen << qint64(15999) << Amount(1599);
        QTest::newRow("12.5 % of 10000") << "12.5" << persen << qint64(10000) << Amount(1250);
        QTest::newRow("0.5 % of 199, cut to 0") << "0.5" << persen << qint64(199) << Amount(0);
        // 300 x 33.33 / 100 = 99.99, floored to 99.
        QTest::newRow("33.33 % of 300") << "33.33" << persen << qint64(300) << Amount(99);
        QTest::newRow("10 % of 10^12")
            << "10" << persen << qint64(1000000000000) << Amount(100000000000);
        // (2^63 - 1) x 0.125 = 1152921504606846975.875, floored. The subtotal times the digits 125
        // is far past 64 bits, so the function must not form that product.
        QTest::newRow("12.5 % near the largest subtotal")
            << "12.5" << persen << max << Amount(1152921504606846975);
        QTest::newRow("trailing zeros of the decimals")
            << "12.50000000000000000000000" << persen << qint64(10000) << Amount(1250);
        QTest::newRow("leading zeros") << "007" << persen << qint64(1000) << Amount(70);
        QTest::newRow("more than 100 %") << "150" << persen << qint64(1000) << Amount(1500);
        // Twice the largest subtotal is past qint64.
        QTest::newRow("percentage that overflows") << "200" << persen << max << none;
        // Written with many decimals, as a float's text form may be: small
        // true amounts whose 64-bit products of the digits overflow.
        QTest::newRow("decimals past 64 bits")
            << "0.00000000000000000001" << persen << qint64(100) << Amount(0);
        // 276 x 33.333333333333336 / 100 = 92.0000000000000073…, floored to 92.
        QTest::newRow("33.333333333333336 % of 276")
            << "33.333333333333336" << persen << qint64(276) << Amount(92);
        // 277 x 33.333333333333336 / 100 is about 92.33, so it also floors to 92.
        QTest::newRow("33.333333333333336 % of 277")
            << "33.333333333333336" << persen << qint64(277) << Amount(92);
        // 750000 x 12.345678901234 / 100 = 92592.591759255, floored to 92592.
        QTest::newRow("12.345678901234 % of 750000")
            << "12.345678901234" << persen << qint64(750000) << Amount(92592);
        // 100000 x 0.30000000000000004 / 100 = 300.00000000000004, floored to 300.
        QTest::newRow("0.30000000000000004 % of 100000")
            << "0.30000000000000004" << persen << qint64(100000) << Amount(300);
        // With thirty decimals the product of the digits is far past 64 bits. Only an exact floor
        // tells 28 here from 29 in the next row.
        QTest::newRow("just below a whole Rupiah")
            << "28.999999999999999999999999999999" << persen << qint64(100) << Amount(28);
        QTest::newRow("just above a whole Rupiah")
            << "29.000000000000000000000000000001" << persen << qint64(100) << Amount(29);
        // Exactly 100 % returns the largest subtotal itself; any percentage above 100 applied to
        // it exceeds qint64.
        QTest::newRow("100 % of the largest subtotal") << "100" << persen << max << Amount(max);
        QTest::newRow("100.0000000001 % of the largest subtotal")
            << "100.0000000001" << persen << max << none;
        QTest::newRow("10 % of a negative subtotal, cut toward zero")
            << "10" << persen << qint64(-15999) << Amount(-1599);
        // A percentage of zero is zero, while a nominal sum is independent of the subtotal.
        QTest::newRow("persen, subtotal 0") << "10" << persen << qint64(0) << Amount(0);
        QTest::newRow("nominal, subtotal 0") << "5000" << nominal << qint64(0) << Amount(5000);
        QTest::newRow("5000 nominal") << "5000" << nominal << qint64(100000) << Amount(5000);
        QTest::newRow("nominal larger than the subtotal")
            << "15000" << nominal << qint64(10000) << Amount(15000);
        // Every kind other than "persen", the empty one included, takes the text as a whole sum.
        QTest::newRow("unknown kind: a whole sum") << "2000"
                                                   << "flat" << qint64(10) << Amount(2000);
        QTest::newRow("no kind: a whole sum") << "2000" << QString() << qint64(10) << Amount(2000);
        // A sum must be plain digits: a point is refused even where it reads as a thousands
        // separator.
        QTest::newRow("10.000 nominal") << "10.000" << nominal << qint64(100000) << none;
        QTest::newRow("decimal sum") << "12.5" << nominal << qint64(100000) << none;
        // 2^63, one past the largest qint64.
        QTest::newRow("sum past 64 bits") << "9223372036854775808" << nominal << qint64(1) << none;
        QTest::newRow("abc persen") << "abc" << persen << qint64(100) << none;
        QTest::newRow("abc nominal") << "abc" << nominal << qint64(100) << none;
        QTest::newRow("empty persen") << "" << persen << qint64(100) << none;
        QTest::newRow("empty nominal") << "" << nominal << qint64(100) << none;
        // The text "null" is refused like any other non-number.
        QTest::newRow("missing amount") << "null" << persen << qint64(100) << none;
        // These rows set the accepted form: ASCII digits with at most one point that has digits on
        // both sides; no sign, space, exponent, comma or other script's digits.
        QTest::newRow("point without decimals") << "5." << persen << qint64(100) << none;
        QTest::newRow("point without whole part") << ".5" << persen << qint64(1000) << none;
        QTest::newRow("comma as decimal point") << "12,5" << persen << qint64(1000) << none;
        QTest::newRow("two points") << "1.2.5" << persen << qint64(1000) << none;
        QTest::newRow("sign") << "-10" << persen << qint64(1000) << none;
        QTest::newRow("spaces") << " 10" << persen << qint64(1000) << none;
        QTest::newRow("exponent") << "1e2" << persen << qint64(1000) << none;
        QTest::newRow("other digits") << QString::fromUtf8("١٠") << nominal << qint64(1000) << none;
    }
    void amounts() {
        QFETCH(QString, amount);
        QFETCH(QString, kind);
        QFETCH(qint64, subtotal);
        QFETCH(Amount, expected);
        // Compares the optionals, so nullopt must meet nullopt and a value must meet the same
        // value.
        QCOMPARE(amountOnSubtotal(amount, kind, subtotal), expected);
    }

    // Over a grid of small amounts and subtotals, where subtotal x amount fits
    // in 64 bits and can be divided at once, the function (which avoids that
    // product) gives the same whole Rupiah.
    void matchesTheDirectProduct() {
        // The largest case, 119.0001 % of 99999989, gives a numerator product of about 1.2e14,
        // still far within 64 bits.
        const qint64 subtotals[] = {0, 1, 7, 99, 100, 101, 999, 15999, 123457, 99999989};
        for (int whole = 0; whole <= 120; whole += 7) {
            for (const char* decimals : {"", "0", "5", "25", "333", "999", "0001"}) {
                QString text = QString::number(whole);
                // The text as a fraction over 100: "7.25" becomes 725 / 10000, which equals 7.25 /
                // 100.
                qint64 numerator = whole;
                qint64 denominator = 100;
                if (*decimals) {
                    text += '.' + QString::fromLatin1(decimals);
                    for (const char* d = decimals; *d; ++d) {
                        // Integer division in the expectation truncates toward zero, which matches
                        // the floor here because every subtotal is non-negative.
                        numerator = numerator * 10 + (*d - '0');
                        denominator *= 10;
                    }
                }
                for (const qint64 subtotal : subtotals) {
                    QCOMPARE(amountOnSubtotal(text, "persen", subtotal),
                             Amount(subtotal * numerator / denominator));
                }
            }
        }
    }

    // Percentages with up to 30 decimals over subtotals up to the largest,
    // against exact arithmetic on digit strings.
    void matchesExactDecimals_data() {
        QTest::addColumn<QString>("percentage");
        QTest::addColumn<qint64>("subtotal");
        const qint64 max = std::numeric_limits<qint64>::max();
        // The larger subtotals push the digit products past 64 bits, where only exact arithmetic
        // agrees.
        const qint64 subtotals[] = {1,       99,         100,         277,     750000,
                                    1000003, 2147483647, 99999999989, max / 7, max};
        QRandomGenerator random(20240611);  // the same table on every run
        // Eleven decimal lengths (0, 3, …, 30), four percentages each with a whole part from 0 to
        // 149, times ten subtotals: 440 rows.
        for (int decimals = 0; decimals <= 30; decimals += 3) {
            for (int i = 0; i < 4; ++i) {
                QString text = QString::number(random.bounded(0, 150));
                if (decimals > 0) {
                    text += u'.';
                    for (int d = 0; d < decimals; ++d) {
                        text += QChar(u'0' + random.bounded(0, 10));
                    }
                }
                for (const qint64 subtotal : subtotals) {
                    QTest::addRow("%s of %lld", qPrintable(text), qlonglong(subtotal))
                        << text << subtotal;
                }
            }
        }
    }
    void matchesExactDecimals() {
        QFETCH(QString, percentage);
        QFETCH(qint64, subtotal);
        // The expectation comes from exactShare, written independently of the code under test.
        QCOMPARE(amountOnSubtotal(percentage, "persen", subtotal),
                 exactShare(percentage, subtotal));
    }

    // The active records apply their own amount and kind; a record without a
    // kind counts its amount as a sum.
    void activeRecords() {
        // 12.5 arrives as a JSON double with kind "persen": 12.5 % of 10000 gives 1250.
        const DiskonaktifModel diskon = DiskonaktifModel::fromJson(JsonOf(
            QJsonObject{{"nama", "Promo Gajian"}, {"diskon", 12.5}, {"jenis_diskon", "persen"}}));
        QCOMPARE(diskon.amountOn(10000), Amount(1250));
        // No kind field, so the 2000 is taken as a sum whatever the subtotal.
        const PajakaktifModel pajak = PajakaktifModel::fromJson(
            JsonOf(QJsonObject{{"nama", "Biaya Layanan"}, {"pajak", 2000}}));
        QCOMPARE(pajak.amountOn(10000), Amount(2000));
    }
};

// Runs on a QCoreApplication: no widget is involved.
QTEST_GUILESS_MAIN(TestAmountOnSubtotal)
#include "tst_amount_on_subtotal.moc"
