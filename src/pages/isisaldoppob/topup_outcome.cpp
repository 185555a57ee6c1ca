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

// A history, at its ends.
QCoro::Task<std::optional<ListLookup::Rows<ResultTransaksiisisaldoppobModel>>> readBills() {
    ListLookup::PageRead<TransaksiisisaldoppobModel> pageOf = [](int page) {
        Repository repository;
        return repository.getlistisisaldoppobtransaksi(page);
    };
    return ListLookup::read<TransaksiisisaldoppobModel>(
        pageOf, ListLookup::kEndPages, &ResultTransaksiisisaldoppobModel::order_id);
}
QCoro::Task<std::optional<ListLookup::Rows<ResultTransaksiisisaldoppobmanualModel>>>
readTransfers() {
    ListLookup::PageRead<TransaksiisisaldoppobmanualModel> pageOf = [](int page) {
        Repository repository;
        return repository.getlistisisaldoppobmanualtransaksi(page);
    };
    return ListLookup::read<TransaksiisisaldoppobmanualModel>(
        pageOf, ListLookup::kEndPages, &ResultTransaksiisisaldoppobmanualModel::order_id);
}

}  // namespace

namespace {

class PendingHolder : public QObject {
public:
    using QObject::QObject;
    std::optional<PendingBill> bill;
};

const QString kPendingName = QStringLiteral("pendingBill");

}  // namespace

std::optional<PendingBill>& pendingBill(QObject* owner) {
    for (QObject* child : owner->children()) {
        if (auto* holder = dynamic_cast<PendingHolder*>(child)) {
            return holder->bill;
        }
    }
    auto* holder = new PendingHolder(owner);
    holder->setObjectName(kPendingName);
    return holder->bill;
}

QCoro::Task<std::optional<ListLookup::Seen>> orderIds(History history) {
    if (history == History::Gateway) {
        auto reading = readBills();
        const auto rows = co_await std::move(reading);
        if (!rows) {
            co_return std::nullopt;
        }
        co_return ListLookup::seen(*rows, &ResultTransaksiisisaldoppobModel::order_id);
    }
    auto reading = readTransfers();
    const auto rows = co_await std::move(reading);
    if (!rows) {
        co_return std::nullopt;
    }
    co_return ListLookup::seen(*rows, &ResultTransaksiisisaldoppobmanualModel::order_id);
}

QCoro::Task<Found> findBill(std::optional<ListLookup::Seen> before, QString namaPembayaran,
                            QString total) {
    auto reading = readBills();
    const auto rows = co_await std::move(reading);
    Found found;
    // Without the bills before it, or with a history whose rows moved between
    // its reads, a bill of this channel and total cannot be told from another.
    if (!rows || !before || !rows->consistent || !before->consistent) {
        co_return found;
    }
    const QList<ResultTransaksiisisaldoppobModel> fresh =
        ofOrder(ListLookup::fresh(*rows, *before, &ResultTransaksiisisaldoppobModel::order_id),
                namaPembayaran, total);
    if (fresh.size() == 1) {
        found.state = Found::State::Made;
        found.orderId = fresh.first().order_id;
    } else if (fresh.isEmpty() && rows->whole && before->whole) {
        // Not made only where every top-up was read, before and after.
        found.state = Found::State::NotMade;
    }
    co_return found;
}

QCoro::Task<Found> findTransfer(QString namaBank, QString tagihan, QString beritaTransfer,
                                std::optional<ListLookup::Seen> before, QSet<QString> opened) {
    auto reading = readTransfers();
    const auto rows = co_await std::move(reading);
    Found found;
    if (!rows || !rows->consistent || (before && !before->consistent)) {
        co_return found;
    }
    const QList<ResultTransaksiisisaldoppobmanualModel> candidates = ofOrder(
        before
            ? ListLookup::fresh(*rows, *before, &ResultTransaksiisisaldoppobmanualModel::order_id)
            : rows->all(),
        namaBank, tagihan);
    Repository repository;
    QStringList made;
    for (const ResultTransaksiisisaldoppobmanualModel& row : candidates) {
        if (opened.contains(row.order_id)) {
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
        // Not made only where every top-up was read, before and after.
        if (rows->whole && before && before->whole) {
            found.state = Found::State::NotMade;
        }
    } else if (made.size() == 1) {
        found.state = Found::State::Made;
        found.orderId = made.first();
    }
    co_return found;
}

}  // namespace TopupOutcome
