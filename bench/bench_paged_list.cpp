// Figures of the paged list: 1,000-row pages of notifications appended through
// the list's own rules up to 100,000 rows, in a shown window. For each page:
// reading the reply (JSON to records) and appending it (model, layout of every
// row, painting the rows in view), beside QJsonDocument::fromJson of the same
// bytes alone as the floor. Then the memory per row, and scrolling and
// re-wrapping at 100,000 rows.

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QListView>
#include <QRandomGenerator>
#include <QScrollBar>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

#include "bench_support.h"
#include "models/json_text.h"
#include "models/notifikasi_model.h"
#include "platform/delay.h"
#include "widgets/paged_list.h"

using namespace Bench;

namespace {

constexpr int kPageRows = 1000;
constexpr int kPages = 100;

// A page as the backend sends it: notifications of every kind, bodies of
// varying length (some wrap), two in five with an order id and a transfer
// reference. Fixed content per page number.
QByteArray pageReply(int page) {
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
        const int n = (page - 1) * kPageRows + i;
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
    const QJsonObject body{
        {"success", true},
        {"data", QJsonObject{{"data", rows}, {"current_page", page}, {"last_page", kPages}}}};
    return QJsonDocument(body).toJson(QJsonDocument::Compact);
}

RowCard notificationCard(const ResultNotifikasiModel& row) {
    RowCard card;
    card.lines = {{row.tanggal, RowCard::Style::Caption, 10},
                  {row.nama.value_or(QString()), RowCard::Style::Title, 10},
                  {row.deskripsi.value_or(QString())}};
    if (!ResultNotifikasiModel::isEmptyBadge(row.order_id_manual)) {
        card.badges << QStringLiteral("ORDER ID: ") + *row.order_id_manual;
        card.actions = {RowAction::copy(QStringLiteral("Copy Order ID"))};
    }
    if (!ResultNotifikasiModel::isEmptyBadge(row.berita_transfer)) {
        card.badges << QStringLiteral("BERITA TRANSFER: ") + *row.berita_transfer;
    }
    return card;
}

std::vector<QByteArray> g_replies;  // made before timing
std::vector<double> g_parseMs;
std::vector<double> g_fromJsonMs;  // QJsonDocument::fromJson of the same bytes alone

// The Repository's part: reply bytes to a page record.
QCoro::Task<Result<NotifikasiModel>> readPage(int page) {
    {
        QElapsedTimer floor;
        floor.start();
        const QJsonDocument bare = QJsonDocument::fromJson(g_replies[size_t(page - 1)]);
        g_fromJsonMs.push_back(double(floor.nsecsElapsed()) / 1e6);
        Q_UNUSED(bare);
    }
    QElapsedTimer t;
    t.start();
    const QJsonDocument doc = JsonText::parseDocument(g_replies[size_t(page - 1)]);
    std::optional<NotifikasiModel> record =
        NotifikasiModel::fromJson(doc.object().value("data").toObject());
    g_parseMs.push_back(double(t.nsecsElapsed()) / 1e6);
    if (!record) {
        co_return Result<NotifikasiModel>::error(QStringLiteral("unreadable"));
    }
    co_return Result<NotifikasiModel>::value(std::move(*record));
}

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    qInstallMessageHandler(quietOffscreen);
    QApplication app(argc, argv);
    app.setStyle(QStringLiteral("Fusion"));
    Delay::setScale(0);  // the 2-second wait is not what is measured

    std::printf("Paged list benchmark (%s build, Qt %s, platform %s)\n", SORVINA_BENCH_CONFIG,
                qVersion(), qPrintable(QGuiApplication::platformName()));
    for (int p = 1; p <= kPages; ++p) {
        g_replies.push_back(pageReply(p));
    }
    const qint64 before = residentBytes();

    PagedList<NotifikasiModel> spec;
    spec.list = [](int page) { return readPage(page); };
    spec.card = notificationCard;
    PagedListView* view = spec.build();
    view->resize(1000, 720);
    view->show();
    QListView* list = view->listView();
    PagedListModel* model = view->model();
    while (model->rowCount() < kPageRows) {
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 10);
    }
    list->doItemsLayout();
    settle();

    // Each later page: the user scrolls to the end, the page is read and
    // appended, every row is laid out, the rows in view are painted.
    std::vector<double> appendMs;
    std::vector<std::pair<int, double>> samples;
    for (int page = 2; page <= kPages; ++page) {
        list->verticalScrollBar()->setValue(list->verticalScrollBar()->maximum());
        const int target = page * kPageRows;
        QElapsedTimer t;
        t.start();
        view->controller()->scrolledToEnd();
        while (model->rowCount() < target) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        }
        list->doItemsLayout();
        list->viewport()->repaint();
        // Reading the reply, and the floor's own parse of it, are not the append.
        const double ms = double(t.nsecsElapsed()) / 1e6 - g_parseMs.back() - g_fromJsonMs.back();
        appendMs.push_back(ms);
        if (page == 2 || page == 10 || page == 50 || page == kPages) {
            samples.push_back({target, ms});
        }
        settle();
    }
    settle();
    const qint64 after = residentBytes();

    const Stats parse = stats(g_parseMs);
    const Stats append = stats(appendMs);
    const Stats floor = stats(g_fromJsonMs);
    std::printf("\nPer 1,000-row page (%d pages, up to %d rows)       median      p90      max\n",
                kPages, model->rowCount());
    std::printf("  read the reply (JSON to records)          %8.2f ms %7.2f ms %7.2f ms\n",
                parse.median, parse.p90, parse.max);
    std::printf("  append, lay out all rows, paint the view  %8.2f ms %7.2f ms %7.2f ms\n",
                append.median, append.p90, append.max);
    std::printf("  QJsonDocument::fromJson alone             %8.2f ms %7.2f ms %7.2f ms\n",
                floor.median, floor.p90, floor.max);
    std::printf("  append / fromJson (medians)               %8.2f x\n",
                append.median / floor.median);
    for (const auto& [rows, ms] : samples) {
        std::printf("    appending the page that reaches %6d rows: %7.2f ms\n", rows, ms);
    }
    if (before >= 0 && after >= 0) {
        std::printf("\nMemory: %.1f MB more resident for %d rows: %.0f bytes per row\n",
                    double(after - before) / 1048576.0, model->rowCount(),
                    double(after - before) / model->rowCount());
    } else {
        std::printf("\nMemory: not measured on this platform\n");
    }

    // Scrolling at 100,000 rows: jump to a place, paint what shows.
    QScrollBar* bar = list->verticalScrollBar();
    std::vector<double> jumpMs;
    std::vector<double> stepMs;
    QRandomGenerator random(7);
    for (int i = 0; i < 300; ++i) {
        QElapsedTimer t;
        t.start();
        bar->setValue(int(random.bounded(bar->maximum() + 1)));
        list->viewport()->repaint();
        jumpMs.push_back(double(t.nsecsElapsed()) / 1e6);
    }
    bar->setValue(bar->maximum() / 2);
    for (int i = 0; i < 300; ++i) {
        QElapsedTimer t;
        t.start();
        bar->setValue(bar->value() + 40);  // a wheel step
        list->viewport()->repaint();
        stepMs.push_back(double(t.nsecsElapsed()) / 1e6);
    }
    const Stats jump = stats(jumpMs);
    const Stats step = stats(stepMs);
    std::printf("\nScrolling at %d rows (one frame: move and paint)  median      p90      max\n",
                model->rowCount());
    std::printf("  wheel step of 40 px                       %8.2f ms %7.2f ms %7.2f ms\n",
                step.median, step.p90, step.max);
    std::printf("  jump to a random place                    %8.2f ms %7.2f ms %7.2f ms\n",
                jump.median, jump.p90, jump.max);

    // A narrower window re-wraps what no longer fits: every row is placed anew.
    for (int width : {800, 1000}) {
        QElapsedTimer t;
        t.start();
        view->resize(width, 720);
        settle();
        list->doItemsLayout();
        list->viewport()->repaint();
        std::printf("  window to %4d px wide, rows placed anew  %8.2f ms\n", width,
                    double(t.nsecsElapsed()) / 1e6);
    }
    delete view;
    return 0;
}
