// Figures of the financial reports: a cashier report of all time with 1,000
// periods (keys written in the backend's order, not sorted), read into its
// records by each of the report screen's two operations as the client reads a
// reply, beside QJsonDocument::fromJson of the same bytes; and a repaint of the cashier chart of
// those rows with every value written at its point, beside the same chart without them. Both pairs
// run interleaved in one process, so the ratios compare like with like.

#include <QApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPainter>

#include <cstdio>
#include <memory>
#include <vector>

#include "apiservice/api_request.h"
#include "bench_support.h"
#include "models/json_text.h"
#include "models/laporankeuangankasir_model.h"
#include "widgets/line_chart.h"

using namespace Bench;

namespace {

constexpr int kPeriods = 1000;
constexpr int kRuns = 41;

QByteArray semuaReply() {
    QByteArray rows;
    for (int i = 0; i < kPeriods; ++i) {
        const qint64 base = 150000 + (i * 7919) % 2500000;
        rows += (i ? "," : "") +
                QStringLiteral(R"({"tunai":"%1","qris":"%2","edc":"%3","harga_dasar":"%4",)"
                               R"("qty":"%5","kasbon":"%6","periode":"%7"})")
                    .arg(base)
                    .arg(base / 3)
                    .arg(base / 5)
                    .arg(base * 7 / 10)
                    .arg(i % 90)
                    .arg(i % 4 ? 0 : base / 10)
                    .arg(1000 + i)
                    .toUtf8();
    }
    return R"({"success":true,"message":"","data":[)" + rows +
           R"(],"jumlah":[{"jumlah_pemasukan":912345000,"jumlah_hargadasar":640000000,)"
           R"("jumlah_qty":45000,"jumlah_kasbon":12000000,"jumlah_keuntungan":272345000,)"
           R"("produk_terlaris":[{"nama_barang":"Beras Pandan Wangi 5 kg","qty":310},)"
           R"({"nama_barang":"Minyak Goreng 2 L","qty":250},{"nama_barang":"Gula 1 kg","qty":190}]}]})";
}

// The report screen's two loads, each reading its own reply as its operation
// reads it: the rows, and the sums under "jumlah".
const ApiRequest kReport = apiGet("laporankeuangankasir/semua");

qsizetype readRows(const QByteArray& raw) {
    const auto rows = readReply(kReport, raw, [](const ApiReply& reply) {
        return reply.list(&LaporankeuangankasirModel::fromJson);
    });
    return rows->size();
}

qsizetype readSums(const QByteArray& raw) {
    const auto sums = readReply(kReport, raw, [](const ApiReply& reply) {
        return reply.listUnder(QLatin1StringView("jumlah"),
                               &LaporankeuangankasirjumlahModel::fromJson);
    });
    return sums->first().produk_terlaris.size();
}

}  // namespace

int main(int argc, char** argv) {
    prepareWindowPlatform();
    App app(argc, argv, "Reports");

    const QByteArray raw = semuaReply();
    std::vector<double> floor, rowsRead, sumsRead, warm;
    qsizetype sink = 0;
    const auto measure = [&](auto&& work, std::vector<double>& into) {
        QElapsedTimer t;
        t.start();
        sink += work();
        into.push_back(msSince(t));
    };
    for (int run = 0; run < kRuns + 2; ++run) {
        const bool counted = run >= 2;  // the first runs warm the caches
        measure([&] { return QJsonDocument::fromJson(raw).object().size(); },
                counted ? floor : warm);
        measure([&] { return readRows(raw); }, counted ? rowsRead : warm);
        measure([&] { return readSums(raw); }, counted ? sumsRead : warm);
    }
    std::vector<double> both;
    for (size_t i = 0; i < rowsRead.size(); ++i) {
        both.push_back(rowsRead[i] + sumsRead[i]);
    }
    std::printf("\n");
    printHeading(
        qPrintable(QStringLiteral("Reply of %1 bytes, %2 periods").arg(raw.size()).arg(kPeriods)));
    printRow("QJsonDocument::fromJson of the bytes (floor)", stats(floor));
    printRow("the rows' operation: reply to records", stats(rowsRead));
    printRow("the sums' operation: reply to records", stats(sumsRead));
    printRatio("rows / floor", rowsRead, floor, 2);
    printRatio("sums / floor", sumsRead, floor, 2);
    printRatio("the screen's two reads / floor", both, floor, 4);

    // The chart of those rows, as the cashier report fills it.
    const QList<LaporankeuangankasirModel> rows = *readReply(
        kReport, raw,
        [](const ApiReply& reply) { return reply.list(&LaporankeuangankasirModel::fromJson); });
    const struct {
        const char* name;
        QColor color;
        std::optional<QString> LaporankeuangankasirModel::*field;
    } specs[] = {
        {"Tunai", QColor(0x4C, 0xAF, 0x50), &LaporankeuangankasirModel::tunai},
        {"QRIS", QColor(0x4C, 0xAF, 0x50), &LaporankeuangankasirModel::qris},
        {"EDC", QColor(0x4C, 0xAF, 0x50), &LaporankeuangankasirModel::edc},
        {"Harga Dasar", QColor(0x21, 0x96, 0xF3), &LaporankeuangankasirModel::harga_dasar},
        {"Qty", QColor(0xFF, 0x98, 0x00), &LaporankeuangankasirModel::qty},
        {"Kasbon", QColor(0xF4, 0x43, 0x36), &LaporankeuangankasirModel::kasbon},
    };
    QStringList categories;
    for (const auto& row : rows) {
        categories << *row.periode;
    }
    QList<LineChart::Series> series;
    for (const auto& spec : specs) {
        LineChart::Series s{QString::fromLatin1(spec.name), spec.color, {}};
        for (const auto& row : rows) {
            s.values << (row.*(spec.field))->toLongLong();
        }
        series << s;
    }
    // Made as the report screen makes it: through the charts module.
    LineChart& chart = *LineChart::create(QStringLiteral("Laporan Keuangan Kasir"));
    const std::unique_ptr<QWidget> widget(chart.widget());
    if (!chart.view()) {
        std::fprintf(stderr, "the charts module could not be loaded\n");
        return 1;
    }
    widget->resize(1400, 800);
    chart.setData(categories, series);
    widget->show();
    settle();
    QImage image(widget->size(), QImage::Format_ARGB32_Premultiplied);
    const auto paint = [&] {
        QPainter painter(&image);
        QElapsedTimer t;
        t.start();
        widget->render(&painter);
        return msSince(t);
    };
    // A repaint (an alert sliding over, a tooltip) and the first paint of new
    // rows, each with and without the labels.
    std::vector<double> plain, labelled, plainFirst, labelledFirst;
    for (int run = 0; run < kRuns + 2; ++run) {
        for (const bool labels : {false, true}) {
            chart.setPointLabelsVisible(labels);
            chart.setData(categories, series);
            const double first = paint();
            const double again = paint();
            if (run >= 2) {
                (labels ? labelledFirst : plainFirst).push_back(first);
                (labels ? labelled : plain).push_back(again);
            }
        }
    }
    const Stats p = stats(plain);
    const Stats l = stats(labelled);
    const Stats pf = stats(plainFirst);
    const Stats lf = stats(labelledFirst);
    std::printf("chart: %d periods x 6 series, %lld labels\n", kPeriods,
                qlonglong(chart.pointLabels().size()));
    std::printf("  repaint without labels      median %.2f ms  p90 %.2f ms\n", p.median, p.p90);
    std::printf("  repaint with labels         median %.2f ms  p90 %.2f ms  ratio %.2f\n", l.median,
                l.p90, l.median / p.median);
    printGoal("repaint with labels / without (medians)", p.median > 0 ? l.median / p.median : 0,
              "x ", 3);
    std::printf("  first paint without labels  median %.2f ms  p90 %.2f ms\n", pf.median, pf.p90);
    std::printf("  first paint with labels     median %.2f ms  p90 %.2f ms  ratio %.2f\n",
                lf.median, lf.p90, lf.median / pf.median);
    return sink > 0 ? exitStatus() : 1;
}
