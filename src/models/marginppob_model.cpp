#include "models/marginppob_model.h"

#include "models/json_text.h"

namespace {

// One reader for a parsed object and for a row read straight from the reply.
template <typename Json>
MarginppobModel read(const Json& json) {
    MarginppobModel m;
    m.id = JsonText::toText(json, "id");
    m.nama = JsonText::toText(json, "nama");
    m.margin = JsonText::toText(json, "margin");
    return m;
}

}  // namespace

MarginppobModel MarginppobModel::fromJson(const QJsonObject& json) {
    return read(json);
}

MarginppobModel MarginppobModel::fromRow(const JsonRows::Row& row) {
    return read(row);
}
