/*
 * Reads and writes cashier account records as JSON. The list row takes id and id_toko as text and
 * four contact fields as optionals, and writes absent ones back as JSON null. The edit record
 * reads only the contact fields.
 */
#include "models/akunkasir_model.h"

#include "models/json_text.h"

namespace {

// An absent value becomes JSON null, not an empty string, so a written record keeps missing apart
// from blank.
QJsonValue sent(const std::optional<QString>& value) {
    return value ? QJsonValue(*value) : QJsonValue(QJsonValue::Null);
}

}  // namespace

ResultAkunkasirModel ResultAkunkasirModel::fromJson(const JsonText::Value& json) {
    ResultAkunkasirModel m;
    m.id = JsonText::toText(json, "id");
    m.id_toko = JsonText::toText(json, "id_toko");
    m.nama = JsonText::asSent(json, "nama");
    m.phone = JsonText::asSent(json, "phone");
    m.email = JsonText::asSent(json, "email");
    m.alamat = JsonText::asSent(json, "alamat");
    return m;
}

QJsonObject ResultAkunkasirModel::toJson() const {
    return {{"id", id},
            {"id_toko", id_toko},
            {"nama", sent(nama)},
            {"phone", sent(phone)},
            {"email", sent(email)},
            {"alamat", sent(alamat)}};
}

AkunkasireditModel AkunkasireditModel::fromJson(const JsonText::Value& json) {
    AkunkasireditModel m;
    m.nama = JsonText::asSent(json, "nama");
    m.phone = JsonText::asSent(json, "phone");
    m.email = JsonText::asSent(json, "email");
    m.alamat = JsonText::asSent(json, "alamat");
    return m;
}
