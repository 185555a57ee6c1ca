#pragma once
// What the benchmark programs share: the figures (min, median, p90, max of runs
// and their ratio to a floor measured in the same run), the window set-up (a
// quiet offscreen platform, the program's style, no waits), the client's own
// reading of a reply, and an application that times what the event loop does
// for a window: layouts and paints (SORVINA_BENCH_PAINTS=1 also lists every
// widget's paint on the standard error, to see what a change repaints).

#include <qcoro/qcorotask.h>
#include <QAbstractEventDispatcher>
#include <QAbstractItemView>
#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QPaintEvent>
#include <QScrollBar>
#include <QString>
#include <QTimer>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <type_traits>
#include <utility>
#include <vector>

#include "apiservice/api_request.h"
#include "apiservice/session_store.h"
#include "models/json_text.h"
#include "platform/delay.h"

#if defined(Q_OS_UNIX)
#include <sys/resource.h>
#include <time.h>
#endif
#if defined(__GLIBC__)
#include <malloc.h>
#endif

#ifndef SORVINA_BENCH_CONFIG
#define SORVINA_BENCH_CONFIG "unknown"
#endif

namespace Bench {

struct Stats {
    int runs = 0;
    double min = 0;
    double median = 0;
    double p90 = 0;  // nearest rank
    double max = 0;
};

inline Stats stats(std::vector<double> ms) {
    Stats s;
    if (ms.empty()) {
        return s;
    }
    std::sort(ms.begin(), ms.end());
    const size_t n = ms.size();
    s.runs = int(n);
    s.min = ms.front();
    s.median = n % 2 ? ms[n / 2] : (ms[n / 2 - 1] + ms[n / 2]) / 2;
    s.p90 = ms[size_t(std::ceil(0.9 * double(n))) - 1];
    s.max = ms.back();
    return s;
}

inline double msSince(const QElapsedTimer& t) {
    return double(t.nsecsElapsed()) / 1e6;
}

// The ratio of two runs' medians, and its range over runs paired in order
// (each program run with the floor run beside it): min and max of the ratios.
struct Ratio {
    double median = 0;
    double min = 0;
    double max = 0;
};

inline Ratio ratio(const std::vector<double>& program, const std::vector<double>& floor) {
    Ratio r;
    const Stats p = stats(program);
    const Stats f = stats(floor);
    r.median = f.median > 0 ? p.median / f.median : 0;
    std::vector<double> paired;
    for (size_t i = 0; i < std::min(program.size(), floor.size()); ++i) {
        if (floor[i] > 0) {
            paired.push_back(program[i] / floor[i]);
        }
    }
    const Stats q = stats(paired);
    r.min = q.min;
    r.max = q.max;
    return r;
}

inline void printHeading(const char* title) {
    std::printf("%-46s %5s %8s %8s %8s %8s\n", title, "runs", "min ms", "median", "p90", "max");
}

inline void printRow(const char* label, const Stats& s) {
    std::printf("  %-44s %5d %8.3f %8.3f %8.3f %8.3f\n", label, s.runs, s.min, s.median, s.p90,
                s.max);
}

// Goals. Every goal a benchmark prints is judged where it is printed, and the
// program's exit status is 1 when any was missed (exitStatus()): a goal only
// printed could never fail.
inline int& missedGoals() {
    static int missed = 0;
    return missed;
}
// `met`, counted.
inline bool judged(bool met) {
    if (!met) {
        ++missedGoals();
    }
    return met;
}
inline const char* verdict(bool met) {
    return met ? "met" : "NOT met";
}
// 0 when every goal judged was met, else 1.
inline int exitStatus() {
    return missedGoals() > 0 ? 1 : 0;
}

// "label  value unit (goal at most G: met)", judged.
inline bool printGoal(const char* label, double value, const char* unit, double goal) {
    const bool met = judged(value <= goal);
    std::printf("  %-44s %8.2f %s (goal at most %g: %s)\n", label, value, unit, goal, verdict(met));
    return met;
}

// "program / floor": the ratio of the medians, the paired range, the goal; judged.
inline bool printRatio(const char* label, const std::vector<double>& program,
                       const std::vector<double>& floor, double goal) {
    const Ratio r = ratio(program, floor);
    const bool met = judged(r.median <= goal);
    std::printf("  %-44s %8.2f x  (paired %.2f-%.2f; goal at most %.1f: %s)\n", label, r.median,
                r.min, r.max, goal, verdict(met));
    return met;
}

// The same ratio shown beside a judged one, with no goal of its own.
inline void printRatioBeside(const char* label, const std::vector<double>& program,
                             const std::vector<double>& floor) {
    const Ratio r = ratio(program, floor);
    std::printf("  %-44s %8.2f x  (paired %.2f-%.2f)\n", label, r.median, r.min, r.max);
}

// The load average over the last minute; -1 where the platform does not say.
// Printed beside figures taken on a shared machine.
inline double loadAverage() {
    QFile file(QStringLiteral("/proc/loadavg"));
    return file.open(QIODevice::ReadOnly) ? file.readAll().split(' ').value(0).toDouble() : -1;
}

// A size line of /proc/self/status ("VmRSS:", "RssAnon:") in bytes; -1 where
// the platform does not say.
inline qint64 statusBytes(const QByteArray& key) {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly)) {
        return -1;
    }
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith(key)) {
            return line.mid(key.size()).trimmed().split(' ').first().toLongLong() * 1024;
        }
    }
    return -1;
}

// Resident memory in bytes; -1 where the platform does not say.
inline qint64 residentBytes() {
    return statusBytes("VmRSS:");
}

// The program's own resident memory, without the pages of its libraries and
// files (which a first paint maps in, shared and read back from disk at will):
// what a closed list may leave behind; -1 where /proc does not say.
inline qint64 anonymousResidentBytes() {
    return statusBytes("RssAnon:");
}

// Bytes the program holds on the heap (allocated and not freed), beside what
// is resident: the difference is memory freed but kept; -1 where the C library
// does not say.
inline qint64 heapInUse() {
#if defined(__GLIBC__) && (__GLIBC__ > 2 || (__GLIBC__ == 2 && __GLIBC_MINOR__ >= 33))
    return qint64(mallinfo2().uordblks + mallinfo2().hblkhd);
#else
    return -1;
#endif
}

// Pages of memory the process touched for the first time so far (minor page
// faults); 0 where the platform does not say.
inline long minorFaults() {
#if defined(Q_OS_UNIX)
    struct rusage usage {};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_minflt;
#else
    return 0;
#endif
}

// Milliseconds of processor time the calling thread has had; 0 where the
// platform does not say. Beside the wall clock it leaves out the time other
// processes had the processor: a ratio of two such times holds under any load.
inline double threadCpuMs() {
#if defined(Q_OS_UNIX)
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
#else
    return 0;
#endif
}

// Milliseconds of processor time the whole process has had, every thread of it;
// 0 where the platform does not say. Work moved off the GUI thread still counts.
inline double processCpuMs() {
#if defined(Q_OS_UNIX)
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
#else
    return 0;
#endif
}

// The offscreen platform warns on every window resize; the figures drown in it.
inline void quietOffscreen(QtMsgType type, const QMessageLogContext& context,
                           const QString& message) {
    if (type == QtInfoMsg ||
        message.contains(QLatin1String("does not support propagateSizeHints"))) {
        return;
    }
    std::fprintf(stderr, "%s\n", qPrintable(qFormatLogMessage(type, context, message)));
}

// "--pages N" among the arguments: N pages (at least 12), else `fallback`.
inline int pagesAsked(const QStringList& args, int fallback) {
    const qsizetype at = args.indexOf(QLatin1String("--pages"));
    return at >= 0 ? std::max(12, args.value(at + 1).toInt()) : fallback;
}

// The platform, the style and the waits every window benchmark runs with: set
// before the application is made.
inline void prepareWindowPlatform() {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    qInstallMessageHandler(quietOffscreen);
}

// The application of a window benchmark. It times, for the widgets of the
// process, what the event loop spends on them after a change: layouts (layout
// requests, resizes and the item views' delayed layouts) and paints (the
// windows' update requests with the paints they make). A layout or paint inside
// another is counted once, in the outer one.
class App : public QApplication {
public:
    // Made as the program's main() makes its application: nothing runs before it.
    App(int& argc, char** argv, const char* name) : QApplication(argc, argv) {
        std::setvbuf(stdout, nullptr, _IOLBF, 0);  // figures show as they come, also into a pipe
        setStyle(QStringLiteral("Fusion"));
        Delay::setScale(0);  // the program's waits (2 s before a page) are not measured
        std::printf("%s benchmark (%s build, Qt %s, platform %s)\n", name, SORVINA_BENCH_CONFIG,
                    qVersion(), qPrintable(QGuiApplication::platformName()));
    }

    double layoutMs = 0;
    double paintMs = 0;
    long layoutFaults = 0;  // fresh memory pages touched in layouts
    long paintFaults = 0;   // and in paints
    int paints = 0;         // paint events of any widget
    void resetPhases() {
        layoutMs = 0;
        paintMs = 0;
        layoutFaults = 0;
        paintFaults = 0;
        paints = 0;
    }

    bool notify(QObject* receiver, QEvent* event) override {
        const QEvent::Type type = event->type();
        if (type == QEvent::Paint) {
            ++paints;
            if (m_listPaints) {
                return listPaint(receiver, static_cast<QPaintEvent*>(event));
            }
        }
        const bool paint = type == QEvent::Paint || type == QEvent::UpdateRequest;
        const bool layout = type == QEvent::LayoutRequest || type == QEvent::Resize ||
                            (type == QEvent::Timer && qobject_cast<QAbstractItemView*>(receiver));
        if (m_depth > 0 || (!paint && !layout)) {
            return QApplication::notify(receiver, event);
        }
        ++m_depth;
        QElapsedTimer t;
        t.start();
        const long faultsBefore = minorFaults();
        const bool done = QApplication::notify(receiver, event);
        (paint ? paintMs : layoutMs) += msSince(t);
        (paint ? paintFaults : layoutFaults) += minorFaults() - faultsBefore;
        --m_depth;
        return done;
    }

private:
    // With SORVINA_BENCH_PAINTS set, every widget's paint goes to the standard
    // error: what was painted, where, and how long it took.
    bool listPaint(QObject* receiver, QPaintEvent* event) {
        QElapsedTimer t;
        t.start();
        const bool done = QApplication::notify(receiver, event);
        const QRect r = event->rect();
        std::fprintf(stderr, "paint %s \"%s\" %d,%d %dx%d %.3f ms\n",
                     receiver->metaObject()->className(), qPrintable(receiver->objectName()), r.x(),
                     r.y(), r.width(), r.height(), msSince(t));
        return done;
    }

    int m_depth = 0;
    const bool m_listPaints = qEnvironmentVariableIsSet("SORVINA_BENCH_PAINTS");
};

// Runs the event loop until nothing is left to do now: posted events, layouts
// and paints asked for, timers due. Timers that run later (a cursor's blink)
// are not waited for; an animation that keeps running (a spinner) ends it after
// a bounded number of turns. False then.
inline bool settle(int maxTurns = 500) {
    QAbstractEventDispatcher* dispatcher = QAbstractEventDispatcher::instance();
    int quiet = 0;
    for (int turn = 0; turn < maxTurns; ++turn) {
        QCoreApplication::sendPostedEvents();
        quiet = dispatcher->processEvents(QEventLoop::AllEvents) ? 0 : quiet + 1;
        if (quiet == 2) {
            return true;
        }
    }
    return false;
}

// Turns the event loop until `done` holds.
template <typename F>
void waitUntil(F done) {
    while (!done()) {
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 5);
    }
}

// A received reply read as the client reads it (judged, then mapped, as sendThen
// does): `request` as the operation builds it, `map` its mapper.
template <typename F>
auto readReply(const ApiRequest& request, const QByteArray& body, F map) {
    HttpReply http;
    http.status = 200;
    http.body = body;
    const ApiReply reply = ApiClient::judge(request, http);
    return map(reply);
}

// A GET of the API as the Repository builds it, at an address that is never
// asked for (the benchmarks read replies they hold).
inline ApiRequest apiGet(const char* path) {
    return ApiRequest::get(QStringLiteral("http://127.0.0.1/app/v1/"), QString::fromLatin1(path));
}

// A received page of a list operation read as the Repository's list operations
// read theirs.
template <typename Model>
Result<Model> readPageReply(const char* path, const QByteArray& body) {
    return readReply(apiGet(path), body,
                     [](const ApiReply& reply) { return reply.record(&Model::fromJson); });
}

// The signed-in store's id as a sign-in leaves it (rows read it for their photos'
// addresses), kept in a preference file in `dir`: the user's own stays as it is.
inline void storeSignedInStore(const QString& dir, const QString& idToko) {
    SessionStore::instance().resetForTests(dir + QStringLiteral("/signin.json"));
    auto writing = SessionStore::instance().setValue(Keys::idToko, idToko);
    QCoro::waitFor(std::move(writing));
}

// One frame of scrolling: a wheel step of 40 px (back to the top at the end of
// the rows) and the paint of what shows.
inline double scrollFrame(QAbstractItemView* rows) {
    QScrollBar* bar = rows->verticalScrollBar();
    if (bar->value() + 40 > bar->maximum()) {
        bar->setValue(0);
        rows->viewport()->repaint();
    }
    QElapsedTimer t;
    t.start();
    bar->setValue(bar->value() + 40);
    rows->viewport()->repaint();
    return msSince(t);
}

// `frames` frames of scrolling from the middle of the rows.
inline std::vector<double> scrollFrames(QAbstractItemView* rows, int frames) {
    QScrollBar* bar = rows->verticalScrollBar();
    bar->setValue(bar->maximum() / 2);
    rows->viewport()->repaint();
    std::vector<double> ms;
    for (int i = 0; i < frames; ++i) {
        ms.push_back(scrollFrame(rows));
    }
    return ms;
}

// The frames of two lists taken in turns, each first in every other turn: both
// meet the same moments of the machine (a frame here took 0.75 ms or 1.3 ms
// for minutes at a time, whatever the list), so their ratio tells what the
// rows' count costs.
inline std::pair<std::vector<double>, std::vector<double>> scrollFramesInTurns(QAbstractItemView* a,
                                                                               QAbstractItemView* b,
                                                                               int frames) {
    for (QAbstractItemView* rows : {a, b}) {
        rows->verticalScrollBar()->setValue(rows->verticalScrollBar()->maximum() / 2);
        rows->viewport()->repaint();
    }
    std::vector<double> msA;
    std::vector<double> msB;
    for (int i = 0; i < frames; ++i) {
        if (i % 2 == 0) {
            msA.push_back(scrollFrame(a));
            msB.push_back(scrollFrame(b));
        } else {
            msB.push_back(scrollFrame(b));
            msA.push_back(scrollFrame(a));
        }
    }
    return {std::move(msA), std::move(msB)};
}

}  // namespace Bench
