// Customers of a store: the list, its search, the whole choice list, one
// customer, the writes and the export. A store sees only its own.

#include "local_backend.h"

namespace localbackend {

namespace {

Reply notFound() {
    return failure(QStringLiteral("Pelanggan Tidak Ditemukan"));
}

QList<QJsonObject> customersOf(const State& state, int storeId, const QString& keyword = {}) {
    return newestOfStore(state.data.customers, storeId, [&](const QJsonObject& row) {
        return keyword.isEmpty() || matches(row, {"nama"}, keyword);
    });
}

Reply store(RouteContext& c) {
    const RecordedRequest& r = c.request;
    if (!sendsOwnStore(c)) {
        return failure(QStringLiteral("Toko Tidak Ditemukan"));
    }
    if (r.fieldValue("nama").trimmed().isEmpty()) {
        return failure(QStringLiteral("Nama Pelanggan Harus Diisi"));
    }
    const int id = c.state.data.nextPelangganId++;
    c.state.data.customers.append({{"id", id},
                                   {"id_toko", c.state.storeOf(c.account)},
                                   {"nama", r.fieldValue("nama")},
                                   {"alamat", r.fieldValue("alamat")},
                                   {"phone", r.fieldValue("phone")}});
    return success(QJsonObject{{"id", id}}, QStringLiteral("Pelanggan Berhasil Ditambahkan"));
}

}  // namespace

void addPelangganRoutes(Routes& routes) {
    routes.get("app/v1/pelanggan/listselect", [](RouteContext& c) {
        if (!asksOwnStore(c)) {
            return failure(QStringLiteral("Toko Tidak Ditemukan"));
        }
        QJsonArray rows;
        for (const QJsonObject& p : c.state.data.customers) {
            if (p.value("id_toko").toInt() == c.state.storeOf(c.account)) {
                rows.append(p);
            }
        }
        return success(rows);
    });
    routes.get("app/v1/pelanggan/list", [](RouteContext& c) {
        if (!asksOwnStore(c)) {
            return failure(QStringLiteral("Toko Tidak Ditemukan"));
        }
        return pageOf(customersOf(c.state, c.state.storeOf(c.account)), c.request,
                      c.state.pageSize);
    });
    routes.get("app/v1/pelanggan/listsearch", [](RouteContext& c) {
        if (!asksOwnStore(c)) {
            return failure(QStringLiteral("Toko Tidak Ditemukan"));
        }
        return pageOf(
            customersOf(c.state, c.state.storeOf(c.account), c.request.queryValue("keyword")),
            c.request, c.state.pageSize);
    });
    const auto one = [](RouteContext& c) {
        const qsizetype i =
            ownRecordAt(c, c.state.data.customers, c.request.queryValue("id_pelanggan"));
        return i < 0 ? notFound() : success(c.state.data.customers[i]);
    };
    routes.get("app/v1/pelanggan/detail", one);
    routes.get("app/v1/pelanggan/edit", one);
    routes.post("app/v1/pelanggan/store", store);
    routes.post("app/v1/pelanggan/update", [](RouteContext& c) {
        const RecordedRequest& r = c.request;
        const qsizetype i = ownRecordAt(c, c.state.data.customers, r.fieldValue("id_pelanggan"));
        if (i < 0) {
            return notFound();
        }
        if (r.fieldValue("nama").trimmed().isEmpty()) {
            return failure(QStringLiteral("Nama Pelanggan Harus Diisi"));
        }
        QJsonObject& row = c.state.data.customers[i];
        row["nama"] = r.fieldValue("nama");
        row["alamat"] = r.fieldValue("alamat");
        row["phone"] = r.fieldValue("phone");
        return success(QJsonObject{{"id", row.value("id")}},
                       QStringLiteral("Pelanggan Berhasil Diubah"));
    });
    routes.post("app/v1/pelanggan/destroy", [](RouteContext& c) {
        const qsizetype i =
            ownRecordAt(c, c.state.data.customers, c.request.fieldValue("id_pelanggan"));
        if (i < 0) {
            return notFound();
        }
        // The customer's store-credit entries go with the customer.
        const QJsonValue id = c.state.data.customers[i].value("id");
        c.state.data.customers.removeAt(i);
        c.state.data.storeCredit.removeIf([&](const QJsonObject& entry) {
            return entry.value("id_pelanggan").toInteger() == id.toInteger();
        });
        return success(QJsonValue::Null, QStringLiteral("Pelanggan Berhasil Dihapus"));
    });
    addExportRoute(routes, QStringLiteral("pelanggan"),
                   [](const State& state, int storeId) { return customersOf(state, storeId); },
                   {"nama", "alamat", "phone"}, {"phone"});
}

}  // namespace localbackend
