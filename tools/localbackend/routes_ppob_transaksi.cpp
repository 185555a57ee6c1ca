// The store's PPOB sales, newest first, with who sold each (the store for its
// owner, else the cashier) and their e-mail. A search matches the sale's id or
// its day in the shop's time as "dd/MM/yyyy". Another store's id_toko or sale
// is refused. "strukweb/ppob" is the public receipt page a browser opens.

#include <QDateTime>
#include <QTimeZone>

#include <algorithm>

#include "local_backend.h"

namespace localbackend {

namespace {

QDateTime saleTime(const QJsonObject& sale) {
    // Reads created_at as ISO text with milliseconds. An unparsable value gives an invalid time,
    // which shopDate turns into an empty day.
    return QDateTime::fromString(sale.value("created_at").toString(), Qt::ISODateWithMs);
}

// The day as the shop's owner types it: Indonesia's western time.
QString shopDate(const QJsonObject& sale) {
    const QDateTime at = saleTime(sale);
    return at.isValid() ? at.toTimeZone(QTimeZone(7 * 3600)).toString("dd/MM/yyyy") : QString();
}

// The sale with the seller's name and e-mail, as the list and the detail give it.
QJsonObject withSeller(const State& state, const QJsonObject& sale) {
    // Starts from the sale and overwrites nama_kasir and email_kasir from the seller's current
    // record, so later renames show in old sales.
    QJsonObject row = sale;
    const int kasir = sale.value("id_kasir").toInt();
    QJsonObject seller;
    // id_kasir 0 means the store itself sold. Otherwise the last cashier with that id is used;
    // with no match both keys are removed, since inserting an undefined value removes a key.
    if (kasir == 0) {
        seller = state.data.stores.value(sale.value("id_toko").toInt());
    } else {
        for (const QJsonObject& c : state.data.cashiers) {
            if (c.value("id").toInt() == kasir) {
                seller = c;
            }
        }
    }
    row.insert("nama_kasir", seller.value("nama"));
    row.insert("email_kasir", seller.value("email"));
    return row;
}

Reply list(RouteContext& c, bool search) {
    if (!asksOwnStore(c)) {
        return failure(QStringLiteral("Toko Tidak Ditemukan"));
    }
    const int store = c.state.storeOf(c.account);
    const QString keyword = search ? c.request.queryValue("keyword") : QString();
    QList<QJsonObject> rows;
    for (const QJsonObject& s : c.state.data.ppobSales) {
        if (s.value("id_toko").toInt() != store) {
            continue;
        }
        // A sale passes when matches finds the keyword in its id, or when its UTC+7 day contains
        // the trimmed keyword.
        if (!keyword.isEmpty() && !matches(s, {QStringLiteral("id")}, keyword) &&
            !shopDate(s).contains(keyword.trimmed())) {
            continue;
        }
        rows.append(withSeller(c.state, s));
    }
    // Sorts newest created_at first, and equal times put the higher id first.
    std::stable_sort(rows.begin(), rows.end(), [](const QJsonObject& a, const QJsonObject& b) {
        const QDateTime ta = saleTime(a);
        const QDateTime tb = saleTime(b);
        return ta != tb ? ta > tb : a.value("id").toInt() > b.value("id").toInt();
    });
    return pageOf(rows, c);
}

// Numbers are written as whole digits through a long long conversion, so 11500 prints without a
// decimal point. Values of any other type print empty.
QString textOf(const QJsonValue& value) {
    if (value.isString()) {
        return value.toString();
    }
    return value.isDouble() ? QString::number(value.toVariant().toLongLong()) : QString();
}

Reply webReceipt(RouteContext& c) {
    bool storeOk = false;
    bool saleOk = false;
    // Both query values must parse as integers, and the sale must belong to the given store. If
    // several sales match both, the last one is shown.
    const int store = c.request.queryValue("id_toko").toInt(&storeOk);
    const int id = c.request.queryValue("id_transaksi_ppob").toInt(&saleOk);
    const QJsonObject* sale = nullptr;
    for (const QJsonObject& s : c.state.data.ppobSales) {
        if (storeOk && saleOk && s.value("id").toInt() == id &&
            s.value("id_toko").toInt() == store) {
            sale = &s;
        }
    }
    // A missing sale, or a store id absent from the map, gives a 404 HTML page rather than JSON.
    if (!sale || !c.state.data.stores.contains(store)) {
        Reply missing;
        missing.status = 404;
        missing.contentType = "text/html; charset=utf-8";
        missing.body = "<!DOCTYPE html><html><body><p>Struk tidak ditemukan</p></body></html>";
        return missing;
    }
    const QJsonObject toko = c.state.data.stores.value(store);
    const auto esc = [&](const char* key) { return textOf(sale->value(key)).toHtmlEscaped(); };
    // Every shown value is HTML-escaped. The first arg call fills %1 to %9 and the second fills
    // %10 to %12 in order, since arg replaces the lowest-numbered markers left. The price shown is
    // selling_price_toko.
    const QString html =
        QStringLiteral(
            "<!DOCTYPE html><html><head><meta charset=\"utf-8\"><title>Struk PPOB</title></head>"
            "<body><h1>%1</h1><p>%2</p><p>ID TRX: %3 &middot; %4</p>"
            "<p>Nama: %5</p><p>No Pelanggan: %6</p><p>Jenis: %7</p><p>SKU: %8</p>"
            "<p>Produk: %9</p><p>Status: %10</p><p>SN/TOKEN: %11</p><p>Harga: %12</p>"
            "</body></html>")
            .arg(textOf(toko.value("nama")).toHtmlEscaped(),
                 textOf(toko.value("alamat")).toHtmlEscaped(), QString::number(id),
                 esc("created_at"), esc("customer_name"), esc("customer_no"),
                 esc("jenis_transaksi"), esc("buyer_sku_code"), esc("product"))
            .arg(esc("status"), esc("serial_number"), esc("selling_price_toko"));
    Reply reply;
    reply.contentType = "text/html; charset=utf-8";
    reply.body = html.toUtf8();
    return reply;
}

}  // namespace

void addPpobTransaksiRoutes(Routes& routes) {
    routes.get("app/v1/transaksippob/list", [](RouteContext& c) { return list(c, false); });
    routes.get("app/v1/transaksippob/listsearch", [](RouteContext& c) { return list(c, true); });
    routes.get("app/v1/transaksippob/detail", [](RouteContext& c) {
        if (!asksOwnStore(c)) {
            return failure(QStringLiteral("Toko Tidak Ditemukan"));
        }
        const qsizetype i =
            ownRecordAt(c, c.state.data.ppobSales, c.request.queryValue("id_transaksi_ppob"));
        return i < 0 ? failure(QStringLiteral("Transaksi Tidak Ditemukan"))
                     : success(withSeller(c.state, c.state.data.ppobSales[i]));
    });
    routes.get("app/v1/strukweb/ppob", webReceipt, Access::Public);
}

}  // namespace localbackend
