/*
 * Builds the SettledWrite roads that tell whether a bill, or the verification of a manual
 * transfer, already reached the server. It also builds the record texts used when asking about or
 * warning of such a request. Each road reads the history day by day around the request time and
 * matches rows by payment name and amount. The transfer road also hands SettledWrite a check that
 * fetches a row's detail and compares its transfer reference.
 */
#include "pages/isisaldoppob/topup_outcome.h"

#include "apiservice/repository.h"
#include "models/format_rupiah.h"
#include "models/pembayaranlanggananmanual_model.h"
#include "models/transaksiisisaldoppob_model.h"

namespace TopupOutcome {

namespace {

// An amount as the history writes it, whole Rupiah for the messages.
qint64 rupiah(const QString& amount) {
    bool read = false;
    // The text is trimmed and read as a double, and the cast cuts toward zero ("10700.9" gives
    // 10700). Unreadable text gives 0.
    const double value = amount.trimmed().toDouble(&read);
    return read ? qint64(value) : 0;
}

// The parameters are taken by value so they live in the coroutine frame across the co_await.
QCoro::Task<std::optional<bool>> carries(ResultTransaksiisisaldoppobmanualModel row,
                                         QString beritaTransfer) {
    Repository repository;
    auto detailing = repository.pembayaranlangganandetailManual(row.order_id);
    const Result<PembayaranlanggananmanualModel> detail = co_await std::move(detailing);
    // A failed detail fetch gives nothing rather than false: the reference's presence is then
    // unknown, not denied.
    if (!detail.ok()) {
        co_return std::nullopt;
    }
    co_return detail->berita_transfer == beritaTransfer;
}

}  // namespace

SettledWrite::Road bill(QString namaPembayaran, QString total, QDateTime at) {
    QList<ListLookup::PageRead<TransaksiisisaldoppobModel>> days;
    // Each day gets its own reader, which creates a Repository when called and fetches the given
    // page of that day.
    for (const QString& day : ListLookup::daysAround(at)) {
        days.append([day](int page) {
            Repository repository;
            return repository.getlistisisaldoppobtransaksisearch(page, day);
        });
    }
    return {QStringLiteral("Tagihan"),
            {{QStringLiteral("nama_pembayaran"), namaPembayaran},
             {QStringLiteral("total"), total}},
            SettledWrite::inLists<TransaksiisisaldoppobModel>(
                days, &ResultTransaksiisisaldoppobModel::order_id,
                [namaPembayaran, total](const ResultTransaksiisisaldoppobModel& row) {
                    // A bill row matches on its payment name and, through sameNumber, on the total
                    // against the row's tagihan.
                    return row.nama_pembayaran == namaPembayaran &&
                           ListLookup::sameNumber(total, row.tagihan);
                },
                true, {}, ListLookup::kDayPages),
            {},
            std::nullopt};
}

QString billRecord(const QString& namaPembayaran, const QString& total) {
    return QStringLiteral("Tagihan %1 %2")
        .arg(namaPembayaran, FormatRupiah().convertIDR(rupiah(total)));
}

SettledWrite::Road transfer(QString namaBank, QString tagihan, QString beritaTransfer,
                            QDateTime at) {
    QList<ListLookup::PageRead<TransaksiisisaldoppobmanualModel>> days;
    for (const QString& day : ListLookup::daysAround(at)) {
        days.append([day](int page) {
            Repository repository;
            return repository.getlistisisaldoppobmanualtransaksisearch(page, day);
        });
    }
    SettledWrite::Closer<ResultTransaksiisisaldoppobmanualModel> closer =
        [beritaTransfer](ResultTransaksiisisaldoppobmanualModel row) {
            return carries(std::move(row), beritaTransfer);
        };
    return {QStringLiteral("Verifikasi"),
            {{QStringLiteral("nama_bank"), namaBank},
             {QStringLiteral("tagihan"), tagihan},
             {QStringLiteral("berita_transfer"), beritaTransfer}},
            SettledWrite::inLists<TransaksiisisaldoppobmanualModel>(
                days, &ResultTransaksiisisaldoppobmanualModel::order_id,
                [namaBank, tagihan](const ResultTransaksiisisaldoppobmanualModel& row) {
                    // The manual history keeps the bank under nama_pembayaran, so the bank name is
                    // compared there.
                    return row.nama_pembayaran == namaBank &&
                           ListLookup::sameNumber(tagihan, row.tagihan);
                },
                true, closer, ListLookup::kDayPages),
            // The reference is the screen's own: a top-up carrying it is the one made.
            ListLookup::ownRow,
            std::nullopt};
}

// The amount is written in Rupiah from its whole part, and unreadable text is written as 0.
QString transferRecord(const QString& namaBank, const QString& tagihan) {
    return QStringLiteral("Verifikasi %1 %2")
        .arg(namaBank, FormatRupiah().convertIDR(rupiah(tagihan)));
}

}  // namespace TopupOutcome
