/*
 * Reads the PPOB report from JSON: one point per sub-period with optional prepaid, postpaid and
 * label values, plus the whole-period sums as plain text.
 */
#include "models/laporankeuanganppob_model.h"

#include "models/json_text.h"

LaporankeuanganppobModel LaporankeuanganppobModel::fromJson(const JsonText::Value& json) {
    using JsonText::asSent;
    // Optional reads let a period with no postpaid figure still carry its prepaid one.
    LaporankeuanganppobModel m;
    m.prabayar = asSent(json, "prabayar");
    m.pascabayar = asSent(json, "pascabayar");
    m.periode = asSent(json, "periode");
    return m;
}

LaporankeuanganppobjumlahModel LaporankeuanganppobjumlahModel::fromJson(
    const JsonText::Value& json) {
    using JsonText::toText;
    LaporankeuanganppobjumlahModel m;
    m.jumlah_prabayar = toText(json, "jumlah_prabayar");
    m.jumlah_pascabayar = toText(json, "jumlah_pascabayar");
    m.produk_terlaris = toText(json, "produk_terlaris");
    m.jumlah_keuntungan = toText(json, "jumlah_keuntungan");
    return m;
}
