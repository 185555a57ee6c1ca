/*
 * Reads one cart or receipt line from a parsed object or a raw reply row through a single
 * template, so both paths fill the same fields. toJson keeps every key and writes an absent name
 * or photo as null.
 */
#include "models/keranjang_model.h"

#include "models/json_text.h"

namespace {

// One reader for a parsed object and for a row read straight from the reply.
template <typename Row>
KeranjangModel read(const Row& json) {
    KeranjangModel m;
    m.id = JsonText::toText(json, "id");
    m.nama = JsonText::asSent(json, "nama");
    m.harga = JsonText::toText(json, "harga");
    m.photo = JsonText::asSent(json, "photo");
    m.qty = JsonText::toText(json, "qty");
    m.id_toko = JsonText::toText(json, "id_toko");
    return m;
}

}  // namespace

KeranjangModel KeranjangModel::fromJson(const QJsonObject& json) {
    return read(json);
}

KeranjangModel KeranjangModel::fromRow(const JsonRows::Row& row) {
    return read(row);
}

QJsonObject KeranjangModel::toJson() const {
    // Without a value the key is still written, as null, so the field set stays the same in every
    // object.
    const auto sent = [](const std::optional<QString>& v) {
        return v ? QJsonValue(*v) : QJsonValue(QJsonValue::Null);
    };
    return {{"id", id},   {"nama", sent(nama)}, {"harga", harga}, {"photo", sent(photo)},
            {"qty", qty}, {"id_toko", id_toko}};
}
