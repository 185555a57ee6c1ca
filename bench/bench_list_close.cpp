// A long list closed as a person closes it: the owner's sales screen in the
// program's window as it ships (MyApp, signed in as the owner against the local
// backend in this process, 1400x900: the side menu stands as a panel beside
// it), its list filled to its last page, then another entry of that menu
// clicked ("Pelanggan"): the sales screen goes and the customers' screen comes.
// Beside it the same close of the same screen holding one page (1,000 rows),
// the two in turns, each first in every other round. Each close is watched
// from the click for 1.5 s, by which the next screen's first frame is on the
// screen (painted, and taken by the display server), the closed screen is gone
// and its memory has gone back (PageMemory::idle(): its rows destroyed and
// their blocks given back on the releasing thread), or longer until they are.
// Goals, at any load: the long list's close at most 1.2 times the short list's
// in the GUI thread's processor time over the whole close, and in the whole
// process's (every thread's: the work handed to the releasing thread is still
// the close's) (the ratios of the medians; the wall clock to the next screen
// shown beside them); no turn of the
// GUI thread (its work between two moments its event loop may wait) longer
// than a frame, 16 ms of processor time, in any close;
// and at most 10 MB of resident memory kept by a closed long list (resident
// once it has gone back, against before the list opened). Each close prints
// its turns past the frame with the fresh memory pages each touched.
// Run it on a real X display in a keyring of its own: xvfb-run -a -s
// "-screen 0 1600x1000x24" scripts/with-keyring.sh build-rel/bench/bench_list_close
// ("--rounds N", default 5; "--pages N" for the long list, default 100).

#include <QAbstractEventDispatcher>
#include <QEventLoop>
#include <QTest>
#include <QThread>
#include <algorithm>
#include <cstdio>
#include <optional>

#include "filled_screen.h"
#include "platform/display_sync.h"
#include "platform/page_memory.h"
#include "widgets/desktop_panel_body.h"
#include "widgets/menu.h"

using namespace Bench;

namespace {

constexpr double kRatioGoal = 1.2;
constexpr double kTurnGoalMs = 16;
constexpr double kKeptGoalMb = 10;
constexpr int kCustomersEntry = 10;  // the side menu's "Pelanggan"
// How long after the click a close is watched: the next screen shown, the
// closed list's memory back (once its hand-over has rested 250 ms).
constexpr int kWatchedMs = 1500;

struct Close {
    double shownMs = -1;        // the click to the next screen's first frame on the screen
    double cpuMs = -1;          // the GUI thread's processor time over the whole close
    double processCpuMs = -1;   // every thread's, the releasing thread's among them
    double longestCpu = 0;      // the longest turn of the GUI thread, processor time
    double keptMb = 0;          // resident after the close, beyond before the list opened
    int turns = 0;
    QString slowTurns;  // "n: processor ms" of turns past a frame of processor time
};

// Paints of `screen`'s widgets (or its own), once it is the navigator's top
// screen: the first one says so.
class NextScreenPainted : public QObject {
    Q_OBJECT
public:
    NextScreenPainted(Navigator* nav, const char* screen) : m_nav(nav), m_screen(screen) {
        QCoreApplication::instance()->installEventFilter(this);
    }
    bool painted = false;

Q_SIGNALS:
    void paintedNow();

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
            Q_EMIT paintedNow();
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

// The GUI thread's turns: the work between two moments its event loop may
// wait (QAbstractEventDispatcher::aboutToBlock), each turn's processor time;
// the waiting itself costs none, and nothing here keeps the loop from waiting.
class Turns : public QObject {
public:
    explicit Turns(Close& close) : m_close(close), m_cpu(threadCpuMs()), m_faults(minorFaults()) {
        connect(QAbstractEventDispatcher::instance(), &QAbstractEventDispatcher::aboutToBlock,
                this, &Turns::turned);
    }
    ~Turns() override { turned(); }

private:
    void turned() {
        const double cpu = threadCpuMs() - m_cpu;
        const long faults = minorFaults();
        m_close.longestCpu = std::max(m_close.longestCpu, cpu);
        if (cpu > kTurnGoalMs) {
            m_close.slowTurns += QStringLiteral(" %1%2: %3 (%4 fresh pages)")
                                     .arg(m_close.turns)
                                     .arg(m_close.shownMs < 0 ? "" : " (shown)")
                                     .arg(cpu, 0, 'f', 1)
                                     .arg(faults - m_faults);
        }
        ++m_close.turns;
        m_cpu = threadCpuMs();
        m_faults = faults;
    }

    Close& m_close;
    double m_cpu;
    long m_faults;
};

// The sales screen filled to `pages` pages, then closed by the panel's entry.
Close closeByMenu(const ScreenSession& session, int pages) {
    Close close;
    // Before the list opens: what the customers' screen shown now holds.
    settle();
    PageMemory::waitUntilReleased(60000);
    const qint64 before = residentBytes();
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
    PageMemory::waitUntilReleased(60000);
    QWidget* entry = menu->entryButton(kCustomersEntry);
    if (!entry || !entry->isVisible()) {
        std::fprintf(stderr, "the panel shows no \"Pelanggan\"\n");
        return close;
    }

    NextScreenPainted next(session.nav, "PelangganPage");
    const QPointer<QWidget> closed = session.nav->topScreen();
    QElapsedTimer clock;
    double startCpu = 0;
    double startProcessCpu = 0;
    QEventLoop loop;
    std::optional<Turns> turns;
    // Watched for a fixed stretch after the click, the same for every close, by
    // nothing that runs meanwhile (a timer that looked often would cost the
    // thread more the longer the close took): the next screen's paint is seen
    // as it comes, and the stretch is longer only if the close has not come
    // to its end by then, looked at every 100 ms.
    QTimer end;
    end.setSingleShot(true);
    QObject::connect(&next, &NextScreenPainted::paintedNow, &loop, [&] {
        QTimer::singleShot(0, &loop, [&] {
            // The paint has been flushed; on the screen once the server has it.
            DisplaySync::waitUntilShown();
            close.shownMs = msSince(clock);
        });
    });
    QObject::connect(&end, &QTimer::timeout, &loop, [&] {
        const bool done = close.shownMs >= 0 && !closed && PageMemory::idle();
        if (done) {
            close.cpuMs = threadCpuMs() - startCpu;
            close.processCpuMs = processCpuMs() - startProcessCpu;
            loop.quit();
        } else if (msSince(clock) > 60000) {
            loop.quit();
        } else {
            end.start(100);
        }
    });
    // The click, in a turn of its own as a person's click comes.
    QTimer::singleShot(0, &loop, [&] {
        clock.start();
        startCpu = threadCpuMs();
        startProcessCpu = processCpuMs();
        turns.emplace(close);
        QTest::mouseClick(entry, Qt::LeftButton);
        end.start(kWatchedMs);
    });
    loop.exec();
    turns.reset();
    if (close.cpuMs < 0) {
        std::fprintf(stderr, "the close did not come to its end (shown %s, the screen %s, "
                             "its memory %s)\n",
                     close.shownMs >= 0 ? "yes" : "no", closed ? "still there" : "gone",
                     PageMemory::idle() ? "back" : "not back");
        close.shownMs = -1;
        return close;
    }
    settle();
    PageMemory::waitUntilReleased(60000);
    const qint64 after = residentBytes();
    if (before >= 0 && after >= 0) {
        close.keptMb = double(after - before) / 1048576.0;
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

    std::vector<double> longShown, shortShown, longCpu, shortCpu, longKept;
    std::vector<double> longProcessCpu, shortProcessCpu;
    double longestLong = 0;
    double longestShort = 0;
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
            std::printf("  %s close: %.1f ms of processor time (%.1f ms, every thread), %d turns; "
                        "past 16 ms (turn: processor ms):%s; kept %.1f MB\n",
                        isLong ? "long" : "short", c.cpuMs, c.processCpuMs, c.turns,
                        c.slowTurns.isEmpty() ? " none" : qPrintable(c.slowTurns), c.keptMb);
            (isLong ? longShown : shortShown).push_back(c.shownMs);
            (isLong ? longCpu : shortCpu).push_back(c.cpuMs);
            (isLong ? longProcessCpu : shortProcessCpu).push_back(c.processCpuMs);
            if (isLong) {
                longKept.push_back(c.keptMb);
            }
            double& longest = isLong ? longestLong : longestShort;
            longest = std::max(longest, c.longestCpu);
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
    printRow(qPrintable(QStringLiteral("%1 rows: the GUI thread's processor time").arg(pages * 1000)),
             stats(longCpu));
    printRow("1,000 rows: the GUI thread's processor time", stats(shortCpu));
    printRow(qPrintable(QStringLiteral("%1 rows: every thread's processor time").arg(pages * 1000)),
             stats(longProcessCpu));
    printRow("1,000 rows: every thread's processor time", stats(shortProcessCpu));
    printRow(qPrintable(QStringLiteral("%1 rows: click to the next screen shown").arg(pages * 1000)),
             stats(longShown));
    printRow("1,000 rows: click to the next screen shown", stats(shortShown));
    printRatio("processor time, long list's close / short's", longCpu, shortCpu, kRatioGoal);
    // The rows' destruction and the blocks' hand-back moved to the releasing
    // thread are still the close's: the whole process is judged too.
    printRatio("  every thread's, long / short", longProcessCpu, shortProcessCpu, kRatioGoal);
    printRatioBeside("  wall clock to the next screen, long / short", longShown, shortShown);
    std::printf("  %-44s %8.2f ms\n", "longest turn, short list (processor time)",
                longestShort);
    std::printf("  %-44s %8.2f ms\n", "longest turn, long list (processor time)", longestLong);
    printGoal("longest turn of any close, processor time", std::max(longestLong, longestShort),
              "ms", kTurnGoalMs);
    const Stats kept = stats(longKept);
    std::printf("  %-44s %8.2f MB (%d closes)\n", "resident kept by a closed long list, median",
                kept.median, kept.runs);
    printGoal("resident kept by a closed long list, most", kept.max, "MB", kKeptGoalMb);
    std::printf("  %-44s %8.2f (%d cores)\n", "load average", loadAverage(),
                QThread::idealThreadCount());
    return exitStatus();
}

#include "bench_list_close.moc"
