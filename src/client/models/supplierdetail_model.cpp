/*
 * Reads one supplier's detail from JSON: the id through toText, and name, address, phone and note
 * through asSent as optionals.
 */
#include "models/supplierdetail_model.h"

#include "models/json_text.h"

SupplierdetailModel SupplierdetailModel::fromJson(const JsonText::Value& json) {
    SupplierdetailModel m;
    m.id = JsonText::toText(json, "id");
    m.nama = JsonText::asSent(json, "nama");
    m.alamat = JsonText::asSent(json, "alamat");
    m.phone = JsonText::asSent(json, "phone");
    m.keterangan = JsonText::asSent(json, "keterangan");
    return m;
}
