#pragma once

#include "models/diskon_model.h"
#include "models/json_text.h"

// The discount its edit form loads: the fields of a list row, read alike.
struct DiskoneditModel : ResultDiskonModel {
    static DiskoneditModel fromJson(const JsonText::Value& json) {
        DiskoneditModel m;
        static_cast<ResultDiskonModel&>(m) = ResultDiskonModel::fromJson(json);
        return m;
    }
};
