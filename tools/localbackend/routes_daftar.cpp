// Without sign-in: e-mail verification by PIN, store registration, the terms and
// the password-reset requests.

#include <QFileInfo>
#include <QRandomGenerator>

#include "local_backend.h"

namespace localbackend {

namespace {

// The backend keeps addresses trimmed and in lower case.
QString normalised(const QString& email) {
    return email.trimmed().toLower();
}

bool looksLikeEmail(const QString& email) {
    // The first '@' must be neither the first nor the last character, and no space is allowed
    // anywhere. "a@b" passes, while "@b" and "a@" fail.
    const qsizetype at = email.indexOf(QLatin1Char('@'));
    return at > 0 && at < email.size() - 1 && !email.contains(QLatin1Char(' '));
}

// The cashier flag picks which kind of account to search, compared case-insensitively; the first
// match is returned. An owner and a cashier can therefore share an address.
const Account* accountByEmail(const State& state, const QString& email, bool cashier) {
    for (const Account& a : state.data.accounts) {
        if (a.isCashier() == cashier && a.email.compare(email, Qt::CaseInsensitive) == 0) {
            return &a;
        }
    }
    return nullptr;
}

// Only an existing owner account blocks a PIN request. bounded(1000000) gives 0 to 999999,
// zero-padded to six digits; for example, 4821 becomes "004821". A new request for the same email
// replaces the older PIN.
Reply requestPin(RouteContext& c) {
    const QString email = normalised(c.request.fieldValue("email"));
    if (!looksLikeEmail(email)) {
        return failure(QStringLiteral("Format email tidak valid"));
    }
    if (accountByEmail(c.state, email, false)) {
        return failure(QStringLiteral("Email sudah terdaftar, silakan login"));
    }
    const QString pin =
        QStringLiteral("%1").arg(QRandomGenerator::global()->bounded(1000000), 6, 10, QChar('0'));
    c.state.verificationPins.insert(email, pin);
    c.state.sendMail(email, QStringLiteral("PIN verifikasi Sorvina: %1").arg(pin));
    return success(email,
                   QStringLiteral("Kode PIN telah dikirim ke %1. Silakan cek kotak masuk email "
                                  "Anda.")
                       .arg(email));
}

// The email is used as sent, not normalised, so it must match the trimmed lower-case key that
// requestPin stored. A wrong PIN keeps the entry, so the user can retry; a right one erases it, so
// each PIN works once.
Reply checkPin(RouteContext& c) {
    const QString email = c.request.fieldValue("email");
    const auto it = c.state.verificationPins.constFind(email);
    if (it == c.state.verificationPins.constEnd()) {
        return failure(QStringLiteral("Email belum meminta PIN verifikasi"));
    }
    if (it.value() != c.request.fieldValue("pin")) {
        return failure(QStringLiteral("PIN verifikasi salah"));
    }
    c.state.verificationPins.erase(it);
    c.state.verifiedEmails.insert(email);
    return success(email, QStringLiteral("Email berhasil diverifikasi"));
}

// The checks run in order: photo, required fields, owner email already taken, verification,
// password length. verifiedEmails is matched on the exact string sent, so the email must be sent
// in the form that checkPin stored.
Reply registerStore(RouteContext& c) {
    const RecordedRequest& r = c.request;
    const RecordedField* photo = nullptr;
    for (const RecordedField& f : r.fields) {
        if (f.name == QLatin1String("photo") && f.isFile) {
            photo = &f;
        }
    }
    if (!photo || photo->value.isEmpty()) {
        return failure(QStringLiteral("Foto wajib diisi"));
    }
    const std::pair<const char*, const char*> required[] = {
        {"nama", "Nama toko"}, {"alamat", "Alamat"}, {"phone", "Phone"},
        {"email", "Email"},    {"slogan", "Slogan"}, {"password", "Password"}};
    for (const auto& [key, label] : required) {
        if (r.fieldValue(key).trimmed().isEmpty()) {
            return failure(QString::fromLatin1(label) + QStringLiteral(" wajib diisi"));
        }
    }
    const QString email = r.fieldValue("email");
    if (accountByEmail(c.state, email, false)) {
        return failure(QStringLiteral("Email sudah terdaftar, silakan login"));
    }
    if (!c.state.verifiedEmails.contains(email)) {
        return failure(QStringLiteral("Email belum diverifikasi"));
    }
    if (r.fieldValue("password").size() < 8) {
        return failure(QStringLiteral("Password minimal 8 karakter"));
    }

    // The new id is one above the highest existing key. For example, with keys {1, 2, 5} it is 6;
    // with no stores it is 1.
    const int id = c.state.data.stores.isEmpty() ? 1 : c.state.data.stores.lastKey() + 1;
    QString suffix = QFileInfo(photo->filename).suffix().toLower();
    if (suffix.isEmpty()) {
        suffix = QStringLiteral("jpg");
    }
    const QString photoName = QStringLiteral("toko-%1.%2").arg(id).arg(suffix);
    QJsonObject store = storeRecord(id, r.fieldValue("nama"), r.fieldValue("alamat"),
                                    r.fieldValue("phone"), email, r.fieldValue("slogan"), 1, 1);
    store["photo"] = photoName;
    c.state.data.stores.insert(id, store);
    // The photo is stored as images/toko/toko-<id>.<suffix>, using jpg when the upload has no
    // suffix.
    c.state.files.insert(QStringLiteral("images/toko/") + photoName, photo->value);
    c.state.data.accounts.append({email, r.fieldValue("password"), randomToken(), id, 0});
    c.state.data.unreadNotifications.insert(id, 0);
    c.state.data.unreadMessages.insert(id, 0);
    // The verification is used up here, so registering again with this email needs a fresh PIN.
    c.state.verifiedEmails.remove(email);
    return success(QJsonValue::Null, QStringLiteral("Pendaftaran toko berhasil, silakan login"));
}

// This only sends a notice mail; no password or token changes.
Reply resetPassword(RouteContext& c, bool cashier) {
    const QString email = c.request.fieldValue("email");
    if (!accountByEmail(c.state, email, cashier)) {
        return failure(QStringLiteral("Email tidak terdaftar"));
    }
    c.state.sendMail(email,
                     QStringLiteral("Permintaan reset password akun Sorvina Anda diterima."));
    return success(QJsonValue::Null,
                   QStringLiteral("Link reset password telah dikirim ke %1").arg(email));
}

}  // namespace

// Every route here is public, because all of them serve people who have not signed in.
void addDaftarRoutes(Routes& routes) {
    routes.post("app/v1/verifikasiemail/store", requestPin, Access::Public);
    routes.post("app/v1/verifikasiemail/verifikasi", checkPin, Access::Public);
    routes.post("app/v1/toko/store", registerStore, Access::Public);
    routes.get(
        "app/v1/syaratketentuan",
        [](RouteContext& c) {
            return success(
                QJsonObject{{"id", 1}, {"syarat_ketentuan", c.state.data.syaratKetentuan}});
        },
        Access::Public);
    routes.post(
        "app/v1/resetpassword/toko/email", [](RouteContext& c) { return resetPassword(c, false); },
        Access::Public);
    routes.post(
        "app/v1/resetpassword/kasir/email", [](RouteContext& c) { return resetPassword(c, true); },
        Access::Public);
}

}  // namespace localbackend
