/*
 * Reads one offered top-up amount, keeping id and price as text.
 */
#include "models/pembayaranppob_model.h"

#include "models/json_text.h"

PembayaranppobModel PembayaranppobModel::fromJson(const JsonText::Value& json) {
    return {JsonText::toText(json, "id"), JsonText::toText(json, "harga")};
}
