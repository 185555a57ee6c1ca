// Notifications of a store.

#include "local_backend.h"

namespace localbackend {

void addNotifikasiRoutes(Routes& routes) {
    routes.get("app/v1/notifikasi/jumlah", [](RouteContext& c) {
        const int store = c.request.queryValue("id_toko").toInt();
        return success(c.state.data.unreadNotifications.value(store, 0));
    });
    // Push tokens of phones: accepted and forgotten (no push service here).
    for (const char* path :
         {"app/v1/notifikasi/updatetoken", "app/v1/notifikasi/updatetokenkasir"}) {
        routes.post(path,
                    [](RouteContext&) { return success(QJsonValue(), QStringLiteral("sukses")); });
    }
}

}  // namespace localbackend
