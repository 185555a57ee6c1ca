#pragma once

#include <QJsonObject>
#include <QString>
#include <optional>

#include "models/adjustment_record.h"
#include "models/amount_on_subtotal.h"
#include "models/json_text.h"

// The store's active tax: its name, amount and kind, not which row it
// is. When none is active the read yields no record at all (an empty optional).
struct PajakaktifModel {
    std::optional<QString> nama;
    QString pajak;
    std::optional<QString> jenis_pajak;

    const QString& amount() const { return pajak; }
    const std::optional<QString>& kind() const { return jenis_pajak; }

    // What it takes on a subtotal; none when the amount cannot be read.
    std::optional<qint64> amountOn(qint64 subtotal) const {
        return amountOnSubtotal(pajak, jenis_pajak.value_or(QString()), subtotal);
    }

    static PajakaktifModel fromJson(const JsonText::Value& json) {
        return AdjustmentRecord::readActive(json, AdjustmentRecord::pajak, &PajakaktifModel::pajak,
                                            &PajakaktifModel::jenis_pajak);
    }
};
