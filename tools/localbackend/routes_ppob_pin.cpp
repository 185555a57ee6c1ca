// The store's PPOB PIN and its PPOB margins.

#include <QRegularExpression>

#include "local_backend.h"

namespace localbackend {

namespace {

bool isPin(const QString& text) {
    // Exactly six ASCII digits, with leading zeros kept: 012345 passes, while 12345 and 1234567
    // fail.
    static const QRegularExpression sixDigits(QStringLiteral("^[0-9]{6}$"));
    return sixDigits.match(text).hasMatch();
}

const QStringList& marginKeys() {
    // The only names that updatemargin accepts as margin_ppob.
    static const QStringList keys = {QStringLiteral("margin_ppob_game"),
                                     QStringLiteral("margin_ppob_pulsa"),
                                     QStringLiteral("margin_ppob_data"),
                                     QStringLiteral("margin_ppob_pln"),
                                     QStringLiteral("margin_ppob_emoney"),
                                     QStringLiteral("margin_ppob_pln_pascabayar"),
                                     QStringLiteral("margin_ppob_pgn_pascabayar"),
                                     QStringLiteral("margin_ppob_bpjs_pascabayar"),
                                     QStringLiteral("margin_ppob_telkom_pascabayar")};
    return keys;
}

}  // namespace

void setStorePpobPin(State& state, int storeId, const QString& pin) {
    // The PIN itself is kept in ppobPins. The store record gets only a pin_ppob flag: 1 when a PIN
    // is set, an empty text when cleared. An unknown store id changes ppobPins alone.
    if (pin.isEmpty()) {
        state.ppobPins.remove(storeId);
    } else {
        state.ppobPins.insert(storeId, pin);
    }
    const auto it = state.data.stores.find(storeId);
    if (it != state.data.stores.end()) {
        it->insert("pin_ppob", pin.isEmpty() ? QString() : QStringLiteral("1"));
    }
}

void addPpobPinRoutes(Routes& routes) {
    routes.post("app/v1/toko/updatepinppob", [](RouteContext& c) {
        const int store = c.state.storeOf(c.account);
        const QString pin = c.request.fieldValue("pin_ppob");
        // A wrong store and a malformed PIN get the same reply.
        if (!sendsOwnStore(c) || !isPin(pin)) {
            return failure(QStringLiteral("PIN PPOB harus 6 angka"));
        }
        // A PIN is created only once; after that, only the email reset clears it for a new one.
        if (c.state.ppobPins.contains(store)) {
            return failure(QStringLiteral("PIN PPOB sudah dibuat"));
        }
        setStorePpobPin(c.state, store, pin);
        return success(QJsonValue::Null, QStringLiteral("Berhasil Membuat PIN PPOB"));
    });

    routes.post("app/v1/toko/verifikasipinppob", [](RouteContext& c) {
        const int store = c.state.storeOf(c.account);
        const auto it = c.state.ppobPins.constFind(store);
        // A store with no PIN fails the same way as a wrong PIN.
        if (!sendsOwnStore(c) || it == c.state.ppobPins.constEnd() ||
            *it != c.request.fieldValue("pin_ppob")) {
            return failure(QStringLiteral("PIN PPOB Salah"));
        }
        return success(QJsonValue::Null, QStringLiteral("PIN PPOB Benar"));
    });

    // The PIN goes at once; the mail tells the owner to make a new one.
    routes.post("app/v1/resetpinppob/toko/email", [](RouteContext& c) {
        const int store = c.state.storeOf(c.account);
        const QJsonObject record = c.state.data.stores.value(store);
        const QString email = c.request.fieldValue("email");
        // An unknown store gives an empty record, whose empty email never equals the non-empty one
        // required here.
        if (email.isEmpty() || email != record.value("email").toString()) {
            return failure(QStringLiteral("Email tidak terdaftar pada toko ini"));
        }
        // Clearing the PIN lets updatepinppob create a new one.
        setStorePpobPin(c.state, store, QString());
        c.state.sendMail(email, QStringLiteral("PIN PPOB Sorvina telah direset. Buat PIN baru "
                                               "melalui menu Pulsa, Kuota & PPOB."));
        return success(QJsonValue::Null,
                       QStringLiteral("Reset PIN PPOB berhasil, silakan cek email anda"));
    });

    routes.post("app/v1/toko/updatemargin", [](RouteContext& c) {
        const QString key = c.request.fieldValue("margin_ppob");
        const QString jumlah = c.request.fieldValue("jumlah");
        static const QRegularExpression digits(QStringLiteral("^[0-9]{1,9}$"));
        const auto it = c.state.data.stores.find(c.state.storeOf(c.account));
        // Margins are whole numbers of one to nine digits, capped at 100000. For example, 2500
        // passes, while 100001 and -5 are refused.
        if (!sendsOwnStore(c) || it == c.state.data.stores.end() || !marginKeys().contains(key) ||
            !digits.match(jumlah).hasMatch() || jumlah.toLongLong() > 100000) {
            return failure(QStringLiteral("Gagal Update Margin"));
        }
        // Stored as a number, replacing any earlier value of that margin on the store record.
        it->insert(key, jumlah.toLongLong());
        return success(QJsonValue::Null, QStringLiteral("Berhasil Update Margin"));
    });
}

}  // namespace localbackend
