#pragma once

#include <QJsonObject>
#include <QString>

#include "models/json_rows.h"

// The platform's margin of one prepaid category ("games", "pulsa", "data",
// "pln", "emoney"), the same for every store.
struct MarginppobModel {
    QString id;
    QString nama;
    QString margin;

    static MarginppobModel fromJson(const QJsonObject& json);
    static MarginppobModel fromRow(const JsonRows::Row& row);
};
