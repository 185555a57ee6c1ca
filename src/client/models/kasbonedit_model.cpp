/*
 * Reads a store-credit record for its edit form by handing DueRecord::read a table of five
 * key-to-member pairs; the read may yield nullopt.
 */
#include "models/kasbonedit_model.h"

#include "models/due_record.h"

namespace {

using Record = KasboneditModel;
const DueRecord::Field<Record> kFields[] = {
    {"id", &Record::id},
    {"nominal", &Record::nominal},
    {"id_pelanggan", &Record::id_pelanggan},
    {"keterangan", &Record::keterangan},
    {"status", &Record::status},
};

}  // namespace

std::optional<KasboneditModel> KasboneditModel::fromJson(const JsonText::Value& json) {
    return DueRecord::read(json, kFields);
}
