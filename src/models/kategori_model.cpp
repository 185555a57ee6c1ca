#include "models/kategori_model.h"

#include "models/json_text.h"

ResultKategoriModel ResultKategoriModel::fromJson(const QJsonObject& json) {
    ResultKategoriModel m;
    m.id = JsonText::toText(json, "id");
    m.id_toko = JsonText::toText(json, "id_toko");
    m.nama = JsonText::asSent(json, "nama");
    return m;
}

QJsonObject ResultKategoriModel::toJson() const {
    return {{"id", id},
            {"id_toko", id_toko},
            {"nama", nama ? QJsonValue(*nama) : QJsonValue(QJsonValue::Null)}};
}

KategoriModelSelect KategoriModelSelect::fromJson(const QJsonObject& json) {
    KategoriModelSelect m;
    m.id = JsonText::toText(json, "id");
    m.id_toko = JsonText::toText(json, "id_toko");
    m.nama = JsonText::asSent(json, "nama");
    return m;
}

KategorieditModel KategorieditModel::fromJson(const QJsonObject& json) {
    KategorieditModel m;
    m.id = JsonText::toText(json, "id");
    m.nama = JsonText::asSent(json, "nama");
    return m;
}
