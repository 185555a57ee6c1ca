#pragma once

#include <QString>

// Tells a barcode scanner's keys from a person's by their pace, from the key
// events' time stamps: a scanner types a code's characters a few milliseconds
// apart and ends it with Enter as fast; a person takes a tenth of a second or
// more per key. Where the focus stood, or what the field held or selected, says
// nothing about it.
class ScanPace {
public:
    // At most this long between two keys of one code.
    static constexpr quint64 kGapMs = 50;
    // A code is at least this long: a person's quick "ok" and Enter is no scan.
    static constexpr int kShortest = 4;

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

    // The code that the last Enter closed as a scan.
    QString code() const { return m_code; }
    // The characters typed at a scanner's pace so far, since the last pause.
    QString burst() const { return m_burst; }
    // Whether the last character began a new run of keys (after a pause).
    bool startedAfresh() const { return m_fresh; }

private:
    bool follows(quint64 time) const;

    QString m_burst;
    QString m_code;
    quint64 m_last = 0;  // time of the last key; 0: none known
    bool m_afterScan = false;
    bool m_fresh = true;
};
