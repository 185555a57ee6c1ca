// Products of a store and stock additions: the paged list, its search by name
// or barcode, detail and edit reads, the writes with an optional photo, the
// import and the export as workbooks. A store
// sees and changes only its own products; uploaded photos are served under
// "images/barang/<store id>/".

#include <QFileInfo>
#include <QJsonDocument>

#include "local_backend.h"
#include "spreadsheet.h"

namespace localbackend {

namespace {

// The refusal used when a product id is unknown, is not a number, or belongs to another store;
// detail, edit, update, destroy and stock addition all return it.
Reply notFound() {
    return failure(QStringLiteral("Barang Tidak Ditemukan"));
}

// The refusal used when the id_toko sent with a request is not the bearer's own store.
Reply storeNotFound() {
    return failure(QStringLiteral("Toko Tidak Ditemukan"));
}

// A refusal whose message is an object of field errors, as the service's validator writes it.
Reply fieldErrors(const QString& field, const QString& error) {
    // Answers with status 200 but success false, and puts the single error in an array under the
    // field's key. For example, fieldErrors("nama", "Nama wajib diisi.") gives
    // {"success":false,"message":{"nama":["Nama wajib diisi."]}}.
    return Reply::json(200,
                       {{"success", false}, {"message", QJsonObject{{field, QJsonArray{error}}}}});
}

// True only when the id_toko query value parses as an integer and equals the bearer's store. A
// missing or non-numeric value leaves ok false, so it is refused like a foreign store.
bool ownStoreQuery(const RouteContext& c) {
    bool ok = false;
    const int asked = c.request.queryValue("id_toko").toInt(&ok);
    return ok && asked == c.state.storeOf(c.account);
}

// Does the same check as ownStoreQuery, but reads id_toko from the form fields instead of the
// query string.
bool ownStoreField(const RouteContext& c) {
    bool ok = false;
    const int asked = c.request.fieldValue("id_toko").toInt(&ok);
    return ok && asked == c.state.storeOf(c.account);
}

// Scans the categories of every store and compares ids as QJsonValues, so the stored id and the
// product's id_kategori must be the same JSON type to match. It returns an empty string when no
// category matches.
QString categoryName(const State& state, const QJsonValue& id) {
    for (const QJsonObject& k : state.data.categories) {
        if (k.value("id") == id) {
            return k.value("nama").toString();
        }
    }
    return {};
}

// A category id that exists but belongs to another store is refused here, exactly like an unknown
// id.
bool ownCategory(const RouteContext& c, int id) {
    for (const QJsonObject& k : c.state.data.categories) {
        if (k.value("id").toInt() == id &&
            k.value("id_toko").toInt() == c.state.storeOf(c.account)) {
            return true;
        }
    }
    return false;
}

// Returns copies in the order of the product list, so adding nama_kategori never changes the
// stored records. An empty keyword keeps every product of the store; otherwise matches() decides
// on nama or barcode.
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
    // The index points into state.data.products, so callers can read or replace the record in
    // place. A non-numeric idText leaves ok false, the loop never runs, and the result is -1.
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
    // The checks run in this order: nama, then category, then the four numbers, then the barcode.
    // The first failure returns at once. Every return comes before the first write to product, so
    // a refused form leaves the record untouched.
    const RecordedRequest& r = c.request;
    if (r.fieldValue("nama").trimmed().isEmpty()) {
        return fieldErrors("nama", QStringLiteral("Nama wajib diisi."));
    }
    bool ok = false;
    const int kategori = r.fieldValue("id_kategori").toInt(&ok);
    if (!ok || !ownCategory(c, kategori)) {
        return fieldErrors("id_kategori", QStringLiteral("Kategori tidak ditemukan."));
    }
    // An empty string or a decimal fails toLongLong, so all four fields are required whole
    // numbers. For example, "12.5" or "" for harga_jual is refused. letak_rak and satuan are not
    // checked.
    for (const char* key : {"stok", "harga_dasar", "harga_jual", "berat"}) {
        r.fieldValue(key).toLongLong(&ok);
        if (!ok) {
            return fieldErrors(key, QStringLiteral("Harus berupa angka."));
        }
    }
    // store passes true and update passes false, so an update keeps the barcode the product
    // already has. Uniqueness only holds inside the bearer's store, and products whose id equals
    // ownId are skipped. An empty barcode never conflicts and is stored as it is.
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
    // A weight of zero or less is stored as null. For example, "0" becomes null and "250" becomes
    // 250.
    const qint64 berat = r.fieldValue("berat").toLongLong();
    product["berat"] = berat > 0 ? QJsonValue(berat) : QJsonValue(QJsonValue::Null);
    product["satuan"] = r.fieldValue("satuan");
    return std::nullopt;
}

// Keeps an uploaded photo under the store's folder of the image host.
void keepPhoto(RouteContext& c, QJsonObject& product) {
    // Every file field named photo is stored; when there are several, the last one's name ends up
    // in product["photo"]. With no photo field, the product keeps whatever photo it had. For
    // product 7, "Foto.JPG" becomes barang-7-<first 8 characters of randomToken()>.jpg, and a name
    // without a suffix gets .png.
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

// The columns of the import template, in its order.
const QStringList kImportColumns = {"nama", "barcode",   "harga_dasar", "harga_jual",
                                    "stok", "letak_rak", "berat",       "satuan"};

QByteArray jsonText(const QJsonValue& value) {
    // QJsonDocument can hold only an array or an object, so the value is wrapped in a one-element
    // array and the brackets are cut off. For example, the string abc becomes "abc" with its
    // quotes, and the number 5 becomes 5.
    const QByteArray wrapped = QJsonDocument(QJsonArray{value}).toJson(QJsonDocument::Compact);
    return wrapped.mid(1, wrapped.size() - 2);
}

bool isWhole(const QString& text) {
    // Accepts an optional minus sign followed by digits. "-12" passes, while "", "+3" and "1.0"
    // fail.
    static const QRegularExpression whole(QStringLiteral("^-?[0-9]+$"));
    return whole.match(text).hasMatch();
}

// One refused cell as the service's importer reports it, keys in this order:
// {"row", "attribute", "errors", "values"}; values in the sheet's column order.
QByteArray importFailure(int row, const QString& attribute, const QString& error,
                         const QStringList& header, const QStringList& values) {
    // The text is built by hand because QJsonObject keeps its keys sorted and would lose the
    // required key order. Cells are written raw: an empty or missing cell becomes null, but a cell
    // of spaces stays a string. For example, row 3 with header [nama, barcode] and values ["",
    // "123"] gives "values":{"nama":null,"barcode":"123"}.
    QByteArray valuesText = "{";
    for (int c = 0; c < header.size(); ++c) {
        const QString value = values.value(c);
        valuesText += (c ? "," : "") + jsonText(header[c]) + ':' +
                      (value.isEmpty() ? QByteArray("null") : jsonText(value));
    }
    valuesText += '}';
    return "{\"row\":" + QByteArray::number(row) + ",\"attribute\":" + jsonText(attribute) +
           ",\"errors\":[" + jsonText(error) + "],\"values\":" + valuesText + '}';
}

Reply importProducts(RouteContext& c) {
    // The checks run in order: store, category, file, readable sheet, then header. Every imported
    // row takes the single category sent with the form.
    if (!ownStoreField(c)) {
        return storeNotFound();
    }
    bool ok = false;
    const int kategori = c.request.fieldValue("id_kategori").toInt(&ok);
    if (!ok || !ownCategory(c, kategori)) {
        return failure(QStringLiteral("Kategori Tidak Ditemukan"));
    }
    const RecordedField* file = nullptr;
    // If several file fields are named file, the last one is used.
    for (const RecordedField& f : c.request.fields) {
        if (f.name == QLatin1String("file") && f.isFile) {
            file = &f;
        }
    }
    if (!file) {
        return failure(QStringLiteral("File Wajib Diisi"));
    }
    const std::optional<QList<QStringList>> sheet = readFirstSheet(file->value, file->filename);
    // An unreadable file and a sheet with no rows get the same refusal.
    if (!sheet || sheet->isEmpty()) {
        return failure(QStringLiteral("File Harus Berupa xls atau xlsx"));
    }
    QStringList header;
    // Header names are trimmed and lower-cased, so " Nama " matches "nama". letak_rak, berat and
    // satuan are optional: for a missing column indexOf gives -1, and values.value(-1) returns an
    // empty string.
    for (const QString& h : sheet->first()) {
        header << h.trimmed().toLower();
    }
    for (const char* required : {"nama", "barcode", "harga_dasar", "harga_jual", "stok"}) {
        if (!header.contains(QLatin1String(required))) {
            return failure(QStringLiteral("Format File Tidak Sesuai Template"));
        }
    }
    const int store = c.state.storeOf(c.account);
    // The set starts with the store's existing barcodes and grows as rows are accepted. So a
    // barcode repeated inside the file is refused from its second occurrence on.
    QSet<QString> barcodes;
    for (const QJsonObject& p : c.state.data.products) {
        if (p.value("id_toko").toInt() == store) {
            barcodes.insert(p.value("barcode").toString());
        }
    }
    QList<QByteArray> failures;
    int added = 0;
    // Row 0 is the header. Rows whose cells are all blank are skipped without being counted or
    // reported.
    for (int r = 1; r < sheet->size(); ++r) {
        const QStringList& values = sheet->at(r);
        if (values.join(QString()).trimmed().isEmpty()) {
            continue;
        }
        const auto value = [&](const QString& column) {
            return values.value(int(header.indexOf(column))).trimmed();
        };
        const int rowNumber = r + 1;  // as the sheet numbers its rows
        // Every check on a row runs, so one row can report several cells. The row is added only
        // when it reported none. Rows that pass are appended even when other rows fail, and the
        // reply then carries only the failures.
        const qsizetype before = failures.size();
        const auto refuse = [&](const QString& attribute, const QString& error) {
            failures << importFailure(rowNumber, attribute, error, header, values);
        };
        if (value("nama").isEmpty()) {
            refuse("nama", QStringLiteral("The nama field is required."));
        }
        if (value("barcode").isEmpty()) {
            refuse("barcode", QStringLiteral("The barcode field is required."));
        } else if (barcodes.contains(value("barcode"))) {
            refuse("barcode", QStringLiteral("The barcode has already been taken."));
        }
        for (const char* column : {"harga_dasar", "harga_jual", "stok"}) {
            const QString name = QString::fromLatin1(column);
            // An empty cell fails here too, so it is reported as "must be an integer". The column
            // name has its underscores replaced, so harga_dasar gives "The harga dasar must be an
            // integer."
            if (!isWhole(value(name))) {
                refuse(name, QStringLiteral("The %1 must be an integer.")
                                 .arg(QString(name).replace('_', ' ')));
            }
        }
        if (!value("berat").isEmpty() && !isWhole(value("berat"))) {
            refuse("berat", QStringLiteral("The berat must be an integer."));
        }
        if (failures.size() != before) {
            continue;
        }
        // The barcode is recorded so that later rows of the same file cannot reuse it.
        barcodes.insert(value("barcode"));
        const qint64 berat = value("berat").toLongLong();
        // Ids are taken from nextBarangId with a post-increment, so only accepted rows use up an
        // id. A weight of zero or less, including an empty cell, is stored as null.
        c.state.data.products.append(
            {{"id", c.state.data.nextBarangId++},
             {"id_toko", store},
             {"id_kategori", kategori},
             {"nama", value("nama")},
             {"photo", QJsonValue::Null},
             {"barcode", value("barcode")},
             {"harga_dasar", value("harga_dasar").toLongLong()},
             {"harga_jual", value("harga_jual").toLongLong()},
             {"stok", value("stok").toLongLong()},
             {"letak_rak", value("letak_rak")},
             {"berat", berat > 0 ? QJsonValue(berat) : QJsonValue(QJsonValue::Null)},
             {"satuan", value("satuan")}});
        ++added;
    }
    if (failures.isEmpty()) {
        // For example, three accepted rows answer with {"jumlah":3}.
        return success(QJsonObject{{"jumlah", added}}, QStringLiteral("Import Barang Berhasil"));
    }
    Reply reply;
    // The body is raw bytes, so the failure objects keep their key order. They are listed in row
    // order, and within a row in the order the checks ran.
    reply.body = "{\"success\":false,\"message\":[" + failures.join(',') + "]}";
    return reply;
}

// The catalogue as a workbook, for the download token the client is built
// with (SORVINA_DOWNLOADTOKEN, as the client reads it) and the bearer's own store.
Reply exportProducts(RouteContext& c) {
    // A file placed at this path by a test wins, as everywhere else.
    if (c.state.files.contains(c.path)) {
        return fileReply(c.state, c.path);
    }
    // The token is whatever follows the prefix. For example, "app/v1/barang/export/abc" gives
    // "abc".
    const QString token = c.path.mid(QStringLiteral("app/v1/barang/export/").size());
    const QString configured = qEnvironmentVariable("SORVINA_DOWNLOADTOKEN",
                                                    QStringLiteral(SORVINA_DOWNLOADTOKEN_DEFAULT));
    // An empty configured token refuses every request. A wrong token, or an id_toko query that is
    // not the bearer's store, also gets 403.
    if (configured.isEmpty() || token != configured || !ownStoreQuery(c)) {
        return Reply::json(403, {{"message", "Forbidden"}});
    }
    const QStringList columns = {"nama", "barcode",   "kategori", "harga_dasar", "harga_jual",
                                 "stok", "letak_rak", "berat",    "satuan"};
    QList<QStringList> sheet{columns};
    // The kategori column is filled from the nama_kategori that productsOf adds.
    for (const QJsonObject& p : productsOf(c.state, c.state.storeOf(c.account))) {
        QStringList row;
        for (const QString& column : columns) {
            const QJsonValue v = p.value(
                column == QLatin1String("kategori") ? QStringLiteral("nama_kategori") : column);
            // Numbers are written as whole numbers, so 12500 appears as "12500". A null, such as a
            // missing weight, becomes an empty cell.
            row << (v.isDouble() ? QString::number(v.toInteger()) : v.toString());
        }
        sheet << row;
    }
    Reply reply;
    reply.body = writeWorkbook(sheet, {int(columns.indexOf("barcode"))});
    reply.contentType = "application/vnd.openxmlformats-officedocument.spreadsheetml.sheet";
    return reply;
}

}  // namespace

void seedImportTemplate(State& state) {
    // The header row is kImportColumns, which contains all five columns importProducts requires.
    // The seeded file is stored at the very path that the public template route serves.
    state.files.insert(QStringLiteral("sorvina-importbarang.xlsx"),
                       writeWorkbook({kImportColumns,
                                      {"Contoh Barang", "8990000000017", "10000", "12500", "10",
                                       "Rak A-1", "250", "pcs"}}));
}

// Only the template download is registered with Access::Public.
void addBarangRoutes(Routes& routes) {
    routes.post("app/v1/barang/import", importProducts);
    routes.get(
        "sorvina-importbarang.xlsx", [](RouteContext& c) { return fileReply(c.state, c.path); },
        Access::Public);
    routes.get("app/v1/barang/list", [](RouteContext& c) {
        if (!ownStoreQuery(c)) {
            return storeNotFound();
        }
        // The store's whole list, in stored order, is handed to pageOf.
        return pageOf(productsOf(c.state, c.state.storeOf(c.account)), c);
    });
    routes.get("app/v1/barang/listsearch", [](RouteContext& c) {
        if (!ownStoreQuery(c)) {
            return storeNotFound();
        }
        // An empty keyword gives the same rows as the plain list.
        return pageOf(
            productsOf(c.state, c.state.storeOf(c.account), c.request.queryValue("keyword")), c);
    });
    // The cashier's grid by category.
    routes.get("app/v1/barang/listkategori", [](RouteContext& c) {
        if (!ownStoreQuery(c)) {
            return storeNotFound();
        }
        bool ok = false;
        const int kategori = c.request.queryValue("id_kategori").toInt(&ok);
        // The category must belong to the bearer's store before products are filtered by it.
        if (!ok || !ownCategory(c, kategori)) {
            return failure(QStringLiteral("Kategori Tidak Ditemukan"));
        }
        QList<QJsonObject> rows;
        for (const QJsonObject& p : productsOf(c.state, c.state.storeOf(c.account))) {
            if (p.value("id_kategori").toInt() == kategori) {
                rows.append(p);
            }
        }
        return pageOf(rows, c);
    });
    routes.get("app/v1/barang/detail", [](RouteContext& c) {
        const qsizetype i = productIndex(c, c.request.queryValue("id_barang"));
        if (i < 0) {
            return notFound();
        }
        // This works on a copy: nama_kategori replaces id_kategori in the reply. Edit, by
        // contrast, returns the stored record with id_kategori and without a category name.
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
        // nextBarangId is read here but only incremented after readFields passes, so a refused
        // form does not use up an id. keepPhoto runs after the id is set, because the photo's file
        // name contains it.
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
        // An unknown product and a foreign id_toko both answer notFound.
        const qsizetype i = productIndex(c, c.request.fieldValue("id_barang"));
        if (i < 0 || !ownStoreField(c)) {
            return notFound();
        }
        // The edits go to a copy, which is written back only after validation. The barcode never
        // changes here, because withBarcode is false.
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
        // Later products shift down one index. Indices are found again on every request, so this
        // does not break anything.
        c.state.data.products.removeAt(i);
        return success(QJsonValue::Null, QStringLiteral("Barang Berhasil Dihapus"));
    });
    // Every GET path that starts with this prefix goes to exportProducts.
    routes.getPrefix("app/v1/barang/export/", exportProducts);
    routes.post("app/v1/penambahanstok/store", [](RouteContext& c) {
        // The store is checked before the product, so a foreign id_toko answers storeNotFound even
        // when the product exists.
        if (!ownStoreField(c)) {
            return storeNotFound();
        }
        const qsizetype i = productIndex(c, c.request.fieldValue("id_barang"));
        if (i < 0) {
            return notFound();
        }
        bool ok = false;
        const qint64 added = c.request.fieldValue("stok").toLongLong(&ok);
        // "0", "-3" and "abc" are all refused.
        if (!ok || added <= 0) {
            return failure(QStringLiteral("Jumlah Harus Lebih Dari 0"));
        }
        QJsonObject& product = c.state.data.products[i];
        // The amount is added to the current stock. For example, 10 plus 5 stores and returns 15.
        product["stok"] = product.value("stok").toInteger() + added;
        return success(
            QJsonObject{{"id_barang", product.value("id")}, {"stok", product.value("stok")}},
            QStringLiteral("Stok Berhasil Ditambahkan"));
    });
}

}  // namespace localbackend
