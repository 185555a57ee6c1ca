// The reply reader on a value nested a thousand deep around a long text, as a
// hostile or broken server may send in a store's name: reading the reply and
// making the field's text, beside QJsonDocument::fromJson of the same bytes.
// Both cost the bytes' size: the ratio stays the same from 1 MB to 8 MB.

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QJsonDocument>

#include "bench_support.h"
#include "models/json_text.h"

namespace {

constexpr int kDepth = 1000;
constexpr int kRuns = 7;
constexpr double kGoal = 4.0;

QByteArray deepReply(int megabytes) {
    return R"({"success":true,"data":{"id":7,"nama":)" + QByteArray(kDepth, '[') + '"' +
           QByteArray(megabytes << 20, 'x') + '"' + QByteArray(kDepth, ']') + "}}";
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    std::printf("Sorvina reply reader on deep values (%s build, Qt %s)\n", SORVINA_BENCH_CONFIG,
                qVersion());
    qint64 sink = 0;
    for (const int megabytes : {1, 2, 8}) {
        const QByteArray reply = deepReply(megabytes);
        std::vector<double> read;
        std::vector<double> qt;
        std::vector<double> readFaults;
        std::vector<double> qtFaults;
        for (int i = 0; i < kRuns; ++i) {
            QElapsedTimer timer;
            timer.start();
            long faults = Bench::minorFaults();
            {
                const auto document = JsonText::Document::read(reply);
                sink += document ? document->root()["data"]["nama"].text().size() : -1;
            }
            read.push_back(Bench::msSince(timer));
            readFaults.push_back(double(Bench::minorFaults() - faults));
            timer.start();
            faults = Bench::minorFaults();
            sink += QJsonDocument::fromJson(reply).isNull() ? -1 : 1;
            qt.push_back(Bench::msSince(timer));
            qtFaults.push_back(double(Bench::minorFaults() - faults));
        }
        const QByteArray heading = QByteArray::number(megabytes) + " MB text, " +
                                   QByteArray::number(kDepth) + " arrays deep";
        Bench::printHeading(heading.constData());
        Bench::printRow("QJsonDocument::fromJson", Bench::stats(qt));
        Bench::printRow("read, then the field's text", Bench::stats(read));
        Bench::printRatio("reader / fromJson", read, qt, kGoal);
        std::printf("  %-44s %8.0f (fromJson %.0f; medians)\n",
                    "fresh memory pages touched, read and text", Bench::stats(readFaults).median,
                    Bench::stats(qtFaults).median);
    }
    return sink > 0 ? Bench::exitStatus() : 1;
}
