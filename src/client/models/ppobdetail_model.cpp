/*
 * Converts a PPOB sale between backend JSON and the record that its receipt and print-out use.
 * fromJson reads the ids and prices through toText and the descriptive fields as optionals, and
 * turns created_at into a local "dd/MM/yyyy HH:mm" stamp. toJson writes the same keys back, with
 * absent optionals as JSON null. It writes the formatted stamp under "tanggal" instead of
 * created_at, so feeding its output back to fromJson leaves tanggal empty.
 */
#include "models/ppobdetail_model.h"

#include "models/json_text.h"

namespace {

// An absent optional becomes an explicit JSON null, so every key is present in the output.
QJsonValue sent(const std::optional<QString>& value) {
    return value ? QJsonValue(*value) : QJsonValue(QJsonValue::Null);
}

}  // namespace

PpobdetailModel PpobdetailModel::fromJson(const JsonText::Value& json, const QTimeZone& local) {
    PpobdetailModel m;
    m.id = JsonText::toText(json, "id");
    m.id_toko = JsonText::toText(json, "id_toko");
    m.nama_kasir = JsonText::asSent(json, "nama_kasir");
    m.ref_id = JsonText::asSent(json, "ref_id");
    m.customer_no = JsonText::asSent(json, "customer_no");
    m.customer_name = JsonText::asSent(json, "customer_name");
    m.buyer_sku_code = JsonText::asSent(json, "buyer_sku_code");
    m.status = JsonText::asSent(json, "status");
    m.price = JsonText::toText(json, "price");
    m.serial_number = JsonText::asSent(json, "serial_number");
    m.selling_price = JsonText::toText(json, "selling_price");
    m.selling_price_toko = JsonText::toText(json, "selling_price_toko");
    m.jenis_transaksi = JsonText::asSent(json, "jenis_transaksi");
    m.product = JsonText::asSent(json, "product");
    // A zoned stamp is a moment: shown in the shop's time, as the list shows its day.
    if (const std::optional<QString> created = JsonText::textValue(json, "created_at")) {
        // An unreadable stamp gives an empty tanggal and the sale is still returned, unlike the
        // list readers, which reject the row.
        m.tanggal = DateText::format(*created, QStringLiteral("dd/MM/yyyy HH:mm"), local)
                        .value_or(QString());
    }
    return m;
}

QJsonObject PpobdetailModel::toJson() const {
    return {{"id", id},
            {"id_toko", id_toko},
            {"nama_kasir", sent(nama_kasir)},
            {"ref_id", sent(ref_id)},
            {"customer_no", sent(customer_no)},
            {"customer_name", sent(customer_name)},
            {"buyer_sku_code", sent(buyer_sku_code)},
            {"status", sent(status)},
            {"price", price},
            {"serial_number", sent(serial_number)},
            {"selling_price", selling_price},
            {"selling_price_toko", selling_price_toko},
            {"jenis_transaksi", sent(jenis_transaksi)},
            {"product", sent(product)},
            {"tanggal", tanggal}};
}
