#pragma once

#include <QHash>
#include <QString>
#include <deque>

// Tells a barcode scanner's keys from a person's by their pace, from the key
// events' own time stamps (the display server's clock); where the focus
// stood, what a field held, when the program got round to the keys, or a
// toolkit's guess that a key repeats, says nothing about it. The rule, as a
// cashier is taught it:
//  - Keys at most 0.15 s apart make one run; a longer pause ends it.
//  - A run of 4 characters or more that Enter ends within 0.25 s is a scan,
//    unless it came at a person's pace: never two quick keys (0.05 s apart or
//    less) among three gaps in a row. Its code is the whole run.
//  - So a key typed by hand at most 0.15 s before a scan is part of the
//    scan's code, which then finds nothing: leave a moment between typing and
//    scanning. A key typed earlier stays as typed.
//  - A run at a person's pace is typing: it stands as typed once it has
//    ended, 0.15 s after its last key (or at once when Enter, another key or
//    a tap follows): until then a scanner's keys may still follow and make it
//    part of a code.
//  - A run too quick for a person that no Enter ends within 0.25 s (a scanner
//    sending no Enter, or its Enter held up) is neither: it is refused whole,
//    and an Enter up to 1 s after it, with no key between, is its own and
//    presses nothing (as does a second line end right after that Enter).
//  - Shift, which a scanner presses for each capital, and the other modifiers
//    do not end a run; any other key (Backspace, an arrow, Tab) does. A key
//    without a time stamp, or a held key repeating, is a person's. A key
//    repeats when it is pressed again without a release between, at the
//    keyboard's repeat rate (at most twice as fast): a scanner's "00" is two
//    keys, however close its stamps.
class ScanPace {
public:
    // A quick gap: a scanner's, or a person's two keys at once.
    static constexpr quint64 kGapMs = 50;
    // The longest gap inside a run: a scanner's key held up on a busy machine.
    static constexpr quint64 kSlowGapMs = 150;
    // The latest a scan's Enter comes after its last character.
    static constexpr quint64 kLateEnterMs = 250;
    // The latest an Enter of keys refused whole comes after their last.
    static constexpr quint64 kStrayEnterMs = 1000;
    // The longest a held key waits before it repeats: a press after a longer
    // while, its release never seen (let up in another window), is a fresh one.
    static constexpr quint64 kRepeatDelayMostMs = 2000;
    // A scan is at least this long: a person's quick "ok" and Enter is none.
    static constexpr int kShortest = 4;
    // The longest run: past it a new run begins.
    static constexpr int kLongestRun = 256;

    enum class Enter {
        Person,   // typed by hand, after a pause or a run at a person's pace
        Scan,     // the end of a scanned code: code() names it
        LineEnd,  // the second line end of a scanner ending its codes with two
        Refused,  // the late Enter of keys refused whole: it presses nothing
    };
    enum class Key {
        InRun,   // goes on with the run in the making
        NewRun,  // begins a run; the run before it, if any, ended (ended() says how)
        Person,  // without a time, or repeating: a person's at once; any run ended
    };
    // What became of the run that the last key, pause or tap ended.
    enum class Ended {
        Nothing,  // no run ended (or it was a scan, which its Enter closed)
        Typing,   // a person's: its characters stand as typed
        Refused,  // too quick for a person, and no Enter in time: refused whole
    };

    // The keyboard's repeat interval: a key pressed again without a release
    // sooner than half of it is a fresh press (its release was lost).
    void setRepeatIntervalMs(quint64 ms) { m_repeatMs = ms; }

    // A character `text` typed with `key` at `time` (milliseconds of the
    // events' clock; 0 when the event does not say).
    Key typed(const QString& text, quint64 time, int key = 0);
    // Enter (`key`: Return or the keypad's Enter) at `time`; the run ends either way.
    Enter enter(quint64 time, int key = 0);
    // Any other key pressed.
    void other(int key, quint64 time);
    // A key let up: the next press of it is a fresh one.
    void released(int key, quint64 time);
    // Keys that went down elsewhere (the window lost the keyboard): their
    // releases may never come.
    void forgetKeysDown() { m_down.clear(); }
    // How long after its last key the run in the making stands ended by a pause.
    quint64 pauseAfter() const;
    // No key came for pauseAfter() (or a tap came): the run ended.
    void paused();
    // Whether keys of the run were still on their way could not be told: the
    // run is refused whole (ended() says so when there was one), and so are
    // the rest of its keys, stamped within the bound after it, and their Enter.
    void undecided();
    // The time of the last key of the run in the making; 0 when not known.
    quint64 lastKeyTime() const { return m_last; }
    // How the run that the last call ended was decided.
    Ended ended() const { return m_ended; }

    // The characters of the run in the making.
    int runKeys() const { return int(m_run.size()); }
    // The run in the making could be a scan if its Enter came now.
    bool couldBeScan() const;
    // The code that the last Enter closed as a scan.
    QString code() const { return m_code; }

private:
    struct Typed {
        QString text;
        quint64 time;
    };
    struct Down {
        quint64 pressed = 0;
        bool up = false;
        quint64 released = 0;  // when up
    };
    bool atPersonsPace() const;
    // Notes a press of `key`; true when it is the key held down repeating.
    bool pressRepeats(int key, quint64 time);
    void endRun();

    std::deque<Typed> m_run;
    QString m_code;
    quint64 m_last = 0;       // time of the last key; 0: none known
    quint64 m_refusedAt = 0;  // last key of keys refused whole, no key since; 0: none
    quint64 m_undecidedAt = 0;  // last key of keys refused undecided, or of their rest; 0: none
    bool m_runRefused = false;  // the run in the making is the rest of keys refused undecided
    bool m_afterScan = false;
    Ended m_ended = Ended::Nothing;
    QHash<int, Down> m_down;
    quint64 m_repeatMs = 33;
};
