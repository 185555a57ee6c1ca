// Customers of a store: the whole choice list. A store sees only its own.

#include "local_backend.h"

namespace localbackend {

void addPelangganRoutes(Routes& routes) {
    routes.get("app/v1/pelanggan/listselect", [](RouteContext& c) {
        bool ok = false;
        const int asked = c.request.queryValue("id_toko").toInt(&ok);
        if (!ok || asked != c.state.storeOf(c.account)) {
            return failure(QStringLiteral("Toko Tidak Ditemukan"));
        }
        QJsonArray rows;
        for (const QJsonObject& p : c.state.data.customers) {
            if (p.value("id_toko").toInt() == asked) {
                rows.append(p);
            }
        }
        return success(rows);
    });
}

}  // namespace localbackend
