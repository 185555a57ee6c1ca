/*
 * Reads and writes one payable row through DueRecord's shared reader and writer, driven by a
 * single field table.
 */
#include "models/hutang_model.h"

#include "models/due_record.h"

namespace {

using Row = ResultHutangModel;
// The due date stays out of this table: DueRecord reads it first and fails the row when it is
// unreadable.
const DueRecord::Field<Row> kFields[] = {
    {"id", &Row::id},
    {"id_toko", &Row::id_toko},
    {"nominal", &Row::nominal},
    {"pemberi_pinjaman", &Row::pemberi_pinjaman},
    {"alamat", &Row::alamat},
    {"phone", &Row::phone},
    {"keterangan", &Row::keterangan},
    {"status", &Row::status},
};

}  // namespace

std::optional<ResultHutangModel> ResultHutangModel::fromJson(const JsonText::Value& json) {
    return DueRecord::read(json, kFields);
}

QJsonObject ResultHutangModel::toJson() const {
    return DueRecord::write(*this, kFields);
}
