// Figures of the paged list with the rows of two real screens (long_lists.h):
// the notifications and the cashier's sales. For each, 1,000-row pages appended
// through the list's own rules up to 100,000 rows in a shown window: the whole
// path the user waits for (the reply's bytes read as the client reads them, the
// rows into the model, the layouts and paints until the window has settled)
// beside QJsonDocument::fromJson of the same bytes, and the path's parts; goal:
// every page at most 3 times its floor. Then, at 100,000 rows, the memory per
// row and scroll frames; and once the list is closed, the program's own
// resident memory (anonymous: heap and blocks, without the library pages its
// first paints mapped in, shown beside) against what it was before the list
// opened (goal: at most 10 MB more), and the
// GUI thread's longest stall while it closes (goal: a frame, 16 ms; each turn
// allocates as a paint does, or nothing with SORVINA_BENCH_IDLE_TURNS set). Window
// resizes at 100,000 rows: bench_resize.
// Each list runs in a process of its own, as a user meets it: what one list
// leaves behind (freed memory, warm caches) must not flatter another. Without
// a list named, the program runs itself once per list; "notifikasi" or
// "transaksi" runs that list; "--pages N" appends fewer pages. With
// SORVINA_BENCH_PAGES set, each page's ratio and the fresh memory pages its
// parts touched go to the standard error.

#include <QEventLoop>
#include <QProcess>
#include <QRandomGenerator>
#include <algorithm>
#include <cstring>

#include "long_lists.h"
#include "page_append.h"
#include "platform/page_memory.h"

using namespace Bench;

namespace {

// Resident memory a closed list may leave beyond what was there before it opened.
constexpr double kKeptGoalMb = 10;

// The list appended page by page up to its last page, then the figures of the
// full list (memory, scrolling) and the memory left once it closes. False when
// a goal is missed.
template <typename PageRecord>
bool measureList(App& app, const char* title, std::vector<QByteArray> replies,
                 typename PageAppend<PageRecord>::Read read,
                 std::function<RowCard(const typename PageRecord::Row&)> card,
                 std::function<void(const typename PageRecord::Row&, RowCardOutline&)> outline) {
    settle();
    const qint64 before = residentBytes();
    const qint64 ownBefore = anonymousResidentBytes();
    const qint64 heapBefore = heapInUse();
    // Lives as long as the list's fetch.
    auto append = std::make_shared<PageAppend<PageRecord>>(std::move(replies), std::move(read));
    PagedList<PageRecord> config;
    config.list = [append](int page) { return append->page(page); };
    config.search = [append](int page, QString) { return append->page(page); };
    config.card = std::move(card);
    config.outline = std::move(outline);
    config.onTap = [](const typename PageRecord::Row&) {};
    PagedListView* view = config.build();
    view->resize(1000, 720);
    view->show();
    append->run(app, view, view->listView());
    bool met = append->report(title, 3);

    QListView* list = view->listView();
    const int rows = view->model()->rowCount();
    const qint64 after = residentBytes();
    const qint64 heapAfter = heapInUse();
    if (before >= 0 && after >= 0) {
        std::printf("\nMemory: %.1f MB more resident for %d rows: %.0f bytes per row",
                    double(after - before) / 1048576.0, rows, double(after - before) / rows);
        if (heapBefore >= 0 && heapAfter >= 0) {
            std::printf(" (%.0f of them held on the heap)", double(heapAfter - heapBefore) / rows);
        }
        std::printf("\n");
    }

    // Scrolling at 100,000 rows: jump to a place and paint what shows; wheel steps.
    QScrollBar* bar = list->verticalScrollBar();
    std::vector<double> jumpMs;
    QRandomGenerator random(7);
    for (int i = 0; i < 300; ++i) {
        QElapsedTimer t;
        t.start();
        bar->setValue(int(random.bounded(bar->maximum() + 1)));
        list->viewport()->repaint();
        jumpMs.push_back(msSince(t));
    }
    std::printf("\n");
    printHeading(qPrintable(QStringLiteral("At %1 rows, one frame").arg(rows)));
    printRow("wheel step of 40 px", stats(scrollFrames(list, 300)));
    printRow("jump to a random place", stats(jumpMs));

    // Closed as a screen closes (deleted after the event that closed it): what
    // it held goes back, the rows, the views and their caches, their blocks on
    // the releasing thread. The GUI thread's longest stall meanwhile, as a
    // window would feel it: the longest time between two turns of its event
    // loop, each of which allocates and frees as a paint does.
    // SORVINA_BENCH_IDLE_TURNS: turns that allocate nothing, a window at rest.
    const bool allocating = !qEnvironmentVariableIsSet("SORVINA_BENCH_IDLE_TURNS");
    QElapsedTimer clock;
    clock.start();
    double last = 0;
    double longest = 0;
    std::vector<double> gaps;
    size_t givenAt = 0;  // the turn that saw the memory given back
    QEventLoop loop;     // a screen is deleted once the loop that closed it turns
    int turnsAfter = -1;
    const QPointer<PagedListView> closing = view;
    QTimer turn;
    turn.setInterval(0);
    QObject::connect(&turn, &QTimer::timeout, [&] {
        const double now = msSince(clock);
        longest = std::max(longest, now - last);
        gaps.push_back(now - last);
        last = now;
        std::vector<std::unique_ptr<char[]>> blocks;
        for (const size_t size : {64, 1000, 4000, 20000, 100000}) {
            if (allocating) {
                blocks.push_back(std::make_unique<char[]>(size));
                blocks.back()[size - 1] = 1;
            }
        }
        if (turnsAfter < 0 && !closing && PageMemory::idle()) {
            turnsAfter = 0;
            givenAt = gaps.size();
        }
        if (turnsAfter >= 0 && ++turnsAfter > 10) {
            loop.quit();
        }
    });
    QTimer::singleShot(0, &loop, [&] {
        last = msSince(clock);
        view->deleteLater();
        turn.start();
    });
    loop.exec();
    turn.stop();
    std::printf("\n  %-44s", "closing it: turns over 1 ms (turn: ms)");
    for (size_t i = 0; i < gaps.size(); ++i) {
        if (gaps[i] > 1) {
            std::printf(" %zu: %.1f", i, gaps[i]);
        }
    }
    std::printf(" (%zu turns; given back by turn %zu)\n", gaps.size(), givenAt);
    const bool stallMet =
        printGoal("closing it: the GUI thread's longest stall", longest, "ms", 16);
    settle();
    PageMemory::waitUntilReleased(60000);
    const qint64 closed = residentBytes();
    const qint64 ownClosed = anonymousResidentBytes();
    bool keptMet = true;
    if (before >= 0 && closed >= 0) {
        std::printf("  %-44s %8.2f MB\n", "after it closed, resident beyond before",
                    double(closed - before) / 1048576.0);
    }
    if (ownBefore >= 0 && ownClosed >= 0) {
        // The library pages its first paints mapped in are the program's
        // code, not what the list kept.
        keptMet = printGoal("  of it the program's own (anonymous)",
                            double(ownClosed - ownBefore) / 1048576.0, "MB", kKeptGoalMb);
    }
    return met && stallMet && keptMet;
}

}  // namespace

// Each list in a process of its own: this program again, with the list named.
int runEachList(int argc, char** argv) {
    QCoreApplication core(argc, argv);
    const QStringList args = core.arguments().mid(1);
    int status = 0;
    for (const char* list : {"transaksi", "notifikasi"}) {
        QProcess child;
        child.setProcessChannelMode(QProcess::ForwardedChannels);
        child.start(core.applicationFilePath(), args + QStringList{QString::fromLatin1(list)});
        if (!child.waitForFinished(-1) || child.exitStatus() != QProcess::NormalExit) {
            std::fprintf(stderr, "the %s list's run did not end normally\n", list);
            return 2;
        }
        status = std::max(status, child.exitCode());
    }
    return status;
}

int main(int argc, char** argv) {
    const auto named = [&](const char* list) {
        return std::any_of(argv + 1, argv + argc,
                           [&](const char* arg) { return std::strcmp(arg, list) == 0; });
    };
    if (!named("notifikasi") && !named("transaksi")) {
        return runEachList(argc, argv);
    }
    prepareWindowPlatform();
    App app(argc, argv, "Paged list");
    const int pages = pagesAsked(app.arguments().mid(1), 100);
    bool met = true;
    if (named("transaksi")) {
        std::vector<QByteArray> replies;
        for (int p = 1; p <= pages; ++p) {
            replies.push_back(salesPage(p, pages));
        }
        met = measureList<TransaksikasirModel>(
                  app, "Sales: per 1,000-row page appended", std::move(replies),
                  [](const QByteArray& bytes) {
                      return readPageReply<TransaksikasirModel>("transaksikasir/list", bytes);
                  },
                  &TransaksikasirRows::card, &TransaksikasirRows::outline) &&
              met;
    }
    if (named("notifikasi")) {
        std::vector<QByteArray> replies;
        for (int p = 1; p <= pages; ++p) {
            replies.push_back(notificationPage(p, pages));
        }
        met = measureList<NotifikasiModel>(
                  app, "Notifications: per 1,000-row page appended", std::move(replies),
                  [](const QByteArray& bytes) {
                      return readPageReply<NotifikasiModel>("notifikasi/list", bytes);
                  },
                  &NotifikasiPage::card, {}) &&
              met;
    }
    return met ? exitStatus() : 1;
}
