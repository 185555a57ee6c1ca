#pragma once

#include <QJsonObject>
#include <QString>
#include <optional>

// One bank of the card-terminal bank list.
struct EdcbankModel {
    QString id;
    std::optional<QString> nama;

    static EdcbankModel fromJson(const QJsonObject& json);
    QJsonObject toJson() const;
};
