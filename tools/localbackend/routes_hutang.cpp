// Payables (hutang) of a store.

#include "local_backend.h"

namespace localbackend {

void addHutangRoutes(Routes& routes) {
    routes.get("app/v1/hutang/jatuhtempojumlah", [](RouteContext& c) {
        return success(c.state.data.dueHutang.value(c.request.queryValue("id_toko").toInt(), 0));
    });
}

}  // namespace localbackend
