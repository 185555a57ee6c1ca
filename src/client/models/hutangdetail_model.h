#pragma once

#include <QJsonObject>
#include <QString>
#include <optional>

#include "models/json_text.h"

// One payable as shown on its detail screen.
struct HutangdetailModel {
    QString id;       // as text
    QString nominal;  // as text
    std::optional<QString> pemberi_pinjaman;
    std::optional<QString> alamat;
    std::optional<QString> phone;
    std::optional<QString> keterangan;
    QString tanggal_jatuhtempo;  // "dd/MM/yyyy", on the server's wall clock
    QString status;              // "1" not paid, "2" paid

    // Unreadable (nullopt) when the due date is not a date text.
    static std::optional<HutangdetailModel> fromJson(const JsonText::Value& json);
};
