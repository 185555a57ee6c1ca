// The amount a discount or a tax takes on a subtotal: exact for percentages with
// decimals (where double arithmetic loses a Rupiah), whole sums taken unchanged,
// and no amount for a text that cannot be read for its kind.

#include <QTest>
#include <limits>

#include "models/amount_on_subtotal.h"
#include "models/diskonaktif_model.h"
#include "models/pajakaktif_model.h"

using Amount = std::optional<qint64>;
Q_DECLARE_METATYPE(Amount)

class TestAmountOnSubtotal : public QObject {
    Q_OBJECT

private slots:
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
        QTest::newRow("10 % of 15999, cut") << "10" << persen << qint64(15999) << Amount(1599);
        QTest::newRow("12.5 % of 10000") << "12.5" << persen << qint64(10000) << Amount(1250);
        QTest::newRow("0.5 % of 199, cut to 0") << "0.5" << persen << qint64(199) << Amount(0);
        QTest::newRow("33.33 % of 300") << "33.33" << persen << qint64(300) << Amount(99);
        QTest::newRow("10 % of 10^12")
            << "10" << persen << qint64(1000000000000) << Amount(100000000000);
        QTest::newRow("12.5 % near the largest subtotal")
            << "12.5" << persen << max << Amount(1152921504606846975);
        QTest::newRow("trailing zeros of the decimals")
            << "12.50000000000000000000000" << persen << qint64(10000) << Amount(1250);
        QTest::newRow("leading zeros") << "007" << persen << qint64(1000) << Amount(70);
        QTest::newRow("more than 100 %") << "150" << persen << qint64(1000) << Amount(1500);
        QTest::newRow("percentage that overflows") << "200" << persen << max << none;
        QTest::newRow("decimals past 64 bits")
            << "0.00000000000000000001" << persen << qint64(100) << none;
        QTest::newRow("persen, subtotal 0") << "10" << persen << qint64(0) << Amount(0);
        QTest::newRow("nominal, subtotal 0") << "5000" << nominal << qint64(0) << Amount(5000);
        QTest::newRow("5000 nominal") << "5000" << nominal << qint64(100000) << Amount(5000);
        QTest::newRow("nominal larger than the subtotal")
            << "15000" << nominal << qint64(10000) << Amount(15000);
        QTest::newRow("unknown kind: a whole sum") << "2000"
                                                   << "flat" << qint64(10) << Amount(2000);
        QTest::newRow("no kind: a whole sum") << "2000" << QString() << qint64(10) << Amount(2000);
        QTest::newRow("10.000 nominal") << "10.000" << nominal << qint64(100000) << none;
        QTest::newRow("decimal sum") << "12.5" << nominal << qint64(100000) << none;
        QTest::newRow("sum past 64 bits") << "9223372036854775808" << nominal << qint64(1) << none;
        QTest::newRow("abc persen") << "abc" << persen << qint64(100) << none;
        QTest::newRow("abc nominal") << "abc" << nominal << qint64(100) << none;
        QTest::newRow("empty persen") << "" << persen << qint64(100) << none;
        QTest::newRow("empty nominal") << "" << nominal << qint64(100) << none;
        QTest::newRow("missing amount") << "null" << persen << qint64(100) << none;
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
        QCOMPARE(amountOnSubtotal(amount, kind, subtotal), expected);
    }

    // The active records apply their own amount and kind; a record without a
    // kind counts its amount as a sum.
    void activeRecords() {
        const DiskonaktifModel diskon = DiskonaktifModel::fromJson(
            {{"nama", "Promo Gajian"}, {"diskon", 12.5}, {"jenis_diskon", "persen"}});
        QCOMPARE(diskon.amountOn(10000), Amount(1250));
        const PajakaktifModel pajak =
            PajakaktifModel::fromJson({{"nama", "Biaya Layanan"}, {"pajak", 2000}});
        QCOMPARE(pajak.amountOn(10000), Amount(2000));
    }
};

QTEST_GUILESS_MAIN(TestAmountOnSubtotal)
#include "tst_amount_on_subtotal.moc"
