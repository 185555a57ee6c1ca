// Store credit (kasbon) of a store: the list of customers owing, the due list,
// one customer's entries, their searches, the due count, one entry, the writes
// and the export. A store sees only its own.

#include <QSet>

#include "record_routes.h"

namespace localbackend {

namespace {

// An entry as replies carry it: with its customer's name.
QJsonObject withName(const State& state, QJsonObject entry) {
    QJsonValue name;
    for (const QJsonObject& p : state.data.customers) {
        if (p.value("id").toInteger() == entry.value("id_pelanggan").toInteger()) {
            name = p.value("nama");
            break;
        }
    }
    entry.insert("nama_pelanggan", name);
    return entry;
}

// The customer named by id_pelanggan, when the bearer's store has one so named.
std::optional<qint64> ownCustomer(const RouteContext& c, const QString& id) {
    const qsizetype i = ownRecordAt(c, c.state.data.customers, id);
    if (i < 0) {
        return std::nullopt;
    }
    return c.state.data.customers[i].value("id").toInteger();
}

DueKind storeCredit() {
    DueKind kind;
    kind.kind = QStringLiteral("kasbon");
    kind.label = QStringLiteral("Kasbon");
    kind.idKey = QStringLiteral("id_kasbon");
    kind.onePaths = {QStringLiteral("edit")};  // "detail" is a customer's entries
    kind.rows = &DemoData::storeCredit;
    kind.nextId = &DemoData::nextKasbonId;
    kind.dueCounts = &DemoData::dueKasbon;
    kind.shown = withName;
    // A customer of this store, and the note.
    kind.readOwnFields = [](const RouteContext& c, QJsonObject& row) {
        const std::optional<qint64> customer = ownCustomer(c, c.request.fieldValue("id_pelanggan"));
        if (!customer) {
            return QStringLiteral("Pelanggan Tidak Ditemukan");
        }
        row["id_pelanggan"] = *customer;
        row["keterangan"] = c.request.fieldValue("keterangan");
        return QString();
    };
    // 0 for an entry entered by hand, else a sale of this store on credit.
    kind.readNewFields = [](const RouteContext& c, QJsonObject& row) {
        const int storeId = c.state.storeOf(c.account);
        const std::optional<qint64> sale = wholeNumber(c.request.fieldValue("id_transaksi_kasir"));
        bool saleKnown = sale && *sale == 0;
        for (const QJsonObject& s : c.state.data.sales) {
            saleKnown = saleKnown || (sale && s.value("id").toInteger() == *sale &&
                                      s.value("id_toko").toInt() == storeId);
        }
        if (!saleKnown) {
            return QStringLiteral("Transaksi Tidak Ditemukan");
        }
        row["id_transaksi_kasir"] = *sale;
        return QString();
    };
    kind.exportColumns = {"nama_pelanggan",     "nominal", "keterangan",
                          "tanggal_jatuhtempo", "status",  "id_transaksi_kasir"};
    return kind;
}

// The list holds one row per customer owing: the customer's newest entry.
QList<QJsonObject> customersOwing(const State& state, const DueKind& kind, int storeId,
                                  const QString& keyword) {
    QSet<qint64> seen;
    return dueRowsOf(state, kind, storeId, [&](const QJsonObject& row) {
        const qint64 customer = row.value("id_pelanggan").toInteger();
        if (seen.contains(customer)) {
            return false;
        }
        seen.insert(customer);
        return keyword.isEmpty() || matches(row, {"nama_pelanggan"}, keyword);
    });
}

QList<QJsonObject> dueEntries(const State& state, const DueKind& kind, int storeId,
                              const QString& keyword) {
    return dueRowsOf(state, kind, storeId, [&](const QJsonObject& row) {
        return isDue(row) && (keyword.isEmpty() || matches(row, {"nama_pelanggan"}, keyword));
    });
}

// One customer's entries; the keyword matches the due date as shown
// ("10/05/2022"), the note or the amount.
QList<QJsonObject> entriesOfCustomer(const State& state, const DueKind& kind, int storeId,
                                     qint64 customer, const QString& keyword) {
    return dueRowsOf(state, kind, storeId, [&](const QJsonObject& row) {
        if (row.value("id_pelanggan").toInteger() != customer) {
            return false;
        }
        if (keyword.isEmpty()) {
            return true;
        }
        QJsonObject searched = row;
        searched["tanggal_jatuhtempo"] =
            readDueDate(row.value("tanggal_jatuhtempo").toString()).toString("dd/MM/yyyy");
        return matches(searched, {"tanggal_jatuhtempo", "keterangan", "nominal"}, keyword);
    });
}

}  // namespace

void addKasbonRoutes(Routes& routes) {
    const DueKind kind = storeCredit();
    addDueRoutes(routes, kind);
    for (const bool search : {false, true}) {
        const QString suffix = search ? QStringLiteral("search") : QString();
        const auto keyword = [search](const RouteContext& c) {
            return search ? c.request.queryValue("keyword") : QString();
        };
        routes.get("app/v1/kasbon/list" + suffix,
                   pagedRoute([kind, keyword](RouteContext& c, int store) {
                       return customersOwing(c.state, kind, store, keyword(c));
                   }));
        routes.get("app/v1/kasbon/listjatuhtempo" + suffix,
                   pagedRoute([kind, keyword](RouteContext& c, int store) {
                       return dueEntries(c.state, kind, store, keyword(c));
                   }));
        routes.get("app/v1/kasbon/detail" + suffix, [kind, keyword](RouteContext& c) {
            const std::optional<qint64> customer =
                ownCustomer(c, c.request.queryValue("id_pelanggan"));
            if (!asksOwnStore(c) || !customer) {
                return failure(QStringLiteral("Pelanggan Tidak Ditemukan"));
            }
            return pageOf(
                entriesOfCustomer(c.state, kind, c.state.storeOf(c.account), *customer, keyword(c)),
                c);
        });
    }
}

}  // namespace localbackend
