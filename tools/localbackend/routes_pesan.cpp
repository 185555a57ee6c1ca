// The support chat of a store.

#include "local_backend.h"

namespace localbackend {

void addPesanRoutes(Routes& routes) {
    routes.get("app/v1/pesan/jumlah", [](RouteContext& c) {
        const int store = c.request.queryValue("id_toko").toInt();
        return success(c.state.data.unreadMessages.value(store, 0));
    });
}

}  // namespace localbackend
