// Memory of screens opened and closed through the side menu, as a till open all
// day does: every cycle opens a screen from the desktop panel's menu, which
// closes the screen it stood in. Two kinds, 500 cycles each:
//   list       "Akun Kasir" and "Notifikasi" in turn, each waiting for its page 1
//   dashboard  "Toko" from the dashboard, waiting for the store record
// The figure is the resident memory added per cycle over the second half, when
// caches that fill once have filled. Run it under scripts/with-keyring.sh;
// "list" or "dashboard" as the argument runs that kind alone. "--cycles N"
// changes the count (to see whether a growth levels off); "--trim" hands the
// allocator's free pages back before each reading (glibc only), which tells
// memory the program holds from memory the allocator keeps.

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QPushButton>
#include <QTest>
#include <cstdio>
#include <functional>
#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include "app/my_app.h"
#include "pages/home/home_page.h"
#include "screen_session.h"
#include "test_support.h"
#include "widgets/menu.h"
#include "widgets/navigator.h"
#include "widgets/paged_list.h"

namespace {

int kCycles = 500;
bool trimBeforeReading = false;
constexpr int kToko = 0;
constexpr int kAkunKasir = 2;
constexpr int kNotifikasi = 18;

// Resident memory in bytes, after the allocator's free pages are handed back
// when asked to; -1 where the platform does not say.
qint64 residentBytes() {
#if defined(__GLIBC__)
    if (trimBeforeReading) {
        malloc_trim(0);
    }
#endif
    return Bench::residentBytes();
}

// The allocator's own count of the bytes the program holds, where it gives one:
// unlike the resident figure it does not move with pages the allocator keeps.
QString heapInUse() {
    const qint64 bytes = Bench::heapInUse();
    return bytes < 0 ? QString()
                     : QStringLiteral(", %1 MB in use on the heap")
                           .arg(double(bytes) / 1048576.0, 0, 'f', 1);
}

void require(bool ok, const char* what) {
    if (!ok) {
        qFatal("cycle stuck: %s", what);
    }
}

// The menu of the top screen's desktop panel, once it shows `entry`.
MenuPage* panelMenu(Navigator* nav, int entry) {
    MenuPage* menu = nullptr;
    require(QTest::qWaitFor(
                [&] {
                    QWidget* top = nav->topScreen();
                    menu = top ? top->findChild<MenuPage*>() : nullptr;
                    return menu && menu->entryButton(entry) &&
                           menu->entryButton(entry)->isVisibleTo(menu);
                },
                20000),
            "the panel's menu entry");
    return menu;
}

void choose(Navigator* nav, int entry) {
    panelMenu(nav, entry)->entryButton(entry)->click();
}

bool listLoaded(Navigator* nav) {
    QWidget* top = nav->topScreen();
    const PagedListView* list = top ? top->findChild<PagedListView*>() : nullptr;
    return list && list->model()->rowCount() > 0;
}

bool dashboardLoaded(Navigator* nav, const QWidget* previous) {
    auto* home = qobject_cast<HomePage*>(nav->topScreen());
    return home && home != previous && home->state().tokoArrived;
}

struct Figures {
    qint64 start = 0;
    qint64 half = 0;
    qint64 end = 0;
    double seconds = 0;
};

// The in-process backend records every request it served: it is cleared after
// each cycle, so that the figures are the program's own.
Figures run(const char* name, Navigator* nav, localbackend::LocalBackend& backend,
            const std::function<void(int)>& cycle) {
    Figures f;
    QElapsedTimer clock;
    clock.start();
    f.start = residentBytes();
    for (int i = 0; i < kCycles; ++i) {
        cycle(i);
        backend.clearRequests();
        // Closed screens go at the next turn of the event loop.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        if (i + 1 == kCycles / 2) {
            f.half = residentBytes();
        }
        if ((i + 1) % qMax(100, kCycles / 10) == 0) {
            std::printf("  %-9s %3d cycles: %7.1f MB resident%s\n", name, i + 1,
                        double(residentBytes()) / 1048576.0, qPrintable(heapInUse()));
            std::fflush(stdout);
        }
    }
    f.end = residentBytes();
    f.seconds = double(clock.elapsed()) / 1000.0;
    return f;
}

void report(const char* name, const Figures& f) {
    if (f.start < 0) {
        std::printf("  %-9s not measured on this platform\n", name);
        return;
    }
    std::printf("  %-9s %+8.1f kB per cycle over the second half (%+.1f MB over all %d, %.1f s)\n",
                name, double(f.end - f.half) / 1024.0 / (kCycles - kCycles / 2),
                double(f.end - f.start) / 1048576.0, kCycles, f.seconds);
}

}  // namespace

int main(int argc, char** argv) {
    Bench::prepareWindowPlatform();  // its quiet log: the dashboard logs its platform each time
    QApplication app(argc, argv);
    Bench::ScreenSession session = Bench::openOwnerSession();
    Navigator* nav = session.nav;
    std::printf("Screen cycles benchmark (%s build, Qt %s, platform %s)\n", SORVINA_BENCH_CONFIG,
                qVersion(), qPrintable(QGuiApplication::platformName()));

    nav->pushAndRemoveAll(new HomePage);
    require(QTest::qWaitFor([&] { return dashboardLoaded(nav, nullptr); }, 20000), "dashboard");
    choose(nav, kAkunKasir);
    require(QTest::qWaitFor([&] { return listLoaded(nav); }, 20000), "first list");

    QStringList args = app.arguments().mid(1);
    if (const qsizetype at = args.indexOf(QLatin1String("--cycles")); at >= 0) {
        kCycles = qMax(2, args.value(at + 1).toInt());
        args.remove(at, qMin<qsizetype>(2, args.size() - at));
    }
    trimBeforeReading = args.removeAll(QLatin1String("--trim")) > 0;
    const QString only = args.value(0);
    Figures lists;
    Figures dashboards;
    if (only.isEmpty() || only == QLatin1String("list")) {
        lists = run("list", nav, *session.backend, [nav](int i) {
            const QWidget* previous = nav->topScreen();
            choose(nav, i % 2 == 0 ? kNotifikasi : kAkunKasir);
            require(QTest::qWaitFor([&] { return nav->topScreen() != previous && listLoaded(nav); },
                                    20000),
                    "list screen");
        });
    }

    choose(nav, kToko);
    require(QTest::qWaitFor([&] { return dashboardLoaded(nav, nullptr); }, 20000), "dashboard");
    if (only.isEmpty() || only == QLatin1String("dashboard")) {
        dashboards = run("dashboard", nav, *session.backend, [nav](int) {
            const QWidget* previous = nav->topScreen();
            choose(nav, kToko);
            require(QTest::qWaitFor([&] { return dashboardLoaded(nav, previous); }, 20000),
                    "dashboard");
        });
    }

    std::printf("\nResident memory added per cycle (%d cycles each)\n", kCycles);
    if (lists.seconds > 0) {
        report("list", lists);
    }
    if (dashboards.seconds > 0) {
        report("dashboard", dashboards);
    }
    session.window.reset();
    TestSupport::clearSession();
    return 0;
}
