// Products of a store and stock additions: the paged list, its search by name
// or barcode, detail and edit reads, the writes with an optional photo. A store
// sees and changes only its own products; uploaded photos are served under
// "images/barang/<store id>/".

#include <QFileInfo>

#include "local_backend.h"

namespace localbackend {

namespace {

Reply notFound() {
    return failure(QStringLiteral("Barang Tidak Ditemukan"));
}

Reply storeNotFound() {
    return failure(QStringLiteral("Toko Tidak Ditemukan"));
}

// A refusal whose message is an object of field errors, as the service's validator writes it.
Reply fieldErrors(const QString& field, const QString& error) {
    return Reply::json(200,
                       {{"success", false}, {"message", QJsonObject{{field, QJsonArray{error}}}}});
}

bool ownStoreQuery(const RouteContext& c) {
    bool ok = false;
    const int asked = c.request.queryValue("id_toko").toInt(&ok);
    return ok && asked == c.state.storeOf(c.account);
}

bool ownStoreField(const RouteContext& c) {
    bool ok = false;
    const int asked = c.request.fieldValue("id_toko").toInt(&ok);
    return ok && asked == c.state.storeOf(c.account);
}

QString categoryName(const State& state, const QJsonValue& id) {
    for (const QJsonObject& k : state.data.categories) {
        if (k.value("id") == id) {
            return k.value("nama").toString();
        }
    }
    return {};
}

bool ownCategory(const RouteContext& c, int id) {
    for (const QJsonObject& k : c.state.data.categories) {
        if (k.value("id").toInt() == id &&
            k.value("id_toko").toInt() == c.state.storeOf(c.account)) {
            return true;
        }
    }
    return false;
}

QList<QJsonObject> productsOf(const State& state, int storeId, const QString& keyword = {}) {
    QList<QJsonObject> rows;
    for (const QJsonObject& p : state.data.products) {
        if (p.value("id_toko").toInt() == storeId &&
            (keyword.isEmpty() || matches(p, {"nama", "barcode"}, keyword))) {
            QJsonObject row = p;
            row.insert("nama_kategori", categoryName(state, p.value("id_kategori")));
            rows.append(row);
        }
    }
    return rows;
}

// The bearer's product named by `idText`, or -1.
qsizetype productIndex(const RouteContext& c, const QString& idText) {
    bool ok = false;
    const int id = idText.toInt(&ok);
    const auto& all = c.state.data.products;
    for (qsizetype i = 0; ok && i < all.size(); ++i) {
        if (all[i].value("id").toInt() == id &&
            all[i].value("id_toko").toInt() == c.state.storeOf(c.account)) {
            return i;
        }
    }
    return -1;
}

// The product's fields of a store or update form; an empty reply when they pass.
std::optional<Reply> readFields(const RouteContext& c, QJsonObject& product, bool withBarcode,
                                int ownId) {
    const RecordedRequest& r = c.request;
    if (r.fieldValue("nama").trimmed().isEmpty()) {
        return fieldErrors("nama", QStringLiteral("Nama wajib diisi."));
    }
    bool ok = false;
    const int kategori = r.fieldValue("id_kategori").toInt(&ok);
    if (!ok || !ownCategory(c, kategori)) {
        return fieldErrors("id_kategori", QStringLiteral("Kategori tidak ditemukan."));
    }
    for (const char* key : {"stok", "harga_dasar", "harga_jual", "berat"}) {
        r.fieldValue(key).toLongLong(&ok);
        if (!ok) {
            return fieldErrors(key, QStringLiteral("Harus berupa angka."));
        }
    }
    if (withBarcode) {
        const QString barcode = r.fieldValue("barcode");
        for (const QJsonObject& p : c.state.data.products) {
            if (p.value("id_toko").toInt() == c.state.storeOf(c.account) &&
                p.value("id").toInt() != ownId && !barcode.isEmpty() &&
                p.value("barcode").toString() == barcode) {
                return fieldErrors("barcode", QStringLiteral("Barcode sudah digunakan"));
            }
        }
        product["barcode"] = barcode;
    }
    product["id_kategori"] = kategori;
    product["nama"] = r.fieldValue("nama");
    product["stok"] = r.fieldValue("stok").toLongLong();
    product["harga_dasar"] = r.fieldValue("harga_dasar").toLongLong();
    product["harga_jual"] = r.fieldValue("harga_jual").toLongLong();
    product["letak_rak"] = r.fieldValue("letak_rak");
    const qint64 berat = r.fieldValue("berat").toLongLong();
    product["berat"] = berat > 0 ? QJsonValue(berat) : QJsonValue(QJsonValue::Null);
    product["satuan"] = r.fieldValue("satuan");
    return std::nullopt;
}

// Keeps an uploaded photo under the store's folder of the image host.
void keepPhoto(RouteContext& c, QJsonObject& product) {
    for (const RecordedField& f : c.request.fields) {
        if (f.name == QLatin1String("photo") && f.isFile) {
            QString suffix = QFileInfo(f.filename).suffix().toLower();
            if (suffix.isEmpty()) {
                suffix = QStringLiteral("png");
            }
            const QString file = QStringLiteral("barang-%1-%2.%3")
                                     .arg(product.value("id").toInt())
                                     .arg(randomToken().left(8), suffix);
            c.state.files.insert(
                QStringLiteral("images/barang/%1/%2").arg(c.state.storeOf(c.account)).arg(file),
                f.value);
            product["photo"] = file;
        }
    }
}

}  // namespace

void addBarangRoutes(Routes& routes) {
    routes.get("app/v1/barang/list", [](RouteContext& c) {
        if (!ownStoreQuery(c)) {
            return storeNotFound();
        }
        return pageOf(productsOf(c.state, c.state.storeOf(c.account)), c.request, c.state.pageSize);
    });
    routes.get("app/v1/barang/listsearch", [](RouteContext& c) {
        if (!ownStoreQuery(c)) {
            return storeNotFound();
        }
        return pageOf(
            productsOf(c.state, c.state.storeOf(c.account), c.request.queryValue("keyword")),
            c.request, c.state.pageSize);
    });
    routes.get("app/v1/barang/detail", [](RouteContext& c) {
        const qsizetype i = productIndex(c, c.request.queryValue("id_barang"));
        if (i < 0) {
            return notFound();
        }
        QJsonObject p = c.state.data.products[i];
        p.insert("nama_kategori", categoryName(c.state, p.value("id_kategori")));
        p.remove("id_kategori");
        return success(p);
    });
    routes.get("app/v1/barang/edit", [](RouteContext& c) {
        const qsizetype i = productIndex(c, c.request.queryValue("id_barang"));
        if (i < 0) {
            return notFound();
        }
        return success(c.state.data.products[i]);
    });
    routes.post("app/v1/barang/store", [](RouteContext& c) {
        if (!ownStoreField(c)) {
            return storeNotFound();
        }
        QJsonObject product{{"id", c.state.data.nextBarangId},
                            {"id_toko", c.state.storeOf(c.account)},
                            {"photo", QJsonValue::Null}};
        if (std::optional<Reply> refused = readFields(c, product, true, -1)) {
            return *refused;
        }
        ++c.state.data.nextBarangId;
        keepPhoto(c, product);
        c.state.data.products.append(product);
        return success(QJsonObject{{"id", product.value("id")}},
                       QStringLiteral("Barang Berhasil Ditambahkan"));
    });
    routes.post("app/v1/barang/update", [](RouteContext& c) {
        const qsizetype i = productIndex(c, c.request.fieldValue("id_barang"));
        if (i < 0 || !ownStoreField(c)) {
            return notFound();
        }
        QJsonObject product = c.state.data.products[i];
        if (std::optional<Reply> refused = readFields(c, product, false, product["id"].toInt())) {
            return *refused;
        }
        keepPhoto(c, product);
        c.state.data.products[i] = product;
        return success(QJsonObject{{"id", product.value("id")}},
                       QStringLiteral("Barang Berhasil Diubah"));
    });
    routes.post("app/v1/barang/destroy", [](RouteContext& c) {
        const qsizetype i = productIndex(c, c.request.fieldValue("id_barang"));
        if (i < 0 || !ownStoreField(c)) {
            return notFound();
        }
        c.state.data.products.removeAt(i);
        return success(QJsonValue::Null, QStringLiteral("Barang Berhasil Dihapus"));
    });
    routes.post("app/v1/penambahanstok/store", [](RouteContext& c) {
        if (!ownStoreField(c)) {
            return storeNotFound();
        }
        const qsizetype i = productIndex(c, c.request.fieldValue("id_barang"));
        if (i < 0) {
            return notFound();
        }
        bool ok = false;
        const qint64 added = c.request.fieldValue("stok").toLongLong(&ok);
        if (!ok || added <= 0) {
            return failure(QStringLiteral("Jumlah Harus Lebih Dari 0"));
        }
        QJsonObject& product = c.state.data.products[i];
        product["stok"] = product.value("stok").toInteger() + added;
        return success(
            QJsonObject{{"id_barang", product.value("id")}, {"stok", product.value("stok")}},
            QStringLiteral("Stok Berhasil Ditambahkan"));
    });
}

}  // namespace localbackend
