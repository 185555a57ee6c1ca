#pragma once

#include <QString>
#include <deque>

// Tells a barcode scanner's keys from a person's by their pace, from the key
// events' time stamps; where the focus stood, or what a field held, says
// nothing about it. The rule, as a cashier is taught it:
//  - Keys at most 0.15 s apart make one run; a longer pause ends it.
//  - A run of 4 characters or more that Enter ends within 0.25 s is a scan,
//    unless it came at a person's pace: never two quick keys (0.05 s apart or
//    less) among three gaps in a row. Its code is the whole run.
//  - So a key typed by hand at most 0.15 s before a scan is part of the
//    scan's code, which then finds nothing: leave a moment between typing and
//    scanning. A key typed earlier stays as typed.
//  - Everything else is typing and stands as typed. Away from the product
//    grid and the product page (on the payment screens, over the cart, on the
//    other tabs) it shows once its run has ended: at most 0.15 s after the
//    last key (0.25 s after a run as quick as a scanner's, which may still get
//    its Enter), or at once when Enter, another key or a tap follows.
//  - Shift, which a scanner presses for each capital, and the other modifiers
//    do not end a run; any other key (Backspace, an arrow, Tab) does. A key
//    without a time stamp, or a held key repeating, is a person's.
class ScanPace {
public:
    // A quick gap: a scanner's, or a person's two keys at once.
    static constexpr quint64 kGapMs = 50;
    // The longest gap inside a run: a scanner's key held up on a busy machine.
    static constexpr quint64 kSlowGapMs = 150;
    // The latest a scan's Enter comes after its last character.
    static constexpr quint64 kLateEnterMs = 250;
    // A scan is at least this long: a person's quick "ok" and Enter is none.
    static constexpr int kShortest = 4;
    // The longest run: past it the keys are a person's.
    static constexpr int kLongestRun = 256;

    enum class Enter {
        Person,   // typed by hand, after a pause or a run at a person's pace
        Scan,     // the end of a scanned code: code() names it
        LineEnd,  // the second line end of a scanner ending its codes with two
    };
    enum class Key {
        InRun,   // goes on with the run in the making
        NewRun,  // begins a run; the run before it, if any, ended in a pause
        Person,  // without a time, or repeating: a person's at once; any run ended
    };

    // A character typed at `time` (milliseconds of the event's clock; 0 when
    // the event does not say).
    Key typed(const QString& text, quint64 time, bool autoRepeat = false);
    // Enter at `time`; the run ends either way.
    Enter enter(quint64 time, bool autoRepeat = false);
    // Any other key; true when it ended a run.
    bool other(int key, quint64 time);
    // How long after its last key the run in the making stands ended by a pause.
    quint64 pauseAfter() const;
    // That pause came: the run ended, a person's.
    void paused();

    // The characters of the run in the making.
    int runKeys() const { return int(m_run.size()); }
    // The code that the last Enter closed as a scan.
    QString code() const { return m_code; }

private:
    struct Typed {
        QString text;
        quint64 time;
    };
    bool atPersonsPace() const;
    bool couldBeScan() const;
    void endRun();

    std::deque<Typed> m_run;
    QString m_code;
    quint64 m_last = 0;  // time of the last key; 0: none known
    bool m_afterScan = false;
};
