/*
 * Reads a supplier list row from a parsed object or a raw reply row through one template, so both
 * paths fill the same fields. toJson writes the row back, and every optional field is written, as
 * null when it holds no value.
 */
#include "models/supplier_model.h"

#include "models/json_text.h"

namespace {

// An absent optional becomes null, so toJson always carries all six keys.
QJsonValue sent(const std::optional<QString>& value) {
    return value ? QJsonValue(*value) : QJsonValue(QJsonValue::Null);
}

// One reader for a parsed object and for a row read straight from the reply.
template <typename Json>
ResultSupplierModel read(const Json& json) {
    ResultSupplierModel m;
    m.id = JsonText::toText(json, "id");
    m.id_toko = JsonText::toText(json, "id_toko");
    m.nama = JsonText::asSent(json, "nama");
    m.alamat = JsonText::asSent(json, "alamat");
    m.phone = JsonText::asSent(json, "phone");
    m.keterangan = JsonText::asSent(json, "keterangan");
    return m;
}

}  // namespace

ResultSupplierModel ResultSupplierModel::fromJson(const QJsonObject& json) {
    return read(json);
}

ResultSupplierModel ResultSupplierModel::fromRow(const JsonRows::Row& row) {
    return read(row);
}

QJsonObject ResultSupplierModel::toJson() const {
    return {{"id", id},
            {"id_toko", id_toko},
            {"nama", sent(nama)},
            {"alamat", sent(alamat)},
            {"phone", sent(phone)},
            {"keterangan", sent(keterangan)}};
}
