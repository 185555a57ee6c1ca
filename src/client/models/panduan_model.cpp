/*
 * Reads one guide topic from JSON: id and page number as text, with the topic name optional.
 */
#include "models/panduan_model.h"

#include "models/json_text.h"

PanduanModel PanduanModel::fromJson(const JsonText::Value& json) {
    PanduanModel m;
    m.id = JsonText::toText(json, "id");
    m.no_menu = JsonText::toText(json, "no_menu");
    m.nama_menu = JsonText::asSent(json, "nama_menu");
    return m;
}
