// The financial reports of a store, computed from the sales tables: rows of the
// chart under "data" (one per hour of today, day of this month, month of this
// year, or year since the first sale, figures as texts) and the period's sums
// under "jumlah" (numbers, with the three best sellers). A head office may read
// its branches' reports; any other store's report is refused.

#include <QDateTime>
#include <QHash>
#include <QTimeZone>

#include <algorithm>
#include <array>

#include "local_backend.h"

namespace localbackend {

namespace {

// One fixed UTC+7 offset, built once and shared by every report. It has no daylight-saving rules,
// so hours and days are always counted seven hours ahead of UTC.
const QTimeZone& shopZone() {
    static const QTimeZone zone(7 * 3600);  // Indonesia's western time
    return zone;
}

// A created_at that does not parse gives an invalid QDateTime. Its date is then invalid, and none
// of the slot functions in periodOf place it, so such a sale falls in no row.
QDateTime shopTime(const QJsonObject& sale) {
    const QDateTime at =
        QDateTime::fromString(sale.value("created_at").toString(), Qt::ISODateWithMs);
    return at.isValid() ? at.toTimeZone(shopZone()) : QDateTime();
}

// One period: which sub-period a moment falls in (-1: outside), and the labels.
struct Period {
    QStringList labels;
    std::function<int(const QDateTime&)> slot;
};

// Labels run only up to the current sub-period, so later hours, days or months of the present
// period get no rows. For example, at 14:30 shop time hari gives 15 labels, 00:00 to 14:00. An
// unknown code gives nullopt, which both reports turn into a refusal.
std::optional<Period> periodOf(const QString& code, const QList<QDateTime>& times) {
    // Now is taken in shop time so that today, the hour and the month line up with the zone
    // shopTime puts sales in.
    const QDateTime now = QDateTime::currentDateTimeUtc().toTimeZone(shopZone());
    const QDate today = now.date();
    Period p;
    if (code == QLatin1String("hari")) {
        for (int h = 0; h <= now.time().hour(); ++h) {
            p.labels << QStringLiteral("%1:00").arg(h, 2, 10, QLatin1Char('0'));
        }
        // A sale dated today but in a later hour returns an hour past the last label; the callers'
        // slot >= n test drops it.
        p.slot = [today](const QDateTime& t) { return t.date() == today ? t.time().hour() : -1; };
    } else if (code == QLatin1String("bulan")) {
        for (int d = 1; d <= today.day(); ++d) {
            p.labels << QStringLiteral("%1").arg(d, 2, 10, QLatin1Char('0'));
        }
        p.slot = [today](const QDateTime& t) {
            const QDate d = t.date();
            // Day 1 maps to slot 0; for example, a sale on the 9th of this month lands in slot 8,
            // the row labelled 09.
            return d.year() == today.year() && d.month() == today.month() ? d.day() - 1 : -1;
        };
    } else if (code == QLatin1String("tahun")) {
        // Short month names, indexed by month number minus one.
        static const char* const months[] = {"Jan", "Feb", "Mar", "Apr", "Mei", "Jun",
                                             "Jul", "Agu", "Sep", "Okt", "Nov", "Des"};
        for (int m = 1; m <= today.month(); ++m) {
            p.labels << QLatin1String(months[m - 1]);
        }
        p.slot = [today](const QDateTime& t) {
            return t.date().year() == today.year() ? t.date().month() - 1 : -1;
        };
    } else if (code == QLatin1String("semua")) {
        // The first year starts as the current one, so with no valid sale time the chart has a
        // single row for this year.
        int first = today.year();
        for (const QDateTime& t : times) {
            if (t.isValid()) {
                first = std::min(first, t.date().year());
            }
        }
        for (int y = first; y <= today.year(); ++y) {
            p.labels << QString::number(y);
        }
        // With a first sale four years back there are five labels, and a sale two years back falls
        // in slot 2.
        p.slot = [first, today](const QDateTime& t) {
            const int y = t.date().year();
            return y >= first && y <= today.year() ? y - first : -1;
        };
    } else {
        return std::nullopt;
    }
    return p;
}

// The store of the report when the bearer may read it: its own, or a branch
// of its head office.
std::optional<int> reportStore(const RouteContext& c) {
    bool ok = false;
    const int id = c.request.queryValue("id_toko").toInt(&ok);
    const int own = c.state.storeOf(c.account);
    // headOffices maps a branch to its head office, so another store passes only when its entry
    // names the bearer's store.
    if (!ok || !c.state.data.stores.contains(id) ||
        (id != own && c.state.data.headOffices.value(id) != own)) {
        return std::nullopt;
    }
    return id;
}

// Ties in count are broken by ascending name. For example, counts D:7, A:5, B:5, C:2 give D, A, B.
// Fewer than three products give a shorter array, and none gives an empty one.
QJsonArray bestSellers(QHash<QString, qint64> counts, const char* key) {
    QList<QPair<QString, qint64>> ranked;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it) {
        ranked.append({it.key(), it.value()});
    }
    std::sort(ranked.begin(), ranked.end(), [](const auto& a, const auto& b) {
        return a.second != b.second ? a.second > b.second : a.first < b.first;
    });
    QJsonArray top;
    for (int i = 0; i < ranked.size() && i < 3; ++i) {
        top.append(QJsonObject{{QLatin1String(key), ranked[i].first}});
    }
    return top;
}

Reply report(const QJsonArray& rows, const QJsonObject& sums) {
    // The sums go in a one-element array under jumlah, next to the per-slot rows under data.
    return Reply::json(200, {{"success", true}, {"data", rows}, {"jumlah", QJsonArray{sums}}});
}

Reply kasirReport(RouteContext& c, const QString& code) {
    const std::optional<int> store = reportStore(c);
    if (!store) {
        return failure(QStringLiteral("Toko Tidak Ditemukan"));
    }
    QList<QJsonObject> sales;
    QList<QDateTime> times;
    for (const QJsonObject& s : c.state.data.sales) {
        // Only sales that went through count.
        if (s.value("id_toko").toInt() == *store && s.value("status_transaksi").toInt() == 1) {
            sales.append(s);
            // times stays parallel to sales, index for index, so the loop below can pair each sale
            // with its shop time.
            times.append(shopTime(s));
        }
    }
    // All the store's completed sales go in, so semua can start at the year of the earliest of
    // them.
    const std::optional<Period> period = periodOf(code, times);
    if (!period) {
        return failure(QStringLiteral("Periode Tidak Ditemukan"));
    }
    // Lines are grouped once by their sale id, so each sale below finds its lines without scanning
    // all of saleLines again.
    QHash<int, QList<QJsonObject>> linesOf;  // by sale id
    for (const QJsonObject& line : c.state.data.saleLines) {
        linesOf[line.value("id_transaksi_kasir").toInt()].append(line);
    }
    const qsizetype n = period->labels.size();
    // Indexes into each slot's figures; Fields is their count.
    enum { Tunai, Qris, Edc, HargaDasar, Qty, Kasbon, Fields };
    QList<std::array<qint64, Fields>> figures(n, std::array<qint64, Fields>{});
    QHash<QString, qint64> sold;
    qint64 pemasukan = 0;
    for (qsizetype i = 0; i < sales.size(); ++i) {
        const int slot = period->slot(times[i]);
        if (slot < 0 || slot >= n) {
            continue;
        }
        const QJsonObject& s = sales[i];
        const qint64 total = s.value("total").toInteger();
        auto& f = figures[slot];
        // jenis_pembayaran 0 books the total as kasbon. Any other value goes by metode_pembayaran,
        // where anything but qris or edc, including a missing method, counts as tunai.
        if (s.value("jenis_pembayaran").toInt() == 0) {
            f[Kasbon] += total;
        } else {
            const QString method = s.value("metode_pembayaran").toString();
            f[method == QLatin1String("qris")  ? Qris
              : method == QLatin1String("edc") ? Edc
                                               : Tunai] += total;
        }
        // pemasukan counts kasbon sales as well as paid ones, but only those inside the period,
        // since the skip above comes first.
        pemasukan += total;
        for (const QJsonObject& line : linesOf.value(s.value("id").toInt())) {
            const qint64 qty = line.value("qty").toInteger();
            // Cost of goods: for example, 3 units at harga_dasar 2000 add 6000 to the slot.
            f[HargaDasar] += line.value("harga_dasar").toInteger() * qty;
            f[Qty] += qty;
            sold[line.value("nama").toString()] += qty;
        }
    }
    QJsonArray rows;
    qint64 hargaDasar = 0, qty = 0, kasbon = 0;
    // The sums of cost, quantity and kasbon are built from the per-slot figures, while pemasukan
    // was summed directly over the sales.
    for (qsizetype i = 0; i < n; ++i) {
        const auto& f = figures[i];
        hargaDasar += f[HargaDasar];
        qty += f[Qty];
        kasbon += f[Kasbon];
        // Chart figures go out as decimal texts; the jumlah sums below stay numbers.
        rows.append(QJsonObject{{"tunai", QString::number(f[Tunai])},
                                {"qris", QString::number(f[Qris])},
                                {"edc", QString::number(f[Edc])},
                                {"harga_dasar", QString::number(f[HargaDasar])},
                                {"qty", QString::number(f[Qty])},
                                {"kasbon", QString::number(f[Kasbon])},
                                {"periode", period->labels[i]}});
    }
    // Profit is income less cost of goods: for example, pemasukan 50000 and hargaDasar 32000 give
    // 18000.
    return report(rows, {{"jumlah_pemasukan", pemasukan},
                         {"jumlah_hargadasar", hargaDasar},
                         {"jumlah_qty", qty},
                         {"jumlah_kasbon", kasbon},
                         {"jumlah_keuntungan", pemasukan - hargaDasar},
                         {"produk_terlaris", bestSellers(sold, "nama_barang")}});
}

Reply ppobReport(RouteContext& c, const QString& code) {
    const std::optional<int> store = reportStore(c);
    if (!store) {
        return failure(QStringLiteral("Toko Tidak Ditemukan"));
    }
    QList<QJsonObject> sales;
    QList<QDateTime> times;
    for (const QJsonObject& s : c.state.data.ppobSales) {
        // Only sales whose status text is exactly Sukses count.
        if (s.value("id_toko").toInt() == *store && s.value("status").toString() == "Sukses") {
            sales.append(s);
            times.append(shopTime(s));
        }
    }
    const std::optional<Period> period = periodOf(code, times);
    if (!period) {
        return failure(QStringLiteral("Periode Tidak Ditemukan"));
    }
    const qsizetype n = period->labels.size();
    QList<qint64> prabayar(n, 0), pascabayar(n, 0);
    QHash<QString, qint64> sold;
    qint64 keuntungan = 0;
    for (qsizetype i = 0; i < sales.size(); ++i) {
        const int slot = period->slot(times[i]);
        if (slot < 0 || slot >= n) {
            continue;
        }
        const QJsonObject& s = sales[i];
        // selling_price_toko is what the store's customer paid. A pascabayar sale adds it to that
        // column, and any other jenis_transaksi adds it to prabayar.
        const qint64 price = s.value("selling_price_toko").toInteger();
        (s.value("jenis_transaksi").toString() == QLatin1String("pascabayar") ? pascabayar
                                                                              : prabayar)[slot] +=
            price;
        // The store's margin: what its customer paid less what its balance paid.
        keuntungan += price - s.value("selling_price").toInteger();
        // Each sale counts once for its product, whatever its amount.
        sold[s.value("product").toString()] += 1;
    }
    QJsonArray rows;
    qint64 sumPrabayar = 0, sumPascabayar = 0;
    for (qsizetype i = 0; i < n; ++i) {
        sumPrabayar += prabayar[i];
        sumPascabayar += pascabayar[i];
        rows.append(QJsonObject{{"prabayar", QString::number(prabayar[i])},
                                {"pascabayar", QString::number(pascabayar[i])},
                                {"periode", period->labels[i]}});
    }
    return report(rows, {{"jumlah_prabayar", sumPrabayar},
                         {"jumlah_pascabayar", sumPascabayar},
                         {"produk_terlaris", bestSellers(sold, "product")},
                         {"jumlah_keuntungan", keuntungan}});
}

// The further stores a head office reports on: its branches (none for a branch).
Reply daftar(RouteContext& c) {
    bool ok = false;
    const int id = c.request.queryValue("id_toko").toInt(&ok);
    // Only the bearer's own store may ask. A branch, having no branches of its own, gets an empty
    // array.
    if (!ok || id != c.state.storeOf(c.account)) {
        return failure(QStringLiteral("Toko Tidak Ditemukan"));
    }
    QJsonArray rows;
    for (auto it = c.state.data.headOffices.cbegin(); it != c.state.data.headOffices.cend(); ++it) {
        // Skips entries naming another head office, and branches no longer present in stores.
        if (it.value() != id || !c.state.data.stores.contains(it.key())) {
            continue;
        }
        const QJsonObject store = c.state.data.stores.value(it.key());
        rows.append(QJsonObject{
            {"id_toko", it.key()}, {"nama", store.value("nama")}, {"email", store.value("email")}});
    }
    return success(rows);
}

QString periodeOf(const RouteContext& c, const QString& prefix) {
    // The period code is whatever follows the prefix; for example, hari for
    // app/v1/laporankeuangankasir/hari. An empty or unknown rest makes periodOf refuse.
    return c.path.mid(prefix.size());
}

}  // namespace

void addLaporankeuanganRoutes(Routes& routes) {
    static const QString kasir = QStringLiteral("app/v1/laporankeuangankasir/");
    static const QString ppob = QStringLiteral("app/v1/laporankeuanganppob/");
    // The prefixes are static locals, so these capture-less lambdas can still use them.
    routes.getPrefix(kasir, [](RouteContext& c) { return kasirReport(c, periodeOf(c, kasir)); });
    routes.getPrefix(ppob, [](RouteContext& c) { return ppobReport(c, periodeOf(c, ppob)); });
    routes.get("app/v1/laporankeuangandaftar/list", daftar);
}

}  // namespace localbackend
