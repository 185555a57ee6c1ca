// Figures of the product rows of the stock list: 1,000-row product pages
// appended up to 100,000 rows in a shown window, every other row with a photo
// already in the image cache. For each page: parsing the reply with
// QJsonDocument alone (the yardstick), reading it into records, and appending
// it (model, layout of every row, painting the rows in view with their
// photos). Then one scroll frame at 100,000 rows with photos in view.
// The append is also given in its parts: the rows into the model (the view
// adding their heights), the layout pass, and the paints of the rows' viewport.

#include <QApplication>
#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QListView>
#include <QScrollBar>
#include <QStringBuilder>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

#include "bench_support.h"
#include "local_backend.h"
#include "models/barang_model.h"
#include "models/json_text.h"
#include "platform/delay.h"
#include "widgets/formatrupiah_page.h"
#include "widgets/image_loader.h"
#include "widgets/paged_list.h"
#include "widgets/row_photos.h"

using namespace Bench;

namespace {

constexpr int kPageRows = 1000;
constexpr int kPages = 100;
constexpr int kPhotos = 40;  // distinct photo files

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
QString g_imageRoot;

// Times the paints of one widget, wherever they come from (an update the event
// loop delivers, or a repaint).
class PaintTimer : public QApplication {
public:
    using QApplication::QApplication;
    QObject* watched = nullptr;
    double paintMs = 0;

    bool notify(QObject* receiver, QEvent* event) override {
        if (receiver != watched || event->type() != QEvent::Paint) {
            return QApplication::notify(receiver, event);
        }
        QElapsedTimer t;
        t.start();
        const bool done = QApplication::notify(receiver, event);
        paintMs += double(t.nsecsElapsed()) / 1e6;
        return done;
    }
};

QCoro::Task<Result<BarangModel>> readPage(int page) {
    const QByteArray& reply = g_replies[size_t(page - 1)];
    QElapsedTimer t;
    t.start();
    const QJsonDocument plain = QJsonDocument::fromJson(reply);
    g_plainMs.push_back(double(t.nsecsElapsed()) / 1e6);
    Q_UNUSED(plain);
    t.restart();
    const QJsonDocument doc = JsonText::parseDocument(reply);
    std::optional<BarangModel> record =
        BarangModel::fromJson(doc.object().value("data").toObject());
    g_recordMs.push_back(double(t.nsecsElapsed()) / 1e6);
    if (!record) {
        co_return Result<BarangModel>::error(QStringLiteral("unreadable"));
    }
    co_return Result<BarangModel>::value(std::move(*record));
}

RowCard productCard(const ResultBarangModel& row) {
    static const FormatRupiah rupiah;
    RowCard card;
    card.photoCircle = true;
    if (row.photo) {
        card.photo = QUrl(g_imageRoot % QLatin1StringView("images/barang/1/") % *row.photo);
    }
    card.lines = {
        {row.nama.value_or(QString()), RowCard::Style::Title, 2},
        {row.barcode, RowCard::Style::Subtitle, 6},
        {QLatin1StringView("Harga Dasar: ") % rupiah.convertIDR(row.harga_dasar.toLongLong())},
        {QLatin1StringView("Harga Jual: ") % rupiah.convertIDR(row.harga_jual.toLongLong())},
        {QLatin1StringView("Stok: ") % row.stok}};
    return card;
}

// The stock list's outline of productCard.
void productOutline(const ResultBarangModel& row, RowCardOutline& outline) {
    outline.lines = {{RowCard::Style::Title, 2, row.nama ? row.nama->size() : 0},
                     {RowCard::Style::Subtitle, 6, row.barcode.size()},
                     {RowCard::Style::Subtitle, 2,
                      13 + FormatRupiah::convertedLength(row.harga_dasar.toLongLong())},
                     {RowCard::Style::Subtitle, 2,
                      12 + FormatRupiah::convertedLength(row.harga_jual.toLongLong())},
                     {RowCard::Style::Subtitle, 2, 6 + row.stok.size()}};
}

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    qInstallMessageHandler(quietOffscreen);
    PaintTimer app(argc, argv);
    app.setStyle(QStringLiteral("Fusion"));
    Delay::setScale(0);

    std::printf("Product rows benchmark (%s build, Qt %s, platform %s)\n", SORVINA_BENCH_CONFIG,
                qVersion(), qPrintable(QGuiApplication::platformName()));

    // The photos, served once and then in the image cache.
    localbackend::LocalBackend backend;
    if (backend.start() < 0) {
        std::fprintf(stderr, "no local backend\n");
        return 1;
    }
    g_imageRoot = backend.rootUrl();
    for (int i = 0; i < kPhotos; ++i) {
        backend.putFile(QStringLiteral("images/barang/1/p%1.png").arg(i),
                        localbackend::productPhoto(QStringLiteral("Foto %1").arg(i), i));
        auto loading =
            ImageLoader::load(QUrl(g_imageRoot + QStringLiteral("images/barang/1/p%1.png").arg(i)));
        const QImage image = QCoro::waitFor(std::move(loading));
        if (image.isNull()) {
            std::fprintf(stderr, "photo %d did not load\n", i);
            return 1;
        }
    }
    for (int p = 1; p <= kPages; ++p) {
        g_replies.push_back(pageReply(p));
    }

    PagedList<BarangModel> config;
    config.list = [](int page) { return readPage(page); };
    config.card = productCard;
    config.outline = productOutline;
    PagedListView* view = config.build();
    auto* photos = new RowPhotos(view->listView());
    view->delegate()->setPhotos(photos);
    view->resize(1000, 720);
    view->show();
    QListView* list = view->listView();
    PagedListModel* model = view->model();
    while (model->rowCount() < kPageRows) {
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 10);
    }
    list->doItemsLayout();
    settle();

    app.watched = list->viewport();
    std::vector<double> appendMs;
    std::vector<double> modelMs;   // the rows into the model, the view adding them
    std::vector<double> layoutMs;  // the layout pass
    std::vector<double> paintMs;   // every paint of the rows in the window
    for (int page = 2; page <= kPages; ++page) {
        list->verticalScrollBar()->setValue(list->verticalScrollBar()->maximum());
        const int target = page * kPageRows;
        app.paintMs = 0;
        QElapsedTimer t;
        t.start();
        view->controller()->scrolledToEnd();
        while (model->rowCount() < target) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        }
        const double appended = double(t.nsecsElapsed()) / 1e6;
        const double paintedMeanwhile = app.paintMs;
        list->doItemsLayout();
        const double laidOut = double(t.nsecsElapsed()) / 1e6;
        list->viewport()->repaint();
        const double all = double(t.nsecsElapsed()) / 1e6;
        const double read = g_plainMs.back() + g_recordMs.back();
        appendMs.push_back(all - read);
        modelMs.push_back(appended - read - paintedMeanwhile);
        layoutMs.push_back(laidOut - appended);
        paintMs.push_back(app.paintMs);
        settle();
    }
    if (!photos->pending().isEmpty()) {
        std::printf("note: %lld photos were asked for again\n",
                    qlonglong(photos->pending().size()));
    }

    const Stats plain = stats(g_plainMs);
    const Stats records = stats(g_recordMs);
    const Stats append = stats(appendMs);
    std::printf("\nPer 1,000-row page (%d pages, up to %d rows)       median      p90      max\n",
                kPages, model->rowCount());
    std::printf("  QJsonDocument::fromJson alone             %8.2f ms %7.2f ms %7.2f ms\n",
                plain.median, plain.p90, plain.max);
    std::printf("  the reply to records                      %8.2f ms %7.2f ms %7.2f ms\n",
                records.median, records.p90, records.max);
    std::printf("  append, lay out all rows, paint the view  %8.2f ms %7.2f ms %7.2f ms\n",
                append.median, append.p90, append.max);
    const Stats toModel = stats(modelMs);
    const Stats layout = stats(layoutMs);
    const Stats paint = stats(paintMs);
    std::printf("    the rows into the model                 %8.2f ms %7.2f ms %7.2f ms\n",
                toModel.median, toModel.p90, toModel.max);
    std::printf("    the layout pass                         %8.2f ms %7.2f ms %7.2f ms\n",
                layout.median, layout.p90, layout.max);
    std::printf("    paints of the rows                      %8.2f ms %7.2f ms %7.2f ms\n",
                paint.median, paint.p90, paint.max);
    std::printf("    the page that reaches %d rows: %.2f ms; %d rows: %.2f ms\n", 2 * kPageRows,
                appendMs.front(), kPages * kPageRows, appendMs.back());
    std::printf("  append / QJsonDocument alone (medians)    %8.2f x (at most 2)\n",
                append.median / plain.median);

    QScrollBar* bar = list->verticalScrollBar();
    bar->setValue(bar->maximum() / 2);
    list->viewport()->repaint();
    std::vector<double> stepMs;
    for (int i = 0; i < 300; ++i) {
        QElapsedTimer t;
        t.start();
        bar->setValue(bar->value() + 40);
        list->viewport()->repaint();
        stepMs.push_back(double(t.nsecsElapsed()) / 1e6);
    }
    const Stats step = stats(stepMs);
    std::printf("\nScrolling at %d rows, photos in view       median      p90      max\n",
                model->rowCount());
    std::printf(
        "  wheel step of 40 px (move and paint)      %8.2f ms %7.2f ms %7.2f ms  (at most 4)\n",
        step.median, step.p90, step.max);
    return 0;
}
