// Window resizes of the program's window as it ships, a 100,000-row list in
// it, beside a bare Qt window's resizes through the same sizes, in the same
// run: the owner's sales screen (its title bar, the tabs "Toko" | "Kasir", the
// side menu as a panel where the width allows, the store's list filled to its
// last 1,000-row page) and the notifications screen likewise, each resized
// narrower, wider and taller and back as a window manager resizes a window:
// from the X server's side (resize_probe.h), each resize timed until the
// window's pixels, as the server shows them, have settled. The pages come from
// the local backend in this process, as the backend sends them, through the
// screens' own requests. The bare window is this program again ("--bare"): a
// process of its own with a line of text in its middle, which it paints anew
// at each size, resized to each size in turn between the program's own, so
// that both meet the same load. The two stand side by side, never one over the
// other (a covered window's picture costs the X server less), and take turns
// at going first.
// Goals, at any load, for each of the four resizes on its own: the program's
// median and its p90 each at most 1.5 times the bare window's; and over all of
// them its own part (its GUI thread's processor time until the pixels settled)
// at most 50 ms at p90. "--pages N" fills fewer pages, "--rounds N" resizes N
// times each (default 120); "transaksi" or "notifikasi" resizes that screen
// alone. Run it on a real X display wide enough for both windows, in a
// keyring of its own (the sign-in is stored as the program stores it):
// xvfb-run -a -s "-screen 0 3000x1100x24" scripts/with-keyring.sh
// build-rel/bench/bench_resize. SORVINA_BENCH_SHOTS=<folder> saves the
// window at each size.

#include <QFile>
#include <QLabel>
#include <QProcess>
#include <QScreen>
#include <QSocketNotifier>
#include <QThread>
#include <QVBoxLayout>
#include <QWidget>
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <iterator>

#include "filled_screen.h"
#include "resize_probe.h"

using namespace Bench;

namespace {

constexpr double kRatioGoal = 1.5;
constexpr double kGoalMs = 50;

const QSize kSizes[] = {{800, 720}, {1000, 720}, {1400, 900}, {1000, 720}};
// The bare window's place: right of the list's window at its widest.
constexpr int kBareLeft = 1400 + 40;
const QSize kScreenNeeded(kBareLeft + 1400, 900);

// The floor: a window with a line of text in its middle, shown beside the
// program's; it says its window's id and then only turns its event loop (the
// probe resizes it). Its text moves with every size, so each resize shows
// only once the window has painted its new picture, as the program's must: a
// window of one colour shows its final pixels as soon as the server cuts it
// to the new size, a time no painted window can come near.
int bareWindow(int argc, char** argv) {
    prepareWindowPlatform();
    QApplication app(argc, argv);
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    layout->addWidget(new QLabel(QStringLiteral("Sorvina")), 0, Qt::AlignCenter);
    window.move(kBareLeft, 0);
    window.resize(kSizes[1]);
    window.show();
    settle();
    std::printf("ready %llu\n", static_cast<unsigned long long>(window.winId()));
    std::fflush(stdout);
    // Ends when its standard input closes.
    QFile input;
    input.open(stdin, QIODevice::ReadOnly);
    QSocketNotifier closed(0, QSocketNotifier::Read);
    QObject::connect(&closed, &QSocketNotifier::activated, &app, [&] {
        if (input.read(64).isEmpty()) {
            app.quit();
        }
    });
    return app.exec();
}

class BareWindow {
public:
    bool start() {
        m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        m_process.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--bare")});
        if (!m_process.waitForStarted(30000)) {
            return false;
        }
        const QList<QByteArray> words = readLine().split(' ');
        window = words.value(1).toUInt();
        return words.value(0) == "ready" && window != 0;
    }
    ~BareWindow() {
        m_process.closeWriteChannel();
        if (!m_process.waitForFinished(30000)) {
            m_process.kill();
            m_process.waitForFinished();
        }
    }
    quint32 window = 0;

private:
    QByteArray readLine() {
        while (!m_process.canReadLine()) {
            if (!m_process.waitForReadyRead(60000)) {
                return {};
            }
        }
        return m_process.readLine().trimmed();
    }
    QProcess m_process;
};

bool measure(App& app, ResizeProbe& probe, BareWindow& bare, const ScreenSession& session,
             const QString& name, int pages, int rounds) {
    QWidget* window = session.window.get();
    window->move(0, 0);
    window->resize(kSizes[1]);
    PagedListView* view = openFilled(session, name, pages);
    if (!view) {
        std::fprintf(stderr, "the %s screen has no list\n", qPrintable(name));
        return judged(false);
    }
    const auto programWindow = quint32(window->winId());
    const int rows = view->model()->rowCount();
    int unsettled = 0;
    const auto resized = [&](quint32 id, QSize size, std::vector<double>& into) {
        const ResizeProbe::Settled settled = probe.resize(id, size);
        if (!settled.found) {
            ++unsettled;
        }
        into.push_back(settled.ms);
        return settled;
    };
    // One round of every size first, not counted: both windows' first pictures of each size.
    const QString shots = qEnvironmentVariable("SORVINA_BENCH_SHOTS");
    std::vector<double> warm;
    for (const QSize& size : kSizes) {
        resized(programWindow, size, warm);
        resized(bare.window, size, warm);
        if (!shots.isEmpty()) {
            window->grab().save(QStringLiteral("%1/resize_%2_%3x%4.png")
                                    .arg(shots, name)
                                    .arg(size.width())
                                    .arg(size.height()));
        }
    }
    unsettled = 0;
    std::vector<double> listMs;
    std::vector<double> bareMs;
    std::vector<double> layoutMs;
    std::vector<double> paintMs;
    std::vector<double> frames;
    std::vector<double> cpuMs;  // the GUI thread's processor time until the pixels settled
    for (int i = 0; i < rounds; ++i) {
        const QSize size = kSizes[i % std::size(kSizes)];
        // Whichever goes first meets the X server just after the other's
        // picture: each goes first in every other pass through the sizes.
        const bool bareFirst = (i / std::size(kSizes)) % 2 == 1;
        if (bareFirst) {
            resized(bare.window, size, bareMs);
        }
        app.resetPhases();
        const double cpuBefore = threadCpuMs();
        const ResizeProbe::Settled settled = resized(programWindow, size, listMs);
        cpuMs.push_back(threadCpuMs() - cpuBefore);
        frames.push_back(settled.changes);
        layoutMs.push_back(app.layoutMs);
        paintMs.push_back(app.paintMs);
        if (!bareFirst) {
            resized(bare.window, size, bareMs);
        }
    }
    const Stats list = stats(listMs);
    const Stats floor = stats(bareMs);
    std::printf("\n");
    printHeading(
        qPrintable(QStringLiteral("%1: window resized at %2 rows, until its pixels settle")
                       .arg(name == QLatin1String("transaksi") ? QStringLiteral("Sales")
                                                               : QStringLiteral("Notifications"))
                       .arg(rows)));
    printRow("bare Qt window, the same sizes (floor)", floor);
    printRow("the program's window", list);
    printRow("  its layouts (GUI thread)", stats(layoutMs));
    printRow("  its paints (GUI thread)", stats(paintMs));
    printRow("  its GUI thread's processor time", stats(cpuMs));
    printRow("  changes of its pixels on the way", stats(frames));
    // Judged size by size: the X server's own work differs from one kind of
    // resize to another (a window made wider waits for its new picture, one
    // made narrower far less), so a goal over all sizes together would let a
    // slow kind hide behind the others.
    bool met = true;
    for (size_t k = 0; k < std::size(kSizes); ++k) {
        std::vector<double> bySize[2];
        std::vector<double> cpuBySize;
        for (size_t i = k; i < listMs.size(); i += std::size(kSizes)) {
            bySize[0].push_back(listMs[i]);
            bySize[1].push_back(bareMs[i]);
            cpuBySize.push_back(cpuMs[i]);
        }
        const QSize from = kSizes[(k + std::size(kSizes) - 1) % std::size(kSizes)];
        const QString step = QStringLiteral("%1x%2 to %3x%4")
                                 .arg(from.width())
                                 .arg(from.height())
                                 .arg(kSizes[k].width())
                                 .arg(kSizes[k].height());
        const Stats program = stats(bySize[0]);
        const Stats bare = stats(bySize[1]);
        std::printf("\n");
        printRow(qPrintable(step + QStringLiteral(": bare window")), bare);
        printRow(qPrintable(step + QStringLiteral(": the program")), program);
        printRow(qPrintable(step + QStringLiteral(": its processor time")), stats(cpuBySize));
        met = printGoal(qPrintable(step + QStringLiteral(", median / bare")),
                        bare.median > 0 ? program.median / bare.median : 0, "x ", kRatioGoal) &&
              met;
        met = printGoal(qPrintable(step + QStringLiteral(", p90 / bare")),
                        bare.p90 > 0 ? program.p90 / bare.p90 : 0, "x ", kRatioGoal) &&
              met;
    }
    if (unsettled > 0) {
        std::printf("  %d resizes did not settle within the limit\n", unsettled);
    }
    // What the X server does for a resize is the same for both windows and,
    // at any load, beyond a time a user feels even for the bare one (a bare
    // window widened waited 40-60 ms for its new picture): the time goal is
    // the program's own part, the GUI thread's processor time until its
    // pixels settled (its wall clock grows with the load).
    const bool msMet =
        printGoal("p90, its GUI thread's processor time", stats(cpuMs).p90, "ms", kGoalMs);
    std::printf("  %-44s %8.2f (%d cores)\n", "load average", loadAverage(),
                QThread::idealThreadCount());
    return met && msMet && judged(unsettled == 0);
}

}  // namespace

int main(int argc, char** argv) {
    if (std::any_of(argv + 1, argv + argc,
                    [](const char* a) { return !std::strcmp(a, "--bare"); })) {
        return bareWindow(argc, argv);
    }
    // The resize is seen from an X server.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && !qEnvironmentVariableIsEmpty("DISPLAY")) {
        qputenv("QT_QPA_PLATFORM", "xcb");
    }
    prepareWindowPlatform();
    App app(argc, argv, "Window resize");
    if (const QSize screen = QGuiApplication::primaryScreen()->size();
        screen.width() < kScreenNeeded.width() || screen.height() < kScreenNeeded.height()) {
        std::printf(
            "the screen, %dx%d, cannot hold both windows side by side: run it under\n"
            "xvfb-run -a -s \"-screen 0 %dx%dx24\" for figures that mean something\n",
            screen.width(), screen.height(), kScreenNeeded.width() + 160,
            kScreenNeeded.height() + 200);
    }
    const QStringList args = app.arguments().mid(1);
    const int pages = pagesAsked(args, 100);
    const qsizetype at = args.indexOf(QLatin1String("--rounds"));
    const int rounds = at >= 0 ? std::max(10, args.value(at + 1).toInt()) : 120;
    QStringList lists;
    for (const char* name : {"transaksi", "notifikasi"}) {
        if (args.contains(QLatin1String(name))) {
            lists << QLatin1String(name);
        }
    }
    if (lists.isEmpty()) {
        lists = {QStringLiteral("transaksi"), QStringLiteral("notifikasi")};
    }
    if (QGuiApplication::platformName() != QLatin1String("xcb")) {
        std::fprintf(stderr, "the resize is read from an X server: run it on one\n");
        return 2;
    }
    ResizeProbe probe;
    if (!probe.start()) {
        std::fprintf(stderr, "the X display cannot be read\n");
        return 2;
    }
    BareWindow bare;
    if (!bare.start()) {
        std::fprintf(stderr, "the bare window did not start\n");
        return 2;
    }
    const ScreenSession session = openOwnerSession(kSizes[1]);
    // The page's wait (2 s) shortened; the requests' deadline kept far above a page's reply.
    Delay::setScale(0.1);
    for (const QString& name : lists) {
        measure(app, probe, bare, session, name, pages, rounds);
    }
    TestSupport::clearSession();
    return exitStatus();
}
