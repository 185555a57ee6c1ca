#pragma once

#include "models/json_text.h"
#include "models/pajak_model.h"

// The tax its edit form loads: the fields of a list row, read alike.
struct PajakeditModel : ResultPajakModel {
    static PajakeditModel fromJson(const JsonText::Value& json) {
        PajakeditModel m;
        static_cast<ResultPajakModel&>(m) = ResultPajakModel::fromJson(json);
        return m;
    }
};
