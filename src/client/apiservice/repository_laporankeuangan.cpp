/*
 * Financial report calls of Repository. Each report is a GET whose path is the report kind
 * followed by the period, with id_toko as the one query value. The cashier and PPOB reports each
 * come in two forms over the same request: one reads the reply's rows with list, and the other
 * reads the rows under "jumlah" with listUnder. The register list instead uses storeId() and no
 * period.
 */
#include "apiservice/repository.h"
#include "models/laporankeuangandaftar_model.h"
#include "models/laporankeuangankasir_model.h"
#include "models/laporankeuanganppob_model.h"

namespace {

// The period is a path segment; the chosen store the one query value.
ApiRequest report(ApiRequest request, const QString& id_toko) {
    // These report requests never call storeId(). The store is whatever id_toko the caller passes.
    return std::move(request.text(QStringLiteral("id_toko"), id_toko));
}

// For example, kind "laporankeuanganppob" with periode p gives "laporankeuanganppob/" followed by
// p. An empty periode leaves the path ending in a slash.
QString reportPath(const char* kind, const QString& periode) {
    return QLatin1String(kind) + u'/' + periode;
}

}  // namespace

QCoro::Task<Result<QList<LaporankeuangankasirModel>>> Repository::getlistLaporankeuangankasir(
    QString periode, QString id_toko) {
    return sendThen(
        report(get(reportPath("laporankeuangankasir", periode)), id_toko),
        [](const ApiReply& reply) { return reply.list(&LaporankeuangankasirModel::fromJson); });
}

// Sends the same request as getlistLaporankeuangankasir. Only the reading differs, so getting both
// the rows and the totals takes two round trips.
QCoro::Task<Result<QList<LaporankeuangankasirjumlahModel>>>
Repository::getlistjumlahLaporankeuangankasir(QString periode, QString id_toko) {
    return sendThen(report(get(reportPath("laporankeuangankasir", periode)), id_toko),
                    [](const ApiReply& reply) {
                        return reply.listUnder(QLatin1StringView("jumlah"),
                                               &LaporankeuangankasirjumlahModel::fromJson);
                    });
}

QCoro::Task<Result<QList<LaporankeuanganppobModel>>> Repository::getlistLaporankeuanganppob(
    QString periode, QString id_toko) {
    return sendThen(
        report(get(reportPath("laporankeuanganppob", periode)), id_toko),
        [](const ApiReply& reply) { return reply.list(&LaporankeuanganppobModel::fromJson); });
}

// The PPOB counterpart of the kasir totals: same path and id_toko as getlistLaporankeuanganppob,
// read under "jumlah".
QCoro::Task<Result<QList<LaporankeuanganppobjumlahModel>>>
Repository::getlistjumlahLaporankeuanganppob(QString periode, QString id_toko) {
    return sendThen(report(get(reportPath("laporankeuanganppob", periode)), id_toko),
                    [](const ApiReply& reply) {
                        return reply.listUnder(QLatin1StringView("jumlah"),
                                               &LaporankeuanganppobjumlahModel::fromJson);
                    });
}

// Takes no period or id_toko. The request is scoped by storeId() alone.
QCoro::Task<Result<QList<LaporankeuangandaftarModel>>> Repository::getlistLaporankeuangandaftar() {
    return sendThen(
        get(QStringLiteral("laporankeuangandaftar/list")).storeId(),
        [](const ApiReply& reply) { return reply.list(&LaporankeuangandaftarModel::fromJson); });
}
