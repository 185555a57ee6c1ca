// Payables (hutang) of a store: the list, the due list, their searches, the due
// count, one payable, the writes and the export. A store sees only its own.

#include "local_backend.h"

namespace localbackend {

namespace {

Reply notFound() {
    return failure(QStringLiteral("Hutang Tidak Ditemukan"));
}

QList<QJsonObject> payablesOf(const State& state, int storeId, bool dueOnly = false,
                              const QString& keyword = {}) {
    return newestOfStore(state.data.payables, storeId, [&](const QJsonObject& row) {
        return (!dueOnly || isDue(row)) &&
               (keyword.isEmpty() || matches(row, {"pemberi_pinjaman"}, keyword));
    });
}

// The fields a store and an update share, checked as the service does: an
// amount in whole Rupiah, a readable due date, the paid state 1 or 2. Empty
// when they are sound, else the refusal's message.
QString readFields(const RecordedRequest& r, QJsonObject& row) {
    const std::optional<qint64> nominal = wholeNumber(r.fieldValue("nominal"));
    if (!nominal) {
        return QStringLiteral("Nominal Tidak Valid");
    }
    const QDateTime due = readDueDate(r.fieldValue("tanggal_jatuhtempo"));
    if (!due.isValid()) {
        return QStringLiteral("Tanggal Jatuh Tempo Tidak Valid");
    }
    const std::optional<qint64> status = wholeNumber(r.fieldValue("status"));
    if (!status || (*status != 1 && *status != 2)) {
        return QStringLiteral("Status Tidak Valid");
    }
    row["nominal"] = *nominal;
    row["pemberi_pinjaman"] = r.fieldValue("pemberi_pinjaman");
    row["alamat"] = r.fieldValue("alamat");
    row["phone"] = r.fieldValue("phone");
    row["keterangan"] = r.fieldValue("keterangan");
    row["tanggal_jatuhtempo"] = dueDateText(due);
    row["status"] = int(*status);
    return {};
}

}  // namespace

void addHutangRoutes(Routes& routes) {
    routes.get("app/v1/hutang/jatuhtempojumlah", [](RouteContext& c) {
        if (!asksOwnStore(c)) {
            return failure(QStringLiteral("Toko Tidak Ditemukan"));
        }
        const int store = c.state.storeOf(c.account);
        const auto set = c.state.data.dueHutang.constFind(store);
        return success(set != c.state.data.dueHutang.cend()
                           ? *set
                           : int(payablesOf(c.state, store, true).size()));
    });
    for (const bool due : {false, true}) {
        const QString list = due ? QStringLiteral("listjatuhtempo") : QStringLiteral("list");
        routes.get("app/v1/hutang/" + list, [due](RouteContext& c) {
            if (!asksOwnStore(c)) {
                return failure(QStringLiteral("Toko Tidak Ditemukan"));
            }
            return pageOf(payablesOf(c.state, c.state.storeOf(c.account), due), c.request,
                          c.state.pageSize);
        });
        routes.get("app/v1/hutang/" + list + "search", [due](RouteContext& c) {
            if (!asksOwnStore(c)) {
                return failure(QStringLiteral("Toko Tidak Ditemukan"));
            }
            return pageOf(payablesOf(c.state, c.state.storeOf(c.account), due,
                                     c.request.queryValue("keyword")),
                          c.request, c.state.pageSize);
        });
    }
    const auto one = [](RouteContext& c) {
        const qsizetype i =
            ownRecordAt(c, c.state.data.payables, c.request.queryValue("id_hutang"));
        return i < 0 ? notFound() : success(c.state.data.payables[i]);
    };
    routes.get("app/v1/hutang/detail", one);
    routes.get("app/v1/hutang/edit", one);
    routes.post("app/v1/hutang/store", [](RouteContext& c) {
        if (!sendsOwnStore(c)) {
            return failure(QStringLiteral("Toko Tidak Ditemukan"));
        }
        QJsonObject row{{"id", c.state.data.nextHutangId}, {"id_toko", c.state.storeOf(c.account)}};
        const QString refused = readFields(c.request, row);
        if (!refused.isEmpty()) {
            return failure(refused);
        }
        ++c.state.data.nextHutangId;
        c.state.data.payables.append(row);
        return success(QJsonObject{{"id", row.value("id")}},
                       QStringLiteral("Hutang Berhasil Ditambahkan"));
    });
    routes.post("app/v1/hutang/update", [](RouteContext& c) {
        const qsizetype i =
            ownRecordAt(c, c.state.data.payables, c.request.fieldValue("id_hutang"));
        if (i < 0) {
            return notFound();
        }
        QJsonObject row = c.state.data.payables[i];
        const QString refused = readFields(c.request, row);
        if (!refused.isEmpty()) {
            return failure(refused);
        }
        c.state.data.payables[i] = row;
        return success(QJsonObject{{"id", row.value("id")}},
                       QStringLiteral("Hutang Berhasil Diubah"));
    });
    routes.post("app/v1/hutang/destroy", [](RouteContext& c) {
        const qsizetype i =
            ownRecordAt(c, c.state.data.payables, c.request.fieldValue("id_hutang"));
        if (i < 0) {
            return notFound();
        }
        c.state.data.payables.removeAt(i);
        return success(QJsonValue::Null, QStringLiteral("Hutang Berhasil Dihapus"));
    });
    addExportRoute(routes, QStringLiteral("hutang"),
                   [](const State& state, int storeId) { return payablesOf(state, storeId); },
                   {"pemberi_pinjaman", "nominal", "alamat", "phone", "keterangan",
                    "tanggal_jatuhtempo", "status"},
                   {"phone"});
}

}  // namespace localbackend
