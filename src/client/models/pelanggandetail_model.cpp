/*
 * Reads one customer's detail from backend JSON: the id through toText, name, address and phone
 * through asSent as optionals.
 */
#include "models/pelanggandetail_model.h"

#include "models/json_text.h"

PelanggandetailModel PelanggandetailModel::fromJson(const JsonText::Value& json) {
    PelanggandetailModel m;
    m.id = JsonText::toText(json, "id");
    m.nama = JsonText::asSent(json, "nama");
    m.alamat = JsonText::asSent(json, "alamat");
    m.phone = JsonText::asSent(json, "phone");
    return m;
}
