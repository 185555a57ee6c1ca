#pragma once

#include <QJsonObject>
#include <QString>
#include <optional>

#include "models/json_text.h"

// One bank of the card-terminal bank list.
struct EdcbankModel {
    QString id;
    std::optional<QString> nama;

    static EdcbankModel fromJson(const JsonText::Value& json);
    QJsonObject toJson() const;
};
