// Figures of the cashier's product grid: 1,000-product pages appended through
// the paged list's own rules up to 100,000 products, in a shown window wide
// enough for four columns, every other product with a photo already in the
// image cache. For each page: parsing the reply with QJsonDocument alone (the
// yardstick), reading it into records, and appending it (model, the grid's
// layout, painting the cells in view with their photos). Then one scroll frame
// (move and paint) at 1,000 products and at 100,000, in the same run.

#include <QApplication>
#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QScrollBar>

#include <cstdio>
#include <vector>

#include "bench_support.h"
#include "local_backend.h"
#include "models/barang_model.h"
#include "models/json_text.h"
#include "pages/kasir/kasir_grid_delegate.h"
#include "platform/delay.h"
#include "widgets/cell_grid.h"
#include "widgets/image_loader.h"
#include "widgets/paged_list.h"
#include "widgets/row_photos.h"

using namespace Bench;

namespace {

constexpr int kPageRows = 1000;
constexpr int kPages = 100;
constexpr int kPhotos = 40;  // distinct photo files
constexpr int kFrames = 300;

QByteArray pageReply(int page) {
    QJsonArray rows;
    for (int i = 0; i < kPageRows; ++i) {
        const int n = (page - 1) * kPageRows + i;
        rows.append(QJsonObject{
            {"id", n + 1},
            {"id_toko", 1},
            {"id_kategori", 1 + n % 6},
            {"nama",
             QStringLiteral("Barang Contoh Nomor %1 Kemasan %2 gram").arg(n + 1).arg(n % 900)},
            {"photo",
             n % 2 ? QJsonValue::Null : QJsonValue(QStringLiteral("p%1.png").arg(n % kPhotos))},
            {"barcode", QStringLiteral("899%1").arg(100000000 + n, 10, 10, QLatin1Char('0'))},
            {"harga_dasar", 1000 + n % 50000},
            {"harga_jual", 1500 + n % 60000},
            {"stok", n % 300},
            {"letak_rak", QStringLiteral("Rak A-%1").arg(n % 9)},
            {"berat", n % 3 ? QJsonValue(250) : QJsonValue::Null},
            {"satuan", "pcs"},
        });
    }
    const QJsonObject body{
        {"success", true},
        {"data", QJsonObject{{"data", rows}, {"current_page", page}, {"last_page", kPages}}}};
    return QJsonDocument(body).toJson(QJsonDocument::Compact);
}

std::vector<QByteArray> g_replies;
std::vector<double> g_plainMs;   // QJsonDocument alone
std::vector<double> g_recordMs;  // the reply to records, as the Repository does

QCoro::Task<Result<BarangModel>> readPage(int page) {
    const QByteArray& reply = g_replies[size_t(page - 1)];
    // Each parse is timed with the release of its document: the program pays both.
    QElapsedTimer t;
    t.start();
    {
        const QJsonDocument plain = QJsonDocument::fromJson(reply);
        Q_UNUSED(plain);
    }
    g_plainMs.push_back(double(t.nsecsElapsed()) / 1e6);
    t.restart();
    std::optional<BarangModel> record;
    {
        const QJsonDocument doc = JsonText::parseDocument(reply);
        record = BarangModel::fromJson(doc.object().value("data").toObject());
    }
    g_recordMs.push_back(double(t.nsecsElapsed()) / 1e6);
    if (!record) {
        co_return Result<BarangModel>::error(QStringLiteral("unreadable"));
    }
    co_return Result<BarangModel>::value(std::move(*record));
}

// Wheel steps of 40 px from the middle of the grid: each one moves and paints.
Stats scrollFrames(CellGridView* grid) {
    QScrollBar* bar = grid->verticalScrollBar();
    bar->setValue(bar->maximum() / 2);
    grid->viewport()->repaint();
    std::vector<double> ms;
    for (int i = 0; i < kFrames; ++i) {
        if (bar->value() + 40 > bar->maximum()) {
            bar->setValue(0);
            grid->viewport()->repaint();
        }
        QElapsedTimer t;
        t.start();
        bar->setValue(bar->value() + 40);
        grid->viewport()->repaint();
        ms.push_back(double(t.nsecsElapsed()) / 1e6);
    }
    return stats(ms);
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

    std::printf("Cashier grid benchmark (%s build, Qt %s, platform %s)\n", SORVINA_BENCH_CONFIG,
                qVersion(), qPrintable(QGuiApplication::platformName()));

    // The photos, served once and then in the image cache.
    localbackend::LocalBackend backend;
    if (backend.start() < 0) {
        std::fprintf(stderr, "no local backend\n");
        return 1;
    }
    const QString imageRoot = backend.rootUrl();
    for (int i = 0; i < kPhotos; ++i) {
        const QString path = QStringLiteral("images/barang/1/p%1.png").arg(i);
        backend.putFile(path, localbackend::productPhoto(QStringLiteral("Foto %1").arg(i), i));
        auto loading = ImageLoader::load(QUrl(imageRoot + path));
        const QImage image = QCoro::waitFor(std::move(loading));
        if (image.isNull()) {
            std::fprintf(stderr, "photo %d did not load\n", i);
            return 1;
        }
    }
    for (int p = 1; p <= kPages; ++p) {
        g_replies.push_back(pageReply(p));
    }

    // The grid as the home tab makes it, four columns.
    CellGridView* grid = nullptr;
    RowPhotos* photos = nullptr;
    PagedList<BarangModel> config;
    config.list = [](int page) { return readPage(page); };
    config.card = [](const ResultBarangModel& row) {
        RowCard card;
        card.lines = {{row.nama.value_or(QString())}, {row.barcode}};
        return card;
    };
    config.view = [&](PagedRowsModel<ResultBarangModel>* rows) {
        grid = new CellGridView;
        grid->setModel(rows);
        grid->setColumnsRule([] { return 4; });
        photos = new RowPhotos(grid);
        grid->setItemDelegate(new KasirGridDelegate(
            rows, photos,
            [&imageRoot](const ResultBarangModel& row) {
                return row.photo ? QUrl(imageRoot + QStringLiteral("images/barang/1/") + *row.photo)
                                 : QUrl();
            },
            grid));
        return grid;
    };
    PagedListView* view = config.build();
    view->resize(1120, 800);  // the content beside the menu panel of a 1400-px window
    view->show();
    PagedListModel* model = view->model();
    while (model->rowCount() < kPageRows) {
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 10);
    }
    grid->doItemsLayout();
    settle();
    const Stats small = scrollFrames(grid);

    std::vector<double> appendMs;
    for (int page = 2; page <= kPages; ++page) {
        grid->verticalScrollBar()->setValue(grid->verticalScrollBar()->maximum());
        const int target = page * kPageRows;
        QElapsedTimer t;
        t.start();
        view->controller()->scrolledToEnd();
        while (model->rowCount() < target) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        }
        grid->doItemsLayout();
        grid->viewport()->repaint();
        appendMs.push_back(double(t.nsecsElapsed()) / 1e6 - g_plainMs.back() - g_recordMs.back());
        settle();
    }
    std::vector<double> readAndAppendMs;
    for (size_t i = 0; i < appendMs.size(); ++i) {
        readAndAppendMs.push_back(appendMs[i] + g_recordMs[i + 1]);
    }
    const Stats large = scrollFrames(grid);
    if (!photos->pending().isEmpty()) {
        std::printf("note: %lld photos were asked for again\n",
                    qlonglong(photos->pending().size()));
    }

    const Stats plain = stats(g_plainMs);
    const Stats records = stats(g_recordMs);
    const Stats append = stats(appendMs);
    const Stats both = stats(readAndAppendMs);
    std::printf("\nPer 1,000-product page (%d pages, up to %d products, %d columns)\n", kPages,
                model->rowCount(), grid->columns());
    std::printf("                                            median      p90      max\n");
    std::printf("  QJsonDocument::fromJson alone             %8.2f ms %7.2f ms %7.2f ms\n",
                plain.median, plain.p90, plain.max);
    std::printf("  the reply to records                      %8.2f ms %7.2f ms %7.2f ms\n",
                records.median, records.p90, records.max);
    std::printf("  append, lay out, paint the cells in view  %8.2f ms %7.2f ms %7.2f ms\n",
                append.median, append.p90, append.max);
    std::printf("  records and append                        %8.2f ms %7.2f ms %7.2f ms\n",
                both.median, both.p90, both.max);
    std::printf("  append / QJsonDocument alone (medians)    %8.2f x (at most 2)\n",
                append.median / plain.median);
    std::printf("  records and append / QJsonDocument alone  %8.2f x\n",
                both.median / plain.median);

    std::printf("\nOne scroll frame (40-px wheel step, move and paint), photos cached\n");
    std::printf("                                            median      p90      max\n");
    std::printf("  at %6d products                        %8.2f ms %7.2f ms %7.2f ms\n", kPageRows,
                small.median, small.p90, small.max);
    std::printf(
        "  at %6d products                        %8.2f ms %7.2f ms %7.2f ms  (at most 4)\n",
        model->rowCount(), large.median, large.p90, large.max);
    std::printf("  100,000 / 1,000 (medians)                 %8.2f x (at most 1.5)\n",
                large.median / small.median);
    delete view;
    return 0;
}
