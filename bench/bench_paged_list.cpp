// Figures of the paged list with the rows of two real screens: the
// notifications (texts of varying length, badges, a copy action) and the
// cashier's sales (nine to thirteen lines of amounts and states). For each,
// 1,000-row pages appended through the list's own rules up to 100,000 rows in a
// shown window: the whole path the user waits for (the reply's bytes read as
// the client reads them, the rows into the model, the layouts and paints until
// the window has settled) beside QJsonDocument::fromJson of the same bytes, and
// the path's parts. Then, at 100,000 rows, the memory per row, scroll frames and
// window resizes that re-wrap every row.
// Each list runs in a process of its own, as a user meets it: what one list
// leaves behind (freed memory, warm caches) must not flatter another. Without
// a list named, the program runs itself once per list; "notifikasi" or
// "transaksi" runs that list; "--pages N" appends fewer pages.

#include <QJsonArray>
#include <QJsonObject>
#include <QProcess>
#include <QRandomGenerator>
#include <algorithm>
#include <cstring>

#include "models/notifikasi_model.h"
#include "models/transaksikasir_model.h"
#include "page_append.h"
#include "pages/notifikasi/notifikasi_page.h"
#include "pages/transaksikasir/transaksikasir_rows.h"

using namespace Bench;

namespace {

constexpr int kPageRows = 1000;
constexpr double kResizeGoalMs = 50;

QByteArray page(const QJsonArray& rows, int page, int pages) {
    const QJsonObject body{
        {"success", true},
        {"data", QJsonObject{{"data", rows}, {"current_page", page}, {"last_page", pages}}}};
    return QJsonDocument(body).toJson(QJsonDocument::Compact);
}

// Notifications of every kind, bodies of varying length (some wrap), two in
// five with an order id and a transfer reference.
QByteArray notificationPage(int number, int pages) {
    static const QStringList bodies = {
        QStringLiteral("Saldo PPOB sudah masuk ke akun toko Anda."),
        QStringLiteral("Segera transfer sesuai nominal agar top up saldo PPOB diproses otomatis. "
                       "Pembayaran yang melewati batas waktu akan dibatalkan oleh sistem dan "
                       "saldo tidak bertambah."),
        QStringLiteral("Beberapa barang tinggal sedikit. Periksa daftar barang."),
        QStringLiteral("Fitur laporan keuangan kini dapat diekspor ke Excel."),
    };
    QJsonArray rows;
    for (int i = 0; i < kPageRows; ++i) {
        const int n = (number - 1) * kPageRows + i;
        const bool order = n % 5 < 2;
        rows.append(QJsonObject{
            {"id", n + 1},
            {"id_toko", 1},
            {"nama", QStringLiteral("Notifikasi %1").arg(n + 1)},
            {"deskripsi", bodies[n % bodies.size()]},
            {"order_id_manual",
             order ? QJsonValue(QStringLiteral("TRX-%1").arg(240000000 + n)) : QJsonValue("0")},
            {"berita_transfer",
             order ? QJsonValue(QStringLiteral("SRV%1").arg(n)) : QJsonValue::Null},
            {"status", 1},
            {"created_at", QStringLiteral("2024-05-%1T%2:30:00.000000Z")
                               .arg(1 + n % 28, 2, 10, QLatin1Char('0'))
                               .arg(n % 24, 2, 10, QLatin1Char('0'))},
        });
    }
    return page(rows, number, pages);
}

// Sales paid in cash, by QRIS and by card (with the terminal's four lines), in
// full and on credit, in every state.
QByteArray salesPage(int number, int pages) {
    static const char* const methods[] = {"tunai", "qris", "edc"};
    QJsonArray rows;
    for (int i = 0; i < kPageRows; ++i) {
        const int n = (number - 1) * kPageRows + i;
        const qint64 total = 12500 + (n * 7919) % 2500000;
        const bool edc = n % 3 == 2;
        rows.append(QJsonObject{
            {"id", 700000 + n},
            {"id_toko", 1},
            {"nama_kasir", QStringLiteral("Kasir %1").arg(n % 7)},
            {"total", total},
            {"pembayaran", total + (n % 4) * 5000},
            {"kembalian", (n % 4) * 5000},
            {"metode_pembayaran", methods[n % 3]},
            {"status_transaksi", n % 11 ? 1 : 0},
            {"jenis_pembayaran", n % 5 ? 1 : 0},
            {"edc_bank", edc ? QJsonValue("BANK MANDIRI") : QJsonValue::Null},
            {"no_kartu", edc ? QJsonValue(QStringLiteral("5264 **** **** %1").arg(1000 + n % 9000))
                             : QJsonValue::Null},
            {"trace_no", edc ? QJsonValue(QString::number(100000 + n % 900000)) : QJsonValue::Null},
            {"approval_code",
             edc ? QJsonValue(QStringLiteral("A%1").arg(n % 99999)) : QJsonValue::Null},
            {"created_at", QStringLiteral("2024-05-%1T%2:15:00.000000Z")
                               .arg(1 + n % 28, 2, 10, QLatin1Char('0'))
                               .arg(n % 24, 2, 10, QLatin1Char('0'))},
        });
    }
    return page(rows, number, pages);
}

// The list appended page by page up to its last page, then the figures of the
// full list: memory, scrolling, resizing. False when a goal is missed.
template <typename PageRecord>
bool measureList(App& app, const char* title, std::vector<QByteArray> replies,
                 typename PageAppend<PageRecord>::Read read,
                 std::function<RowCard(const typename PageRecord::Row&)> card,
                 std::function<void(const typename PageRecord::Row&, RowCardOutline&)> outline) {
    settle();
    const qint64 before = residentBytes();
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

    // A window made narrower and wider again: every row is placed anew, those
    // that wrap differently measured or estimated again. Timed to the window
    // settled and painted.
    std::vector<double> resizeMs;
    const int widths[] = {800, 1000, 1400, 1000};
    for (int i = 0; i < 40; ++i) {
        QElapsedTimer t;
        t.start();
        view->resize(widths[i % 4], 720);
        settle();
        resizeMs.push_back(msSince(t));
    }
    const Stats resized = stats(resizeMs);
    printRow("window resized (800, 1000, 1400 px)", resized);
    std::printf("  %-44s %8.2f ms  (goal at most %.0f: %s)\n", "window resized, p90", resized.p90,
                kResizeGoalMs, resized.p90 <= kResizeGoalMs ? "met" : "NOT met");
    met = met && resized.p90 <= kResizeGoalMs;
    delete view;
    return met;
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
    return met ? 0 : 1;
}
