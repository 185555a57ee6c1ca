#pragma once

#include <QJsonObject>
#include <QString>
#include <optional>

#include "models/json_text.h"

// One topic of the user guide; its page on the guide site is `no_menu`.
struct PanduanModel {
    QString id;
    QString no_menu;
    std::optional<QString> nama_menu;

    static PanduanModel fromJson(const JsonText::Value& json);
};
