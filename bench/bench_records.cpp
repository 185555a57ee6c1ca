// Reading a page of 1,000 store-credit entries into KasbonModel beside parsing
// the same bytes with QJsonDocument::fromJson alone, in one run. Each row carries
// a due date, which the record turns into display text in the shop's time zone.
// The bound: the records cost at most five times the parse alone.
//
// Then a page of 1,000 rows of each other paged list, read as the client reads
// it (ApiClient::judge, then the page record), beside fromJson of the same bytes.

#include <QCoreApplication>
#include <QDateTime>
#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <cstdio>
#include <functional>
#include <vector>

#include "apiservice/api_request.h"
#include "bench_support.h"
#include "models/akunkasir_model.h"
#include "models/barang_model.h"
#include "models/date_text.h"
#include "models/json_text.h"
#include "models/kasbon_model.h"
#include "models/kategori_model.h"
#include "models/pelanggan_model.h"
#include "models/supplier_model.h"
#include "models/transaksiisisaldoppob_model.h"
#include "models/transaksikasir_model.h"
#include "models/transaksippob_model.h"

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

QByteArray pageOf(const std::function<QJsonObject(int)>& row) {
    QJsonArray rows;
    for (int i = 1; i <= kRows; ++i) {
        rows.append(row(i));
    }
    const QJsonObject page{{"current_page", 1}, {"last_page", 4}, {"data", rows}};
    return QJsonDocument(QJsonObject{{"success", true}, {"data", page}})
        .toJson(QJsonDocument::Compact);
}

QJsonValue orNull(bool present, const QString& text) {
    return present ? QJsonValue(text) : QJsonValue();
}

QString stamp(int i) {
    return QStringLiteral("2024-05-%1T%2:%3:00.000000Z")
        .arg(1 + i % 28, 2, 10, QLatin1Char('0'))
        .arg(i % 24, 2, 10, QLatin1Char('0'))
        .arg(i % 60, 2, 10, QLatin1Char('0'));
}

template <typename Page>
qsizetype readAsTheClient(const QByteArray& raw) {
    HttpReply http;
    http.status = 200;
    http.body = raw;
    const ApiReply reply = ApiClient::judge(
        ApiRequest::get(QStringLiteral("http://127.0.0.1/"), QStringLiteral("list")).readsRows(),
        http);
    const Result<Page> page = reply.page(&Page::fromJson, &Page::fromRows);
    return page.ok() ? page->rows().size() : -1;
}

struct Kind {
    const char* name;
    QByteArray reply;
    qsizetype (*read)(const QByteArray&);
};

std::vector<Kind> otherPages() {
    return {
        {"products", pageOf([](int i) {
             return QJsonObject{{"id", i},
                                {"photo", orNull(i % 3, QStringLiteral("barang-%1.jpg").arg(i))},
                                {"nama", QStringLiteral("Beras Pandan Wangi %1 kg").arg(i % 25)},
                                {"barcode", QStringLiteral("8992%1").arg(100000000 + i)},
                                {"harga_dasar", 61000 + i},
                                {"harga_jual", QStringLiteral("%1.00").arg(68000 + i)},
                                {"stok", i % 90},
                                {"id_kategori", 1 + i % 9}};
         }),
         &readAsTheClient<BarangModel>},
        {"categories", pageOf([](int i) {
             return QJsonObject{
                 {"id", i}, {"id_toko", 7}, {"nama", QStringLiteral("Kategori %1").arg(i)}};
         }),
         &readAsTheClient<KategoriModel>},
        {"sales", pageOf([](int i) {
             return QJsonObject{{"id", 20000 + i},
                                {"nama_kasir", QStringLiteral("Kasir %1").arg(i % 4)},
                                {"total", 25000 + i * 500},
                                {"pembayaran", 50000 + i * 500},
                                {"kembalian", 25000},
                                {"metode_pembayaran", i % 3 ? "tunai" : "edc"},
                                {"status_transaksi", 1},
                                {"jenis_pembayaran", i % 5 ? 1 : 0},
                                {"edc_bank", i % 3 ? QJsonValue() : QJsonValue("BCA")},
                                {"no_kartu", QJsonValue()},
                                {"trace_no", QJsonValue()},
                                {"approval_code", QJsonValue()},
                                {"created_at", stamp(i)}};
         }),
         &readAsTheClient<TransaksikasirModel>},
        {"customers", pageOf([](int i) {
             return QJsonObject{
                 {"id", 100 + i},
                 {"id_toko", 7},
                 {"nama", QStringLiteral("Ibu Siti Aminah %1").arg(i)},
                 {"alamat", QStringLiteral("Jl. Kaliurang Km %1, Sleman").arg(i % 30)},
                 {"phone", orNull(i % 4, QStringLiteral("0812%1").arg(27340000 + i))}};
         }),
         &readAsTheClient<PelangganModel>},
        {"suppliers", pageOf([](int i) {
             return QJsonObject{{"id", 300 + i},
                                {"id_toko", 7},
                                {"nama", QStringLiteral("UD Sumber Tani %1").arg(i)},
                                {"alamat", QStringLiteral("Pasar Gede Blok %1").arg(i % 40)},
                                {"phone", QStringLiteral("0274%1").arg(500000 + i)},
                                {"keterangan", orNull(i % 2, QStringLiteral("Beras dan gula"))}};
         }),
         &readAsTheClient<SupplierModel>},
        {"cashier accounts", pageOf([](int i) {
             return QJsonObject{{"id", 40 + i},
                                {"id_toko", 7},
                                {"nama", QStringLiteral("Kasir %1").arg(i)},
                                {"phone", QStringLiteral("0813%1").arg(10000000 + i)},
                                {"email", QStringLiteral("kasir%1@sorvina.local").arg(i)},
                                {"alamat", orNull(i % 3, QStringLiteral("Sleman"))}};
         }),
         &readAsTheClient<AkunkasirModel>},
        {"PPOB sales", pageOf([](int i) {
             return QJsonObject{{"id", 7000 + i},
                                {"nama_kasir", QStringLiteral("Kasir %1").arg(i % 4)},
                                {"email_kasir", QJsonValue()},
                                {"ref_id", QStringLiteral("REF%1").arg(900000 + i)},
                                {"customer_no", QStringLiteral("0812%1").arg(27340000 + i)},
                                {"customer_name", QJsonValue()},
                                {"buyer_sku_code", QStringLiteral("xld%1").arg(i % 10)},
                                {"status", "Sukses"},
                                {"price", 10100 + i},
                                {"selling_price", 10600 + i},
                                {"selling_price_toko", 12000},
                                {"jenis_transaksi", "prabayar"},
                                {"serial_number", QStringLiteral("SN%1").arg(i)},
                                {"product", "Pulsa XL 10.000"},
                                {"created_at", stamp(i)}};
         }),
         &readAsTheClient<TransaksippobModel>},
        {"balance top-ups", pageOf([](int i) {
             return QJsonObject{{"id", 800 + i},
                                {"id_toko", 7},
                                {"order_id", QStringLiteral("ORDER-%1").arg(i)},
                                {"transaksi_id", QStringLiteral("tx-%1").arg(i)},
                                {"nama_pembayaran", "BCA Virtual Account"},
                                {"nama_produk", "Saldo PPOB"},
                                {"tagihan", 100000 + i},
                                {"status_transaksi", i % 4 ? "settlement" : "pending"},
                                {"tanggal_pembayaran", stamp(i)},
                                {"tipe_pembayaran", "bank_transfer"}};
         }),
         &readAsTheClient<TransaksiisisaldoppobModel>},
    };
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

    std::printf("\nother pages of %d rows, as the client reads them\n", kRows);
    std::printf("%-20s %8s %10s %10s %10s %10s\n", "", "bytes", "fromJson", "p90", "records",
                "ratio");
    for (const Kind& kind : otherPages()) {
        if (kind.read(kind.reply) != kRows) {
            std::fprintf(stderr, "the %s page did not read as %d rows\n", kind.name, kRows);
            return 2;
        }
        std::vector<double> floor, read, warmed;
        for (int i = 0; i < kWarmups + kRuns; ++i) {
            const bool counted = i >= kWarmups;
            measure([&] { return parseAlone(kind.reply); }, counted ? floor : warmed);
            measure([&] { return kind.read(kind.reply); }, counted ? read : warmed);
        }
        const Bench::Stats f = Bench::stats(floor);
        const Bench::Stats k = Bench::stats(read);
        std::printf("%-20s %8lld %10.2f %10.2f %10.2f %9.2fx  (p90 %.2fx)\n", kind.name,
                    qlonglong(kind.reply.size()), f.median, f.p90, k.median, k.median / f.median,
                    k.p90 / f.p90);
    }
    return ratio <= kBound ? 0 : 1;
}
