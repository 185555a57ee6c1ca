/*
 * Converts one PPOB sale row between the backend's JSON and ResultTransaksippobModel. fromJson
 * first requires created_at to be present and readable as a date-time, and returns nullopt
 * otherwise. Only then are the fields copied, with the optional ones left absent where asSent
 * gives nothing. toJson writes every field under its own key, turning absent optionals into JSON
 * null through sent().
 */
#include "models/transaksippob_model.h"

#include "models/json_text.h"

namespace {

// An absent value becomes JSON null rather than a missing key, so every row written has the same
// set of keys.
QJsonValue sent(const std::optional<QString>& value) {
    return value ? QJsonValue(*value) : QJsonValue(QJsonValue::Null);
}

}  // namespace

std::optional<ResultTransaksippobModel> ResultTransaksippobModel::fromJson(
    const JsonText::Value& json, const QTimeZone& local) {
    // The date is checked before any other field, so a row with a missing or unreadable stamp
    // costs no copying at all.
    const std::optional<QString> created = JsonText::textValue(json, "created_at");
    if (!created) {
        return std::nullopt;
    }
    // A zoned stamp is a moment: listed on the shop's day, as the other sales are.
    std::optional<QString> tanggal =
        DateText::format(*created, QStringLiteral("dd/MM/yyyy"), local);
    if (!tanggal) {
        return std::nullopt;
    }
    ResultTransaksippobModel m;
    m.id = JsonText::toText(json, "id");
    m.nama_kasir = JsonText::asSent(json, "nama_kasir");
    m.email_kasir = JsonText::asSent(json, "email_kasir");
    m.ref_id = JsonText::asSent(json, "ref_id");
    m.customer_no = JsonText::toText(json, "customer_no");
    m.customer_name = JsonText::toText(json, "customer_name");
    m.buyer_sku_code = JsonText::toText(json, "buyer_sku_code");
    m.status = JsonText::asSent(json, "status");
    m.price = JsonText::toText(json, "price");
    m.selling_price = JsonText::toText(json, "selling_price");
    m.selling_price_toko = JsonText::toText(json, "selling_price_toko");
    m.jenis_transaksi = JsonText::asSent(json, "jenis_transaksi");
    m.serial_number = JsonText::asSent(json, "serial_number");
    m.product = JsonText::asSent(json, "product");
    // tanggal is known to hold a value here, since the nullopt case returned above; moving it
    // avoids a copy.
    m.tanggal = std::move(*tanggal);
    return m;
}

QJsonObject ResultTransaksippobModel::toJson() const {
    return {{"id", id},
            {"nama_kasir", sent(nama_kasir)},
            {"email_kasir", sent(email_kasir)},
            {"ref_id", sent(ref_id)},
            {"customer_no", customer_no},
            {"customer_name", customer_name},
            {"buyer_sku_code", buyer_sku_code},
            {"status", sent(status)},
            {"price", price},
            {"selling_price", selling_price},
            {"selling_price_toko", selling_price_toko},
            {"jenis_transaksi", sent(jenis_transaksi)},
            {"serial_number", sent(serial_number)},
            {"product", sent(product)},
            {"tanggal", tanggal}};
}
