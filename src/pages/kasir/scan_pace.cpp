#include "pages/kasir/scan_pace.h"

#include <Qt>

bool ScanPace::follows(quint64 time) const {
    return time != 0 && m_last != 0 && time >= m_last && time - m_last <= kGapMs;
}

void ScanPace::typed(const QString& text, quint64 time, bool autoRepeat) {
    m_afterScan = false;
    if (time == 0 || autoRepeat) {
        // A held key or a key without a time: a person's.
        m_burst.clear();
        m_last = 0;
        m_fresh = true;
        return;
    }
    if (follows(time) && !m_burst.isEmpty()) {
        m_burst += text;
        m_fresh = false;
    } else {
        m_burst = text;
        m_fresh = true;
    }
    m_last = time;
}

ScanPace::Enter ScanPace::enter(quint64 time, bool autoRepeat) {
    const bool atPace = !autoRepeat && follows(time);
    const QString burst = std::exchange(m_burst, QString());
    m_fresh = true;
    if (atPace && burst.size() >= kShortest) {
        m_code = burst;
        m_afterScan = true;
        m_last = time;
        return Enter::Scan;
    }
    if (atPace && burst.isEmpty() && m_afterScan) {
        m_afterScan = false;  // one more line end at most
        m_last = time;
        return Enter::LineEnd;
    }
    m_afterScan = false;
    m_last = autoRepeat ? 0 : time;
    return Enter::Person;
}

void ScanPace::other(int key, quint64 time) {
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
    m_burst.clear();
    m_afterScan = false;
    m_fresh = true;
    m_last = time;
}
