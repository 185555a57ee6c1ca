// The branches of a head-office store, and the check of a new branch's data.

#include <QJsonArray>

#include "local_backend.h"

namespace localbackend {

namespace {

// The signed-in owner's store when it is a head office; null otherwise.
const QJsonObject* headOfficeOf(const RouteContext& c) {
    // Treats status_toko 1 as a head office and refuses cashiers. The returned pointer points into
    // the stores map, so it is only valid until that map changes.
    const Account& a = c.state.data.accounts.at(c.account);
    const auto it = c.state.data.stores.constFind(a.storeId);
    if (a.isCashier() || it == c.state.data.stores.constEnd() ||
        it->value(QStringLiteral("status_toko")).toInt() != 1) {
        return nullptr;
    }
    return &*it;
}

Reply listBranches(RouteContext& c) {
    // Only a non-cashier asking for their own store gets an answer.
    const Account& a = c.state.data.accounts.at(c.account);
    bool ok = false;
    const int id = c.request.queryValue("id_toko").toInt(&ok);
    if (!ok || id != a.storeId || a.isCashier()) {
        return failure(QStringLiteral("Toko tidak ditemukan"));
    }
    QJsonArray rows;
    // headOffices maps a branch's store id to its head office's id. Entries whose branch no longer
    // exists in stores are skipped, and only seven public keys of each branch are copied.
    for (auto it = c.state.data.headOffices.cbegin(); it != c.state.data.headOffices.cend(); ++it) {
        if (it.value() != id || !c.state.data.stores.contains(it.key())) {
            continue;
        }
        const QJsonObject store = c.state.data.stores.value(it.key());
        QJsonObject row;
        for (const char* key : {"id", "nama", "alamat", "phone", "email", "photo", "status_akun"}) {
            row.insert(QLatin1String(key), store.value(QLatin1String(key)));
        }
        rows.append(row);
    }
    return success(rows);  // a branch has none
}

Reply validateBranch(RouteContext& c) {
    // This only checks the data; it creates no store and no account. The checks stop at the first
    // failure, in this order: head office, required fields, '@' in the email, an email already
    // used by any account (cashiers included, compared case-insensitively after trimming), then a
    // password of at least 8 characters.
    if (!headOfficeOf(c)) {
        return failure(QStringLiteral("Hanya toko pusat yang dapat menambah cabang"));
    }
    const RecordedRequest& r = c.request;
    const std::pair<const char*, const char*> required[] = {
        {"nama", "Nama toko"}, {"alamat", "Alamat"}, {"phone", "Phone"},
        {"email", "Email"},    {"slogan", "Slogan"}, {"password", "Password"}};
    for (const auto& [key, label] : required) {
        if (r.fieldValue(key).trimmed().isEmpty()) {
            return failure(QString::fromLatin1(label) + QStringLiteral(" wajib diisi"));
        }
    }
    const QString email = r.fieldValue("email");
    if (!email.contains(QLatin1Char('@'))) {
        return failure(QStringLiteral("Format email tidak valid"));
    }
    for (const Account& a : c.state.data.accounts) {
        if (a.email.compare(email.trimmed(), Qt::CaseInsensitive) == 0) {
            return failure(QStringLiteral("Email sudah terdaftar"));
        }
    }
    if (r.fieldValue("password").size() < 8) {
        return failure(QStringLiteral("Password minimal 8 karakter"));
    }
    return success(QJsonValue::Null, QStringLiteral("Data cabang valid"));
}

}  // namespace

void addCabangRoutes(Routes& routes) {
    routes.get("app/v1/cabang", listBranches);
    routes.post("app/v1/cabang/validasi", validateBranch);
}

}  // namespace localbackend
