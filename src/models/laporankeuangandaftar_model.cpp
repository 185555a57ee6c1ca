/*
 * Reads a financial-report list entry from a parsed object or a raw row through one template.
 * id_toko is kept as text, and the name and email are kept as optional.
 */
#include "models/laporankeuangandaftar_model.h"

#include "models/json_text.h"

namespace {

template <typename Json>
LaporankeuangandaftarModel read(const Json& json) {
    LaporankeuangandaftarModel m;
    m.id_toko = JsonText::toText(json, "id_toko");
    m.nama = JsonText::asSent(json, "nama");
    m.email = JsonText::asSent(json, "email");
    return m;
}

}  // namespace

LaporankeuangandaftarModel LaporankeuangandaftarModel::fromJson(const QJsonObject& json) {
    return read(json);
}

LaporankeuangandaftarModel LaporankeuangandaftarModel::fromRow(const JsonRows::Row& row) {
    return read(row);
}
