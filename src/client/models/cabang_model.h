#pragma once

#include <QJsonObject>
#include <QString>
#include <optional>

#include "models/json_text.h"

// One branch of a head-office store, as the branch list shows it.
struct CabangModel {
    QString id;
    std::optional<QString> nama;
    std::optional<QString> alamat;
    std::optional<QString> phone;
    std::optional<QString> email;
    std::optional<QString> photo;  // absent when the branch has none
    QString status_akun;           // "1" active, anything else inactive

    bool isAktif() const { return status_akun == QLatin1String("1"); }

    static CabangModel fromJson(const JsonText::Value& json);
};
