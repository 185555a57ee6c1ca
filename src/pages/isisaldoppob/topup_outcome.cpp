#include "pages/isisaldoppob/topup_outcome.h"

#include "apiservice/repository.h"

namespace TopupOutcome {

namespace {

// The first page's rows; none when the page cannot be read.
QCoro::Task<std::optional<QList<ResultTransaksiisisaldoppobModel>>> firstPage(History history) {
    Repository repository;
    QList<ResultTransaksiisisaldoppobModel> rows;
    if (history == History::Gateway) {
        auto reading = repository.getlistisisaldoppobtransaksi(1);
        const Result<TransaksiisisaldoppobModel> page = co_await std::move(reading);
        if (!page.ok()) {
            co_return std::nullopt;
        }
        rows = page->rows();
    } else {
        auto reading = repository.getlistisisaldoppobmanualtransaksi(1);
        const Result<TransaksiisisaldoppobmanualModel> page = co_await std::move(reading);
        if (!page.ok()) {
            co_return std::nullopt;
        }
        for (const ResultTransaksiisisaldoppobmanualModel& row : page->rows()) {
            rows.append(row);
        }
    }
    co_return rows;
}

bool sameAmount(const QString& a, const QString& b) {
    bool readA = false;
    bool readB = false;
    const double x = a.trimmed().toDouble(&readA);
    const double y = b.trimmed().toDouble(&readB);
    return readA && readB && x == y;
}

}  // namespace

QCoro::Task<std::optional<QSet<QString>>> orderIds(History history) {
    auto reading = firstPage(history);
    const std::optional<QList<ResultTransaksiisisaldoppobModel>> rows = co_await std::move(reading);
    if (!rows) {
        co_return std::nullopt;
    }
    QSet<QString> ids;
    for (const ResultTransaksiisisaldoppobModel& row : *rows) {
        ids.insert(row.order_id);
    }
    co_return ids;
}

QCoro::Task<Found> find(History history, std::optional<QSet<QString>> before,
                        QString namaPembayaran, QString tagihan) {
    auto reading = firstPage(history);
    const std::optional<QList<ResultTransaksiisisaldoppobModel>> rows = co_await std::move(reading);
    Found found;
    if (!rows) {
        co_return found;
    }
    int matching = 0;
    int fresh = 0;
    for (const ResultTransaksiisisaldoppobModel& row : *rows) {
        if (row.nama_pembayaran != namaPembayaran || !sameAmount(row.tagihan, tagihan)) {
            continue;
        }
        ++matching;
        if (before && !before->contains(row.order_id)) {
            ++fresh;
            found.orderId = row.order_id;
        }
    }
    if (matching == 0) {
        found.state = Found::State::NotMade;
    } else if (fresh == 1) {
        found.state = Found::State::Made;
    } else {
        found.orderId.clear();
        if (before && fresh == 0) {
            found.state = Found::State::NotMade;
        }
    }
    co_return found;
}

}  // namespace TopupOutcome
