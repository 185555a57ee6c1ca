/*
 * Converts one cart line between JSON and its record. The id, price, quantity and store id take
 * plain text, while name and photo stay optional.
 */
#include "models/keranjang_model.h"

#include "models/json_text.h"

KeranjangModel KeranjangModel::fromJson(const JsonText::Value& json) {
    KeranjangModel m;
    m.id = JsonText::toText(json, "id");
    m.nama = JsonText::asSent(json, "nama");
    m.harga = JsonText::toText(json, "harga");
    m.photo = JsonText::asSent(json, "photo");
    m.qty = JsonText::toText(json, "qty");
    m.id_toko = JsonText::toText(json, "id_toko");
    return m;
}

QJsonObject KeranjangModel::toJson() const {
    // Turns an absent name or photo into JSON null, so all six keys are always written.
    const auto sent = [](const std::optional<QString>& v) {
        return v ? QJsonValue(*v) : QJsonValue(QJsonValue::Null);
    };
    return {{"id", id},   {"nama", sent(nama)}, {"harga", harga}, {"photo", sent(photo)},
            {"qty", qty}, {"id_toko", id_toko}};
}
