/*
 * Reads the operator's company record. Every field but id goes through asSent and ends up as plain
 * text.
 */
#include "models/company_model.h"

#include "models/json_text.h"

namespace {

// value_or turns an absent field into an empty QString, so the record cannot tell a missing field
// from an empty one.
QString sent(const JsonText::Value& json, QLatin1StringView key) {
    return JsonText::asSent(json, key).value_or(QString());
}

}  // namespace

CompanyModel CompanyModel::fromJson(const JsonText::Value& json) {
    CompanyModel m;
    m.id = JsonText::toText(json, "id");
    m.nama = sent(json, QLatin1String("nama"));
    m.alamat = sent(json, QLatin1String("alamat"));
    m.phone = sent(json, QLatin1String("phone"));
    m.slogan = sent(json, QLatin1String("slogan"));
    m.email = sent(json, QLatin1String("email"));
    m.map = sent(json, QLatin1String("map"));
    m.cara_pembayaran = sent(json, QLatin1String("cara_pembayaran"));
    m.cara_pembayaran_manual = sent(json, QLatin1String("cara_pembayaran_manual"));
    return m;
}
