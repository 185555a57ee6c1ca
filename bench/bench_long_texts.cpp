// How long the window stops answering when a screen shows a store record whose
// name is megabytes long, beside the same screen with an ordinary name:
//   dashboard  the dashboard at 1100 px with its side panel, a 1 MB name
//   profile    the store profile at 1100 px, a 5 MB name in its field
// The figure is the longest pause of the event loop, in ms of processor time,
// from when the record is applied through the turns that lay out and paint the
// window again. Runs alternate long and ordinary names. Run it under
// scripts/with-keyring.sh; "--runs N" changes the count (9).

#include <QApplication>
#include <QElapsedTimer>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <cstdio>
#include <ctime>
#include <functional>
#include <vector>

#include "app/my_app.h"
#include "bench_support.h"
#include "pages/home/akun_page.h"
#include "pages/home/home_page.h"
#include "widgets/page_registry.h"
#include "test_support.h"
#include "widgets/desktop_panel_body.h"
#include "widgets/menu.h"
#include "widgets/navigator.h"

using localbackend::LocalBackend;

namespace {

// Processor time of the program in ms: the work that blocks the window, not the
// time a busy machine gave to other programs.
double cpuMs() {
    return double(std::clock()) * 1000.0 / CLOCKS_PER_SEC;
}

// The longest pause of the event loop from when `applied` first holds through
// the turns that lay out and paint the window again (those requests are posted,
// so they run within a few turns; the watch lasts at least 100 ms).
double longestPauseAfter(const std::function<bool()>& applied, QWidget* window) {
    QElapsedTimer clock;
    clock.start();
    double last = 0;
    double longestGap = 0;
    qint64 seenAt = -1;
    int turnsAfter = 0;
    QTimer pulse;
    pulse.setInterval(0);
    QObject::connect(&pulse, &QTimer::timeout, [&] {
        const double now = cpuMs();
        if (seenAt >= 0) {
            longestGap = qMax(longestGap, now - last);
            ++turnsAfter;
        } else if (applied()) {
            seenAt = clock.elapsed();
            window->update();  // the whole window paints again within the watch
        }
        last = now;
    });
    pulse.start();
    const auto done = [&] {
        return seenAt >= 0 && turnsAfter >= 5 && clock.elapsed() - seenAt >= 100;
    };
    // Turned by hand: a wait that sleeps between turns would count as a pause.
    while (!done() && clock.elapsed() < 30000) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    }
    if (!done()) {
        qFatal("the record was not applied");
    }
    return longestGap;
}

double dashboardPause(MyApp* app) {
    Navigator* nav = app->navigator();
    nav->pushAndRemoveAll(Pages::create("VerifikasipinppobPage"));
    auto* home = new HomePage;
    nav->pushAndRemoveAll(home);
    const double pause = longestPauseAfter(
        [&] {
            auto* menu = home->body()->panel() ? qobject_cast<MenuPage*>(home->body()->panel())
                                               : nullptr;
            return home->state().tokoArrived && menu && menu->isSettled();
        },
        app);
    return pause;
}

double profilePause(MyApp* app) {
    Navigator* nav = app->navigator();
    nav->pushAndRemoveAll(Pages::create("VerifikasipinppobPage"));
    auto* page = qobject_cast<AkunPage*>(Pages::create("AkunPage"));
    nav->pushAndRemoveAll(page);
    return longestPauseAfter([page] { return page->saveButton()->isVisible(); }, app);
}

void report(const char* name, std::vector<double> times) {
    const Bench::Stats s = Bench::stats(times);
    std::printf("  %-28s median %7.1f ms  p90 %7.1f ms  max %7.1f ms\n", name, s.median, s.p90,
                s.max);
}

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    qInstallMessageHandler(Bench::quietOffscreen);
    QApplication qapp(argc, argv);
    TestSupport::prepareApplication();
    const auto backend = TestSupport::startBackend();
    TestSupport::clearSession();
    TestSupport::signIn(TestSupport::Role::Owner);
    std::unique_ptr<MyApp> app = TestSupport::openWindow(1100, 760);

    int runs = 9;
    const QStringList args = qapp.arguments();
    if (const qsizetype at = args.indexOf(QLatin1String("--runs")); at >= 0) {
        runs = qMax(1, args.value(at + 1).toInt());
    }
    std::printf("Long server texts benchmark (%s build, Qt %s, %d runs each)\n",
                SORVINA_BENCH_CONFIG, qVersion(), runs);

    const QString ordinary = QStringLiteral("Toko Makmur");
    const QString megabyte = QStringLiteral("Toko Makmur ").repeated(1024 * 1024 / 12);
    const QString fiveMegabytes = QStringLiteral("Toko Makmur ").repeated(5 * 1024 * 1024 / 12);
    const auto setName = [&](const QString& name) {
        backend->setStoreField(LocalBackend::kHeadOfficeStoreId, "nama", name);
    };

    std::vector<double> dashboardLong, dashboardShort, profileLong, profileShort;
    for (int i = 0; i < runs; ++i) {
        setName(megabyte);
        dashboardLong.push_back(dashboardPause(app.get()));
        setName(ordinary);
        dashboardShort.push_back(dashboardPause(app.get()));
        setName(fiveMegabytes);
        profileLong.push_back(profilePause(app.get()));
        setName(ordinary);
        profileShort.push_back(profilePause(app.get()));
    }
    std::printf("Longest pause after the store record arrives (processor time)\n");
    report("dashboard, 1 MB name", dashboardLong);
    report("dashboard, ordinary name", dashboardShort);
    report("profile, 5 MB name", profileLong);
    report("profile, ordinary name", profileShort);
    app.reset();
    TestSupport::clearSession();
    return 0;
}
