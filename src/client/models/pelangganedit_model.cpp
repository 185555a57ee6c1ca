/*
 * Reads one customer for its edit form from JSON: the id through toText, name, address and phone
 * through asSent as optionals.
 */
#include "models/pelangganedit_model.h"

#include "models/json_text.h"

PelangganeditModel PelangganeditModel::fromJson(const JsonText::Value& json) {
    PelangganeditModel m;
    m.id = JsonText::toText(json, "id");
    m.nama = JsonText::asSent(json, "nama");
    m.alamat = JsonText::asSent(json, "alamat");
    m.phone = JsonText::asSent(json, "phone");
    return m;
}
