#pragma once

#include <QJsonObject>
#include <QString>
#include <optional>

// The service's terms and conditions, shown before a store or a branch registers.
struct SyaratketentuanModel {
    QString id;
    std::optional<QString> syaratketentuan;

    static SyaratketentuanModel fromJson(const QJsonObject& json);
};
