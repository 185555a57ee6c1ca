/*
 * Reads the terms text from the JSON key syarat_ketentuan as an optional, and the id as text.
 */
#include "models/syaratketentuan_model.h"

#include "models/json_text.h"

SyaratketentuanModel SyaratketentuanModel::fromJson(const JsonText::Value& json) {
    SyaratketentuanModel m;
    m.id = JsonText::toText(json, "id");
    m.syaratketentuan = JsonText::asSent(json, "syarat_ketentuan");
    return m;
}
