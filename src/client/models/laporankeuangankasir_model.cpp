/*
 * Reads the cashier report from JSON. Each per-period point keeps every figure optional, while the
 * whole-period sums are read into plain text fields.
 */
#include "models/laporankeuangankasir_model.h"

#include "models/json_text.h"

LaporankeuangankasirModel LaporankeuangankasirModel::fromJson(const JsonText::Value& json) {
    using JsonText::asSent;
    // Each figure goes through asSent, so one missing figure leaves only that member empty.
    LaporankeuangankasirModel m;
    m.tunai = asSent(json, "tunai");
    m.qris = asSent(json, "qris");
    m.edc = asSent(json, "edc");
    m.harga_dasar = asSent(json, "harga_dasar");
    m.qty = asSent(json, "qty");
    m.kasbon = asSent(json, "kasbon");
    m.periode = asSent(json, "periode");
    return m;
}

LaporankeuangankasirjumlahModel LaporankeuangankasirjumlahModel::fromJson(
    const JsonText::Value& json) {
    using JsonText::toText;
    // The sums use toText, so each field is filled as a plain QString rather than an optional.
    LaporankeuangankasirjumlahModel m;
    m.jumlah_pemasukan = toText(json, "jumlah_pemasukan");
    m.jumlah_hargadasar = toText(json, "jumlah_hargadasar");
    m.jumlah_qty = toText(json, "jumlah_qty");
    m.jumlah_kasbon = toText(json, "jumlah_kasbon");
    m.jumlah_keuntungan = toText(json, "jumlah_keuntungan");
    m.produk_terlaris = toText(json, "produk_terlaris");
    return m;
}
