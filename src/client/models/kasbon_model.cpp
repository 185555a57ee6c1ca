/*
 * Reads and writes one store-credit row through a single field table, so fromJson and toJson map
 * the same JSON keys to the same members. DueRecord::read can yield nullopt for a row it cannot
 * read.
 */
#include "models/kasbon_model.h"

#include "models/due_record.h"

namespace {

using Row = ResultKasbonModel;
const DueRecord::Field<Row> kFields[] = {
    {"id", &Row::id},
    {"id_toko", &Row::id_toko},
    {"id_pelanggan", &Row::id_pelanggan},
    {"id_transaksi_kasir", &Row::id_transaksi_kasir},
    {"nominal", &Row::nominal},
    {"nama_pelanggan", &Row::nama_pelanggan},
    {"keterangan", &Row::keterangan},
    {"status", &Row::status},
};

}  // namespace

std::optional<ResultKasbonModel> ResultKasbonModel::fromJson(const JsonText::Value& json) {
    return DueRecord::read(json, kFields);
}

QJsonObject ResultKasbonModel::toJson() const {
    return DueRecord::write(*this, kFields);
}
