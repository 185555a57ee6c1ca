// Notifications of a store: the unread count, the list and its search, and the
// notice that the store has opened them.

#include <QDateTime>
#include <QTimeZone>

#include "local_backend.h"

namespace localbackend {

namespace {

// The shop's dates, as its owner types them in the search: Indonesia's western time.
QString shopDate(const QJsonObject& notification) {
    const QDateTime at =
        QDateTime::fromString(notification.value("created_at").toString(), Qt::ISODateWithMs);
    // The date is compared as dd/MM/yyyy text at UTC+7. An unparsable created_at gives an empty
    // text, which no non-empty keyword is contained in.
    return at.isValid() ? at.toTimeZone(QTimeZone(7 * 3600)).toString("dd/MM/yyyy") : QString();
}

QList<QJsonObject> notificationsOf(const State& state, int storeId, const QString& keyword = {}) {
    // The keyword is tried on these four fields through matches, and otherwise on the shop date.
    static const QStringList searched = {"nama", "deskripsi", "order_id_manual", "berita_transfer"};
    QList<QJsonObject> rows;
    for (const QJsonObject& n : state.data.notifications) {
        if (n.value("id_toko").toInt() == storeId &&
            (keyword.isEmpty() || matches(n, searched, keyword) ||
             shopDate(n).contains(keyword.trimmed()))) {
            rows.append(n);
        }
    }
    return rows;
}

int askedStore(const RouteContext& c, const QString& value) {
    bool ok = false;
    const int id = value.toInt(&ok);
    // Returns the parsed id only when it is the bearer's store, else -1, which each route below
    // turns into a refusal.
    return ok && id == c.state.storeOf(c.account) ? id : -1;
}

}  // namespace

void addNotifikasiRoutes(Routes& routes) {
    routes.get("app/v1/notifikasi/jumlah", [](RouteContext& c) {
        const int store = c.request.queryValue("id_toko").toInt();
        // A store with no recorded count reads 0, and a non-numeric id_toko parses to 0.
        return success(c.state.data.unreadNotifications.value(store, 0));
    });
    // Push tokens of phones: accepted and forgotten (no push service here).
    for (const char* path :
         {"app/v1/notifikasi/updatetoken", "app/v1/notifikasi/updatetokenkasir"}) {
        routes.post(path,
                    [](RouteContext&) { return success(QJsonValue(), QStringLiteral("sukses")); });
    }
    routes.get("app/v1/notifikasi/list", [](RouteContext& c) {
        const int store = askedStore(c, c.request.queryValue("id_toko"));
        if (store < 0) {
            return failure(QStringLiteral("Toko Tidak Ditemukan"));
        }
        return pageOf(notificationsOf(c.state, store), c);
    });
    routes.get("app/v1/notifikasi/listsearch", [](RouteContext& c) {
        const int store = askedStore(c, c.request.queryValue("id_toko"));
        if (store < 0) {
            return failure(QStringLiteral("Toko Tidak Ditemukan"));
        }
        return pageOf(notificationsOf(c.state, store, c.request.queryValue("keyword")), c);
    });
    routes.post("app/v1/notifikasi/update", [](RouteContext& c) {
        const int store = askedStore(c, c.request.fieldValue("id_toko"));
        if (store < 0) {
            // Unlike the list routes, a refused update answers with status 422.
            return Reply::json(422, {{"success", false}, {"message", "Toko Tidak Ditemukan"}});
        }
        for (QJsonObject& n : c.state.data.notifications) {
            if (n.value("id_toko").toInt() == store) {
                // Every notification of the store is marked read, then the unread counter is
                // zeroed to match.
                n["status"] = 1;
            }
        }
        c.state.data.unreadNotifications[store] = 0;
        return success(QJsonValue::Null, QStringLiteral("Notifikasi Dibaca"));
    });
}

}  // namespace localbackend
