/*
 * Reads the signed-in store from JSON. Descriptive texts, the PPOB PIN and the static QRIS go
 * through asSent and stay optional. Ids, statuses, storage figures, the PPOB balance and every
 * margin go through toText, so isPusat and isNonaktif compare plain text.
 */
#include "models/toko_model.h"

#include "models/json_text.h"

TokoModel TokoModel::fromJson(const JsonText::Value& json) {
    using JsonText::asSent;
    using JsonText::toText;
    TokoModel m;
    m.id = toText(json, "id");
    m.nama = asSent(json, "nama");
    m.alamat = asSent(json, "alamat");
    m.phone = asSent(json, "phone");
    m.email = asSent(json, "email");
    m.slogan = asSent(json, "slogan");
    m.photo = asSent(json, "photo");
    m.penyimpanan_photo_produk = toText(json, "penyimpanan_photo_produk");
    m.batas_penyimpanan_photo_produk = toText(json, "batas_penyimpanan_photo_produk");
    m.status_toko = toText(json, "status_toko");
    m.status_akun = toText(json, "status_akun");
    m.saldo_ppob = toText(json, "saldo_ppob");
    // Kept optional, and hasPinPpob counts an absent PIN, an empty one and the text "null" all as
    // unset.
    m.pin_ppob = asSent(json, "pin_ppob");
    m.margin_ppob_game = toText(json, "margin_ppob_game");
    m.margin_ppob_pulsa = toText(json, "margin_ppob_pulsa");
    m.margin_ppob_data = toText(json, "margin_ppob_data");
    m.margin_ppob_pln = toText(json, "margin_ppob_pln");
    m.margin_ppob_emoney = toText(json, "margin_ppob_emoney");
    m.margin_ppob_pln_pascabayar = toText(json, "margin_ppob_pln_pascabayar");
    m.margin_ppob_pgn_pascabayar = toText(json, "margin_ppob_pgn_pascabayar");
    m.margin_ppob_bpjs_pascabayar = toText(json, "margin_ppob_bpjs_pascabayar");
    m.margin_ppob_telkom_pascabayar = toText(json, "margin_ppob_telkom_pascabayar");
    m.qris_statis = asSent(json, "qris_statis");
    return m;
}
