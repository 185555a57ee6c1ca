/*
 * Reads one payment-gateway channel from backend JSON; an absent name becomes an empty string.
 */
#include "models/pembayaranmidtrans_model.h"

#include "models/json_text.h"

namespace {

QString sent(const JsonText::Value& json, QLatin1StringView key) {
    return JsonText::asSent(json, key).value_or(QString());
}

}  // namespace

// The braced values follow the header's member order: id, nama, biaya_transfer, jenis.
PembayaranmidtransModel PembayaranmidtransModel::fromJson(const JsonText::Value& json) {
    return {JsonText::toText(json, "id"), sent(json, QLatin1String("nama")),
            JsonText::toText(json, "biaya_transfer"), JsonText::toText(json, "jenis")};
}
