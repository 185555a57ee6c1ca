/*
 * Reads the answer to a prepaid top-up; every field goes through toText, so none of them is
 * optional.
 */
#include "models/topupppob_model.h"

#include "models/json_text.h"

TopupppobModel TopupppobModel::fromJson(const JsonText::Value& json) {
    TopupppobModel m;
    m.ref_id = JsonText::toText(json, "ref_id");
    m.customer_no = JsonText::toText(json, "customer_no");
    m.buyer_sku_code = JsonText::toText(json, "buyer_sku_code");
    m.status = JsonText::toText(json, "status");
    m.price = JsonText::toText(json, "price");
    m.serial_number = JsonText::toText(json, "sn");
    return m;
}
