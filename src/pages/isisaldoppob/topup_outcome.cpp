#include "pages/isisaldoppob/topup_outcome.h"

#include "apiservice/repository.h"
#include "models/pembayaranlanggananmanual_model.h"
#include "models/transaksiisisaldoppob_model.h"

namespace TopupOutcome {

namespace {

bool sameAmount(const QString& a, const QString& b) {
    bool readA = false;
    bool readB = false;
    const double x = a.trimmed().toDouble(&readA);
    const double y = b.trimmed().toDouble(&readB);
    return readA && readB && x == y;
}

// The top-ups of this payment name and amount among `rows`.
template <typename Row>
QList<Row> ofOrder(const QList<Row>& rows, const QString& namaPembayaran, const QString& tagihan) {
    QList<Row> matching;
    for (const Row& row : rows) {
        if (row.nama_pembayaran == namaPembayaran && sameAmount(row.tagihan, tagihan)) {
            matching.append(row);
        }
    }
    return matching;
}

}  // namespace

QCoro::Task<std::optional<QSet<QString>>> orderIds(History history) {
    Repository repository;
    QSet<QString> ids;
    if (history == History::Gateway) {
        auto reading = repository.getlistisisaldoppobtransaksi(1);
        const Result<TransaksiisisaldoppobModel> page = co_await std::move(reading);
        if (!page.ok()) {
            co_return std::nullopt;
        }
        for (const ResultTransaksiisisaldoppobModel& row : page->rows()) {
            ids.insert(row.order_id);
        }
    } else {
        auto reading = repository.getlistisisaldoppobmanualtransaksi(1);
        const Result<TransaksiisisaldoppobmanualModel> page = co_await std::move(reading);
        if (!page.ok()) {
            co_return std::nullopt;
        }
        for (const ResultTransaksiisisaldoppobmanualModel& row : page->rows()) {
            ids.insert(row.order_id);
        }
    }
    co_return ids;
}

QCoro::Task<Found> findBill(std::optional<QSet<QString>> before, QString namaPembayaran,
                            QString total) {
    Repository repository;
    auto reading = repository.getlistisisaldoppobtransaksi(1);
    const Result<TransaksiisisaldoppobModel> page = co_await std::move(reading);
    Found found;
    if (!page.ok()) {
        co_return found;
    }
    const QList<ResultTransaksiisisaldoppobModel> matching =
        ofOrder(page->rows(), namaPembayaran, total);
    if (matching.isEmpty()) {
        found.state = Found::State::NotMade;
        co_return found;
    }
    if (!before) {
        co_return found;
    }
    QStringList fresh;
    for (const ResultTransaksiisisaldoppobModel& row : matching) {
        if (!before->contains(row.order_id)) {
            fresh.append(row.order_id);
        }
    }
    if (fresh.isEmpty()) {
        found.state = Found::State::NotMade;
    } else if (fresh.size() == 1) {
        found.state = Found::State::Made;
        found.orderId = fresh.first();
    }
    co_return found;
}

QCoro::Task<Found> findTransfer(QString namaBank, QString tagihan, QString beritaTransfer,
                                std::optional<QSet<QString>> before, QSet<QString> opened) {
    Repository repository;
    auto reading = repository.getlistisisaldoppobmanualtransaksi(1);
    const Result<TransaksiisisaldoppobmanualModel> page = co_await std::move(reading);
    Found found;
    if (!page.ok()) {
        co_return found;
    }
    const QList<ResultTransaksiisisaldoppobmanualModel> candidates =
        ofOrder(page->rows(), namaBank, tagihan);
    QStringList made;
    for (const ResultTransaksiisisaldoppobmanualModel& row : candidates) {
        if (opened.contains(row.order_id) || (before && before->contains(row.order_id))) {
            continue;
        }
        auto detailing = repository.pembayaranlangganandetailManual(row.order_id);
        const Result<PembayaranlanggananmanualModel> detail = co_await std::move(detailing);
        if (!detail.ok()) {
            co_return found;
        }
        if (detail->berita_transfer == beritaTransfer) {
            made.append(row.order_id);
        }
    }
    if (made.isEmpty()) {
        found.state = Found::State::NotMade;
    } else if (made.size() == 1) {
        found.state = Found::State::Made;
        found.orderId = made.first();
    }
    co_return found;
}

}  // namespace TopupOutcome
