/*
 * Reads one card-terminal bank from JSON and writes it back; a missing name is written as null.
 */
#include "models/edcbank_model.h"

#include "models/json_text.h"

EdcbankModel EdcbankModel::fromJson(const JsonText::Value& json) {
    EdcbankModel m;
    m.id = JsonText::toText(json, "id");
    m.nama = JsonText::asSent(json, "nama");
    return m;
}

QJsonObject EdcbankModel::toJson() const {
    return {{"id", id}, {"nama", nama ? QJsonValue(*nama) : QJsonValue(QJsonValue::Null)}};
}
