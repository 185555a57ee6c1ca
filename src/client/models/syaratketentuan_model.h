#pragma once

#include <QJsonObject>
#include <QString>
#include <optional>

#include "models/json_text.h"

// The service's terms and conditions, shown before a store or a branch registers.
struct SyaratketentuanModel {
    QString id;
    std::optional<QString> syaratketentuan;

    static SyaratketentuanModel fromJson(const JsonText::Value& json);
};
