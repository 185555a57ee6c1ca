#include "pages/kasir/scan_pace.h"

#include <Qt>
#include <algorithm>

void ScanPace::typed(const QString& text, quint64 time, bool autoRepeat) {
    m_afterScan = false;
    if (time == 0 || autoRepeat) {
        // A held key or a key without a time: a person's.
        m_run.clear();
        m_last = 0;
        m_fresh = true;
        return;
    }
    const bool timed = !m_run.empty() && m_last != 0 && time >= m_last;
    const quint64 gap = timed ? time - m_last : 0;
    m_fresh = !timed || gap > kGapMs;
    if (!timed || gap > kSlowGapMs) {
        m_run.clear();
    }
    m_run.push_back({text, time});
    if (m_run.size() > kLongestRun) {
        m_run.pop_front();
    }
    m_last = time;
}

int ScanPace::codeLength() const {
    // From the last key back, as far as the keys came at a scanner's pace. A
    // slow gap belongs to the code when a scanner's keys lie before it too (or
    // the run begins there): keys typed by hand, however soon before a code,
    // are not part of it.
    const int n = int(m_run.size());
    int fast = 0;
    int slow = 0;
    int start = n - 1;
    for (int i = n - 1; i > 0; --i) {
        const quint64 gap = m_run[size_t(i)].time - m_run[size_t(i - 1)].time;
        if (gap <= kGapMs) {
            ++fast;
            start = i - 1;
            continue;
        }
        const bool inside =
            i == 1 || m_run[size_t(i - 1)].time - m_run[size_t(i - 2)].time <= kGapMs;
        const int allowed = 1 + (fast + slow + 1) / kGapsPerSlowGap;
        if (!inside || slow + 1 > allowed) {
            break;
        }
        ++slow;
        start = i - 1;
    }
    return n - start;
}

ScanPace::Enter ScanPace::enter(quint64 time, bool autoRepeat) {
    const bool timed = !autoRepeat && time != 0 && m_last != 0 && time >= m_last;
    const quint64 gap = timed ? time - m_last : 0;
    m_fresh = true;
    if (timed && !m_run.empty() && gap <= kLateEnterMs) {
        const int keys = codeLength();
        QString code;
        for (auto key = m_run.end() - keys; key != m_run.end(); ++key) {
            code += key->text;
        }
        if (code.size() >= kShortest) {
            m_code = code;
            m_codeKeys = keys;
            m_run.clear();
            m_afterScan = true;
            m_last = time;
            return Enter::Scan;
        }
    }
    const bool lineEnd = timed && m_run.empty() && m_afterScan && gap <= kSlowGapMs;
    m_run.clear();
    m_afterScan = false;
    m_last = autoRepeat ? 0 : time;
    if (lineEnd) {
        m_last = time;
        return Enter::LineEnd;  // one more line end at most
    }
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
    m_run.clear();
    m_afterScan = false;
    m_fresh = true;
    m_last = time;
}
