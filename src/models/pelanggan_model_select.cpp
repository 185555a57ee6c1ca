#include "models/pelanggan_model_select.h"

#include "models/json_text.h"

namespace {

// One reader for a parsed object and for a row read straight from the reply.
template <typename Json>
PelangganModelSelect read(const Json& json) {
    PelangganModelSelect m;
    m.id = JsonText::toText(json, "id");
    m.id_toko = JsonText::toText(json, "id_toko");
    m.nama = JsonText::asSent(json, "nama");
    m.alamat = JsonText::asSent(json, "alamat");
    m.phone = JsonText::asSent(json, "phone");
    return m;
}

}  // namespace

PelangganModelSelect PelangganModelSelect::fromJson(const QJsonObject& json) {
    return read(json);
}

PelangganModelSelect PelangganModelSelect::fromRow(const JsonRows::Row& row) {
    return read(row);
}
