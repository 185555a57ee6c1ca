#pragma once

#include <QObject>
#include <QPointer>
#include <QTimer>
#include <deque>

#include "pages/kasir/scan_pace.h"

class KasirScan;
class KasirdetailPage;
class QKeyEvent;
class QWidget;

// The keys of the whole window, each judged once as it arrives (ScanPace), so
// a scan made anywhere on the till is told by its pace and a code begun over
// one grid and ended over a fresh one is one code. One for the application.
// On the grid's own screen and the product detail the keys go their way (the
// search field takes a code's characters; KasirScan). Everywhere else on the
// till (the shell's other tabs, the overlays over any of its screens, the
// payment screens and their alerts, the receipt) a run of keys is judged
// before any of it is applied: its characters are held, and go to the
// controls they were typed on once the run proves a person's (it ends in a
// pause, or its Enter is a person's); a scan's are dropped whole and its Enter
// presses nothing. Over the grid, its tabs and the receipt the scanned product
// goes into the cart; on the payment road it does not, and a message says so.
class TillKeys : public QObject {
public:
    static TillKeys* instance();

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

    // Where a key stands on the till: the grid's own screen, the product
    // detail, over either or on another of the shell's tabs (or a receipt:
    // the sale is over, the next one's products go into the cart), or a payment
    // screen and its overlays.
    enum class Where { Grid, Detail, Over, Pay };
    struct Road {
        bool till = false;
        KasirScan* scans = nullptr;  // the grid's scans, where a grid stands beneath
        Where where = Where::Over;
        KasirdetailPage* detail = nullptr;
    };
    struct Held {
        QPointer<QWidget> target;
        int key = 0;
        Qt::KeyboardModifiers modifiers;
        QString text;
        quint64 time = 0;
        ushort count = 1;
    };
    static Road roadOf(QWidget* widget);
    // Whether this is the key's first widget on its way: a key comes to the
    // window, then to the focused widget and up through its parents.
    bool firstSight(const QKeyEvent* key, QWidget* widget);
    // Judges the key at its first widget; true when it is held.
    bool judge(const QKeyEvent* key, QWidget* widget, const Road& road);
    void hold(const QKeyEvent* key, QWidget* widget);
    void letGo();
    bool takeRelease(const QKeyEvent* key);
    void paused();

    ScanPace m_pace;
    ScanPace::Enter m_enter = ScanPace::Enter::Person;
    // The key on its way, and the widget it comes to next.
    const QEvent* m_event = nullptr;
    quint64 m_time = 0;
    int m_key = 0;
    bool m_atWindow = false;
    const QObject* m_next = nullptr;

    std::deque<Held> m_held;
    std::deque<int> m_releases;  // the releases of keys held, not to reach anyone
    QTimer m_pause;
    bool m_byHand = false;
    bool m_lettingGo = false;
};
