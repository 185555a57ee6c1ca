/*
 * Reads categories for the list, for a choice box and for the edit form. One template fills id,
 * id_toko and nama for the two list types, so a parsed QJsonObject and a JsonRows::Row give the
 * same fields. toJson writes an absent name as JSON null.
 */
#include "models/kategori_model.h"

#include "models/json_text.h"

namespace {

// A list row and a choice: one reader, for a parsed object and for a row read
// straight from the reply.
template <typename M, typename Json>
M read(const Json& json) {
    // M only needs the members id, id_toko and nama, so the two row types share this reader.
    M m;
    m.id = JsonText::toText(json, "id");
    m.id_toko = JsonText::toText(json, "id_toko");
    m.nama = JsonText::asSent(json, "nama");
    return m;
}

}  // namespace

ResultKategoriModel ResultKategoriModel::fromJson(const QJsonObject& json) {
    return read<ResultKategoriModel>(json);
}

ResultKategoriModel ResultKategoriModel::fromRow(const JsonRows::Row& row) {
    return read<ResultKategoriModel>(row);
}

QJsonObject ResultKategoriModel::toJson() const {
    return {{"id", id},
            {"id_toko", id_toko},
            {"nama", nama ? QJsonValue(*nama) : QJsonValue(QJsonValue::Null)}};
}

KategoriModelSelect KategoriModelSelect::fromJson(const QJsonObject& json) {
    return read<KategoriModelSelect>(json);
}

KategoriModelSelect KategoriModelSelect::fromRow(const JsonRows::Row& row) {
    return read<KategoriModelSelect>(row);
}

// The edit record has no id_toko and is read only from a parsed object, so it reads its two fields
// directly.
KategorieditModel KategorieditModel::fromJson(const QJsonObject& json) {
    KategorieditModel m;
    m.id = JsonText::toText(json, "id");
    m.nama = JsonText::asSent(json, "nama");
    return m;
}
