// Suppliers of a store: the list, its search, one supplier, the writes and the
// export. A store sees only its own.

#include "local_backend.h"

namespace localbackend {

namespace {

Reply notFound() {
    return failure(QStringLiteral("Supplier Tidak Ditemukan"));
}

QList<QJsonObject> suppliersOf(const State& state, int storeId, const QString& keyword = {}) {
    return newestOfStore(state.data.suppliers, storeId, [&](const QJsonObject& row) {
        return keyword.isEmpty() || matches(row, {"nama"}, keyword);
    });
}

Reply store(RouteContext& c) {
    const RecordedRequest& r = c.request;
    if (!sendsOwnStore(c)) {
        return failure(QStringLiteral("Toko Tidak Ditemukan"));
    }
    if (r.fieldValue("nama").trimmed().isEmpty()) {
        return failure(QStringLiteral("Nama Supplier Harus Diisi"));
    }
    const int id = c.state.data.nextSupplierId++;
    c.state.data.suppliers.append({{"id", id},
                                   {"id_toko", c.state.storeOf(c.account)},
                                   {"nama", r.fieldValue("nama")},
                                   {"alamat", r.fieldValue("alamat")},
                                   {"phone", r.fieldValue("phone")},
                                   {"keterangan", r.fieldValue("keterangan")}});
    return success(QJsonObject{{"id", id}}, QStringLiteral("Supplier Berhasil Ditambahkan"));
}

}  // namespace

void addSupplierRoutes(Routes& routes) {
    routes.get("app/v1/supplier/list", [](RouteContext& c) {
        if (!asksOwnStore(c)) {
            return failure(QStringLiteral("Toko Tidak Ditemukan"));
        }
        return pageOf(suppliersOf(c.state, c.state.storeOf(c.account)), c.request,
                      c.state.pageSize);
    });
    routes.get("app/v1/supplier/listsearch", [](RouteContext& c) {
        if (!asksOwnStore(c)) {
            return failure(QStringLiteral("Toko Tidak Ditemukan"));
        }
        return pageOf(
            suppliersOf(c.state, c.state.storeOf(c.account), c.request.queryValue("keyword")),
            c.request, c.state.pageSize);
    });
    const auto one = [](RouteContext& c) {
        const qsizetype i =
            ownRecordAt(c, c.state.data.suppliers, c.request.queryValue("id_supplier"));
        return i < 0 ? notFound() : success(c.state.data.suppliers[i]);
    };
    routes.get("app/v1/supplier/detail", one);
    routes.get("app/v1/supplier/edit", one);
    routes.post("app/v1/supplier/store", store);
    routes.post("app/v1/supplier/update", [](RouteContext& c) {
        const RecordedRequest& r = c.request;
        const qsizetype i = ownRecordAt(c, c.state.data.suppliers, r.fieldValue("id_supplier"));
        if (i < 0) {
            return notFound();
        }
        if (r.fieldValue("nama").trimmed().isEmpty()) {
            return failure(QStringLiteral("Nama Supplier Harus Diisi"));
        }
        QJsonObject& row = c.state.data.suppliers[i];
        row["nama"] = r.fieldValue("nama");
        row["alamat"] = r.fieldValue("alamat");
        row["phone"] = r.fieldValue("phone");
        row["keterangan"] = r.fieldValue("keterangan");
        return success(QJsonObject{{"id", row.value("id")}},
                       QStringLiteral("Supplier Berhasil Diubah"));
    });
    routes.post("app/v1/supplier/destroy", [](RouteContext& c) {
        const qsizetype i =
            ownRecordAt(c, c.state.data.suppliers, c.request.fieldValue("id_supplier"));
        if (i < 0) {
            return notFound();
        }
        c.state.data.suppliers.removeAt(i);
        return success(QJsonValue::Null, QStringLiteral("Supplier Berhasil Dihapus"));
    });
    addExportRoute(routes, QStringLiteral("supplier"),
                   [](const State& state, int storeId) { return suppliersOf(state, storeId); },
                   {"nama", "alamat", "phone", "keterangan"}, {"phone"});
}

}  // namespace localbackend
