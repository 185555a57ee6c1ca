// The key-pace judge alone, fed key times directly: thousands of scans and of
// a person's typing drawn at random each run (KeyTiming; the seed is printed
// when a case fails), and the cases that once went wrong between them.

#include <QTest>

#include "key_timing.h"
#include "pages/kasir/scan_pace.h"

using KeyTiming::Generator;
using KeyTiming::Stroke;
using KeyTiming::Strokes;

namespace {

// What the judge made of a stream of key presses.
struct Judged {
    QStringList scans;  // the codes of the Enters judged a scan
    int personEnters = 0;
    int lineEnds = 0;
    // The longest a person's key waited for its run to be decided: the pause
    // after it, or the gap to the key that began the next run.
    quint64 longestWait = 0;
    bool waitedOnScanPace = false;  // a run waited for a late Enter
};

Judged feed(ScanPace& pace, const Strokes& strokes) {
    Judged judged;
    for (const Stroke& s : strokes) {
        if (!s.press) {
            continue;
        }
        if (KeyTiming::isEnter(s)) {
            switch (pace.enter(s.time)) {
                case ScanPace::Enter::Scan:
                    judged.scans << pace.code();
                    break;
                case ScanPace::Enter::LineEnd:
                    ++judged.lineEnds;
                    break;
                case ScanPace::Enter::Person:
                    ++judged.personEnters;
                    break;
            }
        } else if (s.text.isEmpty()) {
            pace.other(s.key, s.time);
        } else {
            pace.typed(s.text, s.time);
            judged.longestWait = std::max(judged.longestWait, pace.pauseAfter());
            judged.waitedOnScanPace |= pace.pauseAfter() > ScanPace::kSlowGapMs;
        }
    }
    return judged;
}

QString describe(const Strokes& strokes) {
    QStringList keys;
    quint64 last = strokes.isEmpty() ? 0 : strokes.first().time;
    for (const Stroke& s : strokes) {
        if (!s.press) {
            continue;
        }
        const QString name = KeyTiming::isEnter(s) ? QStringLiteral("RET")
                             : s.text.isEmpty()    ? QStringLiteral("SHIFT")
                                                   : s.text;
        keys << QStringLiteral("+%1:%2").arg(s.time - last).arg(name);
        last = s.time;
    }
    return keys.join(' ');
}

constexpr int kCases = 4000;

}  // namespace

class TestScanPace : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { qInfo("key timing seed: %llu", KeyTiming::seedOfRun()); }
    void cleanup() {
        if (QTest::currentTestFailed()) {
            qWarning("key timing seed: %llu (SORVINA_KEY_SEED=%llu runs these cases again)",
                     KeyTiming::seedOfRun(), KeyTiming::seedOfRun());
        }
    }

    // Every scan, after a pause, is one code, whole, whatever its slow gaps
    // and however late its Enter within the bound; a second line end is
    // taken as one; nothing of it is a person's Enter.
    void scansAreWholeCodes() {
        Generator gen(KeyTiming::seedOfRun());
        ScanPace pace;
        quint64 now = 1'000'000;
        for (int i = 0; i < kCases; ++i) {
            const QString code = gen.code();
            const Strokes scan = gen.scan(code, now, gen.between(151, 3000));
            const Judged judged = feed(pace, scan);
            const int lineEnds = int(std::count_if(scan.cbegin(), scan.cend(),
                                                   [](const Stroke& s) {
                                                       return s.press && KeyTiming::isEnter(s);
                                                   })) -
                                 1;
            QVERIFY2(judged.scans == QStringList{code} && judged.personEnters == 0 &&
                         judged.lineEnds == lineEnds,
                     qPrintable(QStringLiteral("%1 judged %2, %3 person's Enter(s): %4")
                                    .arg(code, judged.scans.join(','))
                                    .arg(judged.personEnters)
                                    .arg(describe(scan))));
            now = KeyTiming::endOf(scan, now);
        }
    }

    // A person's typing (an amount, a name; with Enter or not) is never a
    // scan, and each run of it is decided at most the slow-gap bound after
    // its last key, so a held key shows no later than that.
    void personsAreNeverScans() {
        Generator gen(KeyTiming::seedOfRun() ^ 0x5eed);
        ScanPace pace;
        quint64 now = 1'000'000;
        for (int i = 0; i < kCases; ++i) {
            const QString text = gen.chance(50) ? gen.amount() : gen.name();
            const bool enter = gen.chance(60);
            // Soon after the last typing (its run ended), or after a long pause.
            const int lead = gen.chance(50) ? gen.between(151, 400) : gen.between(401, 3000);
            const Strokes typed = gen.person(text, now, lead, enter);
            const Judged judged = feed(pace, typed);
            QVERIFY2(judged.scans.isEmpty() && judged.personEnters == (enter ? 1 : 0) &&
                         judged.longestWait <= ScanPace::kSlowGapMs,
                     qPrintable(QStringLiteral("\"%1\" judged %2, waited %3 ms: %4")
                                    .arg(text, judged.scans.join(','))
                                    .arg(judged.longestWait)
                                    .arg(describe(typed))));
            now = KeyTiming::endOf(typed, now);
        }
    }

    // Typing and scans mixed as a till sees them, each after a pause of the
    // cashier's: every scan's code whole, every person's Enter a person's.
    void typingAndScansMixed() {
        Generator gen(KeyTiming::seedOfRun() ^ 0x3111);
        ScanPace pace;
        quint64 now = 1'000'000;
        for (int i = 0; i < kCases; ++i) {
            const bool scan = gen.chance(50);
            const QString text = scan ? gen.code() : gen.chance(50) ? gen.amount() : gen.name();
            const bool enter = scan || gen.chance(60);
            const int lead = gen.between(151, 2000);
            const Strokes strokes =
                scan ? gen.scan(text, now, lead) : gen.person(text, now, lead, enter);
            const Judged judged = feed(pace, strokes);
            const bool right = scan ? judged.scans == QStringList{text} && judged.personEnters == 0
                                    : judged.scans.isEmpty() && judged.personEnters == int(enter);
            QVERIFY2(right, qPrintable(QStringLiteral("%1 \"%2\" judged %3: %4")
                                           .arg(scan ? "scan" : "typing", text,
                                                judged.scans.join(','), describe(strokes))));
            now = KeyTiming::endOf(strokes, now);
        }
    }

    // A key typed by hand less than the slow-gap bound before a scan is part
    // of the scan's code; one typed longer before is not.
    void keyTypedJustBeforeAScan_data() {
        QTest::addColumn<int>("before");  // ms from the typed key to the scan's first
        QTest::addColumn<bool>("partOfCode");
        QTest::newRow("60 ms") << 60 << true;
        QTest::newRow("the bound") << int(ScanPace::kSlowGapMs) << true;
        QTest::newRow("just past the bound") << int(ScanPace::kSlowGapMs) + 1 << false;
        QTest::newRow("a pause") << 400 << false;
    }
    void keyTypedJustBeforeAScan() {
        QFETCH(int, before);
        QFETCH(bool, partOfCode);
        Generator gen(KeyTiming::seedOfRun() ^ quint64(before));
        for (int i = 0; i < 200; ++i) {
            ScanPace pace;
            const QString code = gen.code();
            const Strokes typed = gen.person(QStringLiteral("5"), 1'000'000, 1000, false);
            const Strokes scan = gen.scan(code, typed.first().time, before);
            Strokes strokes;
            for (const Stroke& s : typed) {
                if (s.press) {
                    strokes << s;
                }
            }
            strokes << scan;
            const Judged judged = feed(pace, strokes);
            const QString expected = partOfCode ? QStringLiteral("5") + code : code;
            QVERIFY2(judged.scans == QStringList{expected},
                     qPrintable(judged.scans.join(',') + QStringLiteral(": ") + describe(strokes)));
        }
    }

    // Rows that went wrong once, and the rule's edges. Steps are
    // "<ms after the last key>:<key>" (RET Enter, SHIFT, BS Backspace, REP a
    // held key repeating); "0" stamps a key with no time.
    void judged_data() {
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<QString>("judged");  // the last Enter: "scan <code>", "person", "line end"
        const auto keys = [](const QString& text, QList<int> gaps, int first) {
            QStringList steps;
            for (qsizetype i = 0; i < text.size(); ++i) {
                const int gap = i == 0 ? first : gaps.value(i - 1, gaps.constLast());
                steps << QStringLiteral("%1:%2").arg(gap).arg(text[i]);
            }
            return steps;
        };
        QTest::newRow("a scanner")
            << keys("8991000475146", {8}, 400) + QStringList{"8:RET"} << "scan 8991000475146";
        QTest::newRow("a slower scanner")
            << keys("BRG-0042", {40}, 400) + QStringList{"45:RET"} << "scan BRG-0042";
        QTest::newRow("a person") << keys("8991000475146", {150}, 400) + QStringList{"150:RET"}
                                  << "person";
        QTest::newRow("a person at 100 ms")
            << keys("8991000475146", {100}, 400) + QStringList{"100:RET"} << "person";
        QTest::newRow("a person typing fast, too short")
            << keys("kop", {20}, 400) + QStringList{"20:RET"} << "person";
        QTest::newRow("typed by hand, a pause, then scanned")
            << keys("kopi", {150}, 400) + keys("8991000791901", {8}, 300) + QStringList{"8:RET"}
            << "scan 8991000791901";
        QTest::newRow("Enter after a pause")
            << keys("8991000475146", {8}, 400) + QStringList{"300:RET"} << "person";
        QTest::newRow("Enter at the late bound")
            << keys("8991000475146", {8}, 400) + QStringList{"250:RET"} << "scan 8991000475146";
        QTest::newRow("CR LF") << keys("8991000475146", {8}, 400) + QStringList{"8:RET", "8:RET"}
                               << "line end";
        QTest::newRow("a person's Enter after a scan")
            << keys("8991000475146", {8}, 400) + QStringList{"8:RET", "300:RET"} << "person";
        QTest::newRow("capitals with a Shift each")
            << QStringList{"400:SHIFT", "4:B", "4:SHIFT", "4:R",  "4:SHIFT",
                           "4:G",       "8:1", "8:2",     "8:RET"}
            << "scan BRG12";
        QTest::newRow("Backspace inside") << keys("8991", {8}, 400) + QStringList{"8:BS"} +
                                                 keys("00", {8}, 8) + QStringList{"8:RET"}
                                          << "person";
        QTest::newRow("a held key")
            << QStringList{"400:1", "30:REP", "30:REP", "30:REP", "30:REP", "8:RET"} << "person";
        QTest::newRow("keys without a time")
            << QStringList{"0:1", "0:2", "0:3", "0:4", "0:5", "0:RET"} << "person";
        // A person's amount with one quick pair, as "00" is typed.
        QTest::newRow("50000 at 120, 120, 120, 40")
            << keys("50000", {120, 120, 120, 40}, 400) + QStringList{"150:RET"} << "person";
        QTest::newRow("25000 at 150, 150, 30, 150")
            << keys("25000", {150, 150, 30, 150}, 400) + QStringList{"150:RET"} << "person";
        // Slow gaps anywhere in a code, adjacent ones included.
        QTest::newRow("two slow gaps, before keys 9 and 12")
            << keys("8991000791901", {8, 8, 8, 8, 8, 8, 8, 80, 8, 8, 80, 8}, 400) +
                   QStringList{"8:RET"}
            << "scan 8991000791901";
        QTest::newRow("two slow gaps, before keys 7 and 8")
            << keys("8991000791901", {8, 8, 8, 8, 8, 100, 60, 8, 8, 8, 8, 8}, 400) +
                   QStringList{"8:RET"}
            << "scan 8991000791901";
        QTest::newRow("a slow gap at the bound after the first key")
            << keys("8991000791901", {150, 8}, 400) + QStringList{"8:RET"} << "scan 8991000791901";
        QTest::newRow("slow gaps before keys 11 and 12, a late Enter")
            << keys("8991000791901", {10, 10, 10, 10, 10, 10, 10, 10, 10, 100, 100, 10}, 400) +
                   QStringList{"200:RET"}
            << "scan 8991000791901";
        QTest::newRow("one slow gap inside")
            << keys("8991000", {8}, 400) + keys("791901", {8}, 110) + QStringList{"8:RET"}
            << "scan 8991000791901";
        QTest::newRow("a slow gap before the last key")
            << keys("899100079190", {8}, 400) + keys("1", {8}, 90) + QStringList{"8:RET"}
            << "scan 8991000791901";
        QTest::newRow("a slow gap and a late Enter")
            << keys("89910004", {8}, 400) + keys("75146", {8}, 70) + QStringList{"150:RET"}
            << "scan 8991000475146";
        // A key typed by hand less than the bound before a code is part of it.
        QTest::newRow("typed by hand, soon after: a scan with a slow gap")
            << keys("kopi", {120}, 400) + keys("89910", {8}, 120) + keys("00791901", {8}, 100) +
                   QStringList{"8:RET"}
            << "scan kopi8991000791901";
        QTest::newRow("5, then a scan 100 ms later")
            << keys("5", {8}, 400) + keys("8991000791901", {8}, 100) + QStringList{"8:RET"}
            << "scan 58991000791901";
        QTest::newRow("a person, two keys at once")
            << keys("50", {150}, 400) + keys("00", {30}, 150) + QStringList{"150:RET"} << "person";
        // Neither a person's pace nor a scanner's: a run ended by Enter within
        // the bound is a code, searched whole (and refused on the payment road).
        QTest::newRow("every gap 30-50 ms")
            << keys("50000", {35, 45, 30, 50}, 400) + QStringList{"40:RET"} << "scan 50000";
    }
    void judged() {
        QFETCH(QStringList, steps);
        QFETCH(QString, judged);
        ScanPace pace;
        quint64 now = 1000;
        QString last;
        for (const QString& step : steps) {
            const int gap = step.section(':', 0, 0).toInt();
            const QString key = step.section(':', 1);
            now += quint64(gap);
            const quint64 time = gap == 0 ? 0 : now;
            if (key == QLatin1String("RET")) {
                switch (pace.enter(time)) {
                    case ScanPace::Enter::Scan:
                        last = QStringLiteral("scan ") + pace.code();
                        break;
                    case ScanPace::Enter::LineEnd:
                        last = QStringLiteral("line end");
                        break;
                    case ScanPace::Enter::Person:
                        last = QStringLiteral("person");
                        break;
                }
            } else if (key == QLatin1String("SHIFT")) {
                pace.other(Qt::Key_Shift, time);
            } else if (key == QLatin1String("BS")) {
                pace.other(Qt::Key_Backspace, time);
            } else if (key == QLatin1String("REP")) {
                pace.typed(QStringLiteral("1"), time, true);
            } else {
                pace.typed(key, time);
            }
        }
        QCOMPARE(last, judged);
    }

    // Two slow gaps of 60-100 ms at every pair of places in a 13-digit code:
    // the whole code each time.
    void twoSlowGapsAtEveryPlace() {
        const QString code = QStringLiteral("8991000791901");
        Generator gen(KeyTiming::seedOfRun() ^ 0x66);
        for (int a = 0; a < code.size() - 1; ++a) {
            for (int b = a; b < code.size() - 1; ++b) {
                ScanPace pace;
                quint64 now = 10'000;
                for (int i = 0; i < code.size(); ++i) {
                    const bool slow = i > 0 && (i - 1 == a || i - 1 == b);
                    now += quint64(i == 0 ? 500 : slow ? gen.between(60, 100) : 8);
                    pace.typed(QString(code[i]), now);
                }
                QCOMPARE(pace.enter(now + 8), ScanPace::Enter::Scan);
                QCOMPARE(pace.code(), code);
            }
        }
    }
};

QTEST_GUILESS_MAIN(TestScanPace)
#include "tst_scan_pace.moc"
