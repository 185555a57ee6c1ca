// Cashier accounts of a store: the list, its search, and the writes. Each store
// sees and changes only its own cashiers.

#include <QRegularExpression>

#include "local_backend.h"

namespace localbackend {

namespace {

// The fields a cashier search keyword is matched against.
const QStringList kSearched = {"nama", "phone", "email", "alamat"};

QList<QJsonObject> cashiersOf(const State& state, int storeId, const QString& keyword = {}) {
    QList<QJsonObject> rows;
    // Newest first, as the backend orders its lists.
    for (auto it = state.data.cashiers.crbegin(); it != state.data.cashiers.crend(); ++it) {
        if (it->value("id_toko").toInt() == storeId &&
            (keyword.isEmpty() || matches(*it, kSearched, keyword))) {
            rows.append(*it);
        }
    }
    return rows;
}

bool ownStore(const RouteContext& c) {
    bool ok = false;
    // A missing or non-numeric id_toko fails toInt and is refused the same way as another store's
    // id.
    const int asked = c.request.queryValue("id_toko").toInt(&ok);
    return ok && asked == c.state.storeOf(c.account);
}

// The cashier of the bearer's store named by the request's id_kasir, or -1.
qsizetype cashierIndex(const RouteContext& c, const QString& idKasir) {
    bool ok = false;
    const int id = idKasir.toInt(&ok);
    const auto& cashiers = c.state.data.cashiers;
    // An id that does not parse leaves ok false, so the loop never runs and -1 comes back. A
    // cashier of another store also gives -1, so the routes cannot tell it apart from a missing
    // one.
    for (qsizetype i = 0; ok && i < cashiers.size(); ++i) {
        if (cashiers[i].value("id").toInt() == id &&
            cashiers[i].value("id_toko").toInt() == c.state.storeOf(c.account)) {
            return i;
        }
    }
    return -1;
}

// The first account linked to the cashier id that is not marked removed, or -1.
qsizetype accountOf(const State& state, int kasirId) {
    for (qsizetype i = 0; i < state.data.accounts.size(); ++i) {
        if (state.data.accounts[i].kasirId == kasirId && !state.data.accounts[i].removed) {
            return i;
        }
    }
    return -1;
}

Reply notFound() {
    return failure(QStringLiteral("Akun Kasir Tidak Ditemukan"));
}

Reply store(RouteContext& c) {
    const RecordedRequest& r = c.request;
    const QString nama = r.fieldValue("nama");
    const QString phone = r.fieldValue("phone");
    const QString email = r.fieldValue("email").trimmed();
    const QString alamat = r.fieldValue("alamat");
    const QString password = r.fieldValue("password");
    bool ok = false;
    const int storeId = r.fieldValue("id_toko").toInt(&ok);
    // A cashier's own account is refused with the same message as a wrong store, so only a store's
    // owner can add cashiers.
    if (!ok || storeId != c.state.storeOf(c.account) ||
        c.state.data.accounts[c.account].isCashier()) {
        return failure(QStringLiteral("Toko Tidak Ditemukan"));
    }
    // Name, phone and address must not be blank; they are still stored as sent, untrimmed. Only
    // the email is trimmed.
    if (nama.trimmed().isEmpty() || phone.trimmed().isEmpty() || alamat.trimmed().isEmpty()) {
        return failure(QStringLiteral("Data Akun Kasir Belum Lengkap"));
    }
    static const QRegularExpression emailPattern(QStringLiteral(R"(^[^@\s]+@[^@\s]+\.[^@\s]+$)"));
    if (!emailPattern.match(email).hasMatch()) {
        return failure(QStringLiteral("Format Email Tidak Valid"));
    }
    // The email must be unused by any non-removed account of any kind, compared without regard to
    // case; a removed account's email can be used again.
    for (const Account& a : c.state.data.accounts) {
        if (!a.removed && a.email.compare(email, Qt::CaseInsensitive) == 0) {
            return failure(QStringLiteral("Email Sudah Terdaftar"));
        }
    }
    // Counts QString characters, so "1234567" is refused and "12345678" passes.
    if (password.size() < 8) {
        return failure(QStringLiteral("Password Minimal 8 Karakter"));
    }
    const int id = c.state.data.nextKasirId++;
    c.state.data.cashiers.append({{"id", id},
                                  {"id_toko", storeId},
                                  {"nama", nama},
                                  {"phone", phone},
                                  {"email", email},
                                  {"alamat", alamat}});
    // The new account is linked to the cashier row by its id. It gets a randomToken() as its OAuth
    // password, which login later hands out in place of the password typed here.
    c.state.data.accounts.append({email, password, randomToken(), storeId, id});
    return success(QJsonObject{{"id", id}}, QStringLiteral("Akun Kasir Berhasil Ditambahkan"));
}

}  // namespace

void addAkunkasirRoutes(Routes& routes) {
    routes.get("app/v1/akunkasir/list", [](RouteContext& c) {
        if (!ownStore(c)) {
            return failure(QStringLiteral("Toko Tidak Ditemukan"));
        }
        return pageOf(cashiersOf(c.state, c.state.storeOf(c.account)), c);
    });
    routes.get("app/v1/akunkasir/listsearch", [](RouteContext& c) {
        if (!ownStore(c)) {
            return failure(QStringLiteral("Toko Tidak Ditemukan"));
        }
        const QString keyword = c.request.queryValue("keyword");
        return pageOf(cashiersOf(c.state, c.state.storeOf(c.account), keyword), c);
    });
    routes.post("app/v1/akunkasir/store", store);
    // The reply carries only these four fields, not the id or the store.
    routes.get("app/v1/akunkasir/edit", [](RouteContext& c) {
        const qsizetype i = cashierIndex(c, c.request.queryValue("id_kasir"));
        if (i < 0) {
            return notFound();
        }
        const QJsonObject& cashier = c.state.data.cashiers[i];
        return success(QJsonObject{{"nama", cashier.value("nama")},
                                   {"phone", cashier.value("phone")},
                                   {"email", cashier.value("email")},
                                   {"alamat", cashier.value("alamat")}});
    });
    routes.post("app/v1/akunkasir/update", [](RouteContext& c) {
        const qsizetype i = cashierIndex(c, c.request.fieldValue("id_kasir"));
        if (i < 0) {
            return notFound();
        }
        // Only name, phone and address are changed, with no checks; the email and the linked
        // account stay as they were.
        QJsonObject& cashier = c.state.data.cashiers[i];
        cashier["nama"] = c.request.fieldValue("nama");
        cashier["phone"] = c.request.fieldValue("phone");
        cashier["alamat"] = c.request.fieldValue("alamat");
        return success(QJsonObject{{"id", cashier.value("id")}},
                       QStringLiteral("Akun Kasir Berhasil Diubah"));
    });
    routes.post("app/v1/akunkasir/destroy", [](RouteContext& c) {
        const qsizetype i = cashierIndex(c, c.request.fieldValue("id_kasir"));
        // A cashier bearer gets the not-found reply even for a cashier that exists.
        if (i < 0 || c.state.data.accounts[c.account].isCashier()) {
            return notFound();
        }
        // The id is read before removeAt, because the row is gone afterwards.
        const int kasirId = c.state.data.cashiers[i].value("id").toInt();
        c.state.data.cashiers.removeAt(i);
        const qsizetype account = accountOf(c.state, kasirId);
        if (account >= 0) {
            // The account is marked removed rather than erased, since tokens and refresh grants
            // refer to accounts by index in the list; erasing would shift the others.
            // signOutEverywhere is then called with that index.
            c.state.data.accounts[account].removed = true;
            c.state.signOutEverywhere(int(account));
        }
        return success(QJsonValue::Null, QStringLiteral("Akun Kasir Berhasil Dihapus"));
    });
}

}  // namespace localbackend
