// The cashier's cart and sales. A cart belongs to the bearer's store and account
// (the owner's id_kasir is 0): another id_toko or id_kasir is refused. A posting
// records the sale in the one sales table, moves the sold lines onto it, lowers
// the stock and answers the new id; a sale is read only by its own store.

#include <QDateTime>
#include <QTimeZone>

#include "local_backend.h"

namespace localbackend {

namespace {

// The kasir id of the bearer's account, compared against id_kasir on cart lines, sales and
// requests.
int kasirOf(const RouteContext& c) {
    return c.state.data.accounts.value(c.account).kasirId;
}

// Whether the text is exactly this whole number.
bool names(const QString& text, int id) {
    // Only a successful whole-number parse can match: "", "7a" and "7.0" all fail, even where id
    // is 0.
    bool ok = false;
    const int value = text.toInt(&ok);
    return ok && value == id;
}

// The bearer's own store and account, in the query (GET) or the form (POST).
bool ownCart(const RouteContext& c) {
    // A GET reads both ids from the query and any other method reads them from the form. Both
    // id_toko and id_kasir must equal the bearer's own, or the cart is refused.
    const bool get = c.request.method == QLatin1String("GET");
    const auto value = [&](const QString& key) {
        return get ? c.request.queryValue(key) : c.request.fieldValue(key);
    };
    return names(value("id_toko"), c.state.storeOf(c.account)) &&
           names(value("id_kasir"), kasirOf(c));
}

bool ownStoreQuery(const RouteContext& c) {
    return names(c.request.queryValue("id_toko"), c.state.storeOf(c.account));
}

Reply cartRefused() {
    return failure(QStringLiteral("Keranjang Tidak Ditemukan"));
}

// A product matches only within the given store, so the same id in another store is not found.
// Returns the first match in list order, or -1.
qsizetype productIndex(const State& state, int storeId, int id) {
    for (qsizetype i = 0; i < state.data.products.size(); ++i) {
        const QJsonObject& p = state.data.products[i];
        if (p.value("id").toInt() == id && p.value("id_toko").toInt() == storeId) {
            return i;
        }
    }
    return -1;
}

// The bearer's cart line named by the text, or -1.
qsizetype lineIndex(const RouteContext& c, const QString& idText) {
    // A line is found only if it also belongs to the bearer's store and kasir, so another
    // account's line id gives -1. Text that does not parse never enters the loop.
    bool ok = false;
    const int id = idText.toInt(&ok);
    const auto& lines = c.state.data.cartLines;
    for (qsizetype i = 0; ok && i < lines.size(); ++i) {
        if (lines[i].value("id").toInt() == id &&
            lines[i].value("id_toko").toInt() == c.state.storeOf(c.account) &&
            lines[i].value("id_kasir").toInt() == kasirOf(c)) {
            return i;
        }
    }
    return -1;
}

// A cart line as the cart reads send it: the product's name, price and photo.
QJsonObject shownLine(const State& state, const QJsonObject& line) {
    // A line whose product is gone still shows its id and qty, with the product fields read from
    // an empty object. A product with no photo key sends photo as an explicit null.
    const qsizetype p =
        productIndex(state, line.value("id_toko").toInt(), line.value("id_barang").toInt());
    const QJsonObject product = p >= 0 ? state.data.products[p] : QJsonObject();
    return {{"id", line.value("id")},
            {"nama", product.value("nama")},
            {"harga", product.value("harga_jual")},
            {"photo",
             product.contains("photo") ? product.value("photo") : QJsonValue(QJsonValue::Null)},
            {"qty", line.value("qty")},
            {"id_toko", line.value("id_toko")}};
}

Reply cartOf(RouteContext& c) {
    if (!ownCart(c)) {
        return cartRefused();
    }
    QJsonArray rows;
    for (const QJsonObject& line : c.state.data.cartLines) {
        if (line.value("id_toko").toInt() == c.state.storeOf(c.account) &&
            line.value("id_kasir").toInt() == kasirOf(c)) {
            rows.append(shownLine(c.state, line));
        }
    }
    return success(rows);
}

// The product is checked before the quantity, so a bad id and a bad qty together report the
// product. A product already in the cart has its line raised instead of getting a second one: with
// qty 3 in the cart, adding 2 against stok 4 gives 5 > 4, so the request is refused and the line
// stays at 3.
Reply addToCart(RouteContext& c) {
    if (!ownCart(c)) {
        return cartRefused();
    }
    bool okId = false;
    bool okQty = false;
    const int idBarang = c.request.fieldValue("id_barang").toInt(&okId);
    const qint64 qty = c.request.fieldValue("qty").toLongLong(&okQty);
    const int store = c.state.storeOf(c.account);
    const qsizetype p = okId ? productIndex(c.state, store, idBarang) : -1;
    if (p < 0) {
        return failure(QStringLiteral("Barang Tidak Ditemukan"));
    }
    if (!okQty || qty < 1) {
        return failure(QStringLiteral("Jumlah Harus Lebih Dari 0"));
    }
    const qint64 stok = c.state.data.products[p].value("stok").toInteger();
    for (QJsonObject& line : c.state.data.cartLines) {
        if (line.value("id_toko").toInt() == store &&
            line.value("id_kasir").toInt() == kasirOf(c) &&
            line.value("id_barang").toInt() == idBarang) {
            const qint64 raised = line.value("qty").toInteger() + qty;
            if (raised > stok) {
                return failure(QStringLiteral("Stok Tidak Cukup"));
            }
            line["qty"] = raised;
            return success(QJsonValue::Null, QStringLiteral("Berhasil Ditambahkan"));
        }
    }
    if (qty > stok) {
        return failure(QStringLiteral("Stok Tidak Cukup"));
    }
    c.state.data.cartLines.append({{"id", c.state.data.nextKeranjangId++},
                                   {"id_toko", store},
                                   {"id_kasir", kasirOf(c)},
                                   {"id_barang", idBarang},
                                   {"qty", qty}});
    return success(QJsonValue::Null, QStringLiteral("Berhasil Ditambahkan"));
}

// Lowering a line to below 1 deletes it. Only a raise is checked against stock, so a lowering is
// accepted even if the line already exceeds the current stock; a raise of a line whose product is
// gone fails as out of stock.
Reply changeQty(RouteContext& c, int step) {
    const qsizetype i = lineIndex(c, c.request.fieldValue("id_keranjang"));
    if (i < 0) {
        return cartRefused();
    }
    QJsonObject& line = c.state.data.cartLines[i];
    const qint64 qty = line.value("qty").toInteger() + step;
    if (qty < 1) {
        c.state.data.cartLines.removeAt(i);
        return success(QJsonValue::Null);
    }
    const qsizetype p =
        productIndex(c.state, line.value("id_toko").toInt(), line.value("id_barang").toInt());
    if (step > 0 && (p < 0 || qty > c.state.data.products[p].value("stok").toInteger())) {
        return failure(QStringLiteral("Stok Tidak Cukup"));
    }
    line["qty"] = qty;
    return success(QJsonValue::Null);
}

// Qt gives only milliseconds, so three literal zeros pad the fraction to six digits, for example
// ".123000Z".
QString utcStamp(const QDateTime& at) {
    return at.toUTC().toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz000Z"));
}

// Records a sale of the bearer's cart lines named in id_keranjang.
Reply post(RouteContext& c, const QString& metode) {
    if (!ownCart(c)) {
        return cartRefused();
    }
    const RecordedRequest& r = c.request;
    QJsonObject sale;
    // Every amount and code field must parse as a whole number. The first one that does not names
    // itself in the failure, and nothing has changed yet at that point.
    for (const char* key : {"subtotal", "diskon", "pajak", "total", "pembayaran", "kembalian",
                            "status_transaksi", "jenis_pembayaran"}) {
        bool ok = false;
        const qint64 value = r.fieldValue(key).toLongLong(&ok);
        if (!ok) {
            return failure(QStringLiteral("%1 Harus Berupa Angka").arg(QLatin1String(key)));
        }
        sale.insert(key, value);
    }
    QList<qsizetype> sold;
    // id_keranjang is a comma list such as "4, 7", and each part is trimmed. A missing id, another
    // account's line, or the same line named twice refuses the whole sale unless repeats are
    // accepted, in which case such parts are skipped.
    for (const QString& part : r.fieldValue("id_keranjang").split(',')) {
        const qsizetype i = lineIndex(c, part.trimmed());
        if (i < 0 || sold.contains(i)) {
            // A permissive server records a repeated sale with the lines it still finds.
            if (c.repeatAccepted) {
                continue;
            }
            return cartRefused();
        }
        sold.append(i);
    }
    const int store = c.state.storeOf(c.account);
    // Every line's stock is checked before anything is changed. A shortage therefore leaves the
    // stock, the cart and the id counters as they were.
    for (qsizetype i : sold) {
        const QJsonObject& line = c.state.data.cartLines[i];
        const qsizetype p = productIndex(c.state, store, line.value("id_barang").toInt());
        if (p < 0 || line.value("qty").toInteger() > c.state.data.products[p]["stok"].toInteger()) {
            return failure(QStringLiteral("Stok Tidak Cukup"));
        }
    }
    const int id = c.state.data.nextTransaksiId++;
    sale.insert("id", id);
    sale.insert("id_toko", store);
    sale.insert("id_kasir", kasirOf(c));
    sale.insert("id_keranjang", r.fieldValue("id_keranjang"));
    sale.insert("metode_pembayaran", metode);
    const bool edc = metode == QLatin1String("edc");
    // The card fields are copied from the form only for EDC sales; cash and QRIS sales store them
    // as null.
    for (const char* key : {"edc_bank", "no_kartu", "trace_no", "approval_code"}) {
        sale.insert(key, edc ? QJsonValue(r.fieldValue(key)) : QJsonValue(QJsonValue::Null));
    }
    sale.insert("created_at", utcStamp(QDateTime::currentDateTimeUtc()));
    // Each sale line keeps its own copy of the name, prices and photo, so later product edits do
    // not change receipts. The product's stock is lowered by the sold qty.
    for (qsizetype i : sold) {
        const QJsonObject line = c.state.data.cartLines[i];
        QJsonObject& product =
            c.state.data.products[productIndex(c.state, store, line.value("id_barang").toInt())];
        product["stok"] = product.value("stok").toInteger() - line.value("qty").toInteger();
        c.state.data.saleLines.append({{"id", c.state.data.nextSaleLineId++},
                                       {"id_transaksi_kasir", id},
                                       {"id_toko", store},
                                       {"id_barang", line.value("id_barang")},
                                       {"nama", product.value("nama")},
                                       {"harga", product.value("harga_jual")},
                                       {"harga_dasar", product.value("harga_dasar")},
                                       {"photo", product.value("photo")},
                                       {"qty", line.value("qty")}});
    }
    // Lines are removed from the highest index down, so each removal leaves the lower indices
    // still valid. With sold {2, 5}, removing 2 first would move the line at 5 to 4.
    std::sort(sold.begin(), sold.end(), std::greater<>());
    for (qsizetype i : sold) {
        c.state.data.cartLines.removeAt(i);
    }
    c.state.data.sales.append(sale);
    return success(id, QStringLiteral("Transaksi Berhasil"));
}

// The bearer's store's sale named in the query, or -1.
qsizetype saleIndex(const RouteContext& c) {
    // A sale is found only when the query's id_toko is the bearer's store and the sale also
    // belongs to that store.
    if (!ownStoreQuery(c)) {
        return -1;
    }
    bool ok = false;
    const int id = c.request.queryValue("id_transaksi_kasir").toInt(&ok);
    for (qsizetype i = 0; ok && i < c.state.data.sales.size(); ++i) {
        const QJsonObject& s = c.state.data.sales[i];
        if (s.value("id").toInt() == id &&
            s.value("id_toko").toInt() == c.state.storeOf(c.account)) {
            return i;
        }
    }
    return -1;
}

Reply saleNotFound() {
    return failure(QStringLiteral("Transaksi Tidak Ditemukan"));
}

// "12.500": whole Rupiah with a dot between thousands.
QString rupiah(const QJsonValue& value) {
    // A string amount also converts through the variant. For 1234567 the dots go in at 4 and then
    // at 1, giving "Rp 1.234.567"; -12500 gives "-Rp 12.500".
    const qint64 amount = value.toVariant().toLongLong();
    QString digits = QString::number(qAbs(amount));
    for (qsizetype at = digits.size() - 3; at > 0; at -= 3) {
        digits.insert(at, u'.');
    }
    return (amount < 0 ? QStringLiteral("-Rp ") : QStringLiteral("Rp ")) + digits;
}

QString textOf(const QJsonValue& value) {
    return value.isString() ? value.toString() : value.toVariant().toString();
}

// The receipt a browser opens from a link: public, since a browser sends no
// bearer, so the query must name the sale and its own store together.
Reply webReceipt(RouteContext& c) {
    // Both query ids must parse. The scan runs to the end of the list, so the last sale matching
    // both id and store is used.
    bool storeOk = false;
    bool saleOk = false;
    const int store = c.request.queryValue("id_toko").toInt(&storeOk);
    const int id = c.request.queryValue("id_transaksi_kasir").toInt(&saleOk);
    const QJsonObject* sale = nullptr;
    for (const QJsonObject& s : c.state.data.sales) {
        if (storeOk && saleOk && s.value("id").toInt() == id &&
            s.value("id_toko").toInt() == store) {
            sale = &s;
        }
    }
    // A known sale whose store record is missing also answers the HTML 404.
    if (!sale || !c.state.data.stores.contains(store)) {
        Reply missing;
        missing.status = 404;
        missing.contentType = "text/html; charset=utf-8";
        missing.body = "<!DOCTYPE html><html><body><p>Struk tidak ditemukan</p></body></html>";
        return missing;
    }
    const QJsonObject toko = c.state.data.stores.value(store);
    const auto esc = [](const QString& text) { return text.toHtmlEscaped(); };
    QString rows;
    for (const QJsonObject& line : c.state.data.saleLines) {
        if (line.value("id_transaksi_kasir").toInt() == id) {
            rows += QStringLiteral("<tr><td>%1</td><td>%2</td><td>%3</td></tr>")
                        .arg(esc(textOf(line.value("nama"))), esc(textOf(line.value("harga"))),
                             esc(textOf(line.value("qty"))));
        }
    }
    const QString status = textOf(sale->value("status_transaksi"));
    // A status of "1" reads Sukses and "0" reads Pending; any other value, empty included, reads
    // Gagal. A jenis of "0" reads Hutang and anything else Lunas.
    const QString state = status == QLatin1String("1")   ? QStringLiteral("Sukses")
                          : status == QLatin1String("0") ? QStringLiteral("Pending")
                                                         : QStringLiteral("Gagal");
    const QString jenis = textOf(sale->value("jenis_pembayaran")) == QLatin1String("0")
                              ? QStringLiteral("Hutang")
                              : QStringLiteral("Lunas");
    // The first arg call fills %1 to %9 and the second fills %10 to %13, since each call replaces
    // the lowest-numbered markers still left. All text from records is HTML-escaped; the amounts
    // and the id are digits produced here.
    const QString html =
        QStringLiteral(
            "<!DOCTYPE html><html><head><meta charset=\"utf-8\"><title>Struk Kasir</title></head>"
            "<body><h1>%1</h1><p>%2</p><p>No. Transaksi %3 &middot; %4</p>"
            "<table><tr><th>Nama</th><th>Harga</th><th>Qty</th></tr>%5</table>"
            "<p>Subtotal : %6</p><p>Diskon : %7</p><p>Pajak : %8</p><p>Total : %9</p>"
            "<p>Kembalian : %10</p><p>Metode Pembayaran : %11</p>"
            "<p>Jenis Pembayaran : %12</p><p>Status Transaksi: %13</p></body></html>")
            .arg(esc(textOf(toko.value("nama"))), esc(textOf(toko.value("alamat"))),
                 QString::number(id), esc(textOf(sale->value("created_at"))), rows,
                 rupiah(sale->value("subtotal")), rupiah(sale->value("diskon")),
                 rupiah(sale->value("pajak")), rupiah(sale->value("total")))
            .arg(rupiah(sale->value("kembalian")), esc(textOf(sale->value("metode_pembayaran"))),
                 jenis, state);
    Reply reply;
    reply.contentType = "text/html; charset=utf-8";
    reply.body = html.toUtf8();
    return reply;
}

}  // namespace

void addKasirRoutes(Routes& routes) {
    routes.get("app/v1/keranjang/show", cartOf);
    routes.get("app/v1/keranjang/showdetail", cartOf);
    // Counts cart lines, not the quantities on them: each line of this store and kasir adds 1
    // whatever its qty.
    routes.get("app/v1/keranjang/jumlah", [](RouteContext& c) {
        if (!ownCart(c)) {
            return cartRefused();
        }
        int count = 0;
        for (const QJsonObject& line : c.state.data.cartLines) {
            count += line.value("id_toko").toInt() == c.state.storeOf(c.account) &&
                     line.value("id_kasir").toInt() == kasirOf(c);
        }
        return success(count);
    });
    routes.post("app/v1/keranjang/store", addToCart);
    routes.post("app/v1/keranjang/tambahqty", [](RouteContext& c) { return changeQty(c, 1); });
    routes.post("app/v1/keranjang/kurangiqty", [](RouteContext& c) { return changeQty(c, -1); });
    routes.get("app/v1/edcbank/list",
               [](RouteContext& c) { return success(c.state.data.edcBanks); });
    routes.post("app/v1/transaksikasir/tunaistore",
                [](RouteContext& c) { return post(c, QStringLiteral("tunai")); });
    routes.post("app/v1/transaksikasir/edcstore",
                [](RouteContext& c) { return post(c, QStringLiteral("edc")); });
    routes.post("app/v1/transaksikasir/qrisstore",
                [](RouteContext& c) { return post(c, QStringLiteral("qris")); });
    // Sends the stored sale object as it is, with no lines.
    routes.get("app/v1/transaksikasir/detail", [](RouteContext& c) {
        const qsizetype i = saleIndex(c);
        return i < 0 ? saleNotFound() : success(c.state.data.sales[i]);
    });
    routes.get("app/v1/strukweb/kasir", webReceipt, Access::Public);
    routes.get("app/v1/struk/show", [](RouteContext& c) {
        const qsizetype i = saleIndex(c);
        if (i < 0) {
            return saleNotFound();
        }
        const QJsonValue id = c.state.data.sales[i].value("id");
        QJsonArray rows;
        for (const QJsonObject& line : c.state.data.saleLines) {
            // Lines are matched by sale id alone; each sale gets its own id from nextTransaksiId.
            // The reply leaves out harga_dasar and the sale id.
            if (line.value("id_transaksi_kasir") == id) {
                rows.append(QJsonObject{{"id", line.value("id")},
                                        {"nama", line.value("nama")},
                                        {"harga", line.value("harga")},
                                        {"photo", line.value("photo")},
                                        {"qty", line.value("qty")},
                                        {"id_toko", line.value("id_toko")}});
            }
        }
        return success(rows);
    });
}

}  // namespace localbackend
