// Figures of the client core: turning a page of store records into records as the
// client reads it (ApiClient::judge, then the page record) beside parsing the same
// bytes with QJsonDocument::fromJson alone, bound to cost no more than the parse,
// and the same page with every value unique, bound as every record page (the
// other record pages are in bench_records); and one request round trip
// through the Repository beside a bare QNetworkAccessManager GET.

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QStandardPaths>
#include <QUrl>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <vector>

#include "apiservice/api.h"
#include "apiservice/http_client.h"
#include "apiservice/repository.h"
#include "apiservice/session_store.h"
#include "local_backend.h"
#include "models/auth_model.h"
#include "models/page_record.h"
#include "models/toko_model.h"
#include "owner_sign_in.h"
#include "platform/secret_store.h"

using localbackend::LocalBackend;

namespace {

constexpr int kRows = 1000;
constexpr int kParseWarmups = 5;
constexpr int kParseRuns = 100;
constexpr double kStoreBound = 1.0;   // values repeated as a backend sends them
constexpr double kUniqueBound = 1.5;  // every value its own
constexpr int kRequestWarmups = 30;
constexpr int kRequestRuns = 300;

void usage(std::FILE* out) {
    std::fprintf(out,
                 "Usage: scripts/with-keyring.sh <build>/bench/bench_core\n"
                 "The round trips sign in through the system keychain: run it inside\n"
                 "scripts/with-keyring.sh, which provides a throw-away one.\n");
}

struct Figures {
    int runs = 0;
    double minUs = 0;
    double medianUs = 0;
    double p90Us = 0;
};

Figures summarise(std::vector<qint64> nanos) {
    std::sort(nanos.begin(), nanos.end());
    const size_t n = nanos.size();
    Figures f;
    f.runs = int(n);
    f.minUs = double(nanos.front()) / 1000;
    f.medianUs = (n % 2 ? double(nanos[n / 2]) : (nanos[n / 2 - 1] + nanos[n / 2]) / 2.0) / 1000;
    // Nearest rank.
    f.p90Us = double(nanos[size_t(std::ceil(0.9 * double(n))) - 1]) / 1000;
    return f;
}

void printRow(const char* label, const Figures& f, const QString& note = {}) {
    std::printf("%-44s %5d %9.1f %11.1f %11.1f  %s\n", label, f.runs, f.minUs, f.medianUs, f.p90Us,
                qPrintable(note));
}

// A paged-list reply whose rows look like store records: ids, names, numbers, a
// decimal, nulls. Fixed content, so every run parses the same bytes. As a
// backend sends them, many values repeat from row to row (a slogan, the
// margins), which the client's reading keeps once; `unique` makes every value
// of every row its own, the reading's worst case.
QByteArray pageReply(bool unique) {
    QJsonArray rows;
    for (int i = 1; i <= kRows; ++i) {
        const int u = unique ? i : 0;  // added to every value that repeats otherwise
        rows.append(QJsonObject{
            {"id", i},
            {"nama", QStringLiteral("Toko Sumber Rejeki %1").arg(i)},
            {"alamat", QStringLiteral("Jl. Kaliurang Km %1 No. %2, Sleman").arg(i % 30).arg(i)},
            {"phone", QStringLiteral("0812%1").arg(27340000 + i)},
            {"email", QStringLiteral("toko%1@sorvina.local").arg(i)},
            {"slogan", unique ? QStringLiteral("Lengkap, Murah, Terpercaya %1").arg(i)
                              : QStringLiteral("Lengkap, Murah, Terpercaya")},
            {"photo", QStringLiteral("toko-%1.jpg").arg(i)},
            {"penyimpanan_photo_produk", unique ? i / 4.0 + 0.25 : (i % 400) / 4.0 + 0.25},
            {"batas_penyimpanan_photo_produk", 100 + u},
            {"status_toko", unique ? 10 + i : (i % 5 == 0 ? 1 : 2)},
            {"status_akun", 1 + u},
            {"saldo_ppob", qint64(i) * 1500},
            {"pin_ppob",
             unique || i % 3 == 0 ? QJsonValue(QString::number(123456 + u)) : QJsonValue()},
            {"margin_ppob_game", 1000 + u},
            {"margin_ppob_pulsa", 1500 + u},
            {"margin_ppob_data", 1501 + u},
            {"margin_ppob_pln", 2000 + u},
            {"margin_ppob_emoney", 1001 + u},
            {"margin_ppob_pln_pascabayar", 2500 + u},
            {"margin_ppob_pgn_pascabayar", 2501 + u},
            {"margin_ppob_bpjs_pascabayar", 2502 + u},
            {"margin_ppob_telkom_pascabayar", 2503 + u},
            {"qris_statis",
             unique ? QJsonValue(QStringLiteral("qris-%1.png").arg(i)) : QJsonValue::Null},
        });
    }
    const QJsonObject page{{"current_page", 1}, {"last_page", 9}, {"data", rows}};
    return QJsonDocument(QJsonObject{{"success", true}, {"data", page}})
        .toJson(QJsonDocument::Compact);
}

qsizetype parseAlone(const QByteArray& raw) {
    return QJsonDocument::fromJson(raw).object().size();
}

// A page of store rows, as a paged list of them would be read.
struct TokoPage {
    using Row = TokoModel;
    QList<TokoModel> tokomodel;
    int page = 0;
    int maxpage = 0;
    const QList<TokoModel>& rows() const { return tokomodel; }
    static std::optional<TokoPage> fromJson(const JsonText::Value& data) {
        return PageRecord::read(data, &TokoPage::tokomodel);
    }
};

// The client's reading of a page reply: judged as the Repository judges it, then
// the page record.
qsizetype readAsTheClient(const QByteArray& raw) {
    HttpReply http;
    http.status = 200;
    http.body = raw;
    const Result<TokoPage> page =
        ApiClient::judge(
            ApiRequest::get(QStringLiteral("http://127.0.0.1/"), QStringLiteral("list")), http)
            .record(&TokoPage::fromJson);
    return page.ok() ? page->rows().size() : -1;
}

// The same GET the Repository sends, without the client core: status, or 0.
int bareGet(const QUrl& url, const QByteArray& bearer) {
    QNetworkRequest request(url);
    request.setRawHeader("content-Type", "application/json");
    request.setRawHeader("Authorization", bearer);
    QNetworkReply* reply = Http::manager().get(request);
    if (!reply->isFinished()) {
        QEventLoop loop;
        QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
        loop.exec();
    }
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    reply->readAll();
    reply->deleteLater();
    return status;
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0) {
            usage(stdout);
            return 0;
        }
        usage(stderr);
        return 2;
    }
    // Keep away from a real sign-in: own preference file, own keychain entries.
    QCoreApplication::setOrganizationName(QStringLiteral("Sorvina"));
    QCoreApplication::setApplicationName(QStringLiteral("bench_core"));
    QStandardPaths::setTestModeEnabled(true);
    SecretStore::setServiceName(QStringLiteral("Sorvina-bench"));

    std::printf("Sorvina core benchmark (%s build, Qt %s)\n", SORVINA_BENCH_CONFIG, qVersion());
    std::printf("%-44s %5s %9s %11s %11s\n", "", "runs", "min us", "median us", "p90 us");

    // (a) A page reply to records, alternating with fromJson alone of the same bytes
    // so that drift of the machine falls on both alike: the page as a backend
    // sends it (bound: the parse itself), then with every value unique (bound:
    // the goal of every record page, bench_records).
    qint64 sink = 0;
    QElapsedTimer timer;
    const auto measure = [&](auto&& work, std::vector<qint64>& into) {
        timer.start();
        sink += qint64(work());
        into.push_back(timer.nsecsElapsed());
    };
    bool within = true;
    for (const bool unique : {false, true}) {
        const QByteArray stores = pageReply(unique);
        const double bound = unique ? kUniqueBound : kStoreBound;
        sink = 0;
        std::vector<qint64> storesAlone, storesRead, warm;
        for (int i = 0; i < kParseWarmups + kParseRuns; ++i) {
            const bool counted = i >= kParseWarmups;
            // The parse alone twice, the second timed: it finds the memory its first
            // run let go, as the client's reading finds its own.
            parseAlone(stores);
            measure([&] { return parseAlone(stores); }, counted ? storesAlone : warm);
            measure([&] { return readAsTheClient(stores); }, counted ? storesRead : warm);
        }
        // fromJson's top-level object has two keys; the page has kRows rows.
        if (sink != qint64(kParseWarmups + kParseRuns) * (2 + kRows)) {
            std::fprintf(stderr, "page reply parsed wrongly\n");
            return 1;
        }
        const double storeRatio = summarise(storesRead).medianUs / summarise(storesAlone).medianUs;
        printRow(unique ? "(a) the same, every value unique: fromJson"
                        : "(a) 1000-row store page: fromJson alone",
                 summarise(storesAlone));
        printRow("    -> QList<TokoModel>", summarise(storesRead),
                 QStringLiteral("%1x fromJson alone (bound %2x: %3); %4 bytes")
                     .arg(storeRatio, 0, 'f', 2)
                     .arg(bound, 0, 'f', 1)
                     .arg(storeRatio <= bound ? QStringLiteral("within") : QStringLiteral("OVER"))
                     .arg(stores.size()));
        within = within && storeRatio <= bound;
    }

    // (b) and (c) against an in-process backend.
    LocalBackend backend;
    // Otherwise the floor (c) is mostly the backend's: a new connection per reply and
    // compression on the fly.
    backend.setKeepAliveUncompressed(true);
    if (backend.start(0) <= 0) {
        std::fprintf(stderr, "local backend did not start\n");
        return 1;
    }
    Api::overrideSetting("SORVINA_BASEURL", backend.rootUrl() + QStringLiteral("app/v1/"));
    Api::overrideSetting("SORVINA_BASEURLTOKEN", backend.rootUrl());
    Api::overrideSetting("SORVINA_BASEURLIMAGE", backend.rootUrl());
    const QString signInError = QCoro::waitFor(Bench::signInOwner());
    if (!signInError.isEmpty()) {
        std::fprintf(stderr, "%s\n", qPrintable(signInError));
        usage(stderr);
        return 1;
    }
    const std::optional<QString> token =
        QCoro::waitFor(SessionStore::instance().value(Keys::accessToken));
    const QByteArray bearer = "Bearer " + token.value_or(QString()).toUtf8();
    const QUrl url(Api::baseurl() +
                   QStringLiteral("toko?id_toko=%1").arg(LocalBackend::kHeadOfficeStoreId));

    for (int i = 0; i < kRequestWarmups; ++i) {
        const Result<TokoModel> toko = QCoro::waitFor(Repository().getToko());
        const int status = bareGet(url, bearer);
        if (!toko.ok() || status != 200) {
            std::fprintf(stderr, "warm-up request failed: %s / HTTP %d\n",
                         qPrintable(toko.failureText()), status);
            return 1;
        }
    }
    // Alternating, so that drift of the machine falls on both alike.
    std::vector<qint64> core;
    std::vector<qint64> bare;
    for (int i = 0; i < kRequestRuns; ++i) {
        timer.start();
        const Result<TokoModel> toko = QCoro::waitFor(Repository().getToko());
        core.push_back(timer.nsecsElapsed());
        timer.start();
        const int status = bareGet(url, bearer);
        bare.push_back(timer.nsecsElapsed());
        if (!toko.ok() || status != 200) {
            std::fprintf(stderr, "request failed\n");
            return 1;
        }
    }
    printRow("(b) Repository().getToko() round trip", summarise(core),
             QStringLiteral("%1x (c)").arg(summarise(core).medianUs / summarise(bare).medianUs, 0,
                                           'f', 2));
    printRow("(c) bare QNetworkAccessManager GET", summarise(bare),
             QStringLiteral("keep-alive, uncompressed"));

    QCoro::waitFor(SessionStore::instance().removeAll());
    backend.stop();
    return within ? 0 : 1;
}
