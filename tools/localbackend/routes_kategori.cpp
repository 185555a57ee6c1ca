// Categories of a store: the paged list, its search, the whole choice list and
// the writes. A store sees and changes only its own categories.

#include "local_backend.h"

namespace localbackend {

namespace {

// The one reply that edit, update and destroy give when categoryIndex finds no category of the
// bearer's store under the given id.
Reply notFound() {
    return failure(QStringLiteral("Kategori Tidak Ditemukan"));
}

// This is true only when the query's id_toko parses as an integer and equals the bearer's store. A
// missing or non-numeric id_toko fails the parse, so it is refused rather than read as 0.
bool ownStoreQuery(const RouteContext& c) {
    bool ok = false;
    const int asked = c.request.queryValue("id_toko").toInt(&ok);
    return ok && asked == c.state.storeOf(c.account);
}

// Rows keep the order of state.data.categories. An empty keyword keeps every category of the
// store; otherwise matches decides on the nama field alone.
QList<QJsonObject> categoriesOf(const State& state, int storeId, const QString& keyword = {}) {
    QList<QJsonObject> rows;
    for (const QJsonObject& k : state.data.categories) {
        if (k.value("id_toko").toInt() == storeId &&
            (keyword.isEmpty() || matches(k, {"nama"}, keyword))) {
            rows.append(k);
        }
    }
    return rows;
}

// The bearer's category named by `idText`, or -1.
qsizetype categoryIndex(const RouteContext& c, const QString& idText) {
    bool ok = false;
    const int id = idText.toInt(&ok);
    const auto& all = c.state.data.categories;
    // When the id does not parse, ok stays false and the loop never runs, so the result is -1
    // without a scan. An id that exists under another store also gives -1.
    for (qsizetype i = 0; ok && i < all.size(); ++i) {
        if (all[i].value("id").toInt() == id &&
            all[i].value("id_toko").toInt() == c.state.storeOf(c.account)) {
            return i;
        }
    }
    return -1;
}

}  // namespace

void addKategoriRoutes(Routes& routes) {
    routes.get("app/v1/kategori/list", [](RouteContext& c) {
        if (!ownStoreQuery(c)) {
            return failure(QStringLiteral("Toko Tidak Ditemukan"));
        }
        // The store handed to categoriesOf comes from the account, not the query; ownStoreQuery
        // has already shown that the two are equal.
        return pageOf(categoriesOf(c.state, c.state.storeOf(c.account)), c);
    });
    routes.get("app/v1/kategori/listsearch", [](RouteContext& c) {
        if (!ownStoreQuery(c)) {
            return failure(QStringLiteral("Toko Tidak Ditemukan"));
        }
        return pageOf(
            categoriesOf(c.state, c.state.storeOf(c.account), c.request.queryValue("keyword")), c);
    });
    // Unlike list and listsearch, this returns every category of the store as one array, with no
    // paging.
    routes.get("app/v1/kategori/listselect", [](RouteContext& c) {
        if (!ownStoreQuery(c)) {
            return failure(QStringLiteral("Toko Tidak Ditemukan"));
        }
        QJsonArray rows;
        for (const QJsonObject& k : categoriesOf(c.state, c.state.storeOf(c.account))) {
            rows.append(k);
        }
        return success(rows);
    });
    routes.post("app/v1/kategori/store", [](RouteContext& c) {
        bool ok = false;
        const int storeId = c.request.fieldValue("id_toko").toInt(&ok);
        if (!ok || storeId != c.state.storeOf(c.account)) {
            return failure(QStringLiteral("Toko Tidak Ditemukan"));
        }
        const QString nama = c.request.fieldValue("nama");
        if (nama.isEmpty()) {
            return failure(QStringLiteral("Nama Kategori Wajib Diisi"));
        }
        // The counter is read and then incremented, so this category takes its current value and
        // the next store call gets one more; destroy never lowers it.
        const int id = c.state.data.nextKategoriId++;
        c.state.data.categories.append({{"id", id}, {"id_toko", storeId}, {"nama", nama}});
        return success(QJsonObject{{"id", id}}, QStringLiteral("Kategori Berhasil Ditambahkan"));
    });
    routes.get("app/v1/kategori/edit", [](RouteContext& c) {
        const qsizetype i = categoryIndex(c, c.request.queryValue("id_kategori"));
        if (i < 0) {
            return notFound();
        }
        const QJsonObject& k = c.state.data.categories[i];
        return success(QJsonObject{{"id", k.value("id")}, {"nama", k.value("nama")}});
    });
    routes.post("app/v1/kategori/update", [](RouteContext& c) {
        const qsizetype i = categoryIndex(c, c.request.fieldValue("id_kategori"));
        if (i < 0) {
            return notFound();
        }
        const QString nama = c.request.fieldValue("nama");
        if (nama.isEmpty()) {
            return failure(QStringLiteral("Nama Kategori Wajib Diisi"));
        }
        // Only nama changes; id and id_toko stay as they were.
        c.state.data.categories[i]["nama"] = nama;
        return success(QJsonObject{{"id", c.state.data.categories[i].value("id")}},
                       QStringLiteral("Kategori Berhasil Diubah"));
    });
    routes.post("app/v1/kategori/destroy", [](RouteContext& c) {
        const qsizetype i = categoryIndex(c, c.request.fieldValue("id_kategori"));
        if (i < 0) {
            return notFound();
        }
        // Removes by position, at the first row that categoryIndex matched.
        c.state.data.categories.removeAt(i);
        return success(QJsonValue::Null, QStringLiteral("Kategori Berhasil Dihapus"));
    });
}

}  // namespace localbackend
