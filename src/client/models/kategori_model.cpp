/*
 * Builds the three category records from JSON. The list row and the choice share one template
 * reader, while the edit record reads only id and nama.
 */
#include "models/kategori_model.h"

#include "models/json_text.h"

namespace {

// A list row and a choice hold the same fields.
template <typename M>
M read(const JsonText::Value& json) {
    M m;
    m.id = JsonText::toText(json, "id");
    m.id_toko = JsonText::toText(json, "id_toko");
    m.nama = JsonText::asSent(json, "nama");
    return m;
}

}  // namespace

ResultKategoriModel ResultKategoriModel::fromJson(const JsonText::Value& json) {
    return read<ResultKategoriModel>(json);
}

// An absent nama is written as JSON null, so all three keys are present in every output object.
QJsonObject ResultKategoriModel::toJson() const {
    return {{"id", id},
            {"id_toko", id_toko},
            {"nama", nama ? QJsonValue(*nama) : QJsonValue(QJsonValue::Null)}};
}

KategoriModelSelect KategoriModelSelect::fromJson(const JsonText::Value& json) {
    return read<KategoriModelSelect>(json);
}

KategorieditModel KategorieditModel::fromJson(const JsonText::Value& json) {
    KategorieditModel m;
    m.id = JsonText::toText(json, "id");
    m.nama = JsonText::asSent(json, "nama");
    return m;
}
