/*
 * Renders a server message's JSON as text, or "null" when absent.
 */
#include "apiservice/server_message.h"

#include "models/json_text.h"

QString ServerMessage::textForm() const {
    if (!json) {
        return QStringLiteral("null");
    }
    return JsonText::textFormOf(*json);
}
