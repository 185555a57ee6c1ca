/*
 * Reads one branch from JSON. id and status_akun come in as text, and isAktif compares status_akun
 * with "1". The other fields come in as optionals.
 */
#include "models/cabang_model.h"

#include "models/json_text.h"

CabangModel CabangModel::fromJson(const JsonText::Value& json) {
    using JsonText::asSent;
    using JsonText::toText;
    CabangModel m;
    m.id = toText(json, "id");
    m.nama = asSent(json, "nama");
    m.alamat = asSent(json, "alamat");
    m.phone = asSent(json, "phone");
    m.email = asSent(json, "email");
    m.photo = asSent(json, "photo");
    m.status_akun = toText(json, "status_akun");
    return m;
}
