#include "pages/kasir/scan_pace.h"

#include <Qt>

ScanPace::Key ScanPace::typed(const QString& text, quint64 time, bool autoRepeat) {
    m_afterScan = false;
    const bool ended = !m_run.empty();
    if (time == 0 || autoRepeat) {
        m_run.clear();
        m_last = 0;
        return Key::Person;
    }
    // A gap read backwards (a clock gone back) ends the run as a pause does.
    const bool goesOn = ended && time >= m_last && time - m_last <= kSlowGapMs &&
                        m_run.size() < size_t(kLongestRun);
    if (!goesOn) {
        m_run.clear();
    }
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
    endRun();
}

void ScanPace::endRun() {
    m_run.clear();
    m_afterScan = false;
}

ScanPace::Enter ScanPace::enter(quint64 time, bool autoRepeat) {
    const bool timed = !autoRepeat && time != 0 && m_last != 0 && time >= m_last;
    const quint64 gap = timed ? time - m_last : 0;
    if (timed && gap <= kLateEnterMs && couldBeScan()) {
        m_code.clear();
        for (const Typed& key : m_run) {
            m_code += key.text;
        }
        m_run.clear();
        m_afterScan = true;
        m_last = time;
        return Enter::Scan;
    }
    const bool lineEnd = timed && m_run.empty() && m_afterScan && gap <= kSlowGapMs;
    endRun();
    m_last = autoRepeat ? 0 : time;
    return lineEnd ? Enter::LineEnd : Enter::Person;  // one more line end at most
}

bool ScanPace::other(int key, quint64 time) {
    switch (key) {
        case Qt::Key_Shift:
        case Qt::Key_Control:
        case Qt::Key_Alt:
        case Qt::Key_AltGr:
        case Qt::Key_Meta:
        case Qt::Key_CapsLock:
        case Qt::Key_NumLock:
            return false;
        default:
            break;
    }
    const bool ended = !m_run.empty();
    endRun();
    m_last = time;
    return ended;
}
