/*
 * Reads products from JSON in three shapes and writes the list row back. The list row is read on
 * its own. The detail and edit records start from one shared template, and then the detail adds
 * the category name and the edit record the category id. Optional fields that are absent are
 * written as JSON null.
 */
#include "models/barang_model.h"

#include "models/json_text.h"

namespace {

// Keeps an absent value apart from an empty one when a row is written.
QJsonValue sent(const std::optional<QString>& value) {
    return value ? QJsonValue(*value) : QJsonValue(QJsonValue::Null);
}

}  // namespace

ResultBarangModel ResultBarangModel::fromJson(const JsonText::Value& json) {
    ResultBarangModel m;
    m.id = JsonText::toText(json, "id");
    m.photo = JsonText::asSent(json, "photo");
    m.nama = JsonText::asSent(json, "nama");
    m.barcode = JsonText::toText(json, "barcode");
    m.harga_dasar = JsonText::toText(json, "harga_dasar");
    m.harga_jual = JsonText::toText(json, "harga_jual");
    m.stok = JsonText::toText(json, "stok");
    return m;
}

QJsonObject ResultBarangModel::toJson() const {
    return {{"id", id},           {"photo", sent(photo)},       {"nama", sent(nama)},
            {"barcode", barcode}, {"harga_dasar", harga_dasar}, {"harga_jual", harga_jual},
            {"stok", stok}};
}

namespace {

// The fields the detail and the edit record share.
template <typename M>
M readProduct(const JsonText::Value& json) {
    // M is default-constructed and must have every member named below; both records that use this
    // template do.
    M m;
    m.id = JsonText::toText(json, "id");
    m.photo = JsonText::asSent(json, "photo");
    m.nama = JsonText::asSent(json, "nama");
    m.stok = JsonText::toText(json, "stok");
    m.barcode = JsonText::toText(json, "barcode");
    m.harga_dasar = JsonText::toText(json, "harga_dasar");
    m.harga_jual = JsonText::toText(json, "harga_jual");
    m.letak_rak = JsonText::asSent(json, "letak_rak");
    m.berat = JsonText::toText(json, "berat");
    m.satuan = JsonText::asSent(json, "satuan");
    return m;
}

}  // namespace

BarangdetailModel BarangdetailModel::fromJson(const JsonText::Value& json) {
    auto m = readProduct<BarangdetailModel>(json);
    m.nama_kategori = JsonText::asSent(json, "nama_kategori");
    return m;
}

BarangeditModel BarangeditModel::fromJson(const JsonText::Value& json) {
    auto m = readProduct<BarangeditModel>(json);
    // The edit form needs the category by id for its choice, not the name the detail screen shows.
    m.id_kategori = JsonText::toText(json, "id_kategori");
    return m;
}
