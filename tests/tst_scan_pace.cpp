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
    int refused = 0;  // runs refused whole, and their late Enters
    // The longest a person's key waited for its run to be decided: the pause
    // after it, or the gap to the key that began the next run.
    quint64 longestWait = 0;
    bool waitedOnScanPace = false;  // a run waited for a late Enter
};

Judged feed(ScanPace& pace, const Strokes& strokes) {
    Judged judged;
    for (const Stroke& s : strokes) {
        if (!s.press) {
            pace.released(s.key, s.time);
            continue;
        }
        if (KeyTiming::isEnter(s)) {
            switch (pace.enter(s.time, s.key)) {
                case ScanPace::Enter::Scan:
                    judged.scans << pace.code();
                    break;
                case ScanPace::Enter::LineEnd:
                    ++judged.lineEnds;
                    break;
                case ScanPace::Enter::Person:
                    ++judged.personEnters;
                    break;
                case ScanPace::Enter::Refused:
                    ++judged.refused;
                    break;
            }
        } else if (s.text.isEmpty()) {
            pace.other(s.key, s.time);
        } else {
            pace.typed(s.text, s.time, s.key);
            judged.longestWait = std::max(judged.longestWait, pace.pauseAfter());
            judged.waitedOnScanPace |= pace.pauseAfter() > ScanPace::kSlowGapMs;
        }
        judged.refused += pace.ended() == ScanPace::Ended::Refused ? 1 : 0;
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
                         judged.lineEnds == lineEnds && judged.refused == 0,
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
                         judged.refused == 0 && judged.longestWait <= ScanPace::kSlowGapMs,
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
            const bool right = judged.refused == 0 &&
                               (scan ? judged.scans == QStringList{text} && judged.personEnters == 0
                                     : judged.scans.isEmpty() && judged.personEnters == int(enter));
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
                    // Let up at once: the scanner's own "5" is pressed afresh.
                    strokes << s << Stroke{false, s.key, s.modifiers, s.text, s.time};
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
    // "<ms after the last key>:<key>" (RET Enter, SHIFT, BS Backspace, PAUSE
    // no key for the bound; REP the character key still down repeating, XREP
    // the same as X11 sends it, after a release stamped alike; a character
    // with "^" lets the key before it up with its own stamp, else a key is let
    // up at once); "0" stamps a key with no time.
    void judged_data() {
        QTest::addColumn<QStringList>("steps");
        // The last Enter ("scan <code>", "person", "line end", "late Enter"),
        // or the run a key or PAUSE ended after it ("typing", "refused").
        QTest::addColumn<QString>("judged");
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
        // A scanner's keys whose Enter comes late are refused whole, and that
        // Enter presses nothing; a person's Enter after a longer pause does.
        QTest::newRow("Enter after a pause")
            << keys("8991000475146", {8}, 400) + QStringList{"300:RET"} << "late Enter";
        QTest::newRow("Enter after a longer pause")
            << keys("8991000475146", {8}, 400) + QStringList{"1300:RET"} << "person";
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
        // A repeated character: X11 stamps the first one's release and the
        // second's press alike, and its toolkit takes the press for a repeat.
        QTest::newRow("00 one millisecond apart, released with the second's stamp")
            << keys("8991", {8}, 400) + QStringList{"8:0", "1:0^"} + keys("0791901", {8}, 8) +
                   QStringList{"10:RET"}
            << "scan 8991000791901";
        QTest::newRow("000 pressed without their releases between, 2 ms apart")
            << keys("8991", {8}, 400) + QStringList{"8:0", "2:REP", "2:REP"} +
                   keys("791901", {8}, 8) + QStringList{"10:RET"}
            << "scan 8991000791901";
        QTest::newRow("a held key repeating at the keyboard's rate")
            << QStringList{"400:1", "500:REP", "33:REP", "33:REP", "33:REP", "8:RET"} << "person";
        QTest::newRow("a held key repeating as X11 sends it")
            << QStringList{"400:1", "500:XREP", "33:XREP", "33:XREP", "33:XREP", "8:RET"}
            << "person";
        // A key pressed again long after, its release never seen (let up in
        // another window): a fresh key, not a repeat.
        QTest::newRow("a key pressed again 3 s later, its release lost")
            << QStringList{"400:8", "3000:REP"} + keys("991000475146", {8}, 8) +
                   QStringList{"8:RET"}
            << "scan 8991000475146";
        // Too quick for a person, and no Enter in time: refused whole, and
        // an Enter soon after with nothing between is theirs.
        QTest::newRow("a scanner's keys, no Enter")
            << keys("8991000475146", {8}, 400) + QStringList{"0:PAUSE"} << "refused";
        QTest::newRow("Enter just past the late bound")
            << keys("8991000475146", {8}, 400) + QStringList{"251:RET"} << "late Enter";
        QTest::newRow("CR LF, the CR past the late bound")
            << keys("8991000475146", {8}, 400) + QStringList{"252:RET", "10:RET"} << "line end";
        QTest::newRow("a person's Enter after a late Enter")
            << keys("8991000475146", {8}, 400) + QStringList{"252:RET", "300:RET"} << "person";
        QTest::newRow("Enter a second after keys refused")
            << keys("8991000475146", {8}, 400) + QStringList{"0:PAUSE", "999:RET"} << "late Enter";
        QTest::newRow("Enter past a second after keys refused")
            << keys("8991000475146", {8}, 400) + QStringList{"0:PAUSE", "1001:RET"} << "person";
        QTest::newRow("a key between keys refused and Enter")
            << keys("8991000475146", {8}, 400) + QStringList{"0:PAUSE", "300:BS", "100:RET"}
            << "person";
        QTest::newRow("a scanner's keys ended by Backspace")
            << keys("8991000475146", {8}, 400) + QStringList{"8:BS"} << "refused";
        QTest::newRow("a person's keys, paused")
            << keys("50000", {120, 120, 120, 40}, 400) + QStringList{"0:PAUSE"} << "typing";
        QTest::newRow("a person's keys ended by the next one's gap")
            << keys("kopi", {150}, 400) + keys("s", {8}, 151) << "typing";
        QTest::newRow("a scanner's keys ended by the next one's gap")
            << keys("8991000475146", {8}, 400) + keys("s", {8}, 151) << "refused";
        // Keys the till could not tell were all read (the display server did
        // not answer) are refused whole: the rest of them, read later still,
        // makes no code of its own, nor does their Enter press anything.
        QTest::newRow("undecided, its rest and Enter read later")
            << keys("89910004", {8}, 400) + QStringList{"0:UNDECIDED"} + keys("75146", {8}, 8) +
                   QStringList{"8:RET"}
            << "late Enter";
        QTest::newRow("undecided, its rest at a person's pace")
            << keys("89910004", {8}, 400) + QStringList{"0:UNDECIDED"} +
                   keys("75", {100}, 150) + QStringList{"0:PAUSE"}
            << "refused";
        QTest::newRow("undecided, then a scan after a pause")
            << keys("89910004", {8}, 400) + QStringList{"0:UNDECIDED"} +
                   keys("8991000475146", {8}, 151) + QStringList{"8:RET"}
            << "scan 8991000475146";
        QTest::newRow("undecided, then a person's key after a pause")
            << keys("89910004", {8}, 400) + QStringList{"0:UNDECIDED"} + keys("7", {8}, 151) +
                   QStringList{"0:PAUSE"}
            << "typing";
    }
    void judged() {
        QFETCH(QStringList, steps);
        QFETCH(QString, judged);
        ScanPace pace;
        quint64 now = 1000;
        QString last;
        int down = 0;  // a character key still down: let up before the next step
        quint64 downAt = 0;
        const auto letUp = [&](quint64 time) {
            if (down != 0) {
                pace.released(down, time);
                down = 0;
            }
        };
        const auto ended = [&] {
            switch (pace.ended()) {
                case ScanPace::Ended::Typing:
                    last = QStringLiteral("typing");
                    break;
                case ScanPace::Ended::Refused:
                    last = QStringLiteral("refused");
                    break;
                case ScanPace::Ended::Nothing:
                    break;
            }
        };
        for (const QString& step : steps) {
            const int gap = step.section(':', 0, 0).toInt();
            const QString key = step.section(':', 1);
            now += quint64(gap);
            const quint64 time = gap == 0 ? 0 : now;
            if (key == QLatin1String("REP") || key == QLatin1String("XREP")) {
                // The key still down repeats: X11 sends a release before each
                // repeat, stamped alike.
                if (key == QLatin1String("XREP")) {
                    pace.released(down, time);
                }
                pace.typed(QString(QChar(char16_t(down))), time, down);
                ended();
                continue;
            }
            // "^": the key before is let up with this one's stamp.
            const bool upNow = key.size() > 1 && key.endsWith(QLatin1Char('^'));
            letUp(upNow ? time : downAt);
            if (key == QLatin1String("RET")) {
                switch (pace.enter(time, Qt::Key_Return)) {
                    case ScanPace::Enter::Scan:
                        last = QStringLiteral("scan ") + pace.code();
                        break;
                    case ScanPace::Enter::LineEnd:
                        last = QStringLiteral("line end");
                        break;
                    case ScanPace::Enter::Person:
                        last = QStringLiteral("person");
                        break;
                    case ScanPace::Enter::Refused:
                        last = QStringLiteral("late Enter");
                        break;
                }
                pace.released(Qt::Key_Return, time);
            } else if (key == QLatin1String("PAUSE")) {
                pace.paused();
                ended();
            } else if (key == QLatin1String("UNDECIDED")) {
                pace.undecided();
                ended();
            } else if (key == QLatin1String("SHIFT")) {
                pace.other(Qt::Key_Shift, time);
            } else if (key == QLatin1String("BS")) {
                pace.other(Qt::Key_Backspace, time);
                ended();
            } else {
                // Character keys: down now, up at once unless the next step
                // says otherwise.
                const QString text = upNow ? key.chopped(1) : key;
                const int code = KeyTiming::keyOf(text[0]);
                pace.typed(text, time, code);
                ended();
                down = code;
                downAt = time;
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
