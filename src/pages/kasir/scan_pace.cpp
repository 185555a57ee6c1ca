#include "pages/kasir/scan_pace.h"

#include <Qt>

bool ScanPace::pressRepeats(int key, quint64 time) {
    if (key == 0) {
        return false;
    }
    bool repeats = false;
    const auto found = m_down.constFind(key);
    if (found != m_down.cend() && time != 0) {
        // X11 sends a held key as a release and a press stamped alike; a
        // scanner's repeated digit is let up before it is pressed again.
        const bool held = !found->up || found->released == time;
        const quint64 gap = time - found->pressed;
        repeats = held && found->pressed != 0 && time >= found->pressed && gap >= m_repeatMs / 2 &&
                  gap <= kRepeatDelayMostMs;
    }
    m_down.insert(key, Down{time, false, 0});
    return repeats;
}

void ScanPace::released(int key, quint64 time) {
    const auto found = m_down.find(key);
    if (found != m_down.end()) {
        found->up = true;
        found->released = time;
    }
}

ScanPace::Key ScanPace::typed(const QString& text, quint64 time, int key) {
    m_ended = Ended::Nothing;
    if (pressRepeats(key, time) || time == 0) {
        endRun();
        m_refusedAt = 0;
        m_undecidedAt = 0;
        m_last = 0;
        return Key::Person;
    }
    // A gap read backwards (a clock gone back) ends the run as a pause does.
    const bool goesOn = !m_run.empty() && time >= m_last && time - m_last <= kSlowGapMs &&
                        m_run.size() < size_t(kLongestRun);
    if (!goesOn) {
        endRun();
        // The rest of keys refused undecided, within the bound after them,
        // is refused with them.
        m_runRefused = m_undecidedAt != 0 && time >= m_undecidedAt &&
                       time - m_undecidedAt <= kSlowGapMs;
    }
    m_undecidedAt = m_runRefused ? time : 0;
    m_refusedAt = 0;  // a key came between
    m_afterScan = false;
    m_run.push_back({text, time});
    m_last = time;
    return goesOn ? Key::InRun : Key::NewRun;
}

bool ScanPace::atPersonsPace() const {
    // Among any three gaps in a row, one quick one at most.
    int quick = 0;
    for (size_t i = 1; i < m_run.size(); ++i) {
        quick += m_run[i].time - m_run[i - 1].time <= kGapMs ? 1 : 0;
        if (i >= 4) {
            quick -= m_run[i - 3].time - m_run[i - 4].time <= kGapMs ? 1 : 0;
        }
        if (quick > 1) {
            return false;
        }
    }
    return true;
}

bool ScanPace::couldBeScan() const {
    return int(m_run.size()) >= kShortest && !atPersonsPace();
}

quint64 ScanPace::pauseAfter() const {
    return couldBeScan() ? kLateEnterMs : kSlowGapMs;
}

void ScanPace::paused() {
    m_ended = Ended::Nothing;
    endRun();
}

void ScanPace::undecided() {
    m_ended = m_run.empty() ? Ended::Nothing : Ended::Refused;
    m_refusedAt = m_run.empty() ? 0 : m_last;
    m_undecidedAt = m_refusedAt;
    m_runRefused = false;
    m_run.clear();
    m_afterScan = false;
}

void ScanPace::endRun() {
    if (!m_run.empty()) {
        const bool refused = couldBeScan() || m_runRefused;
        m_ended = refused ? Ended::Refused : Ended::Typing;
        m_refusedAt = refused ? m_last : 0;
    }
    m_run.clear();
    m_afterScan = false;
    m_runRefused = false;
}

ScanPace::Enter ScanPace::enter(quint64 time, int key) {
    m_ended = Ended::Nothing;
    const bool repeats = pressRepeats(key, time);
    const bool timed = !repeats && time != 0 && m_last != 0 && time >= m_last;
    const quint64 gap = timed ? time - m_last : 0;
    m_undecidedAt = 0;
    if (timed && gap <= kLateEnterMs && couldBeScan() && !m_runRefused) {
        m_code.clear();
        for (const Typed& typed : m_run) {
            m_code += typed.text;
        }
        m_run.clear();
        m_afterScan = true;
        m_refusedAt = 0;
        m_last = time;
        return Enter::Scan;
    }
    const bool lineEnd = timed && m_run.empty() && m_afterScan && gap <= kSlowGapMs;
    endRun();  // the run it ends: refused whole when too quick for a person
    // Keys refused whole a moment ago (now, or at a pause), nothing since:
    // this is their Enter.
    const quint64 refusedAt = m_refusedAt;
    const bool theirs = !repeats && time != 0 && refusedAt != 0 && time >= refusedAt &&
                        time - refusedAt <= kStrayEnterMs;
    m_refusedAt = 0;
    m_last = repeats ? 0 : time;
    if (theirs) {
        // A scanner ending its codes with two line ends sends the second
        // right after: it presses nothing either, as after a scan.
        m_afterScan = true;
        return Enter::Refused;
    }
    return lineEnd ? Enter::LineEnd : Enter::Person;  // one more line end at most
}

void ScanPace::other(int key, quint64 time) {
    m_ended = Ended::Nothing;
    pressRepeats(key, time);  // noted, so its next press is told from a repeat
    switch (key) {
        case Qt::Key_Shift:
        case Qt::Key_Control:
        case Qt::Key_Alt:
        case Qt::Key_AltGr:
        case Qt::Key_Meta:
        case Qt::Key_CapsLock:
        case Qt::Key_NumLock:
            return;
        default:
            break;
    }
    endRun();
    m_refusedAt = 0;
    m_undecidedAt = 0;
    m_last = time;
}
