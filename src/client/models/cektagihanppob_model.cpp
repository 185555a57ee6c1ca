/*
 * Reads a postpaid bill inquiry or payment answer, keeping every field, amounts included, as text.
 */
#include "models/cektagihanppob_model.h"

#include "models/json_text.h"

CektagihanppobModel CektagihanppobModel::fromJson(const JsonText::Value& json) {
    CektagihanppobModel m;
    m.ref_id = JsonText::toText(json, "ref_id");
    m.customer_no = JsonText::toText(json, "customer_no");
    m.customer_name = JsonText::toText(json, "customer_name");
    m.buyer_sku_code = JsonText::toText(json, "buyer_sku_code");
    m.status = JsonText::toText(json, "status");
    m.price = JsonText::toText(json, "price");
    m.selling_price = JsonText::toText(json, "selling_price");
    // The server's "sn" key is kept under the longer member name.
    m.serial_number = JsonText::toText(json, "sn");
    return m;
}
