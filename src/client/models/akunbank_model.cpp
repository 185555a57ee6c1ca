/*
 * Builds a bank account from JSON; the four braced values fill the members in declaration order.
 */
#include "models/akunbank_model.h"

#include "models/json_text.h"

AkunbankModel AkunbankModel::fromJson(const JsonText::Value& json) {
    return {JsonText::toText(json, "id"), JsonText::toText(json, "nama_bank"),
            JsonText::toText(json, "norek"), JsonText::toText(json, "atas_nama")};
}
