#pragma once

#include <QJsonObject>
#include <QString>

#include "models/json_text.h"

// The platform's margin of one prepaid category ("games", "pulsa", "data",
// "pln", "emoney"), the same for every store.
struct MarginppobModel {
    QString id;
    QString nama;
    QString margin;

    static MarginppobModel fromJson(const JsonText::Value& json);
};
