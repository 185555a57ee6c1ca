// Suppliers of a store: the list, its search, one supplier, the writes and the
// export. A store sees only its own.

#include "record_routes.h"

namespace localbackend {

void addSupplierRoutes(Routes& routes) {
    ContactKind kind;
    kind.kind = QStringLiteral("supplier");
    kind.label = QStringLiteral("Supplier");
    kind.idKey = QStringLiteral("id_supplier");
    kind.rows = &DemoData::suppliers;
    kind.nextId = &DemoData::nextSupplierId;
    kind.texts = {"nama", "alamat", "phone", "keterangan"};
    addContactRoutes(routes, kind);
}

}  // namespace localbackend
