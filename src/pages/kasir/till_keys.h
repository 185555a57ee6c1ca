#pragma once

#include <QObject>
#include <QPointer>
#include <QTimer>
#include <deque>

#include "pages/kasir/scan_pace.h"
#include "platform/display_marker.h"

class QKeyEvent;
class QWidget;
class TillScreen;

// The keys of the whole window, each judged once as it arrives by its own
// time stamp (ScanPace), so a scan made anywhere on the till is told by its
// pace and a code begun over one grid and ended over a fresh one is one code.
// One for the application. On the till (a screen that says what it is, a
// TillScreen, over the shell a sale began on, with the overlays over it) a
// run of characters is judged before any of it is applied: its keys are held
// (their releases too), and what they were judged to be goes to the screen:
// a person's typing (the run ended in a pause, or Enter or another key
// followed it) to the controls it was typed on, as one edit; a scan's code
// whole, its Enter pressing nothing; keys too quick for a person with no
// Enter in time, refused whole with a message. The judge decides from the
// stamps alone: a run ends at a key stamped past the bound after the one
// before it, or when no key has come for the bound and a margin; a precise
// timer only wakes that decision, which waits for a marker sent through the
// display server (DisplayMarker): once it is back, every key the server made
// before it has been read, and its own time says how long the run has really
// been silent. So neither a timer firing early, nor a busy moment of the
// program, nor keys read late from the server cut a run.
class TillKeys : public QObject {
public:
    static TillKeys* instance();

    // Beyond the rule's bound, how long keys may still be on their way from
    // the display server when the timer wakes the decision.
    static constexpr int kMarginMs = 20;
    // The longest the decision waits for the display server's marker; past
    // it, the run is refused whole.
    static constexpr int kMarkerWaitMs = 2000;

    // Tests tell the pause by hand: while set, a run held ends only at a key
    // whose time stamp comes after a pause, or at pause().
    static void setPauseByHand(bool byHand);
    // The keys paused now: what is held is decided.
    static void pause();
    // Characters held, undecided.
    static int held();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    explicit TillKeys(QObject* parent);

    struct Held {
        QPointer<QWidget> target;
        QPointer<QWidget> place;  // the till's screen it was typed on (or over)
        int key = 0;
        Qt::KeyboardModifiers modifiers;
        QString text;
        quint64 time = 0;
        ushort count = 1;
    };
    // The till's screen that a key on `widget` comes to: the top screen,
    // when it is the till's; else null.
    static QWidget* placeOf(QWidget* widget);
    static TillScreen* screenOf(QWidget* place);
    // Whether this is the key's first widget on its way: a key comes to the
    // window, then to the focused widget and up through its parents.
    bool firstSight(const QKeyEvent* key, QWidget* widget);
    // Judges the key at its first widget; true when it is taken from its way
    // (held, or handed to the screen).
    bool judge(const QKeyEvent* key, QWidget* widget, QWidget* place);
    void hold(const QKeyEvent* key, QWidget* widget, QWidget* place);
    void arm();
    // What the run that the last key (or pause) ended was.
    void decide();
    void letGo();
    void deliver(const std::deque<Held>& held, size_t from, size_t to);
    void refuse();
    bool takeRelease(const QKeyEvent* key);
    void wake();
    void markerBack(quint64 serverTime);
    void markerLost();
    void paused();

    ScanPace m_pace;
    // The key on its way, and the widget it comes to next.
    const QEvent* m_event = nullptr;
    quint64 m_time = 0;
    int m_key = 0;
    bool m_atWindow = false;
    const QObject* m_next = nullptr;
    quint64 m_keysSeen = 0;

    std::deque<Held> m_held;
    std::deque<int> m_releases;  // the releases of keys held, not to reach anyone
    QTimer m_pause;
    DisplayMarker m_marker;
    QTimer m_markerWait;  // running while a marker is out
    bool m_byHand = false;
    bool m_lettingGo = false;
    bool m_waking = false;
};
