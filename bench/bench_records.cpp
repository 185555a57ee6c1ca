// Every page of records the client reads, 1,000 rows each, read as the client
// reads it (ApiClient::judge, then the page record) beside parsing the same
// bytes with QJsonDocument::fromJson alone, interleaved. One bound for every
// page: the records cost at most 1.5 times the parse alone (medians). The store
// page has a bound of its own in bench_core.
//
// Payables and store credit carry a due date on each row, which the record turns
// into display text; their due-date lists and searches are the same pages read
// the same way. The due dates formatted alone are shown beside them.
// Pages named as arguments run alone: bench_records payables "store credit".

#include <QCoreApplication>
#include <QDateTime>
#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <cstdio>
#include <cstring>
#include <functional>
#include <vector>

#include "apiservice/api_request.h"
#include "bench_support.h"
#include "models/akunkasir_model.h"
#include "models/barang_model.h"
#include "models/date_text.h"
#include "models/diskon_model.h"
#include "models/hutang_model.h"
#include "models/kasbon_model.h"
#include "models/kategori_model.h"
#include "models/notifikasi_model.h"
#include "models/pajak_model.h"
#include "models/pelanggan_model.h"
#include "models/supplier_model.h"
#include "models/transaksiisisaldoppob_model.h"
#include "models/transaksikasir_model.h"
#include "models/transaksikasirtoko_model.h"
#include "models/transaksippob_model.h"

namespace {

// Every page holds exactly this many rows. pageOf numbers them from 1 to kRows, and main refuses
// to time a page whose reader does not return this same count.
constexpr int kRows = 1000;
// The first kWarmups passes of each loop go into a separate vector that is never summarised. This
// lets caches and allocators settle before samples are counted.
constexpr int kWarmups = 5;
// Each page gets this many counted samples per series, so its medians and p90s are taken over 100
// values.
constexpr int kRuns = 100;
// The bound compares medians: the records' median time divided by the parse-alone median time. Any
// page whose ratio goes above this value makes the whole run exit with 1.
constexpr double kBound = 1.5;

// The day offset wraps every 365 rows. Row 1 gives "2024-01-02 00:00:00", row 365 gives offset 0,
// which is "2024-01-01 00:00:00", and row 366 wraps to offset 1 again.
QString dueText(int row) {
    return QDate(2024, 1, 1).addDays(row % 365).toString(QStringLiteral("yyyy-MM-dd")) +
           QStringLiteral(" 00:00:00");
}

// The object's size is returned so the parse has a result that measure can hand back. Pages built
// by pageOf have two top-level keys, so this returns 2.
qsizetype parseAlone(const QByteArray& raw) {
    return QJsonDocument::fromJson(raw).object().size();
}

// The due dates of a page alone, as the records read and show them.
qsizetype formatDates(const QStringList& texts) {
    // The pattern is built once, outside the loop, so that only parsing and formatting are timed
    // for each text.
    const QString pattern = QStringLiteral("dd/MM/yyyy");
    qsizetype n = 0;
    for (const QString& text : texts) {
        // A text that parseDueDate cannot read yields an empty optional. Such a text is skipped
        // and not counted.
        if (const std::optional<QDateTime> due = DateText::parseDueDate(text)) {
            // A date counts only when its formatted text is non-empty. The total is what measure
            // returns for this part.
            n += !due->toString(pattern).isEmpty();
        }
    }
    return n;
}

// The callback is called with i from 1 to kRows. The rows are wrapped in a page object, which is
// then wrapped in a success envelope and written as compact JSON with no whitespace. These are the
// bytes both reads are given.
QByteArray pageOf(const std::function<QJsonObject(int)>& row) {
    QJsonArray rows;
    for (int i = 1; i <= kRows; ++i) {
        rows.append(row(i));
    }
    const QJsonObject page{{"current_page", 1}, {"last_page", 4}, {"data", rows}};
    return QJsonDocument(QJsonObject{{"success", true}, {"data", page}})
        .toJson(QJsonDocument::Compact);
}

// A false `present` gives a default QJsonValue, which is JSON null. Callers pass `i % n`, so every
// n-th row is null: with n = 4, row 4 is null and row 5 has its text.
QJsonValue orNull(bool present, const QString& text) {
    return present ? QJsonValue(text) : QJsonValue();
}

// The day runs from 1 to 28, the hour from 0 to 23 and the minute from 0 to 59, each padded to two
// digits. For example, i = 30 gives day 3, hour 06 and minute 30, so
// "2024-05-03T06:30:00.000000Z".
QString stamp(int i) {
    return QStringLiteral("2024-05-%1T%2:%3:00.000000Z")
        .arg(1 + i % 28, 2, 10, QLatin1Char('0'))
        .arg(i % 24, 2, 10, QLatin1Char('0'))
        .arg(i % 60, 2, 10, QLatin1Char('0'));
}

// The page is read through Bench::readPageReply under the operation name "list". A failed read
// returns -1, which can never equal kRows, so main's check catches it before timing.
template <typename Page>
qsizetype readAsTheClient(const QByteArray& raw) {
    const Result<Page> page = Bench::readPageReply<Page>("list", raw);
    return page.ok() ? page->rows().size() : -1;
}

// A sale of the cashier's and of the store's lists.
QJsonObject sale(int i) {
    // The same rows feed two pages read by two different models. Every third row (i % 3 == 0) is
    // paid by "edc" and carries the bank text; the other rows are "tunai" with a null bank.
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
}

// A page to time: its name, used for the command-line filter and the printed row; its bytes, built
// once; and the reader that turns those bytes into records.
struct Kind {
    const char* name;
    QByteArray reply;
    qsizetype (*read)(const QByteArray&);
};

// All pages are built in this one call, before any timing starts. Each entry pairs its bytes with
// the model that the matching list reads them into.
std::vector<Kind> pages() {
    return {
        // Due dates as the service writes them ("2024-03-05 00:00:00"), spread
        // over a year; ids, amounts and states as numbers, notes sometimes null.
        {"store credit", pageOf([](int i) {
             return QJsonObject{
                 {"id", 9000 + i},
                 {"id_toko", 7},
                 {"id_pelanggan", 100 + i % 40},
                 {"id_transaksi_kasir", i % 3 ? 0 : 20000 + i},
                 {"nominal", 25000 + i * 500},
                 {"nama_pelanggan", QStringLiteral("Ibu Siti Aminah %1").arg(i % 40)},
                 {"keterangan",
                  orNull(i % 4, QStringLiteral("Belanja beras dan minyak %1").arg(i))},
                 {"status", i % 5 ? 1 : 2},
                 {"tanggal_jatuhtempo", dueText(i)},
                 {"created_at", "2024-01-02T03:04:05.000000Z"}};
         }),
         &readAsTheClient<KasbonModel>},
        {"payables", pageOf([](int i) {
             return QJsonObject{
                 {"id", 5000 + i},
                 {"id_toko", 7},
                 {"nominal", 1500000 + i * 1000},
                 {"pemberi_pinjaman", QStringLiteral("Koperasi Sejahtera %1").arg(i % 12)},
                 {"alamat", QStringLiteral("Jl. Magelang Km %1").arg(i % 20)},
                 {"phone", orNull(i % 3, QStringLiteral("0274%1").arg(500000 + i))},
                 {"keterangan", orNull(i % 4, QStringLiteral("Modal usaha %1").arg(i))},
                 {"tanggal_jatuhtempo", dueText(i)},
                 {"status", i % 5 ? 1 : 2},
                 {"created_at", "2024-01-02T03:04:05.000000Z"}};
         }),
         &readAsTheClient<HutangModel>},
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
        {"discounts", pageOf([](int i) {
             // Odd rows carry the integer 10 and even rows 12.5, so the reader meets both whole
             // and fractional numbers in one page.
             return QJsonObject{{"id", i},
                                {"id_toko", 7},
                                {"nama", QStringLiteral("Promo %1").arg(i)},
                                {"diskon", i % 2 ? QJsonValue(10) : QJsonValue(12.5)},
                                {"jenis_diskon", i % 3 ? "persen" : "nominal"}};
         }),
         &readAsTheClient<DiskonModel>},
        {"taxes", pageOf([](int i) {
             return QJsonObject{{"id", i},
                                {"id_toko", 7},
                                {"nama", QStringLiteral("Pajak %1").arg(i)},
                                {"pajak", 11},
                                {"jenis_pajak", "persen"}};
         }),
         &readAsTheClient<PajakModel>},
        {"sales", pageOf(sale), &readAsTheClient<TransaksikasirModel>},
        {"store's sales", pageOf(sale), &readAsTheClient<TransaksikasirtokoModel>},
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
        {"manual top-ups", pageOf([](int i) {
             return QJsonObject{{"id", 900 + i},
                                {"id_toko", 7},
                                {"order_id", QStringLiteral("MANUAL-%1").arg(i)},
                                {"nama_pembayaran", "Transfer BCA"},
                                {"nama_produk", "Saldo PPOB"},
                                {"tagihan", 100000 + i},
                                {"status_transaksi", i % 4 ? "settlement" : "pending"},
                                {"tanggal_pembayaran", stamp(i)},
                                {"tipe_pembayaran", "manual"}};
         }),
         &readAsTheClient<TransaksiisisaldoppobmanualModel>},
        {"notifications", pageOf([](int i) {
             return QJsonObject{
                 {"id", 5000 + i},
                 {"id_toko", 7},
                 {"nama", i % 3 ? "Top Up Saldo PPOB" : "Stok Menipis"},
                 {"deskripsi", QStringLiteral("Saldo sebesar Rp %1 telah masuk ke akun toko Anda.")
                                   .arg(i * 2500)},
                 {"order_id_manual", orNull(i % 4, QStringLiteral("ORD-2024-%1").arg(i))},
                 {"berita_transfer", orNull(i % 5 == 0, QStringLiteral("Transfer"))},
                 {"status", i % 2},
                 {"created_at", stamp(i)},
                 {"updated_at", stamp(i)}};
         }),
         &readAsTheClient<NotifikasiModel>},
    };
}

}  // namespace

// Runs the pages one after another, then the due dates part. The exit code is 2 for a page that
// did not read as kRows rows, 1 for a ratio over the bound, and 0 otherwise.
int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    // Pages named on the command line run alone ("products", "store credit").
    const QStringList only = app.arguments().mid(1);
    // Times one call with nanosecond resolution, stores the result in milliseconds in the chosen
    // vector, and returns the call's own count.
    const auto measure = [](auto&& work, std::vector<double>& into) {
        QElapsedTimer timer;
        timer.start();
        const qsizetype n = work();
        into.push_back(double(timer.nsecsElapsed()) / 1e6);
        return n;
    };

    // SORVINA_BENCH_CONFIG is a build-time macro that is printed as the build's name.
    std::printf(
        "bench_records (%s build), pages of %d rows, %d runs each, as the client reads "
        "them, beside QJsonDocument::fromJson of the same bytes\n",
        SORVINA_BENCH_CONFIG, kRows, kRuns);
    std::printf("%-20s %8s %10s %8s %10s %8s %7s  %s\n", "", "bytes", "fromJson", "p90", "records",
                "p90", "ratio", "bound");
    // This only ever turns from true to false, so a single page over the bound fails the run even
    // when later pages are within it.
    bool within = true;
    for (const Kind& kind : pages()) {
        // Names are matched whole and case-sensitively, so a page whose name holds a space must be
        // passed as one quoted argument, such as "store credit". If every page is filtered out,
        // nothing is judged, `within` stays true, and the run still exits with 0 unless the due
        // dates part fails.
        if (!only.isEmpty() && !only.contains(QLatin1String(kind.name))) {
            continue;
        }
        // One read before any timing checks that the reader accepts the bytes. A mismatch stops
        // the whole run at once with 2, which is distinct from 1 for a missed bound.
        if (kind.read(kind.reply) != kRows) {
            std::fprintf(stderr, "the %s page did not read as %d rows\n", kind.name, kRows);
            return 2;
        }
        // During warmups, `warmed` receives both the parse and the read samples; only `floor` and
        // `read` are summarised.
        std::vector<double> floor, read, warmed;
        for (int i = 0; i < kWarmups + kRuns; ++i) {
            // With kWarmups = 5, iterations 0 to 4 are discarded and iterations 5 to 104 give the
            // 100 counted samples.
            const bool counted = i >= kWarmups;
            // Interleaved, so that both see the same machine load; the parse alone
            // twice, the second timed: it finds the memory its first run let go, as
            // the client's reading finds its own.
            parseAlone(kind.reply);
            // The parse call just before this one is left untimed, so this timed parse runs as the
            // second in a row.
            measure([&] { return parseAlone(kind.reply); }, counted ? floor : warmed);
            // The read comes right after the timed parse, in the same iteration, so both samples
            // meet the same moment's load.
            measure([&] { return kind.read(kind.reply); }, counted ? read : warmed);
        }
        const Bench::Stats f = Bench::stats(floor);
        const Bench::Stats k = Bench::stats(read);
        // Worked example: a records median of 3.0 ms over a parse median of 2.4 ms gives 1.25,
        // which is within 1.5. A records median of 4.0 ms would give 1.67, which is printed as
        // "OVER".
        const double ratio = k.median / f.median;
        within = within && ratio <= kBound;
        std::printf("%-20s %8lld %10.2f %8.2f %10.2f %8.2f %6.2fx  %.1fx %s\n", kind.name,
                    qlonglong(kind.reply.size()), f.median, f.p90, k.median, k.p90, ratio, kBound,
                    ratio <= kBound ? "within" : "OVER");
    }

    // What the due dates of a page cost alone, as the records format them.
    QStringList dueTexts;
    // These are the same due-date texts the pages carry, rows 1 to kRows, so this part costs what
    // one page's dates cost.
    for (int i = 1; i <= kRows; ++i) {
        dueTexts << dueText(i);
    }
    std::vector<double> dates, warm;
    // This part uses the same warmup and run counts as the pages, but it is timed alone, with no
    // parse interleaved.
    for (int i = 0; i < kWarmups + kRuns; ++i) {
        measure([&] { return formatDates(dueTexts); }, i >= kWarmups ? dates : warm);
    }
    const Bench::Stats d = Bench::stats(dates);
    // The due dates' median and p90 are printed in the records' columns. They take no part in the
    // bound.
    std::printf("%-20s %8s %10s %8s %10.2f %8.2f  (the 1,000 due dates of a page alone)\n",
                "due dates", "", "", "", d.median, d.p90);
    // Only the pages' ratios decide the exit code here; the due dates part is printed for
    // information.
    return within ? 0 : 1;
}
