#pragma once

#include <QDateTime>
#include <QJsonObject>
#include <QString>
#include <optional>

#include "models/json_text.h"

// One message of the support chat. Every field is text as the backend sent it,
// except the time, which is parsed on arrival.
struct PesanModel {
    QString id;
    QString id_toko;
    std::optional<QString> email_pengirim;  // the support address on support's messages
    std::optional<QString> pesan;           // the text, or the stored image's file name
    QString status;
    QString status_admin;  // "1": seen by support
    QDateTime tanggal;     // from created_at; invalid when it cannot be read

    bool isSeen() const { return status_admin == QLatin1String("1"); }

    static PesanModel fromJson(const JsonText::Value& json);
    // An ISO 8601 date-time as the backend writes it ("2024-05-01T10:00:00.000000Z");
    // invalid when it is not one. A text without a zone is local time.
    static QDateTime parseTime(const QString& text);
};
