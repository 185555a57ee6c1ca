#include "pages/kasir/sale_outcome.h"

#include <QPointer>
#include <QSet>
#include <algorithm>

#include "apiservice/repository.h"
#include "models/catalogue_numbers.h"
#include "models/kasbon_model.h"
#include "models/keranjang_model.h"
#include "models/transaksikasir_model.h"
#include "pages/kasir/pad_lines.h"

namespace SaleOutcome {

namespace {

bool sameLine(const KeranjangModel& a, const KeranjangModel& b) {
    return a.id == b.id && a.harga == b.harga && a.qty == b.qty;
}

Cart judge(const QList<KeranjangModel>& now, const QList<KeranjangModel>& posted) {
    QSet<QString> left;
    for (const KeranjangModel& line : now) {
        left.insert(line.id);
    }
    bool anyLeft = false;
    for (const KeranjangModel& line : posted) {
        anyLeft = anyLeft || left.contains(line.id);
    }
    if (!anyLeft) {
        return Cart::Sold;
    }
    const bool same =
        now.size() == posted.size() && std::equal(now.begin(), now.end(), posted.begin(), sameLine);
    return same ? Cart::Unsold : Cart::Changed;
}

bool amountIs(const QString& text, qint64 value) {
    const std::optional<qint64> read = CatalogueNumbers::wholeNumber(text);
    return read && *read == value;
}

bool matches(const ResultTransaksikasirModel& row, const Posted& posted) {
    return amountIs(row.total, posted.totals.total) &&
           amountIs(row.pembayaran, posted.pembayaran) &&
           amountIs(row.kembalian, posted.kembalian) &&
           amountIs(row.jenis_pembayaran, posted.jenisPembayaran) &&
           amountIs(row.status_transaksi, 1) &&
           row.isEdc() == (posted.metode == QLatin1String("edc"));
}

}  // namespace

QCoro::Task<Settled> settle(PadLines* lines, Posted posted) {
    QPointer<PadLines> guard(lines);
    if (!guard || guard->reading()) {
        co_return Settled{};
    }
    auto reading = guard->getdetailKeranjang();
    co_await std::move(reading);
    if (!guard || guard->state() != PadLines::State::Read) {
        co_return Settled{};
    }
    Settled settled;
    settled.cart = judge(guard->lines(), posted.lines);
    if (settled.cart == Cart::Sold) {
        auto finding = findSale(std::move(posted));
        settled.saleId = co_await std::move(finding);
    }
    co_return settled;
}

// This account's sales, at the ends of the list.
QCoro::Task<std::optional<ListLookup::Rows<ResultTransaksikasirModel>>> readSales() {
    ListLookup::PageRead<TransaksikasirModel> pageOf = [](int page) {
        Repository repository;
        return repository.getlistTransaksikasir(page);
    };
    return ListLookup::read<TransaksikasirModel>(pageOf, ListLookup::kEndPages,
                                                 &ResultTransaksikasirModel::id);
}

QCoro::Task<std::optional<QString>> findSale(Posted posted) {
    auto reading = readSales();
    const std::optional<ListLookup::Rows<ResultTransaksikasirModel>> sales =
        co_await std::move(reading);
    // A list whose rows moved between its reads may show an old sale where a
    // new one would stand: it names none.
    if (!sales || !sales->consistent || (posted.before && !posted.before->consistent)) {
        co_return std::nullopt;
    }
    const QList<ResultTransaksikasirModel> candidates =
        posted.before ? ListLookup::fresh(*sales, *posted.before, &ResultTransaksikasirModel::id)
                      : sales->all();
    std::optional<QString> found;
    for (const ResultTransaksikasirModel& row : candidates) {
        if (!matches(row, posted)) {
            continue;
        }
        if (found && *found != row.id) {
            co_return std::nullopt;
        }
        found = row.id;
    }
    co_return found;
}

QCoro::Task<std::optional<ListLookup::Seen>> noteSales() {
    auto reading = readSales();
    const std::optional<ListLookup::Rows<ResultTransaksikasirModel>> sales =
        co_await std::move(reading);
    if (!sales) {
        co_return std::nullopt;
    }
    co_return ListLookup::seen(*sales, &ResultTransaksikasirModel::id);
}

QCoro::Task<ListLookup::Found> entryStored(QString idPelanggan, QString saleId, qint64 nominal) {
    ListLookup::PageRead<KasbonModel> pageOf = [idPelanggan](int page) {
        Repository repository;
        return repository.getlistdetailKasbon(idPelanggan, page);
    };
    auto reading =
        ListLookup::read<KasbonModel>(pageOf, ListLookup::kSearchPages, &ResultKasbonModel::id);
    const std::optional<ListLookup::Rows<ResultKasbonModel>> entries = co_await std::move(reading);
    if (!entries) {
        co_return ListLookup::Found::Unknown;
    }
    for (const ResultKasbonModel& entry : entries->all()) {
        if (entry.id_transaksi_kasir == saleId && amountIs(entry.nominal, nominal)) {
            co_return ListLookup::Found::Yes;
        }
    }
    co_return entries->whole && entries->consistent ? ListLookup::Found::No
                                                    : ListLookup::Found::Unknown;
}

}  // namespace SaleOutcome
