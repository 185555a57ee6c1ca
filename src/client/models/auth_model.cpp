/*
 * Reads the sign-in and token replies into one record. client_id, id_toko and id_kasir are held as
 * plain text through toText, and every other field as an optional through asSent.
 */
#include "models/auth_model.h"

#include "models/json_text.h"

AuthModel AuthModel::fromJson(const JsonText::Value& json) {
    AuthModel m;
    m.client_secret = JsonText::asSent(json, "client_secret");
    m.grant_type = JsonText::asSent(json, "grant_type");
    m.client_id = JsonText::toText(json, "client_id");
    m.username = JsonText::asSent(json, "username");
    m.password = JsonText::asSent(json, "password");
    // The two ids use toText like client_id, so they land in plain QStrings rather than optionals.
    m.id_toko = JsonText::toText(json, "id_toko");
    m.id_kasir = JsonText::toText(json, "id_kasir");
    m.token_type = JsonText::asSent(json, "token_type");
    m.access_token = JsonText::asSent(json, "access_token");
    m.refresh_token = JsonText::asSent(json, "refresh_token");
    return m;
}
