/*
 * Builds the routes shared by two pairs of record kinds: contacts (list, search, one record,
 * store, update, destroy, export) and due records (due count, one record, store, update, destroy,
 * export). Each handler reaches its kind's rows and id counter in State's data through the kind's
 * pointer-to-member fields, so one function serves either member of a pair. Reads and updates go
 * through ownRecordAt or a check that the request names the bearer's own store. A write is refused
 * whole before the stored rows or the id counter change. Handlers capture the kind by value, so a
 * route keeps working after the caller's kind is gone.
 */
#include "record_routes.h"

namespace localbackend {

namespace {

// The reply for a request that names a store other than the bearer's.
Reply otherStore() {
    return failure(QStringLiteral("Toko Tidak Ditemukan"));
}

// Write replies carry only the id; the message is the label plus a suffix, so "Pelanggan" + "
// Berhasil Diubah" gives "Pelanggan Berhasil Diubah".
Reply written(const QJsonValue& id, const RecordKind& kind, const char* what) {
    return success(QJsonObject{{"id", id}}, kind.label + QLatin1String(what));
}

// Registers `handler` for each path that reads one record by the id in the query.
void addOneRoutes(Routes& routes, const RecordKind& kind,
                  std::function<QJsonObject(const State&, const QJsonObject&)> shown) {
    // One handler serves every path in onePaths. A negative index from ownRecordAt gives the same
    // not-found reply whether the id is missing, unparsable or belongs to another store.
    const Handler one = [kind, shown](RouteContext& c) {
        const QList<QJsonObject>& rows = c.state.data.*kind.rows;
        const qsizetype i = ownRecordAt(c, rows, c.request.queryValue(kind.idKey));
        return i < 0 ? recordNotFound(kind) : success(shown(c.state, rows[i]));
    };
    for (const QString& path : kind.onePaths) {
        routes.get("app/v1/" + kind.kind + "/" + path, one);
    }
}

// The id is read before removeAt because the row is gone afterwards. The optional removed hook
// then gets that id, for example to drop records that depend on it.
void addDestroyRoute(Routes& routes, const RecordKind& kind,
                     std::function<void(State&, qint64 id)> removed = {}) {
    routes.post("app/v1/" + kind.kind + "/destroy", [kind, removed](RouteContext& c) {
        QList<QJsonObject>& rows = c.state.data.*kind.rows;
        const qsizetype i = ownRecordAt(c, rows, c.request.fieldValue(kind.idKey));
        if (i < 0) {
            return recordNotFound(kind);
        }
        const qint64 id = rows[i].value("id").toInteger();
        rows.removeAt(i);
        if (removed) {
            removed(c.state, id);
        }
        return success(QJsonValue::Null, kind.label + QStringLiteral(" Berhasil Dihapus"));
    });
}

// ---- Customers and suppliers ----

QList<QJsonObject> contactsOf(const State& state, const ContactKind& kind, int storeId,
                              const QString& keyword = {}) {
    // newestOfStore gives the store's rows newest first. An empty keyword keeps all of them;
    // otherwise only "nama" is matched.
    return newestOfStore(state.data.*kind.rows, storeId, [&](const QJsonObject& row) {
        return keyword.isEmpty() || matches(row, {"nama"}, keyword);
    });
}

// Empty when the name is there, else the refusal.
QString nameMissing(const RouteContext& c, const ContactKind& kind) {
    // A name of only spaces counts as missing; with the label "Pelanggan" the refusal reads "Nama
    // Pelanggan Harus Diisi".
    return c.request.fieldValue("nama").trimmed().isEmpty()
               ? QStringLiteral("Nama ") + kind.label + QStringLiteral(" Harus Diisi")
               : QString();
}

void keepTexts(const RouteContext& c, const ContactKind& kind, QJsonObject& row) {
    // Each field in kind.texts is copied as sent, without trimming, and an update overwrites all
    // of them.
    for (const QString& field : kind.texts) {
        row[field] = c.request.fieldValue(field);
    }
}

// ---- Payables and store credit ----

// The fields a store and an update share, checked as the service does: the
// amount, the kind's own fields, the due date, the paid state. Empty when they
// are sound, else the refusal's message.
QString readDueFields(const RouteContext& c, const DueKind& kind, QJsonObject& row) {
    // The checks run in a fixed order: nominal, the kind's own fields, due date, status. With
    // several faults, the client sees the first one's message. readOwnFields may already write
    // into row before a later check fails, so update passes a copy.
    const RecordedRequest& r = c.request;
    const std::optional<qint64> nominal = wholeNumber(r.fieldValue("nominal"));
    if (!nominal) {
        return QStringLiteral("Nominal Tidak Valid");
    }
    const QString refused = kind.readOwnFields(c, row);
    if (!refused.isEmpty()) {
        return refused;
    }
    const QDateTime due = readDueDate(r.fieldValue("tanggal_jatuhtempo"));
    if (!due.isValid()) {
        return QStringLiteral("Tanggal Jatuh Tempo Tidak Valid");
    }
    const std::optional<qint64> status = wholeNumber(r.fieldValue("status"));
    // Only 1 and 2 pass; "3", "" or "1.5" all give "Status Tidak Valid".
    if (!status || (*status != 1 && *status != 2)) {
        return QStringLiteral("Status Tidak Valid");
    }
    row["nominal"] = *nominal;
    // The due date is stored in the form dueDateText writes, not as it was sent.
    row["tanggal_jatuhtempo"] = dueDateText(due);
    row["status"] = int(*status);
    return {};
}

}  // namespace

Reply recordNotFound(const RecordKind& kind) {
    return failure(kind.label + QStringLiteral(" Tidak Ditemukan"));
}

// The rows come from the bearer's own store id; asksOwnStore has already made sure the query named
// that same store.
Handler pagedRoute(std::function<QList<QJsonObject>(RouteContext&, int storeId)> rows) {
    return [rows = std::move(rows)](RouteContext& c) {
        if (!asksOwnStore(c)) {
            return otherStore();
        }
        return pageOf(rows(c, c.state.storeOf(c.account)), c);
    };
}

void addContactRoutes(Routes& routes, const ContactKind& kind) {
    const QString base = "app/v1/" + kind.kind + "/";
    routes.get(base + "list", pagedRoute([kind](RouteContext& c, int store) {
                   return contactsOf(c.state, kind, store);
               }));
    routes.get(base + "listsearch", pagedRoute([kind](RouteContext& c, int store) {
                   return contactsOf(c.state, kind, store, c.request.queryValue("keyword"));
               }));
    addOneRoutes(routes, kind, [](const State&, const QJsonObject& row) { return row; });
    routes.post(base + "store", [kind](RouteContext& c) {
        if (!sendsOwnStore(c)) {
            return otherStore();
        }
        const QString refused = nameMissing(c, kind);
        if (!refused.isEmpty()) {
            return failure(refused);
        }
        // The current counter value becomes the id and the counter then moves on. This happens
        // only after the name check, so a refused write uses up no id.
        const int id = (c.state.data.*kind.nextId)++;
        // The store comes from the bearer's account, not from the form; sendsOwnStore has checked
        // that they agree.
        QJsonObject row{{"id", id}, {"id_toko", c.state.storeOf(c.account)}};
        keepTexts(c, kind, row);
        (c.state.data.*kind.rows).append(row);
        return written(id, kind, " Berhasil Ditambahkan");
    });
    routes.post(base + "update", [kind](RouteContext& c) {
        QList<QJsonObject>& rows = c.state.data.*kind.rows;
        // Update has no store-field check; ownRecordAt limits it to records of the bearer's store.
        const qsizetype i = ownRecordAt(c, rows, c.request.fieldValue(kind.idKey));
        if (i < 0) {
            return recordNotFound(kind);
        }
        const QString refused = nameMissing(c, kind);
        if (!refused.isEmpty()) {
            return failure(refused);
        }
        keepTexts(c, kind, rows[i]);
        return written(rows[i].value("id"), kind, " Berhasil Diubah");
    });
    // Contacts pass their removed hook; due kinds call addDestroyRoute without one.
    addDestroyRoute(routes, kind, kind.removed);
    // The export's columns are kind.texts, and "phone" is also named in the last argument, the one
    // addDueRoutes fills with exportTextColumns.
    addExportRoute(
        routes, kind.kind,
        [kind](const State& state, int storeId) { return contactsOf(state, kind, storeId); },
        kind.texts, {"phone"});
}

// Each row goes through kind.shown before keep sees it, so keep can test fields that only the
// reply form carries, such as a store-credit row's customer name. An empty keep keeps every row.
QList<QJsonObject> dueRowsOf(const State& state, const DueKind& kind, int storeId,
                             const std::function<bool(const QJsonObject&)>& keep) {
    QList<QJsonObject> rows;
    for (const QJsonObject& row : newestOfStore(state.data.*kind.rows, storeId)) {
        QJsonObject shown = kind.shown ? kind.shown(state, row) : row;
        if (!keep || keep(shown)) {
            rows.append(std::move(shown));
        }
    }
    return rows;
}

void addDueRoutes(Routes& routes, const DueKind& kind) {
    const QString base = "app/v1/" + kind.kind + "/";
    // A count set in dueCounts for this store is returned as is. Otherwise the store's rows that
    // isDue accepts are counted.
    routes.get(base + "jatuhtempojumlah", [kind](RouteContext& c) {
        if (!asksOwnStore(c)) {
            return otherStore();
        }
        const int store = c.state.storeOf(c.account);
        const QMap<int, int>& set = c.state.data.*kind.dueCounts;
        const auto it = set.constFind(store);
        return success(it != set.cend()
                           ? *it
                           : int(newestOfStore(c.state.data.*kind.rows, store, isDue).size()));
    });
    addOneRoutes(routes, kind, [kind](const State& state, const QJsonObject& row) {
        return kind.shown ? kind.shown(state, row) : row;
    });
    routes.post(base + "store", [kind](RouteContext& c) {
        if (!sendsOwnStore(c)) {
            return otherStore();
        }
        // The id is read here, but the counter is only advanced at the ++ below, after every check
        // has passed, so a refused store uses up no id.
        QJsonObject row{{"id", c.state.data.*kind.nextId}, {"id_toko", c.state.storeOf(c.account)}};
        // readNewFields runs only for a new record and comes before the shared checks; its refusal
        // stops the shared checks from running.
        QString refused = kind.readNewFields ? kind.readNewFields(c, row) : QString();
        if (refused.isEmpty()) {
            refused = readDueFields(c, kind, row);
        }
        if (!refused.isEmpty()) {
            return failure(refused);
        }
        ++(c.state.data.*kind.nextId);
        (c.state.data.*kind.rows).append(row);
        return written(row.value("id"), kind, " Berhasil Ditambahkan");
    });
    routes.post(base + "update", [kind](RouteContext& c) {
        QList<QJsonObject>& rows = c.state.data.*kind.rows;
        const qsizetype i = ownRecordAt(c, rows, c.request.fieldValue(kind.idKey));
        if (i < 0) {
            return recordNotFound(kind);
        }
        // Checks run on a copy, and it is written back only when all pass, so fields that
        // readOwnFields already set on a refused update never reach the stored row.
        QJsonObject row = rows[i];
        const QString refused = readDueFields(c, kind, row);
        if (!refused.isEmpty()) {
            return failure(refused);
        }
        rows[i] = row;
        return written(row.value("id"), kind, " Berhasil Diubah");
    });
    addDestroyRoute(routes, kind);
    addExportRoute(
        routes, kind.kind,
        [kind](const State& state, int storeId) { return dueRowsOf(state, kind, storeId); },
        kind.exportColumns, kind.exportTextColumns);
}

}  // namespace localbackend
