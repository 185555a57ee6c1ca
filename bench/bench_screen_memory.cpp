// Proportional set size (PSS) of the program where a till stands most of the
// day: the dashboard of a signed-in store with its store record in, then the
// cashier's grid with page 1 of the products and the category chips shown.
// Goal: the cashier grid at most 1.4 times the dashboard, both in this run
// (what the grid, its photos and chips add, over the screen the till starts
// on). Beside them a bare Qt window's PSS (bench_bare_window, painted, a
// process of its own), shown only: this process also holds the local backend
// and the tests' set-up, so its ratio to a bare window is not the program's
// (bench_start judges that one, on the program as it starts).
// The process starts as the program's does: nothing before its application.
// One process per run: run it a few times (inside scripts/with-keyring.sh)
// and take the median. Whole-program figures from /proc/<pid>/smaps_rollup, so
// Linux only; the backend answers in this process and counts in them alike.

#include <QApplication>
#include <QFile>
#include <QProcess>
#include <QTest>
#include <cstdio>

#include "app/my_app.h"
#include "pages/home/home_page.h"
#include "pages/kasir/kasir_page.h"
#include "pages/kasir/kasirhome_page.h"
#include "widgets/page_registry.h"
#include "screen_session.h"
#include "test_support.h"
#include "widgets/navigator.h"
#include "widgets/paged_list.h"

namespace {

constexpr double kGridGoal = 1.4;

// PSS of a process (this one unless told) in kB; -1 where the platform does not say.
qint64 pssKb(const QString& process = QStringLiteral("self")) {
    QFile rollup(QStringLiteral("/proc/%1/smaps_rollup").arg(process));
    if (!rollup.open(QIODevice::ReadOnly)) {
        return -1;
    }
    for (const QByteArray& line : rollup.readAll().split('\n')) {
        if (line.startsWith("Pss:")) {
            return line.mid(4).trimmed().split(' ').first().toLongLong();
        }
    }
    return -1;
}

void require(bool ok, const char* what) {
    if (!ok) {
        qFatal("screen did not load: %s", what);
    }
}

// What the screen shows is painted, and closed screens are gone, before a reading.
void settle(QWidget* window) {
    TestSupport::settle(window);
    window->grab();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// The floor: a bare Qt window of the program's kind, painted, in a process of
// its own; its PSS in kB, or -1.
qint64 bareWindowPssKb() {
    QProcess bare;
    bare.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    bare.start(QCoreApplication::applicationDirPath() + QStringLiteral("/bench_bare_window"), {});
    qint64 kb = -1;
    if (bare.waitForStarted(30000)) {
        while (bare.state() == QProcess::Running) {
            if (!bare.canReadLine() && !bare.waitForReadyRead(60000)) {
                break;
            }
            if (bare.readLine().trimmed() == "ready") {
                kb = pssKb(QString::number(bare.processId()));
                break;
            }
        }
    }
    bare.kill();
    bare.waitForFinished(30000);
    return kb;
}

}  // namespace

int main(int argc, char** argv) {
    Bench::prepareWindowPlatform();
    QApplication app(argc, argv);
    const Bench::ScreenSession session = Bench::openOwnerSession();
    Navigator* nav = session.nav;

    auto* home = new HomePage;
    nav->pushAndRemoveAll(home);
    require(QTest::qWaitFor([&] { return home->state().tokoArrived; }, 20000), "dashboard");
    settle(session.window.get());
    const qint64 dashboard = pssKb();

    auto* shell = qobject_cast<KasirPage*>(Pages::create(
        QStringLiteral("KasirPage"), {{QStringLiteral("index"), QStringLiteral("0")}}));
    nav->pushAndRemoveAll(shell);
    auto* grid = qobject_cast<KasirhomePage*>(shell->currentScreen());
    require(grid && QTest::qWaitFor(
                        [&] {
                            return grid->list()->model()->rowCount() > 0 &&
                                   !grid->categoryChips().isEmpty();
                        },
                        20000),
            "cashier grid");
    settle(session.window.get());
    const qint64 cashier = pssKb();

    const qint64 bare = bareWindowPssKb();
    std::printf("Screen memory (%s build, Qt %s, platform %s): PSS in MB\n", SORVINA_BENCH_CONFIG,
                qVersion(), qPrintable(QGuiApplication::platformName()));
    std::printf("  dashboard     %7.1f\n  cashier grid  %7.1f\n  bare window   %7.1f\n",
                double(dashboard) / 1024.0, double(cashier) / 1024.0, double(bare) / 1024.0);
    TestSupport::clearSession();
    if (dashboard <= 0 || cashier <= 0 || bare <= 0) {
        std::fprintf(stderr, "no PSS on this platform\n");
        return 1;
    }
    std::printf("  %-44s %8.2f x\n", "dashboard / bare window (backend included)",
                double(dashboard) / double(bare));
    Bench::printGoal("cashier grid / dashboard", double(cashier) / double(dashboard), "x ",
                     kGridGoal);
    return Bench::exitStatus();
}
