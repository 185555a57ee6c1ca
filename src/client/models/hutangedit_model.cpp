/*
 * Reads one payable for its edit form through DueRecord, using the field table below.
 */
#include "models/hutangedit_model.h"

#include "models/due_record.h"

namespace {

using Record = HutangeditModel;
const DueRecord::Field<Record> kFields[] = {
    {"id", &Record::id},
    {"nominal", &Record::nominal},
    {"pemberi_pinjaman", &Record::pemberi_pinjaman},
    {"alamat", &Record::alamat},
    {"phone", &Record::phone},
    {"keterangan", &Record::keterangan},
    {"status", &Record::status},
};

}  // namespace

// Because HutangeditModel has jatuhtempo, DueRecord::read also fills it with the due date, held in
// UTC.
std::optional<HutangeditModel> HutangeditModel::fromJson(const JsonText::Value& json) {
    return DueRecord::read(json, kFields);
}
