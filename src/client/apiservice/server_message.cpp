#include "apiservice/server_message.h"

#include "models/json_text.h"

QString ServerMessage::text() const {
    if (isText()) {
        return textForm();
    }
    return json ? QString::fromUtf8(*json) : QString();
}

QString ServerMessage::textForm() const {
    if (!json) {
        return QStringLiteral("null");
    }
    // Read on its own, inside a list: a JSON text holds an object or an array.
    const auto document = JsonText::Document::read('[' + *json + ']');
    return document ? (*document->root().begin()).text() : QString();
}
