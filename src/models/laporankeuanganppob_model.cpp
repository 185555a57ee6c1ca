/*
 * Reads the prepaid and postpaid financial report. Period rows read every field as optional,
 * through one template for a parsed object and a raw row. The totals record reads its four fields
 * as plain text, and only from a parsed object.
 */
#include "models/laporankeuanganppob_model.h"

#include "models/json_text.h"

namespace {

// One reader for a parsed object and for a row read straight from the reply.
template <typename Json>
LaporankeuanganppobModel read(const Json& json) {
    using JsonText::asSent;
    LaporankeuanganppobModel m;
    m.prabayar = asSent(json, "prabayar");
    m.pascabayar = asSent(json, "pascabayar");
    m.periode = asSent(json, "periode");
    return m;
}

}  // namespace

LaporankeuanganppobModel LaporankeuanganppobModel::fromJson(const QJsonObject& json) {
    return read(json);
}

LaporankeuanganppobModel LaporankeuanganppobModel::fromRow(const JsonRows::Row& row) {
    return read(row);
}

LaporankeuanganppobjumlahModel LaporankeuanganppobjumlahModel::fromJson(const QJsonObject& json) {
    using JsonText::toText;
    LaporankeuanganppobjumlahModel m;
    m.jumlah_prabayar = toText(json, "jumlah_prabayar");
    m.jumlah_pascabayar = toText(json, "jumlah_pascabayar");
    m.produk_terlaris = toText(json, "produk_terlaris");
    m.jumlah_keuntungan = toText(json, "jumlah_keuntungan");
    return m;
}
