/*
 * Builds a CabangModel from either a QJsonObject or a JsonRows::Row through one template, so both
 * sources fill the same seven fields by the same JsonText rules.
 */
#include "models/cabang_model.h"

#include "models/json_text.h"

namespace {

template <typename Json>
CabangModel read(const Json& json) {
    using JsonText::asSent;
    using JsonText::toText;
    CabangModel m;
    // For a Row, toText gives the text "null" for a missing key, while asSent leaves a field empty
    // when its key is missing or null.
    m.id = toText(json, "id");
    m.nama = asSent(json, "nama");
    m.alamat = asSent(json, "alamat");
    m.phone = asSent(json, "phone");
    m.email = asSent(json, "email");
    m.photo = asSent(json, "photo");
    m.status_akun = toText(json, "status_akun");
    return m;
}

}  // namespace

CabangModel CabangModel::fromJson(const QJsonObject& json) {
    return read(json);
}

CabangModel CabangModel::fromRow(const JsonRows::Row& row) {
    return read(row);
}
