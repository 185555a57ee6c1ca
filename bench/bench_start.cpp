// Start and memory of the program beside a floor started the same way: runs of
// the program (bench_start_app: the program as its main() starts it, reporting
// what it shows) signed in and signed out, and of the floor (bench_bare_window:
// a window of the program's size with a title and a line of text), each a new
// process started as the program is, in the same environment. Each round runs
// the three alone, one after the other, then the program signed in and the
// floor started together (the floor beside the program's window, each started
// first in every other round), so that both meet the same moments of the
// machine. Measured from the process's start: the floor's window shown
// (mapped); the program's splash logo painted; the first screen (the chooser,
// the dashboard's frame) painted after the splash's 3 seconds end; the store's
// name painted after its reply was read; and where it stands (the program on
// the dashboard of a signed-in store with its store record, transaction token
// and name, the floor painted) its proportional set size (PSS), its unique set
// size (USS: the pages no other process shares now) and its own pages sharing
// nothing but the system's files (every page it wrote, and the clean pages of
// files not the system's, its own code, counted too when another run of the
// same executable shares them: a system library's clean pages are shared with
// whatever else maps it, so a USS moves with what else runs). On a real X display
// the splash is also seen from the X server's side (screen_probe.h): how long
// its logo stood on the screen before the first screen replaced it. It fails
// (exit status 1) when any goal it prints is missed: among them the PSS more
// than 1.8 times the floor's or its own pages more than 2 times (the median of
// the rounds' ratios), or the logo on the screen (as the X server showed it, the readings'
// doubt counted against it; offscreen, as the program painted it) for less
// than 3 seconds in any run.
// Run it on a real X display wide enough for the two windows side by side
// (offscreen figures say little): xvfb-run -a -s "-screen 0 2600x1000x24".
// The program signs in
// against a local backend in this process, through the keychain: run it inside
// scripts/with-keyring.sh. "--runs N" (default 10); "--detail" adds the PSS and
// the own pages of each mapping of the last runs of both, largest differences
// first, to find what grew; SORVINA_BENCH_WRAP runs the program's twin under a tool
// ("heaptrack -o /tmp/start"): its figures then are the tool's.

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QImage>
#include <QPainter>
#include <QProcess>
#include <QSet>
#include <QStandardPaths>

#include <sys/types.h>
#include <algorithm>
#include <array>
#include <csignal>
#include <iterator>
#include <memory>

#include "apiservice/api.h"
#include "apiservice/repository.h"
#include "apiservice/session_store.h"
#include "bench_support.h"
#include "local_backend.h"
#include "models/auth_model.h"
#include "owner_sign_in.h"
#include "screen_probe.h"
#include "start_report.h"

using namespace Bench;
using localbackend::LocalBackend;

namespace {

// The program's memory at the dashboard, at most this many times the floor's.
constexpr double kPssGoal = 1.8;
constexpr double kOwnGoal = 2.0;  // its own pages, sharing nothing but the system's files
// Where the floor stands when started beside the program's window.
constexpr int kFloorBeside = 1240;

// A run's moments in ms from the process's start (-1: not reported).
struct Run {
    double mainMs = -1;
    double mappedMs = -1;
    double paintedMs = -1;
    double splashMs = -1;  // the splash's first paint
    double logoMs = -1;    // the logo painted
    bool logoInFirstFrame = false;
    double screenMs = -1;  // the chooser or the dashboard's frame painted
    double nameMs = -1;    // the store's name painted
    double tokoMs = -1;    // the last reply of the store record read before it
    double pssMb = -1;
    double ussMb = -1;
    double ownMb = -1;  // its own pages, sharing nothing but the system's files
    QHash<QString, qint64> pssByMapping;  // kB; "own:<mapping>" its own pages in each

    // How long after the splash's 3 seconds (from its logo on the screen)
    // something showed.
    double afterSplash(double ms) const { return ms < 0 || logoMs < 0 ? -1 : ms - logoMs - 3000; }
};

// A mapping of a file of the system's (its libraries, fonts, caches): what the
// process has of it that is clean is the file's, shared with every process that
// maps it, whether or not one does now.
bool systemFile(const QString& path) {
    static const char* const kRoots[] = {"/usr/", "/lib/", "/lib64/", "/etc/", "/var/"};
    return std::any_of(std::begin(kRoots), std::end(kRoots),
                       [&](const char* root) { return path.startsWith(QLatin1String(root)); });
}

// PSS in kB of each mapping of a process (a library's or the heap's), and in
// all; its USS (the private pages, clean and dirty) under "uss"; and its own
// pages sharing nothing but the system's files (every page it wrote, and the
// clean pages of files not the system's, its own code) under "own", by
// mapping under "own:<mapping>".
// The executable's pages are its own code and data whether or not another
// process maps the same file now (a second run of the same build would share
// them, and a count of private pages alone would drop its code from the figure).
QHash<QString, qint64> pssByMapping(qint64 pid) {
    QHash<QString, qint64> kb;
    QFile smaps(QStringLiteral("/proc/%1/smaps").arg(pid));
    if (!smaps.open(QIODevice::ReadOnly)) {
        return kb;
    }
    const QString executable =
        QFileInfo(QStringLiteral("/proc/%1/exe").arg(pid)).symLinkTarget();
    QString mapping;
    bool system = false;
    bool ownFile = false;
    for (const QByteArray& line : smaps.readAll().split('\n')) {
        const QList<QByteArray> parts = line.simplified().split(' ');
        if (parts.size() >= 5 && parts[0].contains('-') && !parts[0].endsWith(':')) {
            const QString path = parts.size() >= 6 ? QString::fromUtf8(parts[5]) : QString();
            mapping = path.isEmpty() ? QStringLiteral("[anonymous]") : QFileInfo(path).fileName();
            system = systemFile(path);
            ownFile = !executable.isEmpty() && path == executable;
        } else if (ownFile && parts.size() >= 2 &&
                   (parts[0] == "Shared_Clean:" || parts[0] == "Shared_Dirty:")) {
            const qint64 size = parts[1].toLongLong();
            kb[QStringLiteral("own")] += size;
            kb[QStringLiteral("own:") + mapping] += size;
        } else if (parts.size() >= 2 && parts[0] == "Pss:") {
            const qint64 size = parts[1].toLongLong();
            kb[mapping] += size;
            kb[QStringLiteral("all")] += size;
        } else if (parts.size() >= 2 &&
                   (parts[0] == "Private_Clean:" || parts[0] == "Private_Dirty:")) {
            const qint64 size = parts[1].toLongLong();
            kb[QStringLiteral("uss")] += size;
            if (parts[0] == "Private_Dirty:" || !system) {
                kb[QStringLiteral("own")] += size;
                kb[QStringLiteral("own:") + mapping] += size;
            }
        }
    }
    return kb;
}

void measureMemory(qint64 pid, Run& run) {
    run.pssByMapping = pssByMapping(pid);
    run.pssMb = double(run.pssByMapping.value(QStringLiteral("all"), -1024)) / 1024.0;
    const qint64 uss = run.pssByMapping.take(QStringLiteral("uss"));
    run.ussMb = uss > 0 ? double(uss) / 1024.0 : -1;
    const qint64 own = run.pssByMapping.take(QStringLiteral("own"));
    run.ownMb = own > 0 ? double(own) / 1024.0 : -1;
}

// Reads the lines `child` has written so far into `run`, its times from
// `started`; true once it said it is ready.
bool readReport(QProcess& child, qint64 started, Run& run) {
    bool ready = false;
    while (child.canReadLine()) {
        const QList<QByteArray> words = child.readLine().trimmed().split(' ');
        const double ms = words.size() > 1 ? double(words[1].toLongLong() - started) / 1e6 : 0;
        if (words[0] == "main") {
            run.mainMs = ms;
        } else if (words[0] == "mapped") {
            run.mappedMs = ms;
        } else if (words[0] == "painted") {
            run.paintedMs = ms;
        } else if (words[0] == "splash") {
            run.splashMs = ms;
        } else if (words[0] == "firstframe") {
            run.logoInFirstFrame = words.value(1) == "1";
        } else if (words[0] == "logo") {
            run.logoMs = ms;
        } else if (words[0] == "screen") {
            run.screenMs = ms;
        } else if (words[0] == "toko") {
            if (run.nameMs < 0) {
                run.tokoMs = ms;
            }
        } else if (words[0] == "name") {
            run.nameMs = ms;
        } else if (words[0] == "ready") {
            ready = true;
        }
    }
    return ready;
}

// The process among `pid`'s descendants (itself included) running `name`, or -1.
qint64 descendantRunning(qint64 pid, const QString& name) {
    if (QFileInfo(QStringLiteral("/proc/%1/exe").arg(pid)).symLinkTarget().endsWith(name)) {
        return pid;
    }
    QFile children(QStringLiteral("/proc/%1/task/%1/children").arg(pid));
    if (!children.open(QIODevice::ReadOnly)) {
        return -1;
    }
    for (const QByteArray& child : children.readAll().simplified().split(' ')) {
        if (const qint64 found = child.isEmpty() ? -1 : descendantRunning(child.toLongLong(), name);
            found > 0) {
            return found;
        }
    }
    return -1;
}

// One run of `program`: started, read until `ready`, measured, ended.
Run runOnce(const QString& program, const QProcessEnvironment& env) {
    Run run;
    QProcess child;
    child.setProcessEnvironment(env);
    child.setProcessChannelMode(QProcess::SeparateChannels);
    child.setStandardErrorFile(QProcess::nullDevice());
    QStringList wrap =
        env.value(QStringLiteral("SORVINA_BENCH_WRAP")).split(QLatin1Char(' '), Qt::SkipEmptyParts);
    const bool wrapped = !wrap.isEmpty() && program.endsWith(QLatin1String("_app"));
    const qint64 started = StartReport::now();
    if (wrapped) {
        const QString tool = wrap.takeFirst();
        child.start(tool, wrap << program);
    } else {
        child.start(program, {});
    }
    if (!child.waitForStarted(30000)) {
        std::fprintf(stderr, "%s did not start\n", qPrintable(program));
        return run;
    }
    bool ready = false;
    while (!ready && child.state() == QProcess::Running) {
        if (!child.canReadLine() && !child.waitForReadyRead(60000)) {
            break;
        }
        ready = readReport(child, started, run);
    }
    if (ready) {
        measureMemory(child.processId(), run);
    } else {
        std::fprintf(stderr, "%s did not get ready\n", qPrintable(program));
    }
    if (wrapped) {
        // The program under the tool is asked to end, not the tool: a tool's
        // launcher script ended first leaves the tool nothing to write.
        const qint64 app = descendantRunning(child.processId(), QStringLiteral("bench_start_app"));
        if (app > 0) {
            ::kill(pid_t(app), SIGTERM);
        } else {
            child.terminate();
        }
        if (child.waitForFinished(60000)) {
            return run;
        }
    }
    child.kill();
    child.waitForFinished(30000);
    return run;
}

// The program and the floor started together (the floor beside the program's
// window), `floorFirst` or the program first; each measured once ready.
std::pair<Run, Run> runSideBySide(const QString& program, const QString& floor,
                                  const QProcessEnvironment& env, bool floorFirst) {
    Run runs[2];  // the program's, the floor's
    QProcess children[2];
    qint64 started[2] = {0, 0};
    bool ready[2] = {false, false};
    const QString paths[2] = {program, floor};
    const QStringList args[2] = {{}, {QStringLiteral("--at"), QString::number(kFloorBeside)}};
    for (const int k : floorFirst ? std::array{1, 0} : std::array{0, 1}) {
        children[k].setProcessEnvironment(env);
        children[k].setProcessChannelMode(QProcess::SeparateChannels);
        children[k].setStandardErrorFile(QProcess::nullDevice());
        started[k] = StartReport::now();
        children[k].start(paths[k], args[k]);
    }
    QElapsedTimer waited;
    waited.start();
    bool failed = false;
    while (!failed && !(ready[0] && ready[1])) {
        for (int k = 0; k < 2; ++k) {
            if (ready[k]) {
                continue;
            }
            if (children[k].state() == QProcess::NotRunning || waited.elapsed() > 60000) {
                std::fprintf(stderr, "%s did not get ready beside the other\n",
                             qPrintable(paths[k]));
                failed = true;
                break;
            }
            children[k].waitForReadyRead(5);
            if (readReport(children[k], started[k], runs[k])) {
                ready[k] = true;
                measureMemory(children[k].processId(), runs[k]);
            }
        }
    }
    for (QProcess& child : children) {
        child.kill();
        child.waitForFinished(30000);
    }
    return {runs[0], runs[1]};
}

// A connection to the X display held for the whole benchmark. An X server
// started without "-noreset" (xvfb-run's) resets itself whenever its last
// client leaves, and a client that connects meanwhile waits for the reset: the
// floor, started after the splash probe of the program's run had closed the
// server's last connection, met every reset and mapped 2-4 times later than
// the program. Held, every child meets the same running server.
class HeldDisplay {
public:
    HeldDisplay() : m_connection(xcb_connect(nullptr, nullptr)) {}
    ~HeldDisplay() {
        if (m_connection) {
            xcb_disconnect(m_connection);
        }
    }
    HeldDisplay(const HeldDisplay&) = delete;
    HeldDisplay& operator=(const HeldDisplay&) = delete;

    // The screen's width in pixels; 0 where the display cannot be reached.
    int screenWidth() const {
        if (!m_connection || xcb_connection_has_error(m_connection)) {
            return 0;
        }
        return xcb_setup_roots_iterator(xcb_get_setup(m_connection)).data->width_in_pixels;
    }

private:
    xcb_connection_t* m_connection;
};

// The mappings of `program` and `floor` under `prefix` ("" for PSS, "own:"),
// largest differences first.
void printByMapping(const char* title, const QString& prefix, const Run& program,
                    const Run& floor) {
    QSet<QString> names;
    for (const Run* run : {&program, &floor}) {
        for (auto it = run->pssByMapping.begin(); it != run->pssByMapping.end(); ++it) {
            const bool own = it.key().startsWith(QLatin1String("own:"));
            if (prefix.isEmpty() ? !own : it.key().startsWith(prefix)) {
                names.insert(it.key());
            }
        }
    }
    std::vector<std::pair<qint64, QString>> rows;
    for (const QString& name : names) {
        rows.push_back({program.pssByMapping.value(name) - floor.pssByMapping.value(name), name});
    }
    std::sort(rows.begin(), rows.end(),
              [](const auto& a, const auto& b) { return a.first > b.first; });
    std::printf("\n%s, program beside the bare window (kB), largest differences\n", title);
    std::printf("  %-40s %10s %10s %10s\n", "mapping", "program", "bare", "more");
    for (size_t i = 0; i < rows.size() && i < 40; ++i) {
        const QString& name = rows[i].second;
        std::printf("  %-40s %10lld %10lld %10lld\n", qPrintable(name.mid(prefix.size()).left(40)),
                    qlonglong(program.pssByMapping.value(name)),
                    qlonglong(floor.pssByMapping.value(name)), qlonglong(rows[i].first));
    }
}

void printDetail(const Run& program, const Run& floor) {
    printByMapping("PSS by mapping", QString(), program, floor);
    printByMapping("Own pages by mapping", QStringLiteral("own:"), program, floor);
}

}  // namespace

// The middle of the program's window as the splash paints it: its logo, 250
// pixels a side, on white.
QImage splashLogo() {
    QImage logo(QStringLiteral(":/images/logo.png"));
    if (logo.isNull()) {
        logo.load(QStringLiteral(SORVINA_LOGO_FILE));
    }
    QImage painted(250, 250, QImage::Format_RGB32);
    painted.fill(Qt::white);
    if (!logo.isNull()) {
        QPainter p(&painted);
        p.drawImage(0, 0,
                    logo.scaled(painted.size(), Qt::KeepAspectRatio, Qt::SmoothTransformation)
                        .convertToFormat(QImage::Format_ARGB32_Premultiplied));
    }
    return painted;
}

// The values of runs that reported them.
std::vector<double> present(const std::vector<double>& values) {
    std::vector<double> kept;
    std::copy_if(values.begin(), values.end(), std::back_inserter(kept),
                 [](double v) { return v >= 0; });
    return kept;
}

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    const QStringList args = app.arguments().mid(1);
    const qsizetype at = args.indexOf(QLatin1String("--runs"));
    const int runs = at >= 0 ? std::max(1, args.value(at + 1).toInt()) : 10;
    const bool detail = args.contains(QLatin1String("--detail"));
    // Where the program keeps its sign-in state: the same names.
    QCoreApplication::setOrganizationName(QStringLiteral("Sorvina"));
    QCoreApplication::setApplicationName(QStringLiteral("Sorvina"));
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    const bool display = !env.value(QStringLiteral("DISPLAY")).isEmpty() &&
                         env.value(QStringLiteral("QT_QPA_PLATFORM")).isEmpty();
    if (!display && env.value(QStringLiteral("QT_QPA_PLATFORM")).isEmpty()) {
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    }
    std::printf(
        "Start-up benchmark (%s build, Qt %s, %s)\n", SORVINA_BENCH_CONFIG, qVersion(),
        display ? qPrintable(QStringLiteral("X display ") + env.value(QStringLiteral("DISPLAY")))
                : "offscreen: run it under xvfb-run -a for figures that mean something");

    LocalBackend backend;
    if (backend.start(0) <= 0) {
        std::fprintf(stderr, "local backend did not start\n");
        return 1;
    }
    const QString root = backend.rootUrl();
    Api::overrideSetting("SORVINA_BASEURL", root + QStringLiteral("app/v1/"));
    Api::overrideSetting("SORVINA_BASEURLTOKEN", root);
    Api::overrideSetting("SORVINA_BASEURLIMAGE", root);
    env.insert(QStringLiteral("SORVINA_BASEURL"), root + QStringLiteral("app/v1/"));
    env.insert(QStringLiteral("SORVINA_BASEURLTOKEN"), root);
    env.insert(QStringLiteral("SORVINA_BASEURLIMAGE"), root);

    std::unique_ptr<HeldDisplay> held;
    if (display) {
        held = std::make_unique<HeldDisplay>();
        if (const int width = held->screenWidth(); width > 0 && width < kFloorBeside + 1200) {
            std::printf(
                "the screen, %d wide, cannot hold the two windows side by side: run it\n"
                "under xvfb-run -a -s \"-screen 0 2600x1000x24\"\n",
                width);
        }
    }
    const QString dir = QCoreApplication::applicationDirPath();
    const QString programPath = dir + QStringLiteral("/bench_start_app");
    const QString floorPath = dir + QStringLiteral("/bench_bare_window");
    // Per kind of run alone: the floor, the program signed in, signed out.
    enum { kBare, kSignedIn, kSignedOut, kKinds };
    std::vector<double> mains[kKinds], mapped[kKinds], logo[kKinds], screen[kKinds], pss[kKinds],
        uss[kKinds], own[kKinds];
    std::vector<double> nameAfterReply, nameAfterSplash;
    std::vector<double> logoOnScreen;  // the logo painted to the first screen painted
    // The logo on the screen as the X server showed it: at least, at most.
    std::vector<double> seenLeast, seenMost;
    // Started together: the floor mapped, the program mapped, its logo, its dashboard late.
    std::vector<double> besideFloor, besideMapped, besideLogo, besideLate;
    const QImage logoPainted = splashLogo();
    int logoFirst = 0;
    Run last[kKinds];
    const auto signIn = [] {
        const QString failed = QCoro::waitFor(signInOwner());
        if (!failed.isEmpty()) {
            std::fprintf(stderr, "%s\nRun it inside scripts/with-keyring.sh.\n",
                         qPrintable(failed));
        }
        return failed.isEmpty();
    };
    // The backend answers in its own thread; the runs alternate, so that the
    // machine's drift falls on all alike.
    for (int i = 0; i < runs + 1; ++i) {
        // The floor first in every other round, last in the others.
        const std::array<int, kKinds> order =
            i % 2 == 0 ? std::array{int(kBare), int(kSignedIn), int(kSignedOut)}
                       : std::array{int(kSignedIn), int(kSignedOut), int(kBare)};
        for (const int kind : order) {
            if (kind == kSignedIn && !signIn()) {
                return 1;
            }
            if (kind == kSignedOut) {
                QCoro::waitFor(SessionStore::instance().removeAll());
            }
            std::unique_ptr<SplashProbe> probe;
            if (display && kind != kBare) {
                probe = std::make_unique<SplashProbe>(logoPainted);
                if (!probe->start()) {
                    std::fprintf(stderr, "the X display cannot be read\n");
                    return 1;
                }
            }
            const Run r = runOnce(kind == kBare ? floorPath : programPath, env);
            const SplashProbe::Seen seen = probe ? probe->stop() : SplashProbe::Seen();
            if (i == 0) {
                continue;  // the first round warms the file cache
            }
            if (probe) {
                seenLeast.push_back(seen.found ? seen.leastMs : -1);
                seenMost.push_back(seen.found ? seen.mostMs : -1);
            }
            if (r.mappedMs < 0 || r.pssMb < 0 || r.ussMb < 0 || r.ownMb < 0 ||
                (kind != kBare && r.screenMs < 0)) {
                return 1;
            }
            mains[kind].push_back(r.mainMs);
            mapped[kind].push_back(r.mappedMs);
            logo[kind].push_back(r.logoMs);
            screen[kind].push_back(r.afterSplash(r.screenMs));
            pss[kind].push_back(r.pssMb);
            uss[kind].push_back(r.ussMb);
            own[kind].push_back(r.ownMb);
            if (kind != kBare) {
                logoFirst += r.logoInFirstFrame ? 1 : 0;
                logoOnScreen.push_back(r.logoMs >= 0 ? r.screenMs - r.logoMs : -1);
            }
            if (kind == kSignedIn) {
                nameAfterReply.push_back(r.nameMs >= 0 && r.tokoMs >= 0 ? r.nameMs - r.tokoMs : -1);
                nameAfterSplash.push_back(r.afterSplash(r.nameMs));
            }
            last[kind] = r;
        }
        if (!signIn()) {
            return 1;
        }
        const auto [program, floor] = runSideBySide(programPath, floorPath, env, i % 2 == 1);
        if (i == 0) {
            continue;
        }
        if (program.mappedMs < 0 || program.screenMs < 0 || floor.mappedMs < 0) {
            return 1;
        }
        besideFloor.push_back(floor.mappedMs);
        besideMapped.push_back(program.mappedMs);
        besideLogo.push_back(program.logoMs);
        besideLate.push_back(program.afterSplash(program.screenMs));
    }
    // The program's runs, signed in and out, beside the floor of each round.
    std::vector<double> logoAll = logo[kSignedIn];
    logoAll.insert(logoAll.end(), logo[kSignedOut].begin(), logo[kSignedOut].end());
    std::vector<double> bareTwice = mapped[kBare];
    bareTwice.insert(bareTwice.end(), mapped[kBare].begin(), mapped[kBare].end());

    std::printf("\n");
    printHeading("Start of a new process, each alone (ms from its start)");
    printRow("floor: to main()", stats(mains[kBare]));
    printRow("program: to main() (libraries loaded)", stats(mains[kSignedIn]));
    printRow("floor: to its window shown (mapped)", stats(mapped[kBare]));
    printRow("program: to its window shown (mapped)", stats(mapped[kSignedIn]));
    printRow("program: to the splash logo painted", stats(present(logoAll)));
    std::printf("  the logo in the window's first frame: %d of %d runs\n", logoFirst,
                int(logoAll.size()));
    printRatio("logo painted / floor mapped", logoAll, bareTwice, 1.3);
    std::printf("\n");
    printHeading("Started together, each first in every other round (ms)");
    printRow("floor: to its window shown (mapped)", stats(besideFloor));
    printRow("program signed in: to its window shown", stats(besideMapped));
    printRow("program signed in: to the splash logo painted", stats(present(besideLogo)));
    printRow("  the dashboard's frame after the 3 seconds", stats(present(besideLate)));
    printRatio("logo painted / floor mapped, together", besideLogo, besideFloor, 1.3);
    printRatio("dashboard late / floor mapped, together", besideLate, besideFloor, 1);
    std::printf("\n");
    printHeading("The splash (ms)");
    const Stats shown = stats(logoOnScreen);
    printRow("the logo painted to the first screen painted", shown);
    if (display) {
        // Seen from the X server: what counts.
        const Stats least = stats(seenLeast);
        const bool everyRun =
            std::none_of(seenLeast.begin(), seenLeast.end(), [](double ms) { return ms < 0; });
        printRow("the logo on the screen, as the X server showed it", least);
        printRow("  at most (the probe's readings around it)", stats(present(seenMost)));
        const bool fullSplash = judged(everyRun && least.runs > 0 && least.min >= 3000);
        std::printf("  %-44s %8.0f ms (goal at least 3000 in every run: %s%s)\n",
                    "the logo on the screen, shortest", least.min, verdict(fullSplash),
                    everyRun ? "" : "; not seen in every run");
    } else {
        const bool fullSplash = judged(shown.runs > 0 && shown.min >= 3000);
        std::printf("  %-44s %8.0f ms (goal at least 3000 in every run: %s)\n",
                    "the logo painted to the first screen, shortest", shown.min,
                    verdict(fullSplash));
    }
    std::printf("\n");
    printHeading("After the splash's 3 seconds from its logo shown (ms)");
    printRow("signed out: the chooser painted", stats(present(screen[kSignedOut])));
    printRow("signed in: the dashboard's frame painted", stats(present(screen[kSignedIn])));
    printRatio("chooser late / floor mapped", screen[kSignedOut], mapped[kBare], 1);
    printRatio("dashboard late / floor mapped", screen[kSignedIn], mapped[kBare], 1);
    printRow("signed in: the store's name painted", stats(present(nameAfterSplash)));
    printRow("  of which after its reply was read", stats(present(nameAfterReply)));
    std::printf("\n");
    printHeading("Memory, each alone (MB)");
    printRow("PSS: program at the dashboard", stats(pss[kSignedIn]));
    printRow("PSS: floor, painted", stats(pss[kBare]));
    printRow("USS: program at the dashboard", stats(uss[kSignedIn]));
    printRow("USS: floor, painted", stats(uss[kBare]));
    printRow("own pages, sharing only system files: program", stats(own[kSignedIn]));
    printRow("own pages, sharing only system files: floor", stats(own[kBare]));
    // Judged run by run: each program beside the floor of its round. The
    // libraries' pages are shared with every other process that maps them, so
    // a PSS moves with what else runs on the machine, and so does a USS (a
    // library's clean pages are the process's own while nothing else maps
    // it). Its own pages sharing nothing but the system's files (every page it
    // wrote, the clean pages of its own files) are the process's whatever else
    // runs.
    const auto paired = [](const std::vector<double>& program, const std::vector<double>& floor) {
        std::vector<double> ratios;
        for (size_t i = 0; i < program.size() && i < floor.size(); ++i) {
            ratios.push_back(program[i] / floor[i]);
        }
        return stats(ratios).median;
    };
    printGoal("PSS, each round's program / floor", paired(pss[kSignedIn], pss[kBare]), "x ",
              kPssGoal);
    std::printf("  %-44s %8.2f x\n", "USS, each round's program / floor",
                paired(uss[kSignedIn], uss[kBare]));
    printGoal("own pages, each round's program / floor", paired(own[kSignedIn], own[kBare]),
              "x ", kOwnGoal);
    std::printf("  %-44s %8.2f\n", "load average", loadAverage());
    if (detail) {
        printDetail(last[kSignedIn], last[kBare]);
    }
    QCoro::waitFor(SessionStore::instance().removeAll());
    backend.stop();
    return exitStatus();
}
