// Reading a page of 1,000 store-credit entries into KasbonModel beside parsing
// the same bytes with QJsonDocument::fromJson alone, in one run. Each row carries
// a due date, which the record turns into display text in the shop's time zone.
// The bound: the records cost at most five times the parse alone.

#include <QCoreApplication>
#include <QDateTime>
#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <cstdio>
#include <vector>

#include "bench_support.h"
#include "models/date_text.h"
#include "models/json_text.h"
#include "models/kasbon_model.h"

namespace {

constexpr int kRows = 1000;
constexpr int kWarmups = 5;
constexpr int kRuns = 60;
constexpr double kBound = 5.0;

QString dueText(int row) {
    return QDate(2024, 1, 1).addDays(row % 365).toString(QStringLiteral("yyyy-MM-dd")) +
           QStringLiteral(" 00:00:00");
}

// Due dates as the service writes them ("2024-03-05 00:00:00"), spread over a
// year; ids, amounts and states as numbers, notes sometimes null.
QByteArray pageReply() {
    QJsonArray rows;
    for (int i = 1; i <= kRows; ++i) {
        rows.append(QJsonObject{
            {"id", 9000 + i},
            {"id_toko", 7},
            {"id_pelanggan", 100 + i % 40},
            {"id_transaksi_kasir", i % 3 ? 0 : 20000 + i},
            {"nominal", 25000 + i * 500},
            {"nama_pelanggan", QStringLiteral("Ibu Siti Aminah %1").arg(i % 40)},
            {"keterangan", i % 4 ? QJsonValue(QStringLiteral("Belanja beras dan minyak %1").arg(i))
                                 : QJsonValue()},
            {"status", i % 5 ? 1 : 2},
            {"tanggal_jatuhtempo", dueText(i)},
            {"created_at", "2024-01-02T03:04:05.000000Z"},
        });
    }
    const QJsonObject page{{"current_page", 1}, {"last_page", 4}, {"data", rows}};
    return QJsonDocument(QJsonObject{{"success", true}, {"data", page}})
        .toJson(QJsonDocument::Compact);
}

qsizetype parseAlone(const QByteArray& raw) {
    return QJsonDocument::fromJson(raw).object().size();
}

// What the operation does with the reply: the reader's parse, then the page.
qsizetype readPage(const QByteArray& raw) {
    const QJsonDocument doc = JsonText::parseDocument(raw);
    const std::optional<KasbonModel> page =
        KasbonModel::fromJson(doc.object().value(QLatin1String("data")).toObject());
    return page ? page->rows().size() : -1;
}

// The due dates of the page alone, as the records format them.
qsizetype formatDates(const QStringList& texts) {
    const QString pattern = QStringLiteral("dd/MM/yyyy");
    qsizetype n = 0;
    for (const QString& text : texts) {
        n += DateText::format(text, pattern).has_value();
    }
    return n;
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QByteArray dated = pageReply();
    QStringList dueTexts;
    for (int i = 1; i <= kRows; ++i) {
        dueTexts << dueText(i);
    }
    if (readPage(dated) != kRows) {
        std::fprintf(stderr, "the page did not read as %d rows\n", kRows);
        return 2;
    }

    std::vector<double> alone, records, dates, warm;
    const auto measure = [](auto&& work, std::vector<double>& into) {
        QElapsedTimer timer;
        timer.start();
        const qsizetype n = work();
        into.push_back(double(timer.nsecsElapsed()) / 1e6);
        return n;
    };
    for (int i = 0; i < kWarmups + kRuns; ++i) {
        const bool counted = i >= kWarmups;
        // Interleaved, so that both see the same machine load.
        measure([&] { return parseAlone(dated); }, counted ? alone : warm);
        measure([&] { return readPage(dated); }, counted ? records : warm);
        measure([&] { return formatDates(dueTexts); }, counted ? dates : warm);
    }

    const Bench::Stats a = Bench::stats(alone);
    const Bench::Stats r = Bench::stats(records);
    const Bench::Stats d = Bench::stats(dates);
    std::printf("bench_records (%s build), %d rows, %d runs, %lld bytes\n", SORVINA_BENCH_CONFIG,
                kRows, kRuns, qlonglong(dated.size()));
    std::printf("%-40s %10s %10s\n", "", "median ms", "p90 ms");
    std::printf("%-40s %10.2f %10.2f\n", "QJsonDocument::fromJson alone", a.median, a.p90);
    std::printf("%-40s %10.2f %10.2f\n", "KasbonModel from the reply", r.median, r.p90);
    std::printf("%-40s %10.2f %10.2f\n", "its 1,000 due dates formatted alone", d.median, d.p90);
    const double ratio = r.median / a.median;
    std::printf("records / parse alone: %.2fx (bound %.1fx): %s\n", ratio, kBound,
                ratio <= kBound ? "within" : "OVER");
    return ratio <= kBound ? 0 : 1;
}
