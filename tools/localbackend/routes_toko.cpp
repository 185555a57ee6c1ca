// The store record.

#include "local_backend.h"

namespace localbackend {

void addTokoRoutes(Routes& routes) {
    routes.get("app/v1/toko", [](RouteContext& c) {
        bool ok = false;
        const int id = c.request.queryValue("id_toko").toInt(&ok);
        const auto it = c.state.data.stores.constFind(id);
        // toInt fails on a missing or non-numeric id_toko and leaves ok false. That request gets
        // the same not-found reply as a well-formed id that names no store.
        if (!ok || it == c.state.data.stores.constEnd()) {
            return failure(QStringLiteral("Toko tidak ditemukan"));
        }
        return success(*it);
    });
}

}  // namespace localbackend
