// Store credit (kasbon) of a store.

#include "local_backend.h"

namespace localbackend {

void addKasbonRoutes(Routes& routes) {
    routes.get("app/v1/kasbon/jatuhtempojumlah", [](RouteContext& c) {
        return success(c.state.data.dueKasbon.value(c.request.queryValue("id_toko").toInt(), 0));
    });
}

}  // namespace localbackend
