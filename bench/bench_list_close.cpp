// A long list closed as a person closes it: the owner's sales screen in the
// program's window as it ships (MyApp, signed in as the owner against the local
// backend in this process, 1400x900: the side menu stands as a panel beside
// it), its list filled to its last page, then another entry of that menu
// clicked ("Pelanggan"): the sales screen goes and the customers' screen comes.
// Timed from the click until the next screen's first frame is on the screen
// (painted, and taken by the display server), beside the same close of the
// same screen holding one page (1,000 rows), the two in turns, each first in
// every other round. Every turn of the event loop is watched from the click
// until the closed list's memory has gone back (its rows freed a page per
// turn, then the heap's free pages handed back) and ten turns more.
// Goals, at any load: the long list's close at most 1.2 times the short list's
// (the ratio of the medians), and no turn of the loop in any close longer than
// a frame, 16 ms, of the GUI thread's processor time (beside the wall clock's,
// shown: under load the thread waits for a processor too). Each close prints
// its turns past the frame, marked once the next screen was shown and once the
// memory was given back, with the fresh memory pages each touched.
// Run it on a real X display in a keyring of its own: xvfb-run -a -s
// "-screen 0 1600x1000x24" scripts/with-keyring.sh build-rel/bench/bench_list_close
// ("--rounds N", default 5; "--pages N" for the long list, default 100).

#include <QAbstractEventDispatcher>
#include <QEventLoop>
#include <QTest>
#include <QThread>
#include <algorithm>
#include <cstdio>

#include "filled_screen.h"
#include "platform/display_sync.h"
#include "platform/freed_memory.h"
#include "widgets/desktop_panel_body.h"
#include "widgets/menu.h"

using namespace Bench;

namespace {

constexpr double kRatioGoal = 1.2;
constexpr double kTurnGoalMs = 16;
constexpr int kCustomersEntry = 10;  // the side menu's "Pelanggan"

struct Close {
    double shownMs = -1;         // the click to the next screen's first frame on the screen
    double shownCpuMs = -1;      // the GUI thread's processor time meanwhile
    double longestTurnCpu = 0;   // of the whole close, memory given back included
    double longestTurnWall = 0;  // the same turn's wall clock
    int turns = 0;
    QString slowTurns;  // "turn: processor/wall ms" of turns past a frame of processor time
};

// Paints of `screen`'s widgets (or its own), once it is the navigator's top screen.
class NextScreenPainted : public QObject {
public:
    NextScreenPainted(Navigator* nav, const char* screen) : m_nav(nav), m_screen(screen) {
        QCoreApplication::instance()->installEventFilter(this);
    }
    bool painted = false;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (painted || event->type() != QEvent::Paint || !watched->isWidgetType()) {
            return false;
        }
        auto* widget = static_cast<QWidget*>(watched);
        QWidget* top = m_nav->topScreen();
        if (top && top->inherits(m_screen) && widget->isVisible() &&
            (widget == top || top->isAncestorOf(widget))) {
            painted = true;
        }
        return false;
    }

private:
    Navigator* m_nav;
    const char* m_screen;
};

MenuPage* panelMenu(Navigator* nav) {
    QWidget* top = nav->topScreen();
    auto* body = top ? top->findChild<DesktopPanelBody*>() : nullptr;
    return body ? qobject_cast<MenuPage*>(body->panel()) : nullptr;
}

// The sales screen filled to `pages` pages, then closed by the panel's entry.
Close closeByMenu(const ScreenSession& session, int pages) {
    Close close;
    if (!openFilled(session, QStringLiteral("transaksi"), pages)) {
        std::fprintf(stderr, "the sales screen has no list\n");
        return close;
    }
    MenuPage* menu = panelMenu(session.nav);
    if (!menu) {
        std::fprintf(stderr, "no side panel: is the window 1400 wide?\n");
        return close;
    }
    waitUntil([menu] { return menu->isSettled(); });
    // The screen the sales screen replaced is deleted as the program's loop
    // deletes it, long before a person's click: opened outside an event loop,
    // its deletion would wait for the close's loop and repaint the window in
    // the click's turn.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    settle();
    QWidget* entry = menu->entryButton(kCustomersEntry);
    if (!entry || !entry->isVisible()) {
        std::fprintf(stderr, "the panel shows no \"Pelanggan\"\n");
        return close;
    }

    NextScreenPainted next(session.nav, "PelangganPage");
    const int givenBefore = FreedMemory::givenBack();
    QElapsedTimer clock;
    double startCpu = 0;
    double lastWall = 0;
    double lastCpu = 0;
    long lastFaults = 0;
    int turnsAfterGiven = -1;
    QEventLoop loop;
    QTimer turn;
    turn.setInterval(0);
    QObject::connect(&turn, &QTimer::timeout, [&] {
        const double wall = msSince(clock);
        const double cpu = threadCpuMs();
        if (cpu - lastCpu > close.longestTurnCpu) {
            close.longestTurnCpu = cpu - lastCpu;
            close.longestTurnWall = wall - lastWall;
        }
        const long faults = minorFaults();
        if (cpu - lastCpu > kTurnGoalMs) {
            close.slowTurns += QStringLiteral(" %1%2: %3/%4 (%5 fresh pages)")
                                   .arg(close.turns)
                                   .arg(close.shownMs < 0     ? ""
                                        : turnsAfterGiven < 0 ? " (shown)"
                                                              : " (shown, given back)")
                                   .arg(cpu - lastCpu, 0, 'f', 1)
                                   .arg(wall - lastWall, 0, 'f', 1)
                                   .arg(faults - lastFaults);
        }
        ++close.turns;
        if (close.shownMs < 0 && next.painted) {
            // The paint has been flushed; on the screen once the server has it.
            DisplaySync::waitUntilShown();
            close.shownMs = msSince(clock);
            close.shownCpuMs = threadCpuMs() - startCpu;
        }
        if (turnsAfterGiven < 0 && FreedMemory::givenBack() > givenBefore) {
            turnsAfterGiven = 0;
        }
        if ((turnsAfterGiven >= 0 && ++turnsAfterGiven > 10) || wall > 20000) {
            loop.quit();
        }
        lastWall = msSince(clock);
        lastCpu = threadCpuMs();
        lastFaults = minorFaults();
    });
    // The click, in a turn of its own as a person's click comes.
    QTimer::singleShot(0, &loop, [&] {
        clock.start();
        startCpu = threadCpuMs();
        lastCpu = startCpu;
        lastFaults = minorFaults();
        QTest::mouseClick(entry, Qt::LeftButton);
        turn.start();
    });
    loop.exec();
    turn.stop();
    if (turnsAfterGiven < 0) {
        std::fprintf(stderr, "the closed list's memory was not given back\n");
    }
    return close;
}

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && !qEnvironmentVariableIsEmpty("DISPLAY")) {
        qputenv("QT_QPA_PLATFORM", "xcb");
    }
    prepareWindowPlatform();
    App app(argc, argv, "Long list closed by the side menu");
    if (QGuiApplication::platformName() == QLatin1String("offscreen")) {
        std::printf("offscreen: run it under xvfb-run -a for figures that mean something\n");
    }
    const QStringList args = app.arguments().mid(1);
    const int pages = pagesAsked(args, 100);
    const qsizetype at = args.indexOf(QLatin1String("--rounds"));
    const int rounds = at >= 0 ? std::max(1, args.value(at + 1).toInt()) : 5;
    const ScreenSession session = openOwnerSession(QSize(1400, 900));
    // The page's wait (2 s) shortened; the requests' deadline kept far above a page's reply.
    Delay::setScale(0.1);
    std::printf("load average %.2f (%d cores)\n", loadAverage(), QThread::idealThreadCount());

    std::vector<double> longShown, shortShown, longCpu, shortCpu;
    double longestLong = 0;
    double longestShort = 0;
    double longestLongWall = 0;
    double longestShortWall = 0;
    bool complete = true;
    // One round not counted first: the screens' first building.
    for (int round = 0; round <= rounds; ++round) {
        for (int i = 0; i < 2; ++i) {
            const bool isLong = (round % 2 == 0) == (i == 0);
            const Close c = closeByMenu(session, isLong ? pages : 1);
            if (c.shownMs < 0) {
                complete = false;
                break;
            }
            if (round == 0) {
                continue;
            }
            std::printf(
                "  %s close: %d turns; past 16 ms of processor time (turn: processor/wall "
                "ms):%s\n",
                isLong ? "long" : "short", c.turns,
                c.slowTurns.isEmpty() ? " none" : qPrintable(c.slowTurns));
            (isLong ? longShown : shortShown).push_back(c.shownMs);
            (isLong ? longCpu : shortCpu).push_back(c.shownCpuMs);
            double& longest = isLong ? longestLong : longestShort;
            if (c.longestTurnCpu > longest) {
                longest = c.longestTurnCpu;
                (isLong ? longestLongWall : longestShortWall) = c.longestTurnWall;
            }
        }
        if (!complete) {
            break;
        }
    }
    TestSupport::clearSession();
    if (!complete) {
        std::fprintf(stderr, "a close did not come to its end\n");
        return 1;
    }
    std::printf("\n");
    printHeading("Sales screen closed by \"Pelanggan\" (ms)");
    printRow(
        qPrintable(QStringLiteral("%1 rows: click to the next screen shown").arg(pages * 1000)),
        stats(longShown));
    printRow("  the GUI thread's processor time", stats(longCpu));
    printRow("1,000 rows: click to the next screen shown", stats(shortShown));
    printRow("  the GUI thread's processor time", stats(shortCpu));
    printRatio("long list's close / short list's", longShown, shortShown, kRatioGoal);
    printRatioBeside("  processor time, long / short", longCpu, shortCpu);
    std::printf("  %-44s %8.2f ms (wall %.2f)\n", "longest turn, short list (processor time)",
                longestShort, longestShortWall);
    std::printf("  %-44s %8.2f ms (wall %.2f)\n", "longest turn, long list (processor time)",
                longestLong, longestLongWall);
    printGoal("longest turn of any close, processor time", std::max(longestLong, longestShort),
              "ms", kTurnGoalMs);
    std::printf("  %-44s %8.2f (%d cores)\n", "load average", loadAverage(),
                QThread::idealThreadCount());
    return exitStatus();
}
