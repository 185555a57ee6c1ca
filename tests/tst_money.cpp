// Money arithmetic: a line's amount and a cart's sum that do not fit 64 bits
// (or cannot be read) are no amount, never a wrapped one; and the sums of a
// sale follow its subtotal by the cart's rule. Run under the sanitizers, an
// unchecked product or sum of these values aborts.

#include <QTest>
#include <limits>

#include "models/keranjang_model.h"
#include "models/money.h"
#include "models/sale_totals.h"

using Amount = std::optional<qint64>;
// Lets std::optional<qint64> serve as a QTest column and in QCOMPARE.
Q_DECLARE_METATYPE(Amount)

namespace {

constexpr qint64 kMax = std::numeric_limits<qint64>::max();
constexpr qint64 kMin = std::numeric_limits<qint64>::min();

// One cart line with a fixed id "1"; price and quantity stay strings, as the cart holds them.
KeranjangModel line(const QString& harga, const QString& qty) {
    KeranjangModel l;
    l.id = QStringLiteral("1");
    l.harga = harga;
    l.qty = qty;
    return l;
}

}  // namespace

class TestMoney : public QObject {
    Q_OBJECT

private slots:
    void lineAmounts_data() {
        QTest::addColumn<QString>("harga");
        QTest::addColumn<QString>("qty");
        QTest::addColumn<Amount>("expected");
        const Amount none = std::nullopt;
        QTest::newRow("15000 x 2") << "15000"
                                   << "2" << Amount(30000);
        // A price with a zero fraction counts as whole; "1500.5" below has a real fraction and
        // gives no amount.
        QTest::newRow("a decimal column's whole price") << "15000.00"
                                                        << "2" << Amount(30000);
        // 9223372036854775807 is kMax, so times 1 it fits and times 2 does not.
        QTest::newRow("largest x 1") << "9223372036854775807"
                                     << "1" << Amount(kMax);
        QTest::newRow("largest x 2") << "9223372036854775807"
                                     << "2" << none;
        // 4294967296 × 2147483648 = 2^63, which is one past kMax.
        QTest::newRow("2^32 x 2^31") << "4294967296"
                                     << "2147483648" << none;
        // The price is kMax + 1, so it cannot be read as a 64-bit value at all.
        QTest::newRow("price beyond 64 bits") << "9223372036854775808"
                                              << "1" << none;
        QTest::newRow("price with decimals") << "1500.5"
                                             << "1" << none;
        QTest::newRow("unreadable price") << "abc"
                                          << "1" << none;
        QTest::newRow("missing price") << "null"
                                       << "1" << none;
        QTest::newRow("unreadable quantity") << "1500"
                                             << "" << none;
        // kMin × -1 = 2^63, which has no positive 64-bit form.
        QTest::newRow("smallest x -1") << "-9223372036854775808"
                                       << "-1" << none;
    }
    void lineAmounts() {
        QFETCH(QString, harga);
        QFETCH(QString, qty);
        QFETCH(Amount, expected);
        // Each row is also summed as a one-line cart, so the subtotal must pass a line's missing
        // amount on rather than count it as zero.
        QCOMPARE(Money::lineAmount(harga, qty), expected);
        QCOMPARE(Money::subtotal({line(harga, qty)}), expected);
    }

    void sums() {
        // An empty cart sums to 0, not to no amount.
        QCOMPARE(Money::subtotal({}), Amount(0));
        QCOMPARE(Money::subtotal({line("15000", "2"), line("2500", "1")}), Amount(32500));
        // Each line fits; their sum does not.
        QCOMPARE(Money::subtotal({line("9223372036854775807", "1"), line("1", "1")}),
                 Amount(std::nullopt));
        // One unreadable line makes the whole sum unknown, not the others' sum.
        QCOMPARE(Money::subtotal({line("15000", "2"), line("abc", "1")}), Amount(std::nullopt));
        // Each call sits one step past a 64-bit limit; the last one lands exactly on kMax and must
        // succeed.
        QCOMPARE(Money::add(kMax, 1), Amount(std::nullopt));
        QCOMPARE(Money::subtract(kMin, 1), Amount(std::nullopt));
        QCOMPARE(Money::subtract(0, kMin), Amount(std::nullopt));
        QCOMPARE(Money::multiply(kMin, -1), Amount(std::nullopt));
        QCOMPARE(Money::add(kMax - 1, 1), Amount(kMax));
    }

    void totals_data() {
        QTest::addColumn<qint64>("subtotal");
        QTest::addColumn<QString>("diskon");  // "amount kind"; empty: none ticked
        QTest::addColumn<QString>("pajak");
        QTest::addColumn<QList<qint64>>("expected");  // diskon, pajak, total; empty: none
        QTest::newRow("nothing ticked") << qint64(32500) << ""
                                        << "" << QList<qint64>{0, 0, 32500};
        // Both 10% figures are taken of 20000, giving 2000 each, so the total is 20000 - 2000 +
        // 2000 = 20000.
        QTest::newRow("both of the undiscounted subtotal")
            << qint64(20000) << "10 persen"
            << "10 persen" << QList<qint64>{2000, 2000, 20000};
        // A 5000 discount on a 3000 subtotal is kept whole, and the total goes to -2000 without
        // being clamped.
        QTest::newRow("a fixed discount as it is") << qint64(3000) << "5000 nominal"
                                                   << "" << QList<qint64>{5000, 0, -2000};
        // 12.345678901234% of 750000 is 92592.59…, which is taken down to 92592, leaving 657408.
        QTest::newRow("a long percentage again of the subtotal")
            << qint64(750000) << "12.345678901234 persen"
            << "" << QList<qint64>{92592, 0, 657408};
        QTest::newRow("an unreadable amount applies nothing")
            << qint64(15000) << "abc persen"
            << "1000 nominal" << QList<qint64>{0, 1000, 16000};
        // 200% of kMax cannot be represented, so the discount counts as 0 and the total stays
        // kMax.
        QTest::newRow("a percentage beyond 64 bits applies nothing")
            << kMax << "200 persen"
            << "" << QList<qint64>{0, 0, kMax};
        // An empty expected list means SaleTotals::of returns no totals.
        QTest::newRow("a tax that takes the total past 64 bits") << kMax << ""
                                                                 << "1 nominal" << QList<qint64>{};
        QTest::newRow("a discount that takes it below") << kMin + 1 << "2 nominal"
                                                        << "" << QList<qint64>{};
    }
    void totals() {
        QFETCH(qint64, subtotal);
        QFETCH(QString, diskon);
        QFETCH(QString, pajak);
        QFETCH(QList<qint64>, expected);
        SaleRule rule;
        if (!diskon.isEmpty()) {
            // "10 persen" splits at its first space into the amount "10" and the kind "persen".
            rule.diskon = SaleRule::Adjustment{diskon.section(' ', 0, 0), diskon.section(' ', 1)};
        }
        if (!pajak.isEmpty()) {
            rule.pajak = SaleRule::Adjustment{pajak.section(' ', 0, 0), pajak.section(' ', 1)};
        }
        const std::optional<SaleTotals> t = SaleTotals::of(subtotal, rule);
        if (expected.isEmpty()) {
            QVERIFY(!t);
            return;
        }
        QVERIFY(t);
        QCOMPARE(t->subtotal, subtotal);
        QCOMPARE((QList<qint64>{t->diskon, t->pajak, t->total}), expected);

        // The rule travels to the payment screens and back unchanged.
        QVariantMap args{{"diskon", t->diskon}, {"pajak", t->pajak}};
        // args already hold the computed whole amounts; toArgs adds the rule to them, and the rule
        // read back must give the same three sums.
        rule.toArgs(args);
        const std::optional<SaleTotals> again = SaleTotals::of(subtotal, SaleRule::fromArgs(args));
        QVERIFY(again);
        QCOMPARE((QList<qint64>{again->diskon, again->pajak, again->total}), expected);
    }

    // A screen handed the whole amounts alone takes them as fixed sums.
    void wholeAmountsAlone() {
        // With whole amounts and no kind: 12500 - 1000 + 500 = 12000.
        const SaleRule rule = SaleRule::fromArgs({{"diskon", 1000}, {"pajak", 500}});
        const std::optional<SaleTotals> t = SaleTotals::of(12500, rule);
        QVERIFY(t);
        QCOMPARE(t->total, qint64(12000));
        // Empty args carry no adjustments, so the total equals the subtotal.
        const std::optional<SaleTotals> none = SaleTotals::of(12500, SaleRule::fromArgs({}));
        QVERIFY(none);
        QCOMPARE(none->total, qint64(12500));
    }
};

// The tests create no widgets, so no GUI application is needed.
QTEST_GUILESS_MAIN(TestMoney)
#include "tst_money.moc"
