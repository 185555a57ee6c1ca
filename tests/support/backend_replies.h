#pragma once

#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonValue>
#include <QList>
#include <QPair>
#include <QString>

#include "local_backend.h"

namespace TestSupport {

// A body the backend answers with: success, and `data`.
inline QByteArray reply(const QJsonValue& data) {
    return QJsonDocument(QJsonObject{{"success", true}, {"data", data}})
        .toJson(QJsonDocument::Compact);
}

// The form fields a recorded request carried, names and values in order.
inline QList<QPair<QString, QString>> fieldsOf(const localbackend::RecordedRequest& request) {
    QList<QPair<QString, QString>> fields;
    for (const auto& f : request.fields) {
        fields.append({f.name, QString::fromUtf8(f.value)});
    }
    return fields;
}

}  // namespace TestSupport
