/*
 * Reads one prepaid category's margin from JSON, taking id, name and margin all as plain text.
 */
#include "models/marginppob_model.h"

#include "models/json_text.h"

MarginppobModel MarginppobModel::fromJson(const JsonText::Value& json) {
    MarginppobModel m;
    m.id = JsonText::toText(json, "id");
    m.nama = JsonText::toText(json, "nama");
    m.margin = JsonText::toText(json, "margin");
    return m;
}
