// Changes to a store's profile, photo and static QRIS image.

#include <QFileInfo>

#include "local_backend.h"

namespace localbackend {

namespace {

// The store the form names, or null when it names none we know.
QJsonObject* storeOf(RouteContext& c) {
    // A missing or non-numeric id_toko becomes 0 through toInt. The pointer goes into the stores
    // map itself, so writes through it change the stored record.
    const auto it = c.state.data.stores.find(c.request.fieldValue("id_toko").toInt());
    return it == c.state.data.stores.end() ? nullptr : &*it;
}

// Returns the first field of this name that is a file, passing over a text field of the same name;
// null when there is none.
const RecordedField* fileField(const RecordedRequest& r, const QString& name) {
    for (const RecordedField& f : r.fields) {
        if (f.name == name && f.isFile) {
            return &f;
        }
    }
    return nullptr;
}

// Keeps only a plain file name: an upload never chooses where it lands.
QString safeName(const QString& name) {
    // Backslashes are turned into slashes before the last path part is taken, so "a\b\x.png" and
    // "a/b/x.png" both give "x.png". A bare ".." is refused with an empty name.
    const QString base =
        QFileInfo(QString(name).replace(QLatin1Char('\\'), QLatin1Char('/'))).fileName();
    return base == QLatin1String("..") ? QString() : base;
}

}  // namespace

void addTokoProfileRoutes(Routes& routes) {
    routes.post("app/v1/toko/update", [](RouteContext& c) {
        QJsonObject* store = storeOf(c);
        if (!store) {
            return failure(QStringLiteral("Toko tidak ditemukan"));
        }
        // Only keys present in the form are written. An absent key keeps its old value, while a
        // key sent empty is stored as empty.
        for (const char* key : {"nama", "alamat", "phone", "slogan"}) {
            if (c.request.hasField(key)) {
                store->insert(key, c.request.fieldValue(key));
            }
        }
        return success(*store, QStringLiteral("Berhasil Update Toko"));
    });

    routes.post("app/v1/toko/updatephoto", [](RouteContext& c) {
        QJsonObject* store = storeOf(c);
        const RecordedField* photo = fileField(c.request, QStringLiteral("photo"));
        const QString name = photo ? safeName(photo->filename) : QString();
        // The check dereferences photo only after name is found non-empty, which needs photo to be
        // set, so this order of tests matters.
        if (!store || name.isEmpty() || photo->value.isEmpty()) {
            return failure(QStringLiteral("Gagal Update Foto"));
        }
        // The bytes go into the in-memory files under images/toko/, while the store keeps only the
        // bare name.
        c.state.files.insert(QStringLiteral("images/toko/") + name, photo->value);
        store->insert("photo", name);
        return success(name, QStringLiteral("Berhasil Update Foto"));
    });

    routes.post("app/v1/toko/updateqrisstatis", [](RouteContext& c) {
        QJsonObject* store = storeOf(c);
        const RecordedField* photo = fileField(c.request, QStringLiteral("photo"));
        const QString name = photo ? safeName(photo->filename) : QString();
        if (!store || name.isEmpty() || photo->value.isEmpty()) {
            return failure(QStringLiteral("Gagal Update QRIS"));
        }
        // Going through QVariant gives the id as text whether it is held as a JSON number or a
        // string. It names the folder, e.g. images/qrisstatis/3/qr.png.
        const QString id = store->value("id").toVariant().toString();
        c.state.files.insert(QStringLiteral("images/qrisstatis/%1/%2").arg(id, name), photo->value);
        store->insert("qris_statis", name);
        return success(name, QStringLiteral("Berhasil Update QRIS"));
    });
}

}  // namespace localbackend
