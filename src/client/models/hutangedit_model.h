#pragma once

#include <QDateTime>
#include <QJsonObject>
#include <QString>
#include <optional>

#include "models/json_text.h"

// One payable as loaded for its edit form.
struct HutangeditModel {
    QString id;       // as text
    QString nominal;  // as text
    std::optional<QString> pemberi_pinjaman;
    std::optional<QString> alamat;
    std::optional<QString> phone;
    std::optional<QString> keterangan;
    QString tanggal_jatuhtempo;  // "dd/MM/yyyy", on the server's wall clock
    QString status;              // "1" not paid, "2" paid
    // The due date as read, on the server's wall clock (held in UTC): a save
    // that leaves the date alone sends this back unchanged.
    QDateTime jatuhtempo;

    // Unreadable (nullopt) when the due date is not a date text.
    static std::optional<HutangeditModel> fromJson(const JsonText::Value& json);
};
