#pragma once
// Pages appended to a shown list the way a user gets them: the list scrolled to
// its end asks for the next page through its own rules, the loading strip shows,
// and once everything has settled the reply's bytes arrive. From there the
// whole path is timed: the bytes read into records as the client reads them,
// the rows into the model (with what the views do about them), and the layouts
// and paints the event loop runs until nothing is left to do. Beside each page,
// QJsonDocument::fromJson of the same bytes is timed as the floor.

#include <QJsonDocument>
#include <QListView>
#include <QScrollBar>
#include <coroutine>
#include <functional>
#include <utility>

#include "bench_support.h"
#include "widgets/paged_list.h"

// Under valgrind --tool=callgrind --instr-atstart=no, only the whole paths are counted.
#if __has_include(<valgrind/callgrind.h>)
#include <valgrind/callgrind.h>
#else
#define CALLGRIND_START_INSTRUMENTATION
#define CALLGRIND_STOP_INSTRUMENTATION
#endif

namespace Bench {

// Holds a coroutine until the benchmark lets it go on: `co_await gate.passage()`.
// The awaiter holds the gate by address (GCC 12 copies an awaited object).
class Gate {
public:
    struct Passage {
        Gate* gate;
        bool await_ready() const noexcept { return false; }
        void await_suspend(std::coroutine_handle<> waiting) noexcept { gate->m_waiting = waiting; }
        void await_resume() const noexcept {}
    };
    Passage passage() { return {this}; }
    bool isWaiting() const { return bool(m_waiting); }
    void open() { std::exchange(m_waiting, {}).resume(); }

private:
    std::coroutine_handle<> m_waiting;
};

template <typename PageRecord>
class PageAppend {
public:
    using Read = std::function<Result<PageRecord>(const QByteArray&)>;

    // One reply per page, page 1 first; `read` is the operation's reading.
    PageAppend(std::vector<QByteArray> replies, Read read)
        : m_replies(std::move(replies)), m_read(std::move(read)) {}

    int pages() const { return int(m_replies.size()); }

    // PagedList::list: page 1 at once, the others once the benchmark lets them.
    QCoro::Task<Result<PageRecord>> page(int number) {
        if (number > 1) {
            co_await m_gate.passage();
        }
        QElapsedTimer t;
        t.start();
        const long faultsBefore = minorFaults();
        Result<PageRecord> read = m_read(m_replies[size_t(number - 1)]);
        readFaults = minorFaults() - faultsBefore;
        if (number > 1) {
            recordsMs.push_back(msSince(t));
        }
        co_return read;
    }

    // Pages 2 to the last appended to `view`, whose rows are `rows`.
    void run(App& app, PagedListView* view, QAbstractItemView* rows) {
        PagedListModel* model = view->model();
        waitUntil([&] { return model->rowCount() > 0; });
        settle();
        // With SORVINA_BENCH_PAGES set, each page's figures go to the standard error.
        const bool perPage = qEnvironmentVariableIsSet("SORVINA_BENCH_PAGES");
        QElapsedTimer modelTimer;
        double intoModel = 0;
        int unsettled = 0;
        long modelFaultsBefore = 0;
        const auto started =
            QObject::connect(model, &QAbstractItemModel::rowsAboutToBeInserted, [&] {
                modelTimer.start();
                modelFaultsBefore = minorFaults();
            });
        // Connected after the views: their handling of the new rows is inside.
        const auto ended = QObject::connect(model, &QAbstractItemModel::rowsInserted, [&] {
            intoModel += msSince(modelTimer);
            modelFaults = minorFaults() - modelFaultsBefore;
        });
        for (int page = 2; page <= pages(); ++page) {
            QScrollBar* bar = rows->verticalScrollBar();
            bar->setValue(bar->maximum());
            settle();
            // The floor reads the bytes twice and is timed the second time: the
            // program's read below then finds them as warm as the timed floor did.
            for (int round = 0; round < 2; ++round) {
                QElapsedTimer t;
                t.start();
                const double cpu = threadCpuMs();
                const QJsonDocument plain = QJsonDocument::fromJson(m_replies[size_t(page - 1)]);
                const double ms = plain.isObject() ? msSince(t) : -1;
                if (round == 1) {
                    floorMs.push_back(ms);
                    floorCpuMs.push_back(threadCpuMs() - cpu);
                }
            }
            const int before = model->rowCount();
            view->controller()->scrolledToEnd();
            waitUntil([&] { return m_gate.isWaiting(); });
            settle(50);  // the loading strip shown; its spinner turns meanwhile
            app.resetPhases();
            intoModel = 0;
            CALLGRIND_START_INSTRUMENTATION;
            const long faultsBefore = minorFaults();
            QElapsedTimer whole;
            whole.start();
            const double cpu = threadCpuMs();
            m_gate.open();
            waitUntil([&] { return model->rowCount() > before; });
            if (!settle()) {
                ++unsettled;
            }
            wholeMs.push_back(msSince(whole));
            wholeCpuMs.push_back(threadCpuMs() - cpu);
            CALLGRIND_STOP_INSTRUMENTATION;
            faults.push_back(double(minorFaults() - faultsBefore));

            modelMs.push_back(intoModel);
            layoutMs.push_back(app.layoutMs);
            paintMs.push_back(app.paintMs);
            rowsAfter.push_back(model->rowCount());
            if (perPage) {
                std::fprintf(stderr,
                             "page %3d, %6d rows: path / floor %.2f (%.2f / %.2f ms); fresh "
                             "pages %4.0f (read %ld, model %ld, layouts %ld, paints %ld)\n",
                             page, model->rowCount(), wholeCpuMs.back() / floorCpuMs.back(),
                             wholeCpuMs.back(), floorCpuMs.back(), faults.back(), readFaults,
                             modelFaults, app.layoutFaults, app.paintFaults);
            }
        }
        if (unsettled > 0) {
            std::printf("note: %d pages left work running (timed to %d turns of the loop)\n",
                        unsettled, 500);
        }
        QObject::disconnect(started);
        QObject::disconnect(ended);
    }

    // The figures, with the goal for the whole path against the floor: true when
    // every page meets it, and the first and last pages' medians. A page is judged by the processor
    // time of this thread (the path runs on it alone): the wall clock of a page of some
    // milliseconds is at the mercy of every other process on a loaded machine; its ratios are shown
    // beside.
    bool report(const char* what, double goal) const {
        std::printf("\n");
        printHeading(what);
        printRow("QJsonDocument::fromJson of the bytes (floor)", stats(floorMs));
        printRow("whole path: bytes to painted rows", stats(wholeMs));
        printRow("  the reply read into records", stats(recordsMs));
        printRow("  rows into the model and the views", stats(modelMs));
        printRow("  layouts", stats(layoutMs));
        printRow("  paints", stats(paintMs));
        printRow("floor, processor time", stats(floorCpuMs));
        printRow("whole path, processor time", stats(wholeCpuMs));
        printRatioBeside("whole path / floor (wall clock)", wholeMs, floorMs);
        const Stats touched = stats(faults);
        std::printf("  %-44s %8.0f (median; p90 %.0f)\n",
                    "fresh memory pages touched (minor faults)", touched.median, touched.p90);
        std::vector<double> pageRatios;
        size_t worst = 0;
        int over = 0;
        for (size_t i = 0; i < wholeCpuMs.size(); ++i) {
            pageRatios.push_back(floorCpuMs[i] > 0 ? wholeCpuMs[i] / floorCpuMs[i] : 0);
            worst = pageRatios[i] > pageRatios[worst] ? i : worst;
            over += pageRatios[i] > goal ? 1 : 0;
        }
        const Stats r = stats(pageRatios);
        std::printf("  %-44s %8.2f x  (median; p90 %.2f, min %.2f)\n",
                    "each page, path / floor (processor time)", r.median, r.p90, r.min);
        const bool met = judged(over == 0 && !pageRatios.empty());
        std::printf(
            "  %-44s %8.2f x  (page reaching %d rows; goal at most %.1f for every "
            "page: %s, %d of %d over)\n",
            "the worst page", r.max, rowsAfter.empty() ? 0 : rowsAfter[worst], goal, verdict(met),
            over, int(pageRatios.size()));
        // The same early in the list and late: the cost of a page must not grow
        // with the rows already shown.
        const size_t n = std::min<size_t>(10, wholeCpuMs.size());
        const auto slice = [](const std::vector<double>& v, size_t from, size_t count) {
            return std::vector<double>(v.begin() + qsizetype(from),
                                       v.begin() + qsizetype(from + count));
        };
        char label[80];
        std::snprintf(label, sizeof label, "  pages reaching %d to %d rows", rowsAfter.front(),
                      rowsAfter[n - 1]);
        const bool early =
            printRatio(label, slice(wholeCpuMs, 0, n), slice(floorCpuMs, 0, n), goal);
        const size_t last = wholeCpuMs.size() - n;
        std::snprintf(label, sizeof label, "  pages reaching %d to %d rows", rowsAfter[last],
                      rowsAfter.back());
        const bool late =
            printRatio(label, slice(wholeCpuMs, last, n), slice(floorCpuMs, last, n), goal);
        return met && early && late;
    }

    std::vector<double> floorMs;
    std::vector<double> wholeMs;
    std::vector<double> floorCpuMs;  // processor time of this thread
    std::vector<double> wholeCpuMs;
    std::vector<double> recordsMs;
    std::vector<double> modelMs;
    std::vector<double> layoutMs;
    std::vector<double> paintMs;
    std::vector<double> faults;  // pages of memory touched the first time
    std::vector<int> rowsAfter;
    long readFaults = 0;   // of the last page read
    long modelFaults = 0;  // of the last page's rows into the model

private:
    std::vector<QByteArray> m_replies;
    Read m_read;
    Gate m_gate;
};

}  // namespace Bench
