/*
 * Reads the version record from JSON; nama stays optional, id and versi are text.
 */
#include "models/versi_model.h"

#include "models/json_text.h"

VersiModel VersiModel::fromJson(const JsonText::Value& json) {
    return {JsonText::toText(json, "id"), JsonText::asSent(json, "nama"),
            JsonText::toText(json, "versi")};
}
