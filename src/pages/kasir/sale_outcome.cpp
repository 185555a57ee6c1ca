#include "pages/kasir/sale_outcome.h"

#include <QPointer>
#include <QSet>
#include <algorithm>

#include "apiservice/repository.h"
#include "models/catalogue_numbers.h"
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
           amountIs(row.status_transaksi, 1) && row.metode_pembayaran == posted.metode;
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

QCoro::Task<std::optional<QString>> findSale(Posted posted) {
    Repository repository;
    auto listing = repository.getlistTransaksikasir(1);
    const Result<TransaksikasirModel> page = co_await std::move(listing);
    if (!page.ok() || page->rows().isEmpty() || !matches(page->rows().first(), posted)) {
        co_return std::nullopt;
    }
    for (qsizetype i = 1; i < page->rows().size(); ++i) {
        if (matches(page->rows().at(i), posted)) {
            co_return std::nullopt;
        }
    }
    co_return QString(page->rows().first().id);
}

}  // namespace SaleOutcome
