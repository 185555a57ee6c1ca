// Window resizes of the program's window as it ships, a 100,000-row list in
// it, beside a bare Qt window's resizes through the same sizes, in the same
// run: the owner's sales screen (its title bar, the tabs "Toko" | "Kasir", the
// side menu as a panel where the width allows, the store's list filled to its
// last 1,000-row page) and the notifications screen likewise, each resized
// narrower, wider and taller and back; each resize timed until the window has
// settled (the rows in view placed anew, the window painted). The pages come
// from the local backend in this process, as the backend sends them, through
// the screens' own requests. The bare window is this program again ("--bare"):
// a process of its own with nothing but Qt's defaults, told each size in turn
// between the program's own, so that both meet the same load. The two stand
// side by side, never one over the other (a covered window's picture costs
// the X server less), and take turns at going first.
// Goals, at any load: the program's p90 at most 1.5 times the bare window's,
// and at most 50 ms. "--pages N" fills fewer pages, "--rounds N" resizes N
// times each (default 120: the p90 of 40 beside a CPU hog ranged from 0.6 to
// 2.2 times the bare window's, run to run); "transaksi" or "notifikasi"
// resizes that screen alone. Run it on a real X display wide enough for both
// windows, in a keyring of its own (the sign-in is stored as the program
// stores it): xvfb-run -a -s "-screen 0 3000x1100x24" scripts/with-keyring.sh
// build-rel/bench/bench_resize. Offscreen, a bare window's resize is a copy in
// memory. SORVINA_BENCH_SHOTS=<folder> saves the window at each size.

#include <QFile>
#include <QProcess>
#include <QScreen>
#include <QThread>
#include <QWidget>
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <iterator>

#include "long_lists.h"
#include "pages/notifikasi/notifikasi_page.h"
#include "pages/transaksikasir/transaksikasirtoko_page.h"
#include "screen_session.h"

using namespace Bench;

namespace {

constexpr double kRatioGoal = 1.5;
constexpr double kGoalMs = 50;

const QSize kSizes[] = {{800, 720}, {1000, 720}, {1400, 900}, {1000, 720}};
// The bare window's place: right of the list's window at its widest.
constexpr int kBareLeft = 1400 + 40;
const QSize kScreenNeeded(kBareLeft + 1400, 900);

double resizeAndSettle(QWidget* window, QSize size) {
    QElapsedTimer t;
    t.start();
    window->resize(size);
    settle();
    return msSince(t);
}

// The floor: a bare window, resized to each "width height" line read from the
// standard input, answering with the milliseconds it took.
int bareWindow(int argc, char** argv) {
    prepareWindowPlatform();
    QApplication app(argc, argv);
    QWidget window;
    window.move(kBareLeft, 0);
    window.resize(kSizes[1]);
    window.show();
    settle();
    std::printf("ready\n");
    std::fflush(stdout);
    char line[64];
    while (std::fgets(line, sizeof line, stdin)) {
        int width = 0;
        int height = 0;
        if (std::sscanf(line, "%d %d", &width, &height) != 2) {
            break;
        }
        std::printf("%.4f\n", resizeAndSettle(&window, QSize(width, height)));
        std::fflush(stdout);
    }
    return 0;
}

class BareWindow {
public:
    bool start() {
        m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        m_process.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--bare")});
        return m_process.waitForStarted(30000) && readLine() == "ready";
    }
    double resize(QSize size) {
        m_process.write(QStringLiteral("%1 %2\n").arg(size.width()).arg(size.height()).toLatin1());
        return readLine().toDouble();
    }
    ~BareWindow() {
        m_process.closeWriteChannel();
        if (!m_process.waitForFinished(30000)) {
            m_process.kill();
            m_process.waitForFinished();
        }
    }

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

// The load average over the last minute; -1 where the platform does not say.
double loadAverage() {
    QFile file(QStringLiteral("/proc/loadavg"));
    return file.open(QIODevice::ReadOnly) ? file.readAll().split(' ').value(0).toDouble() : -1;
}

// The screen of `name` in the program's window, its list filled to its last
// page as a user scrolling to the end gets it; the list, or none.
PagedListView* openFilled(const ScreenSession& session, const QString& name, int pages) {
    const bool sales = name == QLatin1String("transaksi");
    const QString path = sales ? QStringLiteral("app/v1/transaksikasirtoko/list")
                               : QStringLiteral("app/v1/notifikasi/list");
    for (int p = 1; p <= pages; ++p) {
        session.backend->failNext(
            path, localbackend::Fault::body(
                      200, sales ? salesPage(p, pages) : notificationPage(p, pages)));
    }
    QWidget* screen = sales ? static_cast<QWidget*>(new TransaksikasirtokoPage)
                            : static_cast<QWidget*>(new NotifikasiPage);
    session.nav->pushAndRemoveAll(screen);
    PagedListView* view = screen->findChild<PagedListView*>(
        sales ? QStringLiteral("tokoList") : QString(), Qt::FindChildrenRecursively);
    if (!view) {
        return nullptr;
    }
    scrollToPage(view, pages);
    return view;
}

bool measure(App& app, BareWindow& bare, const ScreenSession& session, const QString& name,
             int pages, int rounds) {
    QWidget* window = session.window.get();
    window->move(0, 0);
    window->resize(kSizes[1]);
    PagedListView* view = openFilled(session, name, pages);
    if (!view) {
        std::fprintf(stderr, "the %s screen has no list\n", qPrintable(name));
        return judged(false);
    }
    const int rows = view->model()->rowCount();
    // One round of every size first, not counted: both windows' first pictures of each size.
    const QString shots = qEnvironmentVariable("SORVINA_BENCH_SHOTS");
    for (const QSize& size : kSizes) {
        resizeAndSettle(window, size);
        bare.resize(size);
        if (!shots.isEmpty()) {
            window->grab().save(QStringLiteral("%1/resize_%2_%3x%4.png")
                                    .arg(shots, name)
                                    .arg(size.width())
                                    .arg(size.height()));
        }
    }
    std::vector<double> listMs;
    std::vector<double> bareMs;
    std::vector<double> layoutMs;
    std::vector<double> paintMs;
    for (int i = 0; i < rounds; ++i) {
        const QSize size = kSizes[i % std::size(kSizes)];
        // Whichever goes first meets the X server just after the other's
        // picture: each goes first in every other pass through the sizes.
        const bool bareFirst = (i / std::size(kSizes)) % 2 == 1;
        if (bareFirst) {
            bareMs.push_back(bare.resize(size));
        }
        app.resetPhases();
        listMs.push_back(resizeAndSettle(window, size));
        layoutMs.push_back(app.layoutMs);
        paintMs.push_back(app.paintMs);
        if (!bareFirst) {
            bareMs.push_back(bare.resize(size));
        }
    }
    const Stats list = stats(listMs);
    const Stats floor = stats(bareMs);
    std::printf("\n");
    printHeading(
        qPrintable(QStringLiteral("%1: window resized at %2 rows")
                       .arg(name == QLatin1String("transaksi") ? QStringLiteral("Sales")
                                                               : QStringLiteral("Notifications"))
                       .arg(rows)));
    printRow("bare Qt window, the same sizes (floor)", floor);
    printRow("the program's window", list);
    printRow("  layouts", stats(layoutMs));
    printRow("  paints", stats(paintMs));
    const bool ratioMet = printGoal("p90, program / bare window",
                                    floor.p90 > 0 ? list.p90 / floor.p90 : 0, "x ", kRatioGoal);
    const bool msMet = printGoal("p90, the program's window", list.p90, "ms", kGoalMs);
    std::printf("  %-44s %8.2f (%d cores)\n", "load average", loadAverage(),
                QThread::idealThreadCount());
    return ratioMet && msMet;
}

}  // namespace

int main(int argc, char** argv) {
    if (std::any_of(argv + 1, argv + argc,
                    [](const char* a) { return !std::strcmp(a, "--bare"); })) {
        return bareWindow(argc, argv);
    }
    // A real X display where there is one: offscreen, the bare window's resize
    // is a copy in memory, and the ratio says little.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && !qEnvironmentVariableIsEmpty("DISPLAY")) {
        qputenv("QT_QPA_PLATFORM", "xcb");
    }
    prepareWindowPlatform();
    App app(argc, argv, "Window resize");
    if (QGuiApplication::platformName() == QLatin1String("offscreen")) {
        std::printf("offscreen: run it under xvfb-run -a for figures that mean something\n");
    } else if (const QSize screen = QGuiApplication::primaryScreen()->size();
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
    BareWindow bare;
    if (!bare.start()) {
        std::fprintf(stderr, "the bare window did not start\n");
        return 2;
    }
    const ScreenSession session = openOwnerSession(kSizes[1]);
    // The page's wait (2 s) shortened; the requests' deadline kept far above a page's reply.
    Delay::setScale(0.1);
    for (const QString& name : lists) {
        measure(app, bare, session, name, pages, rounds);
    }
    TestSupport::clearSession();
    return exitStatus();
}
