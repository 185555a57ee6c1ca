/*
 * Reads one customer of the choice list from JSON: ids as plain text, with name, address and phone
 * as optional values.
 */
#include "models/pelanggan_model_select.h"

#include "models/json_text.h"

PelangganModelSelect PelangganModelSelect::fromJson(const JsonText::Value& json) {
    PelangganModelSelect m;
    m.id = JsonText::toText(json, "id");
    m.id_toko = JsonText::toText(json, "id_toko");
    m.nama = JsonText::asSent(json, "nama");
    m.alamat = JsonText::asSent(json, "alamat");
    m.phone = JsonText::asSent(json, "phone");
    return m;
}
