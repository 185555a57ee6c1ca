#pragma once

#include <QJsonObject>
#include <QString>
#include <optional>

#include "models/adjustment_record.h"
#include "models/amount_on_subtotal.h"
#include "models/json_text.h"

// The store's active discount: its name, amount and kind, not which row it
// is. When none is active the read yields no record at all (an empty optional).
struct DiskonaktifModel {
    std::optional<QString> nama;
    QString diskon;
    std::optional<QString> jenis_diskon;

    const QString& amount() const { return diskon; }
    const std::optional<QString>& kind() const { return jenis_diskon; }

    // What it takes on a subtotal; none when the amount cannot be read.
    std::optional<qint64> amountOn(qint64 subtotal) const {
        return amountOnSubtotal(diskon, jenis_diskon.value_or(QString()), subtotal);
    }

    static DiskonaktifModel fromJson(const JsonText::Value& json) {
        return AdjustmentRecord::readActive(json, AdjustmentRecord::diskon,
                                            &DiskonaktifModel::diskon,
                                            &DiskonaktifModel::jenis_diskon);
    }
};
