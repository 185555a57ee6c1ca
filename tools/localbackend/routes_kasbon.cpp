// Store credit (kasbon) of a store: the list of customers owing, the due list,
// one customer's entries, their searches, the due count, one entry, the writes
// and the export. A store sees only its own.

#include <QSet>

#include "local_backend.h"

namespace localbackend {

namespace {

Reply notFound() {
    return failure(QStringLiteral("Kasbon Tidak Ditemukan"));
}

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

QList<QJsonObject> entriesOf(const State& state, int storeId,
                             const std::function<bool(const QJsonObject&)>& keep = {}) {
    QList<QJsonObject> rows;
    for (const QJsonObject& entry : newestOfStore(state.data.storeCredit, storeId)) {
        QJsonObject named = withName(state, entry);
        if (!keep || keep(named)) {
            rows.append(std::move(named));
        }
    }
    return rows;
}

// The list holds one row per customer owing: the customer's newest entry.
QList<QJsonObject> customersOwing(const State& state, int storeId, const QString& keyword) {
    QSet<qint64> seen;
    return entriesOf(state, storeId, [&](const QJsonObject& row) {
        const qint64 customer = row.value("id_pelanggan").toInteger();
        if (seen.contains(customer)) {
            return false;
        }
        seen.insert(customer);
        return keyword.isEmpty() || matches(row, {"nama_pelanggan"}, keyword);
    });
}

QList<QJsonObject> dueEntries(const State& state, int storeId, const QString& keyword = {}) {
    return entriesOf(state, storeId, [&](const QJsonObject& row) {
        return isDue(row) && (keyword.isEmpty() || matches(row, {"nama_pelanggan"}, keyword));
    });
}

// One customer's entries; the keyword matches the due date as shown
// ("10/05/2022"), the note or the amount.
QList<QJsonObject> entriesOfCustomer(const State& state, int storeId, qint64 customer,
                                     const QString& keyword = {}) {
    return entriesOf(state, storeId, [&](const QJsonObject& row) {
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

// The customer named by id_pelanggan, when the bearer's store has one so named.
std::optional<qint64> ownCustomer(const RouteContext& c, const QString& id) {
    const qsizetype i = ownRecordAt(c, c.state.data.customers, id);
    if (i < 0) {
        return std::nullopt;
    }
    return c.state.data.customers[i].value("id").toInteger();
}

// The fields a store and an update share, checked as the service does: an
// amount in whole Rupiah, a customer of this store, a readable due date, the
// paid state 1 or 2. Empty when they are sound, else the refusal's message.
QString readFields(const RouteContext& c, QJsonObject& row) {
    const RecordedRequest& r = c.request;
    const std::optional<qint64> nominal = wholeNumber(r.fieldValue("nominal"));
    if (!nominal) {
        return QStringLiteral("Nominal Tidak Valid");
    }
    const std::optional<qint64> customer = ownCustomer(c, r.fieldValue("id_pelanggan"));
    if (!customer) {
        return QStringLiteral("Pelanggan Tidak Ditemukan");
    }
    const QDateTime due = readDueDate(r.fieldValue("tanggal_jatuhtempo"));
    if (!due.isValid()) {
        return QStringLiteral("Tanggal Jatuh Tempo Tidak Valid");
    }
    const std::optional<qint64> status = wholeNumber(r.fieldValue("status"));
    if (!status || (*status != 1 && *status != 2)) {
        return QStringLiteral("Status Tidak Valid");
    }
    row["nominal"] = *nominal;
    row["id_pelanggan"] = *customer;
    row["keterangan"] = r.fieldValue("keterangan");
    row["tanggal_jatuhtempo"] = dueDateText(due);
    row["status"] = int(*status);
    return {};
}

Reply store(RouteContext& c) {
    if (!sendsOwnStore(c)) {
        return failure(QStringLiteral("Toko Tidak Ditemukan"));
    }
    const int storeId = c.state.storeOf(c.account);
    // 0 for an entry entered by hand, else a sale of this store on credit.
    const std::optional<qint64> sale = wholeNumber(c.request.fieldValue("id_transaksi_kasir"));
    bool saleKnown = sale && *sale == 0;
    for (const QJsonObject& s : c.state.data.sales) {
        saleKnown = saleKnown || (sale && s.value("id").toInteger() == *sale &&
                                  s.value("id_toko").toInt() == storeId);
    }
    if (!saleKnown) {
        return failure(QStringLiteral("Transaksi Tidak Ditemukan"));
    }
    QJsonObject row{
        {"id", c.state.data.nextKasbonId}, {"id_toko", storeId}, {"id_transaksi_kasir", *sale}};
    const QString refused = readFields(c, row);
    if (!refused.isEmpty()) {
        return failure(refused);
    }
    ++c.state.data.nextKasbonId;
    c.state.data.storeCredit.append(row);
    return success(QJsonObject{{"id", row.value("id")}},
                   QStringLiteral("Kasbon Berhasil Ditambahkan"));
}

}  // namespace

void addKasbonRoutes(Routes& routes) {
    routes.get("app/v1/kasbon/jatuhtempojumlah", [](RouteContext& c) {
        if (!asksOwnStore(c)) {
            return failure(QStringLiteral("Toko Tidak Ditemukan"));
        }
        const int store = c.state.storeOf(c.account);
        const auto set = c.state.data.dueKasbon.constFind(store);
        return success(
            set != c.state.data.dueKasbon.cend() ? *set : int(dueEntries(c.state, store).size()));
    });
    const auto page = [](std::function<QList<QJsonObject>(RouteContext&, int store)> rows) {
        return [rows](RouteContext& c) {
            if (!asksOwnStore(c)) {
                return failure(QStringLiteral("Toko Tidak Ditemukan"));
            }
            return pageOf(rows(c, c.state.storeOf(c.account)), c.request, c.state.pageSize);
        };
    };
    routes.get("app/v1/kasbon/list",
               page([](RouteContext& c, int store) { return customersOwing(c.state, store, {}); }));
    routes.get("app/v1/kasbon/listsearch", page([](RouteContext& c, int store) {
                   return customersOwing(c.state, store, c.request.queryValue("keyword"));
               }));
    routes.get("app/v1/kasbon/listjatuhtempo",
               page([](RouteContext& c, int store) { return dueEntries(c.state, store); }));
    routes.get("app/v1/kasbon/listjatuhtemposearch", page([](RouteContext& c, int store) {
                   return dueEntries(c.state, store, c.request.queryValue("keyword"));
               }));
    for (const bool search : {false, true}) {
        routes.get(search ? "app/v1/kasbon/detailsearch" : "app/v1/kasbon/detail",
                   [search](RouteContext& c) {
                       const std::optional<qint64> customer =
                           ownCustomer(c, c.request.queryValue("id_pelanggan"));
                       if (!asksOwnStore(c) || !customer) {
                           return failure(QStringLiteral("Pelanggan Tidak Ditemukan"));
                       }
                       const QString keyword = search ? c.request.queryValue("keyword") : QString();
                       return pageOf(entriesOfCustomer(c.state, c.state.storeOf(c.account),
                                                       *customer, keyword),
                                     c.request, c.state.pageSize);
                   });
    }
    routes.get("app/v1/kasbon/edit", [](RouteContext& c) {
        const qsizetype i =
            ownRecordAt(c, c.state.data.storeCredit, c.request.queryValue("id_kasbon"));
        return i < 0 ? notFound() : success(withName(c.state, c.state.data.storeCredit[i]));
    });
    routes.post("app/v1/kasbon/store", store);
    routes.post("app/v1/kasbon/update", [](RouteContext& c) {
        const qsizetype i =
            ownRecordAt(c, c.state.data.storeCredit, c.request.fieldValue("id_kasbon"));
        if (i < 0) {
            return notFound();
        }
        QJsonObject row = c.state.data.storeCredit[i];
        const QString refused = readFields(c, row);
        if (!refused.isEmpty()) {
            return failure(refused);
        }
        c.state.data.storeCredit[i] = row;
        return success(QJsonObject{{"id", row.value("id")}},
                       QStringLiteral("Kasbon Berhasil Diubah"));
    });
    routes.post("app/v1/kasbon/destroy", [](RouteContext& c) {
        const qsizetype i =
            ownRecordAt(c, c.state.data.storeCredit, c.request.fieldValue("id_kasbon"));
        if (i < 0) {
            return notFound();
        }
        c.state.data.storeCredit.removeAt(i);
        return success(QJsonValue::Null, QStringLiteral("Kasbon Berhasil Dihapus"));
    });
    addExportRoute(routes, QStringLiteral("kasbon"),
                   [](const State& state, int storeId) { return entriesOf(state, storeId); },
                   {"nama_pelanggan", "nominal", "keterangan", "tanggal_jatuhtempo", "status",
                    "id_transaksi_kasir"},
                   {});
}

}  // namespace localbackend
