/*
 * Reads one branch store from JSON: its id as plain text, its name and email as optional values.
 */
#include "models/laporankeuangandaftar_model.h"

#include "models/json_text.h"

LaporankeuangandaftarModel LaporankeuangandaftarModel::fromJson(const JsonText::Value& json) {
    LaporankeuangandaftarModel m;
    m.id_toko = JsonText::toText(json, "id_toko");
    m.nama = JsonText::asSent(json, "nama");
    m.email = JsonText::asSent(json, "email");
    return m;
}
