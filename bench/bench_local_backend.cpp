// How long the local backend takes to stop with a reply still pending, beside
// the same stop with nothing pending, run by run:
//   slow reply  two finished requests, and one held by a 60-second slow reply
//   finished    the same two finished requests alone (the floor)
//   idle        nothing asked since it started (shown)
// Tests stop and start it around every case, so a stop that waited out a slow
// reply would hold the suite up. Goal: the stop with the slow reply pending at
// most 3 times the floor's (the median of the runs' ratios); it exits 1 when
// missed. "--runs N" changes the count (15).

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTest>
#include <cstdio>
#include <vector>

#include "bench_support.h"
#include "local_backend.h"

using localbackend::Fault;
using localbackend::LocalBackend;

namespace {

// A stop with a slow reply pending, at most this many times the same stop without it.
constexpr double kGoal = 3;

void finish(QNetworkReply* reply) {
    if (!reply->isFinished()) {
        QEventLoop loop;
        QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
        loop.exec();
    }
    reply->deleteLater();
}

double timedStop(LocalBackend& backend) {
    QElapsedTimer clock;
    clock.start();
    backend.stop();
    return double(clock.nsecsElapsed()) / 1e6;
}

// Two requests answered, then the stop; with `slowReply`, a third held by a
// slow reply when it stops.
double stopAfterRequests(QNetworkAccessManager& nam, bool slowReply) {
    LocalBackend backend;
    backend.start(0);
    const QUrl missing(backend.rootUrl() + QStringLiteral("app/v1/tidak-ada"));
    finish(nam.get(QNetworkRequest(missing)));
    finish(nam.get(QNetworkRequest(missing)));
    if (!slowReply) {
        return timedStop(backend);
    }
    backend.failNext(QStringLiteral("app/v1/tidak-ada"), Fault::slow(60000));
    QNetworkReply* pending = nam.get(QNetworkRequest(missing));
    if (!QTest::qWaitFor([&] { return backend.requests().size() == 3; }, 20000)) {
        qFatal("the slow request never arrived");
    }
    const double ms = timedStop(backend);
    finish(pending);
    return ms;
}

double stopIdle() {
    LocalBackend backend;
    backend.start(0);
    return timedStop(backend);
}

void report(const char* name, std::vector<double> times) {
    const Bench::Stats s = Bench::stats(times);
    std::printf("  %-12s median %7.2f ms  p90 %7.2f ms  max %7.2f ms\n", name, s.median, s.p90,
                s.max);
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    int runs = 15;
    const QStringList args = app.arguments();
    if (const qsizetype at = args.indexOf(QLatin1String("--runs")); at >= 0) {
        runs = qMax(1, args.value(at + 1).toInt());
    }
    std::printf("Local backend stop benchmark (%s build, Qt %s, %d runs each)\n",
                SORVINA_BENCH_CONFIG, qVersion(), runs);
    QNetworkAccessManager nam;
    std::vector<double> slow, finished, idle;
    for (int i = 0; i < runs; ++i) {
        // Each first in every other run: both meet the same moments of the machine.
        if (i % 2 == 0) {
            slow.push_back(stopAfterRequests(nam, true));
            finished.push_back(stopAfterRequests(nam, false));
        } else {
            finished.push_back(stopAfterRequests(nam, false));
            slow.push_back(stopAfterRequests(nam, true));
        }
        idle.push_back(stopIdle());
    }
    report("slow reply", slow);
    report("finished", finished);
    report("idle", idle);
    std::vector<double> ratios;
    for (size_t i = 0; i < slow.size(); ++i) {
        ratios.push_back(finished[i] > 0 ? slow[i] / finished[i] : 0);
    }
    Bench::printGoal("stop, slow reply / finished (runs' median)", Bench::stats(ratios).median,
                     "x ", kGoal);
    return Bench::exitStatus();
}
