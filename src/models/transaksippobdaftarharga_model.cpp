#include "models/transaksippobdaftarharga_model.h"

#include "models/json_text.h"

namespace {

// One reader for a parsed object and for a row read straight from the reply.
template <typename Json>
TransaksippobdaftarhargaModel read(const Json& json) {
    TransaksippobdaftarhargaModel m;
    m.product_name = JsonText::toText(json, "product_name");
    m.brand = JsonText::toText(json, "brand");
    m.price = JsonText::toText(json, "price");
    m.buyer_sku_code = JsonText::toText(json, "buyer_sku_code");
    return m;
}

}  // namespace

TransaksippobdaftarhargaModel TransaksippobdaftarhargaModel::fromJson(const QJsonObject& json) {
    return read(json);
}

TransaksippobdaftarhargaModel TransaksippobdaftarhargaModel::fromRow(const JsonRows::Row& row) {
    return read(row);
}
