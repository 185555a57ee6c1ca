/*
 * Converts one customer row between JSON and its record: ids as plain text, with name, address and
 * phone as optional values.
 */
#include "models/pelanggan_model.h"

#include "models/json_text.h"

namespace {

QJsonValue sent(const std::optional<QString>& value) {
    return value ? QJsonValue(*value) : QJsonValue(QJsonValue::Null);
}

}  // namespace

ResultPelangganModel ResultPelangganModel::fromJson(const JsonText::Value& json) {
    ResultPelangganModel m;
    m.id = JsonText::toText(json, "id");
    m.id_toko = JsonText::toText(json, "id_toko");
    m.nama = JsonText::asSent(json, "nama");
    m.alamat = JsonText::asSent(json, "alamat");
    m.phone = JsonText::asSent(json, "phone");
    return m;
}

// An absent name, address or phone is written as JSON null, so all five keys always appear.
QJsonObject ResultPelangganModel::toJson() const {
    return {{"id", id},
            {"id_toko", id_toko},
            {"nama", sent(nama)},
            {"alamat", sent(alamat)},
            {"phone", sent(phone)}};
}
