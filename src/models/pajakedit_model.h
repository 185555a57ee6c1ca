#pragma once

#include "models/pajak_model.h"

// The tax its edit form loads: the fields of a list row, read alike.
struct PajakeditModel : ResultPajakModel {
    static PajakeditModel fromJson(const QJsonObject& json) {
        PajakeditModel m;
        static_cast<ResultPajakModel&>(m) = ResultPajakModel::fromJson(json);
        return m;
    }
};
