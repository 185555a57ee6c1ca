#pragma once

#include <QString>
#include <deque>

// Tells a barcode scanner's keys from a person's by their pace, from the key
// events' time stamps: a scanner types a code's characters a few milliseconds
// apart and ends it with Enter; a person takes a tenth of a second or more per
// key. Where the focus stood, or what the field held or selected, says nothing
// about it.
//
// A code is judged as a whole when its Enter comes: its keys, taken together,
// came at a scanner's pace. On a busy machine one key of a code may come late
// (a gap of a tenth of a second), and so may the Enter; neither breaks the code.
// Keys typed by hand before a code, however soon, are not part of it.
class ScanPace {
public:
    // A scanner's gap between two keys of a code.
    static constexpr quint64 kGapMs = 50;
    // The longest gap a code may hold: one key held up on a busy machine.
    static constexpr quint64 kSlowGapMs = 150;
    // The latest a code's Enter may come after its last character.
    static constexpr quint64 kLateEnterMs = 250;
    // A code holds one slow gap, and one more for every this many gaps.
    static constexpr int kGapsPerSlowGap = 6;
    // A code is at least this long: a person's quick "ok" and Enter is no scan.
    static constexpr int kShortest = 4;
    // The keys kept of a run; a longer run keeps its last ones.
    static constexpr int kLongestRun = 256;

    enum class Enter {
        Person,   // typed by hand, or a code too short or too slow: the Enter is the person's
        Scan,     // the end of a scanned code: code() names it
        LineEnd,  // the second line end of a scanner ending its codes with two
    };

    // A character typed at `time` (milliseconds of the event's clock; 0 when
    // the event does not say: a person's pace, never a scan).
    void typed(const QString& text, quint64 time, bool autoRepeat = false);
    // Enter at `time`.
    Enter enter(quint64 time, bool autoRepeat = false);
    // Any other key (an arrow, Backspace, Tab) ends a code in the making;
    // Shift and the other modifiers, which a scanner presses for capitals, do not.
    void other(int key, quint64 time);

    // The code that the last Enter closed as a scan, and the number of its keys
    // (the last ones of the run it ended).
    QString code() const { return m_code; }
    int codeKeys() const { return m_codeKeys; }
    // The characters typed since the last Enter, other key or pause longer than
    // a code's slowest gap: the run a code may end.
    int runKeys() const { return int(m_run.size()); }
    // Whether the last character came after a pause (or began the run): not at
    // a scanner's pace.
    bool startedAfresh() const { return m_fresh; }

private:
    struct Key {
        QString text;
        quint64 time;
    };
    // The keys of the run that, taken together, came at a scanner's pace, up to
    // its end.
    int codeLength() const;

    std::deque<Key> m_run;
    QString m_code;
    int m_codeKeys = 0;
    quint64 m_last = 0;  // time of the last key; 0: none known
    bool m_afterScan = false;
    bool m_fresh = true;
};
