// Figures of the paged list with the rows of two real screens: the
// notifications (texts of varying length, badges, a copy action) and the
// cashier's sales (nine to thirteen lines of amounts and states). For each,
// 1,000-row pages appended through the list's own rules up to 100,000 rows in a
// shown window: the whole path the user waits for (the reply's bytes read as
// the client reads them, the rows into the model, the layouts and paints until
// the window has settled) beside QJsonDocument::fromJson of the same bytes, and
// the path's parts. Then, at 100,000 notification rows, the memory per row,
// scroll frames and window resizes that re-wrap every row.
// "notifikasi" or "transaksi" runs one list alone; "--pages N" appends fewer.

#include <QJsonArray>
#include <QJsonObject>
#include <QRandomGenerator>

#include "models/notifikasi_model.h"
#include "models/transaksikasir_model.h"
#include "page_append.h"
#include "pages/notifikasi/notifikasi_page.h"
#include "pages/transaksikasir/transaksikasir_rows.h"

using namespace Bench;

namespace {

constexpr int kPageRows = 1000;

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
            {"approval_code", edc ? QJsonValue(QStringLiteral("A%1").arg(n % 99999)) : QJsonValue::Null},
            {"created_at", QStringLiteral("2024-05-%1T%2:15:00.000000Z")
                               .arg(1 + n % 28, 2, 10, QLatin1Char('0'))
                               .arg(n % 24, 2, 10, QLatin1Char('0'))},
        });
    }
    return page(rows, number, pages);
}

// The list appended page by page; its view stays for the figures that follow.
template <typename PageRecord>
PagedListView* appendPages(App& app, const char* title, std::vector<QByteArray> replies,
                           typename PageAppend<PageRecord>::Read read,
                           std::function<RowCard(const typename PageRecord::Row&)> card,
                           std::function<void(const typename PageRecord::Row&, RowCardOutline&)>
                               outline) {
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
    append->report(title, 4);
    return view;
}

int pagesAsked(const QStringList& args, int fallback) {
    const qsizetype at = args.indexOf(QLatin1String("--pages"));
    return at >= 0 ? std::max(12, args.value(at + 1).toInt()) : fallback;
}

}  // namespace

int main(int argc, char** argv) {
    prepareWindowPlatform();
    App app(argc, argv, "Paged list");
    const QStringList args = app.arguments().mid(1);
    const int pages = pagesAsked(args, 100);
    const bool all = !args.contains(QLatin1String("notifikasi")) &&
                     !args.contains(QLatin1String("transaksi"));

    if (all || args.contains(QLatin1String("transaksi"))) {
        std::vector<QByteArray> replies;
        for (int p = 1; p <= pages; ++p) {
            replies.push_back(salesPage(p, pages));
        }
        PagedListView* sales = appendPages<TransaksikasirModel>(
            app, "Sales: per 1,000-row page appended", std::move(replies),
            [](const QByteArray& bytes) {
                return readPageReply<TransaksikasirModel>("transaksikasir/list", bytes);
            },
            &TransaksikasirRows::card, &TransaksikasirRows::outline);
        delete sales;
    }
    if (!all && !args.contains(QLatin1String("notifikasi"))) {
        return 0;
    }

    std::vector<QByteArray> replies;
    for (int p = 1; p <= pages; ++p) {
        replies.push_back(notificationPage(p, pages));
    }
    settle();
    const qint64 before = residentBytes();
    PagedListView* view = appendPages<NotifikasiModel>(
        app, "Notifications: per 1,000-row page appended", std::move(replies),
        [](const QByteArray& bytes) {
            return readPageReply<NotifikasiModel>("notifikasi/list", bytes);
        },
        &NotifikasiPage::card, {});
    QListView* list = view->listView();
    const int rows = view->model()->rowCount();
    const qint64 after = residentBytes();
    if (before >= 0 && after >= 0) {
        std::printf("\nMemory: %.1f MB more resident for %d rows: %.0f bytes per row\n",
                    double(after - before) / 1048576.0, rows, double(after - before) / rows);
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
    printRow("window resized (800, 1000, 1400 px; goal p90 50)", stats(resizeMs));
    delete view;
    return 0;
}
