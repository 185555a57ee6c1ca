// Customers of a store: the list, its search, the whole choice list, one
// customer, the writes and the export. A store sees only its own.

#include "record_routes.h"

namespace localbackend {

void addPelangganRoutes(Routes& routes) {
    routes.get("app/v1/pelanggan/listselect", [](RouteContext& c) {
        if (!asksOwnStore(c)) {
            return failure(QStringLiteral("Toko Tidak Ditemukan"));
        }
        QJsonArray rows;
        for (const QJsonObject& p : c.state.data.customers) {
            if (p.value("id_toko").toInt() == c.state.storeOf(c.account)) {
                rows.append(p);
            }
        }
        return success(rows);
    });
    ContactKind kind;
    kind.kind = QStringLiteral("pelanggan");
    kind.label = QStringLiteral("Pelanggan");
    kind.idKey = QStringLiteral("id_pelanggan");
    kind.rows = &DemoData::customers;
    kind.nextId = &DemoData::nextPelangganId;
    kind.texts = {"nama", "alamat", "phone"};
    // The customer's store-credit entries go with the customer.
    kind.removed = [](State& state, qint64 id) {
        state.data.storeCredit.removeIf([id](const QJsonObject& entry) {
            return entry.value("id_pelanggan").toInteger() == id;
        });
    };
    addContactRoutes(routes, kind);
}

}  // namespace localbackend
