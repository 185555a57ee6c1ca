// The two readings of the backend's dates: a time stamp as the shop's clock
// shows it, a date alone from that day's first moment; a due date on the
// server's wall clock whatever the shop's zone, which, sent back and echoed with
// the server's zone mark, reads as the same text again.

#include <QScopeGuard>
#include <QTest>
#include <QTimeZone>

#include "models/date_text.h"

namespace {

const QString kShown = QStringLiteral("dd/MM/yyyy HH:mm");

}  // namespace

class TestDateText : public QObject {
    Q_OBJECT

private slots:
    // "" where the text is no moment in that zone.
    void timeStamps_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QByteArray>("zone");
        QTest::addColumn<QString>("shown");
        QTest::newRow("zoned, in the shop's time")
            << "2022-05-09T23:30:00.000000Z" << QByteArray("Asia/Jakarta") << "10/05/2022 06:30";
        QTest::newRow("no zone keeps its wall clock")
            << "2022-05-10 14:30:00" << QByteArray("America/Bogota") << "10/05/2022 14:30";
        QTest::newRow("a date alone starts at midnight")
            << "2022-05-10" << QByteArray("Asia/Jakarta") << "10/05/2022 00:00";
        // Clocks in Sao Paulo went from 00:00 to 01:00 that night: the day began at 01:00.
        QTest::newRow("a date alone whose midnight the clock skipped")
            << "2018-11-04" << QByteArray("America/Sao_Paulo") << "04/11/2018 01:00";
        QTest::newRow("a time the clock skipped is no moment")
            << "2018-11-04 00:30:00" << QByteArray("America/Sao_Paulo") << "";
        QTest::newRow("zoned, past the last four-digit year there")
            << "9999-12-31T23:00:00Z" << QByteArray("Asia/Jakarta") << "";
    }
    void timeStamps() {
        QFETCH(QString, text);
        QFETCH(QByteArray, zone);
        QFETCH(QString, shown);
        const QTimeZone local(zone);
        QVERIFY(local.isValid());
        const std::optional<QDateTime> read = DateText::parse(text, local);
        QCOMPARE(read ? read->toString(kShown) : QString(), shown);
        QCOMPARE(DateText::format(text, kShown, local).value_or(QString()), shown);
        if (read) {
            QCOMPARE(read->timeZone(), local);
        }
    }

    // The day shown and the text sent back, the same in every zone of the shop.
    void dueDates_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("sent");  // "" for no date
        const struct {
            const char* tag;
            const char* text;
            const char* shown;
            const char* sent;
        } rows[] = {
            {"zoned midnight", "2027-01-29T00:00:00.000000Z", "29/01/2027",
             "2027-01-29 00:00:00.000"},
            {"zoned evening stays on its UTC day", "2027-01-29T21:00:00.000000Z", "29/01/2027",
             "2027-01-29 21:00:00.000"},
            {"offset, taken in UTC", "2027-01-29T07:00:00+07:00", "29/01/2027",
             "2027-01-29 00:00:00.000"},
            {"offset west of UTC", "2027-01-28T19:00:00-0500", "29/01/2027",
             "2027-01-29 00:00:00.000"},
            {"no zone, as written", "2027-01-29 00:00:00", "29/01/2027", "2027-01-29 00:00:00.000"},
            {"date alone", "2027-01-29", "29/01/2027", "2027-01-29 00:00:00.000"},
            {"a wall clock some zone skips", "2022-03-27 02:30:00", "27/03/2022",
             "2022-03-27 02:30:00.000"},
            {"not a date", "29/01/2027", "", ""},
            {"past the last four-digit year in UTC", "9999-12-31T23:00:00-05:00", "", ""},
        };
        for (const auto& r : rows) {
            QTest::newRow(r.tag) << QString::fromLatin1(r.text) << QString::fromLatin1(r.shown)
                                 << QString::fromLatin1(r.sent);
        }
    }
    void dueDates() {
        QFETCH(QString, text);
        QFETCH(QString, shown);
        QFETCH(QString, sent);
        const QByteArray before = qgetenv("TZ");
        const auto restore = qScopeGuard([&] {
            if (before.isNull()) {
                qunsetenv("TZ");
            } else {
                qputenv("TZ", before);
            }
        });
        for (const char* zone : {"America/Bogota", "UTC", "Asia/Jakarta", "Europe/Berlin"}) {
            qputenv("TZ", zone);
            const std::optional<QDateTime> due = DateText::parseDueDate(text);
            QCOMPARE(due ? DateText::sendText(*due) : QString(), sent);
            QCOMPARE(DateText::formatDueDate(text, "dd/MM/yyyy").value_or(QString()), shown);
            if (!due) {
                continue;
            }
            // The server keeps what it is sent and writes it back with its zone mark.
            QString echoed = sent;
            echoed.replace(10, 1, QLatin1Char('T')).append(QStringLiteral("000Z"));
            const std::optional<QDateTime> again = DateText::parseDueDate(echoed);
            QVERIFY2(again, qPrintable(echoed));
            QCOMPARE(DateText::sendText(*again), sent);
        }
    }

    // Stamps read one after another in a zone whose clock changes between
    // them, back and forth across each change: every one in its own period.
    void stampsAcrossClockChanges() {
        const QTimeZone berlin("Europe/Berlin");
        QVERIFY(berlin.isValid());
        const QDateTime spring(QDate(2022, 3, 27), QTime(1, 0), QTimeZone::utc());
        const QDateTime autumn(QDate(2022, 10, 30), QTime(1, 0), QTimeZone::utc());
        QList<QDateTime> moments;
        for (const QDateTime& change : {spring, autumn, spring}) {
            for (const qint64 seconds : {-3600, -1, 0, 1, 3599, 3600, -7200, 86400 * 200}) {
                moments << change.addSecs(seconds);
            }
        }
        for (const QDateTime& moment : moments) {
            const QString text = moment.toString(Qt::ISODateWithMs);
            QCOMPARE(DateText::format(text, kShown, berlin).value_or(QString()),
                     moment.toTimeZone(berlin).toString(kShown));
            // And the same moment written with another zone's offset.
            const QString there = moment.toOffsetFromUtc(-5 * 3600).toString(Qt::ISODate);
            QCOMPARE(DateText::format(there, kShown, berlin).value_or(QString()),
                     moment.toTimeZone(berlin).toString(kShown));
        }
    }

    // Dates written directly as Qt writes them, for every pattern a record
    // shows and for what the direct writing leaves to Qt.
    void writtenAsQtWrites_data() {
        QTest::addColumn<QDateTime>("value");
        QTest::addColumn<QString>("pattern");
        const QDateTime jakarta(QDate(2024, 5, 1), QTime(6, 5, 9), QTimeZone("Asia/Jakarta"));
        const QDateTime early(QDate(7, 1, 2), QTime(0, 0), QTimeZone::utc());
        for (const char* pattern : {"dd/MM/yyyy", "dd/MM/yyyy HH:mm", "dd/MM/yyyy - HH:mm:ss",
                                    "d/M/yy h:m:s", "dddd, dd MMMM yyyy", "'at' HH:mm", "yyyyy"}) {
            QTest::addRow("%s", pattern) << jakarta << QString::fromLatin1(pattern);
            QTest::addRow("year 7, %s", pattern) << early << QString::fromLatin1(pattern);
        }
        QTest::newRow("last moment of 9999")
            << QDateTime(QDate(9999, 12, 31), QTime(23, 59, 59), QTimeZone::utc())
            << "dd/MM/yyyy - HH:mm:ss";
        QTest::newRow("no date-time") << QDateTime() << "dd/MM/yyyy";
    }
    void writtenAsQtWrites() {
        QFETCH(QDateTime, value);
        QFETCH(QString, pattern);
        QCOMPARE(DateText::written(value, pattern), value.toString(pattern));
    }
};

QTEST_GUILESS_MAIN(TestDateText)
#include "tst_date_text.moc"
