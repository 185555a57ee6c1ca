// Payables (hutang) of a store: the list, the due list, their searches, the due
// count, one payable, the writes and the export. A store sees only its own.

#include "record_routes.h"

namespace localbackend {

void addHutangRoutes(Routes& routes) {
    DueKind kind;
    kind.kind = QStringLiteral("hutang");
    kind.label = QStringLiteral("Hutang");
    kind.idKey = QStringLiteral("id_hutang");
    kind.rows = &DemoData::payables;
    kind.nextId = &DemoData::nextHutangId;
    kind.dueCounts = &DemoData::dueHutang;
    // The lender and their contact, as sent.
    kind.readOwnFields = [](const RouteContext& c, QJsonObject& row) {
        for (const char* field : {"pemberi_pinjaman", "alamat", "phone", "keterangan"}) {
            row[QLatin1String(field)] = c.request.fieldValue(QLatin1String(field));
        }
        return QString();
    };
    kind.exportColumns = {"pemberi_pinjaman",   "nominal", "alamat", "phone", "keterangan",
                          "tanggal_jatuhtempo", "status"};
    kind.exportTextColumns = {"phone"};
    addDueRoutes(routes, kind);

    // All payables or the due ones, each with its search by lender.
    const auto payables = [kind](bool due, bool search) {
        return pagedRoute([kind, due, search](RouteContext& c, int store) {
            const QString keyword = search ? c.request.queryValue("keyword") : QString();
            return dueRowsOf(c.state, kind, store, [&](const QJsonObject& row) {
                return (!due || isDue(row)) &&
                       (keyword.isEmpty() || matches(row, {"pemberi_pinjaman"}, keyword));
            });
        });
    };
    routes.get("app/v1/hutang/list", payables(false, false));
    routes.get("app/v1/hutang/listsearch", payables(false, true));
    routes.get("app/v1/hutang/listjatuhtempo", payables(true, false));
    routes.get("app/v1/hutang/listjatuhtemposearch", payables(true, true));
}

}  // namespace localbackend
