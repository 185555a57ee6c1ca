#pragma once
// The routes customers and suppliers share, and those payables and store credit
// share. A kind names its path, its messages, its id key and where its rows
// live; what differs between the two of a pair is given as data or a function.

#include "local_backend.h"

namespace localbackend {

// One kind of a store's records, as its routes name and keep it.
struct RecordKind {
    QString kind;   // the path segment and the export's name: "pelanggan"
    QString label;  // in messages: "Pelanggan Berhasil Diubah"
    QString idKey;  // the id's query key and form field: "id_pelanggan"
    QList<QJsonObject> DemoData::*rows = nullptr;
    int DemoData::*nextId = nullptr;
    // The paths that read one record by its id.
    QStringList onePaths{QStringLiteral("detail"), QStringLiteral("edit")};
};

// "<label> Tidak Ditemukan".
Reply recordNotFound(const RecordKind& kind);

// A page of `rows(c, store)` for a request that names its own store; any other
// is refused.
Handler pagedRoute(std::function<QList<QJsonObject>(RouteContext&, int storeId)> rows);

// Customers and suppliers: texts kept as sent, "nama" required and searched.
struct ContactKind : RecordKind {
    QStringList texts;  // the fields a write keeps, "nama" first; also the export's columns
    // Runs after a record was removed (a customer's store credit goes with it).
    std::function<void(State&, qint64 id)> removed;
};

// The list and its search (newest first), one record, store, update, destroy
// and the export.
void addContactRoutes(Routes& routes, const ContactKind& kind);

// Payables and store credit: an amount in whole Rupiah, a due date and the
// paid state 1 or 2.
struct DueKind : RecordKind {
    QMap<int, int> DemoData::*dueCounts = nullptr;  // set by a test, by store
    // A row as replies carry it (store credit adds its customer's name).
    std::function<QJsonObject(const State&, QJsonObject row)> shown;
    // The kind's own fields of a write, read after the amount and before the
    // due date: empty when they are sound, else the refusal's message.
    std::function<QString(const RouteContext&, QJsonObject& row)> readOwnFields;
    // What only a new record takes (store credit: its sale), read before the
    // rest; may be empty.
    std::function<QString(const RouteContext&, QJsonObject& row)> readNewFields;
    QStringList exportColumns;
    QStringList exportTextColumns;
};

// The store's rows as replies carry them, newest first, those `keep` accepts.
QList<QJsonObject> dueRowsOf(const State& state, const DueKind& kind, int storeId,
                             const std::function<bool(const QJsonObject&)>& keep = {});

// The due count, one record, store, update, destroy and the export; the lists
// differ by kind and stay with it.
void addDueRoutes(Routes& routes, const DueKind& kind);

}  // namespace localbackend
