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
        Result<PageRecord> read = m_read(m_replies[size_t(number - 1)]);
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
        QElapsedTimer modelTimer;
        double intoModel = 0;
        int unsettled = 0;
        const auto started = QObject::connect(model, &QAbstractItemModel::rowsAboutToBeInserted,
                                              [&] { modelTimer.start(); });
        // Connected after the views: their handling of the new rows is inside.
        const auto ended = QObject::connect(model, &QAbstractItemModel::rowsInserted,
                                            [&] { intoModel += msSince(modelTimer); });
        for (int page = 2; page <= pages(); ++page) {
            QScrollBar* bar = rows->verticalScrollBar();
            bar->setValue(bar->maximum());
            settle();
            // The floor reads the bytes twice and is timed the second time: the
            // program's read below then finds them as warm as the timed floor did.
            for (int round = 0; round < 2; ++round) {
                QElapsedTimer t;
                t.start();
                const QJsonDocument plain = QJsonDocument::fromJson(m_replies[size_t(page - 1)]);
                const double ms = plain.isObject() ? msSince(t) : -1;
                if (round == 1) {
                    floorMs.push_back(ms);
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
            m_gate.open();
            waitUntil([&] { return model->rowCount() > before; });
            if (!settle()) {
                ++unsettled;
            }
            wholeMs.push_back(msSince(whole));
            CALLGRIND_STOP_INSTRUMENTATION;
            faults.push_back(double(minorFaults() - faultsBefore));

            modelMs.push_back(intoModel);
            layoutMs.push_back(app.layoutMs);
            paintMs.push_back(app.paintMs);
            rowsAfter.push_back(model->rowCount());
        }
        if (unsettled > 0) {
            std::printf("note: %d pages left work running (timed to %d turns of the loop)\n",
                        unsettled, 500);
        }
        QObject::disconnect(started);
        QObject::disconnect(ended);
    }

    // The figures, with the goal for the whole path against the floor: true when
    // it is met by the pages early in the list and late.
    bool report(const char* what, double goal) const {
        std::printf("\n");
        printHeading(what);
        printRow("QJsonDocument::fromJson of the bytes (floor)", stats(floorMs));
        printRow("whole path: bytes to painted rows", stats(wholeMs));
        printRow("  the reply read into records", stats(recordsMs));
        printRow("  rows into the model and the views", stats(modelMs));
        printRow("  layouts", stats(layoutMs));
        printRow("  paints", stats(paintMs));
        printRatio("whole path / floor", wholeMs, floorMs, goal);
        const Stats touched = stats(faults);
        std::printf("  %-44s %8.0f (median; p90 %.0f)\n",
                    "fresh memory pages touched (minor faults)", touched.median, touched.p90);
        // The same early in the list and late: the cost of a page must not grow
        // with the rows already shown.
        const size_t n = std::min<size_t>(10, wholeMs.size());
        const auto slice = [](const std::vector<double>& v, size_t from, size_t count) {
            return std::vector<double>(v.begin() + qsizetype(from),
                                       v.begin() + qsizetype(from + count));
        };
        char label[80];
        std::snprintf(label, sizeof label, "  pages reaching %d to %d rows", rowsAfter.front(),
                      rowsAfter[n - 1]);
        printRatio(label, slice(wholeMs, 0, n), slice(floorMs, 0, n), goal);
        const size_t last = wholeMs.size() - n;
        std::snprintf(label, sizeof label, "  pages reaching %d to %d rows", rowsAfter[last],
                      rowsAfter.back());
        printRatio(label, slice(wholeMs, last, n), slice(floorMs, last, n), goal);
        return ratio(slice(wholeMs, 0, n), slice(floorMs, 0, n)).median <= goal &&
               ratio(slice(wholeMs, last, n), slice(floorMs, last, n)).median <= goal;
    }

    std::vector<double> floorMs;
    std::vector<double> wholeMs;
    std::vector<double> recordsMs;
    std::vector<double> modelMs;
    std::vector<double> layoutMs;
    std::vector<double> paintMs;
    std::vector<double> faults;  // pages of memory touched the first time
    std::vector<int> rowsAfter;

private:
    std::vector<QByteArray> m_replies;
    Read m_read;
    Gate m_gate;
};

// One frame of scrolling, `frames` times: a wheel step of 40 px from the middle
// of the rows (back to the top at the end) and the paint of what shows.
inline std::vector<double> scrollFrames(QAbstractItemView* rows, int frames) {
    QScrollBar* bar = rows->verticalScrollBar();
    bar->setValue(bar->maximum() / 2);
    rows->viewport()->repaint();
    std::vector<double> ms;
    for (int i = 0; i < frames; ++i) {
        if (bar->value() + 40 > bar->maximum()) {
            bar->setValue(0);
            rows->viewport()->repaint();
        }
        QElapsedTimer t;
        t.start();
        bar->setValue(bar->value() + 40);
        rows->viewport()->repaint();
        ms.push_back(msSince(t));
    }
    return ms;
}

}  // namespace Bench
