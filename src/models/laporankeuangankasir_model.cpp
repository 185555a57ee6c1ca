/*
 * Reads the cashier financial report. Each period row reads every field through asSent, so any of
 * them may be absent. One template serves both a parsed object and a raw reply row. The totals
 * record reads its fields through toText, as plain text, and only from a parsed object.
 */
#include "models/laporankeuangankasir_model.h"

#include "models/json_text.h"

namespace {

// One reader for a parsed object and for a row read straight from the reply.
template <typename Json>
LaporankeuangankasirModel read(const Json& json) {
    using JsonText::asSent;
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

}  // namespace

LaporankeuangankasirModel LaporankeuangankasirModel::fromJson(const QJsonObject& json) {
    return read(json);
}

LaporankeuangankasirModel LaporankeuangankasirModel::fromRow(const JsonRows::Row& row) {
    return read(row);
}

LaporankeuangankasirjumlahModel LaporankeuangankasirjumlahModel::fromJson(const QJsonObject& json) {
    using JsonText::toText;
    // Totals are read as plain text and not as optional, unlike the period rows above.
    LaporankeuangankasirjumlahModel m;
    m.jumlah_pemasukan = toText(json, "jumlah_pemasukan");
    m.jumlah_hargadasar = toText(json, "jumlah_hargadasar");
    m.jumlah_qty = toText(json, "jumlah_qty");
    m.jumlah_kasbon = toText(json, "jumlah_kasbon");
    m.jumlah_keuntungan = toText(json, "jumlah_keuntungan");
    m.produk_terlaris = toText(json, "produk_terlaris");
    return m;
}
