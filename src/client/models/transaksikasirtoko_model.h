#pragma once

#include "models/json_text.h"
#include "models/transaksikasir_model.h"

// The store's sales are rows of the same shape as one account's.
using ResultTransaksikasirtokoModel = ResultTransaksikasirModel;

// One page of every sale of the store (the owner's "Toko").
struct TransaksikasirtokoModel {
    using Row = ResultTransaksikasirtokoModel;
    QList<ResultTransaksikasirtokoModel> resulttransaksikasirtokomodel;
    int page = 0;
    int maxpage = 0;

    const QList<Row>& rows() const { return resulttransaksikasirtokomodel; }
    static std::optional<TransaksikasirtokoModel> fromJson(const JsonText::Value& data) {
        return PageRecord::read(data, &TransaksikasirtokoModel::resulttransaksikasirtokomodel);
    }
    QJsonObject toJson() const {
        return PageRecord::write(*this, "resulttransaksikasirtokomodel",
                                 resulttransaksikasirtokomodel);
    }
};
