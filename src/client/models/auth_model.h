#pragma once

#include <QJsonObject>
#include <QString>
#include <optional>

#include "models/json_text.h"

// The sign-in reply's data, and the whole body of both token replies.
// `password` is handed to the token request at sign-in and never stored.
struct AuthModel {
    std::optional<QString> client_secret;
    std::optional<QString> grant_type;
    QString client_id;
    std::optional<QString> username;
    std::optional<QString> password;
    QString id_toko;
    QString id_kasir;
    std::optional<QString> token_type;
    std::optional<QString> access_token;
    std::optional<QString> refresh_token;

    static AuthModel fromJson(const JsonText::Value& json);
};
