// Discounts and taxes of a store, one design on two sides: the paged list, its
// search, the writes, and the one active entry. Paths and keys come from the
// side's word ("diskon", "pajak"). A store sees and changes only its own rows;
// an amount must be a number for its kind.

#include <QRegularExpression>

#include "local_backend.h"

namespace localbackend {

namespace {

// One instance exists per side. Each route lambda captures its own copy, and book selects the
// side's Adjustments inside DemoData through state.data.*side.book.
struct Side {
    QString word;   // "diskon": paths, the amount key, "id_diskon", "jenis_diskon"
    QString label;  // "Diskon": messages
    DemoData::Adjustments DemoData::*book;

    // For the discount side this gives "id_diskon"; for the tax side, kindKey gives "jenis_pajak".
    QString idKey() const { return QStringLiteral("id_") + word; }
    QString kindKey() const { return QStringLiteral("jenis_") + word; }
    // No slash is added: path("/list") gives "app/v1/diskon/list", while path("aktif/show") gives
    // "app/v1/diskonaktif/show".
    QString path(const char* rest) const { return QStringLiteral("app/v1/") + word + rest; }
};

// The check passes only when id_toko in the query parses and equals the bearer's store.
bool ownStoreQuery(const RouteContext& c) {
    bool ok = false;
    const int asked = c.request.queryValue("id_toko").toInt(&ok);
    return ok && asked == c.state.storeOf(c.account);
}

// This is the form-field counterpart of ownStoreQuery; a missing or non-numeric id_toko fails.
bool ownStoreField(const RouteContext& c) {
    bool ok = false;
    const int sent = c.request.fieldValue("id_toko").toInt(&ok);
    return ok && sent == c.state.storeOf(c.account);
}

Reply storeNotFound() {
    return failure(QStringLiteral("Toko Tidak Ditemukan"));
}

// The keyword is matched on nama only. Rows come back in stored order and are not changed.
QList<QJsonObject> rowsOf(const Side& side, const State& state, int storeId,
                          const QString& keyword = {}) {
    QList<QJsonObject> rows;
    for (const QJsonObject& row : (state.data.*side.book).rows) {
        if (row.value("id_toko").toInt() == storeId &&
            (keyword.isEmpty() || matches(row, {"nama"}, keyword))) {
            rows.append(row);
        }
    }
    return rows;
}

// The bearer's row named by `idText`, or -1.
qsizetype rowIndex(const Side& side, const RouteContext& c, const QString& idText) {
    // A non-numeric idText never matches and gives -1, as does a row of another store.
    bool ok = false;
    const int id = idText.toInt(&ok);
    const auto& rows = (c.state.data.*side.book).rows;
    for (qsizetype i = 0; ok && i < rows.size(); ++i) {
        if (rows[i].value("id").toInt() == id &&
            rows[i].value("id_toko").toInt() == c.state.storeOf(c.account)) {
            return i;
        }
    }
    return -1;
}

// Why the amount and kind of a write are refused; empty when they are good.
QString refusal(const Side& side, const RecordedRequest& request) {
    // A percentage allows digits with an optional decimal part: "12.5" passes, while "12.", ".5"
    // and "" fail. A nominal amount must be digits only: "1000" passes and "1000.5" fails. Any
    // other kind, including an empty one, is refused as an invalid kind.
    static const QRegularExpression nominal(QStringLiteral("^[0-9]+$"));
    static const QRegularExpression persen(QStringLiteral("^[0-9]+(\\.[0-9]+)?$"));
    const QString kind = request.fieldValue(side.kindKey());
    const QString amount = request.fieldValue(side.word);
    if (kind == QLatin1String("persen")) {
        return persen.match(amount).hasMatch() ? QString()
                                               : side.label + QStringLiteral(" Harus Berupa Angka");
    }
    if (kind == QLatin1String("nominal")) {
        return nominal.match(amount).hasMatch()
                   ? QString()
                   : side.label + QStringLiteral(" Nominal Harus Berupa Angka Bulat");
    }
    return QStringLiteral("Jenis ") + side.label + QStringLiteral(" Tidak Valid");
}

// Registers eight routes for the side, all built from its word and label.
void addSide(Routes& routes, const Side& side) {
    routes.get(side.path("/list"), [side](RouteContext& c) {
        if (!ownStoreQuery(c)) {
            return storeNotFound();
        }
        return pageOf(rowsOf(side, c.state, c.state.storeOf(c.account)), c);
    });
    routes.get(side.path("/listsearch"), [side](RouteContext& c) {
        if (!ownStoreQuery(c)) {
            return storeNotFound();
        }
        return pageOf(
            rowsOf(side, c.state, c.state.storeOf(c.account), c.request.queryValue("keyword")), c);
    });
    routes.post(side.path("/store"), [side](RouteContext& c) {
        if (!ownStoreField(c)) {
            return storeNotFound();
        }
        if (const QString why = refusal(side, c.request); !why.isEmpty()) {
            return failure(why);
        }
        DemoData::Adjustments& book = c.state.data.*side.book;
        // The id is taken only after the checks pass, so refused writes use up no id. The amount
        // is stored as the submitted string, and nama is not checked.
        const int id = book.nextId++;
        book.rows.append({{"id", id},
                          {"id_toko", c.state.storeOf(c.account)},
                          {"nama", c.request.fieldValue("nama")},
                          {side.word, c.request.fieldValue(side.word)},
                          {side.kindKey(), c.request.fieldValue(side.kindKey())}});
        return success(QJsonObject{{"id", id}},
                       side.label + QStringLiteral(" Berhasil Ditambahkan"));
    });
    routes.get(side.path("/edit"), [side](RouteContext& c) {
        const qsizetype i = rowIndex(side, c, c.request.queryValue(side.idKey()));
        if (i < 0) {
            return failure(side.label + QStringLiteral(" Tidak Ditemukan"));
        }
        return success((c.state.data.*side.book).rows[i]);
    });
    routes.post(side.path("/update"), [side](RouteContext& c) {
        // Ownership is checked only through rowIndex; an id_toko field is not required here.
        const qsizetype i = rowIndex(side, c, c.request.fieldValue(side.idKey()));
        if (i < 0) {
            return failure(side.label + QStringLiteral(" Tidak Ditemukan"));
        }
        if (const QString why = refusal(side, c.request); !why.isEmpty()) {
            return failure(why);
        }
        QJsonObject& row = (c.state.data.*side.book).rows[i];
        row["nama"] = c.request.fieldValue("nama");
        row[side.word] = c.request.fieldValue(side.word);
        row[side.kindKey()] = c.request.fieldValue(side.kindKey());
        return success(QJsonObject{{"id", row.value("id")}},
                       side.label + QStringLiteral(" Berhasil Diubah"));
    });
    routes.post(side.path("/destroy"), [side](RouteContext& c) {
        const qsizetype i = rowIndex(side, c, c.request.fieldValue(side.idKey()));
        if (i < 0) {
            return failure(side.label + QStringLiteral(" Tidak Ditemukan"));
        }
        DemoData::Adjustments& book = c.state.data.*side.book;
        const int id = book.rows[i].value("id").toInt();
        const int store = c.state.storeOf(c.account);
        // The active entry going leaves the store with none.
        if (book.active.value(store) == id) {
            book.active.remove(store);
        }
        book.rows.removeAt(i);
        return success(QJsonValue::Null, side.label + QStringLiteral(" Berhasil Dihapus"));
    });
    routes.get(side.path("aktif/show"), [side](RouteContext& c) {
        if (!ownStoreQuery(c)) {
            return storeNotFound();
        }
        const int store = c.state.storeOf(c.account);
        // 0 means no active entry. If the active row has been removed, the loop finds nothing and
        // the reply is null as well.
        const int id = (c.state.data.*side.book).active.value(store);
        for (const QJsonObject& row : (c.state.data.*side.book).rows) {
            if (id != 0 && row.value("id").toInt() == id) {
                return success(QJsonObject{{"nama", row.value("nama")},
                                           {side.word, row.value(side.word)},
                                           {side.kindKey(), row.value(side.kindKey())}});
            }
        }
        return success(QJsonValue::Null);
    });
    routes.post(side.path("aktif/store"), [side](RouteContext& c) {
        if (!ownStoreField(c)) {
            return storeNotFound();
        }
        const qsizetype i = rowIndex(side, c, c.request.fieldValue(side.idKey()));
        if (i < 0) {
            return failure(side.label + QStringLiteral(" Tidak Ditemukan"));
        }
        DemoData::Adjustments& book = c.state.data.*side.book;
        // The new entry replaces any earlier one, so each store has at most one active entry per
        // side.
        book.active.insert(c.state.storeOf(c.account), book.rows[i].value("id").toInt());
        return success(QJsonValue::Null, side.label + QStringLiteral(" Aktif Berhasil Disimpan"));
    });
}

}  // namespace

void addDiskonPajakRoutes(Routes& routes) {
    // The discount and tax sides share every route shape and differ only in their word, label and
    // book.
    addSide(routes, {QStringLiteral("diskon"), QStringLiteral("Diskon"), &DemoData::discounts});
    addSide(routes, {QStringLiteral("pajak"), QStringLiteral("Pajak"), &DemoData::taxes});
}

}  // namespace localbackend
