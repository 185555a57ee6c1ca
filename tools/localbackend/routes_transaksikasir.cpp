// The sales lists, newest first: "transaksikasir" the sales of one account of the
// bearer's store (id_kasir 0: the owner's own; a cashier reads only their own),
// "transaksikasirtoko" every sale of the store. A search matches the sale's id or
// its date in the shop's time as "dd/MM/yyyy". Another store's id_toko is refused.

#include <QDateTime>
#include <QTimeZone>

#include <algorithm>

#include "local_backend.h"

namespace localbackend {

namespace {

QDateTime saleTime(const QJsonObject& sale) {
    return QDateTime::fromString(sale.value("created_at").toString(), Qt::ISODateWithMs);
}

// The day as the shop's owner types it: Indonesia's western time.
QString shopDate(const QJsonObject& sale) {
    const QDateTime at = saleTime(sale);
    return at.isValid() ? at.toTimeZone(QTimeZone(7 * 3600)).toString("dd/MM/yyyy") : QString();
}

std::optional<int> wholeNumber(const QString& text) {
    bool ok = false;
    const int value = text.toInt(&ok);
    return ok ? std::optional<int>(value) : std::nullopt;
}

// Who made the sale, as the list names them: the cashier, or the store for its owner.
QString sellerName(const State& state, const QJsonObject& sale) {
    const int kasir = sale.value("id_kasir").toInt();
    if (kasir == 0) {
        return state.data.stores.value(sale.value("id_toko").toInt()).value("nama").toString();
    }
    for (const QJsonObject& c : state.data.cashiers) {
        if (c.value("id").toInt() == kasir) {
            return c.value("nama").toString();
        }
    }
    return {};
}

// The store's sales (of one account when kasir is set) that the keyword matches.
QList<QJsonObject> salesOf(const State& state, int store, std::optional<int> kasir,
                           const QString& keyword) {
    QList<QJsonObject> rows;
    for (const QJsonObject& s : state.data.sales) {
        if (s.value("id_toko").toInt() != store ||
            (kasir && s.value("id_kasir").toInt() != *kasir)) {
            continue;
        }
        if (!keyword.isEmpty() && !matches(s, {QStringLiteral("id")}, keyword) &&
            !shopDate(s).contains(keyword.trimmed())) {
            continue;
        }
        QJsonObject row = s;
        row.insert("nama_kasir", sellerName(state, s));
        rows.append(row);
    }
    std::stable_sort(rows.begin(), rows.end(), [](const QJsonObject& a, const QJsonObject& b) {
        const QDateTime ta = saleTime(a);
        const QDateTime tb = saleTime(b);
        return ta != tb ? ta > tb : a.value("id").toInt() > b.value("id").toInt();
    });
    return rows;
}

Reply list(RouteContext& c, bool wholeStore, bool search) {
    const int store = c.state.storeOf(c.account);
    if (wholeNumber(c.request.queryValue("id_toko")) != store) {
        return failure(QStringLiteral("Toko Tidak Ditemukan"));
    }
    std::optional<int> kasir;
    if (!wholeStore) {
        const int own = c.state.data.accounts.value(c.account).kasirId;
        kasir = wholeNumber(c.request.queryValue("id_kasir"));
        // The owner may read any account of the store; a cashier only their own.
        if (!kasir || (own != 0 && *kasir != own)) {
            return failure(QStringLiteral("Kasir Tidak Ditemukan"));
        }
    }
    const QString keyword = search ? c.request.queryValue("keyword") : QString();
    return pageOf(salesOf(c.state, store, kasir, keyword), c);
}

}  // namespace

void addTransaksikasirRoutes(Routes& routes) {
    routes.get("app/v1/transaksikasir/list", [](RouteContext& c) { return list(c, false, false); });
    routes.get("app/v1/transaksikasir/listsearch",
               [](RouteContext& c) { return list(c, false, true); });
    routes.get("app/v1/transaksikasirtoko/list",
               [](RouteContext& c) { return list(c, true, false); });
    routes.get("app/v1/transaksikasirtoko/listsearch",
               [](RouteContext& c) { return list(c, true, true); });
}

}  // namespace localbackend
