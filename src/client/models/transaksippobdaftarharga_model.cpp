/*
 * Reads one price-list product from JSON, copying each of its four fields as text through
 * JsonText::toText, with nothing checked or converted.
 */
#include "models/transaksippobdaftarharga_model.h"

#include "models/json_text.h"

TransaksippobdaftarhargaModel TransaksippobdaftarhargaModel::fromJson(const JsonText::Value& json) {
    TransaksippobdaftarhargaModel m;
    m.product_name = JsonText::toText(json, "product_name");
    m.brand = JsonText::toText(json, "brand");
    m.price = JsonText::toText(json, "price");
    m.buyer_sku_code = JsonText::toText(json, "buyer_sku_code");
    return m;
}
